// A category links to the coupon only through its coupon code: the code typed into the category
// editor's last column is what lets a coupon analysis find the coupon's matches.
#include "app/user_steps.h"
#include "controls/styled/sty_button.h"
#include "couponstats/page_analysis.h"
#include "couponstats/ui/kupstat_frm.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "editors/ui/kat_edit_form.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/modal_runner.h"
#include "support/data_module_test_base.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

const QString kSeason = QStringLiteral("2004-05");
const QString kCode = QStringLiteral("ΙΤΑ");

// A category made without a coupon code, its competition of the season with one match on
// 1 January 2005, number 3 on the coupon, and a coupon of that match under the code.
class CouponCodeLinkTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Ιταλία");
        const int katNo = AddCategory("Serie A", country);
        AddSeason(kSeason);
        dNo = AddCompetition(katNo, kSeason, 2);
        home = AddCompetitionTeam(dNo, AddTeam(country, "Μίλαν", "Milan"));
        away = AddCompetitionTeam(dNo, AddTeam(country, "Ίντερ", "Inter"));
        const int gameNo = AddMatch(dNo, 1, home, away, QDate(2005, 1, 1));
        ASSERT_TRUE(Dm().Agvnes.Locate("GameNo", {gameNo}));
        ASSERT_TRUE(Dm().Agvnes.Edit());
        Dm().Agvnes.FieldByName("OPAPAr").SetAsInteger(3);
        ASSERT_TRUE(Dm().Agvnes.Post());
        WriteCouponFile(CouponFile("12_20050101_20050102.kup"), {{"3", kCode, "3,00", "", ""}}, 38354.0);
        messages.Clear();
        messages.SetDefaultAnswer(mrYes);
    }

    void TearDown() override
    {
        KatEditForm()->hide();
        KupstatFrm()->hide();
        ProgramDataModuleTest::TearDown();
    }

    // The coupon's row as a statistics page holds it: number, competition code, date.
    static QStringList CouponRow()
    {
        QStringList row(kPageColumns);
        row[PgCode] = "3";
        row[PgDiorg] = kCode;
        row[PgDate] = "01/01/2005";
        return row;
    }

    // Types the code into the category's cell of the editor's last column and stores the row with
    // the navigator.
    void TypeCodeInTheCategoryEditor()
    {
        TKatEditForm &form = *KatEditForm();
        form.show();
        QApplication::processEvents();
        TypeIntoCell(*form.DBGrid1, form.DBGrid1->Columns().Count() - 1, kCode);
        QTest::mouseClick(form.DBNavigator1->Button(nbPost), Qt::LeftButton);
    }

    // Opens the coupon on the special analysis's first page: picked in the coupon folder, the
    // season chosen, the match filter taken as offered.
    void OpenTheCoupon()
    {
        TKupstatFrm &page = *KupstatFrm();
        ScriptedModalRunner runner([](QDialog &dialog) { return OpenFirstCouponForSeason(dialog, kSeason); });
        page.InitGrid();
        page.show();
        QTest::mouseClick(page.BBtnOpen, Qt::LeftButton);
    }

    // The coupon numbers of the rows the first page loaded.
    static QStringList LoadedCodes()
    {
        QStringList codes;
        for (const QStringList &row : KupstatFrm()->Rows()) {
            if (!row.value(PgCode).trimmed().isEmpty())
                codes.append(row.value(PgCode).trimmed());
        }
        return codes;
    }

    MessageRecorder messages;
    EmptyAutoListHere autoList;
    int dNo = 0;
    int home = 0;
    int away = 0;
};

TEST_F(CouponCodeLinkTest, TheCodeTypedInTheCategoryEditorLetsTheAnalysisFindTheCouponsMatch)
{
    // Without the code no category carries the coupon's competition.
    EXPECT_FALSE(TCouponMatches(Dm()).FindLast(CouponRow(), {kSeason}).has_value());
    OpenTheCoupon();
    EXPECT_EQ(LoadedCodes(), QStringList());

    TypeCodeInTheCategoryEditor();
    EXPECT_EQ(Rows(R"(SELECT "OPAP" FROM "Kathgories" WHERE "GrName" = 'Serie A')"),
              (QList<QVariantList>{{kCode}}));

    messages.Clear();
    messages.SetDefaultAnswer(mrYes);
    OpenTheCoupon();
    EXPECT_EQ(LoadedCodes(), QStringList({"3"}));
    const QStringList texts = messages.Texts();
    EXPECT_FALSE(texts.join('\n').contains(kCode)) << texts.join('\n').toStdString();
    const std::optional<TCouponMatch> match = TCouponMatches(Dm()).FindLast(CouponRow(), {kSeason});
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->DiorgNo, dNo);
    EXPECT_EQ(match->Ghpedoyxos, home);
    EXPECT_EQ(match->Filojenoymenh, away);
}

} // namespace
