/*
 * Shows a maximized window with a cross-table of one competition's results: each team has a row
 * and a column, scores sit where two teams met, and rank and record columns run down the left.
 * ShowGrid picks and locates the competition and sets the last matchday, then calls Rebuild. Each
 * later change of competition, view or matchday also ends in Rebuild, which builds the table from
 * the data module through BuildPlegma, copies its cells into PlegmaGrid and sizes the grid.
 * PlegmaGridDrawCell colours every cell and BitBtn1Click prints the grid. Closing the window hands
 * the chosen lists and matchday to the callback given to ShowGrid.
 */
#include "analysis/ui/plegma_a_form.h"

#include "analysis/standings_store.h"
#include "analysis/ui/analysis_view_output.h"
#include "controls/styled/sty_button.h"
#include "data/competition_choice.h"
#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/up_down_edit.h"
#include "platform/ui/wait_cursor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::analysis;

namespace {

const char kPlegmaCaption[] = "Πλέγμα Αποτελεσμάτων";
const char kPeriodLabel[] = "Περίοδος";
const char kDiorgLabel[] = "Διοργάνωση";
const char kAgvnLabel[] = "Αγωνισ.";
const char kPlegmaStartLabel[] = "Δημιουργία Πλέγματος ξεκινώντας από Αγωνιστική ";
const char kViewCaption[] = "Προβολή κατά";
const char *const kViews[] = {"Όνομα", "Βαθμολογία", "Βαθμολογία Εντός", "Βαθμολογία Εκτός"};
const char kPlegmaPrint[] = "Ε&ΚΤΥΠΩΣΗ";
const char kPlegmaSave[] = "&ΣΩΣΙΜΟ";
const char kPlegmaHelp[] = "&ΒΟΗΘΕΙΑ";
const char kPlegmaBack[] = "Ε&ΠΙΣΤΡΟΦΗ";
const char kCurrent[] = "Τρέχον";
const char kPrintHead[] = "%1    Περίοδος : %2   Διοργάνωση : %3   Αγωνιστική : %4";

// Pixel sizes: columns 0 to 4 hold statistics, column kNameRow the row team's name, and each later
// column one team. Every row is kRowHeight tall except the name row, which SetGridSizes sizes.
constexpr int kRowHeight = 20;
constexpr int kStatWidth = 24;
constexpr int kNameWidth = 80;
constexpr int kTeamWidth = 28;
// Rows after kNameRow are the teams and columns after it their opponents, so a cell where both
// indices exceed it holds a result.
constexpr int kNameRow = 5;
// The columns that name a row's team: its rank, points, wins, draws, losses and name.
constexpr int kRowLabelColumns = kNameRow + 1;
// The upper bound of both matchday edits, whose lower bound is 1.
constexpr int kPlegmaHighestMatchday = 9999;
// The widest a name row needs at least: as the names of eleven letters.
const QString kNoCompetitionChosen = QStringLiteral("Δεν επιλέξατε διοργάνωση: το πλέγμα δεν ανοίγει.");
const QString kNoDataForChoice = QStringLiteral("Δεν υπάρχουν στοιχεία για την διοργάνωση που επιλέξατε");
const char kNameRowMeasure[] = "aaaaaaaaaaa";

// Amber backs the headings; dark green marks draws and the draws statistic.
const QColor kAmber(248, 191, 36);
const QColor kDarkGreen(11, 79, 35);

// Reads Typos from the competition record the data module points at; only 0 gets a cross-table
// here.
int Typos(TTavrolinDM &dm)
{
    return dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger();
}

// The goals on one side of a score: the number before or after the first "-"; 0 when unreadable.
int Goals(const QString &text, bool home)
{
    // For example "2-1" gives 2 for home and 1 for away, and "3 - 0" gives 3 and 0 after trimming.
    const int dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return 0;
    bool ok = false;
    const int goals = (home ? text.left(dash) : text.mid(dash + 1)).trimmed().toInt(&ok);
    return ok ? goals : 0;
}

// The names of the column teams, written upright over their columns.
bool IsUprightName(int col, int row)
{
    // For example (6,5) is upright and (5,5) is not.
    return row == kNameRow && col > kNameRow;
}

} // namespace

TPlegmaAForm::TPlegmaAForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QString::fromUtf8(kPlegmaCaption));
    // Closing this window does not end the application, even when it is the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildControls();
    Connect();
}

TPlegmaAForm::~TPlegmaAForm() = default;

