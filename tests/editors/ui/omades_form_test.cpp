/*
 * Tests the team editor window against a test database holding three countries. Open creates the
 * window and runs its show and activation in order, and ChooseCountry switches the team list to
 * one country. Edits go through the navigator buttons and the grid model, and deletes through
 * SpeedButton1 with a queued answer for the confirmation box. The tests read the database back
 * with SQL and check the messages_ recorder. Because form_ is a QPointer, it becomes null once the
 * window is destroyed.
 */
#include "editors/reference_editors_fixture.h"
#include "editors/ui/omades_form.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "support/qstring_printer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace {

// Texts the team rules must show word for word.
const QString EnglishNameRequired = "Πρέπει να καταχωρήσετε και το αγγλικό όνομα.";
const QString TeamExists = "Η Ομάδα αυτή υπάρχει!";
const QString TeamInCompetition =
    "Δεν μπορείτε να διαγράψετε την ομάδα.Υπάρχουν καταχωρημένες εγγραφές στις διοργανώσεις.";

class OmadesFormTest : public ReferenceEditorsTest
{
protected:
    void SetUp() override
    {
        ReferenceEditorsTest::SetUp();
        italy_ = AddCountry("Ιταλία");
        greece_ = AddCountry("Ελλάδα");
        england_ = AddCountry("Αγγλία");
    }
    void TearDown() override
    {
        // form_ is null here if the test already destroyed the window.
        if (form_)
            form_->done(mrCancel);
        // Runs the pending deferred deletes so the window is gone before the fixture's teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReferenceEditorsTest::TearDown();
    }

    // Opens the window as the menu does (its first show, then its activation).
    void Open()
    {
        form_ = OmadesForm();
        form_->show();
        // Activation is called by hand after the show, in the menu's order.
        form_->FormActivate();
    }

    void ChooseCountry(const QString &name)
    {
        form_->CmbKrath->setCurrentText(name);
        // The change handler is run directly after the text is set, so the grid follows the chosen
        // country.
        form_->CmbKrathChange();
    }

    // Types a team into a new row and presses the post button.
    void EnterTeam(const QString &name, const QString &enName)
    {
        form_->DBNavigator1->Button(nbInsert)->click();
        // Column 0 is the Greek name and column 1 the English name.
        form_->DBGrid1->Model().SetCellText(0, name);
        form_->DBGrid1->Model().SetCellText(1, enName);
        form_->DBNavigator1->Button(nbPost)->click();
    }

    QStringList ShownTeams()
    {
        QStringList names;
        for (int row = 0; row < form_->DBGrid1->Model().rowCount(); ++row)
            names << form_->DBGrid1->CellText(row, 0);
        return names;
    }

    int TeamRows(const QString &name)
    {
        return Count(R"(SELECT COUNT(*) FROM "Omades" WHERE "Name" = ?1)", {name});
    }

    // Puts the cursor on the team and presses the delete button with the answer given.
    void DeleteTeam(const QString &name, const QString &enName, int answer)
    {
        // Locates by both names, since the same Greek name may belong to teams of different
        // countries.
        ASSERT_TRUE(Dm().Omades.Locate("Name;EnName", {name, enName}));
        // The queued answer goes to the confirmation box that the delete button brings up.
        messages_.QueueAnswer(answer);
        form_->SpeedButton1->click();
    }

    QPointer<TOmadesForm> form_;
    int italy_ = 0;
    int greece_ = 0;
    int england_ = 0;
};

