/*
 * The first page of the score prediction: a coupon page of the Score kind whose Next button hands
 * the checked rows to the shared analysis page and runs it, and which can also load a score
 * proposal file onto its own rows. BtnNextClick fetches the analysis page and the options dialog
 * and lets PreparePageOne decide whether to go on. It then copies the rows across and runs the
 * page with the chosen options. Both the Next path and the proposal load run inside ShowingErrors.
 */
#include "couponstats/ui/scorstat_forma_frm.h"

#include "coupons/proposal_file.h"
#include "couponstats/score_columns.h"
#include "couponstats/score_proposal.h"
#include "couponstats/ui/kupstat_page.h"
#include "couponstats/ui/scor_options_frm.h"
#include "couponstats/ui/scorstat_next_forma_frm.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace tav::couponstats;

namespace {

const char *const kScoreForecastCaption = "ΠΡΟΒΛΕΨΗ ΣΚΟΡ ΑΓΩΝΩΝ ΚΟΥΠΟΝΙΟΥ";

} // namespace

TScorStatFormaFrm::TScorStatFormaFrm(QWidget *parent) : TKupstatFirstPage(TFirstPageKind::Score, parent)
{
    setWindowTitle(QString::fromUtf8(kScoreForecastCaption));
    // The score page marks no rows by proposal.
    ChkProt->hide();
    BoldGroupCaption(*GrpBoxKup, *SGrd);
    connect(BtnNext, &QPushButton::clicked, this, &TScorStatFormaFrm::BtnNextClick);
}

void TScorStatFormaFrm::BtnNextClick()
{
    ShowingErrors([&] {
        TScorstat_NextFormaFrm &page = *Scorstat_NextFormaFrm();
        TScorOptionsFrm &options = *ScorOptionsFrm();
        int n = 0;
        // When PreparePageOne returns false, the analysis page is neither filled nor run.
        if (!PreparePageOne(page, options, n, Columns()))
            return;
        page.TakeOverRows();
        page.RunAndShow(options);
    });
}

void TScorStatFormaFrm::LoadProposalFile(const QString &path)
{
    LoadScoreProposal(path);
}

void TScorStatFormaFrm::LoadScoreProposal(const QString &path)
{
    ShowingErrors([&] {
        const tav::coupons::TProposalFile proposal = tav::coupons::ReadProposalFile(path);
        // When ProposalOfLoadedCoupon returns false for the file's coupon number, the page is left
        // unchanged.
        if (!ProposalOfLoadedCoupon(proposal.couponNumber))
            return;
        TPageRows rows = Rows();
        // The proposal is applied to a copy of the rows, and received holds what it touched,
        // tallied next against the first page's proposal column.
        const QList<int> received = ApplyScoreProposal(rows, proposal);
        // Tallied before the grid changes: a winning odd that is no number leaves it as it was.
        const TScoreTally tally = TallyScoreRows(rows, received, kScoreFirstPageProposalColumn);
        SetRows(rows);
        // After the new rows are set, the grid's current row moves to row 1.
        SGrd->SetRow(1);
        ShowMessage(LoadSummaryText(tally));
    });
}

TScorStatFormaFrm *ScorStatFormaFrm()
{
    static TScorStatFormaFrm *page = nullptr;
    return LongLived(page, [] { return new TScorStatFormaFrm; });
}
