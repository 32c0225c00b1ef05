/*
 * A window that takes a date range, ticked seasons and categories and the kinds of result, runs
 * the match analysis and lists its rows in a grid below the panel, with the headings in row 0.
 * FormCreate sets the default dates and ticks, and FillLists loads the season and category lists
 * whenever listsVersion_ reports them outdated, both when the window is shown and each time it
 * becomes active. FormShow adds the remembered category ticks and FormClose saves them. Drawing
 * colours the marked cells, a released click on a heading sorts the rows in place, and printing
 * copies the base columns onto pages.
 */
#include "analysis/ui/agvn_analysis_frm.h"

#include "analysis/competition_filter.h"
#include "analysis/match_analysis.h"
#include "analysis/match_analysis_grid.h"
#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/application.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/wait_cursor.h"
#include "shared/dialog_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace tav::analysis;

namespace {

const QString kAgvnAnalysisCaption = QStringLiteral("Ανάλυση Αγώνων");
const QString kFromLabel = QStringLiteral("Από Ημερομηνία :");
const QString kToLabel = QStringLiteral("Έως Ημερομηνία :");
const QString kCompetitions = QStringLiteral("Διοργανώσεις");
const QString kWithScore = QStringLiteral("Αγώνες με σκορ");
const QString kWithoutScore = QStringLiteral("Αγώνες χωρίς σκορ");
const QString kExtra = QStringLiteral("Εκτίμηση από βαθμολογία");
const QString kRun = QStringLiteral("Ανάλυση");
const QString kAgvnAnalysisPrint = QStringLiteral("&Εκτύπωση");
const QString kAgvnAnalysisHelp = QStringLiteral("&Βοήθεια");
const QString kQuestionCaption = QStringLiteral("Ενημέρωση");
const QString kFutureQuestion =
    QStringLiteral("Προσοχή!Έχετε επιλέξει ημερομηνία μεταγενέστερη από σήμερα ,πιθανόν "
                   "δεν υπάρχουν αγώνες με σκορ ,να συνεχίσω; ");
const QString kNoResultKind = QStringLiteral("Δεν έχετε επιλέξει αγώνες με σκορ ή χωρίς σκορ");
const QString kNoMatch = QStringLiteral("Δεν υπάρχουν στοιχεία για τις διοργανώσεις που επιλέξατε.");

const char kSeasonsSql[] = "SELECT Periodos FROM Periodos ORDER BY Periodos DESC";
const char kCategoriesSql[] = "SELECT GrName FROM Kathgories ORDER BY GrName";

// On screen the A and O of "A/A OΠΑΠ", "AΠ 1", "AΠ Χ", "AΠ 2" and "A/A" are Latin letters.
const char *const kHeadings[] = {"ΗΜ/ΝΙΑ", "ΩΡΑ",  "ΔΙΟΡ", "ΟΜΑΔΕΣ",   "Τελ. Φ.", "Τελ. Γ.", "1",
                                 "Χ",      "2",    "ΣΗΜ",  "A/A OΠΑΠ", "Π1",      "ΠΧ",      "Π2",
                                 "AΠ 1",   "AΠ Χ", "AΠ 2", "A/A",      "Τ-1",     "Τ-Χ",     "Τ-2"};
// One width per entry of kHeadings, 21 in all, and both arrays are indexed by column up to
// kMatchAnalysisExtraColumns. The print headings hold 18, so kMatchAnalysisColumns may be at most
// 18.
const int kAgvnAnalysisWidths[] = {62, 30, 32, 200, 30, 30, 30, 30, 30, 20, 30,
                                   30, 30, 30, 35,  35, 35, 30, 30, 30, 30};
// On paper every letter is Greek.
const char *const kPrintHeadings[] = {"ΗΜ/ΝΙΑ", "ΩΡΑ", "ΔΙΟΡ.", "ΟΜΑΔΕΣ", "Τελ.Φ",     "Τελ.Γ",
                                      "1",      "Χ",   "2",     "ΣΗΜ",    "ΚΩΔ. ΟΠΑΠ", "Π1",
                                      "ΠΧ",     "Π2",  "ΑΠ 1",  "ΑΠ Χ",   "ΑΠ 2",      "Α/Α"};

// Picks the background of a marked cell. None, or any value the switch does not list, gives back
// `usual`, which is the canvas's current brush, so unmarked cells keep the grid's own background.
QColor MarkColour(TAnalysisMark mark, const QColor &usual)
{
    switch (mark) {
    case TAnalysisMark::First:
        return QColor(0, 255, 0);
    case TAnalysisMark::Second:
        return QColor(33, 138, 255);
    case TAnalysisMark::Third:
        return QColor(255, 0, 0);
    case TAnalysisMark::FavouriteWon:
        return QColor(0, 128, 0);
    case TAnalysisMark::None:
        break;
    }
    return usual;
}

// Runs the query on the data module's connection and returns the first column of each row as text,
// in the query's order.
QStringList Lines(const char *sql)
{
    QStringList lines;
    DbConnection::Lease statement = TavrolinDM().TavrolinDb.Connection().Statement(QString::fromUtf8(sql));
    while (statement->Step())
        lines.append(statement->Text(0));
    return lines;
}

// The texts of the ticked items in list order; an empty list gives an empty result.
QStringList CheckedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            texts.append(list->item(row)->text());
    return texts;
}

} // namespace

