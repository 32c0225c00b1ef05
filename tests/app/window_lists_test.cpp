// The lists of seasons a window fills from the database, as the windows stand once the program has
// made them: data stored after they were filled is listed when the window comes back.
#include "analysis/ui/agvn_analysis_frm.h"
#include "analysis/ui/auto_baum_form.h"
#include "analysis/ui/pin_form.h"
#include "analysis/ui/stat_frm.h"
#include "coupons/ui/make_user_kup_frm.h"
#include "coupons/ui/sel_period_frm.h"
#include "editors/agvnes_form_fixture.h"
#include "editors/ui/agvn_enhm_form.h"
#include "editors/ui/agvn_save_form.h"
#include "shared/mass_save_form.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <functional>

namespace {

// A window and its list of seasons.
struct TListWindow
{
    const char *name;
    std::function<QWidget *()> window;
    std::function<QWidget *()> seasons;
    // A window that stays open beside the others is also filled again when brought to the front.
    bool modeless = false;
};

QStringList TextsOf(QWidget *list)
{
    QStringList texts;
    if (auto *items = qobject_cast<QListWidget *>(list))
        for (int row = 0; row < items->count(); ++row)
            texts.append(items->item(row)->text());
    if (auto *combo = qobject_cast<QComboBox *>(list))
        for (int row = 0; row < combo->count(); ++row)
            texts.append(combo->itemText(row));
    return texts;
}

const TListWindow ListWindows[] = {
    {"Ανάλυση Αγώνων", [] { return &AgvnAnalysisFrm(); }, [] { return AgvnAnalysisFrm().PeriodCombo; }, true},
    {"Ενημέρωση Βαθμολογιών", [] { return AutoBaumForm(); }, [] { return AutoBaumForm()->PeriodCombo; }},
    {"Στατιστικά", [] { return StatFrm(); }, [] { return StatFrm()->PeriodCombo; }},
    {"Φόρμα", [] { return PinForm(); }, [] { return PinForm()->PeriodCombo; }},
    {"Κουπόνι χρήστη", [] { return MakeUserKupFrm(); }, [] { return MakeUserKupFrm()->PeriodCombo; }},
    {"Περίοδοι κουπονιών", [] { return SelPeriodFrm(); }, [] { return SelPeriodFrm()->PeriodCombo; }},
    {"Μαζικό σώσιμο", [] { return MassSaveForm(); }, [] { return MassSaveForm()->PeriodCombo; }},
    {"Ενημέρωση αποτελεσμάτων", [] { return AgvnEnhmForm(); }, [] { return AgvnEnhmForm()->PeriodCombo; }},
    {"Σώσιμο Αγώνων", [] { return AgvnSaveForm(); }, [] { return AgvnSaveForm()->PeriodCombo; }},
};

class WindowListsTest : public MatchListTest
{
protected:
    void SetUp() override
    {
        MatchListTest::SetUp();
        const int country = AddCountry("Ελλάδα");
        category_ = AddCategory("Α Εθνική", country);
        AddCompetition(country, category_, "2004-05", 4);
        RememberChoice("Α Εθνική", "2004-05");
    }

    int category_ = 0;
};

// Each window is filled, a season with a competition is stored as another window stores it, and
// the window, shown again or brought to the front, lists it.
TEST_F(WindowListsTest, AWindowShownAgainListsTheSeasonsStoredSinceItWasFilled)
{
    const std::pair<const char *, std::function<void(QWidget *)>> comebacks[] = {
        {"shown again",
         [](QWidget *window) {
             window->hide();
             window->show();
         }},
        {"brought to the front",
         [](QWidget *window) {
             QWidget other;
             other.show();
             QApplication::setActiveWindow(&other);
             QApplication::setActiveWindow(window);
         }},
    };
    int season = 2030;
    for (const auto &comeback : comebacks) {
        for (const TListWindow &list : ListWindows) {
            if (comeback.first == std::string("brought to the front") && !list.modeless)
                continue;
            SCOPED_TRACE(std::string(list.name) + ", " + comeback.first);
            QWidget *window = list.window();
            window->show();
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
            ++season;
            const QString added = QString("%1-%2").arg(season).arg(season % 100 + 1, 2, 10, QChar('0'));
            ASSERT_FALSE(TextsOf(list.seasons()).contains(added));

            ProgramDataModuleTest::AddCompetition(category_, added, 4);
            comeback.second(window);
            QCoreApplication::processEvents();

            EXPECT_TRUE(TextsOf(list.seasons()).contains(added))
                << TextsOf(list.seasons()).join(' ').toStdString();
            window->hide();
        }
    }
}

} // namespace
