/*
 * Shows and edits the matches of one competition, matchday and, for cups, group, by narrowing the
 * shared Agvnes table to a key range on index MainInd. LoadMatchday is the central path: chooser
 * picks, matchday and group edits, and calls from other windows all end there. It reads the chosen
 * Diorganvseis record, sets the labels for league or cup, bounds the matchday and sets the range.
 * listedDNo_ and listedTypos_ record what is listed and guard the buttons that open other windows
 * through openers_, and each of those buttons first stores a pending edit. A row inserted in the
 * grid takes its keys, and the date and time from the header edits, through DsAgvnesStateChange.
 */
#include "editors/ui/agvnes_form.h"

#include "data/competition_choice.h"
#include "data/data_module.h"
#include "editors/match_list_engine.h"
#include "editors/pending_edit.h"
#include "editors/ui/br_date_form.h"
#include "editors/ui/dataset_parts.h"
#include "editors/ui/match_list_print.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/db/data_source.h"
#include "platform/ui/application.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/db_edit_mask.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_image.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/up_down_edit.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_placement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tav::editors;

namespace {

// The background of a cell of the sign column: green for a home win, orange for an away win,
// light blue for a draw or a match without result.
QColor PointColour(const QString &point)
{
    switch (PointRole(point)) {
    case TPointRole::HomeWin:
        return {155, 241, 153};
    case TPointRole::AwayWin:
        return {247, 179, 105};
    case TPointRole::Other:
        break;
    }
    return {153, 241, 255};
}

const char *const kAgvnesCaption = "Αγώνες";
const char *const kMatchday = "Αγωνιστική";
const char *const kRound = "Γύρος";
const char *const kGroup = "Όμιλος";
const char *const kDate = "Ημερομηνία";
const char *const kTime = "Ώρα";
const char *const kBaum = "&Βαθμολογία";
const char *const kAnalysis = "&Ανάλυση";
const char *const kHistory = "Π&ροϊστορία";
const char *const kGrid = "&Πλέγμα";
const char *const kForm = "&Φόρμα";
const char *const kSave = "&Αποθήκευση";
const char *const kAgvnesPrint = "&Εκτύπωση";
const char *const kBack = "Ε&ΠΙΣΤΡΟΦΗ";
const char *const kHalfTime = "Ημίχρονο";
const char *const kFullTime = "Τελικό";
const char *const kHistoryHome = "Προϊστορία Εντός";
const char *const kHistoryAll = "Προϊστορία Γενικά";
const char *const kAwayTeam = "Φιλοξενούμενη";
const char *const kHomeGoals = "ΤΓ";
const char *const kAwayGoals = "ΤΦ";
const char *const kSign = "ΣΗΜΕΙΟ";
const char *const kTimeMask = "!90:00;1";
const char *const kMainIndex = "MainInd";
const char *const kMainPanel = "Panel1";

// Columns of the grid: field, title (empty: the field's label), width (0: the field's), centred.
struct AgvnesGridColumn
{
    const char *field;
    const char *title;
    int width;
    bool centred;
};
// The order fixes the column indices: HmGGoals to TelFGoals sit at 4 to 7, which kFirstGoalColumn,
// kLastGoalColumn and the half-time and full-time bands rely on, so moving a column breaks Enter
// walking and the bands.
const AgvnesGridColumn kGridColumns[] = {
    {"Date", kDate, 0, false},
    {"Time", kTime, 68, true},
    {"GName", "", 0, false},
    {"FName", kAwayTeam, 0, false},
    {"HmGGoals", kHomeGoals, 35, true},
    {"HmFGoals", kAwayGoals, 35, true},
    {"TelGGoals", kHomeGoals, 35, true},
    {"TelFGoals", kAwayGoals, 35, true},
    {"Point", kSign, 0, true},
};
// Must match the field name of the sign column above, or that column loses its colours and bold.
const char *const kPointField = "Point";
// The goal columns Enter walks through: half-time home goals to full-time away goals.
constexpr int kFirstGoalColumn = 4;
constexpr int kLastGoalColumn = 7;

void OpenTable(TTable &table)
{
    // Open is called only on a closed table, so a table already open keeps its filter and cursor.
    if (!table.Active())
        table.Open();
}

} // namespace