// The members are initialised in their declaration order, which puts Panel1 before the widgets
// placed on it. An empty `today` falls back to the system date.
TAgvnAnalysisFrm::TAgvnAnalysisFrm(std::function<QDate()> today, QWidget *parent)
    : QWidget(parent, Qt::Window), Panel1(new QFrame(this)), DateFrom(new TDateEdit(Panel1)),
      DateTo(new TDateEdit(Panel1)), PeriodCombo(new QListWidget(Panel1)),
      DiorgListBox(new QListWidget(Panel1)), DCheckBox(new QCheckBox(kCompetitions, Panel1)),
      Chkskor(new QCheckBox(kWithScore, Panel1)), ChkxSkor(new QCheckBox(kWithoutScore, Panel1)),
      ChkExtra(new QCheckBox(kExtra, Panel1)), Button2(new QPushButton(kRun, Panel1)),
      BtnPrint(new QPushButton(kAgvnAnalysisPrint, Panel1)),
      BitBtn1(new QPushButton(kAgvnAnalysisHelp, Panel1)), SGrd1(new TStringGrid(this)),
      StatusBar1(new QStatusBar(this)), Today(today ? std::move(today) : [] { return QDate::currentDate(); })
{
    setWindowTitle(kAgvnAnalysisCaption);
    BuildPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(SGrd1, 1);
    layout->addWidget(StatusBar1);

    SGrd1->SetFixedCols(0);
    // Row 0 is the fixed heading row; with two rows the grid starts with one empty data row.
    SGrd1->SetFixedRows(1);
    SGrd1->SetDefaultRowHeight(20);
    SGrd1->SetColCount(kMatchAnalysisColumns);
    SGrd1->SetRowCount(2);
    SGrd1->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) {
        SGrd1DrawCell(col, row, rect, state, canvas);
    };
    // Mouse releases arrive at the grid's viewport, not at the grid, so they are caught here and
    // passed to SGrd1MouseUp by eventFilter.
    SGrd1->viewport()->installEventFilter(this);
    connect(Button2, &QPushButton::clicked, this, &TAgvnAnalysisFrm::Button2Click);
    connect(BtnPrint, &QPushButton::clicked, this, &TAgvnAnalysisFrm::BtnPrintClick);
    // FormCreate runs before dateChanged is connected, so setting the default start date does not
    // call DateFromChange and undo the ticks of both result kinds.
    FormCreate();
    connect(DateFrom, &QDateEdit::dateChanged, this, &TAgvnAnalysisFrm::DateFromChange);
}

TAgvnAnalysisFrm::~TAgvnAnalysisFrm() = default;

