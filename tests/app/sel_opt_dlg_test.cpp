/*
 * Tests of the start-up selection dialog TSelOptDlg and of the settings it reads and writes. The
 * fixture fills the data module's tables with one Krath row, two categories and their
 * competitions, then drives the dialog through FormShow, combo activation, list selection and
 * OKBtnClick. The checks look at the filter left on Competitions(), the current competition row
 * and the "Options" section of the registry key. Messages the dialog raises go to the
 * MessageRecorder member instead of being shown. The last two tests use MainWindowTest, where the
 * main window brings the dialog up itself.
 */
#include "app/sel_opt_dlg.h"

#include "app/main_window_fixture.h"
#include "app/tip_form.h"
#include "data/competition_choice.h"
#include "data/data_module.h"
#include "platform/core/message_recorder.h"
#include "platform/core/registry.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/db_lookup_list.h"
#include "support/test_database.h"
#include "support/test_environment.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program's data module on a fresh data folder with two categories: a league with three
// seasons (matches in the newest two) and a cup with one. The dialog is driven through its
// handlers, never shown for real.
class SelOptDlgTest : public testing::Test
{
protected:
    // Each Post leaves the new row current, so keys read right after a Post, such as RecNo and
    // KatNo, belong to the row just added.
    void SetUp() override
    {
        RegisterTestAlias();
        TTavrolinDM &dm = TavrolinDM();
        for (TTable *table : Tables())
            table->Open();
        Post(dm.Krath, {{"Name", "Ελλάδα"}});
        // The new Krath row's RecNo becomes the Kratos of both categories below.
        const QVariant greece = dm.Krath.FieldByName("RecNo").Value();
        Post(dm.Kathgories, {{"GrName", "Α' ΕΘΝΙΚΗ"}, {"Kratos", greece}, {"Typos", 0}});
        league_ = dm.Kathgories.FieldByName("KatNo").AsInteger();
        // The seasons go in this order, so the league's last season is "2005-06". The cup's
        // "2004'05" already exists by then, so AddCompetition reuses that Periodos row instead of
        // posting it twice.
        for (const char *season : {"2003-04", "2004'05", "2005-06"})
            AddCompetition(league_, season);
        Post(dm.Kathgories, {{"GrName", "ΚΥΠΕΛΛΟ"}, {"Kratos", greece}, {"Typos", 1}});
        cup_ = dm.Kathgories.FieldByName("KatNo").AsInteger();
        // The cup's single competition is the last Diorganvseis row posted, and FormShow later
        // narrows to its category.
        cupDNo_ = AddCompetition(cup_, "2004'05");
        // The league's 2004'05 season has matches up to matchday 7.
        ASSERT_TRUE(dm.Diorganvseis.Locate("KatNo;Periodos", {league_, "2004'05"}));
        const int dNo = dm.Diorganvseis.FieldByName("DNo").AsInteger();
        QList<int> teams;
        for (const char *name : {"Ολυμπιακός", "ΑΕΚ"}) {
            Post(dm.Omades, {{"Name", name}, {"EnName", name}});
            // The competition dNo is made current again before each POmades row is posted.
            ASSERT_TRUE(dm.Diorganvseis.Locate("DNo", {dNo}));
            Post(dm.POmades, {{"TeamNo", dm.Omades.FieldByName("TeamNo").Value()}, {"DiorNo", dNo}});
            // teams holds POmades RecNo values, not Omades TeamNo values; the matches below refer
            // to these entries.
            teams.append(dm.POmades.FieldByName("RecNo").AsInteger());
        }
        // Matches on matchdays 3 and 7. The highest, 7, is what OK stores as Agvnistikh for this
        // competition.
        for (const int day : {3, 7})
            Post(dm.Agvnes, {{"DiorgNo", dNo},
                             {"Agvnistikh", day},
                             {"Ghpedoyxos", teams[0]},
                             {"Filojenoymenh", teams[1]},
                             {"Omilos", 0},
                             {"Date", QDate(2004, 9, day)}});
        // Messages raised while the tables are filled are dropped, so each test sees only the
        // dialog's own messages.
        messages.Clear();
    }

    // The filter is cleared before closing, so the next SetUp opens unfiltered tables; the
    // database closes last.
    void TearDown() override
    {
        for (TTable *table : Tables()) {
            table->SetFiltered(false);
            table->SetFilter(QString());
            table->Close();
        }
        TavrolinDM().TavrolinDb.Close();
    }

    static QList<TTable *> Tables()
    {
        TTavrolinDM &dm = TavrolinDM();
        return {&dm.Krath,        &dm.Kathgories, &dm.Periodos, &dm.Omades,
                &dm.Diorganvseis, &dm.POmades,    &dm.Agvnes};
    }

