/*
 * Tests how the program judges and rebuilds a table that another tool may have changed, using a
 * Games table in the program's shape. The parameterised cases in kToolsTables build Games from the
 * statements CreateTableStatements writes for kGames: they swap texts in the CREATE TABLE,
 * optionally skip the index statements and run further SQL. Each case then compares
 * TableDifferences with the differences it lists, in order. The plain TEST cases check how
 * ReadTableDefinition and ReadIndexDefinition split SQL written by any tool. The fixture cases run
 * RemakeAsTheProgramMakes and check rows, row ids, the autoincrement counter and indexes, or check
 * that a refusal leaves the database unchanged.
 */
#include "db_fixture.h"
#include "support/qstring_printer.h"

#include "platform/db/database_backup.h"
#include "platform/db/foreign_schema.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/table_definition.h"

#include <ostream>

// Found by the test's failure messages beside the type they print.
void PrintTo(const TTableDifference &difference, std::ostream *out)
{
    *out << "{" << int(difference.Type) << ", " << difference.Table.toStdString() << ", "
         << difference.Column.toStdString() << ", " << difference.Text.toStdString() << ", "
         << int(difference.Effect) << "}";
}

namespace {

// A table in the shape of the program's: an autoincrement row id, a required text with its
// length, a unique case-insensitive index and a plain one.
const TTableDef kGames{
    "Games",
    {{"GameNo", TFieldType::ftAutoInc, 0, false},
     {"Name", TFieldType::ftString, 20, true},
     {"Goals", TFieldType::ftSmallint, 0, false},
     {"Day", TFieldType::ftDate, 0, false}},
    {{"", "GameNo", ixPrimary}, {"NameInd", "Name", ixUnique | ixCaseInsensitive}, {"DayInd", "Day", 0}}};

using Kind = TTableDifference::Kind;

// The table as another tool left it: the program's definition with texts replaced (an empty
// "from" replaces it whole), its indexes made unless told, and further statements run.
struct ToolsTable
{
    // Becomes the generated test name through the INSTANTIATE lambda, so it must be unique among
    // the cases and use only letters, digits and underscores.
    const char *name;
    // Pairs applied in order to the CREATE TABLE text, so a later "from" sees what an earlier "to"
    // wrote; every occurrence of "from" is replaced.
    QList<std::pair<const char *, const char *>> replaced;
    // Run as it stands after the table and indexes exist; several statements may be joined with
    // semicolons, and an empty text runs nothing.
    const char *more = "";
    // False skips every index statement CreateTableStatements returns after the table, as for the
    // virtual table, which cannot take them.
    bool indexes = true;
    // Compared with EXPECT_EQ on a QList, so both order and consequence matter, not just which
    // differences appear.
    QList<TTableDifference> expected;
};

// Lets gtest print a failing parameter by its case name rather than by the bytes of the struct.
void PrintTo(const ToolsTable &table, std::ostream *out)
{
    *out << table.name;
}

// Short names for the three consequences, so each row of kToolsTables stays readable.
constexpr auto Named = TTableDifference::Named;
constexpr auto Refuses = TTableDifference::RefusesWrites;
constexpr auto CannotOpen = TTableDifference::CannotOpen;

// A constraint that is written on a column but that the program does not make; the table is always
// Games.
TTableDifference OnColumn(const char *column, const char *text, TTableDifference::Consequence effect = Named)
{
    return {Kind::ColumnConstraint, "Games", column, text, effect};
}

// A constraint the program makes on this column that the stored table lacks.
TTableDifference Missing(const char *column, const char *text, TTableDifference::Consequence effect = Named)
{
    return {Kind::MissingConstraint, "Games", column, text, effect};
}

// A difference of the whole table or of an index, so the column is left empty.
TTableDifference Of(Kind kind, const char *text, TTableDifference::Consequence effect = Named)
{
    return {kind, "Games", {}, text, effect};
}

// The text named whenever the row id column is not exactly INTEGER PRIMARY KEY AUTOINCREMENT. The
// cases show this for a missing key, a key of type INT, a DESC key and a key without
// AUTOINCREMENT.
const char *const kOwnKey = "PRIMARY KEY AUTOINCREMENT";

// Each "from" here is text the program's own CREATE TABLE must contain, such as the quoted GameNo
// key. The cases show that the unique case-insensitive NameInd becomes two indexes, Games@NameInd
// and Games@NameInd@unique, and that only losing the unique one refuses writes.
const ToolsTable kToolsTables[] = {
    {"AsTheProgramMakesIt", {}, "", true, {}},
    {"WithMoreColumnsAndTheirDefaults",
     {{"\"Day\" DATETEXT)",
       "\"Day\" DATETEXT, z INTEGER, Note TEXT DEFAULT 'none', Odds REAL DEFAULT -1.5, Since TEXT DEFAULT "
       "CURRENT_TIMESTAMP, Flag DEFAULT (0) NULL)"}},
     "",
     true,
     {}},
    {"WithOtherDeclaredTypes",
     {{"\"Goals\" SMALLINT", "\"Goals\" INT"}, {"\"Day\" DATETEXT", "Day DATE"}},
     "",
     true,
     {}},
    {"WithTheRowIdAsOtherToolsWriteIt",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT",
       "GameNo integer NOT NULL PRIMARY KEY ASC AUTOINCREMENT"}},
     "",
     true,
     {}},
    // Numbers of deleted rows would be given out again.
    {"WithTheRowIdLackingAutoIncrement",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "GameNo integer NOT NULL PRIMARY KEY ASC"}},
     "",
     true,
     {Missing("GameNo", kOwnKey, Refuses)}},
    // Rows would be stored without the key by which the program finds them.
    {"WithoutTheKey",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "GameNo INTEGER"}},
     "",
     true,
     {Missing("GameNo", kOwnKey, Refuses)}},
    {"WithTheKeyOfAnotherType",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "GameNo INT PRIMARY KEY"}},
     "",
     true,
     {OnColumn("GameNo", "PRIMARY KEY"), Missing("GameNo", kOwnKey, Refuses)}},
    {"WithoutARequiredField",
     {{"VARCHAR(20) NOT NULL", "VARCHAR(20)"}},
     "",
     true,
     {Missing("Name", "NOT NULL")}},
    {"WithoutTheLengthCheck",
     {{" CONSTRAINT \"len:Name\" CHECK(length(\"Name\") <= 20)", ""}},
     "",
     true,
     {Missing("Name", "CONSTRAINT \"len:Name\" CHECK(length(\"Name\") <= 20)")}},
    {"SpelledByAnotherTool",
     {{"\"Name\" VARCHAR(20) NOT NULL CONSTRAINT \"len:Name\" CHECK(length(\"Name\") <= 20)",
       "[Name] varchar ( 20 ) not null -- typed by hand\n constraint 'len:Name' check ( LENGTH(name)<=20 )"}},
     "",
     true,
     {}},
    {"WithAReplacingUniqueColumn",
     {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, z INTEGER DEFAULT 1 UNIQUE ON CONFLICT REPLACE)"}},
     "",
     true,
     {OnColumn("z", "UNIQUE ON CONFLICT REPLACE", Refuses)}},
    {"WithAConflictClauseOnTheProgramsOwnConstraint",
     {{"VARCHAR(20) NOT NULL", "VARCHAR(20) NOT NULL ON CONFLICT IGNORE"}},
     "",
     true,
     {OnColumn("Name", "NOT NULL ON CONFLICT IGNORE", Refuses)}},
    // Aborting is what every statement of the program does anyway.
    {"WithAnAbortingConflictClause",
     {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, z INTEGER UNIQUE ON CONFLICT ABORT)"}},
     "",
     true,
     {OnColumn("z", "UNIQUE ON CONFLICT ABORT")}},
    {"WithACheck",
     {{"\"Goals\" SMALLINT", "\"Goals\" SMALLINT CHECK (Goals >= 0)"}},
     "",
     true,
     {OnColumn("Goals", "CHECK (Goals >= 0)")}},
    {"WithTheLengthCheckOfAnotherLength",
     {{"<= 20)", "<= 10)"}},
     "",
     true,
     {OnColumn("Name", "CONSTRAINT \"len:Name\" CHECK(length(\"Name\") <= 10)"),
      Missing("Name", "CONSTRAINT \"len:Name\" CHECK(length(\"Name\") <= 20)")}},
    {"WithADefaultOnAColumnOfTheProgram",
     {{"\"Goals\" SMALLINT", "\"Goals\" SMALLINT DEFAULT 0"}},
     "",
     true,
     {OnColumn("Goals", "DEFAULT 0")}},
    {"WithAColumnOfTheProgramMadeRequired",
     {{"\"Goals\" SMALLINT", "\"Goals\" SMALLINT NOT NULL"}},
     "",
     true,
     {OnColumn("Goals", "NOT NULL")}},
    {"WithACollation",
     {{"\"Day\" DATETEXT", "\"Day\" DATETEXT COLLATE NOCASE"}},
     "",
     true,
     {OnColumn("Day", "COLLATE NOCASE"), Of(Kind::DifferentIndex, "Games@DayInd")}},
    {"WithAForeignKeyOfAColumn",
     {{"\"Goals\" SMALLINT", "\"Goals\" SMALLINT REFERENCES Teams (TeamNo) ON DELETE SET NULL NOT NULL"}},
     "",
     true,
     {OnColumn("Goals", "REFERENCES Teams (TeamNo) ON DELETE SET NULL"), OnColumn("Goals", "NOT NULL")}},
    {"WithAForeignKeyOfTheTable",
     {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, FOREIGN KEY (Goals) REFERENCES Teams (TeamNo))"}},
     "",
     true,
     {Of(Kind::TableConstraint, "FOREIGN KEY (Goals) REFERENCES Teams (TeamNo)")}},
    {"WithAUniqueConstraintOfTheTable",
     {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, UNIQUE (Day, Goals) ON CONFLICT REPLACE)"}},
     "",
     true,
     {Of(Kind::TableConstraint, "UNIQUE (Day, Goals) ON CONFLICT REPLACE", Refuses)}},
    {"WithACheckOfTheTable",
     {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, CONSTRAINT positive CHECK (Goals >= 0))"}},
     "",
     true,
     {Of(Kind::TableConstraint, "CONSTRAINT positive CHECK (Goals >= 0)")}},
    {"WithTheKeyOnAnotherColumn",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"GameNo\" INTEGER"},
      {"\"Day\" DATETEXT", "\"Day\" DATETEXT PRIMARY KEY"}},
     "",
     true,
     {Missing("GameNo", kOwnKey, Refuses), OnColumn("Day", "PRIMARY KEY")}},
    {"WithADescendingRowIdKey",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"GameNo\" INTEGER PRIMARY KEY DESC"}},
     "",
     true,
     {OnColumn("GameNo", "PRIMARY KEY DESC"), Missing("GameNo", kOwnKey, Refuses)}},
    {"WithAUniqueIndex",
     {},
     "CREATE UNIQUE INDEX OneADay ON Games (Day)",
     true,
     {Of(Kind::UniqueIndex, "OneADay")}},
    {"WithAProgramsUniqueIndexMadeOtherwise",
     {},
     "DROP INDEX \"Games@NameInd@unique\"; CREATE UNIQUE INDEX \"Games@NameInd@unique\" ON Games (Name)",
     true,
     {Of(Kind::DifferentIndex, "Games@NameInd@unique", Refuses)}},
    {"WithAProgramsUniqueIndexInOtherWords",
     {},
     "DROP INDEX \"Games@NameInd@unique\"; "
     "CREATE UNIQUE INDEX [games@nameind@UNIQUE] ON games(IFNULL(GREEK_FOLD(name),-9E999) ASC)",
     true,
     {}},
    {"WithAProgramsIndexInOtherWords",
     {},
     "DROP INDEX \"Games@NameInd\"; CREATE INDEX IF NOT EXISTS `Games@NameInd` ON Games (name COLLATE "
     "greek_ci)",
     true,
     {}},
    {"WithAProgramsIndexInAnotherOrder",
     {},
     "DROP INDEX \"Games@NameInd\"; CREATE INDEX \"Games@NameInd\" ON Games (Name COLLATE GREEK_CI DESC)",
     true,
     {Of(Kind::DifferentIndex, "Games@NameInd")}},
    {"WithAProgramsUniqueIndexOnlyForSomeRows",
     {},
     "DROP INDEX \"Games@NameInd@unique\"; CREATE UNIQUE INDEX \"Games@NameInd@unique\" ON Games "
     "(ifnull(greek_fold(\"Name\"), -9e999)) WHERE Goals > 0",
     true,
     {Of(Kind::DifferentIndex, "Games@NameInd@unique", Refuses)}},
    {"WithoutAnIndexOfTheProgram",
     {},
     "DROP INDEX \"Games@DayInd\"",
     true,
     {Of(Kind::MissingIndex, "Games@DayInd")}},
    {"WithoutAKeyOfTheProgram",
     {},
     "DROP INDEX \"Games@NameInd@unique\"",
     true,
     {Of(Kind::MissingIndex, "Games@NameInd@unique", Refuses)}},
    {"WithAnIndexThatIsNotUnique", {}, "CREATE INDEX ByGoals ON Games (Goals)", true, {}},
    // json() fails on every name that is no JSON text: every insert would fail.
    {"WithAnIndexOverAnExpression",
     {},
     "CREATE INDEX ByJson ON Games (json(Name))",
     true,
     {Of(Kind::ExpressionIndex, "ByJson", Refuses)}},
    {"WithAnIndexWithACondition",
     {},
     "CREATE INDEX Scored ON Games (Goals) WHERE Goals > 0",
     true,
     {Of(Kind::ExpressionIndex, "Scored", Refuses)}},
    {"WithAColumnNamedAsTheRowId",
     {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, RowId INTEGER)"}},
     "",
     true,
     {{Kind::RowIdColumn, "Games", "RowId", {}, CannotOpen}}},
    {"WithGeneratedColumns",
     {{"\"Day\" DATETEXT)",
       "\"Day\" DATETEXT, Twice AS (Goals * 2), Next INTEGER GENERATED ALWAYS AS (Goals + 1) STORED)"}},
     "",
     true,
     {OnColumn("Twice", "AS (Goals * 2)"), OnColumn("Next", "GENERATED ALWAYS AS (Goals + 1) STORED")}},
    {"WithoutRowIds",
     {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"GameNo\" INTEGER PRIMARY KEY"},
      {"\"Day\" DATETEXT)", "\"Day\" DATETEXT) WITHOUT ROWID"}},
     "",
     true,
     {Missing("GameNo", kOwnKey, Refuses), Of(Kind::TableOption, "WITHOUT ROWID", CannotOpen)}},
    {"AsAVirtualTable",
     {{"", "CREATE VIRTUAL TABLE Games USING fts5(GameNo, Name, Goals, Day)"}},
     "",
     false,
     {Of(Kind::TableDefinition, "CREATE VIRTUAL TABLE Games USING fts5(GameNo, Name, Goals, Day)"),
      Of(Kind::MissingIndex, "Games@DayInd"), Of(Kind::MissingIndex, "Games@NameInd"),
      Of(Kind::MissingIndex, "Games@NameInd@unique", Refuses)}},
};

