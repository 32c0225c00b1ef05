/*
 * Tests how the data module creates, checks and opens its SQLite database. A first open creates
 * every table of TavrolinTableDefs with matching fields and indexes and stamps the schema version,
 * while an existing file keeps its rows and any tables of its own. Most tests change the file
 * behind the module's back with raw SQL: dropped tables, a foreign constraint, a missing key,
 * rowid-less tables, triggers and views, or another program's file. They then recreate the module,
 * reopen, and check the single warning or the thrown error and whether writes are refused. The
 * helper functions build the expected texts, which must match the module's wording exactly,
 * including the data folder path.
 */
#include "data_module_fixture.h"

#include "data/schema_tables.h"
#include "data/table_differences.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"
#include "support/another_tool.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sqlite3.h>

using namespace tav::data;

namespace {

int UserVersion(sqlite3 *db)
{
    SqliteStatement version(db, "PRAGMA user_version");
    return version.Step() ? int(version.Int64(0)) : -1;
}

} // namespace

TEST_F(DataModuleTest, AFreshDataFolderGetsEveryTableOnFirstOpen)
{
    // Nothing is connected before a table opens: the first Open below is what connects and creates
    // the file.
    EXPECT_FALSE(Dm().TavrolinDb.Connected());
    EXPECT_FALSE(Dm().Agvnes.Active());
    Dm().Periodos.Open();
    TDatabase &db = Dm().TavrolinDb;
    ASSERT_TRUE(db.Connected());
    // Compares the created file with every definition field by field in order, so a reordered,
    // retyped or no-longer-required field fails here.
    for (const TTableDef &def : TavrolinTableDefs()) {
        SCOPED_TRACE(def.Name.toStdString());
        ASSERT_TRUE(db.TableExists(def.Name));
        const std::shared_ptr<const TTableDef> stored = db.Connection().TableDef(def.Name);
        ASSERT_EQ(stored->Fields.size(), def.Fields.size());
        for (int i = 0; i < def.Fields.size(); ++i) {
            EXPECT_EQ(stored->Fields.at(i).Name, def.Fields.at(i).Name);
            EXPECT_EQ(stored->Fields.at(i).DataType, def.Fields.at(i).DataType);
            EXPECT_EQ(stored->Fields.at(i).Required, def.Fields.at(i).Required);
        }
        for (const TIndexDef &index : def.Indexes) {
            // A primary index is found through PrimaryIndex and any other index by its name;
            // uniqueness and descending order must match as well as the field list.
            const TIndexDef *found =
                index.Has(ixPrimary) ? stored->PrimaryIndex() : stored->FindIndex(index.Name);
            ASSERT_NE(found, nullptr) << index.Name.toStdString();
            EXPECT_EQ(found->Fields, index.Fields);
            EXPECT_EQ(found->IsUnique(), index.IsUnique()) << index.Name.toStdString();
            EXPECT_EQ(found->Has(ixDescending), index.Has(ixDescending)) << index.Name.toStdString();
        }
    }
    EXPECT_EQ(UserVersion(db.Handle()), TavrolinSchemaVersion);

    // Competitions take their type from their category: the two known types are there at once.
    Dm().TyposKathg.Open();
    // A fresh database already holds exactly two category types, with ids 0 and 1.
    ASSERT_EQ(Dm().TyposKathg.RecordCount(), 2);
    EXPECT_EQ(Dm().TyposKathg.Lookup("Id", {0}, "Name").toString(), QString::fromUtf8("Πρωτάθλημα"));
    EXPECT_EQ(Dm().TyposKathg.Lookup("Id", {1}, "Name").toString(), QString::fromUtf8("Κύπελο"));
}

