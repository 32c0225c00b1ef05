/*
 * Tests the text file reader and writer. ReadTextLines splits on any kind of line end, decodes
 * from the default code page or the one asked for, and refuses what is no regular file or is
 * larger than the limit. WriteTextLines and TextFileWriter encode and end every line in CRLF. A
 * TextFileWriter without a mode rewrites the file but keeps the old one when the run fails, and in
 * Append mode it adds to the end. Failures on either side raise EInOutError.
 */
#include "platform/core/errors.h"
#include "platform/core/text_file.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

namespace {

QString PathOf(const char *name)
{
    return CurrentTestFolders().Root() + "/" + name;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TextFile, ReadsEveryKindOfLineEnd)
{
    // CR, LF and CRLF each end a line, and a final line end adds no empty line, so "\r\n" is one
    // empty line and no bytes give no lines. "a\r\r\nb\n\n" shows that a CR followed by CRLF
    // counts as two ends.
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb\n\n", {"a", "", "b", ""}},
        {"\r\n", {""}},
        {"", {}},
    };
    const QString path = PathOf("lines.txt");
    for (const auto &c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadTextLines(path), c.lines) << c.bytes.toStdString();
    }
}

TEST(TextFile, ReadsGreekInBothCodePages)
{
    const QString path = PathOf("greek.txt");
    // The same Greek line is checked in both code pages. Without an argument the reader uses its
    // default page.
    WriteBytes(path, "\xC1\xE3\xE3\xEB\xDF\xE1 1-0\r\n");
    EXPECT_EQ(ReadTextLines(path), QStringList{"Αγγλία 1-0"});
    WriteBytes(path, "\x80\x9A\x9A\xA2\xE5\x98\r\n");
    EXPECT_EQ(ReadTextLines(path, CodePage::Dos737), QStringList{"Αγγλία"});
}

TEST(TextFile, MissingFileRaisesAGreekErrorNamingTheFile)
{
    const QString path = PathOf("absent.txt");
    try {
        ReadTextLines(path);
        // FAIL returns from the test, so it is reached only when no error was thrown.
        FAIL() << "no error";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains(path));
        EXPECT_TRUE(error.Message().contains("αρχείου"));
    }
}

// A text file that is no regular file (a FIFO, whose reading would wait forever; a link to an
// endless device) or is longer than any text the program keeps is refused unread, naming the file
// and why; a text of the largest size is read.
TEST(TextFile, WhatIsNoRegularFileOrLargerThanAnyTextIsRefusedUnread)
{
    const QString fifo = PathOf("fifo.txt");
    // A named pipe would block a reader until a writer came, so ReadTextLines must throw here
    // rather than wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = PathOf("zero.txt");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString huge = PathOf("huge.txt");
    QFile file(huge);
    // resize extends the file to one byte over kMaxTextFileBytes, 16,777,217 bytes, without
    // writing content. The message shows both sizes with dots as thousands separators.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kMaxTextFileBytes + 1));
    file.close();
    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {fifo, "δεν είναι κανονικό αρχείο"},
        {zero, "δεν είναι κανονικό αρχείο"},
        {huge, "έχει μέγεθος 16.777.217 bytes, περισσότερα από τα 16.777.216 bytes που δέχεται το πρόγραμμα"},
    };
    for (const auto &c : cases) {
        try {
            ReadTextLines(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const EInOutError &error) {
            EXPECT_EQ(error.Message(), "Δεν είναι δυνατό το άνοιγμα του αρχείου " + c.path + " (" +
                                           QString::fromUtf8(c.reason) + ")");
        }
    }
    // Shrunk to exactly the limit, the file is read. Its zero bytes hold no line end, so they make
    // a single line.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(kMaxTextFileBytes));
    file.close();
    EXPECT_EQ(ReadTextLines(huge).size(), 1);
}

TEST(TextFile, WritesCodePageBytesWithCrLf)
{
    const QString path = PathOf("out.txt");
    WriteTextLines(path, {"Αγγλία", "", "日 €"});
    // A character the code page lacks is written as '?', and the empty line still gets its CRLF.
    EXPECT_EQ(ReadBytes(path), QByteArray("\xC1\xE3\xE3\xEB\xDF\xE1\r\n\r\n? \x80\r\n"));
    WriteTextLines(path, {"Αγγλία"}, CodePage::Dos737);
    EXPECT_EQ(ReadBytes(path), QByteArray("\x80\x9A\x9A\xA2\xE5\x98\r\n"));
    // No lines give an empty file, not a lone CRLF.
    WriteTextLines(path, {});
    EXPECT_EQ(ReadBytes(path), QByteArray());
}

TEST(TextFile, WriterAppendsPiecesAndLines)
{
    const QString path = PathOf("append.txt");
    {
        // Write adds text without a line end, and WriteLine() with no text ends the line. The
        // second writer, left without Close, still appends when it leaves its scope.
        TextFileWriter writer(path, TextFileWriter::Mode::Append);
        writer.Write("1");
        writer.Write("2");
        writer.WriteLine();
        writer.Close();
    }
    {
        TextFileWriter writer(path, TextFileWriter::Mode::Append);
        writer.WriteLine("Γ");
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("12\r\n\xC3\r\n"));
    EXPECT_EQ(ReadTextLines(path), (QStringList{"12", "Γ"}));
}

TEST(TextFile, RewriteKeepsTheOldFileWhenTheRunFails)
{
    const QString path = PathOf("keep.txt");
    WriteTextLines(path, {"old"});
    try {
        // The writer is destroyed while the exception unwinds, so its half-written text is dropped
        // and the file still reads "old".
        TextFileWriter writer(path);
        writer.WriteLine("half");
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(ReadTextLines(path), QStringList{"old"});
    {
        // Leaving the scope normally completes the rewrite even without Close.
        TextFileWriter writer(path);
        writer.WriteLine("new");
    }
    EXPECT_EQ(ReadTextLines(path), QStringList{"new"});
}

TEST(TextFile, WriteErrorsRaiseInOutError)
{
    const QString inMissingFolder = PathOf("no/such/folder/out.txt");
    // Neither the rewriting nor the appending writer creates missing folders. Both throw and leave
    // no file behind.
    EXPECT_THROW(WriteTextLines(inMissingFolder, {"x"}), EInOutError);
    EXPECT_THROW(TextFileWriter(inMissingFolder, TextFileWriter::Mode::Append), EInOutError);
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    TextFileWriter writer(PathOf("closed.txt"));
    writer.Close();
    // After Close the writer refuses further writes with EInOutError instead of reopening the
    // file.
    EXPECT_THROW(writer.WriteLine("late"), EInOutError);
}