// Adds, on top of DbTest's database, the helpers that build a changed Games table and read back
// all of its rows.
class ForeignSchemaTest : public DbTest
{
protected:
    sqlite3 *Handle() { return Db().Handle(); }

    // Makes Games as the case has it, with three rows, a counter beyond them and an index.
    void MakeToolsTable(const ToolsTable &table)
    {
        // The first statement is the CREATE TABLE and the rest are the index statements; the code
        // below depends on that order.
        QStringList statements = CreateTableStatements(kGames);
        QString definition = statements.takeFirst();
        for (const auto &[from, to] : table.replaced) {
            // An empty "from" stands for the whole definition, which is how the virtual-table case
            // replaces the CREATE TABLE entirely.
            if (*from == '\0') {
                definition = QString::fromUtf8(to);
                continue;
            }
            // ASSERT in a void helper returns only from the helper, but it still fails the case.
            // If the program's generated SQL changes, this reports the stale text instead of
            // quietly testing an unchanged table.
            ASSERT_TRUE(definition.contains(QString::fromUtf8(from))) << from;
            definition.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        }
        ExecSql(Handle(), definition);
        // Index statements run only after the table exists, and before "more", so "more" can drop
        // or replace them.
        if (table.indexes)
            for (const QString &statement : statements)
                ExecSql(Handle(), statement);
        if (*table.more != '\0')
            ExecSql(Handle(), QString::fromUtf8(table.more));
    }