    // Adds a competition of category katNo for season, posting the Periodos row only when it is
    // missing, and returns the new DNo.
    int AddCompetition(int katNo, const QString &season)
    {
        TTavrolinDM &dm = TavrolinDM();
        if (!dm.Periodos.Locate("Periodos", {season}))
            Post(dm.Periodos, {{"Periodos", season}});
        EXPECT_TRUE(dm.Kathgories.Locate("KatNo", {katNo}));
        Post(dm.Diorganvseis, {{"KatNo", katNo},
                               {"Periodos", season},
                               {"Omades", 2},
                               {"Nikh", 3},
                               {"Isop", 1},
                               {"Htta", 0},
                               {"Rounds", 2},
                               {"Typos", 0}});
        return dm.Diorganvseis.FieldByName("DNo").AsInteger();
    }

    // An ASSERT here only leaves this helper, not the calling test. A failed Post names the table
    // in the report.
    static void Post(TDataSet &data, const QList<std::pair<QString, QVariant>> &values)
    {
        ASSERT_TRUE(data.Append());
        for (const auto &[name, value] : values)
            data.FieldByName(name).SetValue(value);
        ASSERT_TRUE(data.Post()) << data.DisplayTableName().toStdString();
    }

    // The list's rows as shown text, top to bottom.
    static QStringList Items(const TDBLookupListBox *list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items.append(list->item(row)->text());
        return items;
    }

    // The registry key the dialog writes its choice to, under the section "Options".
    static TRegIniFile Options() { return TRegIniFile("Software\\Tavrolin\\Diorganvsh"); }

    TTable &Competitions() { return TavrolinDM().Diorganvseis; }

    MessageRecorder messages;
    // Declared after messages, so the recorder exists before the dialog is built and outlives it.
    TSelOptDlg dialog;
    int league_ = 0, cup_ = 0, cupDNo_ = 0;
};

// With a fresh registry the choice is empty, tips are shown and the end flag is off. Once NameD
// and NameP are written, CurrentChoice reads them back as the pair.
TEST(GeneralSettingsTest, FreshRegistryGivesTheDefaults)
{
    EXPECT_EQ(tav::data::CurrentChoice(), tav::data::CompetitionChoice{});
    EXPECT_TRUE(ReadShowTips());
    EXPECT_FALSE(ReadEndFlag());
    // As an earlier run left them.
    TRegIniFile options("Software\\Tavrolin\\Diorganvsh");
    options.WriteString("Options", "NameD", "Α' ΕΘΝΙΚΗ");
    options.WriteString("Options", "NameP", "2004'05");
    EXPECT_EQ(tav::data::CurrentChoice(), (tav::data::CompetitionChoice{"Α' ΕΘΝΙΚΗ", "2004'05"}));
}

// FormShow narrows to the category of the last competition row, the cup, filters Competitions on
// its KatNo and selects its season.
TEST_F(SelOptDlgTest, ShowNarrowsToTheLastCompetitionsCategoryAndSelectsItsLastSeason)
{
    dialog.FormShow();

    EXPECT_EQ(dialog.windowTitle(), QString("ΕΠΙΛΟΓΗ ΔΙΟΡΓΑΝΩΣΗΣ - ΠΕΡΙΟΔΟΥ"));
    EXPECT_EQ(dialog.DBLookupComboBox1->Text(), QString("ΚΥΠΕΛΛΟ"));
    EXPECT_EQ(Competitions().Filter(), QString("KatNo=%1").arg(cup_));
    EXPECT_TRUE(Competitions().Filtered());
    EXPECT_EQ(Items(dialog.DBLookupListBox1), QStringList{"2004'05"});
    EXPECT_EQ(dialog.DBLookupListBox1->SelectedText(), QString("2004'05"));
}

TEST_F(SelOptDlgTest, ChoosingACategoryOffersItsSeasons)
{
    dialog.FormShow();

    // Emitting activated with the index findText returns stands in for the user picking the
    // league.
    emit dialog.DBLookupComboBox1->activated(dialog.DBLookupComboBox1->findText("Α' ΕΘΝΙΚΗ"));

    EXPECT_EQ(Competitions().Filter(), QString("KatNo=%1").arg(league_));
    EXPECT_EQ(Items(dialog.DBLookupListBox1), (QStringList{"2003-04", "2004'05", "2005-06"}));
    // The newest of the league's three seasons is selected.
    EXPECT_EQ(dialog.DBLookupListBox1->SelectedText(), QString("2005-06"));
}