void TPlegmaAForm::BuildControls()
{
    Chooser =
        new tav::shared::CompetitionChooser(tav::shared::CompetitionChooser::Rules::ResultsGrid(), this);
    Chooser->LabelCombos(QString::fromUtf8(kPeriodLabel), QString::fromUtf8(kDiorgLabel));
    PeriodCombo = Chooser->PeriodCombo;
    DiorgCombo = Chooser->DiorgCombo;
    AgvnLabel = new QLabel(QString::fromUtf8(kAgvnLabel), this);
    AgvnEdit = new TUpDownEdit(this);
    StartLabel = new QLabel(QString::fromUtf8(kPlegmaStartLabel), this);
    EdtAgvnStart = new TUpDownEdit(this);
    AgvnLabel->setBuddy(AgvnEdit->Edit);
    StartLabel->setBuddy(EdtAgvnStart->Edit);
    // Both edits run from 1 to kPlegmaHighestMatchday and start at 1.
    for (TUpDownEdit *edit : {AgvnEdit, EdtAgvnStart}) {
        edit->SetMin(1);
        edit->SetMax(kPlegmaHighestMatchday);
        edit->SetText(QStringLiteral("1"));
    }
    RadioGroup1 = new QGroupBox(QString::fromUtf8(kViewCaption), this);
    ViewButtons = new QButtonGroup(RadioGroup1);
    auto *views = new QGridLayout(RadioGroup1);
    // Four radio buttons in two rows. Each button's id equals its index in kViews, and BuildPlegma
    // casts that id to TPlegmaView.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(kViews[i]), RadioGroup1);
        ViewButtons->addButton(button, i);
        views->addWidget(button, i / 2, i % 2);
    }
    ViewButtons->button(int(TPlegmaView::Points))->setChecked(true);
    BitBtn1 = new TStyButton(this);
    BitBtn1->setText(QString::fromUtf8(kPlegmaPrint));
    Button1 = new QPushButton(QString::fromUtf8(kPlegmaSave), this);
    BitBtn2 = new QPushButton(QString::fromUtf8(kPlegmaHelp), this);
    BtnBack = new QPushButton(QString::fromUtf8(kPlegmaBack), this);
    Button3 = new QPushButton(QString::fromUtf8(kCurrent), this);
    // Hidden from the user, though its click handler stays connected.
    Button3->hide();

    PlegmaGrid = new TStringGrid(this);
    // The titles and the headings of the rows are drawn bold, the names over the columns upright.
    PlegmaGrid->SetTextsBold(true);
    PlegmaGrid->UprightCell = IsUprightName;
    PlegmaGrid->SetFixedRows(0);
    PlegmaGrid->SetFixedCols(0);
    PlegmaGrid->SetOptions({goVertLine, goHorzLine});
    PlegmaGrid->setFocusPolicy(Qt::ClickFocus);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    PlegmaGrid->setFont(font);
    PlegmaGrid->SetDefaultRowHeight(kRowHeight);
    // With default drawing off, every cell is painted by PlegmaGridDrawCell.
    PlegmaGrid->SetDefaultDrawing(false);
    PlegmaGrid->SetRowCount(1);
    PlegmaGrid->SetColCount(1);

    // The panel wraps into rows on a narrow screen rather than widen the window past it.
    auto *panel = new QWidget(this);
    auto *top = new TFlowLayout(panel);
    top->setContentsMargins(4, 0, 4, 0);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{Chooser, AgvnLabel, AgvnEdit, StartLabel, EdtAgvnStart, RadioGroup1,
                                          BitBtn1, Button1, BitBtn2, BtnBack, Button3})
        top->addWidget(widget);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(PlegmaGrid, 1);
}

