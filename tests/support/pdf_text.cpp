/*
 * Reads PDF files through the pdftotext command-line tool and checks where their words are
 * printed. PdfText gives the page text as laid out, and PdfPages parses the tool's bounding-box
 * output into pages of words with their boxes, in the order the tool lists them. The finders then
 * locate words either in that order (FindWords) or by walking rightwards along a line (FindLine,
 * and the title readers built on NextRightOf). The fault functions report words that are off the
 * page, touching each other or too close together, each as a readable string; an empty list means
 * none.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace {

QByteArray PdfToText(const QStringList &options, const QString &pdfPath)
{
    QProcess process;
    // The tool writes to standard output (the trailing "-") in UTF-8.
    process.start("/usr/bin/pdftotext", options + QStringList{"-enc", "UTF-8", pdfPath, "-"});
    // A run longer than 30 seconds, a crash or a non-zero exit gives an empty result, which the
    // callers turn into an empty text or page list.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QString Unescaped(QString text)
{
    // &amp; is replaced last, so an escaped entity such as "&amp;lt;" becomes the text "&lt;"
    // rather than "<".
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}

} // namespace

QString PdfText(const QString &pdfPath)
{
    return QString::fromUtf8(PdfToText({"-layout"}, pdfPath));
}

QList<PdfPage> PdfPages(const QString &pdfPath)
{
    // Each match is either a page with its size or a word with its box and the text between its
    // tags; captured(1) is set only for a page.
    static const QRegularExpression element(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfPage> pages;
    const QString html = QString::fromUtf8(PdfToText({"-bbox"}, pdfPath));
    for (QRegularExpressionMatchIterator it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.hasCaptured(1)) {
            pages.append({QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF topLeft(match.captured(3).toDouble(), match.captured(4).toDouble());
            const QPointF bottomRight(match.captured(5).toDouble(), match.captured(6).toDouble());
            pages.last().Words.append({Unescaped(match.captured(7)), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

qsizetype FindWords(const PdfPage &page, const QStringList &words)
{
    // Scans the words in the tool's order for a run equal to words, and the first start wins. An
    // empty list matches at 0, and a list longer than the page's words gives -1 at once.
    for (qsizetype start = 0; start + words.size() <= page.Words.size(); ++start) {
        qsizetype matched = 0;
        while (matched < words.size() && page.Words.at(start + matched).Text == words.at(matched))
            ++matched;
        if (matched == words.size())
            return start;
    }
    return -1;
}

namespace {

bool OnOneLine(const PdfWord &a, const PdfWord &b)
{
    // Tops within one unit of each other count as one line.
    return qAbs(a.Box.top() - b.Box.top()) < 1.0;
}

// The word right of the given one and nearest to it among those on its line, as sameLine tells
// them; nullptr at the line's end.
const PdfWord *NextRightOf(const PdfPage &page, const PdfWord &word,
                           bool (*sameLine)(const PdfWord &, const PdfWord &))
{
    const PdfWord *next = nullptr;
    // Every word on the page is scanned, so each step along a line of n words costs n.
    for (const PdfWord &other : page.Words)
        if (&other != &word && sameLine(other, word) && other.Box.left() > word.Box.left() &&
            (!next || other.Box.left() < next->Box.left()))
            next = &other;
    return next;
}

} // namespace

QList<PdfWord> FindLine(const PdfPage &page, const QStringList &words)
{
    if (words.isEmpty())
        return {};
    // Each word equal to the first one is tried as a start. The first start from which all the
    // words follow, each being the nearest right neighbour of the one before, gives the line.
    for (const PdfWord &start : page.Words) {
        if (start.Text != words.first())
            continue;
        QList<PdfWord> line{start};
        const PdfWord *at = &start;
        while (line.size() < words.size()) {
            at = NextRightOf(page, *at, OnOneLine);
            if (!at || at->Text != words.at(line.size()))
                break;
            line.append(*at);
        }
        if (line.size() == words.size())
            return line;
    }
    return {};
}

QStringList LineFaults(const PdfPage &page, const QList<PdfWord> &line)
{
    QStringList faults;
    const QRectF sheet(QPointF(0, 0), page.Size);
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!sheet.contains(line.at(i).Box))
            faults.append(line.at(i).Text + " outside the page");
        // Boxes that touch (a right edge equal to the next left edge) count as run together, as do
        // overlapping ones.
        if (i > 0 && line.at(i - 1).Box.right() >= line.at(i).Box.left())
            faults.append(line.at(i - 1).Text + " / " + line.at(i).Text);
    }
    return faults;
}

namespace {

// Whether two words stand on one line, the smaller one's middle within the other's height.
bool InOneRow(const PdfWord &a, const PdfWord &b)
{
    const PdfWord &small = a.Box.height() < b.Box.height() ? a : b;
    // Comparing addresses tells which word small is, so with equal heights b is small and a is
    // large.
    const PdfWord &large = &small == &a ? b : a;
    const qreal middle = small.Box.center().y();
    // For example, take a word 10 high at top 100 and one 6 high at top 103: the smaller one's
    // middle, 106, lies within 100..110, so they share a row. The strict bounds leave out a word
    // whose middle sits exactly on the other's edge.
    return middle > large.Box.top() && middle < large.Box.bottom();
}

// Whether a printed word reads as the beginning of the expected one ended in "…", the last word
// of its title then.
bool ReadsCut(const QString &printed, const QString &expected)
{
    // A lone ellipsis has an empty prefix, so it reads as the cut of any word.
    return printed.endsWith(QChar(0x2026)) && expected.startsWith(printed.chopped(1));
}

// The words of titles read from a word on, as far as they go: how many titles read, and, where
// one did not, whether the line had ended or which word stood in its place.
struct TTitleReading
{
    QList<PdfWord> Words;
    qsizetype TitlesRead = 0;
    bool LineEnded = false;
    QString Unread;
};

TTitleReading ReadTitles(const PdfPage &page, const PdfWord &start, const QList<QStringList> &titles)
{
    TTitleReading reading;
    const PdfWord *at = &start;
    for (const QStringList &title : titles) {
        // A title counts as read when all its words match, or when one of them reads cut, after
        // which the rest of that title is skipped. At the first word that neither matches nor
        // reads cut, the reading stops, and LineEnded tells whether the words had run out.
        for (const QString &expected : title) {
            if (at && at->Text == expected) {
                reading.Words.append(*at);
                at = NextRightOf(page, *at, InOneRow);
                continue;
            }
            if (at && ReadsCut(at->Text, expected)) {
                reading.Words.append(*at);
                at = NextRightOf(page, *at, InOneRow);
                break;
            }
            reading.LineEnded = !at;
            reading.Unread = QString("«%1» read as «%2»").arg(title.join(' '), at ? at->Text : QString());
            return reading;
        }
        ++reading.TitlesRead;
    }
    return reading;
}

// The titles' words, those of an empty title left out.
QList<QStringList> TitleWords(const QStringList &titles)
{
    QList<QStringList> words;
    for (const QString &title : titles)
        if (!title.trimmed().isEmpty())
            words.append(title.split(' ', Qt::SkipEmptyParts));
    return words;
}

// The line of titles on the page: it starts at one of the words that read as the first title's
// first word, and the one that reads furthest is the line.
TTitleReading ReadTitleLine(const PdfPage &page, const QList<QStringList> &titles)
{
    TTitleReading best;
    // This stays the answer when no word reads as the first title's first word. The first title
    // must exist and have a word.
    best.Unread = QString("«%1» not found").arg(titles.first().join(' '));
    const QString &first = titles.first().first();
    for (const PdfWord &start : page.Words) {
        if (start.Text != first && !ReadsCut(start.Text, first))
            continue;
        const TTitleReading reading = ReadTitles(page, start, titles);
        // The first candidate always replaces the placeholder, and later ones only when they read
        // more titles, so of equal readings the earliest in the page's order stays.
        if (best.Words.isEmpty() || reading.TitlesRead > best.TitlesRead)
            best = reading;
        // The search stops early once every title reads.
        if (best.TitlesRead == titles.size())
            break;
    }
    return best;
}

// The words of a reading outside the page, and its neighbours closer than a fifth of the taller
// one's height.
QStringList SpacingFaults(const PdfPage &page, const QList<PdfWord> &words)
{
    QStringList faults;
    const QRectF sheet(QPointF(0, 0), page.Size);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord &word = words.at(i);
        if (!sheet.contains(word.Box))
            faults.append(word.Text + " outside the page");
        if (i == 0)
            continue;
        const PdfWord &before = words.at(i - 1);
        // For example, words 10 and 12 high need a gap of 2.4, so a gap of 2 is reported.
        const qreal least = std::max(before.Box.height(), word.Box.height()) / 5;
        if (word.Box.left() - before.Box.right() < least)
            faults.append(before.Text + " / " + word.Text);
    }
    return faults;
}

} // namespace

QStringList TitleLineFaults(const PdfPage &page, const QStringList &titles)
{
    const QList<QStringList> words = TitleWords(titles);
    // With only blank titles there is nothing to read and no fault.
    if (words.isEmpty())
        return {};
    const TTitleReading line = ReadTitleLine(page, words);
    QStringList faults = SpacingFaults(page, line.Words);
    // The reason the reading stopped comes first in the list.
    if (line.TitlesRead < words.size())
        faults.prepend(line.Unread);
    return faults;
}

TitleRun ReadTitleRun(const PdfPage &page, const QStringList &titles, qsizetype fixed)
{
    QStringList leading;
    // fixed must be no larger than titles.size(); blank fixed titles are left out.
    for (const QString &title : titles.first(fixed))
        if (!title.trimmed().isEmpty())
            leading.append(title);
    // The run goes on from the title that reads furthest after the fixed ones.
    TitleRun run;
    run.Faults = {QStringLiteral("no title after the fixed ones")};
    // A reading counts only when it reads past all the fixed titles, so a page where the fixed
    // ones stand alone keeps the default fault.
    qsizetype mostRead = leading.size();
    // Each later title is tried as the first one after the fixed ones, the titles between being
    // taken as absent from the page. For example, with "No" and "Team" fixed before "P", "W", "D"
    // on a page without P: starting from P, the reading stops after 2 titles; starting from W, it
    // reads 4 and becomes the run.
    for (qsizetype from = fixed; from < titles.size(); ++from) {
        if (titles.at(from).trimmed().isEmpty())
            continue;
        QStringList others;
        for (const QString &title : titles.mid(from))
            if (!title.trimmed().isEmpty())
                others.append(title);
        const TTitleReading line = ReadTitleLine(page, TitleWords(leading + others));
        if (line.TitlesRead <= mostRead)
            continue;
        mostRead = line.TitlesRead;
        run.Titles = (leading + others).first(line.TitlesRead);
        run.Faults = SpacingFaults(page, line.Words);
        // A reading stopped by the end of the line is a shorter run, not a fault; one stopped by
        // some other word reports that word.
        if (line.TitlesRead < leading.size() + others.size() && !line.LineEnded)
            run.Faults.prepend(line.Unread);
    }
    return run;
}

QStringList WordsOutsidePage(const PdfPage &page, qsizetype first, qsizetype count)
{
    QStringList outside;
    const QRectF sheet(QPointF(0, 0), page.Size);
    // The range must lie within the page's words, such as a start from FindWords and the count it
    // matched.
    for (qsizetype i = first; i < first + count; ++i)
        if (!sheet.contains(page.Words.at(i).Box))
            outside.append(page.Words.at(i).Text);
    return outside;
}

QStringList WordsNotApart(const PdfPage &page, qsizetype first, qsizetype count)
{
    QStringList touching;
    for (qsizetype i = first + 1; i < first + count; ++i) {
        const PdfWord &left = page.Words.at(i - 1);
        const PdfWord &right = page.Words.at(i);
        // This goes by the page's word order, so neighbours that fall on different lines are also
        // reported as not apart.
        const bool oneLine = qAbs(left.Box.top() - right.Box.top()) < 1.0;
        if (!oneLine || left.Box.right() >= right.Box.left())
            touching.append(left.Text + " / " + right.Text);
    }
    return touching;
}

QStringList WordsOf(const QStringList &texts)
{
    QStringList words;
    for (const QString &text : texts)
        words += text.split(' ', Qt::SkipEmptyParts);
    return words;
}
