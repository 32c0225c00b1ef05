/*
 * Runs the points analysis on the pages after the first. Each page lays out the points columns and
 * runs the points engine whatever kind it is given. On ΕΠΟΜΕΝΗ it orders its rows by competition,
 * asks the points options, and hands its checked rows to a successor child named after the next
 * page number, which it then runs and shows. A save button exports the page's rows under the
 * coupon name. The AUTO step is off on these pages, and the proposal thresholds start from the B
 * defaults.
 */
#include "couponstats/ui/kupstat_next_forma_b_frm.h"

#include "couponstats/points_analysis.h"
#include "couponstats/points_columns.h"
#include "couponstats/points_export.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"
#include "platform/core/long_lived.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tav::couponstats;

namespace {

const char *const kPointsPageCaption = "ΑΝΑΛΥΣΗ ΒΑΘΜΟΛΟΓΙΩΝ ΚΟΥΠΟΝΙΟΥ";
const char *const kPointsExport = "Σωσιμο σε Acs";
const char *const kPointsExportHint = "Σωσιμο των αποτελεσματω σε ACS";

} // namespace

TKupstat_NextFormaBFrm::TKupstat_NextFormaBFrm(QWidget *parent)
    : TKupstatPage(parent), BitBtn1(new QPushButton(kPointsExport, Panel1))
{
    setWindowTitle(kPointsPageCaption);
    BitBtn1->setToolTip(kPointsExportHint);
    // The export button sits right after ΕΦΑΡΜΟΓΗ ΦΙΛΤΡΟΥ. The cast holds because the base
    // constructor gives Panel1 a TFlowLayout.
    static_cast<TFlowLayout *>(Panel1->layout())
        ->insertWidget(Panel1->layout()->indexOf(SpdBtnApply) + 1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TKupstat_NextFormaBFrm::BitBtn1Click);
    // Hides AUTO and stops its timer, so these pages never step on their own.
    WithoutAuto();
    Params = ReadThresholdTexts(kDefaultsB);
    // Called here rather than in the base constructor: from there, a virtual Columns() call would
    // not reach this override.
    InitPageGrid();
}

const TPageColumnSet &TKupstat_NextFormaBFrm::Columns() const
{
    return PointsPageColumns();
}

TKupstatPage *TKupstat_NextFormaBFrm::CreateSuccessor()
{
    return new TKupstat_NextFormaBFrm(this);
}

TPageEngine TKupstat_NextFormaBFrm::EngineFor(int) const
{
    // The kind is ignored: every points page runs the same engine.
    return PointsEngine();
}

void TKupstat_NextFormaBFrm::BtnNextClick()
{
    // Found or created before the options are asked; from page 1 this is the child named
    // KupStat_NextFormaBfrm2, whose PageNo becomes 2 when it is created.
    auto *next = static_cast<TKupstat_NextFormaBFrm *>(
        Successor(QStringLiteral("KupStat_NextFormaBfrm") + QString::number(PageNo + 1)));
    ShowingErrors([&] {
        // Rows of a competition are put together before the hand-over copies them.
        SortPageGrid(kDiorgColumn, false);
        int n = 0;
        if (!StatOptionsFormaBFrm()->Ask(n))
            return;
        HandOver(*next);
        next->RunAndShow(*StatOptionsFormaBFrm(), n);
    });
}

void TKupstat_NextFormaBFrm::RunAndShow(const TStatOptionsFormaBFrm &options, int N)
{
    // The filter code comes from the options before the run; kind 0 is passed because EngineFor
    // ignores it.
    FilterCode = options.FilterCode();
    RunAndShowPage(0, N, options);
}

void TKupstat_NextFormaBFrm::BitBtn1Click()
{
    // The wait cursor stays until the export returns.
    const TWaitCursor wait;
    ExportPointsRows(CouponName, Rows());
}

TKupstat_NextFormaBFrm *Kupstat_NextFormaBFrm()
{
    static TKupstat_NextFormaBFrm *page = nullptr;
    return LongLived(page, [] {
        auto *first = new TKupstat_NextFormaBFrm;
        // Page 1 carries the name that its successors' numbering continues from.
        first->setObjectName(QStringLiteral("KupStat_NextFormaBfrm1"));
        return first;
    });
}