TEST_F(OmadesFormTest, ListsTheCountriesAlphabeticallyAndShowsTheFirstCountrysTeams)
{
    AddTeam(england_, "Άρσεναλ", "Arsenal");
    AddTeam(greece_, "Ολυμπιακός", "Olympiakos");
    AddTeam(england_, "Τσέλσι", "Chelsea");

    Open();

    EXPECT_EQ(form_->windowTitle(), "Καταχώρηση-Αλλαγή Ομάδων");
    EXPECT_EQ(form_->Label1->text(), "Κράτος");
    EXPECT_EQ(form_->SpeedButton1->text(), "D");
    EXPECT_EQ(form_->SpeedButton1->toolTip(), "Διαγραφή");
    // The countries were added as Italy, Greece, England but are listed in alphabetical order.
    ASSERT_EQ(form_->CmbKrath->count(), 3);
    EXPECT_EQ(form_->CmbKrath->itemText(0), "Αγγλία");
    EXPECT_EQ(form_->CmbKrath->itemText(1), "Ελλάδα");
    EXPECT_EQ(form_->CmbKrath->itemText(2), "Ιταλία");
    EXPECT_EQ(form_->CmbKrath->currentIndex(), 0);
    // The country dataset stands on the first listed country, and that country's teams are the
    // ones shown.
    EXPECT_EQ(Dm().Krath.FieldByName("RecNo").AsInteger(), england_);
    EXPECT_EQ(ShownTeams(), QStringList({"Άρσεναλ", "Τσέλσι"}));
    ASSERT_EQ(form_->DBGrid1->Columns().Count(), 3);
    EXPECT_EQ(form_->DBGrid1->Columns()[0].Caption(), "Ελληνική Ονομασία");
    EXPECT_EQ(form_->DBGrid1->Columns()[1].Caption(), "Αγγλική Ονομασία");
    EXPECT_EQ(form_->DBGrid1->Columns()[2].Caption(), "Όνομα Κουπονιού");
    EXPECT_EQ(form_->DBGrid1->Columns()[2].FieldName(), "OPAPName");
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(form_->DBGrid1->Columns()[column].Width, 250) << column;
    // No delete, cancel or refresh button is visible; deleting goes through SpeedButton1.
    EXPECT_EQ(form_->DBNavigator1->VisibleButtons(),
              TButtonSet({nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbEdit, nbPost}));
    for (int i = 0; i <= int(nbRefresh); ++i)
        EXPECT_EQ(form_->DBNavigator1->Button(TNavigateBtn(i))->icon().cacheKey(),
                  form_->ImageList1.at(i).cacheKey());
}

TEST_F(OmadesFormTest, SwitchingTheCountryShowsItsTeamsAndANewTeamBelongsToIt)
{
    AddTeam(england_, "Άρσεναλ", "Arsenal");
    AddTeam(greece_, "Ολυμπιακός", "Olympiakos");
    Open();

    ChooseCountry("Ελλάδα");
    EXPECT_EQ(ShownTeams(), QStringList({"Ολυμπιακός"}));

    EnterTeam("Παναθηναϊκός", "Panathinaikos");

    EXPECT_EQ(messages_.Count(), 0);
    const QList<QVariantList> stored =
        Rows(R"(SELECT "KratosNo", "TeamNo" FROM "Omades" WHERE "Name" = 'Παναθηναϊκός')");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).at(0).toInt(), greece_);
    // Two teams were stored before, one in each of two countries, and the new team gets number 3.
    EXPECT_EQ(stored.at(0).at(1).toInt(), 3);
    EXPECT_EQ(ShownTeams(), QStringList({"Ολυμπιακός", "Παναθηναϊκός"}));
}

// The coupon name of a stored team is edited in place like its other names, and a new team is
// entered with it; the coupon analyses find the teams only through it.
TEST_F(OmadesFormTest, TheCouponNameIsEditedAndStoredLikeTheOtherNames)
{
    AddTeam(greece_, "Ολυμπιακός", "Olympiakos");
    Open();
    ChooseCountry("Ελλάδα");

    form_->DBNavigator1->Button(nbEdit)->click();
    form_->DBGrid1->Model().SetCellText(2, "ΟΛΥΜΠΙΑΚΟΣ");
    form_->DBNavigator1->Button(nbPost)->click();
    form_->DBNavigator1->Button(nbInsert)->click();
    form_->DBGrid1->Model().SetCellText(0, "Άρης");
    form_->DBGrid1->Model().SetCellText(1, "Aris");
    form_->DBGrid1->Model().SetCellText(2, "ΑΡΗΣ");
    form_->DBNavigator1->Button(nbPost)->click();

    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('\n').toStdString();
    EXPECT_EQ(Rows(R"(SELECT "Name", "OPAPName" FROM "Omades" ORDER BY "TeamNo")"),
              (QList<QVariantList>{{"Ολυμπιακός", "ΟΛΥΜΠΙΑΚΟΣ"}, {"Άρης", "ΑΡΗΣ"}}));
    QStringList shown;
    for (int row = 0; row < form_->DBGrid1->Model().rowCount(); ++row)
        shown << form_->DBGrid1->CellText(row, 2);
    // Shown in the order of the Greek names, not the order of storing.
    EXPECT_EQ(shown, QStringList({"ΑΡΗΣ", "ΟΛΥΜΠΙΑΚΟΣ"})) << "in the order of the teams' names";
}

