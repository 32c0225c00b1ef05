/*
 * Shows the form of two teams of one competition side by side in a dialog. For each side, sides_
 * keeps a team picker, a match query, a grid, a print button, the summary labels and the team last
 * viewed, so every action takes a side index of 0 or 1. Showing the dialog opens the tables, fills
 * the chooser and locates its competition, and a season or competition pick empties both pickers.
 * The view button opens the team's matches, counts its form with the competition's points rule and
 * fills the summary; printing walks that side's query. Hiding closes both queries and hands the
 * chooser's pick on.
 */
#include "analysis/ui/pin_form.h"

#include "analysis/ui/analysis_view_output.h"
#include "controls/styled/sty_button.h"
#include "data/competition_choice.h"
#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::analysis;

namespace {

const char *const kPinCaption = "ΠΙΝΑΚΑΣ ΦΟΡΜΑΣ ΟΜΑΔΑΣ";
const char *const kPinSeasonLabel = "Περίοδος";
const char *const kPinCategoryLabel = "Διοργάνωση";
const char *const kTeamLabel = "Ομάδα";
const char *const kViewHint = "Προβολή";
const char *const kDailyCaption = "Εμφάνιση με ημερολογιακή σειρά";
const char *const kPrintCaption = "ΕΚΤΥΠΩΣΗ";
// The column heads of a side's summary, over points, games, wins, draws and losses: Latin B, A
// and N, Greek Ι and Η.
const char *const kHeads[] = {"B", "A", "N", "Ι", "Η"};
// The session and database that TblPOm opens.
const QString kPinSessionName = QStringLiteral("Session1_1");
const QString kPinDatabaseName = QStringLiteral("Tavrolin");
// The number of rows each team picker shows when dropped down.
constexpr int kPickerRows = 24;
constexpr int kSummaryHeight = 125;
// Positions in kGridColumns of the home team, the away team and the two score columns; they must
// stay in step with that array.
constexpr int kHomeColumn = 2;
constexpr int kAwayColumn = 3;
constexpr int kEntosColumn = 4;
constexpr int kEktosColumn = 5;

// One column of the two match grids: the query field, its caption, its width, and whether the text
// and caption are centred.
struct GridColumn
{
    const char *field;
    const char *title;
    int width;
    bool centred;
};

// Both grids take these six columns in this order.
const GridColumn kGridColumns[] = {
    {"Date", "Ημ/νία", 60, false},    {"Agvnistikh", "Αγων/κή", 25, true}, {"GName", "Γηπεδούχος", 80, false},
    {"FName", "Φιλοξ/νη", 80, false}, {"Entos", "Εντός", 40, true},        {"Ektos", "Εκτός", 40, true},
};

// Sets the label's own font to bold and, when asked, underlined; every summary caption and figure
// is made here.
QLabel *BoldLabel(const QString &text, QWidget *parent, bool underlined = false)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(underlined);
    label->setFont(font);
    return label;
}

// Recolours the label's text through its WindowText palette role.
void SetTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

TStyButton *NewPrintButton(QWidget *parent)
{
    auto *button = new TStyButton(parent);
    button->setText(QString::fromUtf8(kPrintCaption));
    button->SetGlyph(StandardIcon(*parent, QStyle::SP_FileDialogDetailedView).pixmap(16, 16).toImage());
    // The minimum width is the caption's width plus 48 pixels, which leaves room beside the text
    // for the 16-pixel glyph.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 48);
    return button;
}

} // namespace

