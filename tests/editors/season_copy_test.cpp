/*
 * Checks CopySeasonMatches, which copies one season's matches from Agvnes into a table named after
 * the season: the first run creates that table with its indexes and inserts every match, and later
 * runs update the rows already there. SeasonCopyTest builds two competitions of the season with
 * three matches each, plus one match of the next season that must stay out. SourceRows and
 * CopiedRows read the same Copied fields in the same order from both tables, so equal lists mean a
 * faithful copy. Other tests cover season texts that are refused before anything is written,
 * single matches the season's table cannot store, and a database that refuses every write, where
 * the whole copy is undone.
 */
#include "editors/season_copy.h"

#include "editors/refused_writes.h"
#include "platform/db/sqlite_statement.h"
#include "support/data_module_test_base.h"

using namespace tav::editors;

namespace {

const QString Season = QStringLiteral("2004-05");
// The name SeasonTableName is expected to give for Season: "2004-05" loses its dash and follows
// "Agvnes", as the forms test also checks.
const QString SeasonTable = QStringLiteral("Agvnes200405");
// The copied fields, in the order the tests compare them.
const QString Copied =
    QStringLiteral("DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, HmGGoals, HmFGoals, "
                   "TelGGoals, TelFGoals, Date, GTeamNo, FTeamNo, Time, OPAPAr, AP1, APX, AP2");

// Two competitions of the season with three matches each, and one of the next season.
class SeasonCopyTest : public ProgramDataModuleTest
{
protected:
    // Matches 1 and 2 of each competition get results and match 3 gets none, so the copy has to
    // carry null goals as well as set ones.
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int greece = AddCountry("Ελλάδα");
        const int first = AddCategory("Α' ΕΘΝΙΚΗ", greece);
        const int second = AddCategory("Β' ΕΘΝΙΚΗ", greece);
        // Each pass appends one entry, so index 0 of seasonCompetitions and seasonTeams is the
        // first category and index 1 is the second; the later tests rely on this.
        for (const int katNo : {first, second}) {
            const int dNo = AddCompetition(katNo, Season, 3);
            // Later expectations name a team "Ομάδα <competition number>-<position>", with
            // positions counted from 1.
            const QList<int> teams = AddCompetitionTeams(greece, dNo, 3, "Ομάδα %1-%2", "Team %1-%2");
            AddMatch(dNo, 1, teams[0], teams[1], QDate(2004, 9, 12), 1, 0);
            AddMatch(dNo, 2, teams[1], teams[2], QDate(2004, 9, 19), 2, 2);
            AddMatch(dNo, 3, teams[2], teams[0], QDate(2004, 9, 26));
            seasonCompetitions.append(dNo);
            seasonTeams.append(teams);
        }
        // Only matchday 1 of each season competition gets these values. The next season's
        // matchday-1 match is added after this update, so it keeps them empty.
        Sql("UPDATE Agvnes SET Time = '18:30:00', OPAPAr = 7, AP1 = 1.85, APX = 3.2, AP2 = 4.5 "
            "WHERE Agvnistikh = 1");
        // Its match is dated 2005 and must never reach the season's table, which the first-copy
        // test checks by date.
        const int next = AddCompetition(first, "2005-06", 2);
        const QList<int> nextTeams = AddCompetitionTeams(greece, next, 2, "Άλλη %1-%2", "Other %1-%2");
        AddMatch(next, 1, nextTeams[0], nextTeams[1], QDate(2005, 9, 11), 0, 0);
    }

    // Binds values by position, in list order, and executes at once. It is used both on Agvnes and
    // directly on the season's table.
    void Sql(const QString &sql, const QVariantList &values = {})
    {
        DbConnection::Lease statement = Dm().TavrolinDb.Connection().Statement(sql);
        statement->BindAll(values);
        statement->Execute();
    }

