/*
 * Provides the analysis page shared by the special, points and over/under pages, plus grid helpers
 * the first pages use too. A page's grid holds rows copied from a source grid (a first page or the
 * previous page), limited by its checked rows, row range and difference bounds. ΕΠΟΜΕΝΗ creates or
 * reuses a child successor, hands it those, runs the statistic engine the subclass picks over its
 * rows and shows it modally, so the pages form a chain of nested dialogs. Live pages are kept in a
 * static list, and a count of pages being filled holds back the timed AUTO step. Subclasses supply
 * the columns, the engine, successor creation and the empty-page explanations.
 */
#include "couponstats/ui/kupstat_page.h"

#include "coupons/proposal_file.h"
#include "coupons/ui/check_column.h"
#include "coupons/ui/grid_row_sorter.h"
#include "coupons/ui/print_range_dlg.h"
#include "couponstats/page_analysis.h"
#include "couponstats/page_cells.h"
#include "couponstats/ui/key_press_filter.h"
#include "couponstats/ui/kup_stat_all_frm.h"
#include "couponstats/ui/kup_stat_param_frm.h"
#include "couponstats/ui/prn_options_frm.h"
#include "couponstats/ui/range_dlg.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"
#include "couponstats/ui/stat_options_frm.h"
#include "data/data_module.h"
#include "operations/ui/protaseis_grid.h"
#include "platform/core/file_copy.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/paged_print.h"
#include "platform/ui/printer.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::couponstats;

namespace {

const char *const kCredit = "Tavrolin - Στατιστική ανάλυση κουπονιών";
const char *const kNothingFound = "Η στατιστική δεν βρήκε στοιχεία για κανέναν αγώνα της σελίδας.";
const char *const kNoCoupon = "Η σελίδα δεν έχει αγώνες: δεν έχετε επιλέξει κουπόνι. Επιλέξτε πρώτα κουπόνι "
                              "με «ΕΠΙΛΟΓΗ ΚΟΥΠΟΝΙΟΥ» στην πρώτη σελίδα της ανάλυσης.";
const char *const kMatchFilterKeptNone =
    "Η σελίδα δεν έχει αγώνες: το φιλτράρισμα των αγώνων δεν κράτησε κανέναν αγώνα του κουπονιού. Επιλέξτε "
    "ξανά το κουπόνι με «ΕΠΙΛΟΓΗ ΚΟΥΠΟΝΙΟΥ» στην πρώτη σελίδα της ανάλυσης και αλλάξτε το φιλτράρισμα.";
// In milliseconds: a page shown with its AUTO step due takes it 45 seconds later.
constexpr int kAutoInterval = 45000;
// While a page is being filled the AUTO step looks again this soon.
constexpr int kStepWait = 1000;

// The constructor adds each page and the destructor removes it, so the list holds only live pages.
QList<TKupstatPage *> &Pages()
{
    static QList<TKupstatPage *> pages;
    return pages;
}

// A count rather than a flag, because filling nests: BtnNextClick's TPageFilling is still alive
// while RunStatistic makes its own.
int &PagesBeingFilled()
{
    static int filling = 0;
    return filling;
}

// While it lives a page is being filled: from the options of "ΕΠΟΜΕΝΗ" through the statistic run
// to the last message about it, until the page is shown. An AUTO step taken meanwhile would open
// the next page over a half-filled one, or over a message waiting for its OK.
class TPageFilling
{
public:
    TPageFilling() { ++PagesBeingFilled(); }
    ~TPageFilling() { --PagesBeingFilled(); }
    TPageFilling(const TPageFilling &) = delete;
    TPageFilling &operator=(const TPageFilling &) = delete;
};

// Watches a grid's viewport and hands the cell a mouse button was released over to the handler;
// the event goes on to the grid.
class CellReleaseFilter : public QObject
{
public:
    CellReleaseFilter(TStringGrid &grid, std::function<void(int col, int row)> released)
        : QObject(&grid), grid_(grid), released_(std::move(released))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The point is relative to the viewport the filter is installed on.
            const QPoint at = static_cast<const QMouseEvent *>(event)->position().toPoint();
            // Start at -1, so a release that MouseToCell places in no cell reaches no handler.
            int col = -1;
            int row = -1;
            grid_.MouseToCell(at.x(), at.y(), col, row);
            if (col >= 0 && row >= 0)
                released_(col, row);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const TStringGrid &grid_;
    std::function<void(int col, int row)> released_;
};

// A statistics cell filled with the canvas's brush and written a little in from its corner.
void WriteCell(TCanvas &canvas, const TRect &rect, const QString &text)
{
    canvas.FillRect(rect);
    canvas.TextOut(rect.Left + 4, rect.Top + 2, text);
}

} // namespace

// Returns a copy, so pages created or destroyed while a caller walks it leave the caller's list
// unchanged.
QList<TKupstatPage *> LiveKupstatPages()
{
    return Pages();
}

