#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

namespace {

// Competitions with their category's name as a lookup field and a calculated label, over a
// category table the tests rename behind the dataset's back.
class CalculatedOnReadTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        CreateDiorganvseis();
        CreatePerOmades();
        Db().Connection().Execute(
            "INSERT INTO PerOmades (TeamNo, DiorNo, GrName) VALUES (1, 1, 'Α Εθνική'), (2, 2, 'Β Εθνική');"
            "INSERT INTO Diorganvseis (KatNo, Periodos, Omades) VALUES "
            "(1, '2001', 16), (2, '2001', 18), (1, '2002', 16), (2, '2002', 18)");
        categories_ = OpenTable("PerOmades");
        competitions_.SetDatabase(&Db());
        competitions_.SetTableName("Diorganvseis");
        competitions_.AddLookupField("KatName", TFieldType::ftString, 30, "KatNo", categories_.get(),
                                     "TeamNo", "GrName");
        competitions_.AddField("Label", TFieldKind::fkCalculated, TFieldType::ftString, 40);
        competitions_.OnCalcFields = [this](TDataSet &data) {
            ++calculations_;
            data.FieldByName("Label").SetAsString(data.FieldByName("KatName").AsString() + ' ' +
                                                  data.FieldByName("Periodos").AsString());
        };
        competitions_.Open();
        calculations_ = 0;
    }

    std::unique_ptr<TTable> categories_;
    TTable competitions_;
    int calculations_ = 0;
};

// Assignments and cursor moves compute nothing; the first read of a record state computes it
// once, and a changed field makes the next read compute again.
TEST_F(CalculatedOnReadTest, ARecordIsCalculatedOnceWhenReadNotPerAssignmentOrMove)
{
    for (competitions_.First(); !competitions_.Eof(); competitions_.Next())
        competitions_.FieldByName("Omades").AsInteger();
    EXPECT_EQ(calculations_, 0);

    competitions_.First();
    EXPECT_EQ(competitions_.FieldByName("Label").AsString(), QString("Α Εθνική 2001"));
    EXPECT_EQ(competitions_.FieldByName("KatName").AsString(), QString("Α Εθνική"));
    EXPECT_EQ(calculations_, 1);

    ASSERT_TRUE(competitions_.Edit());
    competitions_.FieldByName("Periodos").SetAsString("2003");
    competitions_.FieldByName("Omades").SetAsInteger(20);
    competitions_.FieldByName("KatNo").SetAsInteger(2);
    EXPECT_EQ(calculations_, 1);
    EXPECT_EQ(competitions_.FieldByName("Label").AsString(), QString("Β Εθνική 2003"));
    competitions_.FieldByName("Label").AsString();
    EXPECT_EQ(calculations_, 2);
    ASSERT_TRUE(competitions_.Post());
    EXPECT_EQ(competitions_.FieldByName("Label").AsString(), QString("Β Εθνική 2003"));
}

// A lookup answer is kept until the looked-up table changes, by a dataset or by a statement.
TEST_F(CalculatedOnReadTest, ALookupAnswerLastsUntilItsTableChanges)
{
    competitions_.First();
    EXPECT_EQ(competitions_.FieldByName("KatName").AsString(), QString("Α Εθνική"));
    Db().Connection().Execute("UPDATE PerOmades SET GrName = 'Super League' WHERE TeamNo = 1");
    competitions_.Next();
    competitions_.Next();
    EXPECT_EQ(competitions_.FieldByName("KatName").AsString(), QString("Super League"));

    ASSERT_TRUE(categories_->Locate("TeamNo", {1}));
    ASSERT_TRUE(categories_->Edit());
    categories_->FieldByName("GrName").SetAsString("Α1");
    ASSERT_TRUE(categories_->Post());
    competitions_.Refresh();
    EXPECT_EQ(competitions_.FieldByName("KatName").AsString(), QString("Α1"));

    // A table emptied at once is a change too.
    Db().Connection().Execute("DELETE FROM PerOmades");
    competitions_.First();
    EXPECT_TRUE(competitions_.FieldByName("KatName").IsNull());
}

