#include "controls/dataaware/dq_table.h"
#include "dataaware_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace {

// Where the second process finds the database of the first.
const char *const AnswerFolderVariable = "TAVROLIN_TEST_ANSWER_FOLDER";
const QByteArray AnswerOpenMark = "answer open: ";

using AnswerTableTest = DataAwareTest;

QStringList AnswerTablesOfTheFile(TDatabase &database)
{
    QStringList names;
    for (const QVariantList &row :
         Rows(database, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE 'dqAnswer%'"))
        names.append(row.value(0).toString());
    return names;
}

// The line of the second process that names its answer, once it has written it.
QString AnswerOpenedBy(QProcess &process)
{
    while (process.waitForReadyRead(60000))
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(AnswerOpenMark))
                return QString::fromUtf8(line.mid(AnswerOpenMark.size()));
        }
    return QString();
}

} // namespace

// The answer of a query text lives while its table is open, in this process alone: a process
// killed with one open leaves nothing in the database file, and the answer is no table of the
// database for any other user of it.
TEST_F(AnswerTableTest, AProcessKilledWithAnAnswerOpenLeavesNothingInTheFile)
{
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(AnswerFolderVariable, DataFolder());
    second.setProcessEnvironment(environment);
    second.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=AnswerTableProcess.DISABLED_KeepsAnAnswerOpen"});
    const QString answer = AnswerOpenedBy(second);
    ASSERT_TRUE(answer.startsWith("dqAnswer_")) << second.readAllStandardError().toStdString();

    second.kill();
    ASSERT_TRUE(second.waitForFinished(60000));

    EXPECT_EQ(AnswerTablesOfTheFile(Db()), QStringList());
    EXPECT_FALSE(Db().TableExists(answer));
}

// The second process of the test above: opens the first one's database, shows the answer of a
// query text, says so and waits to be killed.
TEST(AnswerTableProcess, DISABLED_KeepsAnAnswerOpen)
{
    const QString folder = qEnvironmentVariable(AnswerFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    RegisterTestAlias(folder);
    TDatabase database;
    database.SetAliasName("Tavrolin");
    database.Open();
    TdqTable table;
    table.SetDatabase(&database);
    table.SetQuery({"SELECT Id, Name FROM Items WHERE Amount > 60"});
    table.Open();
    ASSERT_EQ(table.RecordCount(), 3);
    std::printf("%s%s\n", AnswerOpenMark.constData(), qPrintable(table.TableName()));
    std::fflush(stdout);
    QThread::sleep(120);
}