TEST_F(DataModuleTest, TheSchemaNamesTheIndexesThatWindowsSelect)
{
    // The lookup is expected to accept a name with a ".DB" suffix and a name in other case, and to
    // return null for an unknown table.
    const TTableDef *agvnes = TavrolinTableDef("Agvnes.DB");
    ASSERT_NE(agvnes, nullptr);
    for (const char *name : {"FTeamDate", "AutoEnhm1", "DateInd", "EnhmInd", "GNoFNoDateInd", "GTeamDate",
                             "MainInd", "GamenoInd", "DiorgDateInd"})
        EXPECT_NE(agvnes->FindIndex(name), nullptr) << name;
    // Index fields are a semicolon-separated list in key order.
    EXPECT_EQ(agvnes->FindIndex("MainInd")->Fields, "DiorgNo;Agvnistikh;Omilos;Date");
    const TTableDef *diorg = TavrolinTableDef("diorganvseis");
    ASSERT_NE(diorg, nullptr);
    // PerKatInd must be unique while TeamInd must not be.
    EXPECT_TRUE(diorg->FindIndex("PerKatInd")->IsUnique());
    EXPECT_FALSE(TavrolinTableDef("Omades")->FindIndex("TeamInd")->IsUnique());
    EXPECT_EQ(TavrolinTableDef("PerOmades")->FindIndex("diar")->Fields, "DiorNo;RecNo");
    EXPECT_EQ(TavrolinTableDef("Missing"), nullptr);
}

TEST_F(DataModuleTest, AnExistingDatabaseKeepsItsDataAndItsOwnTables)
{
    // OpenTables creates the file. Extra then stands for a table of a newer layout, and dropping
    // BETBRAIN for an older file that lacks a later table.
    OpenTables();
    AddSeason("2004-05");
    // A table of a newer layout, and a table that is missing from an older file.
    ExecSql(Dm().TavrolinDb.Handle(), "CREATE TABLE Extra (X INTEGER); INSERT INTO Extra VALUES (7)");
    Dm().TavrolinDb.DeleteTable("BETBRAIN");
    // A new module over the same file, so the next Open runs the checks for an existing database.
    RecreateModule();
    Dm().Periodos.Open();
    EXPECT_EQ(Dm().Periodos.RecordCount(), 1);
    // BETBRAIN is made again with no message at all, while the later test that drops Agvnes and
    // TeamStat expects a warning naming them.
    EXPECT_TRUE(Dm().TavrolinDb.TableExists("BETBRAIN"));
    EXPECT_TRUE(messages_.Calls().isEmpty()) << "an older file gets a later table without a word";
    // The foreign table Extra and its row survive the reopening untouched.
    SqliteStatement extra(Dm().TavrolinDb.Handle(), "SELECT X FROM Extra");
    ASSERT_TRUE(extra.Step());
    EXPECT_EQ(extra.Int64(0), 7);
}