    // Every row of Games, its row id first, in row id order.
    QList<QVariantList> GamesRows()
    {
        // The rowid comes first so that comparisons also catch row ids that a rebuild renumbered;
        // ORDER BY keeps the list stable for EXPECT_EQ.
        SqliteStatement rows(Handle(), QStringLiteral("SELECT rowid, * FROM Games ORDER BY rowid"));
        return rows.AllRows();
    }
};

// Combines the fixture with gtest's parameter interface, so each ToolsTable entry becomes one test
// instance.
class ToolsTableTest : public ForeignSchemaTest, public testing::WithParamInterface<ToolsTable>
{
};

} // namespace

// Another tool may add columns and change declared types; whatever else it puts on the table
// changes what the program's writes do, and is named with its text as written.
TEST_P(ToolsTableTest, TheJudgementNamesWhatTheProgramDoesNotMake)
{
    // The table is built fresh for each parameter, so each case is judged alone.
    MakeToolsTable(GetParam());
    // Whole-list equality, so an extra difference, a missing one or a wrong consequence each fails
    // the case.
    EXPECT_EQ(TableDifferences(Handle(), {kGames}), GetParam().expected);
}

// The third argument names each instance after ToolsTable::name instead of its index, so failures
// read as the case name.
INSTANTIATE_TEST_SUITE_P(Tables, ToolsTableTest, testing::ValuesIn(kToolsTables),
                         [](const testing::TestParamInfo<ToolsTable> &info) { return info.param.name; });