// PeriodCombo, ChkP, DiorgCombo and ChkD are the chooser's own widgets rather than copies, and
// HeaderControl1 stays null until BuildPanel2 creates it.
TAgvnesForm::TAgvnesForm(QWidget *parent)
    : QWidget(parent), Panel1(new QFrame(this)),
      // The match list's lists of a category's seasons are oldest first; a narrowed list without
      // the remembered item takes its first.
      Chooser(new tav::shared::CompetitionChooser({false, false}, Panel1)), PeriodCombo(Chooser->PeriodCombo),
      ChkP(Chooser->ChkP), DiorgCombo(Chooser->DiorgCombo), ChkD(Chooser->ChkD),
      AgvnLabel(new QLabel(QString::fromUtf8(kMatchday), Panel1)), AgvnEdit(new TUpDownEdit(Panel1)),
      OmilosLbl(new QLabel(QString::fromUtf8(kGroup), Panel1)), OmilosEdit(new TUpDownEdit(Panel1)),
      DateLabel(new QLabel(QString::fromUtf8(kDate), Panel1)), EditDate(new QLineEdit(Panel1)),
      FromDateButton(new QToolButton(Panel1)), Label2(new QLabel(QString::fromUtf8(kTime), Panel1)),
      TimeEdit(new QLineEdit(Panel1)), SpeedButton1(new QToolButton(Panel1)), DBImage1(new TDBImage(Panel1)),
      BaumButton(new QPushButton(QString::fromUtf8(kBaum), Panel1)),
      Button1(new QPushButton(QString::fromUtf8(kAnalysis), Panel1)),
      Button2(new QPushButton(QString::fromUtf8(kHistory), Panel1)),
      Button3(new QPushButton(QString::fromUtf8(kGrid), Panel1)),
      BtnForma(new QPushButton(QString::fromUtf8(kForm), Panel1)),
      SaveButton(new QPushButton(QString::fromUtf8(kSave), Panel1)),
      BitBtn1(new QPushButton(QString::fromUtf8(kAgvnesPrint), Panel1)),
      BtnBack(new QPushButton(QString::fromUtf8(kBack), Panel1)), Panel2(new QFrame(this)),
      HeaderControl1(nullptr), DBGrid1(new TDBGrid(Panel2)), ProistoriaMenu(new QMenu(this)),
      N1(ProistoriaMenu->addAction(QString::fromUtf8(kHistoryHome))),
      N2(ProistoriaMenu->addAction(QString::fromUtf8(kHistoryAll))), DsAgvnes(new TDataSource(this)),
      DataSource1(new TDataSource(this))
{
    setWindowTitle(QString::fromUtf8(kAgvnesCaption));
    MaximiseWhenShown(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
    BuildPanel1();
    BuildPanel2();
}

TAgvnesForm::~TAgvnesForm() = default;

void TAgvnesForm::BuildPanel1()
{
    // Panel1 has no layout; each control is placed by fixed coordinates inside the 92-pixel-high
    // panel.
    Panel1->setFixedHeight(92);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Chooser->setGeometry(8, 8, 426, 24);
    AgvnLabel->setGeometry(444, 4, 80, 16);
    AgvnEdit->setGeometry(444, 22, 60, 24);
    OmilosLbl->setGeometry(516, 4, 60, 16);
    OmilosEdit->setGeometry(516, 22, 60, 24);
    // Matchday 1 is the lowest the edit allows; LoadMatchday sets the highest once a competition
    // is known.
    AgvnEdit->SetMin(1);
    AgvnEdit->SetPosition(1);
    // The group controls stay hidden until a cup competition is listed.
    for (QWidget *group : std::initializer_list<QWidget *>{OmilosLbl, OmilosEdit})
        group->hide();
    DateLabel->setGeometry(8, 40, 90, 16);
    EditDate->setGeometry(8, 58, 90, 24);
    FromDateButton->setGeometry(100, 58, 24, 24);
    FromDateButton->setAutoRaise(true);
    FromDateButton->setIcon(StandardIcon(*this, QStyle::SP_FileDialogDetailedView));
    Label2->setGeometry(134, 40, 50, 16);
    TimeEdit->setGeometry(134, 58, 50, 24);
    TimeEdit->setInputMask(TEditMask(QString::fromUtf8(kTimeMask)).InputMask());
    SpeedButton1->setGeometry(188, 58, 24, 24);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIcon(StandardIcon(*this, QStyle::SP_DialogApplyButton));
    DBImage1->setGeometry(590, 8, 64, 40);
    DBImage1->SetStretch(true);
    // The flag image follows Krath's current record, which ShowFlag moves to the listed
    // competition's country.
    DataSource1->SetDataSet(&TavrolinDM().Krath);
    DBImage1->SetDataSource(DataSource1);
    DBImage1->SetDataField(QStringLiteral("Flag"));
    const QList<QPushButton *> buttons{BaumButton, Button1,    Button2, Button3,
                                       BtnForma,   SaveButton, BitBtn1, BtnBack};
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setGeometry(670 + (i % 4) * 100, i < 4 ? 8 : 50, 96, 30);

    // The picked combo is passed as the sender, so TakeCallerMatchday resets the matchday to the
    // current one for a new competition.
    Chooser->OnCompetitionChosen = [this](QComboBox *picked) { LoadMatchday(picked); };
    // Both edits reload through the same path, each passing itself as the sender.
    connect(AgvnEdit, &TUpDownEdit::Changed, this, [this] { AgvnEditChange(AgvnEdit); });
    connect(OmilosEdit, &TUpDownEdit::Changed, this, [this] { AgvnEditChange(OmilosEdit); });
    connect(FromDateButton, &QToolButton::clicked, this, &TAgvnesForm::FromDateButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TAgvnesForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TAgvnesForm::BitBtn1Click);
    connect(SaveButton, &QPushButton::clicked, this, &TAgvnesForm::SaveButtonClick);
    connect(BtnBack, &QPushButton::clicked, this, &TAgvnesForm::BtnBackClick);
    connect(BaumButton, &QPushButton::clicked, this, &TAgvnesForm::BaumButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TAgvnesForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAgvnesForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TAgvnesForm::Button3Click);
    connect(BtnForma, &QPushButton::clicked, this, &TAgvnesForm::BtnFormaClick);
}

void TAgvnesForm::BuildPanel2()
{
    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    HeaderControl1 = new TColumnBands(DBGrid1, Panel2);
    // The half-time band covers columns 4 and 5, and the full-time band covers 6 and 7.
    HeaderControl1->SetBands({{QString::fromUtf8(kHalfTime), kFirstGoalColumn, kFirstGoalColumn + 1},
                              {QString::fromUtf8(kFullTime), kLastGoalColumn - 1, kLastGoalColumn}});
    layout->addWidget(HeaderControl1);
    layout->addWidget(DBGrid1, 1);

    DsAgvnes->SetDataSet(&TavrolinDM().Agvnes);
    // Each state change of the match source is checked for the start of an insert, which fills the
    // new row's keys.
    DsAgvnes->OnStateChange = [this](TDataSource &) { DsAgvnesStateChange(); };
    for (const AgvnesGridColumn &layout : kGridColumns) {
        TColumn &column = DBGrid1->Columns().Add();
        column.SetFieldName(QString::fromUtf8(layout.field));
        column.Title.Caption = QString::fromUtf8(layout.title);
        column.Width = layout.width;
        if (layout.centred)
            column.Title.Alignment = Qt::AlignHCenter;
        column.DropDownRows = 20;
    }
    DBGrid1->SetDataSource(DsAgvnes);
    // With default drawing off, DBGrid1DrawColumnCell draws every cell and ends in
    // DefaultDrawColumnCell itself.
    DBGrid1->SetDefaultDrawing(false);
    // The points column is drawn bold.
    DBGrid1->SetTextsBold(true);
    DBGrid1->OnDrawColumnCell = [this](const TRect &rect, int dataCol, TColumn &column, TGridDrawState state,
                                       TCanvas &canvas) {
        DBGrid1DrawColumnCell(rect, dataCol, column, state, canvas);
    };
    DBGrid1->OnKeyPress = [this](QChar &key) { DBGrid1KeyPress(key); };
    connect(N1, &QAction::triggered, this, &TAgvnesForm::N1Click);
    connect(N2, &QAction::triggered, this, &TAgvnesForm::N2Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ProistoriaMenu->popup(DBGrid1->viewport()->mapToGlobal(at)); });
}