TEST_F(DataModuleTest, OpeningAllSharedDatasetsOfAnEmptyDatabase)
{
    // Opens every shared dataset of a new database; each must be bound to session "Session1_1" and
    // database "Tavrolin".
    for (TTable *table :
         {&Dm().Periodos, &Dm().Kathgories, &Dm().Krath, &Dm().Omades, &Dm().Diorganvseis, &Dm().POmades,
          &Dm().Agvnes, &Dm().TeamStat, &Dm().TeamNames, &Dm().LookUpTable, &Dm().TyposKathg, &Dm().Deltia,
          &Dm().TblUptoDateAgvn, &Dm().GamePeriods, &Dm().CheckAgvnes}) {
        SCOPED_TRACE(table->TableName().toStdString());
        table->Open();
        // Only the category types come filled: the two the program knows.
        EXPECT_EQ(table->IsEmpty(), table != &Dm().TyposKathg);
        EXPECT_EQ(table->SessionName(), "Session1_1");
        EXPECT_EQ(table->DatabaseName(), "Tavrolin");
    }
    // CheckAgvnes is a second dataset over the Agvnes table and must be read-only.
    EXPECT_EQ(Dm().CheckAgvnes.TableName(), "Agvnes");
    EXPECT_FALSE(Dm().CheckAgvnes.CanModify());
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

TEST_F(DataModuleTest, SharedQueriesRunWithTheirParameters)
{
    // Builds one country, category and season, a competition with two teams, and a 2–1 match. On a
    // new database the competition and the match both get number 1, which the literal 1s below
    // rely on.
    OpenTables();
    const int country = AddCountry("Ελλάδα");
    const int kat = AddCategory("Α' Εθνική", country);
    AddSeason("2004-05");
    const QList<int> teams = AddCompetitionWithTeams(country, kat, "2004-05", 2);
    ASSERT_TRUE(InsertMatch(1, 1, teams[0], teams[1], QDate(2004, 9, 12), 2, 1));

    // Each query gets its parameters set before Open.
    Dm().QryDiorg.ParamByName("Period1").SetAsString("2004-05");
    Dm().QryDiorg.Open();
    EXPECT_EQ(Dm().QryDiorg.FieldByName("GrName").AsString(), "Α' Εθνική");
    Dm().QryStat.ParamByName("PDNo").SetAsInteger(1);
    Dm().QryStat.Open();
    EXPECT_EQ(Dm().QryStat.RecordCount(), 1);
    Dm().CurrDeltQuery.ParamByName("GameNo").SetAsInteger(1);
    Dm().CurrDeltQuery.ParamByName("NowDate").SetAsDate(QDate(2005, 1, 1));
    Dm().CurrDeltQuery.Open();
    // Expected empty, since the setup adds nothing this query could return.
    EXPECT_TRUE(Dm().CurrDeltQuery.IsEmpty());
    // These queries take no parameters and must each return at least one row from the data added
    // above.
    for (TQuery *query : {&Dm().QryPeriod, &Dm().PlegmaQuery, &Dm().Query1, &Dm().PLQry}) {
        query->Open();
        EXPECT_FALSE(query->IsEmpty());
    }
}

TEST_F(DataModuleTest, ReferenceTablesComeInTheirListOrders)
{
    OpenTables();
    for (const char *season : {"2003-04", "2005-06", "2004-05"})
        AddSeason(season);
    // Seasons list newest first: of the three added out of order, 2005-06 comes first.
    Dm().Periodos.First();
    EXPECT_EQ(Dm().Periodos.FieldByName("Periodos").AsString(), "2005-06");
    const int greece = AddCountry("Ελλάδα");
    AddCountry("Αγγλία");
    AddCategory("Γ' Εθνική", greece);
    AddCategory("α' εθνική", greece);
    // A binary order would put Γ (U+0393) before α (U+03B1). Expecting the lower-case name first
    // shows that the category order ignores case.
    Dm().Kathgories.First();
    EXPECT_EQ(Dm().Kathgories.FieldByName("GrName").AsString(), "α' εθνική");
    // Countries come by name, so Αγγλία precedes Ελλάδα.
    Dm().Krath.First();
    EXPECT_EQ(Dm().Krath.FieldByName("Name").AsString(), "Αγγλία");
}

// The module says nothing when it is created: the start-up reports the missing alias once, when
// it opens the data, with the reason the opening gives.
TEST(DataModuleAliasTest, AMissingAliasIsReportedByNameWhenATableOpens)
{
    // A bare module without the fixture: creating it must show no message, and the first Open must
    // throw, naming the alias "Tavrolin" and mentioning ormandel.
    MessageRecorder messages;
    TTavrolinDM dm;
    EXPECT_EQ(messages.Count(), 0);
    try {
        dm.Periodos.Open();
        FAIL() << "opened without an alias";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().startsWith("Δεν βρέθηκε η συντόμευση βάσης δεδομένων \"Tavrolin\"."));
        EXPECT_TRUE(error.Message().contains("ormandel"));
    }
    // After the throw the table stays closed.
    EXPECT_FALSE(dm.Periodos.Active());
}

// A database of the program that lost tables says which, before they are made again empty, so
// that the user can bring their data back from a backup.
TEST_F(DataModuleTest, ADatabaseThatLacksTablesNamesThemBeforeItGoesOn)
{
    // Drops two program tables, then expects one warning that names both in order and gives the
    // file's path, while the rows of Periodos stay.
    OpenTables();
    AddSeason("2004-05");
    Dm().TavrolinDb.DeleteTable("Agvnes");
    Dm().TavrolinDb.DeleteTable("TeamStat");
    RecreateModule();
    Dm().Periodos.Open();
    ASSERT_EQ(messages_.Calls().size(), 1);
    EXPECT_EQ(messages_.Last().icon, mtWarning);
    EXPECT_EQ(messages_.Last().text,
              "Στη βάση δεδομένων λείπουν πίνακες του προγράμματος: Agvnes, TeamStat.\n"
              "Οι πίνακες αυτοί δημιουργούνται τώρα κενοί. Αν είχαν δεδομένα, επαναφέρετε τα αρχεία της "
              "βάσης από αντίγραφο ασφαλείας (Βοηθητικά, Επαναφορά (Restore) Αρχείων).\n"
              "Αρχείο της βάσης δεδομένων: " +
                  TestDataFolder() + "/tavrolin.sqlite");
    EXPECT_EQ(Dm().Periodos.RecordCount(), 1);
    EXPECT_TRUE(Dm().TavrolinDb.TableExists("Agvnes"));

    // Said once: the tables are there from then on.
    RecreateModule();
    Dm().Periodos.Open();
    EXPECT_EQ(messages_.Calls().size(), 1);
}

