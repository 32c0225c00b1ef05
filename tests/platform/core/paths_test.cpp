/*
 * Tests the path helpers: where the program and config folders lie given the environment, how
 * folder names from the design are spelt on disk, and which file names may be joined to a folder.
 * FileInFolder returns an empty string for every refused name, and for a link that leads out of
 * the folder, so callers check for empty rather than catch an error.
 */
#include "platform/core/paths.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Paths, ProgramFolderComesFromTheEnvironmentAndIsCreated)
{
    const QString home = CurrentTestFolders().ProgramHome() + "/fresh";
    // The folder named by the variable does not exist yet, and ProgramFolder is expected to create
    // it.
    qputenv("TAVROLIN_HOME", home.toLocal8Bit());
    EXPECT_EQ(ProgramFolder(), home);
    EXPECT_TRUE(QFileInfo(home).isDir());
}

TEST(Paths, ProgramFolderFallsBackToTheXdgDataFolder)
{
    // With the variable unset, the folder under the data home set up by the test environment is
    // used.
    qunsetenv("TAVROLIN_HOME");
    EXPECT_EQ(ProgramFolder(), CurrentTestFolders().DataHome() + "/Tavrolin");
}

TEST(Paths, ConfigFolderFollowsXdgConfigHome)
{
    EXPECT_EQ(ConfigFolder(), CurrentTestFolders().ConfigHome() + "/Tavrolin");
    EXPECT_TRUE(QFileInfo(ConfigFolder()).isDir());
}

TEST(Paths, DesignFolderNamesMeetInOneSpelling)
{
    // Lookup ignores case and accepts either slash. Each known name maps to one fixed spelling,
    // even an uneven one like "HtmlData/ALL". An unknown name keeps its own spelling with
    // backslashes turned into slashes. Leading and trailing separators are dropped, so "\\data\\"
    // gives "Data".
    const struct
    {
        const char *designName;
        const char *canonical;
    } cases[] = {
        {"GR\\txt", "GR/txt"},
        {"gr\\TXT", "GR/txt"},
        {"txtdata\\all", "txtData/All"},
        {"txtData\\Lat", "txtData/Lat"},
        {"HtmlData\\All", "HtmlData/ALL"},
        {"htmldata/all", "HtmlData/ALL"},
        {"Backup\\mones", "Backup/Mones"},
        {"kouponia", "Kouponia"},
        {"Protaseis", "PROTASEIS"},
        {"Unknown\\Name", "Unknown/Name"},
        {"\\data\\", "Data"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CanonicalFolderName(c.designName), QString(c.canonical)) << c.designName;
}

TEST(Paths, SubfolderLiesBelowTheProgramFolder)
{
    // The backslash in the subfolder name becomes a slash, so "GR\\dos" lies at ProgramFolder() +
    // "/GR/dos".
    EXPECT_EQ(ProgramSubfolder("GR\\dos"), ProgramFolder() + "/GR/dos");
}

TEST(Paths, JoinPathPutsExactlyOneSlash)
{
    // A trailing slash on the folder and a leading one on the name fold into one, and an empty
    // folder gives the name alone.
    EXPECT_EQ(JoinPath("/a/", "/b"), QString("/a/b"));
    EXPECT_EQ(JoinPath("/a", "b"), QString("/a/b"));
    EXPECT_EQ(JoinPath("", "b"), QString("b"));
    EXPECT_EQ(JoinPath("/", "b"), QString("/b"));
}

TEST(Paths, OnlyPlainNamesJoinTheirFolder)
{
    const QString folder = CurrentTestFolders().Root() + "/plain";
    QDir().mkpath(folder);
    // Names with leading dots, blanks or Greek letters pass, and a trailing slash on the folder
    // does not double the separator.
    for (const QString &name : {QStringLiteral("1234_20040305_20040308.kup"), QStringLiteral("ΑΕΚ.txt"),
                                QStringLiteral("..kup"), QStringLiteral("a b.c")}) {
        EXPECT_TRUE(IsPlainFileName(name)) << name.toStdString();
        EXPECT_EQ(FileInFolder(folder, name), folder + "/" + name) << name.toStdString();
        EXPECT_EQ(FileInFolder(folder + "/", name), folder + "/" + name) << name.toStdString();
    }
    // Refused are: empty and dot-only names, any slash or backslash, a colon, and control
    // characters, among them DEL (0x7f) and the C1 control 0x85. The explicit length 7 keeps the
    // embedded NUL inside the string.
    const QString refused[] = {
        "",
        ".",
        "..",
        "../x.kup",
        "a/b.kup",
        "a\\b.kup",
        ":evil.kup",
        "c:x.kup",
        "/etc/passwd",
        QString::fromLatin1("x\0y.kup", 7),
        QString("x\ny.kup"),
        QString("x\ty"),
        QString(QChar(0x7f)) + "x",
        QString(QChar(0x85)) + "x",
    };
    for (const QString &name : refused) {
        EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
        EXPECT_TRUE(FileInFolder(folder, name).isEmpty()) << name.toStdString();
    }
    // A null folder refuses even a plain name.
    EXPECT_TRUE(FileInFolder(QString(), "x.kup").isEmpty());
}

TEST(Paths, ALinkStandingInTheFolderMayNotLeadOutOfIt)
{
    const QString root = CurrentTestFolders().Root();
    QDir().mkpath(root + "/inside");
    QDir().mkpath(root + "/outside");
    // inside/away is a link to a folder outside, and inside/dangling.kup a link to a file outside
    // that does not exist. Both are refused, while a name that does not exist yet is allowed.
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/inside/away"));
    ASSERT_TRUE(QFile::link(root + "/outside/x.kup", root + "/inside/dangling.kup"));
    EXPECT_TRUE(FileInFolder(root + "/inside", "away").isEmpty());
    EXPECT_TRUE(FileInFolder(root + "/inside", "dangling.kup").isEmpty());
    EXPECT_EQ(FileInFolder(root + "/inside", "new.kup"), root + "/inside/new.kup");
}
