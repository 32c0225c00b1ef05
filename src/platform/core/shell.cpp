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
// What the opener's exit codes mean: 1 the request was malformed, 2 the file is missing, 3 nothing
// on the computer opens such a thing, 4 the program that opens it failed.
const char *const kOpenerRefusedRequest = "Το πρόγραμμα xdg-open δεν δέχτηκε το αίτημα ανοίγματος.";
const char *const kNoProgramForWebPages =
    "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα που ανοίγει ιστοσελίδες.";
const char *const kNoProgramForMail =
    "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα ηλεκτρονικού ταχυδρομείου.";
const char *const kNoProgramForFolders =
    "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα που ανοίγει φακέλους.";
const char *const kNoProgramForFiles =
    "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα που ανοίγει αρχεία αυτού του είδους.";
const char *const kProgramFailed = "Το πρόγραμμα αυτού του υπολογιστή που το ανοίγει απέτυχε να το ανοίξει.";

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

// What the desktop needs a program of its own for to open the target.
enum class TTargetKind
{
    WebPage,
    Mail,
    Folder,
    OtherFile,
};

TTargetKind AddressKind(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return TTargetKind::Mail;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return TTargetKind::WebPage;
    return TTargetKind::OtherFile;
}

TTargetKind FileKind(const QFileInfo &file)
{
    if (file.isDir())
        return TTargetKind::Folder;
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return TTargetKind::WebPage;
    return TTargetKind::OtherFile;
}

// Why the opener ended with the exit code, in words.
QString OpenerFailure(int exitCode, TTargetKind kind)
{
    switch (exitCode) {
    case 1:
        return QString::fromUtf8(kOpenerRefusedRequest);
    case 2:
        return QString::fromUtf8(kDocumentMissing);
    case 3:
        switch (kind) {
        case TTargetKind::WebPage:
            return QString::fromUtf8(kNoProgramForWebPages);
        case TTargetKind::Mail:
            return QString::fromUtf8(kNoProgramForMail);
        case TTargetKind::Folder:
            return QString::fromUtf8(kNoProgramForFolders);
        case TTargetKind::OtherFile:
            break;
        }
        return QString::fromUtf8(kNoProgramForFiles);
    case 4:
        return QString::fromUtf8(kProgramFailed);
    default:
        return QString::fromUtf8(kDesktopOpenerFailed);
    }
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
void StartOpener(const QString &opener, const QString &target, TTargetKind kind, const QString &asked)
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
                     [ended, asked, kind](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0)
                             ended(QString(), asked);
                         else if (status == QProcess::NormalExit)
                             ended(OpenerFailure(exitCode, kind), asked);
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
    TTargetKind kind = TTargetKind::OtherFile;
    if (IsAddress(url)) {
        kind = AddressKind(url);
    } else {
        // An absolute path also keeps a name starting with "-" from being taken as an option.
        const QFileInfo local(url.isLocalFile() ? url.toLocalFile() : pathOrUrl);
        if (pathOrUrl.trimmed().isEmpty() || !local.exists()) {
            SayCannotOpen(pathOrUrl, QString::fromUtf8(kDocumentMissing));
            return;
        }
        target = local.absoluteFilePath();
        kind = FileKind(local);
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
    StartOpener(opener, target, kind, pathOrUrl);
}

bool StartProgram(const QString &absolutePath, const QStringList &args)
{
    const QFileInfo program(absolutePath);
    if (absolutePath.isEmpty() || !program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), args);
}