// --- showing --------------------------------------------------------------------------------

void TAgvnesForm::ShowForCaller(QObject *Sender)
{
    ShowFor(Sender, nullptr);
}

void TAgvnesForm::ShowForCaller(QObject *Sender, const TMatchListChoice &Choice)
{
    ShowFor(Sender, &Choice);
}

void TAgvnesForm::ShowFor(QObject *Sender, const TMatchListChoice *Choice)
{
    // A call without a choice clears choiceCaller_, so a later load from the same sender does not
    // bring back an old matchday.
    choiceCaller_ = Choice ? Sender : nullptr;
    if (Choice) {
        choiceMatchday_ = Choice->Matchday;
        Chooser->SetLists(Choice->Lists);
        SetMatchdayText(Choice->Matchday);
    }
    // The lists are refilled only when the window is hidden, so a visible list keeps its narrowed
    // lists unless a choice replaces them.
    if (!isVisible()) {
        Chooser->FillAllSeasons();
        Chooser->FillAllCategories();
    }
    show();
    raise();
    activateWindow();
    // Loading comes after show because LoadMatchday does nothing while the window is hidden.
    LoadMatchday(Sender);
    DBGrid1->viewport()->update();
}

void TAgvnesForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TAgvnesForm::FormShow()
{
    TWaitCursor wait;
    try {
        TTavrolinDM &dm = TavrolinDM();
        for (TTable *table : {&dm.Diorganvseis, &dm.POmades, &dm.Krath, &dm.Kathgories})
            OpenTable(*table);
        Chooser->FillAllSeasons();
        Chooser->FillAllCategories();
        // The table is reopened on MainInd, because the ranges set later are keys of that index.
        dm.Agvnes.Close();
        dm.Agvnes.SetIndexName(QString::fromUtf8(kMainIndex));
        dm.Agvnes.Open();
        // Reopened, the table holds every match: nothing is listed until a competition is.
        ShowNoCompetition();
        LoadMatchday(this);
    } catch (const std::exception &) {
        // The list opens with what it could load.
    }
}

