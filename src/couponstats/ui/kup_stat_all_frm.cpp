/*
 * A dialog that gathers the rows of Kupstat_NextFrm and adds one column per visible analysis page
 * that has a summary column. It then fills the proposal column by consensus, using the thresholds
 * held in Params. FillStatAllGrid builds the columns and rows, and the other commands work on what
 * it leaves in the grid. Each of them reads the rows through Rows(), changes that copy and writes
 * it back with SetRows. Saving writes a proposal file, copies it into the proposal folder and then
 * to a directory named in the registry. Loading first checks the file's coupon number against
 * CouponName.
 */
#include "couponstats/ui/kup_stat_all_frm.h"

#include "coupons/kup_file.h"
#include "coupons/proposal_file.h"
#include "coupons/ui/print_range_dlg.h"
#include "couponstats/stat_all.h"
#include "couponstats/stat_all_export.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/kupstat_page.h"
#include "couponstats/ui/prn_options_frm.h"
#include "platform/core/file_copy.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/paged_print.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace tav::couponstats;

namespace {

const char *const kSummaryCaption = "ΣΥΓΚΕΝΤΡΩΤΙΚΟΣ ΠΙΝΑΚΑΣ ΑΠΟΤΕΛΕΣΜΑΤΩΝ";
const char *const kSaved = "Η αποθήκευση ολοκληρώθηκε!";
const char *const kSaveFailed = "Παρουσιάστηκε σφάλμα στην αποθήκευση του ";
// Scales a grid column's pixel width to the printed width unit. For example, a 100-pixel column
// becomes lround(10.4) = 10.
constexpr double kPrintFactor = 0.104;

// Only absolute paths are compared, so a relative name and an absolute name of one file match;
// symbolic links are not resolved.
bool SameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The sister program's copy: a failure is told, our own file stays as saved.
void CopyToDrumlane(const QString &fileName)
{
    // A blank registry value turns this copy off; otherwise the file goes into the Dys subfolder
    // of the trimmed directory.
    const QString drumlane =
        TRegIniFile(QStringLiteral("Software\\TAVROLIN\\Directories")).ReadString("Options", "Drumlane", "");
    if (drumlane.trimmed().isEmpty())
        return;
    const FileCopyResult copy = CopyFiles(fileName, JoinPath(drumlane.trimmed(), QStringLiteral("Dys")));
    // Each failed copy shows its own error box. Nothing is undone, and no failure reaches the
    // caller.
    for (const FileCopyFailure &failure : copy.failures)
        MessageDlg(failure.reason, mtError, {mbOK});
}

} // namespace