void TAgvnAnalysisFrm::BuildPanel()
{
    Panel1->setFixedHeight(121);
    auto *dates = new QVBoxLayout;
    dates->addWidget(new QLabel(kFromLabel, Panel1));
    dates->addWidget(DateFrom);
    dates->addWidget(new QLabel(kToLabel, Panel1));
    dates->addWidget(DateTo);
    auto *boxes = new QVBoxLayout;
    for (QCheckBox *box : {DCheckBox, Chkskor, ChkxSkor, ChkExtra})
        boxes->addWidget(box);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {Button2, BtnPrint, BitBtn1})
        buttons->addWidget(button);
    auto *panel = new QHBoxLayout(Panel1);
    panel->addLayout(dates);
    panel->addWidget(PeriodCombo);
    panel->addWidget(DiorgListBox, 1);
    panel->addLayout(boxes);
    panel->addLayout(buttons);
}

void TAgvnAnalysisFrm::FormCreate()
{
    const TAnalysisDays days = DefaultAnalysisDays(Today());
    DateFrom->setDate(days.From);
    DateTo->setDate(days.To);
    Chkskor->setChecked(true);
    ChkxSkor->setChecked(true);
    DCheckBox->setChecked(true);
    FillLists();
    // The figure columns are drawn bold.
    SGrd1->SetTextsBold(true);
    for (int col = 0; col < kMatchAnalysisColumns; ++col) {
        SGrd1->SetCell(col, 0, QString::fromUtf8(kHeadings[col]));
        SGrd1->SetColWidth(col, kAgvnAnalysisWidths[col]);
    }
}

// The lists follow the stored data: seasons and categories entered since they were filled are
// listed the next time the window is shown or brought to the front; the user's ticks stay.
void TAgvnAnalysisFrm::FillLists()
{
    if (!listsVersion_.Outdated())
        return;
    // On the first fill the season ticks that FillSeasonList sets are kept; on a refill every
    // season is set back to the ticks it had before. Categories only gain ticks, never lose them.
    const bool refill = PeriodCombo->count() > 0;
    // The ticks are read before the lists are rebuilt, because refilling replaces the items.
    const QStringList seasons = CheckedTexts(PeriodCombo);
    const QStringList categories = CheckedTexts(DiorgListBox);
    FillSeasonList();
    FillCategoryList();
    if (refill)
        for (int row = 0; row < PeriodCombo->count(); ++row)
            PeriodCombo->item(row)->setCheckState(
                seasons.contains(PeriodCombo->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
    for (int row = 0; row < DiorgListBox->count(); ++row)
        if (categories.contains(DiorgListBox->item(row)->text()))
            DiorgListBox->item(row)->setCheckState(Qt::Checked);
    // Later calls return at once until the stored data changes again.
    listsVersion_.Filled();
}

void TAgvnAnalysisFrm::FillSeasonList()
{
    tav::shared::FillCheckList(*PeriodCombo, Lines(kSeasonsSql), 2);
}

void TAgvnAnalysisFrm::FillCategoryList()
{
    tav::shared::FillCheckList(*DiorgListBox, Lines(kCategoriesSql));
    if (DiorgListBox->count() > 0)
        DiorgListBox->setCurrentRow(0);
}

void TAgvnAnalysisFrm::ShowAnalysis()
{
    showMaximized();
    raise();
    activateWindow();
}

void TAgvnAnalysisFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore from minimised,
    // so the remembered ticks are applied only when the program itself shows the window.
    if (!event->spontaneous())
        FormShow();
}

void TAgvnAnalysisFrm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Becoming the active window refills the lists, so seasons and categories entered in another
    // window appear here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ShowingErrors([this] { FillLists(); });
}

void TAgvnAnalysisFrm::closeEvent(QCloseEvent *event)
{
    // Runs before the base handler, so the category ticks are saved on every close.
    FormClose();
    QWidget::closeEvent(event);
}