    // The season's matches as the matches table holds them, and as the season's table holds them.
    QList<QVariantList> SourceRows()
    {
        // Ordering by DiorgNo and then Agvnistikh gives a total order here, because each
        // competition has matchdays 1 to 3 once each. CopiedRows uses the same order, so the lists
        // compare row by row.
        return Rows(QString("SELECT %1 FROM Agvnes WHERE DiorgNo IN (?1, ?2) ORDER BY DiorgNo, Agvnistikh")
                        .arg(Copied),
                    {seasonCompetitions[0], seasonCompetitions[1]});
    }
    QList<QVariantList> CopiedRows()
    {
        // Reads every row of the season's table, so any row that is no season match has to be
        // removed before comparing with SourceRows.
        return Rows(QString("SELECT %1 FROM %2 ORDER BY DiorgNo, Agvnistikh").arg(Copied, SeasonTable));
    }

    bool SeasonTableExists() { return Dm().TavrolinDb.TableExists(SeasonTable); }

    QList<int> seasonCompetitions;
    QList<QList<int>> seasonTeams;
};

// The three accepted forms give no refusal text and a table named from their digits, for example
// "2004-2005" gives "Agvnes20042005".
TEST_F(SeasonCopyTest, SeasonsNameTheirTableOnlyInTheYearForms)
{
    struct Case
    {
        QString season;
        QString table;
    };
    for (const Case &c :
         {Case{"2004", "Agvnes2004"}, Case{"2004-05", "Agvnes200405"}, Case{"2004-2005", "Agvnes20042005"}}) {
        EXPECT_EQ(SeasonRefusal(c.season), QString()) << c.season.toStdString();
        EXPECT_EQ(SeasonTableName(c.season), c.table);
    }
}