// A database file of another program, named by the alias, is refused as it opens: nothing of the
// program's is written into it, not even the header's journal mode.
TEST_F(DataModuleTest, ADatabaseOfAnotherProgramIsRefusedAndLeftAsItWas)
{
    // Writes a file of another program at the database's path with plain sqlite3 and keeps its
    // bytes, to compare them after the refused open.
    const QString file = TestDataFolder() + "/tavrolin.sqlite";
    QDir().mkpath(TestDataFolder());
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        ExecSql(db, "CREATE TABLE Customers (Id INTEGER PRIMARY KEY, Name TEXT); "
                    "INSERT INTO Customers (Name) VALUES ('Acme')");
        sqlite3_close(db);
    }
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    // The open must throw, and the message lists the foreign tables it found.
    try {
        Dm().Periodos.Open();
        FAIL() << "the file of another program opened as the program's database";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(
            error.Message(),
            "Το αρχείο " + file +
                " δεν είναι βάση δεδομένων του προγράμματος: δεν έχει κανέναν από τους πίνακές του, μόνο "
                "άλλους (Customers).\n"
                "Το αρχείο δεν άλλαξε. Ελέγξτε ότι η συντόμευση της βάσης δεδομένων (πρόγραμμα ormandel) "
                "δείχνει στον φάκελο δεδομένων του προγράμματος, ή επαναφέρετε τα αρχεία από αντίγραφο "
                "ασφαλείας.");
    }
    // After the refusal the database is not connected and the table is closed.
    EXPECT_FALSE(Dm().TavrolinDb.Connected());
    EXPECT_FALSE(Dm().Periodos.Active());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The file must be byte-for-byte unchanged, and no other file (hidden ones included, such as a
    // journal) may appear in the folder.
    EXPECT_EQ(original.readAll(), bytes);
    EXPECT_EQ(QDir(TestDataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"tavrolin.sqlite"});
}

namespace {

// Remedy sentence shared by the write refusal and by the rowid-less table case.
const char *const kBackupThenRestore =
    "Κάντε αντιγραφή των αρχείων της βάσης (Βοηθητικά, Αντιγραφή (Backup) Αρχείων) και έπειτα επαναφορά "
    "τους από το αντίγραφο αυτό (Βοηθητικά, Επαναφορά (Restore) Αρχείων): στο αντίγραφο οι πίνακες γίνονται "
    "όπως τους δημιουργεί το πρόγραμμα, με όλα τα δεδομένα.";

// Expected opening warning: named lists the differences found, tables the tables that take no
// writes, and the file path under TestDataFolder ends it.
QString NotAsMadeWithWritesRefused(const QString &named, const QString &tables)
{
    return "Οι πίνακες της βάσης δεδομένων δεν είναι όπως τους δημιουργεί το πρόγραμμα: " + named +
           ".\n"
           "Ένα αντίγραφο ασφαλείας του προγράμματος (Βοηθητικά, Αντιγραφή (Backup) Αρχείων) έχει τους "
           "πίνακες "
           "όπως τους δημιουργεί το πρόγραμμα, με όλα τα δεδομένα: η επαναφορά του (Βοηθητικά, Επαναφορά "
           "(Restore) Αρχείων) τους διορθώνει στη βάση. Ώσπου να γίνει αυτό, το πρόγραμμα δεν γράφει στους "
           "πίνακες " +
           tables +
           ", όπου οι εγγραφές του θα χάνονταν, θα άλλαζαν ή θα έμεναν χωρίς κλειδί χωρίς να φαίνεται.\n"
           "Αρχείο της βάσης δεδομένων: " +
           TestDataFolder() + "/tavrolin.sqlite";
}

// Expected message of the EDBEngineError thrown by a write to a refused table.
QString WriteRefused(const QString &table, const QString &named)
{
    return "Το πρόγραμμα δεν γράφει στον πίνακα " + table +
           " της βάσης δεδομένων, γιατί δεν είναι όπως τον δημιουργεί το πρόγραμμα: " + named +
           ". Εκεί οι εγγραφές του θα χάνονταν, θα άλλαζαν ή θα έμεναν χωρίς κλειδί χωρίς να φαίνεται.\n" +
           kBackupThenRestore + "\nΑρχείο της βάσης δεδομένων: " + TestDataFolder() + "/tavrolin.sqlite";
}

} // namespace

