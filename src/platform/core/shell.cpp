#include "platform/core/shell.h"

#include "platform/core/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QUrl>

#include <utility>

namespace {

const char *const kDesktopOpenerName = "xdg-open";
const char *const kCannotOpenDocument = "Δεν είναι δυνατό το άνοιγμα:\n%1\n%2";
const char *const kDocumentMissing = "Το αρχείο δεν υπάρχει.";
const char *const kNoDesktopOpener =
    "Δεν βρέθηκε το πρόγραμμα xdg-open, με το οποίο η επιφάνεια εργασίας ανοίγει "
    "σελίδες και έγγραφα (πακέτο xdg-utils).";
const char *const kDesktopOpenerFailed = "Το πρόγραμμα xdg-open δεν μπόρεσε να το ανοίξει.";
const char *const kDesktopOpenerFailedWithCode =
    "Το πρόγραμμα xdg-open δεν μπόρεσε να το ανοίξει (κωδικός %1).";

// Where a program is looked for when the environment names no search path.
const char *const kSystemProgramFolders[] = {"/usr/local/bin", "/usr/bin", "/bin"};

// The opener is looked for in the absolute folders of PATH only: a relative folder would find a
// program in whatever folder the program happens to work in.
QString DesktopOpener()
{
    QStringList folders = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    if (!qEnvironmentVariableIsSet("PATH"))
        for (const char *folder : kSystemProgramFolders)
            folders.append(QString::fromLatin1(folder));
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo opener(QDir(folder).filePath(QString::fromLatin1(kDesktopOpenerName)));
        if (opener.isFile() && opener.isExecutable())
            return opener.absoluteFilePath();
    }
    return {};
}

// A one-letter scheme would be a drive letter of the original program's paths, not an address.
bool IsAddress(const QUrl &url)
{
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

DocumentOpener &ReplacedOpener()
{
    static DocumentOpener opener;
    return opener;
}

void SayCannotOpen(const QString &pathOrUrl, const QString &reason)
{
    ShowMessage(QString::fromUtf8(kCannotOpenDocument).arg(pathOrUrl, reason));
}

// The openers still running. Kept where the leak check sees them: one still running when the
// program ends is left running, so that the page it shows stays.
QSet<QProcess *> &RunningOpeners()
{
    static auto *running = new QSet<QProcess *>;
    return *running;
}

// Starts the opener and hears of it only when it ends: a failure is told then, against the text
// the user asked to open.
void StartOpener(const QString &opener, const QString &target, const QString &asked)
{
    auto *process = new QProcess;
    RunningOpeners().insert(process);
    process->setProgram(opener);
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    // What the opener and the programs it starts write goes where the program's own output goes:
    // nothing fills a pipe that nobody reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    auto ended = [process](const QString &reason, const QString &what) {
        RunningOpeners().remove(process);
        process->deleteLater();
        if (!reason.isEmpty())
            SayCannotOpen(what, reason);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [ended, asked](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0)
                             ended(QString(), asked);
                         else if (status == QProcess::NormalExit)
                             ended(QString::fromUtf8(kDesktopOpenerFailedWithCode).arg(exitCode), asked);
                         else
                             ended(QString::fromUtf8(kDesktopOpenerFailed), asked);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [ended, asked](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             ended(QString::fromUtf8(kDesktopOpenerFailed), asked);
                     });
    process->start();
}

} // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener)
{
    return std::exchange(ReplacedOpener(), std::move(opener));
}

void OpenDocument(const QString &pathOrUrl)
{
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    QString target = pathOrUrl;
    if (!IsAddress(url)) {
        // An absolute path also keeps a name starting with "-" from being taken as an option.
        const QFileInfo local(url.isLocalFile() ? url.toLocalFile() : pathOrUrl);
        if (pathOrUrl.trimmed().isEmpty() || !local.exists()) {
            SayCannotOpen(pathOrUrl, QString::fromUtf8(kDocumentMissing));
            return;
        }
        target = local.absoluteFilePath();
    }
    if (ReplacedOpener()) {
        if (!ReplacedOpener()(target))
            SayCannotOpen(pathOrUrl, QString::fromUtf8(kDesktopOpenerFailed));
        return;
    }
    const QString opener = DesktopOpener();
    if (opener.isEmpty()) {
        SayCannotOpen(pathOrUrl, QString::fromUtf8(kNoDesktopOpener));
        return;
    }
    StartOpener(opener, target, pathOrUrl);
}

bool StartProgram(const QString &absolutePath, const QStringList &args)
{
    const QFileInfo program(absolutePath);
    if (absolutePath.isEmpty() || !program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), args);
}