// What the judgement takes apart comes from any tool: comments, quotes of every kind and a clause
// of one constraint that reads like the start of another (SET NULL, NOT DEFERRABLE).
TEST(TableDefinitionTest, ReadsEachColumnsConstraintsAsWritten)
{
    // The SQL holds a comment with "(" in it, a string holding ")" and "(", quoted names in four
    // styles, and SET NULL and NOT DEFERRABLE inside a REFERENCES clause. A reader that counts
    // parentheses or keywords naively splits these wrongly.
    const TStoredTableDefinition def = ReadTableDefinition(
        "CREATE TABLE IF NOT EXISTS main.[My Table] ( -- the teams\n"
        "  `Team No` INTEGER PRIMARY KEY ON CONFLICT FAIL AUTOINCREMENT,\n"
        "  'Name' VARYING CHARACTER ( 30, 2 ) CONSTRAINT \"a \"\"b\" NOT NULL /* ( */ DEFAULT ('x,y'),\n"
        "  Coach REFERENCES Staff ON DELETE SET NULL ON UPDATE NO ACTION NOT DEFERRABLE INITIALLY DEFERRED "
        "NULL,\n"
        "  Score AS (abs(-1) || ')') VIRTUAL COLLATE BINARY,\n"
        "  CONSTRAINT one UNIQUE (Name, Coach) ON CONFLICT ignore, CHECK (Score <> '(')) WITHOUT ROWID, "
        "STRICT");
    // ASSERT stops the test here, because the checks below index into Columns and would read out
    // of range if parsing failed.
    ASSERT_TRUE(def.Understood);
    // Four, not six: the CONSTRAINT one UNIQUE clause and the CHECK after the last column are
    // table constraints, not columns.
    ASSERT_EQ(def.Columns.size(), 4);
    EXPECT_EQ(def.Columns.at(0).Name, "Team No");
    EXPECT_EQ(def.Columns.at(0).TypeText, "INTEGER");
    // PRIMARY KEY with ON CONFLICT FAIL and AUTOINCREMENT is one constraint, carrying its conflict
    // clause and the autoincrement flag.
    ASSERT_EQ(def.Columns.at(0).Constraints.size(), 1);
    const TColumnConstraint &key = def.Columns.at(0).Constraints.at(0);
    EXPECT_EQ(key.Type, TColumnConstraint::PrimaryKey);
    EXPECT_EQ(key.OnConflict, "FAIL");
    EXPECT_TRUE(key.AutoIncrement);
    EXPECT_EQ(def.Columns.at(1).Name, "Name");
    // The type keeps the spaces and both numbers exactly as written.
    EXPECT_EQ(def.Columns.at(1).TypeText, "VARYING CHARACTER ( 30, 2 )");
    ASSERT_EQ(def.Columns.at(1).Constraints.size(), 2);
    // The name is unquoted, with the doubled quote inside it read as one quote.
    EXPECT_EQ(def.Columns.at(1).Constraints.at(0).Name, "a \"b");
    // The Text keeps the CONSTRAINT name prefix as written, while Name holds only the bare name.
    EXPECT_EQ(def.Columns.at(1).Constraints.at(0).Text, "CONSTRAINT \"a \"\"b\" NOT NULL");
    EXPECT_EQ(def.Columns.at(1).Constraints.at(1).Text, "DEFAULT ('x,y')");
    // A string literal in parentheses still counts as a literal default.
    EXPECT_TRUE(def.Columns.at(1).Constraints.at(1).LiteralDefault);
    // Coach declares no type, so TypeText is empty and REFERENCES starts its first constraint.
    EXPECT_EQ(def.Columns.at(2).TypeText, "");
    ASSERT_EQ(def.Columns.at(2).Constraints.size(), 2);
    // The whole foreign key, with its ON, NOT and INITIALLY clauses, is one constraint that ends
    // just before the separate NULL.
    EXPECT_EQ(def.Columns.at(2).Constraints.at(0).Text,
              "REFERENCES Staff ON DELETE SET NULL ON UPDATE NO ACTION NOT DEFERRABLE INITIALLY DEFERRED");
    EXPECT_EQ(def.Columns.at(2).Constraints.at(1).Type, TColumnConstraint::Null);
    ASSERT_EQ(def.Columns.at(3).Constraints.size(), 2);
    // The ")" inside the string does not close the generated expression, and VIRTUAL stays part of
    // the same constraint.
    EXPECT_EQ(def.Columns.at(3).Constraints.at(0).Text, "AS (abs(-1) || ')') VIRTUAL");
    EXPECT_EQ(def.Columns.at(3).Constraints.at(1).Type, TColumnConstraint::Collate);
    // The conflict clause is stored in upper case ("ignore" becomes "IGNORE"), and a constraint
    // without one stores an empty text.
    EXPECT_EQ(def.TableConstraints,
              QList<TTableConstraint>({{"CONSTRAINT one UNIQUE (Name, Coach) ON CONFLICT ignore", "IGNORE"},
                                       {"CHECK (Score <> '(')", ""}}));
    // Every option after the closing parenthesis is kept as one text.
    EXPECT_EQ(def.Options, "WITHOUT ROWID, STRICT");
}