// A text that is empty or only spaces gets the no-season message. Every other bad text gets
// badForm filled with the text exactly as typed, so a leading space is refused rather than
// trimmed.
TEST_F(SeasonCopyTest, BadSeasonTextsAreRefusedAndTouchNothing)
{
    // Snapshots taken before any case runs, to prove afterwards that no refused text created a
    // table or changed a match.
    const QStringList tablesBefore = Dm().TavrolinDb.GetTableNames();
    const QList<QVariantList> matchesBefore = Rows("SELECT * FROM Agvnes ORDER BY GameNo");
    const QString noSeason = "Δεν επιλέξατε περίοδο.\nΕπιλέξτε την περίοδο των αγώνων που θα μεταφερθούν.";
    const QString badForm = "Η περίοδος \"%1\" δεν μπορεί να δώσει όνομα σε αρχείο αγώνων.\n"
                            "Δεκτές μορφές περιόδου: 2004, 2004-05 ή 2004-2005.";
    struct Case
    {
        QString season;
        QString message;
    };
    const Case cases[] = {
        {"", noSeason},
        {"   ", noSeason},
        {"2004'05", badForm.arg("2004'05")},
        {"04-05", badForm.arg("04-05")},
        {"2004-5", badForm.arg("2004-5")},
        {"2004/05", badForm.arg("2004/05")},
        {"2004-005", badForm.arg("2004-005")},
        {" 2004-05", badForm.arg(" 2004-05")},
        {"2004-05\"; DROP TABLE Agvnes; --", badForm.arg("2004-05\"; DROP TABLE Agvnes; --")},
        {"２００４", badForm.arg("２００４")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.season.toStdString());
        EXPECT_EQ(SeasonRefusal(c.season), c.message);
        // CopySeasonMatches must throw ESeasonCopyError carrying the same message that
        // SeasonRefusal returns. Reaching the next line means it went on to copy.
        try {
            CopySeasonMatches(Dm().TavrolinDb, c.season);
            ADD_FAILURE() << "copied";
        } catch (const ESeasonCopyError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    EXPECT_EQ(Dm().TavrolinDb.GetTableNames(), tablesBefore);
    EXPECT_EQ(Rows("SELECT * FROM Agvnes ORDER BY GameNo"), matchesBefore);
}

TEST_F(SeasonCopyTest, FirstCopyCreatesTheTableWithItsIndexesAndCopiesEveryMatchOfTheSeason)
{
    ASSERT_FALSE(SeasonTableExists());
    // The callback is called once per copied match with (done, total), so six matches give six
    // calls that end at (6, 6).
    QList<std::pair<int, int>> progress;
    const TSeasonCopyResult result =
        CopySeasonMatches(Dm().TavrolinDb, Season, [&progress](int done, int total) {
            progress.append({done, total});
        });

    EXPECT_EQ(result.TableName, SeasonTable);
    EXPECT_TRUE(result.Created);
    // Two competitions of three matches each; the next season's match is not counted.
    EXPECT_EQ(result.Inserted, 6);
    EXPECT_EQ(result.Updated, 0);
    EXPECT_EQ(progress.size(), 6);
    EXPECT_EQ(progress.last(), std::make_pair(6, 6));
    EXPECT_EQ(CopiedRows(), SourceRows());
    // mid(12) skips DiorgNo through FTeamNo, leaving Time, OPAPAr, AP1, APX and AP2. The first row
    // is matchday 1 of the first competition, which SetUp gave these values.
    EXPECT_EQ(CopiedRows().first().mid(12), (QVariantList{"18:30:00", 7, 1.85, 3.2, 4.5}));

    // The table as the database file holds it.
    const TTableDef stored = ReadTableDef(Dm().TavrolinDb.Handle(), SeasonTable);
    const TTableDef wanted = SeasonTableDef(SeasonTable);
    // Eighteen stored fields against the seventeen that Copied names. GameNo, which GamenoInd
    // indexes and the second-copy test reads, is in the table but outside the compared list.
    ASSERT_EQ(stored.Fields.size(), 18);
    for (int i = 0; i < wanted.Fields.size(); ++i) {
        SCOPED_TRACE(wanted.Fields[i].Name.toStdString());
        EXPECT_EQ(stored.Fields[i].Name, wanted.Fields[i].Name);
        EXPECT_EQ(stored.Fields[i].DataType, wanted.Fields[i].DataType);
        // Only Agvnistikh is declared required; the left-out test depends on this.
        EXPECT_EQ(stored.Fields[i].Required, wanted.Fields[i].Name == "Agvnistikh");
    }
    const TIndexDef *primary = stored.PrimaryIndex();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->Fields, "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh;Omilos");
    const std::pair<const char *, const char *> indexes[] = {
        {"AutoEnhm1", "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh"},
        {"EnhmInd", "DiorgNo;Ghpedoyxos;Filojenoymenh"},
        {"GamenoInd", "GameNo"},
        {"MainInd", "DiorgNo;Agvnistikh;Omilos;Date"},
        {"DiorgDateInd", "DiorgNo;Date"},
        {"DateInd", "Date"},
        {"GTeamDate", "GteamNo;Date"},
        {"FTeamDate", "FteamNo;Date"},
        {"GNoFNoDateInd", "GteamNo;FteamNo;Date"},
    };
    // One more than the named indexes, for the primary index that Indexes also holds.
    EXPECT_EQ(stored.Indexes.size(), qsizetype(std::size(indexes)) + 1);
    for (const auto &[name, fields] : indexes) {
        const TIndexDef *index = stored.FindIndex(name);
        ASSERT_NE(index, nullptr) << name;
        EXPECT_EQ(index->Fields, fields) << name;
        EXPECT_FALSE(index->IsUnique()) << name;
    }
    // The next season's match stays out.
    EXPECT_EQ(Count("SELECT count(*) FROM Agvnes200405 WHERE Date >= '2005-01-01'"), 0);
}

TEST_F(SeasonCopyTest, SecondCopyUpdatesEveryMatchInsteadOfAddingIt)
{
    CopySeasonMatches(Dm().TavrolinDb, Season);
    // GameNo values before the second copy; updating rows in place must leave each row's GameNo as
    // it was.
    const QList<QVariantList> numbersBefore = Rows("SELECT GameNo FROM Agvnes200405 ORDER BY GameNo");
    // A result entered since, and a row of the season's table that is no match any more.
    Sql("UPDATE Agvnes SET TelGGoals = 3, TelFGoals = 1 WHERE Agvnistikh = 3");
    // A row with no counterpart in Agvnes. It counts neither as inserted nor as updated, and the
    // test removes it itself before comparing.
    Sql("INSERT INTO Agvnes200405 (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos) VALUES (99, 1, 1, "
        "2, 0)");

    const TSeasonCopyResult result = CopySeasonMatches(Dm().TavrolinDb, Season);

    EXPECT_FALSE(result.Created);
    EXPECT_EQ(result.Inserted, 0);
    EXPECT_EQ(result.Updated, 6);
    Sql("DELETE FROM Agvnes200405 WHERE DiorgNo = 99");
    EXPECT_EQ(CopiedRows(), SourceRows()) << "the new results are copied, nothing twice";
    EXPECT_EQ(Rows("SELECT GameNo FROM Agvnes200405 ORDER BY GameNo"), numbersBefore);
}

TEST_F(SeasonCopyTest, AMatchThatCannotBeStoredIsLeftOutAndTheCopyGoesOn)
{
    // Matches without matchday, one of each competition: the season's table requires one.
    for (int index : {0, 1}) {
        // Each inserted match has a null Agvnistikh, which the season's table requires, so both
        // are refused one by one while the six other matches still go in.
        Sql("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, Date) "
            "VALUES (?1, NULL, ?2, ?3, 0, '2004-10-03')",
            {seasonCompetitions[index], seasonTeams[index][0], seasonTeams[index][2]});
    }
    // The expected description: category, season, the empty-matchday wording, both team names and
    // the date as dd/MM/yyyy.
    const auto described = [this](int index, const char *category) {
        return QString("%1 2004-05, αγωνιστική (κενή), Ομάδα %2-1 - Ομάδα %2-3, 03/10/2004")
            .arg(category)
            .arg(seasonCompetitions[index]);
    };
    const QString reason = "Το πεδίο 'Agvnistikh' του πίνακα Agvnes200405 πρέπει να έχει τιμή";

    QStringList told;
    // An empty progress callback; the second callback is told about each left-out match in copy
    // order.
    const TSeasonCopyResult result = CopySeasonMatches(
        Dm().TavrolinDb, Season, {}, [&](const TLeftOutMatch &match) { told.append(match.Match); });
    EXPECT_EQ(told, (QStringList{described(0, "Α' ΕΘΝΙΚΗ"), described(1, "Β' ΕΘΝΙΚΗ")}));
    ASSERT_EQ(result.LeftOut.size(), 2);
    EXPECT_EQ(result.LeftOut[1].Reason, reason);
    // The refused rows do not count, and every storable match is still inserted.
    EXPECT_EQ(result.Inserted, 6);
    EXPECT_FALSE(Dm().TavrolinDb.InTransaction());
    // Every other match is stored whole, none of the refused ones in part.
    Sql("DELETE FROM Agvnes WHERE Agvnistikh IS NULL");
    EXPECT_EQ(CopiedRows(), SourceRows());
    // Shows the expected layout of LeftOutMessage: a count line, then one "description: reason"
    // line per match, joined by newlines with none at the end.
    EXPECT_EQ(LeftOutMessage(result.LeftOut), "Δεν μεταφέρθηκαν 2 αγώνες:\n" + described(0, "Α' ΕΘΝΙΚΗ") +
                                                  ": " + reason + "\n" + described(1, "Β' ΕΘΝΙΚΗ") + ": " +
                                                  reason);
}

// The season's table filled to its last byte when the disk is made full: padding matches of a
// competition of no season, then their coupon number (no index holds it) grown a byte at a time.
const TTableFill SeasonTableFill{
    R"(INSERT INTO "Agvnes200405" ("DiorgNo", "Agvnistikh", "Ghpedoyxos", "Filojenoymenh", "Omilos")
       VALUES (999, ?1, 1, 2, 0))",
    R"(UPDATE "Agvnes200405" SET "OPAPAr" = CASE ?2 WHEN 0 THEN 2 WHEN 1 THEN 200 WHEN 2 THEN 70000 )"
    R"(ELSE 20000000 END WHERE rowid = ?1)",
    4};