QString OptionsLabel(const TStatOptionsDialog &options)
{
    const QString n = options.EdtParam->text();
    // The caption, the label and N are joined with spaces; an N of exactly "0" shows ΟΛΟΙ instead
    // of the number, while an N with spaces around it is shown as typed.
    return options.ItemCaption() + QStringLiteral("   ") + options.Label1->text() + QStringLiteral(" ") +
           (n == QStringLiteral("0") ? QString::fromUtf8("ΟΛΟΙ") : n);
}

// Each non-blank edit goes through StrToInt only for its exception. The first that is no whole
// number throws EConvertError and stops the caller before it changes anything; blank edits pass.
void CheckWholeNumbers(std::initializer_list<const QLineEdit *> edits)
{
    for (const QLineEdit *edit : edits) {
        if (!IsBlankText(edit->text()))
            StrToInt(edit->text().trimmed());
    }
}

void LayOutStatWindow(QDialog &window, QWidget &panel, QGroupBox &group, TStringGrid &grid)
{
    // Every statistics window opens maximised: its grids are wider than any design size.
    MaximiseWhenShown(window);
    // The group's own layout holds only the grid; the group then takes all spare height (stretch
    // 1) under the button panel.
    auto *box = new QVBoxLayout(&group);
    box->addWidget(&grid);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(&panel);
    layout->addWidget(&group, 1);
}

void BoldGroupCaption(QGroupBox &group, TStringGrid &grid)
{
    // Only the weight is set, so both follow the window's font in everything else.
    QFont bold;
    bold.setBold(true);
    group.setFont(bold);
    QFont regular;
    regular.setBold(false);
    grid.setFont(regular);
}

void SetUpStatGrid(TStringGrid &grid, std::function<void(int col, int row)> mouseUp)
{
    grid.SetFixedCols(0);
    grid.SetDefaultRowHeight(20);
    grid.SetOptions({goVertLine, goHorzLine, goEditing});
    // The filter is parented to the grid, so it is deleted with it.
    grid.viewport()->installEventFilter(new CellReleaseFilter(grid, std::move(mouseUp)));
}

TPageRows GridRows(const TStringGrid &grid, int colCount)
{
    TPageRows rows;
    // Data rows only, starting after the fixed title rows; cells past colCount are not read.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < colCount; ++c)
            row.append(grid.Cells(c, r));
        rows.append(row);
    }
    return rows;
}

void SetGridRows(TStringGrid &grid, const TPageRows &rows)
{
    // Every data cell is blanked before the count changes, so no old text survives in a row past
    // the end of a shorter new row.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCell(c, r, QString());
    // One more than the rows, for the title row; an empty list leaves only the title row.
    grid.SetRowCount(int(rows.size()) + 1);
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            grid.SetCell(int(c), int(r) + 1, rows[r][c]);
}

void SetGridColumns(TStringGrid &grid, const TPageColumnSet &set)
{
    // The column count is set first, so the clearing and the titles below cover every column.
    grid.SetColCount(int(set.columns.size()));
    SetGridRows(grid, {});
    // Keeps one blank data row under the titles of an empty grid.
    grid.SetRowCount(2);
    for (qsizetype c = 0; c < set.columns.size(); ++c) {
        grid.SetCell(int(c), 0, set.columns[c].title);
        grid.SetColWidth(int(c), set.columns[c].width);
    }
}

void SortStatGrid(TStringGrid &grid, const TPageColumnSet &set, int column, bool renumber, QByteArray &checks)
{
    TPageRows rows;
    if (column == set.diorgColumn) {
        // The engines fill one table per competition from its first row: the rows of a competition
        // keep their order, or two runs on the same coupon could answer differently.
        rows = GridRows(grid, grid.ColCount());
        tav::coupons::SortRowsKeepingTies(rows, column);
        // The current row goes back to the first data row, since the rows beneath it were
        // replaced.
        grid.SetRow(grid.FixedRows());
    } else {
        // Other columns sort inside the grid by the set's rule, and the rows are read back
        // afterwards.
        tav::coupons::SortGridRows(grid, column, set.sortRule);
        rows = GridRows(grid, grid.ColCount());
    }
    if (renumber)
        Renumber(rows, set.numberColumn);
    SetGridRows(grid, rows);
    // Rebuilt from the rows in their new order, so Checks stays in step with the grid.
    checks = ChecksOf(rows);
}

void StatGridMouseUp(TStringGrid &grid, const TPageColumnSet &set, int col, int row, QByteArray &checks)
{
    // A data row's check cell toggles that row. The check column's title toggles each row on its
    // own, so checked rows become unchecked and the rest become checked.
    if (col == kCheckColumn && row > 0 && row < grid.RowCount()) {
        grid.SetCell(col, row, tav::coupons::CheckText(!tav::coupons::IsChecked(grid.Cells(col, row))));
    } else if (col == kCheckColumn && row == 0) {
        for (int r = 1; r < grid.RowCount(); ++r)
            grid.SetCell(col, r, tav::coupons::CheckText(!tav::coupons::IsChecked(grid.Cells(col, r))));
    } else if (row == 0) {
        SortStatGrid(grid, set, col, true, checks);
        return;
    }
    // Clicks on other body cells also land here and only rebuild Checks.
    checks = ChecksOf(GridRows(grid, grid.ColCount()));
    grid.viewport()->update();
}

