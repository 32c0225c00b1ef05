/*
 * Runs the over/under analysis from its first page. Like the points first page, it adds an UPDATE
 * button, here for an over/under final-score update of the loaded rows. On ΕΠΟΜΕΝΗ it prepares
 * over/under page 1, using that page's own connected columns as the source layout, then runs and
 * shows it. Both pages are kept as single instances by their accessor functions.
 */
#include "couponstats/ui/kupstat_forma_o_frm.h"

#include "couponstats/final_score_update.h"
#include "couponstats/ui/kupstat_next_forma_o_frm.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"
#include "platform/core/long_lived.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace tav::couponstats;

namespace {

const char *const kOverUnderAnalysisCaption = "ΑΝΑΛΥΣΗ OVER_UNDER ΚΟΥΠΟΝΙΟΥ";

} // namespace

TKupstatFormaOFrm::TKupstatFormaOFrm(QWidget *parent)
    : TKupstatFirstPage(TFirstPageKind::OverUnder, parent),
      BitBtn2(new QPushButton(QStringLiteral("UPDATE"), Panel1))
{
    setWindowTitle(QString::fromUtf8(kOverUnderAnalysisCaption));
    // The button is appended after the widgets the base constructor already put in Panel1's
    // layout.
    Panel1->layout()->addWidget(BitBtn2);
    connect(BtnNext, &QPushButton::clicked, this, &TKupstatFormaOFrm::BtnNextClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TKupstatFormaOFrm::BitBtn2Click);
}

void TKupstatFormaOFrm::BtnNextClick()
{
    ShowingErrors([&] {
        TKupstat_NextFormaOFrm &page = *Kupstat_NextFormaOFrm();
        TStatOptionsFormaBFrm &options = *StatOptionsFormaBFrm();
        int n = 0;
        // The bounds of the fill read ΔB and the proposal where the pages keep them; this page
        // leaves those columns blank, so every row in the range passes.
        if (!PreparePageOne(page, options, n, page.Columns()))
            return;
        // Only reached when the options were not cancelled; n then holds the N the options dialog
        // gave.
        page.CopyCheckedRows();
        page.RunAndShow(options, n);
    });
}

void TKupstatFormaOFrm::BitBtn2Click()
{
    // Sends the grid's rows as they stand at the click, under the over/under target and the loaded
    // coupon's file name.
    UpdateFinalScores(TScoreUpdateTarget::OverUnder, KupFileName, Rows());
}

TKupstatFormaOFrm *KupstatFormaOFrm()
{
    static TKupstatFormaOFrm *page = nullptr;
    // The static pointer is filled on the first call only, so every caller shares one page.
    return LongLived(page, [] { return new TKupstatFormaOFrm; });
}