void TPlegmaAForm::Connect()
{
    Chooser->OnCompetitionChosen = [this](QComboBox *) { DiorgComboChange(); };
    connect(ViewButtons, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(AgvnEdit, &TUpDownEdit::Changed, this, [this] { AgvnEditChange(); });
    connect(EdtAgvnStart, &TUpDownEdit::Changed, this, [this] { EdtAgvnStartChange(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    BitBtn1->OnClick = [this](QObject *) { BitBtn1Click(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { BtnBackClick(); });
    // Adapts the grid's draw callback, dropping the draw state, which the drawing does not use.
    PlegmaGrid->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        PlegmaGridDrawCell(col, row, rect, canvas);
    };
}

// --- opening and closing ---

void TPlegmaAForm::ShowGrid(const std::optional<QString> &listMatchday, tav::shared::ReturnToCaller back)
{
    // Becomes true only once the competition is found. An early return or an error inside
    // ShowingErrors leaves it false, so the window is not shown.
    bool located = false;
    ShowingErrors([&] {
        TTavrolinDM &dm = TavrolinDM();
        // Only a hidden window reloads categories and seasons and resets the start matchday; a
        // call on a shown window keeps the user's choices.
        if (!isVisible()) {
            Chooser->FillAllCategories();
            Chooser->FillAllSeasons();
            // Every showing counts from the first matchday.
            const QSignalBlocker blocker(EdtAgvnStart);
            EdtAgvnStart->SetText(QStringLiteral("1"));
            AgvnStart = 1;
        }
        // A cross-table of no competition would only be an empty window: it does not open.
        if (DiorgCombo->currentText().trimmed().isEmpty()) {
            MessageDlg(kNoCompetitionChosen, mtWarning, {mbOK});
            return;
        }
        if (!tav::data::LocateCompetition(dm, Chooser->Choice())) {
            MessageDlg(kNoDataForChoice, mtWarning, {mbOK});
            return;
        }
        located = true;
        // Stored only after the competition is found, so a failed call keeps the earlier callback.
        onClose_ = std::move(back);
        tav::data::OpenIfClosed(dm.POmades);
        {
            // Blocked so that setting the matchday does not run AgvnEditChange's rebuild before
            // TakeRounds; the one Rebuild comes below.
            const QSignalBlocker blocker(AgvnEdit);
            if (listMatchday)
                AgvnEdit->SetText(*listMatchday);
            else
                AgvnEdit->SetPosition(NextMatchday());
        }
        FillEmptyBoxes();
        TakeRounds();
        Rebuild();
    });
    if (!located)
        return;
    // Shown only after the table is filled, so the showEvent sizing sees the new cells.
    showMaximized();
    raise();
    activateWindow();
}

void TPlegmaAForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only showings the program asks for resize the grid, not those the window system sends.
    if (!event->spontaneous())
        FormShow();
}

void TPlegmaAForm::FormShow()
{
    SetGridSizes();
}

void TPlegmaAForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    FormClose();
}

void TPlegmaAForm::FormClose()
{
    // Run inside ShowingErrors, so a failure there is reported and the callback below still runs.
    ShowingErrors([this] { Chooser->ChooseShown(); });
    // The callback receives this form, the chooser's lists and the last matchday as typed, for
    // example "8".
    if (onClose_)
        onClose_(this, {Chooser->Lists(), AgvnEdit->Text()});
}

void TPlegmaAForm::BtnBackClick()
{
    close();
}

// --- choices ---

void TPlegmaAForm::DiorgComboChange()
{
    FillEmptyBoxes();
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        {
            const QSignalBlocker blocker(AgvnEdit);
            // Blocked so the change of competition rebuilds once, below, after TakeRounds reads
            // the new competition.
            AgvnEdit->SetPosition(NextMatchday());
        }
        tav::data::OpenIfClosed(dm.POmades);
        TakeRounds();
        Rebuild();
    });
}

void TPlegmaAForm::RadioGroup1Click()
{
    Rebuild();
}

void TPlegmaAForm::AgvnEditChange()
{
    FillEmptyBoxes();
    // A hidden form skips rebuilding; ShowGrid rebuilds when it opens.
    if (isVisible())
        Rebuild();
}

void TPlegmaAForm::EdtAgvnStartChange()
{
    FillEmptyBoxes();
    // BuildPlegma reads the first matchday from AgvnStart, not from the edit.
    AgvnStart = EdtAgvnStart->Position();
    AgvnEditChange();
}

void TPlegmaAForm::Button3Click()
{
    ShowingErrors([this] { AgvnEdit->SetPosition(NextMatchday()); });
}

void TPlegmaAForm::FillEmptyBoxes()
{
    // An empty edit becomes "1" with its signal blocked, so the refill does not re-enter the
    // change handlers.
    for (TUpDownEdit *edit : {AgvnEdit, EdtAgvnStart})
        if (edit->Text().trimmed().isEmpty()) {
            const QSignalBlocker blocker(edit);
            edit->SetText(QStringLiteral("1"));
        }
}

