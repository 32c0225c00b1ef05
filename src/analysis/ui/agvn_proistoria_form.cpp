/*
 * Builds and shows a head-to-head history window: a top panel holds the competition name, the
 * matchday label and three buttons, and a string grid fills the rest. ShowHistory stores the group
 * and matchday, then runs ComputeHistory and FillHistoryGrid under a wait cursor. The window is
 * maximised and raised only when both succeed. The grid's cells are the one source for drawing,
 * printing and the saved pages, so FillHistoryGrid must run before any of them. RetitleHistory
 * rewrites only column 0 from the stored rows, and AgvnProistoriaForm creates the single instance
 * when it is first asked for.
 */
#include "analysis/ui/agvn_proistoria_form.h"

#include "analysis/ui/analysis_view_output.h"
#include "controls/formulagrid/fg_string_grid.h"
#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/ui/db_text.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tav::analysis;

namespace {

const char *const kAgvnProistoriaCaption = "Προϊστορία Αγώνων";
const char *const kMatchday = "Αγωνιστική";
// %1 takes the matchday text in SetMatchday, so a matchday of 3 puts 3 in its place.
const char *const kAgvnProistoriaMatchdayLabel = "Αγωνιστική %1η";
const char *const kAgvnProistoriaSave = "Σώσιμο";
const char *const kAgvnProistoriaPrint = "ΕΚΤΥΠΩΣΗ";
const char *const kAgvnProistoriaBack = "ΕΠΙΣΤΡΟΦΗ";
// Separates the competition name from the matchday label in the first printed head.
const char *const kCompetitionGap = "    ";
// The columns after the seasons: wins, draws, losses, the goals of both sides and the score.
constexpr int kTotalColumns = 6;
// Grid width units: column 0 gets kTitleWidth, the three count columns after the seasons get
// kCountWidth, the two goals columns get kGoalsWidth, and the score column and the season columns
// keep kDefaultWidth.
constexpr int kDefaultWidth = 60;
constexpr int kTitleWidth = 200;
constexpr int kCountWidth = 25;
constexpr int kGoalsWidth = 30;

} // namespace

// Members are initialised in declaration order, which puts Panel1 before the widgets that take it
// as parent; reordering the pointer members in the header would hand those widgets an
// uninitialised parent.
TAgvnProistoriaForm::TAgvnProistoriaForm(QWidget *parent)
    : QWidget(parent, Qt::Window), Panel1(new QFrame(this)), DBText1(new TDBText(Panel1)),
      AgvnLabel(new QLabel(QString::fromUtf8(kMatchday), Panel1)),
      SaveButton(new QPushButton(QString::fromUtf8(kAgvnProistoriaSave), Panel1)),
      StyButton1(new TStyButton(Panel1)), BBtnBack(new TStyButton(Panel1)),
      ProistoriaGrid(new TfgStringGrid(this))
{
    setWindowTitle(QString::fromUtf8(kAgvnProistoriaCaption));
    BuildPanel1();
    BuildGrid();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    // Stretch 1 gives the grid all height left over by the fixed-height panel.
    layout->addWidget(ProistoriaGrid, 1);
    resize(900, 600);
    MaximiseWhenShown(*this);
}

TAgvnProistoriaForm::~TAgvnProistoriaForm() = default;

void TAgvnProistoriaForm::BuildPanel1()
{
    Panel1->setFixedHeight(59);
    DBText1->setGeometry(8, 4, 420, 24);
    QFont title = DBText1->font();
    title.setPixelSize(15);
    DBText1->setFont(title);
    // The label follows the Onomasia field of whatever row dsDiorganvseis currently points at, so
    // it changes as the current competition moves.
    DBText1->SetDataSource(&TavrolinDM().dsDiorganvseis);
    DBText1->SetDataField(QStringLiteral("Onomasia"));
    AgvnLabel->setGeometry(8, 32, 200, 22);
    StyButton1->setText(QString::fromUtf8(kAgvnProistoriaPrint));
    BBtnBack->setText(QString::fromUtf8(kAgvnProistoriaBack));
    const QList<QPushButton *> buttons{SaveButton, StyButton1, BBtnBack};
    // The buttons land at x = 440, 550 and 660, each 104 wide, leaving a gap of 6 between them.
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setGeometry(440 + i * 110, 14, 104, 30);
    // The save button uses a Qt signal, while the two styled buttons take OnClick callbacks.
    connect(SaveButton, &QPushButton::clicked, this, &TAgvnProistoriaForm::SaveButtonClick);
    StyButton1->OnClick = [this](QObject *) { StyButton1Click(); };
    BBtnBack->OnClick = [this](QObject *) { BBtnBackClick(); };
}

void TAgvnProistoriaForm::BuildGrid()
{
    TfgStringGrid &grid = *ProistoriaGrid;
    // Before any data there is the title column plus the six totals; FillHistoryGrid resizes both
    // dimensions.
    grid.SetColCount(kTotalColumns + 1);
    grid.SetRowCount(2);
    grid.SetDefaultColWidth(kDefaultWidth);
    grid.SetDefaultRowHeight(20);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    grid.setFont(font);
    grid.SetOptions({goVertLine, goHorzLine});
    // The forward rows are drawn bold.
    grid.SetTextsBold(true);
    grid.SetNumberFormat(QStringLiteral("%.2f"));
    grid.SetAutoCalculate(true);
    grid.SetNumbersalRight(false);
    grid.SetBandsShow(false);
    grid.SetHighlightURL(false);
    grid.SetShowValues(false);
    // All cell painting goes through ProistoriaGridDrawCell, which reads the text back from the
    // grid.
    grid.OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) {
        ProistoriaGridDrawCell(col, row, rect, state, canvas);
    };
}

