#include "fuzz_support.h"

#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

int fuzzArgc = 1;
char fuzzProgramName[] = "tavrolin_fuzz";
char *fuzzArgv[] = {fuzzProgramName, nullptr};

// Inputs come by the thousand, and many harnesses write each one to a file: their folders live in
// memory where the machine has a RAM folder, unless the caller chose a temporary folder itself.
bool TemporaryFolderInMemory()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (!qEnvironmentVariableIsEmpty("TMPDIR") || !memory.isDir() || !memory.isWritable())
        return false;
    qputenv("TMPDIR", "/dev/shm");
    return true;
}

// Made once and removed when the process ends normally; the folders (those the test support
// hands every caller in this process) come first, so the application object never reads the user's
// settings.
struct TFuzzProcess
{
    const bool inMemory = TemporaryFolderInMemory();
    const TestFolders &folders = CurrentTestFolders();
    QCoreApplication application{fuzzArgc, fuzzArgv};
    MessageRecorder messages;
};

TFuzzProcess &FuzzProcess()
{
    static TFuzzProcess process;
    return process;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzProcess();
    return 0;
}

namespace tav::fuzz {

QString FuzzProgramHome()
{
    return FuzzProcess().folders.ProgramHome();
}

void EmptyFolder(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        QDir().mkpath(folder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            dir.remove(entry.fileName());
    }
}

QString FreshWorkFolder()
{
    static const QString folder = FuzzProcess().folders.Root() + "/work";
    EmptyFolder(folder);
    return folder;
}

MessageRecorder &FuzzMessages()
{
    MessageRecorder &messages = FuzzProcess().messages;
    messages.Clear();
    return messages;
}

QByteArray InputBytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

void WriteFuzzFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), path);
}

TInputParts SplitInput(const QByteArray &bytes, char separator)
{
    const qsizetype at = bytes.indexOf(separator);
    if (at < 0)
        return {bytes, QByteArray()};
    return {bytes.left(at), bytes.mid(at + 1)};
}

void FuzzFailure(const char *file, int line, const QString &what)
{
    // Inputs may be long: the start of the text is enough to know the promise again.
    constexpr qsizetype kShownCharacters = 400;
    const QString shown = what.size() > kShownCharacters ? what.left(kShownCharacters) + "..." : what;
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, shown.toUtf8().constData());
    std::abort();
}

} // namespace tav::fuzz
