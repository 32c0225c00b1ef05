/*
 * Turns downloaded result pages into lines of the text result format. Preformatted pages of the
 * first kind are read line by line from their fixed columns and written straight to a file. The
 * other kinds are walked element by element through TPageWalker, which keeps the date, the cell
 * count and the cell texts of the row in hand between elements and returns the lines it gathered.
 * Every date comes out through DateText as "dd/mm/yyyy", so an impossible day surfaces as
 * EConvertError, which each converter catches and reports in its own way.
 */
#include "editors/result_pages.h"

#include "editors/month_names.h"
#include "editors/result_text_format.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

#include <QDate>

#include <optional>

namespace tav::editors {

namespace {

// The line between blocks of a converted page: two blanks and 72 dashes.
const QString kRicuSeparator = QStringLiteral("  ") + QString(72, QLatin1Char('-'));
// Put before a day heading of a page of the second kind, so the heading stands as a line of its
// own.
const QString kPhantisHeader = QString(72, QLatin1Char('-')) + QLatin1Char(' ');
// The end of the fixed part of a results page's title, which names the site.
const QString kRicuTitlePrefix = QStringLiteral("Results & Stats >");

// The date as text, or EConvertError when the parts name no real day of a four-digit year (the
// only years a stored date holds).
QString DateText(int year, int month, int day)
{
    // The year bound keeps the output to the four digits of %04d; QDate alone accepts years
    // outside 1-9999, which would not print as four plain digits.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError(
            QString::fromUtf8("Η ημερομηνία %1/%2/%3 δεν υπάρχει").arg(day).arg(month).arg(year));
    return QString::asprintf("%02d/%02d/%04d", day, month, year);
}

QString Message(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TPageKind PageKindOf(const QString &name)
{
    // Only these two names pick a kind; an empty or unknown name gives a table page.
    if (name.compare(QLatin1String("RICU"), Qt::CaseInsensitive) == 0)
        return TPageKind::Ricu;
    if (name.compare(QLatin1String("PHANTIS"), Qt::CaseInsensitive) == 0)
        return TPageKind::Phantis;
    return TPageKind::Table;
}

QString RicuDateToText(const QString &text)
{
    // A month that is none of the twelve gives no date, as the text import reads it, rather than
    // a December that the page never named.
    int month = 0;
    // Only the first three characters of the text are matched against the short month names.
    for (int index = 0; index < 12 && month == 0; ++index) {
        if (text.left(3) == QLatin1String(ShortEnglishMonthNames[index]))
            month = index + 1;
    }
    if (month == 0)
        return QString();
    // For "Aug 18  2002" the day is " 18" (characters 4-6) and the year " 2002" (characters 8-12),
    // both trimmed; a part that is no integer gives an empty result rather than an error.
    const std::optional<int> day = ParseLayoutInteger(text.mid(3, 3).trimmed());
    const std::optional<int> year = ParseLayoutInteger(text.mid(7, 5).trimmed());
    if (!day || !year)
        return QString();
    return DateText(*year, month, *day);
}

QString UsDateToText(const QString &text)
{
    // Fixed positions: "08/18/02" gives month 8 from characters 1-2 and day 18 from 4-5; the
    // separators are never checked.
    const std::optional<int> month = ParseLayoutInteger(text.mid(0, 2));
    const std::optional<int> day = ParseLayoutInteger(text.mid(3, 2));
    const QString yearText = text.mid(6, 4).trimmed();
    std::optional<int> year = ParseLayoutInteger(yearText);
    if (!month || !day || !year)
        return QString();
    // A short year is read as 2000 plus its value, so "02" and "2" both become 2002.
    if (yearText.size() < 4)
        *year += 2000;
    return DateText(*year, *month, *day);
}

QString HeaderDateToText(const QString &text, int currentYear)
{
    // Split on single blanks: "SATURDAY 18 AUGUST" gives the weekday, "18" and the month; the
    // weekday word is never checked, and two blanks in a row shift the parts so no date is found.
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.size() < 3)
        return QString();
    const std::optional<int> day = ParseLayoutInteger(words[1]);
    // Every word after the day is joined back, so a month name holding a blank can still match.
    const QString monthName = words.mid(2).join(QLatin1Char(' ')).trimmed();
    for (int index = 0; index < 12; ++index) {
        if (day && monthName == QLatin1String(EnglishMonthNames[index]))
            return DateText(currentYear, index + 1, *day);
    }
    return QString();
}

void ConvertRicuPage(const QString &rawFile, const QString &textFile,
                     const std::function<void(int, const QString &)> &onUnreadDate)
{
    // Every failure, in reading, creating or writing, is turned into this one message.
    const QString failed = Message("Σφάλμα στην αποθήκευση του αρχείου!");
    QStringList lines;
    try {
        lines = ReadTextLines(rawFile);
    } catch (const EInOutError &) {
        throw EInOutError(failed);
    }
    // Held in an optional so the writer can be created inside its own try block and still be
    // closed in the last handler.
    std::optional<TextFileWriter> out;
    try {
        out.emplace(textFile);
    } catch (const EInOutError &) {
        throw EInOutError(failed);
    }
    // Past the end of the page every read gives an empty line, as a reader at the end of a file does.
    qsizetype next = 0;
    // After each call next is the 1-based number of the line just read, which is the number
    // onUnreadDate is given.
    const auto readLine = [&] { return next < lines.size() ? lines[next++] : QString(); };
    try {
        while (next < lines.size()) {
            const QString line = readLine();
            // Checked before the block marker below, which this text also contains: this marker
            // ends the page.
            if (line.contains(QLatin1String("<P><HR><P>")))
                break;
            if (line.contains(QLatin1String("<TITLE>"))) {
                QString title = readLine();
                // The title is the line after the <TITLE> tag, cut at its closing tag; when the
                // site's fixed prefix is in it, only the trimmed text after the prefix stays.
                title = title.left(title.indexOf(QLatin1String("</TITLE>")));
                const qsizetype prefix = title.indexOf(kRicuTitlePrefix);
                if (prefix >= 0)
                    title = title.mid(prefix + kRicuTitlePrefix.size()).trimmed();
                out->WriteLine(title);
                out->WriteLine();
                out->WriteLine(kRicuSeparator);
                out->WriteLine();
            }
            if (!line.contains(QLatin1String("<HR><P>")))
                continue;
            // The line after the block marker is skipped; matches start on the one after, and a
            // blank line ends the block.
            readLine();
            QString match = readLine();
            QString date;
            for (bool first = true; !match.trimmed().isEmpty(); first = false) {
                const QString dateColumns = match.mid(0, 15);
                // A match line with blank date columns keeps the date of the line above; the first
                // line of a block always reads its own.
                if (first || !dateColumns.trimmed().isEmpty()) {
                    date = RicuDateToText(dateColumns);
                    if (date.isEmpty() && onUnreadDate)
                        onUnreadDate(int(next), match);
                }
                // Score in characters 50-59: "2 - 1" splits at the dash into 2 and 1; without a
                // dash the whole trimmed text counts as away goals and home goals stay empty.
                const QString score = match.mid(49, 10);
                const qsizetype dash = score.indexOf(QLatin1Char('-'));
                const QString homeGoals = dash < 0 ? QString() : score.left(dash).trimmed();
                const QString awayGoals = dash < 0 ? score.trimmed() : score.mid(dash + 1).trimmed();
                // Home in characters 16-31 and away in 33-48; ResultLine pads both to 20.
                out->WriteLine(ResultLine(date, match.mid(15, 16), match.mid(32, 16), homeGoals, awayGoals));
                match = readLine();
            }
            // The line that ended the block, blank or only spaces, is written before the closing
            // separator.
            out->WriteLine(match);
            out->WriteLine(kRicuSeparator);
            out->WriteLine();
        }
        out->Close();
    } catch (const Exception &) {
        // What was written before the failure stays in the file.
        try {
            // A date that names no real day and a write failure both end here; closing keeps what
            // was written, and a failing close is dropped so the caller sees only the one message
            // below.
            out->Close();
        } catch (const EInOutError &) {
        }
        throw EInOutError(failed);
    }
}

TPageWalker::TPageWalker(TPageKind kind, int currentYear, std::function<void(const QString &)> onError)
    : kind_(kind), currentYear_(currentYear), onError_(std::move(onError))
{
}

QStringList TPageWalker::Walk(const THtmlDocument &document)
{
    // All state is reset first, so one walker can walk several documents and each call returns
    // only that document's lines.
    lines_.clear();
    date_.clear();
    header_.clear();
    cell_ = 0;
    for (QString &cell : cells_)
        cell.clear();
    WalkDocument(document);
    return lines_;
}

void TPageWalker::WalkDocument(const THtmlDocument &document)
{
    for (const THtmlElement &element : document.All()) {
        // A frame's document is walked in place with the same state, so its lines join the page's;
        // a frame without content adds nothing.
        if (element.TagName == QLatin1String("FRAME") || element.TagName == QLatin1String("IFRAME")) {
            if (element.Content)
                WalkDocument(*element.Content);
        } else if (kind_ == TPageKind::Phantis) {
            WalkPhantisElement(element);
        } else {
            WalkTableElement(element);
        }
    }
}

void TPageWalker::WalkPhantisElement(const THtmlElement &element)
{
    QString &home = cells_[0];
    QString &away = cells_[1];
    QString &score = cells_[2];
    try {
        if (element.TagName == QLatin1String("TR")) {
            // A new row clears the date, so a row whose date cells do not read adds no match line.
            date_.clear();
            cell_ = 0;
        } else if (element.TagName == QLatin1String("TD")) {
            ++cell_;
            const QString &text = element.InnerText;
            // Cell 1 holds "Home - Away": for "Alpha - Beta" the split at " -" is 5, home is
            // "Alpha", the dash is found at 6 and away is "Beta"; without " -" home is empty and
            // away follows the first dash anywhere.
            if (cell_ == 1) {
                if (text.contains(QLatin1String("Day")))
                    lines_.prepend(kPhantisHeader + text);
                const qsizetype split = text.indexOf(QLatin1String(" -"));
                home = split < 0 ? QString() : text.left(split).trimmed();
                const qsizetype dash = text.indexOf(QLatin1Char('-'), qMax<qsizetype>(split, 0));
                away = dash < 0 ? QString() : text.mid(dash + 1).trimmed();
            } else if (cell_ == 2) {
                score = text;
            } else if (cell_ == 3 || cell_ == 4) {
                // Each of cells 3 and 4 that reads as a date prepends a line with the home, away
                // and score kept from cells 1 and 2.
                date_ = UsDateToText(text);
                if (!date_.trimmed().isEmpty())
                    lines_.prepend(date_.leftJustified(10) + QLatin1Char(' ') + home.leftJustified(20) +
                                   QLatin1Char('-') + away.leftJustified(20) + QLatin1Char(' ') + score);
            }
        }
    } catch (const Exception &error) {
        // The exception's own message follows the fixed text, and the walk goes on with the next
        // element.
        onError_(Message("Παρουσιάστηκε σφάλμα στη αποθήκευση ") + error.Message());
    }
}

void TPageWalker::WalkTableElement(const THtmlElement &element)
{
    try {
        if (element.TagName == QLatin1String("TH")) {
            // A date header is a weekday, a day and a month: one grown longer than any such names
            // no date and grows no further, so that a row of countless headers is read in one pass.
            constexpr qsizetype kLongestDateHeader = 256;
            // Header cells of one row add up, each after a blank, and the whole sum is read again
            // as a date after every one.
            if (header_.size() <= kLongestDateHeader)
                header_ += QLatin1Char(' ') + element.InnerText;
            // A header naming an impossible day leaves the rows below it without a date.
            date_.clear();
            if (header_.size() <= kLongestDateHeader)
                date_ = HeaderDateToText(header_.trimmed().toUpper(), currentYear_);
        } else if (element.TagName == QLatin1String("TR")) {
            // A new row ends its header but keeps the date, so every match row below a date header
            // takes that date.
            header_.clear();
            cell_ = 0;
        } else if (element.TagName == QLatin1String("TD")) {
            ++cell_;
            // Only the first five cells of a row count.
            if (cell_ > 5)
                return;
            cells_[cell_ - 1] = element.InnerText;
            // Two row shapes: home, home goals, away, away goals, written at the fourth cell; or,
            // when the third cell is blank, home, home goals, blank, away, away goals, written at
            // the fifth.
            const bool awayInThird = !cells_[2].trimmed().isEmpty();
            if (cell_ == 4 && awayInThird)
                lines_.append(ResultLine(date_, cells_[0], cells_[2], cells_[1], cells_[3]));
            else if (cell_ == 5 && !awayInThird)
                lines_.append(ResultLine(date_, cells_[0], cells_[3], cells_[1], cells_[4]));
        }
    } catch (const Exception &) {
        // A failure loses only this element; after a bad header date_ stays cleared until the next
        // header.
        onError_(Message("Παρουσιάστηκε σφάλμα στη αποθήκευση"));
    }
}

} // namespace tav::editors