// A value that a handler reads from another table follows that table: a query's own rows stay
// as they were read, but their calculated values are worked out again once a table the handler
// read has changed, by this program (seen at the next read, also of a record the cursor stays
// on) or by another one (seen when a walk starts).
TEST_F(CalculatedOnReadTest, AValueAHandlerReadsFromAnotherTableFollowsThatTable)
{
    TQuery query;
    query.SetDatabase(&Db());
    query.SQL().SetText("SELECT KatNo, Periodos FROM Diorganvseis ORDER BY Periodos, KatNo");
    query.AddField("Category", TFieldKind::fkCalculated, TFieldType::ftString, 30);
    int handled = 0;
    query.OnCalcFields = [&](TDataSet &data) {
        ++handled;
        data.FieldByName("Category")
            .SetValue(categories_->Lookup("TeamNo", {data.FieldByName("KatNo").Value()}, "GrName"));
    };
    query.Open();
    const auto categories = [&query] {
        QStringList names;
        for (const QVariant &name : Column(query, "Category"))
            names.append(name.toString());
        return names;
    };
    ASSERT_EQ(categories(), (QStringList{"Α Εθνική", "Β Εθνική", "Α Εθνική", "Β Εθνική"}));
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(categories(), (QStringList{"Α Εθνική", "Β Εθνική", "Α Εθνική", "Β Εθνική"}));
    EXPECT_EQ(handled, 4) << "nothing changed: each record is worked out once";

    query.First();
    ASSERT_EQ(query.FieldByName("Category").AsString(), QString("Α Εθνική"));
    Db().Connection().Execute("UPDATE PerOmades SET GrName = 'Super League' WHERE TeamNo = 1");
    EXPECT_EQ(query.FieldByName("Category").AsString(), QString("Super League"));
    EXPECT_EQ(categories(), (QStringList{"Super League", "Β Εθνική", "Super League", "Β Εθνική"}));

    // The looked-up table is walked (as a grid shows it), so its records are read when another
    // program renames one of them.
    ASSERT_EQ(Column(*categories_, "GrName"), (QVariantList{"Super League", "Β Εθνική"}));
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(Db().FileName().toUtf8().constData(), &other), SQLITE_OK);
    ExecSql(other, "UPDATE PerOmades SET GrName = 'Football League' WHERE TeamNo IN (1, 2)");
    sqlite3_close(other);
    EXPECT_EQ(categories(),
              (QStringList{"Football League", "Football League", "Football League", "Football League"}));
    // A walk from the last record sees another program's change as well.
    ASSERT_EQ(sqlite3_open(Db().FileName().toUtf8().constData(), &other), SQLITE_OK);
    ExecSql(other, "UPDATE PerOmades SET GrName = 'Championship' WHERE TeamNo = 2");
    sqlite3_close(other);
    query.Last();
    EXPECT_EQ(query.FieldByName("Category").AsString(), QString("Championship"));

    // A handler that reads nothing else is worked out once per record, whatever changes.
    TQuery plain;
    plain.SetDatabase(&Db());
    plain.SQL().SetText("SELECT Periodos FROM Diorganvseis");
    plain.AddField("Label", TFieldKind::fkCalculated, TFieldType::ftString, 20);
    int labels = 0;
    plain.OnCalcFields = [&labels](TDataSet &data) {
        ++labels;
        data.FieldByName("Label").SetAsString("* " + data.FieldByName("Periodos").AsString());
    };
    plain.Open();
    Column(plain, "Label");
    Db().Connection().Execute("UPDATE PerOmades SET GrName = 'Α1' WHERE TeamNo = 1");
    Column(plain, "Label");
    EXPECT_EQ(labels, 4);
}

} // namespace