void TAgvnProistoriaForm::ShowHistory(const QString &matchday, const QString &group)
{
    // group_ is set before the computation because ExportView reads it when saving.
    group_ = group;
    SetMatchday(matchday);
    TWaitCursor wait;
    // ShowingErrors returns false when the work throws. The cursor is restored first, so a failed
    // computation leaves the window unshown without keeping the wait cursor.
    const bool computed = ShowingErrors([this] {
        ComputeHistory();
        FillHistoryGrid();
    });
    wait.Restore();
    if (!computed)
        return;
    showMaximized();
    raise();
    activateWindow();
}

void TAgvnProistoriaForm::SetMatchday(const QString &matchday)
{
    matchday_ = matchday;
    // pageMatchday_ is reset on every call; ExportAll replaces it only after calling this, so the
    // order matters.
    pageMatchday_ = matchday;
    AgvnLabel->setText(QString::fromUtf8(kAgvnProistoriaMatchdayLabel).arg(matchday));
}

void TAgvnProistoriaForm::ComputeHistory()
{
    TTavrolinDM &dm = TavrolinDM();
    // Only the matches Agvnes currently delivers count, so a range set on Agvnes (as in a bulk
    // export) decides which matches are read.
    listed_ = ReadHistoryMatches(dm.Agvnes);
    HistoryRows = THistoryEngine(dm).ComputeHistory(listed_);
}

void TAgvnProistoriaForm::FillHistoryGrid()
{
    HistorySeasons = tav::analysis::HistorySeasons(HistoryRows);
    // Row 0 of cells is the heading, and entry i sits at row i + 1, as RetitleHistory relies on.
    const std::vector<QStringList> cells = HistoryGrid(HistoryRows, HistorySeasons);
    const int seasons = int(HistorySeasons.size());
    TfgStringGrid &grid = *ProistoriaGrid;
    grid.SetRowCount(int(cells.size()));
    grid.SetDefaultColWidth(kDefaultWidth);
    // With 4 seasons this is 11 columns: 0 for titles, 1 to 4 for seasons, 5 to 7 for counts, 8
    // and 9 for goals, and 10 for the score.
    grid.SetColCount(seasons + kTotalColumns + 1);
    grid.SetColWidth(0, kTitleWidth);
    for (int col = seasons + 1; col <= seasons + 3; ++col)
        grid.SetColWidth(col, kCountWidth);
    for (int col = seasons + 4; col <= seasons + 5; ++col)
        grid.SetColWidth(col, kGoalsWidth);
    for (int row = 0; row < int(cells.size()); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            grid.SetCell(col, row, cells[row].value(col));
}

void TAgvnProistoriaForm::RetitleHistory()
{
    // Only the titles change; the other columns keep the numbers of the last FillHistoryGrid.
    listed_ = ReadHistoryMatches(TavrolinDM().Agvnes);
    tav::analysis::RetitleHistory(HistoryRows, listed_);
    for (int i = 0; i < int(HistoryRows.size()); ++i)
        ProistoriaGrid->SetCell(0, i + 1, HistoryRows[i].Title);
}

void TAgvnProistoriaForm::ProistoriaGridDrawCell(int col, int row, const TRect &rect, TGridDrawState,
                                                 TCanvas &canvas)
{
    const QString text = ProistoriaGrid->Cells(col, row);
    const int width = canvas.TextWidth(text);
    // The match's own home club first: the forward rows are bold.
    if (row % 2 == 1)
        canvas.Font.Style.Include(fsBold);
    // Other columns are centred. For a rect from 100 to 160 and a text 20 wide: 100 + 30 - 10 - 2
    // = 118.
    if (col > 0)
        canvas.TextRect(rect, rect.Left + (rect.Right - rect.Left) / 2 - width / 2 - 2, rect.Top + 2, text);
    else
        canvas.TextRect(rect, rect.Left, rect.Top, text);
}

void TAgvnProistoriaForm::StyButton1Click()
{
    TGridPageDescription document;
    // Later pages repeat these three lines; only the first page also gets the competition name and
    // matchday line.
    const QStringList head{GridProgramLine(), QString(), GridCaptionLine(windowTitle())};
    document.FirstHead = head;
    document.FirstHead.append(DBText1->text() + QString::fromUtf8(kCompetitionGap) + AgvnLabel->text());
    document.LaterHead = head;
    const int last = ProistoriaGrid->ColCount() - 1;
    // Grid row 0 becomes the repeated header, and rows 1 to RowCount - 1 are printed as the body.
    document.Header = {GridLineOf(*ProistoriaGrid, 0, 0, last)};
    for (int row = 1; row < ProistoriaGrid->RowCount(); ++row)
        document.Rows.append(GridLineOf(*ProistoriaGrid, row, 0, last));
    document.FixedColumns = ProistoriaGrid->FixedCols();
    document.EndAtBlankSecondCell = true;
    document.Layout = glRuledRows;
    PrintWindowGrid(*this, document);
}

void TAgvnProistoriaForm::BBtnBackClick()
{
    close();
}

TAgvnProistoriaForm *AgvnProistoriaForm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TAgvnProistoriaForm *form = nullptr;
    return LongLived(form, [] { return new TAgvnProistoriaForm; });
}