TLazyFileDialog::Setup TextFileDialogSetup(QFileDialog::AcceptMode mode)
{
    return [mode](QFileDialog &dialog) {
        dialog.setAcceptMode(mode);
        dialog.setNameFilter(QString::fromUtf8("Αρχεία Κειμένου (*.txt)"));
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    };
}

QString ChosenProposalFile(QFileDialog &dialog)
{
    const QString folder = tav::coupons::ProposalFolder();
    // Creates the folder if missing, so the dialog can open in it.
    QDir().mkpath(folder);
    dialog.setDirectory(folder);
    // Returns an empty string on cancel or no selection, which callers take as nothing chosen.
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void ShowProposalMismatch(const QString &number)
{
    // Both %1 markers get the proposal's coupon number.
    ApplicationMessageBox(
        QString::fromUtf8("Η πρόταση αφορά το κουπόνι %1 και δεν συμφωνεί με αυτό που έχετε φορτώσει!"
                          "Παρακαλώ κάντε ανάλυση στο κουπόνι %1 και μετά φορτώστε την πρόταση.")
            .arg(number),
        QString::fromUtf8("Ενημέρωση"), MB_OK);
}

void ScoreChosenRows(const TStringGrid &grid, int proposalColumn)
{
    // The range dialog is offered the data row count, and each range it yields is scored. The sign
    // and odds columns are the same constants for every page kind; only the proposal column
    // varies.
    CalcRangeDlg()->RunOverRows(grid.RowCount() - 1, [&](int from, int to) {
        tav::operations::ScoreProtaseis(from, to, proposalColumn, kSignColumn, kOdd1Column, kOddXColumn,
                                        kOdd2Column, grid);
    });
}

void DrawProposalCell(TCanvas &canvas, const TRect &rect, const QString &text, const QString &sign)
{
    canvas.Font.Style = {fsBold};
    const QString played = sign.trimmed();
    // Green when the proposal equals the played sign, orange when a sign is in and differs; with
    // no sign yet, the brush is left as it was.
    if (text.trimmed() == played)
        canvas.Brush.Color = QColor(155, 241, 153);
    else if (!played.isEmpty())
        canvas.Brush.Color = QColor(247, 179, 105);
    WriteCell(canvas, rect, text);
}

TGridPageDescription StatWindowDocument(QWidget &window, const QString &groupTitle)
{
    TGridPageDescription document;
    document.Title = window.windowTitle();
    document.FirstHead = {window.windowTitle() + QString::fromUtf8("    ΗΜ/ΝΙΑ ΕΚΤΥΠΩΣΗΣ:") +
                              FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate::currentDate()),
                          groupTitle, QString::fromUtf8(kCredit)};
    document.LaterHead = document.FirstHead;
    // The window is captured by reference, so the description must not outlive it.
    document.EnableWindow = [&window](bool enabled) { window.setEnabled(enabled); };
    // Letting events through before each row keeps the window painting during a long print.
    document.BeforeRow = [] { ProcessMessages(); };
    return document;
}