// Another tool gave the matches one more column that replaces rows on every write with its default,
// as an import's writes are: the constraint is named as the database opens, once, as triggers are,
// and the program stores no match while it is there rather than say it stored one the engine replaced.
TEST_F(DataModuleTest, AConstraintOfAnotherToolOnTheProgramsTableIsNamedAsTheDatabaseOpens)
{
    // Stores one match before the table is changed, so the end can check that it survived every
    // refused write.
    OpenTables();
    const int country = AddCountry("Ελλάδα");
    const int dNo = AddCompetition(AddCategory("Α Εθνική", country), "2004-05", 4);
    const QList<int> teams = AddCompetitionTeams(country, dNo, 4, "Ομάδα %1 %2", "Team %1 %2");
    AddMatch(dNo, 1, teams[0], teams[1], QDate(2004, 9, 12), 1, 0);
    // Every new row gets z = 1, and UNIQUE ON CONFLICT REPLACE then deletes the row already
    // holding 1. Each insert would silently replace the previous match.
    AddColumnAsAnotherToolDoes(Dm().TavrolinDb.Handle(), "Agvnes",
                               "z INTEGER DEFAULT 1 UNIQUE ON CONFLICT REPLACE");
    messages_.Clear();
    RecreateModule();
    OpenTables();
    // The differences are named in one line, with the constraint's own text as written in SQL.
    const QString named = "περιορισμός «UNIQUE ON CONFLICT REPLACE» της στήλης z του πίνακα Agvnes";
    ASSERT_EQ(messages_.Calls().size(), 1) << messages_.Texts().join("\n---\n").toStdString();
    EXPECT_EQ(messages_.Last().icon, mtWarning);
    EXPECT_EQ(messages_.Last().text, NotAsMadeWithWritesRefused(named, "Agvnes"));

    // Closing the database and reopening Agvnes connects again in the same run; the message count
    // must stay at one.
    Dm().TavrolinDb.Close();
    Dm().Agvnes.Close();
    Dm().Agvnes.Open();
    EXPECT_EQ(messages_.Calls().size(), 1) << messages_.Texts().join('\n').toStdString();

    // Before, the second match replaced the first: both were reported stored, one was kept.
    for (const auto &write : std::initializer_list<std::function<void()>>{
             [&] { InsertMatch(dNo, 1, teams[2], teams[3]); },
             [&] { ExecSql(Dm().TavrolinDb.Handle(), "UPDATE Agvnes SET TelGGoals = 2"); }}) {
        // Both the dataset insert and a raw UPDATE through the handle must throw the same refusal,
        // so the block holds below the dataset layer too. Cancel drops the insert left pending.
        try {
            write();
            ADD_FAILURE() << "the write went through";
        } catch (const EDBEngineError &error) {
            EXPECT_EQ(error.Message(), WriteRefused("Agvnes", named));
        }
        Dm().Agvnes.Cancel();
    }
    // Only the match from before the change remains, with its score unchanged.
    EXPECT_EQ(Rows("SELECT DiorgNo, Ghpedoyxos, TelGGoals FROM Agvnes"),
              QList<QVariantList>({{dNo, teams[0], 1}}));
    // The other tables take writes as ever.
    AddSeason("2005-06");
}