TPinForm::TPinForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PinForm"));
    setWindowTitle(QString::fromUtf8(kPinCaption));
    TTavrolinDM &dm = TavrolinDM();

    Chooser = new tav::shared::CompetitionChooser(tav::shared::CompetitionChooser::Rules::TeamForm(), this);
    PeriodCombo = Chooser->PeriodCombo;
    ChkP = Chooser->ChkP;
    DiorgCombo = Chooser->DiorgCombo;
    ChkD = Chooser->ChkD;
    DBLookupComboBox1 = new TDBLookupComboBox(this);
    DBLookupComboBox2 = new TDBLookupComboBox(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton2 = new QToolButton(this);
    ChkDaily = new QCheckBox(QString::fromUtf8(kDailyCaption), this);
    BBtnPrint1 = NewPrintButton(this);
    StyButton2 = NewPrintButton(this);

    // TblPOm reads PerOmades.DB through the DiorNameInd index and follows the data module's
    // competition source by DNo, so it holds the records of the current competition.
    TblPOm.SetSessionName(kPinSessionName);
    TblPOm.SetDatabaseName(kPinDatabaseName);
    TblPOm.SetTableName(QStringLiteral("PerOmades.DB"));
    TblPOm.SetIndexName(QStringLiteral("DiorNameInd"));
    TblPOm.SetMasterSource(&dm.dsDiorganvseis);
    TblPOm.SetMasterFields(QStringLiteral("DNo"));
    // The first picker lists the data module's POmades and the second lists TblPOm; each grid
    // shows its own form query.
    DsPOmades = new TDataSource(this);
    DsPOmades->SetDataSet(&dm.POmades);
    DsTblPOm = new TDataSource(this);
    DsTblPOm->SetDataSet(&TblPOm);
    DsForma1 = new TDataSource(this);
    DsForma1->SetDataSet(&dm.QryForma);
    DsForma2 = new TDataSource(this);
    DsForma2->SetDataSet(&dm.QryForma2);

    // The picker's key is the team's competition record, so that two teams of one name stay apart.
    for (auto [picker, source] :
         {std::pair{DBLookupComboBox1, DsPOmades}, std::pair{DBLookupComboBox2, DsTblPOm}}) {
        picker->SetListSource(source);
        picker->SetKeyField(QStringLiteral("RecNo"));
        picker->SetListField(QStringLiteral("GrName"));
        picker->SetDropDownRows(kPickerRows);
        picker->setMinimumWidth(150);
    }
    for (QToolButton *view : {SpeedButton1, SpeedButton2}) {
        view->setAutoRaise(true);
        view->setToolTip(QString::fromUtf8(kViewHint));
        view->setIcon(StandardIcon(*this, QStyle::SP_FileDialogContentsView));
    }

    DBGrid1 = NewGrid(DsForma1);
    DBGrid2 = NewGrid(DsForma2);
    Image1 = new QFrame(this);
    Image1->setFixedHeight(4);
    Image1->setFrameShape(QFrame::HLine);
    Image1->setFrameShadow(QFrame::Sunken);

    // sides_ binds each side's controls and query together, so the shared methods work from a side
    // index.
    sides_[0].Picker = DBLookupComboBox1;
    sides_[0].Matches = &dm.QryForma;
    sides_[0].Grid = DBGrid1;
    sides_[0].PrintButton = BBtnPrint1;
    sides_[1].Picker = DBLookupComboBox2;
    sides_[1].Matches = &dm.QryForma2;
    sides_[1].Grid = DBGrid2;
    sides_[1].PrintButton = StyButton2;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 0);
    auto *prints = new QGridLayout;
    prints->addWidget(ChkDaily, 0, 0, 1, 2);
    prints->addWidget(BBtnPrint1, 1, 0, Qt::AlignLeft);
    prints->addWidget(StyButton2, 1, 1, Qt::AlignLeft);
    // From top to bottom: the choice bar, the daily box above the two print buttons, a sunken
    // line, the grids side by side taking the spare height, and the summary panel.
    layout->addLayout(BuildTopBar());
    layout->addLayout(prints);
    layout->addWidget(Image1);
    auto *grids = new QHBoxLayout;
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGrid2);
    layout->addLayout(grids, 1);
    layout->addWidget(BuildSummary());
    resize(802, 470);

    // The named labels alias the cells that BuildSummary created, so this must come after it.
    // Figures rows 0 to 2 hold the home, away and overall lines; figures 0 to 5 are games, points,
    // wins, draws, losses and percentages.
    LblA = sides_[0].Figures[0][0], LblB = sides_[0].Figures[0][1], LblN = sides_[0].Figures[0][2];
    LblI = sides_[0].Figures[0][3], LblH = sides_[0].Figures[0][4], Label7 = sides_[0].Figures[0][5];
    LblAE = sides_[0].Figures[1][0], LblBE = sides_[0].Figures[1][1], LblNE = sides_[0].Figures[1][2];
    LblIE = sides_[0].Figures[1][3], LblHE = sides_[0].Figures[1][4], Label8 = sides_[0].Figures[1][5];
    LblAS = sides_[0].Figures[2][0], LblBS = sides_[0].Figures[2][1], LblNS = sides_[0].Figures[2][2];
    LblIS = sides_[0].Figures[2][3], LblHS = sides_[0].Figures[2][4], Label9 = sides_[0].Figures[2][5];
    Label22 = sides_[0].Special;
    LblA2 = sides_[1].Figures[0][0], LblB2 = sides_[1].Figures[0][1], LblN2 = sides_[1].Figures[0][2];
    LblI2 = sides_[1].Figures[0][3], LblH2 = sides_[1].Figures[0][4], Label23 = sides_[1].Figures[0][5];
    LblAE2 = sides_[1].Figures[1][0], LblBE2 = sides_[1].Figures[1][1], LblNE2 = sides_[1].Figures[1][2];
    LblIE2 = sides_[1].Figures[1][3], LblHE2 = sides_[1].Figures[1][4], Label24 = sides_[1].Figures[1][5];
    LblAS2 = sides_[1].Figures[2][0], LblBS2 = sides_[1].Figures[2][1], LblNS2 = sides_[1].Figures[2][2];
    LblIS2 = sides_[1].Figures[2][3], LblHS2 = sides_[1].Figures[2][4], Label25 = sides_[1].Figures[2][5];
    Label26 = sides_[1].Special;

    // A season or competition pick leaves both pickers empty, whatever the pick locates.
    for (QComboBox *combo : {PeriodCombo, DiorgCombo})
        connect(combo, &QComboBox::activated, this, [this] { ClearPickers(); });
    // A pick in either picker closes that side's match list and disables its printing.
    DBLookupComboBox1->OnClick = [this] { DBLookupComboBox1Click(); };
    DBLookupComboBox2->OnClick = [this] { DBLookupComboBox2Click(); };
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    BBtnPrint1->OnClick = [this](QObject *) { BBtnPrint1Click(); };
    StyButton2->OnClick = [this](QObject *) { StyButton2Click(); };
}