// The range edits start at rows 1 to 2 and the bounds at 0, -1 and 0; CopyCheckedRows later sets
// the range to the rows copied. InitPageGrid is left to each subclass's constructor, and the page
// registers itself in the list last.
TKupstatPage::TKupstatPage(QWidget *parent)
    : QDialog(parent), Panel1(new QWidget(this)),
      BBtnBack(new QPushButton(QString::fromUtf8("&ΠΡΟΗΓΟΥΜΕΝΗ"), Panel1)),
      BtnNext(new QPushButton(QString::fromUtf8("&ΕΠΟΜΕΝΗ"), Panel1)),
      Button1(new QPushButton(QString::fromUtf8("&AUTO"), Panel1)),
      BBtnSave(new QPushButton(QString::fromUtf8("ΑΠΟΘΗΚΕΥΣΗ &ΠΡΟΤΑΣΗΣ"), Panel1)),
      BtnPrint(new QPushButton(QString::fromUtf8("Ε&ΚΤΥΠΩΣΗ"), Panel1)),
      BBtnStatAll(new QPushButton(QString::fromUtf8("ΣΥΓΚΕΝΤΡΩΤΙΚΑ"), Panel1)),
      BBtnClear(new QPushButton(QString::fromUtf8("&ΚΑΘΑΡΙΣΜΟΣ"), Panel1)),
      BBtnCalc(new QPushButton(QString::fromUtf8("&ΥΠΟΛΟΓΙΣΜΟΣ"), Panel1)),
      SpdBtnApply(new QPushButton(QString::fromUtf8("ΕΦΑΡΜΟΓΗ ΦΙΛΤΡΟΥ"), Panel1)),
      LblFilter(new QLabel(Panel1)), EdtApo(NewRangeEdit(Panel1, QStringLiteral("1"))),
      EdtEos(NewRangeEdit(Panel1, QStringLiteral("2"))), EdtAp1(NewRangeEdit(Panel1, QStringLiteral("0"))),
      EdtAp2(NewRangeEdit(Panel1, QStringLiteral("-1"))), EdtApX(NewRangeEdit(Panel1, QStringLiteral("0"))),
      GrpBoxKup(new QGroupBox(QString::fromUtf8("KOYΠONI"), this)), SGrd(new TStringGrid(GrpBoxKup)),
      SaveDialog1(this, TextFileDialogSetup(QFileDialog::AcceptSave)), Timer1(new QTimer(this))
{
    setWindowTitle(QString::fromUtf8("ΣΤΑΤΙΣΤIΚΗ ΚΟΥΠΟΝΙΟΥ"));
    SpdBtnApply->setToolTip(SpdBtnApply->text());
    // The panel wraps into rows on a narrow screen rather than widen the window past it.
    auto *top = new TFlowLayout(Panel1);
    for (QWidget *w : std::initializer_list<QWidget *>{BBtnBack, BtnNext, Button1, BBtnSave, BBtnStatAll,
                                                       BtnPrint, BBtnClear, BBtnCalc, SpdBtnApply})
        top->addWidget(w);
    const std::pair<const char *, QLineEdit *> edits[] = {{"ΑΠΟ ΓΡΑΜΜΗ ", EdtApo},
                                                          {"ΕΩΣ", EdtEos},
                                                          {"ΔΒ1 >= ", EdtAp1},
                                                          {"ΔΒ2 <=", EdtAp2},
                                                          {"ΔΒΧ >= ", EdtApX}};
    // Each edit follows its caption label in the flowing panel.
    for (const auto &[caption, edit] : edits) {
        top->addWidget(new QLabel(QString::fromUtf8(caption), Panel1));
        top->addWidget(edit);
    }
    top->addWidget(LblFilter);
    LayOutStatWindow(*this, *Panel1, *GrpBoxKup, *SGrd);

    SetUpStatGrid(*SGrd, [this](int col, int row) { SGrdMouseUp(col, row); });
    // The proposal and difference columns are drawn bold.
    SGrd->SetTextsBold(true);
    // Only the set's editable columns accept a selected cell, which limits editing to them.
    SGrd->OnSelectCell = [this](int col, int row) { return SGrdSelectCell(col, row); };
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        DrawCell(col, row, rect, canvas);
    };

    // ΠΡΟΗΓΟΥΜΕΝΗ ends this page's modal run with mrOk, returning control to the page whose
    // RunModal opened it.
    connect(BBtnBack, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnNext, &QPushButton::clicked, this, &TKupstatPage::BtnNextClick);
    connect(Button1, &QPushButton::clicked, this, &TKupstatPage::BitBtn1Click);
    connect(BBtnSave, &QPushButton::clicked, this, &TKupstatPage::BBtnSaveClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TKupstatPage::BtnPrintClick);
    connect(BBtnStatAll, &QPushButton::clicked, this, &TKupstatPage::BBtnStatAllClick);
    connect(BBtnClear, &QPushButton::clicked, this, &TKupstatPage::BBtnClearClick);
    connect(BBtnCalc, &QPushButton::clicked, this, &TKupstatPage::BBtnCalcClick);
    connect(SpdBtnApply, &QPushButton::clicked, this, &TKupstatPage::SpdBtnApplyClick);
    // The time for the AUTO step runs only while the page is on screen.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TKupstatPage::Timer1Timer);

    // Thresholds start from the A defaults; the points and over/under pages replace them with the
    // B defaults.
    Params = ReadThresholdTexts(kDefaultsA);
    Pages().append(this);
}

TKupstatPage::~TKupstatPage()
{
    Pages().removeOne(this);
}

void TKupstatPage::InitPageGrid()
{
    // A single zero byte: no row checked, which SayWhyThePageHoldsNoMatch reads as a page of no
    // match.
    Checks = QByteArray(1, 0);
    GrpBoxKup->setTitle(QString::fromUtf8("ΚΟΥΠΟΝΙ  ") + CouponName);
    // Columns() is virtual, so this runs from the subclasses' constructors, not from
    // TKupstatPage's own.
    SetGridColumns(*SGrd, Columns());
}

void TKupstatPage::CopyCheckedRows()
{
    // Rows read first: a number or bound that is no number leaves the page as it was.
    const TPageRows source = GridRows(*SourceGrid, SourceGrid->ColCount());
    // Reads the source range, checks and bounds that HandOver or the first page set just before.
    const TPageRows rows = tav::couponstats::CopyCheckedRows(source, SourceChecks, RowFrom, RowTo, Bounds,
                                                             *SourceColumns, Columns());
    InitPageGrid();
    SetRows(rows);
    // The page's own range then covers every copied row; for example, 7 rows give ΑΠΟ 1 and ΕΩΣ 7,
    // so its ΕΠΟΜΕΝΗ takes them all unless the user narrows them.
    RowFrom = 1;
    RowTo = int(rows.size());
    EdtApo->setText(QStringLiteral("1"));
    EdtEos->setText(QString::number(rows.size()));
}