TEST(TableDefinitionTest, WhatIsNoPlainTableIsNotTakenApart)
{
    // Covers a virtual table, no column list, an empty list, a trailing comma, an unclosed list,
    // an index statement, empty text and bare parentheses.
    for (const char *sql :
         {"CREATE VIRTUAL TABLE t USING fts5(a, b)", "CREATE TABLE t", "CREATE TABLE t ()",
          "CREATE TABLE t (a, )", "CREATE TABLE t (a", "CREATE INDEX i ON t (a)", "", "(((("}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(ReadTableDefinition(QString::fromUtf8(sql)).Understood);
    }
}

// Two spellings of one index read alike; what SQLite lists itself (collation, order) is left out.
TEST(TableDefinitionTest, ReadsAnIndexItemByItem)
{
    // Three keys: a collated descending column, a function call and a parenthesised sum, followed
    // by a WHERE that holds a string with a comma.
    const TStoredIndexDefinition plain =
        ReadIndexDefinition("CREATE UNIQUE INDEX IF NOT EXISTS main.\"t@k\" ON t (Name COLLATE GREEK_CI "
                            "DESC, ifnull(greek_fold(\"Name\"), "
                            "-9E999), (a + b) ASC) WHERE a > 0 AND 'x,y' <> b");
    ASSERT_TRUE(plain.Understood);
    // Each key is normalised: bare words are lowercased and double-quoted, tokens are split by
    // single spaces and the exponent letter is lowercased. COLLATE and ASC/DESC are dropped, so
    // "Name COLLATE GREEK_CI DESC" reads as just "name".
    EXPECT_EQ(plain.Keys, QStringList({"\"name\"", "\"ifnull\" ( \"greek_fold\" ( \"name\" ) , - 9e999 )",
                                       "( \"a\" + \"b\" )"}));
    // In the condition, AND is quoted and lowercased like any other bare word, while the string
    // literal keeps its case and comma.
    EXPECT_EQ(plain.Condition, "\"a\" > 0 \"and\" 'x,y' <> \"b\"");
    // Brackets, lower-case keywords and no spaces still give the same key text as the quoted
    // spelling above.
    EXPECT_EQ(ReadIndexDefinition("create index [t@k] on [t](IFNULL(GREEK_FOLD(name),-9e999))").Keys,
              QStringList({"\"ifnull\" ( \"greek_fold\" ( \"name\" ) , - 9e999 )"}));
    // Besides broken lists, a WHERE or ORDER with nothing after it, a table statement and an index
    // missing ON are all refused.
    for (const char *sql :
         {"CREATE INDEX i ON t ()", "CREATE INDEX i ON t (a", "CREATE INDEX i ON t (a) WHERE",
          "CREATE INDEX i ON t (a) ORDER", "CREATE TABLE t (a)", "CREATE INDEX i t (a)", ""}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(ReadIndexDefinition(QString::fromUtf8(sql)).Understood);
    }
}