TEST_F(OmadesFormTest, TheTeamRulesRefuseAMissingEnglishNameAndADuplicateWithTheirMessages)
{
    AddTeam(greece_, "Ολυμπιακός", "Olympiakos");
    Open();
    ChooseCountry("Ελλάδα");

    struct Case
    {
        QString name;
        QString enName;
        QString message;
    };
    // A blank English name and one made only of spaces are both refused. A duplicate Greek name
    // without an English name gets the English-name message, and only a full duplicate gets
    // TeamExists.
    const Case cases[] = {{"Άρης", "", EnglishNameRequired},
                          {"Άρης", "  ", EnglishNameRequired},
                          {"Ολυμπιακός", "", EnglishNameRequired},
                          {"Ολυμπιακός", "Olympiakos", TeamExists}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.name + "/" + c.enName).toStdString());
        messages_.Clear();
        EnterTeam(c.name, c.enName);

        ASSERT_EQ(messages_.Count(), 1);
        EXPECT_EQ(messages_.Last().text, c.message);
        // A refused row stays in insert state; it is cancelled so the next case starts from
        // browse.
        EXPECT_EQ(Dm().Omades.State(), TDataSetState::dsInsert);
        Dm().Omades.Cancel();
    }
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Omades")"), 1);

    // The same Greek name in another country is another team.
    ChooseCountry("Ιταλία");
    EnterTeam("Ολυμπιακός", "Olympiakos");
    EXPECT_EQ(TeamRows("Ολυμπιακός"), 2);
}

TEST_F(OmadesFormTest, ATeamOfAnyCompetitionIsNotDeleted)
{
    const int olympiakos = AddTeam(greece_, "Ολυμπιακός", "Olympiakos");
    const int katNo = AddCategory("Α Εθνική", greece_);
    // The team belongs only to an older competition; the current one has no teams.
    const int older = AddCompetition(katNo, "2003-04", 16);
    AddCompetitionTeam(older, olympiakos);
    // The current competition is another one, without the team.
    const int current = AddCompetition(katNo, "2004-05", 16);
    ASSERT_TRUE(Dm().Diorganvseis.Locate("DNo", {current}));
    Open();
    ChooseCountry("Ελλάδα");
    messages_.Clear();

    DeleteTeam("Ολυμπιακός", "Olympiakos", mrYes);

    EXPECT_EQ(TeamRows("Ολυμπιακός"), 1);
    // Two messages come up: the confirmation, which has No as its default button, and then the
    // refusal.
    ASSERT_EQ(messages_.Count(), 2);
    EXPECT_EQ(messages_.Calls().at(0).text, "Επιβεβαιώστε τη διαγραφή");
    EXPECT_EQ(messages_.Calls().at(0).caption, "Διαγραφή");
    EXPECT_EQ(messages_.Calls().at(0).icon, mtConfirmation);
    EXPECT_EQ(messages_.Calls().at(0).defaultButton, mbNo);
    EXPECT_EQ(messages_.Last().text, TeamInCompetition);
}

TEST_F(OmadesFormTest, ATeamOfNoCompetitionIsDeletedAfterYesAndOnlyThatRecord)
{
    // A name with an apostrophe must still be found and deleted, and only its own record removed.
    AddTeam(greece_, "Ο'Νηλ", "O'Neil");
    AddTeam(greece_, "Άρης", "Aris");
    Open();
    ChooseCountry("Ελλάδα");

    // Answering No keeps the team.
    DeleteTeam("Άρης", "Aris", mrNo);
    EXPECT_EQ(TeamRows("Άρης"), 1);

    DeleteTeam("Ο'Νηλ", "O'Neil", mrYes);
    EXPECT_EQ(TeamRows("Ο'Νηλ"), 0);
    EXPECT_EQ(TeamRows("Άρης"), 1);
    // After deleting, the team dataset stays open and shows the one remaining team.
    EXPECT_TRUE(Dm().Omades.Active());
    EXPECT_EQ(ShownTeams(), QStringList({"Άρης"}));
    // One confirmation for each of the two deletes.
    EXPECT_EQ(messages_.Count(), 2);
}

TEST_F(OmadesFormTest, DeletingATeamNotStoredYetDropsIt)
{
    AddTeam(greece_, "Άρης", "Aris");
    Open();
    ChooseCountry("Ελλάδα");
    // A typed row that is not posted yet; deleting it only cancels the insert.
    form_->DBNavigator1->Button(nbInsert)->click();
    form_->DBGrid1->Model().SetCellText(0, "ΠΑΟΚ");

    messages_.QueueAnswer(mrYes);
    form_->SpeedButton1->click();

    EXPECT_EQ(Dm().Omades.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(TeamRows("Άρης"), 1);
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Omades")"), 1);
}

TEST_F(OmadesFormTest, ClosingUnfiltersTheTeamsAndDestroysTheWindow)
{
    AddTeam(greece_, "Άρης", "Aris");
    Open();
    // Opening the window leaves the team dataset filtered to one country.
    ASSERT_TRUE(Dm().Omades.Filtered());

    form_->close();
    // The window is deleted on close, so running the deferred deletes nulls form_; a later
    // OmadesForm call gives a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(Dm().Omades.Filtered());
    EXPECT_TRUE(form_.isNull());
    form_ = OmadesForm();
    EXPECT_FALSE(form_.isNull());
}

} // namespace