// Params is read from the registry only here. The window therefore keeps the thresholds stored at
// its creation unless something sets Params again.
TKupStatAllFrm::TKupStatAllFrm(QWidget *parent)
    : QDialog(parent), Panel1(new QWidget(this)),
      BitBtn4(new QPushButton(QString::fromUtf8("ΑΠΟΘΗΚΕΥΣΗ &ΠΡΟΤΑΣΗΣ"), Panel1)),
      BtnOpen(new QPushButton(QString::fromUtf8("&ΦΟΡΤΩΜΑ ΠΡΟΤΑΣΗΣ"), Panel1)),
      BtnPrint(new QPushButton(QString::fromUtf8("Ε&ΚΤΥΠΩΣΗ"), Panel1)),
      APSQL(new QPushButton(QString::fromUtf8("ΑΠ. SQL"), Panel1)),
      APACS(new QPushButton(QString::fromUtf8("ΑΠ. ACS"), Panel1)),
      BBtnCalc(new QPushButton(QString::fromUtf8("&ΥΠΟΛΟΓΙΣΜΟΣ"), Panel1)),
      BBtnBack(new QPushButton(QString::fromUtf8("&ΕΠΙΣΤΡΟΦΗ"), Panel1)), GrpBoxKup(new QGroupBox(this)),
      SGrd(new TStringGrid(GrpBoxKup)), OpenDialog1(this, TextFileDialogSetup(QFileDialog::AcceptOpen)),
      SaveDialog1(this, TextFileDialogSetup(QFileDialog::AcceptSave))
{
    setWindowTitle(QString::fromUtf8(kSummaryCaption));
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    // The design's colour 9551284, a BGR value.
    palette.setColor(QPalette::Window, QColor(0xB4, 0xBD, 0x91));
    Panel1->setPalette(palette);
    auto *top = new QHBoxLayout(Panel1);
    for (QWidget *w :
         std::initializer_list<QWidget *>{BitBtn4, BtnOpen, BtnPrint, APSQL, APACS, BBtnCalc, BBtnBack})
        top->addWidget(w);
    top->addStretch(1);
    QFont bold = GrpBoxKup->font();
    bold.setBold(true);
    GrpBoxKup->setFont(bold);
    SGrd->setFont(font());
    LayOutStatWindow(*this, *Panel1, *GrpBoxKup, *SGrd);

    // A mouse-up on the title row sorts by that column; see SGrdMouseUp.
    SetUpStatGrid(*SGrd, [this](int col, int row) { SGrdMouseUp(col, row); });
    // The proposal column is drawn bold.
    SGrd->SetTextsBold(true);
    // Only the two proposal columns can take the cursor.
    SGrd->OnSelectCell = [this](int col, int row) { return SGrdSelectCell(col, row); };
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        DrawCell(col, row, rect, canvas);
    };

    // Back closes with mrOk, not mrCancel.
    connect(BBtnBack, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn4, &QPushButton::clicked, this, &TKupStatAllFrm::BitBtn4Click);
    connect(BtnOpen, &QPushButton::clicked, this, &TKupStatAllFrm::BtnOpenClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TKupStatAllFrm::BtnPrintClick);
    connect(BBtnCalc, &QPushButton::clicked, this, &TKupStatAllFrm::BBtnCalcClick);
    connect(APACS, &QPushButton::clicked, this, &TKupStatAllFrm::APACSClick);
    connect(APSQL, &QPushButton::clicked, this, &TKupStatAllFrm::APSQLClick);

    // kDefaultsA supplies any threshold that is missing from the registry.
    Params = ReadThresholdTexts(kDefaultsA);
}

TPageRows TKupStatAllFrm::Rows() const
{
    return GridRows(*SGrd, SGrd->ColCount());
}

void TKupStatAllFrm::SetRows(const TPageRows &rows)
{
    SetGridRows(*SGrd, rows);
}

QStringList TKupStatAllFrm::PageTitles() const
{
    QStringList titles;
    // Titles start at kStatAllFirstPageColumn, so only the page columns are named, in grid order.
    // Both exports receive this list.
    for (int col = kStatAllFirstPageColumn; col < SGrd->ColCount(); ++col)
        titles.append(SGrd->Cells(col, 0));
    return titles;
}