void TAgvnesForm::closeEvent(QCloseEvent *event)
{
    // The user may keep the list for a change left in it, or for the correction of a match the
    // table refuses.
    if (!AskToEndPendingEdit(TavrolinDM().Agvnes)) {
        event->ignore();
        return;
    }
    // FormClose runs only once any pending edit has been dealt with.
    FormClose();
    QWidget::closeEvent(event);
}

void TAgvnesForm::FormClose()
{
    TTavrolinDM &dm = TavrolinDM();
    // The filter is cleared so that other windows find the shared table unfiltered.
    ClearFilter(dm.Agvnes);
    // The main window's logo comes back once no window covers it.
    if (QWidget *main = MainWindow())
        if (auto *panel = main->findChild<QFrame *>(QString::fromUtf8(kMainPanel)))
            panel->setVisible(true);
    try {
        Chooser->ChooseShown();
    } catch (const std::exception &) {
        // The list closes all the same; the choice was remembered before the database failed.
    }
}

void TAgvnesForm::BtnBackClick()
{
    close();
}

void TAgvnesForm::BaumButtonClick()
{
    // A pending edit the table refuses stops the league table from opening.
    if (!StoreTypedMatch())
        return;
    bool isNumber = false;
    // Spaces are trimmed, so " 12 " gives 12, while an empty edit is not a number and opens
    // nothing.
    const int matchday = AgvnEdit->Text().trimmed().toInt(&isNumber);
    // Only listedTypos_ 0 passes this guard, so a competition of another type, or none (-1), opens
    // nothing.
    if (listedTypos_ != 0 || listedDNo_.isNull() || !isNumber || !openers_.LeagueTable)
        return;
    // The callback lets the league table window send the user back to this list with its own lists
    // and matchday.
    openers_.LeagueTable(
        Chooser->Lists(), listedDNo_.toInt(), matchday,
        [this](QObject *caller, const TMatchListChoice &choice) { ShowForCaller(caller, choice); });
}

void TAgvnesForm::Button1Click()
{
    // The opener is checked before the edit is stored, so a missing opener leaves a pending edit
    // pending.
    if (openers_.Analysis && StoreTypedMatch())
        openers_.Analysis(AgvnEdit->Text(), OmilosEdit->Text());
}

void TAgvnesForm::Button2Click()
{
    if (openers_.MatchdayHistory && StoreTypedMatch())
        openers_.MatchdayHistory(AgvnEdit->Text(), OmilosEdit->Text());
}