// The copy of a backup is made anew from what the program makes: the rows, their row ids, the
// counter of numbers given out, the program's indexes and another tool's plain ones stay; the
// trigger, the view, the replacing column's constraint, the check and the unique index go.
TEST_F(ForeignSchemaTest, LeavingOutKeepsEveryRowAndTheProgramsIndexes)
{
    // The extra z column has both a REPLACE unique constraint and a CHECK, so one rebuild has two
    // column constraints to drop.
    MakeToolsTable({"",
                    {{"\"Day\" DATETEXT)", "\"Day\" DATETEXT, z INTEGER DEFAULT 1 UNIQUE ON CONFLICT REPLACE "
                                           "CHECK (z > 0))"}},
                    "",
                    true,
                    {}});
    // Deleting the second and fourth rows leaves row ids 1 and 3, while the counter has already
    // given out 4. The trigger would delete every other row on insert if it survived.
    ExecSql(
        Handle(),
        "CREATE INDEX ByGoals ON Games (Goals); CREATE UNIQUE INDEX OneADay ON Games (Day);"
        "INSERT INTO Games (Name, Goals, Day, z) VALUES ('Α', 1, '2004-09-12', 1), ('Β', 2, '2004-09-19', 2),"
        "('Γ', 3, '2004-09-26', 3), ('Δ', 4, '2004-10-03', 4);"
        "DELETE FROM Games WHERE Name IN ('Β', 'Δ');"
        "CREATE TRIGGER KeepOne AFTER INSERT ON Games BEGIN DELETE FROM Games WHERE rowid <> new.rowid; END;"
        "CREATE VIEW Played AS SELECT * FROM Games");
    const QList<QVariantList> rows = GamesRows();
    ASSERT_EQ(rows.size(), 2);

    // The result lists the triggers and views that were dropped, and the differences that were
    // left out of the copy.
    const TForeignSchema left = RemakeAsTheProgramMakes(Handle(), {kGames});
    // A trigger's third field is its table, and a view's is the view's own name.
    EXPECT_EQ(left.TriggersAndViews, QList<TSchemaObject>({{TSchemaObject::Trigger, "KeepOne", "Games"},
                                                           {TSchemaObject::View, "Played", "Played"}}));
    // The plain ByGoals index is not listed, because it is kept; the unique OneADay index is
    // listed, because it is dropped.
    EXPECT_EQ(left.Differences,
              QList<TTableDifference>({OnColumn("z", "UNIQUE ON CONFLICT REPLACE", Refuses),
                                       OnColumn("z", "CHECK (z > 0)"), Of(Kind::UniqueIndex, "OneADay")}));

    // After the rebuild, the judgement finds nothing, so the copy matches kGames.
    EXPECT_EQ(TableDifferences(Handle(), {kGames}), QList<TTableDifference>());
    EXPECT_EQ(TriggersAndViews(Handle()), QList<TSchemaObject>());
    // Same rows with the same row ids 1 and 3, so the copy did not renumber them.
    EXPECT_EQ(GamesRows(), rows);
    SqliteStatement indexes(Handle(), "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name");
    QStringList names;
    for (const QVariantList &row : indexes.AllRows())
        names.append(row.at(0).toString());
    // Names are sorted by the query. OneADay is gone, and ByGoals stays beside the program's three
    // indexes.
    EXPECT_EQ(names, QStringList({"ByGoals", "Games@DayInd", "Games@NameInd", "Games@NameInd@unique"}));
    // The next number is the one after the highest ever given, and the default of the further
    // column replaces no row.
    ExecSql(Handle(), "INSERT INTO Games (Name) VALUES ('Ε'); INSERT INTO Games (Name) VALUES ('Ζ')");
    // Expecting 5 and 6 shows the counter kept 4, the highest ever given, not 3, the highest left.
    // Both rows get z = 1 from the default, and neither replaces the other.
    SqliteStatement numbers(Handle(), "SELECT GameNo, z FROM Games WHERE Name IN ('Ε', 'Ζ') ORDER BY GameNo");
    EXPECT_EQ(numbers.AllRows(), QList<QVariantList>({{qint64(5), qint64(1)}, {qint64(6), qint64(1)}}));
    // The program's own key still holds.
    EXPECT_THROW(ExecSql(Handle(), "INSERT INTO Games (Name) VALUES ('ε')"), EDBEngineError);
    // A Full integrity check confirms that the rebuilt table and its indexes agree.
    EXPECT_TRUE(PassesIntegrityCheck(Handle(), TIntegrityCheck::Full));
}

