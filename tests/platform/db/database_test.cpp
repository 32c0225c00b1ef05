/*
 * Tests the SQLite-backed database layer through the DbTest fixture. It covers where an alias puts
 * its file, the settings each connection runs with, how bound dates come back, and how read
 * transactions, transaction guards and a database's own transactions begin and end. Other tests
 * cover aliases that must fail to open, sessions that share one connection per database and find
 * each other by name in any case, and the password handler a session asks before its first dataset
 * opens. The last test covers a connection's list of tables it refuses writes to.
 */
#include "db_fixture.h"

#include "platform/db/db_errors.h"
#include "platform/db/query.h"

#include <QFileInfo>

#include <functional>

#include <sqlite3.h>

namespace {

// Runs one statement and returns its first column of the first row as text, or an empty string
// when no row comes back; also used for a plain SELECT in the guard test.
QString PragmaText(sqlite3 *db, const char *sql)
{
    SqliteStatement statement(db, QString::fromUtf8(sql));
    return statement.Step() ? statement.Value(0).toString() : QString();
}

} // namespace

// The fixture's alias resolves to tavrolin.sqlite inside DataFolder(); absolute paths are compared
// so a differently written FileName still matches.
TEST_F(DbTest, LocalAliasKeepsItsTablesInOneFileOfThePathFolder)
{
    EXPECT_TRUE(Db().Connected());
    EXPECT_EQ(QFileInfo(Db().FileName()).absoluteFilePath(),
              QFileInfo(DataFolder() + "/tavrolin.sqlite").absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(DataFolder() + "/tavrolin.sqlite"));
}