void TAgvnesForm::Button3Click()
{
    // The edit is stored only after every other check passes.
    if (listedTypos_ != 0 || listedDNo_.isNull() || !openers_.ResultsGrid || !StoreTypedMatch())
        return;
    openers_.ResultsGrid(AgvnEdit->Text(), [this](QObject *caller, const TMatchListChoice &choice) {
        ShowForCaller(caller, choice);
    });
}

// The team form window on the list's lists; the list then takes the window's lists and choice,
// its matchday unchanged.
void TAgvnesForm::BtnFormaClick()
{
    if (!openers_.TeamForm || !StoreTypedMatch())
        return;
    const tav::shared::ChooserLists lists = openers_.TeamForm(Chooser->Lists());
    // BtnForma as the caller makes TakeCallerMatchday apply the unchanged matchday text on the
    // reload.
    ShowForCaller(BtnForma, TMatchListChoice{lists, AgvnEdit->Text()});
}

void TAgvnesForm::N1Click()
{
    if (openers_.HomeHistory && StoreTypedMatch())
        openers_.HomeHistory();
}

void TAgvnesForm::N2Click()
{
    if (openers_.AllHistory && StoreTypedMatch())
        openers_.AllHistory();
}

bool TAgvnesForm::StoreTypedMatch()
{
    return StorePendingEdit(TavrolinDM().Agvnes);
}

void TAgvnesForm::SetOpeners(TMatchListOpeners openers)
{
    openers_ = std::move(openers);
}

// --- loading --------------------------------------------------------------------------------

void TAgvnesForm::LoadMatchday(QObject *Sender)
{
    // While bulkExporting_ is set, no change of the edits or the chooser reloads the list.
    if (bulkExporting_)
        return;
    TWaitCursor wait;
    try {
        // The season range is computed first; if that throws, the time edit keeps its text and
        // nothing else changes.
        const TSeasonRange range = MatchdaySeasonRange(PeriodCombo->currentText(), DiorgCombo->currentText());
        TimeEdit->clear();
        // Changes of the edits while the list is hidden wait for the next show.
        if (!isVisible())
            return;
        // When the chooser has no competition to show, an empty range is listed instead of the old
        // one.
        if (!Chooser->ChooseShown()) {
            ShowNoCompetition();
            return;
        }
        TTavrolinDM &dm = TavrolinDM();
        const int typos = dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger();
        listedDNo_ = dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).Value();
        listedTypos_ = typos;
        // For an unknown type the range stays as it was, but the flag is still updated.
        if (ShowCompetitionType(typos)) {
            // The maximum is set before the caller's matchday is applied, so the edit bounds that
            // value.
            AgvnEdit->SetMax(
                MatchdayUpperBound(dm.Diorganvseis.FieldByName(QStringLiteral("Omades")).AsInteger(),
                                   dm.Diorganvseis.FieldByName(QStringLiteral("Rounds")).AsInteger()));
            // The matchday text must be final here, because SetMatchdayRange reads it from the
            // edit.
            TakeCallerMatchday(Sender);
            SetMatchdayRange(range, typos);
        }
        ShowFlag();
        DBGrid1->viewport()->update();
    } catch (const std::exception &) {
        // A season or matchday that is no number or a database error leaves the list as it was.
    }
}

// Labels and group controls for the competition type; false for a type the list does not know.
bool TAgvnesForm::ShowCompetitionType(int typos)
{
    // Only league and cup types are known; any other type returns false with the labels unchanged.
    if (typos != LeagueTypos && typos != CupTypos)
        return false;
    AgvnLabel->setText(QString::fromUtf8(typos == LeagueTypos ? kMatchday : kRound));
    DateLabel->setText(QString::fromUtf8(kDate));
    EditDate->show();
    FromDateButton->show();
    for (QWidget *group : std::initializer_list<QWidget *>{OmilosLbl, OmilosEdit})
        group->setVisible(typos == CupTypos);
    return true;
}

void TAgvnesForm::TakeCallerMatchday(QObject *Sender)
{
    // The caller's matchday is applied first, and a combo or menu sender then overrides it with
    // the current matchday, so the second one wins.
    if (Sender && Sender == choiceCaller_)
        SetMatchdayText(choiceMatchday_);
    const bool menu = Sender && Sender->objectName() == QString::fromUtf8(MenuCallerName);
    if (Sender == DiorgCombo || Sender == PeriodCombo || menu)
        SetMatchdayText(IntToStr(TavrolinDM().GetCurrAgvnistikh()));
}