TPageRows TKupstatPage::Rows() const
{
    return GridRows(*SGrd, SGrd->ColCount());
}

void TKupstatPage::SetRows(const TPageRows &rows)
{
    SetGridRows(*SGrd, rows);
    // Checks is rebuilt with every write of the rows, so its entries follow the grid.
    Checks = ChecksOf(rows);
}

void TKupstatPage::SortPageGrid(int column, bool renumber)
{
    SortStatGrid(*SGrd, Columns(), column, renumber, Checks);
}

void TKupstatPage::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous()) {
        // Every real opening renumbers the rows; the AUTO timer starts only while a step is still
        // due.
        FormShow();
        if (autoStepDue_)
            Timer1->start(kAutoInterval);
    }
    QDialog::showEvent(event);
}

void TKupstatPage::hideEvent(QHideEvent *event)
{
    // A real hide stops the AUTO timer; a minimise keeps it running.
    if (!event->spontaneous())
        Timer1->stop();
    QDialog::hideEvent(event);
}

void TKupstatPage::WithoutAuto()
{
    Button1->hide();
    // With the step no longer due, showEvent never starts the timer again.
    autoStepDue_ = false;
    Timer1->stop();
}

void TKupstatPage::FormShow()
{
    // Only the pages whose values the summary lays side by side offer it.
    BBtnStatAll->setVisible(Columns().summaryColumn >= 0);
    TPageRows rows = Rows();
    // Rows are renumbered in their current order on each opening.
    Renumber(rows, Columns().numberColumn);
    SetRows(rows);
}

TKupstatPage *TKupstatPage::Successor(const QString &name)
{
    // Only direct children are searched by name. A successor once made is reused, and its PageNo
    // stays as first set.
    auto *next = findChild<TKupstatPage *>(name, Qt::FindDirectChildrenOnly);
    if (!next) {
        next = CreateSuccessor();
        next->setObjectName(name);
        // The new page counts one past this one; page 2 creates page 3.
        next->PageNo = PageNo + 1;
    }
    return next;
}

void TKupstatPage::HandOver(TKupstatPage &next)
{
    // Blank edits mean all data rows. Both numbers are read before next is touched, so a text that
    // is no number leaves the successor as it was.
    const int rowFrom = IsBlankText(EdtApo->text()) ? 1 : StrToInt(EdtApo->text());
    const int rowTo = IsBlankText(EdtEos->text()) ? SGrd->RowCount() - 1 : StrToInt(EdtEos->text());
    next.SourceChecks = Checks;
    next.SourceGrid = SGrd;
    // next keeps pointers to this page's grid and column set, which its CopyCheckedRows reads at
    // once.
    next.SourceColumns = &Columns();
    next.CouponName = CouponName;
    next.MatchFilterKeptNone = MatchFilterKeptNone;
    next.Periods = Periods;
    next.RowFrom = rowFrom;
    next.RowTo = rowTo;
    // The bound texts are passed on unparsed; the copy reads them.
    next.Bounds = {EdtAp1->text(), EdtAp2->text(), EdtApX->text()};
    next.CopyCheckedRows();
}

TKupstatPage *TKupstatPage::FillSuccessor(const QString &baseName, TStatOptionsFormaBFrm &options, int &N)
{
    // Every edit is checked first, so a bad one throws before the grid is sorted or the options
    // open.
    CheckWholeNumbers({EdtApo, EdtEos, EdtAp1, EdtAp2, EdtApX});
    SortPageGrid(Columns().diorgColumn, false);
    if (!options.Ask(N))
        return nullptr;
    // Every page names its successor after page 1, so the chain reuses one successor per page.
    TKupstatPage *next = Successor(baseName + QString::number(PageNo + 1));
    HandOver(*next);
    // Set after Successor, which gives a newly made page PageNo + 1, so the successor counts
    // itself as page 1.
    next->PageNo = 1;
    return next;
}

void TKupstatPage::BtnNextClick()
{
    // Made or found before the options are asked; from page 1 it is KupStat_Nextfrm2.
    TKupstatPage *next = Successor(QStringLiteral("KupStat_Nextfrm") + QString::number(PageNo + 1));
    bool filled = false;
    {
        // The scope ends before the page is shown, so AUTO steps are no longer held back while the
        // filled page is open.
        const TPageFilling filling;
        ShowingErrors([&] {
            SortPageGrid(kDiorgColumn, false);
            TStatOptionsFrm &options = *StatOptionsFrm();
            // In AUTO mode the options are not asked again, and those already set are used.
            if (!options.AutoMode && RunModal(options) == mrCancel)
                return;
            const int kind = options.ItemIndex();
            if (KindHasStatistic(kind))
                next->FilterCode =
                    FilterCodeFor(kind, options.EdtParam->text(), options.ChkAll->isChecked(), false);
            HandOver(*next);
            if (KindHasStatistic(kind))
                next->RunStatistic(kind, StrToInt(options.EdtParam->text()), OptionsLabel(options));
            else
                next->SayWhyThePageHoldsNoMatch();
            // Stays false when the lambda returns on a cancel or throws, and then the successor is
            // not shown.
            filled = true;
        });
    }
    if (filled)
        ShowingErrors([&] { RunModal(*next); });
}

