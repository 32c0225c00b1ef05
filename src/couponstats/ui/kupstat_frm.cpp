/*
 * Runs the special analysis from its first page. On ΕΠΟΜΕΝΗ it opens the competitions table if
 * needed, orders the rows by competition and warns of codes without a category. It then asks the
 * statistic options and gives page 1 the checked rows, the filter's seasons and wide-open bounds.
 * It runs the chosen kind's statistic, or explains a page of no match, and shows page 1 modally.
 * Unlike the points and over/under first pages, it fills page 1 itself rather than through
 * PreparePageOne.
 */
#include "couponstats/ui/kupstat_frm.h"

#include "coupons/ui/filter_kup_frm.h"
#include "couponstats/page_cells.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/stat_options_frm.h"
#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tav::couponstats;

TKupstatFrm::TKupstatFrm(QWidget *parent) : TKupstatFirstPage(TFirstPageKind::Special, parent)
{
    setWindowTitle(QString::fromUtf8("ΕΙΔΙΚΗ ΑΝΑΛΥΣΗ"));
    connect(BtnNext, &QPushButton::clicked, this, &TKupstatFrm::BtnNextClick);
}

void TKupstatFrm::BtnNextClick()
{
    ShowingErrors([&] {
        TTavrolinDM &dm = TavrolinDM();
        if (!dm.Agvnes.Active())
            dm.Agvnes.Open();
        // Rows of one competition are brought together before anything reads them; false keeps
        // their row numbers.
        SortPageGrid(kDiorgColumn, false);
        WarnOfCodesWithoutCategory();
        TKupstat_NextFrm &page = *Kupstat_NextFrm();
        // The seasons are set before the options are asked, so a cancel leaves page 1 with the new
        // seasons but its old rows.
        page.Periods = FilterKupFrm()->Periods;
        TStatOptionsFrm &options = *StatOptionsFrm();
        if (RunModal(options) == mrCancel)
            return;
        const int kind = options.ItemIndex();
        // Only a kind with a statistic gets a filter code; the first page passes true as the last
        // argument, where later pages pass false.
        if (KindHasStatistic(kind))
            page.FilterCode =
                FilterCodeFor(kind, options.EdtParam->text(), options.ChkAll->isChecked(), true);
        page.SourceChecks = Checks;
        page.SourceGrid = SGrd;
        page.SourceColumns = &Columns();
        page.CouponName = KupFileName;
        page.MatchFilterKeptNone = MatchFilterKeptNone;
        // A blank edit means the whole grid: row 1 up to RowCount − 1, since row 0 holds the
        // titles. A text that is no number makes StrToInt throw before any row is copied.
        page.RowFrom = IsBlankText(EdtApo->text()) ? 1 : StrToInt(EdtApo->text());
        page.RowTo = IsBlankText(EdtEos->text()) ? SGrd->RowCount() - 1 : StrToInt(EdtEos->text());
        // These are the same texts the page's own bound edits start with, so the first page's
        // checked rows are not narrowed by difference.
        page.Bounds = {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("0")};
        page.CopyCheckedRows();
        // Set after the copy; later pages name their successors from this number, so page 1's
        // successor becomes number 2.
        page.PageNo = 1;

        if (KindHasStatistic(kind)) {
            // The progress dialog is shown and reset before RunStatistic steps it row by row.
            page.ShowRunProgress();
            page.RunStatistic(kind, StrToInt(options.EdtParam->text()), OptionsLabel(options));
        } else {
            // Without a statistic, the page still gets its rows but says why it holds no match
            // when none is checked.
            page.SayWhyThePageHoldsNoMatch();
        }
        RunModal(page);
    });
}

TKupstatFrm *KupstatFrm()
{
    static TKupstatFrm *page = nullptr;
    return LongLived(page, [] { return new TKupstatFrm; });
}