void TAgvnesForm::ShowNoCompetition()
{
    listedDNo_ = QVariant();
    // -1 marks no type, which fails the guards of BaumButtonClick and Button3Click.
    listedTypos_ = -1;
    TTable &agvnes = TavrolinDM().Agvnes;
    OpenTable(agvnes);
    if (agvnes.IndexName() != QString::fromUtf8(kMainIndex))
        agvnes.SetIndexName(QString::fromUtf8(kMainIndex));
    // Every match belongs to a competition: the range of none is empty.
    agvnes.SetRange({QVariant()}, {QVariant()});
    // With nothing listed, the grid cannot be edited, so no row can be inserted without a
    // competition.
    DBGrid1->SetReadOnly(true);
    DBGrid1->viewport()->update();
}

void TAgvnesForm::SetMatchdayRange(const TSeasonRange &range, int typos)
{
    TTavrolinDM &dm = TavrolinDM();
    TTable &agvnes = dm.Agvnes;
    OpenTable(agvnes);
    if (agvnes.IndexName() != QString::fromUtf8(kMainIndex))
        agvnes.SetIndexName(QString::fromUtf8(kMainIndex));
    const int matchday = StrToInt(AgvnEdit->Text());
    // League matches have no group.
    const QVariant group = typos == CupTypos ? QVariant(StrToInt(OmilosEdit->Text())) : QVariant();
    agvnes.SetRange({listedDNo_, matchday, group, range.StartDate},
                    {listedDNo_, matchday, group, range.EndDate});
    // A listed competition makes the grid editable again.
    DBGrid1->SetReadOnly(false);
    if (typos == LeagueTypos) {
        QString date;
        // Only league matchdays get their date from the data module; a cup round keeps the date
        // edit's text.
        dm.GetAgvnistikhDate(quint8(matchday), date);
        EditDate->setText(date);
    }
}

void TAgvnesForm::ShowFlag()
{
    TTavrolinDM &dm = TavrolinDM();
    OpenTable(dm.Krath);
    // The country comes from the current match record and is looked up in Krath by RecNo; the
    // image is repainted only when it is found.
    const QVariant country = dm.Agvnes.FieldByName(QStringLiteral("DiorgKatKratos")).Value();
    if (dm.Krath.Locate(QStringLiteral("RecNo"), {country}))
        DBImage1->update();
}

// The program writes the matchday without the reload a typed change starts: its caller loads.
void TAgvnesForm::SetMatchdayText(const QString &text)
{
    const QSignalBlocker quiet(AgvnEdit);
    AgvnEdit->SetText(text);
}

void TAgvnesForm::AgvnEditChange(QObject *Sender)
{
    LoadMatchday(Sender);
}

// --- the category and season choices --------------------------------------------------------

void TAgvnesForm::DiorgComboChange()
{
    Chooser->DiorgComboChange();
}

void TAgvnesForm::PeriodComboChange()
{
    Chooser->PeriodComboChange();
}

void TAgvnesForm::ChkPClick()
{
    Chooser->ChkPClick();
}

void TAgvnesForm::ChkDClick()
{
    Chooser->ChkDClick();
}

// --- editing --------------------------------------------------------------------------------

QString TAgvnesForm::TimeText() const
{
    // The mask's placeholders are removed from the displayed text, so a partly typed time reaches
    // HeaderTime as typed.
    return TEditMask(QString::fromUtf8(kTimeMask)).TextFromDisplay(TimeEdit->displayText());
}