void TKupstatPage::ShowRunProgress()
{
    TProgressDlg &progress = *ProgressDlg();
    progress.hide();
    // Clears a cancel left from an earlier run, which the step callback would otherwise read as a
    // cancel of this run.
    progress.SetModalResult(mrNone);
    progress.setWindowTitle(QString::fromUtf8("ΠΑΡΑΚΑΛΩ ΠΕΡΙΜΕΝΕΤΕ"));
    progress.Label1->setText(QString::fromUtf8("ΠΑΡΑΚΑΛΩ ΠΕΡΙΜΕΝΕΤΕ ΤΑ ΑΠΟΤΕΛΕΣΜΑΤΑ..."));
    progress.ProgBar->SetMin(0);
    // The bar's range is the grid's row count, title row included.
    progress.ProgBar->SetMax(SGrd->RowCount());
    progress.ProgBar->SetPosition(0);
    progress.show();
}

void TKupstatPage::RunAndShowPage(int kind, int N, const TStatOptionsFormaBFrm &options)
{
    ShowRunProgress();
    RunStatistic(kind, N, OptionsLabel(options));
    // The run finishes before the page opens; RunModal returns only when the page is closed.
    RunModal(*this);
}

void TKupstatPage::RunStatistic(int kind, int n, const QString &label)
{
    // Counted as filling for the run and its messages, which also covers a run started from a
    // first page.
    const TPageFilling filling;
    LblFilter->setText(label);
    const TPageEngine engine = EngineFor(kind);
    TProgressDlg &progress = *ProgressDlg();
    // A kind with no engine only hides the progress and says so; the grid stays as it was.
    if (!engine) {
        progress.hide();
        MessageDlg(QString::fromUtf8("Η στατιστική \"%1\" δεν είναι διαθέσιμη.")
                       .arg(StatOptionsFrm()->ItemCaption()),
                   mtInformation, {mbOK});
        return;
    }
    TPageRows rows = Rows();
    // The engine works on a copy of the rows. The callback steps the bar, lets a Cancel click
    // through, and returns false after Cancel so the engine can stop.
    TPageRun run{rows, Checks, Periods, Params, kind, n, [&progress] {
                     progress.ProgBar->StepIt();
                     ProcessMessages();
                     return progress.ModalResult() != mrCancel;
                 }};
    // Writes back whatever the engine left in rows and resets the progress dialog, also when the
    // engine throws before the exception goes on.
    const auto finish = [&] {
        SetRows(rows);
        progress.hide();
        progress.SetModalResult(mrNone);
    };
    try {
        engine(run);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // A page left without a single value says why rather than open blank; a page of no match has
    // none to give one.
    if (SayWhyThePageHoldsNoMatch())
        return;
    // A page with values says nothing. Otherwise the kind's rule is tried first, then the causes
    // found in the data with the kind's fallback text; each returns at the first message.
    if (!PageLeftWithoutValues(rows, Checks, Columns()))
        return;
    const QString rule = EmptyByRule(kind, n);
    if (!rule.isEmpty()) {
        MessageDlg(rule, mtWarning, {mbOK});
        return;
    }
    const QString causes =
        EmptyPageCauses(TavrolinDM(), rows, Checks, Periods, EmptyWithEveryMatchFound(kind, n));
    if (!causes.isEmpty())
        MessageDlg(QString::fromUtf8(kNothingFound) + QLatin1Char('\n') + causes, mtWarning, {mbOK});
}

bool TKupstatPage::SayWhyThePageHoldsNoMatch()
{
    // Any checked row means the page holds matches.
    if (Checks.contains(char(1)))
        return false;
    // With no row checked, an empty coupon name and a match filter that kept none each get their
    // own message. true tells the caller a message was shown, and any other cause gives false.
    if (CouponName.trimmed().isEmpty())
        MessageDlg(QString::fromUtf8(kNoCoupon), mtWarning, {mbOK});
    else if (MatchFilterKeptNone)
        MessageDlg(QString::fromUtf8(kMatchFilterKeptNone), mtWarning, {mbOK});
    else
        return false;
    return true;
}

QString TKupstatPage::EmptyByRule(int, int) const
{
    return QString();
}

QString TKupstatPage::EmptyWithEveryMatchFound(int, int) const
{
    return ShortTeamHistory();
}

void TKupstatPage::BitBtn1Click()
{
    // The button steps only when the options form agrees to take an auto step.
    if (StatOptionsFrm()->TakeAutoStep())
        BtnNextClick();
}

void TKupstatPage::Timer1Timer()
{
    Timer1->stop();
    // A step no longer due, or a hidden page, ends the timer chain without restarting it.
    if (!autoStepDue_ || !isVisible())
        return;
    // While any page is being filled, the check repeats every second.
    if (PagesBeingFilled() > 0) {
        Timer1->start(kStepWait);
        return;
    }
    // Its successor holds the chain's later steps: a step here would fill that page again.
    if (SuccessorShown()) {
        autoStepDue_ = false;
        return;
    }
    // A dialog or message the user has open over the page is answered first.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        Timer1->start(kStepWait);
        return;
    }
    // Cleared before the step, so a later timeout or showing of this page does not repeat it
    // unless the step is set due again.
    autoStepDue_ = false;
    if (StatOptionsFrm()->AutoMode)
        BitBtn1Click();
}

