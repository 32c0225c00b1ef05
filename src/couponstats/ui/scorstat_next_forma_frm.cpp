/*
 * The score analysis pages, each a TKupstatPage whose column set and filling engine come from one
 * shared connection set by ConnectScorePages, and whose Next button builds a successor of the same
 * class. Rows carry a hidden first-page number column, so a proposal saved from any page names its
 * rows as the first page did; TakeOverRows and BtnNextClick fill that column before the page runs.
 * RunAndShow either runs the engine for item 0 or 1 or only labels and shows the page. The Calc
 * button tallies the proposals over a row range chosen in the calculation dialog.
 */
#include "couponstats/ui/scorstat_next_forma_frm.h"

#include "couponstats/page_cells.h"
#include "couponstats/score_proposal.h"
#include "couponstats/ui/range_dlg.h"
#include "couponstats/ui/scor_options_frm.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace tav::couponstats;

namespace {

const char *const kScorePageCaption = "ΑΝΑΛΥΣΗ ΣΚΟΡ ΚΟΥΠΟΝΙΟΥ";
const char *const kScoreSuccessorName = "Scorstat_NextFormaFrm";
const QColor kFilterLabelGround{0, 0, 128};

// A function-local static holds the columns and engine that every score page reads through Columns
// and EngineFor; ConnectScorePages replaces it as a whole.
TPageConnection &ScorePagesConnection()
{
    static TPageConnection pages;
    return pages;
}

} // namespace

void ConnectScorePages(const TPageColumnSet &columns, TPageEngine engine)
{
    // The function works on a copy, so the caller's set stays untouched and the score columns
    // below override whatever it held.
    TPageColumnSet set = columns;
    // The grid's design: the running number before the code and the competition, the first
    // page's number in a column of no width after the visible ones, carried from page to page.
    set.numberColumn = kScoreNumberColumn;
    set.codeColumn = kScoreCodeColumn;
    set.diorgColumn = kScoreDiorgColumn;
    set.printedRowColumn = kScoreHomeDifferenceColumn;
    set.proposalColumn = kScoreProposalColumn;
    set.summaryColumn = -1;
    // Empty zero-width columns pad the set up to the first-number column's index, and one more is
    // appended at that index: with 44 columns and an index of 46, two pads reach 46 and the append
    // adds column 46.
    while (set.columns.size() < kScoreFirstNumberColumn)
        set.columns.append({QString(), 0});
    set.columns.append({QString(), 0});
    // The column is added to the carried columns once, so every successor receives the first-page
    // number along with its rows.
    if (!set.carriedColumns.contains(kScoreFirstNumberColumn))
        set.carriedColumns.append(kScoreFirstNumberColumn);
    ScorePagesConnection() = {set, std::move(engine)};
}

TScorstat_NextFormaFrm::TScorstat_NextFormaFrm(QWidget *parent) : TKupstatPage(parent)
{
    setWindowTitle(QString::fromUtf8(kScorePageCaption));
    WithoutAuto();
    // The options that filled the page stand out above the grid, white on a dark ground.
    QFont labelFont;
    labelFont.setBold(true);
    labelFont.setPixelSize(13);
    LblFilter->setFont(labelFont);
    QPalette palette = LblFilter->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Window, kFilterLabelGround);
    LblFilter->setPalette(palette);
    // Without auto-fill, the dark Window colour would not be painted behind the white label text.
    LblFilter->setAutoFillBackground(true);
    LblFilter->setMargin(2);
    BoldGroupCaption(*GrpBoxKup, *SGrd);
    InitPageGrid();
}

const TPageColumnSet &TScorstat_NextFormaFrm::Columns() const
{
    return ScorePagesConnection().columns;
}

TKupstatPage *TScorstat_NextFormaFrm::CreateSuccessor()
{
    // The successor is a Qt child of this page, so it is deleted together with this page.
    return new TScorstat_NextFormaFrm(this);
}