int TPlegmaAForm::NextMatchday()
{
    TTavrolinDM &dm = TavrolinDM();
    const int current = dm.GetCurrAgvnistikh();
    // For example current 7 of 30 gives 8, while current 30 of 30 stays 30.
    return current < dm.GetMaxAgvnistikh() ? current + 1 : current;
}

void TPlegmaAForm::TakeRounds()
{
    TTavrolinDM &dm = TavrolinDM();
    // A Typos 0 competition uses its record's Rounds; any other Typos gives 2.
    DiorgRounds = Typos(dm) == 0 ? dm.Diorganvseis.FieldByName(QStringLiteral("Rounds")).AsInteger() : 2;
}

// --- the table ---

void TPlegmaAForm::Rebuild()
{
    ShowingErrors([this] {
        // A competition whose Typos is not 0 gets a grid with no table.
        if (Typos(TavrolinDM()) == 0)
            BuildPlegma();
        else
            ClearPlegma();
    });
}

void TPlegmaAForm::BuildPlegma()
{
    // The wait cursor is held until the table is shown.
    TWaitCursor wait;
    TTavrolinDM &dm = TavrolinDM();
    const int DNo = dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger();
    const TStandingsCompetition competition = ReadStandingsCompetition(dm, DNo);
    TPlegmaSettings settings;
    settings.Rule = {competition.Nikh, competition.Isop, competition.Htta};
    settings.Rounds = DiorgRounds;
    // checkedId is -1 when no button is checked, and max turns that into view 0.
    settings.View = TPlegmaView(std::max(ViewButtons->checkedId(), 0));
    settings.First = AgvnStart;
    settings.Last = AgvnEdit->Position();
    settings.Current = dm.GetCurrAgvnistikh();
    std::vector<TStandingsTeam> teams = ReadStandingsTeams(dm, DNo);
    // Matches are read from AgvnStart on, while settings.Last bounds the table at the edit's
    // matchday.
    plegma_ = tav::analysis::BuildPlegma(teams, ReadPlegmaMatches(dm, DNo, AgvnStart), settings);
    teams_ = std::move(teams);
    // Kept for drawing, where IsOwnPlegmaCell needs the columns per team.
    ColsPerTeam = plegma_.ColsPerTeam;
    ShowPlegma();
}

void TPlegmaAForm::ClearPlegma()
{
    plegma_ = {};
    teams_.clear();
    PlegmaGrid->SetRowCount(0);
    // Leaves the grid with a single row until a table is built again.
    PlegmaGrid->SetRowCount(1);
    PlegmaGrid->viewport()->update();
}

void TPlegmaAForm::ShowPlegma()
{
    PlegmaGrid->SetRowCount(0);
    PlegmaGrid->SetColCount(0);
    // Each cell of the new size is then written from plegma_.Cells, which is indexed [row][col]
    // while the grid takes (col, row).
    PlegmaGrid->SetColCount(plegma_.ColCount());
    PlegmaGrid->SetRowCount(plegma_.RowCount());
    for (int row = 0; row < plegma_.RowCount(); ++row)
        for (int col = 0; col < plegma_.ColCount(); ++col)
            PlegmaGrid->SetCell(col, row, plegma_.Cells[row][col]);
    SetGridSizes();
    PlegmaGrid->viewport()->update();
}

void TPlegmaAForm::SetGridSizes()
{
    for (int col = 0; col < PlegmaGrid->ColCount(); ++col)
        PlegmaGrid->SetColWidth(col, col < kNameRow ? kStatWidth : col == kNameRow ? kNameWidth : kTeamWidth);
    for (int row = 0; row < PlegmaGrid->RowCount(); ++row)
        PlegmaGrid->SetRowHeight(row, kRowHeight);
    // A grid of kNameRow rows or fewer has no name row to fit.
    if (PlegmaGrid->RowCount() <= kNameRow)
        return;
    // The upright names of the column teams need a row as tall as the longest of them.
    const QFontMetrics metrics(PlegmaGrid->font());
    // The row is at least as tall as eleven letters are wide, and otherwise as the widest name
    // plus 4; a name 70 pixels wide gives 74.
    int height = metrics.horizontalAdvance(QString::fromUtf8(kNameRowMeasure));
    for (int col = kNameRow + 1; col < PlegmaGrid->ColCount(); ++col)
        height = std::max(height, metrics.horizontalAdvance(PlegmaGrid->Cells(col, kNameRow)) + 4);
    PlegmaGrid->SetRowHeight(kNameRow, height);
}

