#include "couponstats/ui/kupstat_frm.h"

#include "controls/styled/sty_button.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/modal_runner.h"
#include "support/data_module_test_base.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

struct SeasonCase
{
    const char *chosenSeason;
    int loadedRows;
    bool explained;
};

void PrintTo(const SeasonCase &c, std::ostream *out)
{
    *out << c.chosenSeason;
}

class SpecialFirstPageSeasonsTest : public ProgramDataModuleTest,
                                    public testing::WithParamInterface<SeasonCase>
{
protected:
    // Entering the reference data confirms itself in message boxes.
    MessageRecorder messages;
    EmptyAutoListHere autoList_;
};

// Opening a coupon through the picker, the seasons and the filter: where none of the coupon's
// categories has a competition in the chosen season the page says so instead of staying empty.
TEST_P(SpecialFirstPageSeasonsTest, EmptyLoadSaysWhyWhenNoCompetitionIsInTheSeason)
{
    const SeasonCase c = GetParam();
    const int country = AddCountry("Αγγλία");
    AddCompetition(AddCouponCategory("ΑΓΓ", country, "ΑΓΓ"), "2003-04", 20);
    AddSeason("2004-05");
    WriteCouponFile(CouponFile("12_20050101_20050102.kup"),
                    {{"3", "ΑΓΓ", "3,00", "", ""}, {"7", "ΑΓΓ", "3,00", "", ""}}, 38354.0);
    messages.Clear();
    messages.SetDefaultAnswer(mrYes);

    TKupstatFrm &page = *KupstatFrm();
    ScriptedModalRunner runner([&c](QDialog &dialog) {
        return OpenFirstCouponForSeason(dialog, QString::fromUtf8(c.chosenSeason));
    });
    page.InitGrid(); // as the menu makes it ready before showing it
    page.show();
    QTest::mouseClick(page.BBtnOpen, Qt::LeftButton);
    page.hide();

    int loaded = 0;
    for (int row = 1; row < page.SGrd->RowCount(); ++row)
        loaded += page.SGrd->Cells(kCodeColumn, row).trimmed().isEmpty() ? 0 : 1;
    EXPECT_EQ(loaded, c.loadedRows);
    const QStringList texts = messages.Texts();
    const bool explained = std::any_of(texts.begin(), texts.end(), [&c](const QString &text) {
        return text.contains("καμία κατηγορία του κουπονιού δεν έχει διοργάνωση") &&
               text.contains(QString::fromUtf8(c.chosenSeason));
    });
    EXPECT_EQ(explained, c.explained) << texts.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seasons, SpecialFirstPageSeasonsTest,
                         testing::Values(SeasonCase{"2004-05", 0, true}, SeasonCase{"2003-04", 2, false}));

} // namespace