QLayout *TPinForm::BuildTopBar()
{
    auto *bar = new QHBoxLayout;
    // The labels over the chooser's two combos.
    auto *chooser = new QVBoxLayout;
    auto *labels = new QHBoxLayout;
    auto *seasonLabel = new QLabel(QString::fromUtf8(kPinSeasonLabel), this);
    // The season's combo is at least as wide as its caption above it.
    PeriodCombo->setMinimumWidth(seasonLabel->sizeHint().width());
    // The chooser is sized first so that DiorgCombo's x offset is known; the season caption then
    // takes that width, which places the competition caption above its combo.
    Chooser->adjustSize();
    seasonLabel->setFixedWidth(std::max(DiorgCombo->x(), seasonLabel->sizeHint().width()));
    labels->addWidget(seasonLabel);
    labels->addWidget(new QLabel(QString::fromUtf8(kPinCategoryLabel), this));
    labels->addStretch();
    chooser->addLayout(labels);
    chooser->addWidget(Chooser);
    bar->addLayout(chooser);
    // Each team block has a bold caption above the picker, with the view button to its right, 12
    // pixels from the block before it.
    for (auto [picker, view] :
         {std::pair{DBLookupComboBox1, SpeedButton1}, std::pair{DBLookupComboBox2, SpeedButton2}}) {
        auto *team = new QGridLayout;
        team->addWidget(BoldLabel(QString::fromUtf8(kTeamLabel), this), 0, 0);
        team->addWidget(picker, 1, 0);
        team->addWidget(view, 1, 1);
        bar->addSpacing(12);
        bar->addLayout(team);
    }
    bar->addStretch();
    return bar;
}

TDBGrid *TPinForm::NewGrid(TDataSource *source)
{
    auto *grid = new TDBGrid(this);
    for (const GridColumn &layout : kGridColumns) {
        TColumn &column = grid->Columns().Add();
        column.SetFieldName(QString::fromUtf8(layout.field));
        column.Title.Caption = QString::fromUtf8(layout.title);
        column.Width = layout.width;
        if (layout.centred) {
            column.Alignment = Qt::AlignHCenter;
            column.Title.Alignment = Qt::AlignHCenter;
        }
    }
    QFont titles = grid->horizontalHeader()->font();
    titles.setBold(true);
    grid->horizontalHeader()->setFont(titles);
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    grid->SetDefaultDrawing(false);
    // Team names are drawn bold on the side the team played.
    grid->SetTextsBold(true);
    // The side is told apart by the source, so DsForma1 must exist before the first grid is made.
    const int side = source == DsForma1 ? 0 : 1;
    // The date and matchday columns use the grid's own drawing; the team and score columns go
    // through DBGridDrawColumnCell. The grid is looked up in sides_ when a cell is drawn, because
    // sides_ is filled only after both grids are made.
    grid->OnDrawColumnCell = [this, side](const TRect &rect, int dataCol, TColumn &column,
                                          TGridDrawState state, TCanvas &canvas) {
        if (dataCol < kHomeColumn)
            sides_[std::size_t(side)].Grid->DefaultDrawColumnCell(rect, dataCol, column, state, canvas);
        else
            DBGridDrawColumnCell(side, rect, dataCol, column, canvas);
    };
    return grid;
}