bool TKupstatPage::SuccessorShown() const
{
    // Only this page's own successors count, not pages further down the chain.
    const QList<TKupstatPage *> successors = findChildren<TKupstatPage *>(Qt::FindDirectChildrenOnly);
    return std::any_of(successors.begin(), successors.end(),
                       [](const TKupstatPage *next) { return next->isVisible(); });
}

TProposalThresholds TKupstatPage::Thresholds() const
{
    return ThresholdsFromTexts(Params);
}

void TKupstatPage::SpdBtnApplyClick()
{
    Tkup_StatParamFrm &dialog = *kup_StatParamFrm();
    if (RunModal(dialog) == mrCancel)
        return;
    // The new thresholds stay in force even if filtering below throws.
    Params = dialog.Texts();
    ShowingErrors([&] {
        const TDifferenceBounds bounds{EdtAp1->text(), EdtAp2->text(), EdtApX->text()};
        TPageRows rows = FilterRows(Rows(), Checks, bounds, Columns());
        // The filtered rows reach the grid before proposing, so a throw in ProposeKeptRows, which
        // subclasses override, still leaves them there; the second SetRows adds the proposals.
        SetRows(rows);
        ProposeKeptRows(rows);
        SetRows(rows);
    });
}

void TKupstatPage::ProposeKeptRows(TPageRows &rows) const
{
    ProposeRows(rows, Thresholds(), Columns());
}

tav::coupons::TProposalFile TKupstatPage::PageProposalFile() const
{
    return ProposalFileOf(CouponName, Rows(), Columns());
}

void TKupstatPage::BBtnClearClick()
{
    const int count = SGrd->RowCount() - 1;
    ClearRangeDlg()->RunOverRows(count, [&](int from, int to) {
        // Whatever range the dialog gives is clipped to rows 1 through the last data row, and only
        // the proposal column is cleared.
        for (int r = std::max(from, 1); r <= to && r <= count; ++r)
            SGrd->SetCell(Columns().proposalColumn, r, QString());
    });
}

void TKupstatPage::BBtnCalcClick()
{
    ScoreChosenRows(*SGrd, Columns().proposalColumn);
}

void TKupstatPage::BBtnSaveClick()
{
    // The file takes the grid's rows in order, so the proposal lists them by code.
    SortPageGrid(Columns().codeColumn, false);
    const QString fileName = ChosenProposalFile(*SaveDialog1);
    if (fileName.isEmpty())
        return;
    ShowingErrors([&] { WriteProposalFile(fileName); });
}

void TKupstatPage::WriteProposalFile(const QString &fileName)
{
    tav::coupons::WriteProposalFile(fileName, PageProposalFile());
    const QString drumlane =
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories")).ReadString("Options", "Drumlane", "");
    // A blank Drumlane setting skips the copy; otherwise the file goes into that folder's Dys
    // subfolder.
    if (!IsBlankText(drumlane)) {
        const QString folder = JoinPath(drumlane.trimmed(), QStringLiteral("Dys"));
        const FileCopyResult copy = CopyFiles(fileName, folder);
        // Only the first failure is reported, and the success message is then skipped; the
        // proposal file itself stays written.
        if (!copy.failures.isEmpty()) {
            const FileCopyFailure &failure = copy.failures.constFirst();
            MessageDlg(QString::fromUtf8("Η πρόταση %1 δεν αντιγράφηκε στον φάκελο %2: %3")
                           .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(folder),
                                failure.reason),
                       mtError, {mbOK});
            return;
        }
    }
    ShowMessage(QString::fromUtf8("Η αποθήκευση ολοκληρώθηκε!"));
}

void TKupstatPage::BtnPrintClick()
{
    TPrnOptionsfrm &options = *PrnOptionsfrm();
    if (RunModal(options) == mrCancel)
        return;
    ShowingErrors([&] {
        int from = -1;
        int to = -1;
        const bool proposalsOnly = options.ItemIndex() == 1;
        // Item 1 prints proposal rows only, sorted and renumbered by code; any other item asks for
        // a row range.
        if (proposalsOnly) {
            SortPageGrid(Columns().codeColumn, true);
        } else {
            TPrintRangeDlg &range = *PrintRangeDlg();
            range.Edit1->setText(QStringLiteral("1"));
            range.Edit2->setText(
                QString::number(SGrd->RowCount() - (Columns().printRangeCountsTitleRow ? 0 : 1)));
            range.ChkAll->setChecked(false);
            if (RunModal(range) == mrCancel)
                return;
            // With ΟΛΕΣ checked, from and to stay -1: PrintPage then starts at row 1 and ends at
            // the last row.
            if (!range.ChkAll->isChecked()) {
                from = StrToInt(range.Edit1->text());
                to = StrToInt(range.Edit2->text());
            }
        }
        if (ExecutePrintDialog(this))
            PrintPage(proposalsOnly, from, to);
    });
}