class SeasonCopyRefusedTest : public SeasonCopyTest, public testing::WithParamInterface<TRefusal>
{
};

// A database that takes no more writes would refuse every match after the one it refused: the
// copy stops at that match, names it and why, and keeps nothing of itself.
TEST_P(SeasonCopyRefusedTest, TheDatabaseRefusingAMatchStopsTheCopyAndKeepsNothingOfIt)
{
    // The first copy fills the table, so the second copy is six updates plus one insert for the
    // match added below.
    CopySeasonMatches(Dm().TavrolinDb, Season);
    // A result changed in place (no longer record) and a match added since: with the disk full
    // the results still fit, the new record does not.
    Sql("UPDATE Agvnes SET TelGGoals = 3 WHERE Agvnistikh = 2");
    const int first = seasonCompetitions[0];
    AddMatch(first, 4, seasonTeams[0][1], seasonTeams[0][0], QDate(2004, 10, 3), 1, 1);
    // Applies the parameter's refusal to the database. For a full disk it uses SeasonTableFill to
    // fill the season's table first.
    Refuse(Dm().TavrolinDb, GetParam(), SeasonTableFill);
    const QString seasonRows = "SELECT rowid, " + Copied + " FROM Agvnes200405 ORDER BY rowid";
    // Includes rowid, so a row that was rewritten or moved would also show as a difference.
    const QList<QVariantList> before = Rows(seasonRows);

    // A read-only database refuses the first write, which is matchday 1 of the first competition
    // (teams 1 and 2). A full disk lets the in-place result updates through and refuses the new
    // matchday-4 record (teams 2 and 1).
    const QString stoppedAt =
        GetParam() == TRefusal::ReadOnly
            ? QString("Α' ΕΘΝΙΚΗ 2004-05, αγωνιστική 1, Ομάδα %1-1 - Ομάδα %1-2, 12/09/2004").arg(first)
            : QString("Α' ΕΘΝΙΚΗ 2004-05, αγωνιστική 4, Ομάδα %1-2 - Ομάδα %1-1, 03/10/2004").arg(first);
    int leftOut = 0;
    try {
        CopySeasonMatches(Dm().TavrolinDb, Season, {}, [&leftOut](const TLeftOutMatch &) { ++leftOut; });
        ADD_FAILURE() << "the copy went through";
    } catch (const ESeasonCopyError &error) {
        EXPECT_TRUE(error.Message().startsWith("Η μεταφορά σταμάτησε στον αγώνα " + stoppedAt + ": "))
            << error.what();
        EXPECT_TRUE(error.Message().contains(RefusalWords(GetParam()))) << error.what();
        EXPECT_TRUE(error.Message().endsWith("\nΔεν μεταφέρθηκε κανένας αγώνας.")) << error.what();
    }
    // A refused write stops the copy with one exception; unlike an unstorable match, it is not
    // passed to the left-out callback.
    EXPECT_EQ(leftOut, 0) << "no match is told as left out one by one";
    EXPECT_FALSE(Dm().TavrolinDb.InTransaction());
    // Also covers the updates that succeeded before the refusal, which must be rolled back with
    // the rest.
    EXPECT_EQ(Rows(seasonRows), before) << "the results changed before the stop are undone too";
}

// Each case is named by RefusalName, so test names show which refusal failed.
INSTANTIATE_TEST_SUITE_P(Refusals, SeasonCopyRefusedTest,
                         testing::Values(TRefusal::ReadOnly, TRefusal::FullDisk),
                         [](const testing::TestParamInfo<TRefusal> &info) {
                             return std::string(RefusalName(info.param));
                         });

} // namespace