// Another tool left the matches without their key: the next import would store every match without
// the number by which the coupon work finds it. The opening names what is missing, and the program
// stores no match until a backup and its restore make the table as the program makes it.
TEST_F(DataModuleTest, AProgramTableWithoutItsKeyIsNamedAndTakesNoWrites)
{
    // Rebuilds Agvnes with the same columns but without the primary key on GameNo and without any
    // index.
    OpenTables();
    ExecSql(
        Dm().TavrolinDb.Handle(),
        "DROP TABLE Agvnes; CREATE TABLE Agvnes (DiorgNo INTEGER, Agvnistikh SMALLINT, Ghpedoyxos INTEGER, "
        "Filojenoymenh INTEGER, Omilos SMALLINT, GameNo INTEGER, HmGGoals SMALLINT, HmFGoals SMALLINT, "
        "TelGGoals SMALLINT, TelFGoals SMALLINT, Date DATETEXT, GTeamNo INTEGER, FTeamNo INTEGER, "
        "Time TIMETEXT, OPAPAr INTEGER, AP1 FLOAT, APX FLOAT, AP2 FLOAT)");
    messages_.Clear();
    RecreateModule();
    OpenTables();
    // One warning that begins with the missing key and then the missing indexes, in that order.
    ASSERT_EQ(messages_.Calls().size(), 1) << messages_.Texts().join("\n---\n").toStdString();
    const QString missingKey =
        "λείπει ο περιορισμός «PRIMARY KEY AUTOINCREMENT» της στήλης GameNo του πίνακα "
        "Agvnes";
    EXPECT_TRUE(messages_.Last().text.startsWith(
        "Οι πίνακες της βάσης δεδομένων δεν είναι όπως τους δημιουργεί το πρόγραμμα: " + missingKey +
        ", λείπει το ευρετήριο (index) Agvnes@ του πίνακα Agvnes, λείπει το ευρετήριο (index) Agvnes@@unique "
        "του πίνακα Agvnes, λείπει το ευρετήριο (index) Agvnes@AutoEnhm1 του πίνακα Agvnes"))
        << messages_.Last().text.toStdString();
    // Even a raw insert through the handle is refused, and its error begins with the same
    // differences.
    try {
        ExecSql(Dm().TavrolinDb.Handle(), "INSERT INTO Agvnes (DiorgNo) VALUES (1)");
        ADD_FAILURE() << "a match was stored without its number";
    } catch (const EDBEngineError &error) {
        EXPECT_TRUE(
            error.Message().startsWith("Το πρόγραμμα δεν γράφει στον πίνακα Agvnes της βάσης δεδομένων, "
                                       "γιατί δεν είναι όπως τον δημιουργεί το πρόγραμμα: " +
                                       missingKey + ", λείπει το ευρετήριο (index) Agvnes@@unique"))
            << error.Message().toStdString();
    }
    // The refused insert stored nothing.
    EXPECT_EQ(Count("SELECT count(*) FROM Agvnes"), 0);
}

