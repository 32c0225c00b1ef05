/*
 * Tests InstallMissingFile, which writes shipped content to a path only when nothing stands there
 * yet, and TextFileBytes, which gives the bytes the writer would put in a file. Paths are built
 * under the test's root folder. ReadBytes gives an empty array for a file it cannot open, so a
 * missing file and an empty one compare alike.
 */
#include "platform/core/installed_file.h"
#include "platform/core/text_file.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString PathOf(const QString &name)
{
    return CurrentTestFolders().Root() + "/" + name;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(InstalledFile, AMissingFileIsWrittenWithTheFoldersItNeeds)
{
    const QString path = PathOf("program/help/sub/page.html");
    // Neither help nor sub exists beforehand, so success here shows that the parent folders are
    // made.
    ASSERT_TRUE(InstallMissingFile(path, "<html></html>"));
    EXPECT_EQ(ReadBytes(path), QByteArray("<html></html>"));
    // The user may change what was installed.
    EXPECT_TRUE(QFileInfo(path).isWritable());
}

TEST(InstalledFile, WhatAlreadyStandsAtTheNameIsLeftAsItIs)
{
    const QString own = PathOf("own.txt");
    WriteBytes(own, "the user's own list");
    EXPECT_TRUE(InstallMissingFile(own, "shipped"));
    EXPECT_EQ(ReadBytes(own), QByteArray("the user's own list"));

    const QString empty = PathOf("empty.txt");
    WriteBytes(empty, "");
    // An existing empty file counts as present and is not refilled.
    EXPECT_TRUE(InstallMissingFile(empty, "shipped"));
    EXPECT_EQ(ReadBytes(empty), QByteArray());

    // A folder of the name stays a folder: whoever reads the name meets the folder, not a file.
    const QString folder = PathOf("KUP_STAT_PARAM.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(InstallMissingFile(folder, "shipped"));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A link that leads nowhere is not followed to write where it points.
    const QString link = PathOf("link.fte");
    const QString target = PathOf("elsewhere/target.fte");
    ASSERT_TRUE(QFile::link(target, link));
    // The call reports success for a dangling link, yet nothing may appear at the link's target.
    EXPECT_TRUE(InstallMissingFile(link, "shipped"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(InstalledFile, AFolderThatCannotBeMadeIsReported)
{
    const QString blocker = PathOf("blocker");
    WriteBytes(blocker, "a file where a folder should be");
    // blocker is a file, so no folder can be made under its name. The call returns false and
    // leaves the file's content untouched.
    EXPECT_FALSE(InstallMissingFile(blocker + "/page.html", "shipped"));
    EXPECT_EQ(ReadBytes(blocker), QByteArray("a file where a folder should be"));
}

TEST(TextFile, FileBytesAreTheLinesAsTheWriterWritesThem)
{
    const QStringList lines{"Λίστα", "", "0;2"};
    const QString path = PathOf("written.txt");
    WriteTextLines(path, lines);
    // TextFileBytes must match byte for byte what WriteTextLines wrote, so content can be compared
    // without writing. In the second check the Greek letter takes one byte, and every line, the
    // last included, ends in CRLF.
    EXPECT_EQ(TextFileBytes(lines), ReadBytes(path));
    EXPECT_EQ(TextFileBytes({"Α", "b"}), QByteArray("\xC1\r\nb\r\n"));
}