void TPlegmaAForm::PlegmaGridDrawCell(int col, int row, const TRect &rect, TCanvas &canvas)
{
    const QString text = PlegmaGrid->Cells(col, row);
    const bool crossing = col > kNameRow && row > kNameRow;
    // The grid's colour is used when valid, otherwise white.
    QColor back = PlegmaGrid->Color().isValid() ? PlegmaGrid->Color() : QColor(Qt::white);
    canvas.Font.Color = QColor(Qt::black);
    if (IsOwnPlegmaCell(col, row, ColsPerTeam))
        back = QColor(Qt::black);
    // Row 0, column 0 and the top-left block up to (5,5) are amber and bold, overriding the black
    // of an own cell.
    if (col == 0 || row == 0 || (col <= kNameRow && row <= kNameRow)) {
        back = kAmber;
        canvas.Font.Style.Include(fsBold);
    }
    // For example "2-1" is drawn blue, "0-3" red, and "1-1" white on dark green.
    if (crossing && !text.trimmed().isEmpty()) {
        const int home = Goals(text, true);
        const int away = Goals(text, false);
        if (home < away) {
            canvas.Font.Color = QColor(255, 0, 0);
        } else if (home > away) {
            canvas.Font.Color = QColor(0, 0, 255);
        } else {
            back = kDarkGreen;
            canvas.Font.Color = QColor(Qt::white);
        }
    }
    canvas.Brush.Color = back;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    const int centre = (rect.Left + rect.Right) / 2;
    if (IsUprightName(col, row)) {
        // Escapement counts tenths of a degree, so 900 turns the text upright. It is drawn from
        // the cell's bottom and centred across the column, and it is reset to 0 so later cells
        // draw level.
        canvas.Font.Escapement = 900;
        canvas.TextOut(centre - canvas.TextHeight(text) / 2, rect.Bottom - 2, text);
        canvas.Font.Escapement = 0;
        return;
    }
    // Where a statistic row meets a statistic column, the later rule wins.
    const std::pair<bool, QColor> statColours[] = {{col == 2, QColor(0, 0, 255)},
                                                   {row == 2, QColor(255, 0, 0)},
                                                   {col == 4, QColor(255, 0, 0)},
                                                   {row == 4, QColor(0, 0, 255)},
                                                   {col == 3 || row == 3, kDarkGreen}};
    // For example (2,3) turns blue for column 2 and then dark green for row 3. These rules need an
    // index from 2 to 4, so they never touch result cells.
    for (const auto &[applies, colour] : statColours)
        if (applies)
            canvas.Font.Color = colour;
    // Results are centred in their cells; other text starts 2 pixels in from the left.
    const int x = crossing ? centre - canvas.TextWidth(text) / 2 : rect.Left + 2;
    canvas.TextOut(x, rect.Top + 2, text);
}

// --- printing ---

void TPlegmaAForm::BitBtn1Click()
{
    TGridPageDescription document;
    // The head names the caption, period, competition and last matchday shown.
    document.FirstHead = {QString::fromUtf8(kPrintHead)
                              .arg(GridCaptionLine(windowTitle()), PeriodCombo->currentText(),
                                   DiorgCombo->currentText(), AgvnEdit->Text()),
                          GridProgramLine()};
    document.LaterHead = document.FirstHead;
    document.HeadFont = TFont::FromQFont(PlegmaGrid->font(), clBlack, PlegmaGrid->logicalDpiY());
    // Row 0 prints as the header; every later row goes to Rows.
    document.Header = {GridLineOf(*PlegmaGrid, 0, 0, PlegmaGrid->ColCount() - 1)};
    for (int row = 1; row < PlegmaGrid->RowCount(); ++row) {
        // The teams' names over their columns are the columns' titles, kept apart as titles are.
        if (row == kNameRow)
            document.TitleRows.append(document.Rows.size());
        document.Rows.append(GridLineOf(*PlegmaGrid, row, 0, PlegmaGrid->ColCount() - 1));
    }
    // A table printed in runs of columns names each row's team at the left of every run.
    document.FixedColumns = kRowLabelColumns;
    document.Layout = glCrossTable;
    PrintWindowGrid(*this, document);
}

TPlegmaAForm *PlegmaAForm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TPlegmaAForm *form = nullptr;
    // LongLived creates the form on the first call, and every later call returns the same one.
    return LongLived(form, [] { return new TPlegmaAForm; });
}
