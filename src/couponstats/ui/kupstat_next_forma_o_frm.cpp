/*
 * Runs the over/under analysis on the pages after the first. The columns and the engine come from
 * one shared connection that ConnectOverUnderPages sets. A page built before that call lays out
 * its grid from the connection's default set until its next InitPageGrid. ΕΠΟΜΕΝΗ goes through
 * FillSuccessor, which checks the range and bound edits, orders rows by competition, asks the
 * options and hands the checked rows to a successor that counts as page 1. Proposals come from the
 * home and away columns. A saved proposal file takes its number from the coupon name up to and
 * including its first underscore.
 */
#include "couponstats/ui/kupstat_next_forma_o_frm.h"

#include "couponstats/over_under_export.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace tav::couponstats;

namespace {

const char *const kOverUnderPageCaption = "ΑΝΑΛΥΣΗ Over-Under ΚΟΥΠΟΝΙΟΥ";
const char *const kOverUnderExport = "Σωσιμο σε Acs1";
const char *const kOverUnderSuccessorName = "KupStat_NextFormaOfrm";

// A function-local static, so it exists from its first use and is shared by every over/under page.
TPageConnection &OverUnderPagesConnection()
{
    static TPageConnection pages;
    return pages;
}

} // namespace

void ConnectOverUnderPages(const TPageColumnSet &columns, TPageEngine engine)
{
    // Replaces columns and engine together. Columns() and EngineFor() read the new values at once,
    // while a grid already laid out keeps its columns until InitPageGrid runs again.
    OverUnderPagesConnection() = {columns, std::move(engine)};
}

TKupstat_NextFormaOFrm::TKupstat_NextFormaOFrm(QWidget *parent)
    : TKupstatPage(parent), BitBtn2(new QPushButton(QString::fromUtf8(kOverUnderExport), Panel1))
{
    setWindowTitle(QString::fromUtf8(kOverUnderPageCaption));
    static_cast<TFlowLayout *>(Panel1->layout())
        ->insertWidget(Panel1->layout()->indexOf(SpdBtnApply) + 1, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, &TKupstat_NextFormaOFrm::BitBtn2Click);
    WithoutAuto();
    Params = ReadThresholdTexts(kDefaultsB);
    InitPageGrid();
}

const TPageColumnSet &TKupstat_NextFormaOFrm::Columns() const
{
    return OverUnderPagesConnection().columns;
}

TKupstatPage *TKupstat_NextFormaOFrm::CreateSuccessor()
{
    return new TKupstat_NextFormaOFrm(this);
}

TPageEngine TKupstat_NextFormaOFrm::EngineFor(int) const
{
    // The kind is ignored; every over/under page runs the connected engine.
    return OverUnderPagesConnection().engine;
}

void TKupstat_NextFormaOFrm::BtnNextClick()
{
    ShowingErrors([&] {
        TStatOptionsFormaBFrm &options = *StatOptionsFormaBFrm();
        int n = 0;
        // FillSuccessor returns null when the options were cancelled, and then nothing runs. The
        // cast relies on successors coming from CreateSuccessor, which builds this class.
        if (auto *next = static_cast<TKupstat_NextFormaOFrm *>(
                FillSuccessor(QString::fromUtf8(kOverUnderSuccessorName), options, n)))
            next->RunAndShow(options, n);
    });
}

void TKupstat_NextFormaOFrm::RunAndShow(const TStatOptionsFormaBFrm &options, int N)
{
    FilterCode = options.FilterCode();
    RunAndShowPage(0, N, options);
}

// Unlike the base rule, the proposal comes from the home-minus-away difference alone. A row whose
// home or away cell is no whole number keeps its proposal as it was. For example, home 3 and away
// 1 give ProposalFor(2, thresholds).
void TKupstat_NextFormaOFrm::ProposeKeptRows(TPageRows &rows) const
{
    const TPageColumnSet &set = Columns();
    const TProposalThresholds thresholds = ThresholdsFromTexts(Params);
    for (QStringList &row : rows) {
        int home = 0;
        int away = 0;
        if (!TryStrToInt(row[set.homeColumn].trimmed(), home) ||
            !TryStrToInt(row[set.awayColumn].trimmed(), away))
            continue;
        row[set.proposalColumn] = ProposalFor(home - away, thresholds);
    }
}

void TKupstat_NextFormaOFrm::BitBtn2Click()
{
    ExportOverUnderRows(CouponName, FilterCode, Rows());
}

tav::coupons::TProposalFile TKupstat_NextFormaOFrm::PageProposalFile() const
{
    tav::coupons::TProposalFile file = TKupstatPage::PageProposalFile();
    // For a coupon name such as 123_abc the underscore is at index 3, so the number is 123_ with
    // the underscore kept. A name without an underscore gives an empty number.
    const qsizetype underscore = CouponName.indexOf(QChar('_'));
    file.couponNumber = underscore < 0 ? QString() : CouponName.left(underscore + 1);
    return file;
}

void TKupstat_NextFormaOFrm::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        SortPageGrid(kAwayMatches, true);
    TKupstatPage::showEvent(event);
}

TKupstat_NextFormaOFrm *Kupstat_NextFormaOFrm()
{
    static TKupstat_NextFormaOFrm *page = nullptr;
    return LongLived(page, [] {
        auto *first = new TKupstat_NextFormaOFrm;
        // The first page's name is not in the successor pattern; successors are named from
        // kOverUnderSuccessorName plus the next page number.
        first->setObjectName(QStringLiteral("Kupstat_NextFormaOFrm"));
        return first;
    });
}
