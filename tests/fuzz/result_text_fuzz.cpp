#include "fuzz_support.h"

#include "editors/result_text_format.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"

#include <QRegularExpression>

// Text result files and their column layouts, read as code page 1253. The input is cut at its first
// NUL byte: the part before is a layout file, the part after the lines of a result file. A layout
// either raises EConvertError or writes out and reads back the same; every line cuts into trimmed
// pieces no longer than their columns, with dates that are real days; a line whose fields are split
// by "|" and fit the writer's columns is written and read back whole; the semicolon conversion takes
// any lines.

using namespace tav::fuzz;
using namespace tav::editors;

namespace {

constexpr int kCurrentYear = 2004;

QStringList SplitLines(const QByteArray &bytes)
{
    return FromCodePage(bytes, CodePage::Windows1253).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

bool IsTrimmed(const QString &text)
{
    return text.isEmpty() || CutPiece(text, 1, int(text.size())) == text;
}

std::optional<TResultLayout> ReadLayout(const QStringList &lines)
{
    TResultLayout layout;
    try {
        ReadLayoutFileLines(lines, layout);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
    TResultLayout again;
    ReadLayoutFileLines(LayoutFileLines(layout), again);
    FUZZ_CHECK(LayoutFileLines(again) == LayoutFileLines(layout), QStringLiteral("a layout reads back"));
    return layout;
}

QString Piece(const QString &line, const QString &start, const QString &length)
{
    const std::optional<int> from = ParseLayoutInteger(start);
    const std::optional<int> size = ParseLayoutInteger(length);
    if (!from || !size)
        return QString();
    const QString piece = CutPiece(line, *from, *size);
    FUZZ_CHECK(piece.size() <= qMax(*size, 0) && IsTrimmed(piece), QStringLiteral("piece ") + piece);
    return piece;
}

void CheckLine(const QString &line, const TResultLayout &layout)
{
    Piece(line, layout.GhpStart, layout.GhpLen);
    Piece(line, layout.FilStart, layout.FilLen);
    const QString date = Piece(line, layout.DateStart, layout.DateLen);
    try {
        const std::optional<QDate> day = ParseResultDate(layout.DateType, date, kCurrentYear);
        FUZZ_CHECK(!day || day->isValid(), date);
    } catch (const EConvertError &) {
    }
    const TSplitScore score =
        SplitScore(KeptScore(layout.ScoreType, Piece(line, layout.ScoreStart, layout.ScoreLen)));
    FUZZ_CHECK(!score.Home || *score.Home > -1000000000, QStringLiteral("home goals"));
}

// The fields of the line split by "|", written as the writers write them and read back through the
// writers' layout.
void CheckWriterRoundTrip(const QString &line)
{
    const QStringList fields = line.split('|');
    if (fields.size() != 5)
        return;
    const QString &date = fields.at(0);
    const QString &home = fields.at(1);
    const QString &away = fields.at(2);
    const QString &homeGoals = fields.at(3);
    const QString &awayGoals = fields.at(4);
    for (const QString &field : fields) {
        if (!IsTrimmed(field) || field.contains('-'))
            return;
    }
    if (date.size() > 10 || home.size() > 20 || away.size() > 20 || homeGoals.size() > 2 ||
        awayGoals.size() > 2)
        return;
    const QString written = ResultLine(date, home, away, homeGoals, awayGoals);
    const TResultLayout layout = TResultLayout::WriterLine(false);
    FUZZ_CHECK(Piece(written, layout.DateStart, layout.DateLen) == date, written);
    FUZZ_CHECK(Piece(written, layout.GhpStart, layout.GhpLen) == home, written);
    FUZZ_CHECK(Piece(written, layout.FilStart, layout.FilLen) == away, written);
    const TSplitScore score = SplitScore(Piece(written, layout.ScoreStart, layout.ScoreLen));
    FUZZ_CHECK(score.Home == ParseLayoutInteger(homeGoals) && score.Away == ParseLayoutInteger(awayGoals),
               written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TInputParts parts = SplitInput(InputBytes(data, size), '\0');
    const QStringList lines = SplitLines(parts.Rest);
    const std::optional<TResultLayout> layout = ReadLayout(SplitLines(parts.First));
    for (const QString &line : lines) {
        if (layout)
            CheckLine(line, *layout);
        CheckWriterRoundTrip(line);
    }
    ConvertSemicolonLines(lines);
    return 0;
}