TEST_F(DbTest, ConnectionSettingsSuitThePrograms)
{
    sqlite3 *db = Db().Handle();
    // A write-ahead log synced at checkpoints: consistent after a crash, one wait per checkpoint.
    EXPECT_EQ(PragmaText(db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(PragmaText(db, "PRAGMA synchronous"), "1");
    // Foreign key enforcement is off on these connections, so the engine does not check references
    // between tables.
    EXPECT_EQ(PragmaText(db, "PRAGMA foreign_keys"), "0");
    // Double quotes name columns only; a double-quoted word is never a string literal.
    EXPECT_THROW(SqliteStatement(db, "SELECT \"not a column\""), EDBEngineError);
}

TEST_F(DbTest, BoundDatesAreStoredInTheIsoForm)
{
    const std::pair<QDate, const char *> cases[] = {{QDate(2005, 3, 7), "2005-03-07"},
                                                    {QDate(1, 1, 1), "0001-01-01"},
                                                    {QDate(9999, 12, 31), "9999-12-31"},
                                                    {QDate(10000, 1, 1), ""},
                                                    {QDate(), ""}};
    // One prepared statement is reused; Reset before each bind puts it back to its start so Step
    // runs the SELECT again.
    SqliteStatement echo(Db().Handle(), "SELECT ?1");
    for (const auto &[date, text] : cases) {
        echo.Reset();
        echo.BindAll({date});
        ASSERT_TRUE(echo.Step());
        EXPECT_EQ(echo.Value(0).toString(), QString::fromLatin1(text)) << text;
        EXPECT_EQ(echo.Value(0).toString(), date.toString(Qt::ISODate));
    }
}

// sqlite3_get_autocommit is nonzero only outside a transaction, so it shows whether a
// ReadTransaction began one and whether its end closed it; one opened earlier by BEGIN must
// outlive the guard.
TEST_F(DbTest, ReadTransactionEndsWithItsScopeAndLeavesAnOpenOneAlone)
{
    sqlite3 *db = Db().Handle();
    {
        const ReadTransaction reading(Db().Connection());
        EXPECT_EQ(sqlite3_get_autocommit(db), 0);
    }
    EXPECT_NE(sqlite3_get_autocommit(db), 0);
    ExecSql(db, "BEGIN");
    {
        const ReadTransaction reading(Db().Connection());
    }
    EXPECT_EQ(sqlite3_get_autocommit(db), 0);
    // Ends the transaction this test began so the fixture's connection is back in autocommit.
    ExecSql(db, "ROLLBACK");
}

TEST_F(DbTest, UnknownAliasAndUnsupportedDriverAreClearErrors)
{
    TDatabase unknown;
    unknown.SetAliasName("Nowhere");
    try {
        unknown.Open();
        FAIL() << "opened an unknown alias";
    } catch (const EDatabaseError &error) {
        // The failure message names the alias that was asked for.
        EXPECT_TRUE(error.Message().contains("Nowhere"));
    }
    AliasStore().Add({"Access", "MSACCESS", "DATABASE NAME:\"/tmp/x.mdb\""});
    TDatabase access;
    access.SetAliasName("access");
    EXPECT_THROW(access.Open(), EDatabaseError);
    // A driver the layer does not handle, here MSACCESS, fails to open and leaves the database
    // unconnected.
    EXPECT_FALSE(access.Connected());
}

TEST_F(DbTest, SqliteDriverOpensTheNamedFile)
{
    const QString file = CurrentTestFolders().Root() + "/exports/coupons.sqlite";
    AliasStore().Add({"Coupons", "SQLITE", "DATABASE NAME:\"" + file + "\""});
    TDatabase coupons;
    // The alias is looked up in another case than it was stored in, so alias names match without
    // regard to case.
    coupons.SetAliasName("COUPONS");
    coupons.Open();
    EXPECT_EQ(QFileInfo(coupons.FileName()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    // After Open the file named by DATABASE NAME exists on disk.
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(DbTest, AnAliasWhoseParametersReadMoreThanOneWayOpensNoFolder)
{
    const QString root = CurrentTestFolders().Root();
    const QString folder = root + "/My \"Data\"";
    // What an older set-up wrote for this folder: read up to the second quote it named "My ".
    AliasStore().Add({"Quoted", "PARADOX", "PATH:\"" + folder + "\";DEFAULT DRIVER:\"PARADOX\""});
    TDatabase quoted;
    quoted.SetAliasName("quoted");
    try {
        quoted.Open();
        FAIL() << "opened a folder the alias may not name";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8("Οι παράμετροι του ψευδωνύμου Quoted")))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(quoted.Connected());
    // Neither reading of the quoted path may leave a folder behind.
    EXPECT_FALSE(QFileInfo::exists(root + "/My "));
    EXPECT_FALSE(QFileInfo::exists(folder));

    // Registered with its quotes doubled, the folder itself opens.
    ASSERT_TRUE(AliasStore().Delete("Quoted"));
    ASSERT_TRUE(AliasStore().Add({"Quoted", "PARADOX", AliasParamEntry("PATH", folder)}));
    quoted.Open();
    // A PARADOX alias keeps its tables in tavrolin.sqlite within the PATH folder, the same layout
    // as the fixture's alias.
    EXPECT_EQ(QFileInfo(quoted.FileName()).absoluteFilePath(),
              QFileInfo(folder + "/tavrolin.sqlite").absoluteFilePath());
}

// Opening tavrolin in a second session gives a database on the very sqlite3 handle the fixture
// uses. FindSession matches names in any case, maps the empty name to the default session and
// returns null for an unknown one.
TEST_F(DbTest, SessionsShareOneConnectionPerDatabase)
{
    TSession second("Session1_2");
    second.AddPassword("vorpel");
    TDatabase &temporary = second.OpenDatabase("tavrolin");
    EXPECT_EQ(temporary.Handle(), Db().Handle());
    EXPECT_EQ(TSession::FindSession("session1_2"), &second);
    EXPECT_EQ(TSession::FindSession(""), &TSession::DefaultSession());
    EXPECT_EQ(TSession::FindSession("missing"), nullptr);

    // A dataset naming the database object's DatabaseName in its session finds that object.
    TSession main("Session1_1");
    TDatabase named;
    named.SetAliasName("Tavrolin");
    named.SetDatabaseName("TavrolinDb");
    named.SetSessionName("Session1_1");
    CreatePeriodos();
    TTable periodos;
    periodos.SetSessionName("Session1_1");
    // The dataset names the database in another case than SetDatabaseName did; opening it also
    // connects the named object.
    periodos.SetDatabaseName("tavrolindb");
    periodos.SetTableName("Periodos.db");
    periodos.Open();
    EXPECT_TRUE(named.Connected());
    EXPECT_EQ(&periodos.Database(), &named);
}

TEST_F(DbTest, BeforeConnectNamesTheDatabase)
{
    TDatabase database;
    // BeforeConnect runs before the name is resolved, so the handler can set both the database and
    // session names; the result shares the fixture's connection.
    database.BeforeConnect = [](TDatabase &db) {
        db.SetDatabaseName("Tavrolin");
        db.SetSessionName("Session1_1");
    };
    database.Open();
    EXPECT_EQ(database.SessionName(), "Session1_1");
    EXPECT_EQ(database.Handle(), Db().Handle());
}

TEST_F(DbTest, TransactionsCommitOrRollBack)
{
    CreatePeriodos();
    auto periodos = OpenTable("Periodos");
    Db().StartTransaction();
    EXPECT_TRUE(Db().InTransaction());
    AppendRecord(*periodos, {{"Periodos", "2004-05"}});
    Db().Rollback();
    // Refresh rereads the store, so the rolled-back append is gone; after Commit one record
    // remains.
    periodos->Refresh();
    EXPECT_TRUE(periodos->IsEmpty());

    Db().StartTransaction();
    AppendRecord(*periodos, {{"Periodos", "2005-06"}});
    Db().Commit();
    EXPECT_FALSE(Db().InTransaction());
    periodos->Refresh();
    EXPECT_EQ(periodos->RecordCount(), 1);
}

// A guard that leaves scope without Commit rolls back, so of the two inserts only 2002 survives
// and group_concat gives exactly that.
TEST_F(DbTest, TransactionGuardRollsBackUnlessCommitted)
{
    CreatePeriodos();
    sqlite3 *db = Db().Handle();
    {
        TransactionGuard guard(db);
        ExecSql(db, "INSERT INTO Periodos VALUES ('2001')");
    }
    {
        TransactionGuard guard(db);
        ExecSql(db, "INSERT INTO Periodos VALUES ('2002')");
        guard.Commit();
    }
    EXPECT_EQ(PragmaText(db, "SELECT group_concat(Periodos) FROM Periodos"), "2002");
}

TEST_F(DbTest, SessionAsksForThePasswordOnceBeforeItsFirstDatasetOpens)
{
    CreatePeriodos();
    TSession session("Session1_3");
    int asked = 0;
    bool grant = false;
    // Counts each call, gives the session its password and lets proceed decide whether opening
    // goes on.
    session.OnPassword = [&](TSession &sender, bool &proceed) {
        ++asked;
        EXPECT_EQ(&sender, &session);
        sender.AddPassword("vorpel");
        proceed = grant;
    };
    TDatabase database;
    database.SetAliasName("Tavrolin");
    database.SetSessionName("Session1_3");
    TTable periodos;
    periodos.SetDatabase(&database);
    periodos.SetTableName("Periodos");
    // A handler that does not let the opening go on stops it, and is asked again next time.
    EXPECT_THROW(periodos.Open(), EDatabaseError);
    EXPECT_FALSE(periodos.Active());
    grant = true;
    periodos.Open();
    // Two calls: one for the refused open, one for the granted one.
    EXPECT_EQ(asked, 2);

    TQuery query;
    query.SetSessionName("session1_3");
    query.SetDatabaseName("Tavrolin");
    query.SQL().Add("Select * From Periodos");
    query.Open();
    periodos.Close();
    periodos.Open();
    // With its password known, the session asks nothing for a query in it or for a table opened
    // again.
    EXPECT_EQ(asked, 2);

    // Datasets of other sessions never ask this session's handler.
    auto other = OpenTable("Periodos");
    EXPECT_EQ(asked, 2);
}

// Local tables had no triggers: one that another tool stored in the file does not fire on the
// program's writes, also once the file was replaced under the connection (a restore).
TEST_F(DbTest, TriggersStoredInALocalTablesFileDoNotFire)
{
    // The trigger would leave only the newest row after each insert; all three seasons surviving
    // shows it fires neither before nor after the file is replaced.
    CreatePeriodos();
    ExecSql(Db().Handle(), QStringLiteral("CREATE TRIGGER KeepOne AFTER INSERT ON Periodos BEGIN "
                                          "DELETE FROM Periodos WHERE rowid <> new.rowid; END"));
    auto periodos = OpenTable("Periodos");
    AppendRecord(*periodos, {{"Periodos", "2003"}});
    AppendRecord(*periodos, {{"Periodos", "2004"}});
    // The callback changes nothing, yet the connection goes through a replacement of its file;
    // Refresh then reads the table again.
    DbConnection::ReplaceFile(Db().FileName(), [] {});
    periodos->Refresh();
    AppendRecord(*periodos, {{"Periodos", "2005"}});
    EXPECT_EQ(Column(*periodos, "Periodos"), (QVariantList{"2003", "2004", "2005"}));
}

// A table the connection refuses writes to takes no insert or update, by a dataset or by a statement,
// with the reason as the error's text and nothing written; reading and deleting go on, the refusal
// lasts while the file is opened again, and ends when the table is named no more.
TEST_F(DbTest, ATableWhoseWritesAreRefusedTakesNoInsertOrUpdate)
{
    CreatePeriodos();
    auto periodos = OpenTable("Periodos");
    AppendRecord(*periodos, {{"Periodos", "2003"}});
    AppendRecord(*periodos, {{"Periodos", "2004"}});
    const QString reason = QStringLiteral("Ο πίνακας Periodos δεν δέχεται εγγραφές.");
    // The key is lower case while the table is Periodos, so refused table names match without
    // regard to case.
    Db().Connection().RefuseWrites({{QStringLiteral("periodos"), reason}});
    // True only when the write throws EDBEngineError whose message starts with the reason, a
    // newline and the fixed Greek prefix before the file's path; a write that succeeds gives
    // false.
    const auto refused = [&](const std::function<void()> &write) {
        try {
            write();
        } catch (const EDBEngineError &error) {
            return error.Message().startsWith(reason + QStringLiteral("\nΑρχείο της βάσης δεδομένων: "));
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { AppendRecord(*periodos, {{"Periodos", "2005"}}); }));
    // Drops the insert state the failed append left before the next write.
    periodos->Cancel();
    EXPECT_TRUE(
        refused([&] { ExecSql(Db().Handle(), QStringLiteral("UPDATE Periodos SET Periodos = '1999'")); }));
    DbConnection::ReplaceFile(Db().FileName(), [] {});
    EXPECT_TRUE(refused([&] {
        // An INSERT from a SELECT is refused too, after the file was opened again.
        ExecSql(Db().Handle(), QStringLiteral("INSERT INTO Periodos (Periodos) SELECT '2006' FROM Periodos"));
    }));
    periodos->Refresh();
    EXPECT_EQ(Column(*periodos, "Periodos"), (QVariantList{"2003", "2004"}));
    // Deletes still go through while the table's writes are refused.
    ExecSql(Db().Handle(), QStringLiteral("DELETE FROM Periodos WHERE Periodos = '2003'"));

    // An empty list ends the refusal, so the next append succeeds.
    Db().Connection().RefuseWrites({});
    periodos->Refresh();
    AppendRecord(*periodos, {{"Periodos", "2007"}});
    EXPECT_EQ(Column(*periodos, "Periodos"), (QVariantList{"2004", "2007"}));
}