QWidget *TPinForm::BuildSummary()
{
    Panel1 = new QFrame(this);
    Panel1->setFixedHeight(kSummaryHeight);
    Panel1->setFrameShape(QFrame::StyledPanel);
    // Row 0 holds the heads, rows 1 to 3 the home, away and overall lines, and row 4 the special
    // points; column 0 holds the line captions.
    auto *table = new QGridLayout(Panel1);
    table->setVerticalSpacing(2);
    const QStringList captions = SuccessCaptions();
    for (int line = 0; line < captions.size(); ++line)
        table->addWidget(BoldLabel(captions.at(line), Panel1, true), line + 1, 0);
    // Each side: five figure columns and the percentages, the second side right of a raised line.
    constexpr int kSideColumns = 7;
    for (int side = 0; side < 2; ++side) {
        // Side 0 starts at column 1 and side 1 at column 8, with its separator filling column 7
        // over all five rows.
        const int first = 1 + side * kSideColumns;
        if (side > 0) {
            auto *line = new QFrame(Panel1);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Raised);
            table->addWidget(line, 0, first - 1, 5, 1);
        }
        for (int head = 0; head < 5; ++head) {
            QLabel *label = BoldLabel(QString::fromUtf8(kHeads[head]), Panel1, true);
            if (head == 2)
                SetTextColour(label, clBlue);
            if (head == 4)
                SetTextColour(label, clRed);
            table->addWidget(label, 0, first + head);
        }
        TSide &shown = sides_[std::size_t(side)];
        // The heads stand over points, games, wins, draws and losses in this order.
        constexpr int kColumnOfFigure[] = {1, 0, 2, 3, 4, 5};
        for (int line = 0; line < 3; ++line)
            for (int figure = 0; figure < 6; ++figure) {
                QLabel *label = BoldLabel(QString(), Panel1);
                // Wins are blue and losses red, matching their heads.
                if (figure == 2)
                    SetTextColour(label, clBlue);
                if (figure == 4)
                    SetTextColour(label, clRed);
                shown.Figures[std::size_t(line)][std::size_t(figure)] = label;
                table->addWidget(label, line + 1, first + kColumnOfFigure[figure]);
            }
        // The special points caption spans four columns and its value spans the next two.
        table->addWidget(BoldLabel(SpecialPointsCaption(), Panel1, true), 4, first, 1, 4);
        shown.Special = BoldLabel(QString(), Panel1);
        table->addWidget(shown.Special, 4, first + 4, 1, 2);
    }
    return Panel1;
}

tav::shared::ChooserLists TPinForm::ShowModalWith(const std::optional<tav::shared::ChooserLists> &lists)
{
    // The lists are held only from this call until RunModal returns, for FormShow to take. The
    // chooser's lists are returned so the caller can hand them on.
    handedLists_ = lists;
    RunModal(*this);
    handedLists_.reset();
    return Chooser->Lists();
}

void TPinForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, so only
    // the program's own show and hide refresh or close the dialog.
    if (!event->spontaneous())
        FormShow();
}

void TPinForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void TPinForm::FormShow()
{
    TWaitCursor wait;
    // Every opening starts blank: no team is picked, there are no figures and no viewed team, and
    // printing is off.
    ClearPickers();
    for (TSide &side : sides_) {
        for (auto &line : side.Figures)
            for (QLabel *label : line)
                label->clear();
        side.Special->clear();
        side.ViewedTeam.clear();
        side.PrintButton->setEnabled(false);
    }
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        for (TTable *table : {&dm.Diorganvseis, &dm.Agvnes, &dm.POmades, &dm.Krath, &dm.Kathgories})
            tav::data::OpenIfClosed(*table);
        if (!TblPOm.Active())
            TblPOm.Open();
        // Handed lists with no categories count as none, and the chooser then fills every season
        // and category itself.
        if (handedLists_ && !handedLists_->Categories.isEmpty()) {
            Chooser->SetLists(*handedLists_);
        } else {
            Chooser->FillAllSeasons();
            Chooser->FillAllCategories();
        }
        // Moves Diorganvseis to the chosen pair, which TblPOm follows through its DNo link.
        tav::data::LocateCompetition(dm, Chooser->Choice());
    });
}

void TPinForm::FormClose()
{
    // Both match queries are closed, so a reopened dialog has nothing to print until a team is
    // viewed.
    for (TSide &side : sides_)
        side.Matches->Close();
    ShowingErrors([this] { Chooser->ChooseShown(); });
}

void TPinForm::ClearPickers()
{
    // A null key empties the picker.
    for (TSide &side : sides_)
        side.Picker->SetKeyValue(QVariant());
}

void TPinForm::Picked(int side)
{
    TSide &picked = sides_[std::size_t(side)];
    // The list on screen belongs to the earlier team. Closing it keeps PrintSide from printing
    // that list under the new pick, while the figures stay until the next view.
    picked.Matches->Close();
    picked.PrintButton->setEnabled(false);
}

void TPinForm::DBLookupComboBox1Click()
{
    Picked(0);
}

void TPinForm::DBLookupComboBox2Click()
{
    Picked(1);
}

void TPinForm::SpeedButton1Click()
{
    ViewSide(0);
}

void TPinForm::SpeedButton2Click()
{
    ViewSide(1);
}

void TPinForm::ViewSide(int side)
{
    TSide &shown = sides_[std::size_t(side)];
    const QString team = shown.Picker->Text().trimmed();
    const QVariant record = shown.Picker->KeyValue();
    // Nothing happens until the picker has both a text and a key.
    if (team.isEmpty() || record.isNull())
        return;
    TWaitCursor wait;
    ShowingErrors([&] {
        TTavrolinDM &dm = TavrolinDM();
        TTable &competition = dm.Diorganvseis;
        // The matches are those of the current competition's DNo and the team's RecNo, opened with
        // the state of ChkDaily.
        OpenTeamMatches(*shown.Matches, competition.FieldByName(QStringLiteral("DNo")).Value(),
                        record.toInt(), ChkDaily->isChecked());
        // The points rule is read from the competition's Nikh, Isop and Htta fields, in that
        // order.
        const TPointsRule rule{competition.FieldByName(QStringLiteral("Nikh")).AsInteger(),
                               competition.FieldByName(QStringLiteral("Isop")).AsInteger(),
                               competition.FieldByName(QStringLiteral("Htta")).AsInteger()};
        const TTeamForm form = TeamForm(ReadFormRows(*shown.Matches), record.toInt(), rule);
        ShowTeamSuccesses(side, form);
        ShowSpecialPoints(side, form);
        // The printout names this team, whatever the picker shows later.
        shown.ViewedTeam = shown.Picker->Text();
        shown.PrintButton->setEnabled(true);
    });
}

void TPinForm::ShowTeamSuccesses(int side, const TTeamForm &form)
{
    TSide &shown = sides_[std::size_t(side)];
    // The home, away and overall lines fill Figures rows 0, 1 and 2.
    const TSuccessLine *lines[] = {&form.Home, &form.Away, &form.Overall};
    for (std::size_t i = 0; i < 3; ++i) {
        const TSuccessLine &line = *lines[i];
        auto &labels = shown.Figures[i];
        labels[0]->setText(QString::number(line.Games));
        labels[1]->setText(QString::number(line.Points));
        labels[2]->setText(WinsText(line.Wins));
        labels[3]->setText(DrawsText(line.Draws));
        labels[4]->setText(QString::number(line.Losses));
        // A line without games shows no percentages rather than those of an earlier view.
        labels[5]->setText(line.Percentages);
    }
}

void TPinForm::ShowSpecialPoints(int side, const TTeamForm &form)
{
    sides_[std::size_t(side)].Special->setText(QString::number(form.SpecialPoints));
}