// Nothing to leave out: the database is not written.
TEST_F(ForeignSchemaTest, LeavingOutFromTheProgramsOwnTablesChangesNothing)
{
    // Entry 0 is the table exactly as the program makes it, with nothing to leave out.
    MakeToolsTable(kToolsTables[0]);
    // SQLite increments schema_version on every schema change, so an equal value afterwards shows
    // the rebuild did not touch the schema.
    SqliteStatement version(Handle(), "PRAGMA schema_version");
    ASSERT_TRUE(version.Step());
    const qint64 before = version.Int64(0);
    // The statement must be reset before it can be stepped again to read the value after the call.
    version.Reset();
    EXPECT_TRUE(RemakeAsTheProgramMakes(Handle(), {kGames}).IsEmpty());
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int64(0), before);
}

// Another tool made the table without row ids: the copy has the program's key again, each row with
// its key as its row id, and numbers after the highest.
TEST_F(ForeignSchemaTest, RemakingGivesATableWithoutRowIdsItsKeyAgain)
{
    // Row ids 7 and 3 are inserted out of order. The table is then copied into a WITHOUT ROWID
    // table with an extra Note column defaulting to 'x', which replaces Games.
    MakeToolsTable(kToolsTables[0]);
    ExecSql(Handle(),
            "INSERT INTO Games (GameNo, Name, Goals, Day) VALUES (7, 'Α', 1, '2004-09-12'), "
            "(3, 'Β', 2, '2004-09-19'); "
            "CREATE TABLE Copied (GameNo INTEGER NOT NULL, Name VARCHAR(20) NOT NULL, Goals SMALLINT, "
            "Day DATETEXT, Note TEXT DEFAULT 'x', PRIMARY KEY (GameNo)) WITHOUT ROWID; "
            "INSERT INTO Copied (GameNo, Name, Goals, Day) SELECT GameNo, Name, Goals, Day FROM Games; "
            "DROP TABLE Games; ALTER TABLE Copied RENAME TO Games");
    // A precondition: the judgement must see the changed table, or the rebuild below would prove
    // nothing.
    ASSERT_FALSE(TableDifferences(Handle(), {kGames}).isEmpty());

    const TForeignSchema found = RemakeAsTheProgramMakes(Handle(), {kGames});
    // Uses contains rather than equality, because the extra Note column may or may not add
    // differences of its own.
    EXPECT_TRUE(found.Differences.contains(Of(Kind::TableOption, "WITHOUT ROWID", CannotOpen)));
    EXPECT_EQ(TableDifferences(Handle(), {kGames}), QList<TTableDifference>());
    // Rows come back in row id order 3 then 7, each with its GameNo as its row id, and with Note's
    // 'x' kept.
    EXPECT_EQ(GamesRows(), QList<QVariantList>({{qint64(3), qint64(3), "Β", qint64(2), "2004-09-19", "x"},
                                                {qint64(7), qint64(7), "Α", qint64(1), "2004-09-12", "x"}}));
    ExecSql(Handle(), "INSERT INTO Games (Name) VALUES ('Γ')");
    SqliteStatement next(Handle(), "SELECT GameNo FROM Games WHERE Name = 'Γ'");
    ASSERT_TRUE(next.Step());
    // 8 follows the highest key, 7, even though the rows had no counter of their own.
    EXPECT_EQ(next.Int64(0), 8);
    // 'β' is the lower case of the existing 'Β', so the case-insensitive unique key refuses it.
    EXPECT_THROW(ExecSql(Handle(), "INSERT INTO Games (Name) VALUES ('β')"), EDBEngineError);
}