// A table another tool made without row ids, or with a column named as the row id, cannot be walked
// by the program's cursors: the opening says so and names what mends it, rather than a failure that a
// retry would not mend.
TEST_F(DataModuleTest, AProgramTableWithoutRowIdsRefusesTheOpeningWithTheRemedy)
{
    // Each case pairs the SQL that breaks row ids with the expected difference name and the remedy
    // the message must give.
    struct Case
    {
        const char *madeBy;
        QString named;
        QString remedy;
    };
    const Case cases[] = {
        {"ALTER TABLE Kathgories ADD COLUMN RowID TEXT",
         "στήλη RowID του πίνακα Kathgories, με το όνομα του αριθμού γραμμής",
         "Δώστε στη στήλη με το όνομα του αριθμού γραμμής (rowid) άλλο όνομα, με το πρόγραμμα που την "
         "πρόσθεσε."},
        {"CREATE TABLE Copied (KatNo INTEGER, GrName VARCHAR(50), EnName VARCHAR(50), ItName VARCHAR(50), "
         "Kratos INTEGER, Kode VARCHAR(1), Isxys SMALLINT, Symbol VARCHAR(5), Typos SMALLINT, OPAP "
         "VARCHAR(3), "
         "PRIMARY KEY (KatNo)) WITHOUT ROWID; INSERT INTO Copied SELECT * FROM Kathgories; DROP TABLE "
         "Kathgories; "
         "ALTER TABLE Copied RENAME TO Kathgories",
         "επιλογή «WITHOUT ROWID» του πίνακα Kathgories", kBackupThenRestore},
    };
    // One category is stored first so that the mended case can compare rows with those before the
    // change.
    OpenTables();
    AddCategory("Α Εθνική", AddCountry("Ελλάδα"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.madeBy);
        // Each case starts from a recreated module and reads the categories as they are before its
        // change.
        RecreateModule();
        OpenTables();
        const QList<QVariantList> categories = Rows("SELECT * FROM Kathgories ORDER BY KatNo");
        ExecSql(Dm().TavrolinDb.Handle(), QString::fromUtf8(c.madeBy));
        // Closing makes the next Open check the changed file again.
        Dm().TavrolinDb.Close();
        RecreateModule();
        try {
            Dm().Kathgories.Open();
            ADD_FAILURE() << "the opening went on";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.Message(),
                      "Η βάση δεδομένων έχει πίνακες σε μορφή με την οποία το πρόγραμμα δεν δουλεύει: " +
                          c.named + ".\n" + c.remedy + "\nΑρχείο της βάσης δεδομένων: " + TestDataFolder() +
                          "/tavrolin.sqlite");
        }
        // A refused opening leaves the database disconnected.
        EXPECT_FALSE(Dm().TavrolinDb.Connected());
        // Mended as the message says, the database opens with every category.
        if (c.remedy == kBackupThenRestore)
            continue;
        // Takes its own connection to the file, since the module's connection is closed after the
        // refusal, and renames the column as the remedy says.
        const std::shared_ptr<DbConnection> file =
            DbConnection::Acquire(TestDataFolder() + "/tavrolin.sqlite");
        ExecSql(file->Handle(), "ALTER TABLE Kathgories RENAME COLUMN RowID TO Other");
        // Mended, the table opens, and every category column holds what it held before.
        Dm().Kathgories.Open();
        EXPECT_EQ(Rows("SELECT KatNo, GrName, EnName, ItName, Kratos, Kode, Isxys, Symbol, Typos, OPAP FROM "
                       "Kathgories ORDER BY KatNo"),
                  categories);
        Dm().Kathgories.Close();
        // Drops the renamed column, so the next case starts from the program's own layout.
        ExecSql(Dm().TavrolinDb.Handle(), "ALTER TABLE Kathgories DROP COLUMN Other");
    }
}

TEST(TableDifferencesNamedTest, EachIsNamedWithItsTableAndColumn)
{
    using Kind = TTableDifference::Kind;
    // One difference of each kind. The expected names show each kind's wording, the constraint's
    // line break and indent collapsed to one space, and a long definition cut short with "…".
    const QList<TTableDifference> found{
        {Kind::ColumnConstraint, "Agvnes", "z", "UNIQUE\n  ON CONFLICT REPLACE"},
        {Kind::TableConstraint, "Omades", {}, "CHECK (TeamNo > 0)"},
        {Kind::UniqueIndex, "Krath", {}, "OneName"},
        {Kind::TableOption, "Periodos", {}, "WITHOUT ROWID"},
        {Kind::TableDefinition,
         "Deltia",
         {},
         "CREATE VIRTUAL TABLE Deltia USING fts5(Game, DeltNo, \"Date\", Notes, More)"},
        {Kind::MissingConstraint, "Agvnes", "GameNo", "PRIMARY KEY AUTOINCREMENT"},
        {Kind::MissingIndex, "Agvnes", {}, "Agvnes@DateInd"},
        {Kind::DifferentIndex, "Agvnes", {}, "Agvnes@@unique"},
        {Kind::ExpressionIndex, "Agvnes", {}, "ByJson"},
        {Kind::RowIdColumn, "Omades", "RowId", {}}};
    EXPECT_EQ(
        TableDifferencesNamed(found),
        QStringList(
            {"περιορισμός «UNIQUE ON CONFLICT REPLACE» της στήλης z του πίνακα Agvnes",
             "περιορισμός «CHECK (TeamNo > 0)» του πίνακα Omades",
             "μοναδικό ευρετήριο (unique index) OneName του πίνακα Krath",
             "επιλογή «WITHOUT ROWID» του πίνακα Periodos",
             "ορισμός «CREATE VIRTUAL TABLE Deltia USING fts5(Game, DeltNo, \"Date\"…» του πίνακα Deltia",
             "λείπει ο περιορισμός «PRIMARY KEY AUTOINCREMENT» της στήλης GameNo του πίνακα Agvnes",
             "λείπει το ευρετήριο (index) Agvnes@DateInd του πίνακα Agvnes",
             "το ευρετήριο (index) Agvnes@@unique του πίνακα Agvnes δεν είναι όπως το δημιουργεί το "
             "πρόγραμμα",
             "ευρετήριο (index) με έκφραση ή συνθήκη ByJson του πίνακα Agvnes",
             "στήλη RowId του πίνακα Omades, με το όνομα του αριθμού γραμμής"}));
    // Twelve differences give ten names and a final "…", eleven entries in all.
    const QStringList many = TableDifferencesNamed(QList<TTableDifference>(12, found.first()));
    EXPECT_EQ(many.size(), 11);
    EXPECT_EQ(many.last(), "…");
}

