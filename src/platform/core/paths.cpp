/*
 * Resolves the program folder and the configuration folder from environment variables, with
 * fallbacks below the home folder, and creates them. It maps the program's own backslash folder
 * names onto one slash path below the program folder, with one spelling for each component.
 * JoinPath and FileInFolder build paths from a folder and a name. FileInFolder accepts a name only
 * when IsPlainFileName passes, the joined path is already in cleaned form, and any entry already
 * there resolves into the folder itself. ProgramFolder and ConfigFolder create their folder on
 * every call; ProgramSubfolder only names its folder.
 */
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace {

QString EnvFolder(const char *name)
{
    return qEnvironmentVariable(name);
}

QString CreatedFolder(const QString &path)
{
    EnsureFolder(path);
    // cleanPath drops doubled slashes and "." parts, so "/home/u/.local/share//Tavrolin" comes
    // back as "/home/u/.local/share/Tavrolin".
    return QDir::cleanPath(path);
}

// Every folder name the program writes below its program folder, in the one spelling it uses.
const QStringList &KnownComponents()
{
    static const QStringList names = {
        "Data", "Backup",   "Mones",      "Zuges",     "GR",      "EN",   "IT",  "txt",
        "dos",  "QXpress",  "htm",        "htm1",      "txtData", "All",  "Lat", "HtmlData",
        "ALL",  "Kouponia", "MyKouponia", "PROTASEIS", "LISTES",  "help",
    };
    return names;
}

QString CanonicalFolderComponent(const QString &component)
{
    // The table is built once, on the first call, keyed by the folded spelling of each known name.
    static const QHash<QString, QString> byFolded = [] {
        QHash<QString, QString> map;
        for (const QString &name : KnownComponents())
            map.insert(name.toCaseFolded(), name);
        // "All" and "ALL" are two spellings of one folder name that the program uses in
        // different parents: the last one listed would win, so keep the first.
        map.insert(QStringLiteral("all"), QStringLiteral("All"));
        return map;
    }();
    // A component the program does not know keeps its spelling ("Foo" stays "Foo"), while "MONES"
    // becomes "Mones".
    return byFolded.value(component.toCaseFolded(), component);
}

} // namespace

QString ProgramFolder()
{
    // An empty TAVROLIN_HOME counts as unset and falls through to the XDG rule.
    QString folder = EnvFolder("TAVROLIN_HOME");
    if (folder.isEmpty()) {
        QString dataHome = EnvFolder("XDG_DATA_HOME");
        if (dataHome.isEmpty())
            dataHome = QDir::homePath() + "/.local/share";
        folder = dataHome + "/Tavrolin";
    }
    return CreatedFolder(folder);
}

QString ConfigFolder()
{
    QString configHome = EnvFolder("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + "/.config";
    return CreatedFolder(configHome + "/Tavrolin");
}

QString CanonicalFolderName(const QString &designName)
{
    QString name = designName;
    name.replace('\\', '/');
    // SkipEmptyParts drops leading, doubled and trailing separators, so "\GR\\txt\" becomes
    // "GR/txt" and the result is always relative.
    QStringList parts = name.split('/', Qt::SkipEmptyParts);
    // HtmlData keeps its upper-case ALL; txtData keeps All.
    for (int i = 0; i < parts.size(); ++i) {
        QString canonical = CanonicalFolderComponent(parts[i]);
        // Only a component right after HtmlData, in any case, becomes "ALL": "htmldata\all" gives
        // "HtmlData/ALL", while "txtdata\ALL" gives "txtData/All".
        if (canonical == QLatin1String("All") && i > 0 &&
            parts[i - 1].compare(QLatin1String("HtmlData"), Qt::CaseInsensitive) == 0)
            canonical = QStringLiteral("ALL");
        parts[i] = canonical;
    }
    return parts.join('/');
}

QString ProgramSubfolder(const QString &designName)
{
    return JoinPath(ProgramFolder(), CanonicalFolderName(designName));
}

bool EnsureFolder(const QString &path)
{
    return QDir().mkpath(path);
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    QString left = folder;
    // Trailing slashes of the folder go, but a lone "/" stays, and the name loses its leading
    // slashes: ("/", "/x") gives "/x" and ("a//", "b") gives "a/b".
    while (left.size() > 1 && left.endsWith('/'))
        left.chop(1);
    QString right = name;
    while (right.startsWith('/'))
        right.remove(0, 1);
    return left.endsWith('/') ? left + right : left + '/' + right;
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        // Other_Control covers NUL and the other control characters.
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString FileInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !IsPlainFileName(name))
        return QString();
    QString base = QDir::cleanPath(folder);
    // cleanPath keeps a trailing slash only on the root, so "/" joins as "/a" and "/data/" as
    // "/data/a".
    const QString path = base.endsWith(u'/') ? base + name : base + u'/' + name;
    // The join must keep the folder as its prefix and be unchanged by cleanPath.
    if (!path.startsWith(base.endsWith(u'/') ? base : base + u'/') || QDir::cleanPath(path) != path)
        return QString();
    // A link already standing there must not lead out of the folder.
    const QFileInfo existing(path);
    if (existing.isSymLink() || existing.exists()) {
        const QString realFolder = QFileInfo(base).canonicalFilePath();
        const QString realFile = existing.canonicalFilePath();
        // canonicalFilePath resolves every link, so an existing entry must lie directly in the
        // folder's own real location.
        if (!realFile.isEmpty() && QFileInfo(realFile).path() != realFolder)
            return QString();
        // A link whose target is missing has no canonical path; it is refused because where it
        // leads cannot be checked.
        if (realFile.isEmpty() && existing.isSymLink())
            return QString();
    }
    return path;
}
