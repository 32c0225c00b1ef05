// The printouts of the analysis pages with the program's own columns, read by the word boxes of
// the PDF: the column titles of every sheet read as their titles, none running into the next.
#include "couponstats/over_under_analysis.h"
#include "couponstats/over_under_columns.h"
#include "couponstats/score_analysis.h"
#include "couponstats/score_columns.h"
#include "couponstats/ui/kupstat_next_forma_b_frm.h"
#include "couponstats/ui/kupstat_next_forma_o_frm.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/scorstat_next_forma_frm.h"

#include "coupons/ui/print_range_dlg.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/ui/modal_runner.h"
#include "support/data_module_test_base.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace tav::couponstats;

namespace {

class PagePrintoutsTest : public ProgramDataModuleTest
{
protected:
    EmptyAutoListHere autoList_;
};

// Every kind of analysis page prints its rows in runs of columns across the sheets: on each sheet
// the line of titles reads as the code's titles and then a stretch of the others, each title whole
// or ended in "…", with room before the next; and every title reads on one of the sheets. The
// over/under page's "GN", "GA", "ΔB" and "ΠΡΤΑ-1" among them.
TEST_F(PagePrintoutsTest, EveryAnalysisPagePrintsItsTitlesApart)
{
    ConnectOverUnderPages(OverUnderPageColumns(), OverUnderEngine());
    ConnectScorePages(ScorePageColumns(), ScoreEngine());
    const std::function<TKupstatPage *()> pages[] = {
        [] { return Kupstat_NextFrm(); },
        [] { return Kupstat_NextFormaBFrm(); },
        [] { return Kupstat_NextFormaOFrm(); },
        [] { return Scorstat_NextFormaFrm(); },
    };
    for (const auto &made : pages) {
        TKupstatPage &page = *made();
        SCOPED_TRACE(page.metaObject()->className());
        page.InitPageGrid();
        page.CouponName = "123_20050101.kup";
        TPageRows rows;
        for (int code = 1; code <= 3; ++code)
            rows.append(PageRowOf(page.Columns(), code, "01/01/2005", code, "1", "1"));
        page.SetRows(rows);
        const PdfPrintout pdf("page.pdf");
        {
            ScriptedModalRunner runner([](QDialog &dialog) {
                if (auto *range = dynamic_cast<TPrintRangeDlg *>(&dialog)) {
                    range->ChkAll->setChecked(true);
                    return int(mrOk);
                }
                return ChoosePrintout(dialog, 0);
            });
            QTest::mouseClick(page.BtnPrint, Qt::LeftButton);
        }
        // The printed columns: from the first printed one on, those the screen shows; the code's
        // leads every run.
        QStringList titles;
        qsizetype fixed = 0;
        for (int col = page.Columns().firstPrintedColumn; col < page.SGrd->ColCount(); ++col) {
            if (page.SGrd->ColWidths(col) == 0)
                continue;
            titles.append(page.SGrd->Cells(col, 0));
            fixed += col <= kCodeColumn ? 1 : 0;
        }
        const QList<PdfPage> sheets = PdfPages(pdf.path);
        ASSERT_GE(sheets.size(), 1);
        QSet<QString> read;
        for (qsizetype at = 0; at < sheets.size(); ++at) {
            const TitleRun run = ReadTitleRun(sheets[at], titles, fixed);
            EXPECT_EQ(run.Faults, QStringList()) << "sheet " << at + 1 << "\n"
                                                 << PdfText(pdf.path).toStdString();
            read.unite(QSet<QString>(run.Titles.begin(), run.Titles.end()));
        }
        for (const QString &title : std::as_const(titles))
            EXPECT_TRUE(title.trimmed().isEmpty() || read.contains(title)) << title.toStdString();
        page.close();
    }
}

} // namespace
