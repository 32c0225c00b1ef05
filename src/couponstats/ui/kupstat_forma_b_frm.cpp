/*
 * Runs the points analysis from its first page. It adds an UPDATE button that sends the loaded
 * coupon's rows for a points final-score update. On ΕΠΟΜΕΝΗ it prepares points page 1 from this
 * page's checked rows, with the points columns as the source layout, then runs and shows that
 * page. Both this page and points page 1 come from accessor functions that keep one instance each.
 */
#include "couponstats/ui/kupstat_forma_b_frm.h"

#include "couponstats/final_score_update.h"
#include "couponstats/points_columns.h"
#include "couponstats/ui/kupstat_next_forma_b_frm.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"
#include "platform/core/long_lived.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace tav::couponstats;

namespace {

const char *const kPointsAnalysisCaption = "ΑΝΑΛΥΣΗ ΒΑΘΜΟΛΟΓΙΩΝ ΚΟΥΠΟΝΙΟΥ";

} // namespace

TKupstatFormaBFrm::TKupstatFormaBFrm(QWidget *parent)
    : TKupstatFirstPage(TFirstPageKind::Points, parent),
      BitBtn2(new QPushButton(QStringLiteral("UPDATE"), Panel1))
{
    setWindowTitle(QString::fromUtf8(kPointsAnalysisCaption));
    // The cast-free layout() call needs the base constructor to have given Panel1 a layout; the
    // button is appended after the panel's existing widgets.
    Panel1->layout()->addWidget(BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, &TKupstatFormaBFrm::BitBtn2Click);
    connect(BtnNext, &QPushButton::clicked, this, &TKupstatFormaBFrm::BtnNextClick);
}

void TKupstatFormaBFrm::BtnNextClick()
{
    // An exception from the preparation, such as the EConvertError of a row range that is no
    // number, leaves the lambda early, so page 1 is neither copied into nor shown.
    ShowingErrors([&] {
        TKupstat_NextFormaBFrm &page = *Kupstat_NextFormaBFrm();
        TStatOptionsFormaBFrm &options = *StatOptionsFormaBFrm();
        int n = 0;
        // The bounds test of the fill reads ΔB and the proposal where the points pages keep them;
        // this page leaves those columns blank.
        if (!PreparePageOne(page, options, n, PointsPageColumns()))
            return;
        // Reached only when PreparePageOne returned true. A cancelled options dialog therefore
        // leaves page 1's rows as they were, and n carries the N the options gave into the run.
        page.CopyCheckedRows();
        page.RunAndShow(options, n);
    });
}

void TKupstatFormaBFrm::BitBtn2Click()
{
    // The rows are read from the grid at the moment of the click, together with the coupon file
    // name chosen at load.
    UpdateFinalScores(TScoreUpdateTarget::Points, KupFileName, Rows());
}

TKupstatFormaBFrm *KupstatFormaBFrm()
{
    static TKupstatFormaBFrm *page = nullptr;
    // Every call returns the same page: the static pointer is filled by the factory only on first
    // use.
    return LongLived(page, [] { return new TKupstatFormaBFrm; });
}