// The kind argument is ignored: both run kinds use the one connected engine.
TPageEngine TScorstat_NextFormaFrm::EngineFor(int) const
{
    return ScorePagesConnection().engine;
}

void TScorstat_NextFormaFrm::TakeOverRows()
{
    // The order matters: the first-page numbers are taken from the copied rows, so copying must
    // come first.
    CopyCheckedRows();
    KeepFirstNumbers();
}

void TScorstat_NextFormaFrm::KeepFirstNumbers()
{
    // Until the page is shown, "A/A" is still the source's: on the first page that is the number
    // the proposal file names the row by.
    TPageRows rows = Rows();
    for (QStringList &row : rows) {
        // Only blank cells are filled, so a number already carried from the first page survives on
        // every later page.
        if (IsBlankText(row[kScoreFirstNumberColumn]))
            row[kScoreFirstNumberColumn] = row[kScoreNumberColumn].trimmed();
    }
    SetRows(rows);
}

void TScorstat_NextFormaFrm::BtnNextClick()
{
    ShowingErrors([&] {
        TScorOptionsFrm &options = *ScorOptionsFrm();
        int n = 0;
        // A null result from FillSuccessor means no successor was filled, and nothing is numbered
        // or run.
        if (auto *next = static_cast<TScorstat_NextFormaFrm *>(
                FillSuccessor(QString::fromUtf8(kScoreSuccessorName), options, n))) {
            next->KeepFirstNumbers();
            next->RunAndShow(options);
        }
    });
}

void TScorstat_NextFormaFrm::RunAndShow(const TScorOptionsFrm &options)
{
    const int item = options.ItemIndex();
    // Only items 0 and 1 run the engine, with N read from the options' edit; any other item only
    // sets the filter label and shows the page modally, with its rows as they were filled.
    if (item == 0 || item == 1) {
        RunAndShowPage(item, StrToInt(options.EdtParam->text()), options);
        return;
    }
    LblFilter->setText(OptionsLabel(options));
    RunModal(*this);
}

void TScorstat_NextFormaFrm::BBtnCalcClick()
{
    // One less than the grid's row count is passed as the number of data rows, so the range dialog
    // starts at 1 to that count.
    CalcRangeDlg()->RunOverRows(SGrd->RowCount() - 1,
                                [this](int from, int to) { ShowScoreSummary(from, to); });
}

void TScorstat_NextFormaFrm::ShowScoreSummary(int fromRow, int toRow)
{
    const TPageRows rows = Rows();
    QList<int> proposed;
    // Rows are counted from 1 while the list is 0-based, and the bounds are clamped to 1 and to
    // the list size: a range of 0 to 100 over 30 rows scans rows 1 to 30, indices 0 to 29. Only
    // rows with a non-blank proposal are tallied.
    for (int r = std::max(fromRow, 1); r <= toRow && r <= rows.size(); ++r) {
        if (!IsBlankText(rows[r - 1].value(kScoreProposalColumn)))
            proposed.append(r - 1);
    }
    ShowMessage(ScoreSummaryText(TallyScoreRows(rows, proposed, kScoreProposalColumn)));
}

void TScorstat_NextFormaFrm::SaveScoreProposal(const QString &fileName)
{
    WriteProposalFile(fileName);
}

tav::coupons::TProposalFile TScorstat_NextFormaFrm::PageProposalFile() const
{
    // The proposal file is built from the coupon name and the rows as they stand at the time of
    // the call.
    return ScoreProposalFile(CouponName, Rows());
}

TScorstat_NextFormaFrm *Scorstat_NextFormaFrm()
{
    static TScorstat_NextFormaFrm *page = nullptr;
    // Only the first page is made here and given its object name; later pages come from
    // CreateSuccessor.
    return LongLived(page, [] {
        auto *first = new TScorstat_NextFormaFrm;
        first->setObjectName(QStringLiteral("Scorstat_NextFormaFrm"));
        return first;
    });
}