TEST_F(SelOptDlgTest, OkRemembersTheChoiceAndLeavesTheCompetitionsUnfilteredOnIt)
{
    dialog.FormShow();
    emit dialog.DBLookupComboBox1->activated(dialog.DBLookupComboBox1->findText("Α' ΕΘΝΙΚΗ"));
    // Row 1 is "2004'05", the league season that has matches.
    dialog.DBLookupListBox1->setCurrentRow(1);

    dialog.OKBtnClick();

    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    // Exactly these three keys are written, as ReadSection lists them.
    EXPECT_EQ(Options().ReadSection("Options"), (QStringList{"Agvnistikh", "NameD", "NameP"}));
    EXPECT_EQ(Options().ReadString("Options", "NameD", ""), QString("Α' ΕΘΝΙΚΗ"));
    EXPECT_EQ(Options().ReadString("Options", "NameP", ""), QString("2004'05"));
    EXPECT_EQ(Options().ReadInteger("Options", "Agvnistikh", -1), 7);
    EXPECT_FALSE(Competitions().Filtered());
    EXPECT_TRUE(Competitions().Filter().isEmpty());
    // 4 rows: three league seasons plus the cup's one, all visible once the filter is off. The
    // current row is the chosen competition.
    EXPECT_EQ(Competitions().RecordCount(), 4);
    EXPECT_EQ(Competitions().FieldValues("KatNo;Periodos"), QVariant(QVariantList{league_, "2004'05"}));
}

// FormShow leaves the cup selected; it has no matches, so the stored matchday is 0 and the cup's
// row stays current.
TEST_F(SelOptDlgTest, CompetitionWithoutMatchesIsRememberedWithMatchdayZero)
{
    dialog.FormShow();

    dialog.OKBtnClick();

    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(Options().ReadInteger("Options", "Agvnistikh", -1), 0);
    EXPECT_EQ(Competitions().FieldByName("DNo").AsInteger(), cupDNo_);
}

TEST_F(SelOptDlgTest, IncompleteOrUnknownChoiceKeepsTheDialogOpen)
{
    dialog.FormShow();
    dialog.DBLookupListBox1->clearSelection();
    dialog.OKBtnClick();
    EXPECT_EQ(messages.Texts(), QStringList{"Πρέπει να επιλέξετε διοργάνωση και περίοδο!"});

    // The category shown is not the one the seasons were listed for.
    dialog.DBLookupListBox1->setCurrentRow(0);
    // The league does have a "2004'05" competition, yet the competitions are still filtered on the
    // cup, so OK finds no row for the pair.
    dialog.DBLookupComboBox1->SetKeyValue(league_);
    messages.Clear();
    dialog.OKBtnClick();
    EXPECT_EQ(messages.Texts(),
              QStringList{"Δεν υπάρχουν στοιχεία για τη διοργάνωση και περίοδο που επιλέξατε!"});

    // After either refusal the result stays 0, the filter is kept and nothing is written to the
    // registry.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(Competitions().Filtered());
    EXPECT_TRUE(Options().ReadSection("Options").isEmpty());
}

TEST_F(SelOptDlgTest, EscapeDoesNotEndTheDialog)
{
    dialog.FormShow();
    // reject leaves the result at 0.
    dialog.reject();
    EXPECT_EQ(dialog.result(), 0);
}

// The main window shows the dialog at its first showing, modal to the whole program.
TEST_F(MainWindowTest, FirstShowBringsUpTheStartUpChoice)
{
    // The fixture's main window has already shown the dialog by the time the test starts.
    EXPECT_TRUE(SelOptDlg()->isVisible());
    EXPECT_EQ(SelOptDlg()->windowModality(), Qt::ApplicationModal);

    // Nothing to choose in an empty database: OK lets the user through with nothing written.
    SelOptDlg()->OKBtnClick();
    // The empty database gives no competition to locate, yet OK hides the dialog without a
    // message.
    EXPECT_FALSE(SelOptDlg()->isVisible());
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_FALSE(TavrolinDM().Diorganvseis.Filtered());
    EXPECT_TRUE(TRegIniFile("Software\\Tavrolin\\Diorganvsh").ReadSection("Options").isEmpty());
}

// The start-up choice is wide enough for its whole title, measured in the bold of title bars with
// room for the icon and the two buttons beside it, and its controls stay inside.
TEST_F(MainWindowTest, StartUpChoiceShowsItsWholeTitle)
{
    TSelOptDlg &dialog = *SelOptDlg();
    ASSERT_TRUE(dialog.isVisible());
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // For example, a title 200 pixels wide in bold with a line height of 16 needs a dialog at
    // least 264 pixels wide.
    EXPECT_GE(dialog.width(), metrics.horizontalAdvance(dialog.windowTitle()) + 4 * metrics.height());
    // Only direct children that are visible must lie wholly inside the dialog's rectangle.
    for (QWidget *child : dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) {
            EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->metaObject()->className();
        }
    }
    // A real mouse click on OK closes the dialog.
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