// Without its key the table took rows without numbers: in the copy they get the next ones, the rows
// with numbers keep theirs, and the program's column the table lacked comes empty.
TEST_F(ForeignSchemaTest, RemakingNumbersTheRowsATableWithoutItsKeyTook)
{
    // The replacement ", \"Day\" DATETEXT)" only matches while Day is the last column; indexes are
    // off because Day no longer exists.
    MakeToolsTable({"",
                    {{"\"GameNo\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"GameNo\" INTEGER"},
                     {", \"Day\" DATETEXT)", ")"}},
                    "",
                    false,
                    {}});
    // The key values 5, NULL and 2: without the primary key, the NULL row has no number.
    ExecSql(Handle(),
            "INSERT INTO Games (GameNo, Name, Goals) VALUES (5, 'Α', 1), (NULL, 'Β', 2), (2, 'Γ', 3)");

    // The return value is not checked here; only the state of the table afterwards matters.
    RemakeAsTheProgramMakes(Handle(), {kGames});
    EXPECT_EQ(TableDifferences(Handle(), {kGames}), QList<TTableDifference>());
    SqliteStatement rows(Handle(), "SELECT GameNo, Name, Goals, Day FROM Games ORDER BY GameNo");
    // 2 and 5 keep their numbers, and the NULL row gets 6, the next after the highest, 5. Day,
    // which the table lacked, comes back NULL.
    EXPECT_EQ(rows.AllRows(), QList<QVariantList>({{qint64(2), "Γ", qint64(3), QVariant()},
                                                   {qint64(5), "Α", qint64(1), QVariant()},
                                                   {qint64(6), "Β", qint64(2), QVariant()}}));
}

// Rows the program's key does not take leave the database as it was, and say which table and why.
TEST_F(ForeignSchemaTest, RemakingRefusesRowsThatBreakTheProgramsKey)
{
    // Drops only the unique index, so the table itself accepts the two names below.
    MakeToolsTable({"", {}, "DROP INDEX \"Games@NameInd@unique\"", true, {}});
    // The program's case-insensitive key must count these two names as one for the rebuild to
    // fail, as this test expects. The view checks that the refusal also keeps what the rebuild
    // would have dropped.
    ExecSql(Handle(),
            "INSERT INTO Games (Name) VALUES ('Άρης'), ('ΑΡΗΣ'); CREATE VIEW Played AS SELECT * FROM Games");
    const QList<QVariantList> rows = GamesRows();
    // FAIL inside the try marks the case failed if no exception is thrown.
    try {
        RemakeAsTheProgramMakes(Handle(), {kGames});
        FAIL() << "the copy took two rows with one key";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(),
                  "Ο πίνακας Games δεν γίνεται όπως τον δημιουργεί το πρόγραμμα, γιατί τα "
                  "δεδομένα του δεν χωρούν στον ορισμό του: Παραβίαση κλειδιού στον πίνακα Games");
    }
    // Rows, view and the missing-index difference are all as before, so the failed rebuild changed
    // nothing.
    EXPECT_EQ(GamesRows(), rows);
    EXPECT_EQ(TriggersAndViews(Handle()), QList<TSchemaObject>({{TSchemaObject::View, "Played", "Played"}}));
    EXPECT_EQ(TableDifferences(Handle(), {kGames}),
              QList<TTableDifference>({Of(Kind::MissingIndex, "Games@NameInd@unique", Refuses)}));
}

// A column another tool named as the row id would be read for it; its data stays, and the copy is
// not made.
TEST_F(ForeignSchemaTest, RemakingRefusesAColumnNamedAsTheRowId)
{
    // Starting from the program's own table isolates the RowId column as the only difference.
    MakeToolsTable(kToolsTables[0]);
    ExecSql(Handle(),
            "ALTER TABLE Games ADD COLUMN RowId TEXT; INSERT INTO Games (Name, RowId) VALUES ('Α', 'x')");
    try {
        RemakeAsTheProgramMakes(Handle(), {kGames});
        FAIL() << "the copy was made";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(),
                  "Ο πίνακας Games έχει τη στήλη RowId, με το όνομα του αριθμού γραμμής, και δεν "
                  "γίνεται όπως τον δημιουργεί το πρόγραμμα χωρίς να χαθούν τα δεδομένα της. Δώστε "
                  "στη στήλη άλλο όνομα με το πρόγραμμα που την πρόσθεσε.");
    }
    // The quoted name reads the column itself, and the value 'x' shows its data survived the
    // refusal.
    SqliteStatement kept(Handle(), "SELECT \"RowId\" FROM Games");
    EXPECT_EQ(kept.AllRows(), QList<QVariantList>({{"x"}}));
}