void TKupStatAllFrm::FillStatAllGrid()
{
    GrpBoxKup->setTitle(CouponName);
    QList<TStatAllPage> pages;
    // A hidden page adds no column, and neither does a page whose column set has no summary column
    // (summaryColumn < 0).
    for (TKupstatPage *page : LiveKupstatPages()) {
        if (page->isVisible() && page->Columns().summaryColumn >= 0)
            pages.append({page->FilterCode, page->Rows(), &page->Columns()});
    }
    QList<TPageColumn> columns = StatAllBaseColumns();
    for (const TStatAllPage &page : pages)
        columns.append({page.title, kStatAllPageWidth});
    // Clearing first means no row from an earlier fill is left under the new column titles.
    SetGridRows(*SGrd, {});
    SGrd->SetColCount(int(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        SGrd->SetCell(int(c), 0, columns[c].title);
        SGrd->SetColWidth(int(c), columns[c].width);
    }
    SetRows(StatAllRows(Kupstat_NextFrm()->Rows(), pages));
    // The grid keeps at least the title row and one data row, even when no rows came back.
    SGrd->SetRowCount(std::max(SGrd->RowCount(), 2));
    // Rows are ordered by number and renumbered before the consensus proposals are set on them.
    SortStatAllGrid(kNumberColumn, true);
    SetConsensusProposals();
}

void TKupStatAllFrm::SortStatAllGrid(int col, bool renumber)
{
    // The hourglass stays up for the whole sort, and the rows are sorted as a copy that is then
    // written back.
    const TWaitCursor hourglass;
    TPageRows rows = Rows();
    SortStatAllRows(rows, col, SGrd->ColCount());
    if (renumber)
        Renumber(rows);
    SetRows(rows);
    // The cursor returns to the first data row only when one exists.
    if (SGrd->RowCount() > 1)
        SGrd->SetRow(1);
}

void TKupStatAllFrm::SetConsensusProposals()
{
    // Thresholds are parsed from Params on every call. If parsing or the consensus step throws,
    // SetRows is skipped and the grid keeps its old rows.
    ShowingErrors([&] {
        TPageRows rows = Rows();
        tav::couponstats::SetConsensusProposals(rows, ThresholdsFromTexts(Params));
        SetRows(rows);
    });
}

void TKupStatAllFrm::BitBtn4Click()
{
    // Rows are put in code order, without renumbering, before the file is written.
    SortStatAllGrid(kCodeColumn, false);
    const QString fileName = ChosenProposalFile(*SaveDialog1);
    // An empty name or a failed save skips both the copy to the registry directory and the success
    // message.
    if (fileName.isEmpty() || !SaveProposal(fileName))
        return;
    CopyToDrumlane(fileName);
    ShowMessage(QString::fromUtf8(kSaved));
}

bool TKupStatAllFrm::SaveProposal(const QString &fileName)
{
    try {
        // Any Exception from the write or from the folder copy ends in the same message naming
        // fileName.
        tav::coupons::WriteProposalFile(fileName, StatAllProposalFile(CouponName, Rows()));
        // A file saved in the proposal folder is already its own copy there.
        const QString copy = JoinPath(tav::coupons::ProposalFolder(), QFileInfo(fileName).fileName());
        if (!SameFile(fileName, copy)) {
            const FileCopyResult result = CopyFiles(fileName, tav::coupons::ProposalFolder());
            // Only the first failure's reason is thrown, and it is caught just below like a write
            // error.
            if (!result.failures.isEmpty())
                throw EInOutError(result.failures.constFirst().reason);
        }
    } catch (const Exception &) {
        ShowMessage(QString::fromUtf8(kSaveFailed) + fileName);
        return false;
    }
    return true;
}

void TKupStatAllFrm::BtnOpenClick()
{
    const QString fileName = ChosenProposalFile(*OpenDialog1);
    if (!fileName.isEmpty())
        LoadStatAllProposal(fileName);
}

void TKupStatAllFrm::LoadStatAllProposal(const QString &fileName)
{
    ShowingErrors([&] {
        const tav::coupons::TProposalFile file = tav::coupons::ReadProposalFile(fileName);
        // The number must find a coupon file, and that file name must equal CouponName exactly.
        // Otherwise the mismatch is shown and the grid is left untouched.
        const QString found = tav::coupons::FindCouponFile(tav::coupons::KouponiaFolder(), file.couponNumber);
        if (found.isEmpty() || found != CouponName) {
            ShowProposalMismatch(file.couponNumber);
            return;
        }
        // min(1, RowCount - 1) puts the cursor on row 1, or on row 0 when the grid holds only its
        // title row.
        SGrd->SetRow(std::min(1, SGrd->RowCount() - 1));
        TPageRows rows = Rows();
        // The proposals are applied to the copied rows, and the score is shown only after the rows
        // are written back.
        const tav::coupons::TProposalScore score = ApplyStatAllProposals(file, rows);
        SetRows(rows);
        ShowMessage(tav::coupons::ProposalScoreSummary(score));
    });
}

void TKupStatAllFrm::BBtnCalcClick()
{
    ScoreChosenRows(*SGrd, kStatAllProposalColumn);
}

void TKupStatAllFrm::APACSClick()
{
    // The ACS and SQL exports receive the same titles and rows.
    ExportStatAllAcs(CouponName, PageTitles(), Rows());
}

void TKupStatAllFrm::APSQLClick()
{
    ExportStatAllSql(CouponName, PageTitles(), Rows());
}

void TKupStatAllFrm::BtnPrintClick()
{
    TPrnOptionsfrm &options = *PrnOptionsfrm();
    if (RunModal(options) == mrCancel)
        return;
    ShowingErrors([&] {
        // Option 1 prints every row, sorted and renumbered by code. It keys on the proposal
        // column, so rows without a proposal are left out. Every other option asks for a row range
        // first.
        if (options.ItemIndex() == 1) {
            SortStatAllGrid(kCodeColumn, true);
            if (ExecutePrintDialog(this))
                PrintStatAll(kStatAllProposalColumn, -1, -1);
            return;
        }
        TPrintRangeDlg &range = *PrintRangeDlg();
        // The range starts as 1 to RowCount with "all" unchecked. RowCount includes the title row,
        // so the upper end is one past the last data row, and PrintStatAll clamps it.
        range.Edit1->setText(QStringLiteral("1"));
        range.Edit2->setText(QString::number(SGrd->RowCount()));
        range.ChkAll->setChecked(false);
        if (RunModal(range) == mrCancel)
            return;
        int from = -1;
        int to = -1;
        // With "all" checked, from and to stay -1, which PrintStatAll reads as the whole grid.
        if (!range.ChkAll->isChecked()) {
            from = StrToInt(range.Edit1->text());
            to = StrToInt(range.Edit2->text());
        }
        if (ExecutePrintDialog(this))
            PrintStatAll(kCodeColumn, from, to);
    });
}

void TKupStatAllFrm::PrintStatAll(int keyColumn, int fromRow, int toRow)
{
    const auto tenths = [&](int col) { return int(std::lround(SGrd->ColWidths(col) * kPrintFactor)); };
    TGridPageDescription document = StatWindowDocument(*this, GrpBoxKup->title());
    document.Layout = glRuledRows;
    TGridLine titles;
    for (int col = 0; col < SGrd->ColCount(); ++col)
        titles.append({SGrd->Cells(col, 0), tenths(col)});
    document.Header = {titles};
    // A negative toRow means the last row, and a larger one is cut down to it. For example, with
    // 12 rows (title plus 11) and toRow 12, last = 11.
    const int last = toRow < 0 ? SGrd->RowCount() - 1 : std::min(toRow, SGrd->RowCount() - 1);
    // A fromRow below 1, including -1, starts at row 1, so the title row appears only in the
    // header.
    for (int row = std::max(fromRow, 1); row <= last; ++row) {
        // Rows with a blank key cell are skipped: rows without a code in range mode, rows without
        // a proposal in option 1.
        if (SGrd->Cells(keyColumn, row).trimmed().isEmpty())
            continue;
        TGridLine cells;
        for (int col = 0; col < SGrd->ColCount(); ++col)
            cells.append({SGrd->Cells(col, row), tenths(col)});
        document.Rows.append(cells);
    }
    TGridPrintState state;
    PrintGridPages(Printer(), document, state);
}

void TKupStatAllFrm::SGrdMouseUp(int col, int row)
{
    // Only clicks on the title row sort, and they always renumber.
    if (row == 0)
        SortStatAllGrid(col, true);
}

bool TKupStatAllFrm::SGrdSelectCell(int col, int)
{
    return col == kStatAllProp0Column || col == kStatAllProposalColumn;
}

void TKupStatAllFrm::DrawCell(int col, int row, const TRect &rect, TCanvas &canvas)
{
    const QString text = SGrd->Cells(col, row);
    // The title row, other columns and blank cells keep the grid's default drawing. A proposal
    // cell is drawn with the text of its row's sign column.
    if (row == 0 || (col != kStatAllProp0Column && col != kStatAllProposalColumn) || text.trimmed().isEmpty())
        return;
    DrawProposalCell(canvas, rect, text, SGrd->Cells(kSignColumn, row));
}

TKupStatAllFrm *KupStatAllFrm()
{
    static TKupStatAllFrm *window = nullptr;
    return LongLived(window, [] { return new TKupStatAllFrm; });
}