TEST_F(DataModuleTest, AnEmptyFileBecomesANewDatabase)
{
    // A zero-byte file at the database's path is treated as new: every table is created and no
    // warning is shown, unlike the other program's file.
    QDir().mkpath(TestDataFolder());
    QFile empty(TestDataFolder() + "/tavrolin.sqlite");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    Dm().Periodos.Open();
    for (const TTableDef &def : TavrolinTableDefs())
        EXPECT_TRUE(Dm().TavrolinDb.TableExists(def.Name)) << def.Name.toStdString();
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

// Another tool left a trigger and a view in the program's database: both are named as the database
// opens, once, and the trigger does nothing when the program stores matches.
TEST_F(DataModuleTest, TriggersAndViewsOfAnotherToolAreNamedAndDoNotRunOnTheProgramsWrites)
{
    OpenTables();
    const int country = AddCountry("Ελλάδα");
    const int dNo = AddCompetition(AddCategory("Α Εθνική", country), "2004-05", 4);
    const QList<int> teams = AddCompetitionTeams(country, dNo, 4, "Ομάδα %1 %2", "Team %1 %2");
    // KeepOne would delete every other match on each insert; Played is a view over Agvnes.
    ExecSql(Dm().TavrolinDb.Handle(),
            "CREATE TRIGGER KeepOne AFTER INSERT ON Agvnes BEGIN "
            "DELETE FROM Agvnes WHERE rowid <> new.rowid; END;"
            "CREATE VIEW Played AS SELECT * FROM Agvnes WHERE TelGGoals IS NOT NULL");
    messages_.Clear();
    RecreateModule();
    OpenTables();
    // A single warning names the trigger, with its table, and the view.
    ASSERT_EQ(messages_.Calls().size(), 1) << messages_.Texts().join("\n---\n").toStdString();
    EXPECT_EQ(messages_.Last().icon, mtWarning);
    EXPECT_EQ(messages_.Last().text,
              "Η βάση δεδομένων περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: έναυσμα (trigger) KeepOne "
              "του πίνακα Agvnes, όψη (view) Played.\n"
              "Το πρόγραμμα δεν τα εκτελεί όταν γράφει στους πίνακές του. Αν δεν γνωρίζετε από πού προήλθαν, "
              "επαναφέρετε τα αρχεία της βάσης από αντίγραφο ασφαλείας (Βοηθητικά, Επαναφορά (Restore) "
              "Αρχείων).\n"
              "Αρχείο της βάσης δεδομένων: " +
                  TestDataFolder() + "/tavrolin.sqlite");

    // Both matches are kept, so the trigger did not run on the program's inserts.
    AddMatch(dNo, 1, teams[0], teams[1], QDate(2004, 9, 12), 1, 0);
    AddMatch(dNo, 1, teams[2], teams[3], QDate(2004, 9, 12), 2, 2);
    EXPECT_EQ(Count("SELECT count(*) FROM Agvnes"), 2);

    // Connecting again in the same run names them no more.
    Dm().TavrolinDb.Close();
    // Reconnecting in the same run must not name them again.
    Dm().Agvnes.Close();
    Dm().Agvnes.Open();
    EXPECT_EQ(messages_.Calls().size(), 1) << messages_.Texts().join('\n').toStdString();
}