// The remembered categories are ticked besides those ticked already.
void TAgvnAnalysisFrm::FormShow()
{
    ShowingErrors([this] { FillLists(); });
    QStringList items;
    for (int row = 0; row < DiorgListBox->count(); ++row)
        items.append(DiorgListBox->item(row)->text());
    try {
        // TickedRows gives row indexes into `items`, which were read from DiorgListBox in row
        // order, so each index matches a row of the list. A failure shows a message and the window
        // still opens.
        for (int row : TCheckListMemory(QString::fromUtf8(MatchAnalysisSelectionFile)).TickedRows(items))
            DiorgListBox->item(row)->setCheckState(Qt::Checked);
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TAgvnAnalysisFrm::FormClose()
{
    try {
        TCheckListMemory(QString::fromUtf8(MatchAnalysisSelectionFile)).Save(CheckedTexts(DiorgListBox));
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

// A window that starts after today has no results yet.
void TAgvnAnalysisFrm::DateFromChange()
{
    // A start on today counts as not ahead: with today the 10th, a start on the 10th ticks only
    // matches with a score, and one on the 11th ticks only matches without a score.
    const bool ahead = DateFrom->date() > Today();
    ChkxSkor->setChecked(ahead);
    Chkskor->setChecked(!ahead);
}

void TAgvnAnalysisFrm::Button2Click()
{
    // Asks only when matches with a score are wanted from a future date. No is the default button,
    // and any answer but Yes cancels the run.
    if (Chkskor->isChecked() && DateFrom->date() > Today() &&
        ApplicationMessageBox(kFutureQuestion, kQuestionCaption, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    RunMatchAnalysis();
}

void TAgvnAnalysisFrm::RunMatchAnalysis()
{
    TMatchAnalysisRequest request{DateFrom->date(), DateTo->date(), Chkskor->isChecked(),
                                  ChkxSkor->isChecked()};
    request.Extra = ChkExtra->isChecked();
    TMatchAnalysisResult result;
    try {
        // The wait cursor's scope ends when an exception leaves the try block, so the cursor is
        // restored before the error dialog appears.
        TWaitCursor wait;
        // The competition filter is built only when competitions are ticked and at least one kind
        // of result is asked for; otherwise request.Competitions keeps the value it was
        // constructed with.
        if (DCheckBox->isChecked() && (request.WithScore || request.WithoutScore))
            request.Competitions =
                BuildCompetitionFilter(TavrolinDM(), CheckedTexts(DiorgListBox), CheckedTexts(PeriodCombo));
        result = tav::analysis::RunMatchAnalysis(TavrolinDM(), request);
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    switch (result.Status) {
    case TMatchAnalysisStatus::NoResultKind:
        ShowMessage(kNoResultKind);
        return;
    case TMatchAnalysisStatus::NoMatch:
        // With no matches the grid goes back to the base columns and its old rows are emptied, not
        // removed.
        ClearRows(kMatchAnalysisColumns);
        ShowMessage(kNoMatch);
        return;
    case TMatchAnalysisStatus::Done:
        break;
    }
    // The extra columns appear only when the estimate was asked for; the row count is the result's
    // rows plus the heading row, so 5 rows give 6 grid rows.
    ClearRows(request.Extra ? kMatchAnalysisExtraColumns : kMatchAnalysisColumns);
    SGrd1->SetRowCount(int(result.Rows.size()) + 1);
    SetGridRows(result.Rows);
}

// Sets the columns, their headings and widths, and empties the rows below the headings.
void TAgvnAnalysisFrm::ClearRows(int columns)
{
    SGrd1->SetColCount(columns);
    // The headings and widths of the base columns were set once in FormCreate, so only the extra
    // columns get theirs here.
    for (int col = kMatchAnalysisColumns; col < columns; ++col) {
        SGrd1->SetCell(col, 0, QString::fromUtf8(kHeadings[col]));
        SGrd1->SetColWidth(col, kAgvnAnalysisWidths[col]);
    }
    // The row count is left as it is; only the cells are emptied.
    for (int row = 1; row < SGrd1->RowCount(); ++row)
        for (int col = 0; col < columns; ++col)
            SGrd1->SetCell(col, row, QString());
}

QList<QStringList> TAgvnAnalysisFrm::GridRows() const
{
    QList<QStringList> rows;
    for (int row = 1; row < SGrd1->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < SGrd1->ColCount(); ++col)
            cells.append(SGrd1->Cells(col, row));
        rows.append(cells);
    }
    return rows;
}

void TAgvnAnalysisFrm::SetGridRows(const QList<QStringList> &rows)
{
    // Row i of `rows` goes to grid row i + 1, below the headings. Cells past the current column
    // count are dropped, and the grid's row count must already fit `rows`.
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < std::min(int(rows[row].size()), SGrd1->ColCount()); ++col)
            SGrd1->SetCell(col, row + 1, rows[row][col]);
}

void TAgvnAnalysisFrm::SGrd1DrawCell(int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas)
{
    // Only data rows of marked columns are drawn here. The whole row is read because
    // AnalysisCellMark decides the mark from the row's cells as well as the column.
    if (row < 1 || !IsMarkedColumn(col))
        return;
    QStringList cells;
    for (int c = 0; c < SGrd1->ColCount(); ++c)
        cells.append(SGrd1->Cells(c, row));
    canvas.Font.Style = {fsBold};
    canvas.Brush.Color = MarkColour(AnalysisCellMark(cells, col), canvas.Brush.Color);
    canvas.FillRect(rect);
    // The text is drawn 2 pixels in from the cell's top left corner, over the fill.
    canvas.TextOut(rect.Left + 2, rect.Top + 2, cells[col]);
}

void TAgvnAnalysisFrm::SGrd1MouseUp(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    int col = -1;
    int row = -1;
    SGrd1->MouseToCell(x, y, col, row);
    // Only a release on the heading row of a sort column counts. The check against ColCount skips
    // extra columns that are not shown.
    if (row != 0 || !IsSortColumn(col) || col >= SGrd1->ColCount())
        return;
    // Every data row is read, sorted by the clicked column, and written back into the same rows.
    QList<QStringList> rows = GridRows();
    SortGridByColumn(rows, col, SortKindOf(col));
    SetGridRows(rows);
}

bool TAgvnAnalysisFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SGrd1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        SGrd1MouseUp(mouse->button(), mouse->position().toPoint().x(), mouse->position().toPoint().y());
    }
    // The base result is returned, so the grid still gets the release.
    return QWidget::eventFilter(watched, event);
}

// The printed columns in tenths of an inch, as wide as on screen; the printout narrows them to
// the page when the screen's are wider.
QList<int> TAgvnAnalysisFrm::PrintWidths() const
{
    QList<int> widths;
    // Only the base columns are printed; the extra estimate columns never reach paper.
    for (int col = 0; col < kMatchAnalysisColumns; ++col)
        widths.append(ScreenWidthTenths(SGrd1->ColWidths(col)));
    return widths;
}

void TAgvnAnalysisFrm::BtnPrintClick()
{
    // Nothing is printed when the print dialog is cancelled.
    if (!ExecutePrintDialog(this))
        return;
    TGridPageDescription page;
    page.Title = kAgvnAnalysisCaption;
    page.FirstHead = {kAgvnAnalysisCaption + QStringLiteral("    ") +
                      FormatDateTime(QStringLiteral("dd/mm/yyyy"), Today())};
    // Every page after the first carries the same title line with today's date.
    page.LaterHead = page.FirstHead;
    page.HeadFont = TFont::FromQFont(SGrd1->font(), clBlack, SGrd1->logicalDpiY());
    const QList<int> widths = PrintWidths();
    TGridLine header;
    for (int col = 0; col < kMatchAnalysisColumns; ++col)
        header.append({QString::fromUtf8(kPrintHeadings[col]), widths[col]});
    page.Header = {header};
    for (int row = 1; row < SGrd1->RowCount(); ++row) {
        TGridLine line;
        for (int col = 0; col < kMatchAnalysisColumns; ++col)
            line.append({SGrd1->Cells(col, row), widths[col]});
        page.Rows.append(line);
    }
    page.EndAtBlankSecondCell = true;
    // The window is enabled and disabled through this callback while printing, and pending events
    // are processed before each row so the window keeps repainting.
    page.EnableWindow = [this](bool enabled) { setEnabled(enabled); };
    page.BeforeRow = [] { ProcessMessages(); };
    try {
        // PrintState is a member, so what the printout keeps in it lasts from one print to the
        // next.
        PrintGridPages(Printer(), page, PrintState);
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

TAgvnAnalysisFrm &AgvnAnalysisFrm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TAgvnAnalysisFrm *form = nullptr;
    return *LongLived(form, [] { return new TAgvnAnalysisFrm; });
}