void TAgvnesForm::DsAgvnesStateChange()
{
    const TDataSetState state = DsAgvnes->State();
    // Only the change into insert counts: browse to insert gives true, while a repeated insert
    // notification gives false, so the keys are not applied twice.
    const bool inserted = state == TDataSetState::dsInsert && lastState_ != TDataSetState::dsInsert;
    lastState_ = state;
    TTable &agvnes = TavrolinDM().Agvnes;
    // When the keys cannot be applied, the header date and time are not applied either.
    if (!inserted ||
        !ApplyNewMatchKeys(agvnes, listedTypos_, listedDNo_, AgvnEdit->Position(), OmilosEdit->Position()))
        return;
    try {
        ApplyMatchDateTime(agvnes, HeaderTime(TimeText()), HeaderDate(EditDate->text()));
    } catch (const EConvertError &error) {
        // A date or time that does not convert leaves the new row with its keys only.
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TAgvnesForm::SpeedButton1Click()
{
    TTable &agvnes = TavrolinDM().Agvnes;
    ShowingErrors([&] {
        // Everything is read before anything changes: a bad entry changes nothing.
        const int matchday = StrToInt(AgvnEdit->Text());
        const std::optional<QTime> time = HeaderTime(TimeText());
        const std::optional<QDate> date = HeaderDate(EditDate->text());
        // A row being inserted is not yet stored, so it gets the date and time directly as well as
        // through the matchday update.
        if (agvnes.State() == TDataSetState::dsInsert)
            ApplyMatchDateTime(agvnes, time, date);
        ApplyDateTimeToMatchday(agvnes, listedDNo_, matchday, time, date);
        // The refresh shows the new dates and times in the grid.
        agvnes.Refresh();
    });
}

void TAgvnesForm::FromDateButtonClick()
{
    TBrDateForm *picker = BrDateForm();
    try {
        // An empty date edit starts the picker on today; a date that does not convert shows the
        // error and opens no picker.
        picker->SetDate(HeaderDate(EditDate->text()).value_or(QDate::currentDate()));
    } catch (const EConvertError &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    if (picker->exec() == mrOk)
        EditDate->setText(DateToStr(picker->GetDate()));
}

void TAgvnesForm::DBGrid1KeyPress(QChar &Key)
{
    if (Key != QLatin1Char('\r'))
        return;
    const int column = DBGrid1->SelectedIndex();
    // Enter outside the goal columns keeps its usual effect in the grid.
    if (column < kFirstGoalColumn || column > kLastGoalColumn)
        return;
    // The key is cleared so the grid does not handle this Enter itself.
    Key = QChar();
    if (column < kLastGoalColumn) {
        DBGrid1->SetSelectedIndex(column + 1);
        return;
    }
    // Enter on the last goal column moves back to the first one on the next match, for example
    // from column 7 to column 4 one row down.
    DBGrid1->SetSelectedIndex(kFirstGoalColumn);
    ShowingErrors([] { TavrolinDM().Agvnes.Next(); });
}

void TAgvnesForm::DBGrid1DrawColumnCell(const TRect &Rect, int DataCol, TColumn &Column, TGridDrawState State,
                                        TCanvas &Canvas)
{
    if (Column.FieldName() == QString::fromUtf8(kPointField)) {
        // The colour comes from the sign cell's text in the row being drawn.
        Canvas.Brush.Color = PointColour(DBGrid1->CellText(DBGrid1->DrawingRow(), DataCol));
        Canvas.Font.Style.Include(fsBold);
    }
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State, Canvas);
}

// --- printing -------------------------------------------------------------------------------

void TAgvnesForm::BitBtn1Click()
{
    if (!StoreTypedMatch() || !ExecutePrintDialog(this))
        return;
    // The window stays disabled while the pages are built; ProcessMessages before each row keeps
    // the program responsive.
    setEnabled(false);
    TMatchListPage page;
    page.Caption = windowTitle();
    page.Season = PeriodCombo->currentText();
    page.Category = DiorgCombo->currentText();
    page.Matchday = AgvnEdit->Text();
    page.Today = QDate::currentDate();
    page.HeadFont = TFont::FromQFont(DBGrid1->font(), clBlack, DBGrid1->logicalDpiY());
    page.BeforeRow = ProcessMessages;
    const int columns = DBGrid1->Columns().Count();
    for (int column = 0; column < columns; ++column)
        page.Titles.append(
            {DBGrid1->Columns()[column].Caption(), PrintCellWidth(DBGrid1->columnWidth(column))});
    for (int row = 0; row < DBGrid1->Model().rowCount(); ++row) {
        // Grid rows with no record behind them are left out of the printout.
        if (DBGrid1->Model().RecordOfRow(row) < 0)
            continue;
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(DBGrid1->CellText(row, column));
        page.Rows.append(cells);
    }
    try {
        TMatchListPrintout(Printer()).Print(page);
    } catch (const Exception &error) {
        // A printing error is reported, and the window is enabled again in any case.
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    setEnabled(true);
}

TAgvnesForm *AgvnesForm()
{
    // Owned by no window: it lives as long as the program.
    static TAgvnesForm *form = nullptr;
    // form keeps the one window across calls; LongLived is given the factory for the first one.
    return LongLived(form, [] { return new TAgvnesForm; });
}
