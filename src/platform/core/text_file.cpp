/*
 * Reads and writes the program's line-based text files in a chosen code page. Reading opens only a
 * regular file within kMaxTextFileBytes, reads its bytes, decodes them and splits them on any line
 * end. Writing goes through TextFileWriter, which encodes each piece and ends each line with CRLF.
 * A rewrite writes to a QSaveFile that replaces the file only when committed; an append writes to
 * a QFile opened at its end. Both finish in Close, which the destructor also calls, except when a
 * rewrite is unwinding from an exception. Every failure is thrown as EInOutError naming the file
 * by its native path.
 */
#include "platform/core/text_file.h"

#include "platform/core/errors.h"
#include "platform/core/regular_file.h"

#include <QDir>

#include <exception>

namespace {

const char *const kCannotOpen = "Δεν είναι δυνατό το άνοιγμα του αρχείου %1";
const char *const kReadFailed = "Σφάλμα στην ανάγνωση του αρχείου %1";
const char *const kWriteFailed = "Σφάλμα στην εγγραφή του αρχείου %1";
const char *const kClosed = "Το αρχείο %1 έχει κλείσει";

[[noreturn]] void Fail(const char *message, const QString &path)
{
    throw EInOutError(QString::fromUtf8(message).arg(QDir::toNativeSeparators(path)));
}

// A line ends at CR, at LF, or at CR LF taken as one. For example "a\r\nb\rc\n" gives "a", "b",
// "c", and "a\n\nb" gives "a", "", "b". A final line end leaves start equal to size, so no empty
// line follows it, and an empty text gives no lines at all.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch != '\r' && ch != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (ch == '\r' && i + 1 < size && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QByteArray LineBytes(const QString &line, CodePage codePage)
{
    return ToCodePage(line, codePage) + "\r\n";
}

} // namespace

QStringList ReadTextLines(const QString &path, CodePage codePage)
{
    QFile file;
    const TFileOpening opening = OpenRegularFile(file, path, kMaxTextFileBytes);
    if (opening.outcome == TFileOpening::TOutcome::Failed)
        Fail(kCannotOpen, path);
    // A bare failure to open gets the plain message; a refusal (not a regular file, or too long)
    // adds the reason in brackets.
    if (!opening.Opened())
        throw EInOutError(QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)) +
                          QStringLiteral(" (") + opening.reason + QLatin1Char(')'));
    const QByteArray bytes = ReadOpenedFile(file, kMaxTextFileBytes);
    // A read that stops part-way is an error, not a short file.
    if (file.error() != QFileDevice::NoError)
        Fail(kReadFailed, path);
    return SplitLines(FromCodePage(bytes, codePage));
}

QByteArray TextFileBytes(const QStringList &lines, CodePage codePage)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += LineBytes(line, codePage);
    return bytes;
}

void WriteTextLines(const QString &path, const QStringList &lines, CodePage codePage)
{
    TextFileWriter writer(path, TextFileWriter::Mode::Rewrite, codePage);
    for (const QString &line : lines)
        writer.WriteLine(line);
    writer.Close();
}

TextFileWriter::TextFileWriter(const QString &path, Mode mode, CodePage codePage)
    : path_(path), codePage_(codePage), uncaughtAtOpen_(std::uncaught_exceptions())
{
    if (mode == Mode::Rewrite) {
        whole_ = std::make_unique<QSaveFile>(path);
        if (!whole_->open(QIODevice::WriteOnly))
            Fail(kCannotOpen, path);
    } else {
        append_ = std::make_unique<QFile>(path);
        if (!append_->open(QIODevice::WriteOnly | QIODevice::Append))
            Fail(kCannotOpen, path);
    }
}

TextFileWriter::~TextFileWriter()
{
    // Unwinding from an error: a rewritten file keeps its old content.
    if (whole_ && std::uncaught_exceptions() > uncaughtAtOpen_) {
        whole_->cancelWriting();
        return;
    }
    try {
        Close();
    } catch (const EInOutError &) {
        // A destructor cannot report; callers that must know call Close themselves.
    }
}

// Close resets both files, so any write after it ends here with the closed-file error.
QFileDevice &TextFileWriter::Device()
{
    if (whole_)
        return *whole_;
    if (append_)
        return *append_;
    Fail(kClosed, path_);
}

void TextFileWriter::WriteBytes(const QByteArray &bytes)
{
    // A short write counts as a failure.
    if (Device().write(bytes) != bytes.size())
        Fail(kWriteFailed, path_);
}

void TextFileWriter::Write(const QString &text)
{
    WriteBytes(ToCodePage(text, codePage_));
}

void TextFileWriter::WriteLine(const QString &text)
{
    WriteBytes(LineBytes(text, codePage_));
}

// Each file is reset before any throw, so a second Close, or the destructor after a failed Close,
// finds nothing left to do and does not report twice.
void TextFileWriter::Close()
{
    if (whole_) {
        const bool committed = whole_->commit();
        whole_.reset();
        if (!committed)
            Fail(kWriteFailed, path_);
    } else if (append_) {
        const bool flushed = append_->flush();
        append_->close();
        const bool failed = !flushed || append_->error() != QFileDevice::NoError;
        append_.reset();
        if (failed)
            Fail(kWriteFailed, path_);
    }
}
