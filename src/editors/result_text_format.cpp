/*
 * Writes and reads the fixed-column text result format. ResultLine fixes the program's own
 * columns, which TResultLayout::WriterLine describes and the layout file keeps as twelve lines. On
 * reading, CutPiece takes a piece by a layout's start and length, and the date, score and integer
 * parsers turn pieces into values, with ParseLayoutInteger as the integer reader beneath them. The
 * date parsers tell a missing part, which gives no date, from parts naming no real day, which
 * raise EConvertError. Semicolon files from a "temp" folder are converted into column lines of
 * nearly the same shape.
 */
#include "editors/result_text_format.h"

#include "editors/month_names.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/installed_file.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

#include <QFileInfo>

#include <array>

namespace tav::editors {

namespace {

// Compared with case, so only these lower-case spellings name a month.
const std::array<const char *, 12> kItalianMonths = {"gennaio",   "febbraio", "marzo",    "aprile",
                                                     "maggio",    "junio",    "julio",    "agosto",
                                                     "settembre", "ottobre",  "novembre", "dicembre"};
const char kNoRealDay[] = "Η ημερομηνία '%1' δεν είναι πραγματική ημέρα";
// A matchday heading becomes these 32 dashes followed by the text before the matchday word.
const char kSeparator[] = "--------------------------------";
const char kMatchdayWord[] = "η ΑΓΩΝΙΣΤΙΚΗ";

// Blanks and control characters, as a text piece is trimmed.
QString Trim(const QString &text)
{
    // Cuts every character up to U+0020 at both ends, control characters included;
    // QString::trimmed would keep those, and would cut a no-break space that this keeps.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

// The month (1-12) whose name equals the word, compared with case; none when no name does.
template <size_t N> std::optional<int> MonthOf(const std::array<const char *, N> &names, const QString &word)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (word == QLatin1String(names[i]))
            return int(i) + 1;
    return std::nullopt;
}

std::optional<QDate> DateOf(const QString &piece, std::optional<int> year, std::optional<int> month,
                            std::optional<int> day)
{
    // A missing part means the piece is not of the format, so no date; only when all three parts
    // are there does an impossible day, such as 30 February, raise.
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        throw EConvertError(QString::fromUtf8(kNoRealDay).arg(piece));
    return date;
}

QString PadRight(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

QString PadLeft(const QString &text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '));
}

} // namespace

QString ResultLine(const QString &date, const QString &home, const QString &away, const QString &homeGoals,
                   const QString &awayGoals)
{
    return Format(QStringLiteral("%-10s %-20s-%-20s %2s-%2s"), {date, home, away, homeGoals, awayGoals});
}

// Columns from 1 fit ResultLine: date 1-10, blank 11, home 12-31, dash 32, away 33-52, blank 53,
// then the five characters of "%2s-%2s" at 54-58.
TResultLayout TResultLayout::WriterLine(bool lineDivision)
{
    TResultLayout layout;
    layout.DateStart = QStringLiteral("1");
    layout.DateLen = QStringLiteral("10");
    layout.GhpStart = QStringLiteral("12");
    layout.GhpLen = QStringLiteral("20");
    layout.FilStart = QStringLiteral("33");
    layout.FilLen = QStringLiteral("20");
    layout.ScoreStart = QStringLiteral("54");
    layout.ScoreLen = QStringLiteral("5");
    // The writer's date is "dd/mm/yyyy" and its score "%2s-%2s", kept as it stands.
    layout.DateType = int(TResultDateType::DayMonthYear);
    layout.ScoreType = int(TResultScoreType::Digits);
    layout.LineDivision = lineDivision;
    return layout;
}

QString LayoutFolder()
{
    return ProgramSubfolder(QStringLiteral("txtData"));
}

QString WriterLayoutFile()
{
    return JoinPath(LayoutFolder(), QStringLiteral("Tavrolin.fte"));
}

bool InstallWriterLayoutFile()
{
    return InstallMissingFile(WriterLayoutFile(),
                              [] { return TextFileBytes(LayoutFileLines(TResultLayout::WriterLine(true))); });
}

QStringList LayoutFileLines(const TResultLayout &layout)
{
    // The order is the file format: ReadLayoutFileLines takes the same fields by the same indexes
    // 0-11.
    return {layout.DateStart,
            layout.DateLen,
            layout.GhpStart,
            layout.GhpLen,
            layout.FilStart,
            layout.FilLen,
            layout.ScoreStart,
            layout.ScoreLen,
            QString::number(layout.DateType),
            QString::number(layout.ScoreType),
            layout.DateDivision ? QStringLiteral("1") : QStringLiteral("0"),
            layout.LineDivision ? QStringLiteral("1") : QStringLiteral("0")};
}

void ReadLayoutFileLines(const QStringList &lines, TResultLayout &layout)
{
    QString *boxes[] = {&layout.DateStart, &layout.DateLen, &layout.GhpStart,   &layout.GhpLen,
                        &layout.FilStart,  &layout.FilLen,  &layout.ScoreStart, &layout.ScoreLen};
    // Lines past the end give empty boxes, which fail only when something later reads them as
    // numbers.
    for (int i = 0; i < 8; ++i)
        *boxes[i] = lines.value(i);
    layout.DateType = LayoutInteger(lines.value(8));
    layout.ScoreType = LayoutInteger(lines.value(9));
    // Only exactly "1" ticks a box; "0", "true" or a missing line leave it clear.
    layout.DateDivision = lines.value(10) == QLatin1String("1");
    layout.LineDivision = lines.value(11) == QLatin1String("1");
}

QString CutPiece(const QString &line, int start, int length)
{
    // Column 1 is index 0: start 12 and length 20 on a 40-character line take indexes 11-30; a
    // start of 0 or below reads from the first character, and a start past the end or a length of
    // 0 or less gives an empty piece.
    const qsizetype from = qMax(start, 1) - 1;
    if (from >= line.size() || length <= 0)
        return QString();
    return Trim(line.mid(from, length));
}

std::optional<int> ParseLayoutInteger(const QString &text)
{
    qsizetype i = 0;
    // Only leading blanks are skipped: " -12" gives -12, while "12 " or "1 2" gives none.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    const QString rest = text.mid(i);
    qsizetype digitsFrom = (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // At most nine digits after the sign, so the value always fits an int; an empty text or a lone
    // sign gives none.
    if (rest.size() <= digitsFrom || rest.size() - digitsFrom > 9)
        return std::nullopt;
    for (qsizetype j = digitsFrom; j < rest.size(); ++j)
        if (!rest.at(j).isDigit() || rest.at(j).unicode() > '9')
            return std::nullopt;
    return rest.toInt();
}

int LayoutInteger(const QString &text)
{
    // Texts the strict reader rejects are left to StrToInt.
    if (const std::optional<int> value = ParseLayoutInteger(text))
        return *value;
    return StrToInt(text);
}

std::optional<QDate> ParseDateDmy(const QString &piece)
{
    // "18/08/2002" splits into day "18", month "08" and year "2002"; with fewer than two slashes
    // the year is empty and there is no date, and all text after the second slash is the year, so
    // "18/08/2002/x" gives none.
    const qsizetype first = piece.indexOf(QLatin1Char('/'));
    const QString day = first < 0 ? piece : piece.left(first);
    const QString afterDay = first < 0 ? QString() : piece.mid(first + 1);
    const qsizetype second = afterDay.indexOf(QLatin1Char('/'));
    const QString month = second < 0 ? afterDay : afterDay.left(second);
    const QString year = second < 0 ? QString() : afterDay.mid(second + 1);
    return DateOf(piece, ParseLayoutInteger(year), ParseLayoutInteger(month), ParseLayoutInteger(day));
}

std::optional<QDate> ParseDateMdyFixed(const QString &piece)
{
    // Fixed characters: "08/18/2002" gives month 8 (1-2), day 18 (4-5) and year 2002 (7-10); the
    // separators are not checked.
    return DateOf(piece, ParseLayoutInteger(piece.mid(6, 4)), ParseLayoutInteger(piece.mid(0, 2)),
                  ParseLayoutInteger(piece.mid(3, 2)));
}

// A month name that is none of the twelve is no date, rather than the last month of the year.
std::optional<QDate> ParseDateMonDdYyyy(const QString &piece)
{
    // Same columns as the page reader: "Aug 18  2002" gives the month from characters 1-3, the day
    // from 4-6 and the year from 8-12.
    return DateOf(piece, ParseLayoutInteger(Trim(piece.mid(7, 5))),
                  MonthOf(ShortEnglishMonthNames, piece.left(3)), ParseLayoutInteger(Trim(piece.mid(3, 3))));
}

std::optional<QDate> ParseDateItalian(const QString &piece)
{
    // "18 agosto 2002": the day before the first blank, the month word up to the next blank after
    // trimming, and all the rest as the year, so a piece without a year gives no date.
    const qsizetype firstBlank = piece.indexOf(QLatin1Char(' '));
    if (firstBlank < 0)
        return std::nullopt;
    const QString day = Trim(piece.left(firstBlank));
    const QString rest = Trim(piece.mid(firstBlank + 1));
    const qsizetype monthEnd = rest.indexOf(QLatin1Char(' '));
    const QString monthWord = monthEnd < 0 ? rest : rest.left(monthEnd);
    const QString year = monthEnd < 0 ? QString() : Trim(rest.mid(monthEnd + 1));
    return DateOf(piece, ParseLayoutInteger(year), MonthOf(kItalianMonths, monthWord),
                  ParseLayoutInteger(day));
}

std::optional<QDate> ParseDateWeekdayDayMonth(const QString &piece, int currentYear)
{
    const qsizetype firstBlank = piece.indexOf(QLatin1Char(' '));
    if (firstBlank < 0)
        return std::nullopt;
    const qsizetype secondBlank = piece.indexOf(QLatin1Char(' '), firstBlank + 1);
    if (secondBlank < 0)
        return std::nullopt;
    // Only the text between the first two blanks is the day, and everything after is the month,
    // upper-cased before matching; two blanks in a row make the day empty and give no date.
    const QString day = piece.mid(firstBlank + 1, secondBlank - firstBlank - 1);
    const QString month = Trim(piece.mid(secondBlank + 1)).toUpper();
    return DateOf(piece, currentYear, MonthOf(EnglishMonthNames, month), ParseLayoutInteger(day));
}

std::optional<QDate> ParseResultDate(int dateType, const QString &piece, int currentYear)
{
    // The stored -1, or any index outside 0-4, falls to the default and gives no date.
    switch (TResultDateType(dateType)) {
    case TResultDateType::DayMonthYear:
        return ParseDateDmy(piece);
    case TResultDateType::MonthDayYearFixed:
        return ParseDateMdyFixed(piece);
    case TResultDateType::MonDayYear:
        return ParseDateMonDdYyyy(piece);
    case TResultDateType::DayItalianMonthYear:
        return ParseDateItalian(piece);
    case TResultDateType::WeekdayDayMonth:
        return ParseDateWeekdayDayMonth(piece, currentYear);
    default:
        return std::nullopt;
    }
}

QString KeptScore(int scoreType, const QString &piece)
{
    switch (TResultScoreType(scoreType)) {
    case TResultScoreType::Digits:
    case TResultScoreType::Single:
        return piece;
    // "[2] - [1]" keeps characters 2 and 8, giving "2 - 1" for SplitScore.
    case TResultScoreType::Bracketed:
        // A piece too short for its away digit keeps a blank there: the away goals are then absent.
        return piece.mid(1, 1) + QStringLiteral(" - ") +
               (piece.size() >= 8 ? piece.mid(7, 1) : QStringLiteral(" "));
    default:
        // None (-1) or an unknown index keeps nothing.
        return QString();
    }
}

TSplitScore SplitScore(const QString &score)
{
    const qsizetype dash = score.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {};
    // "2- 1": the dash is at 1, home is "2" and away is read from at most three characters after
    // the dash, " 1", trimmed; a side that is no integer is absent on its own.
    return {ParseLayoutInteger(Trim(score.left(dash))), ParseLayoutInteger(Trim(score.mid(dash + 1, 3)))};
}

QString ConvertSemicolonLines(const QStringList &lines)
{
    QString output;
    const QString matchdayWord = QString::fromUtf8(kMatchdayWord);
    for (const QString &read : lines) {
        const QString line = Trim(read);
        // A line holding the matchday word is never read as a match line.
        const qsizetype word = line.indexOf(matchdayWord);
        if (word >= 0) {
            output += QLatin1String(kSeparator) + line.left(word) + QLatin1Char('\r');
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(';'));
        // Fields past the sixth are ignored; shorter lines add nothing.
        if (fields.size() < 6)
            continue;
        // Columns: date 1-10, home 12-31, dash 32, away 33-50, two blanks, home goals
        // right-aligned at 53-54, the third field as the score's separator, then away goals
        // right-aligned in two columns; padding never cuts, so a longer field shifts everything
        // after it.
        output += PadRight(fields[5], 10) + QLatin1Char(' ') + PadRight(fields[0], 20) + QLatin1Char('-') +
                  PadRight(fields[4], 18) + QStringLiteral("  ") + PadLeft(fields[1], 2) + fields[2] +
                  PadLeft(fields[3], 2) + QLatin1Char('\r');
    }
    return output;
}

QString ResultFileName(const QString &categoryName)
{
    // "Cup A/B's" gives "Cup A_Bs.txt".
    QString name = categoryName;
    name.remove(QLatin1Char('\''));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name + QStringLiteral(".txt");
}

QString SemicolonSourceFile(const QString &target)
{
    const QFileInfo file(target);
    // "/a/b/x.txt" gives "/a/b/temp/x.txt".
    return file.absolutePath() + QStringLiteral("/temp/") + file.fileName();
}

void ConvertSemicolonFile(const QString &target)
{
    // The source is read and converted in full before the writer opens the target, so a failed
    // read leaves the target as it was.
    const QString output = ConvertSemicolonLines(ReadTextLines(SemicolonSourceFile(target)));
    TextFileWriter writer(target);
    writer.Write(output);
    writer.Close();
}

} // namespace tav::editors