void TKupstatPage::BBtnStatAllClick()
{
    TKupStatAllFrm &summary = *KupStatAllFrm();
    summary.CouponName = CouponName;
    summary.FillStatAllGrid();
    RunModal(summary);
}

void TKupstatPage::PrintPage(bool proposalsOnly, int fromRow, int toRow)
{
    const TPageColumnSet &set = Columns();
    // Screen widths scaled by the set's print factor and rounded; a 50-pixel column with factor 2
    // prints as 100.
    const auto tenths = [&](int col) { return int(Round(SGrd->ColWidths(col) * set.printFactor)); };
    TGridPageDescription document = StatWindowDocument(*this, GrpBoxKup->title());
    // Rows at least a line apart, so that the cells of one row never run into the next.
    document.Layout = glRuledRowsClear;
    TGridLine titles;
    // A column of no width keeps a row's data off screen and off paper.
    for (int col = set.firstPrintedColumn; col < SGrd->ColCount(); ++col)
        if (SGrd->ColWidths(col) > 0)
            titles.append({SGrd->Cells(col, 0), tenths(col)});
    document.Header = {titles};
    // A page too wide for one sheet prints in runs of columns: each run repeats the coupon code at
    // its left, so a row can be told on every sheet.
    for (int col = set.firstPrintedColumn; col <= kCodeColumn; ++col)
        if (SGrd->ColWidths(col) > 0)
            ++document.FixedColumns;
    // -1 means up to the last row; a larger end is capped at it.
    const int last = toRow < 0 ? SGrd->RowCount() - 1 : std::min(toRow, SGrd->RowCount() - 1);
    for (int row = std::max(fromRow, 1); row <= last; ++row) {
        // A row is printed only when its tested cell is non-empty. That is the code column for a
        // full print, or for proposals only the set's printed-row column, falling back to the
        // proposal column.
        const int tested = !proposalsOnly              ? kCodeColumn
                           : set.printedRowColumn >= 0 ? set.printedRowColumn
                                                       : set.proposalColumn;
        if (SGrd->Cells(tested, row).isEmpty())
            continue;
        TGridLine cells;
        for (int col = set.firstPrintedColumn; col < SGrd->ColCount(); ++col)
            if (SGrd->ColWidths(col) > 0)
                cells.append({SGrd->Cells(col, row), tenths(col)});
        document.Rows.append(cells);
    }
    TGridPrintState state;
    // The page's 18 columns take more than a portrait page's width.
    TPrinter &printer = Printer();
    const bool landscape = printer.Landscape();
    // The earlier orientation is restored afterwards, also when printing throws.
    printer.SetLandscape(true);
    try {
        PrintGridPages(printer, document, state);
    } catch (...) {
        printer.SetLandscape(landscape);
        throw;
    }
    printer.SetLandscape(landscape);
}

void TKupstatPage::SGrdMouseUp(int col, int row)
{
    StatGridMouseUp(*SGrd, Columns(), col, row, Checks);
}

bool TKupstatPage::SGrdSelectCell(int col, int)
{
    // Decides which cells can be selected, and so edited.
    return Columns().editableColumns.contains(col);
}

void TKupstatPage::DrawCell(int col, int row, const TRect &rect, TCanvas &canvas)
{
    // The title row keeps the grid's own drawing.
    if (row == 0)
        return;
    const QString text = SGrd->Cells(col, row);
    const TPageColumnSet &set = Columns();
    if (col == kCheckColumn) {
        canvas.FillRect(rect);
        tav::coupons::DrawCheckCell(canvas, rect, text);
        return;
    }
    // Blank cells, and columns other than difference and proposal, keep the default drawing.
    if (IsBlankText(text) || (col != set.differenceColumn && col != set.proposalColumn))
        return;
    if (col != set.differenceColumn) {
        DrawProposalCell(canvas, rect, text, SGrd->Cells(kSignColumn, row));
        return;
    }
    canvas.Font.Style = {fsBold};
    TProposalThresholds thresholds;
    // Threshold texts that are no number leave the cell to the default drawing rather than throw
    // out of painting.
    try {
        thresholds = Thresholds();
    } catch (const EConvertError &) {
        return;
    }
    const TDifferenceBand band = DifferenceBandOf(text, thresholds);
    // Red for band Two, blue for X, dark green for any other band.
    canvas.Font.Color = band == TDifferenceBand::Two ? QColor(Qt::red)
                        : band == TDifferenceBand::X ? QColor(Qt::blue)
                                                     : QColor(Qt::darkGreen);
    WriteCell(canvas, rect, text);
}