void TPinForm::DBGridDrawColumnCell(int side, const TRect &rect, int dataCol, TColumn &column,
                                    TCanvas &canvas)
{
    TDBGrid &grid = *sides_[std::size_t(side)].Grid;
    // DrawingRow is the row being painted, so each cell reads the scores of its own match.
    const int row = grid.DrawingRow();
    // The score stands in the column of the side the team played, so an empty score column
    // tells the other side.
    const bool atHome = !grid.CellText(row, kEntosColumn).isEmpty();
    const bool away = !grid.CellText(row, kEktosColumn).isEmpty();
    const QString text = grid.CellText(row, dataCol);
    canvas.FillRect(rect);
    if (dataCol == kHomeColumn || dataCol == kAwayColumn) {
        // A team name is bold only when the score column on its side is filled: with Entos filled,
        // the home team is bold.
        if (dataCol == kHomeColumn ? atHome : away)
            canvas.Font.Style.Include(fsBold);
    } else {
        // ScoreOutcome is told which side this score column stands for; a win is drawn blue, a
        // loss red and anything else black.
        switch (ScoreOutcome(text, dataCol == kEntosColumn)) {
        case TFormOutcome::Win:
            canvas.Font.Color = clBlue;
            break;
        case TFormOutcome::Loss:
            canvas.Font.Color = clRed;
            break;
        default:
            canvas.Font.Color = clBlack;
            break;
        }
    }
    Q_UNUSED(column);
    // The text is drawn from the cell's top-left corner over the filled background.
    canvas.TextOut(rect.Left, rect.Top, text);
}

void TPinForm::BBtnPrint1Click()
{
    PrintSide(0);
}

void TPinForm::StyButton2Click()
{
    PrintSide(1);
}

void TPinForm::PrintSide(int side)
{
    TSide &printed = sides_[std::size_t(side)];
    PrintState.PrnFromRow = -1;
    PrintState.PrnToRow = -1;
    // Only a viewed side has a list to print.
    if (!printed.Matches->Active())
        return;
    if (!ExecutePrintDialog(this))
        return;
    TQuery &matches = *printed.Matches;
    // The summary texts are copied from the labels as they are shown, so the printout matches the
    // screen.
    QList<QStringList> lineTexts;
    for (const auto &line : printed.Figures) {
        QStringList texts;
        for (QLabel *label : line)
            texts.append(label->text());
        lineTexts.append(texts);
    }
    TGridPageDescription document;
    document.Title = windowTitle();
    const QString captionLine = GridCaptionLine(windowTitle());
    // The first page carries the program line, a line of two spaces, the caption, the title with
    // season, competition and team, and a blank line; later pages carry only the program line, a
    // blank line and the caption.
    document.FirstHead = {
        GridProgramLine(), QStringLiteral("  "), captionLine,
        FormPrintTitle(PeriodCombo->currentText(), DiorgCombo->currentText(), printed.ViewedTeam), QString()};
    document.LaterHead = {GridProgramLine(), QString(), captionLine};
    TDBGrid &grid = *printed.Grid;
    TGridLine header;
    for (int col = 0; col < grid.Columns().Count(); ++col)
        header.append({grid.Columns()[col].Caption(), ScreenWidthTenths(grid.columnWidth(col))});
    document.Header = {header};
    ShowingErrors([&] {
        // Controls stay detached while the query is walked. On any exception they are reattached
        // before it is rethrown, and after the walk the query returns to its first record.
        matches.DisableControls();
        try {
            for (matches.First(); !matches.Eof(); matches.Next()) {
                TGridLine line;
                for (int col = 0; col < grid.Columns().Count(); ++col) {
                    const TColumn &column = grid.Columns()[col];
                    line.append(
                        {matches.FieldByName(column.FieldName()).DisplayText(), header.at(col).Tenths});
                }
                document.Rows.append(line);
            }
            matches.First();
        } catch (...) {
            matches.EnableControls();
            throw;
        }
        matches.EnableControls();
    });
    document.Summary = FormSummaryLines(lineTexts, printed.Special->text());
    // The window is disabled through this callback while printing, and ProcessMessages runs before
    // each row.
    document.EnableWindow = [this](bool enabled) { setEnabled(enabled); };
    document.BeforeRow = ProcessMessages;
    ShowingErrors([&] { PrintGridPages(Printer(), document, PrintState); });
}

TPinForm *PinForm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TPinForm *form = nullptr;
    return LongLived(form, [] { return new TPinForm; });
}
