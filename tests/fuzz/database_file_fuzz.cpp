#include "fuzz_support.h"

#include "data/data_module.h"
#include "data/schema_tables.h"
#include "data/table_differences.h"
#include "platform/core/paths.h"
#include "platform/db/alias_store.h"
#include "platform/db/database.h"
#include "platform/db/database_backup.h"
#include "platform/db/db_errors.h"

// The opening of the program's database file, as the program opens it at start: the input is the
// file of the alias's data folder. The restore judges it first as it judges a backup, and the
// backup copies it as it copies the data; then the data module's connection opens (refusing what
// is not a sound database of the program) and the tables the main window opens are read through,
// each field of each record. Whatever the bytes, this ends in an open database or in one of the
// program's messages, in Greek, never in a crash or another exception; and a copy the backup makes
// holds nothing the restore would refuse as another tool's.

using namespace tav::fuzz;

namespace {

// The alias "Tavrolin" on a data folder of the fuzz process's own.
QString DataFolder()
{
    static const QString folder = [] {
        const QString path = JoinPath(FuzzProgramHome(), QStringLiteral("Data"));
        AliasStore store;
        store.Delete(QStringLiteral("Tavrolin"));
        store.Add({QStringLiteral("Tavrolin"), QStringLiteral("PARADOX"),
                   AliasParamEntry(QStringLiteral("PATH"), path)});
        return path;
    }();
    return folder;
}

void WriteDatabaseFile(const QString &folder, const QByteArray &bytes)
{
    EmptyFolder(folder);
    WriteFuzzFile(JoinPath(folder, QStringLiteral("tavrolin.sqlite")), bytes);
}

bool IsGreek(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0370 && c.unicode() <= 0x03ff)
            return true;
    return false;
}

QString DatabaseFile()
{
    return JoinPath(DataFolder(), QStringLiteral("tavrolin.sqlite"));
}

// The restore's judgement of the file and the backup's copy of it.
void JudgeAndBackUp()
{
    const QList<TTableDef> &own = tav::data::TavrolinTableDefs();
    const TDatabaseFileReport report = InspectDatabaseFile(DatabaseFile(), TIntegrityCheck::Quick, own);
    // A long list ends in "…".
    for (const QString &named : tav::data::TableDifferencesNamed(report.TableDifferences))
        FUZZ_CHECK(IsGreek(named) || named == QStringLiteral("…"), named);
    const QString backupFolder = JoinPath(FuzzProgramHome(), QStringLiteral("Backup"));
    EmptyFolder(backupFolder);
    const QString copy = JoinPath(backupFolder, QStringLiteral("tavrolin.sqlite"));
    try {
        BackupDatabase(DatabaseFile(), copy, own);
    } catch (const Exception &error) {
        FUZZ_CHECK(IsGreek(error.Message()), error.Message());
        return;
    }
    const TDatabaseFileReport copied = InspectDatabaseFile(copy, TIntegrityCheck::Quick, own);
    FUZZ_CHECK(copied.State == TDatabaseFileState::Sound && copied.TriggersAndViews.isEmpty() &&
                   copied.TableDifferences.isEmpty(),
               QStringLiteral("the backup holds what its restore refuses"));
}

void ReadThrough(TDataSet &dataSet)
{
    dataSet.Open();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            dataSet.Fields()[i].AsString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    WriteDatabaseFile(DataFolder(), InputBytes(data, size));
    JudgeAndBackUp();
    MessageRecorder &messages = FuzzMessages();
    TTavrolinDM &dm = TavrolinDM();
    try {
        dm.TavrolinDb.Open();
        for (TDataSet *dataSet : std::initializer_list<TDataSet *>{&dm.Kathgories, &dm.POmades, &dm.Periodos,
                                                                   &dm.Agvnes, &dm.Diorganvseis})
            ReadThrough(*dataSet);
    } catch (const Exception &error) {
        FUZZ_CHECK(IsGreek(error.Message()), error.Message());
    }
    for (const MessageRequest &message : messages.Calls())
        FUZZ_CHECK(IsGreek(message.text), message.text);
    for (TDataSet *dataSet : dm.Tables())
        dataSet->Close();
    dm.TavrolinDb.Close();
    DbConnection::CloseAll();
    return 0;
}
