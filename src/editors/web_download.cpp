/*
 * Downloads the result page of each ticked category and writes it, as lines, to that category's
 * text result file. Run reads Tavrolin.ini once and looks up each category's address and page
 * kind. It then reports progress through OnCategory, checks Cancelled, and sends Ricu pages to
 * DownloadRicuPage and every other kind to DownloadPage. DownloadRicuPage fetches plain text,
 * stores it raw and converts it; DownloadPage walks HTML into lines. A failed category is
 * collected and the run goes on; only a cancellation ends it early. SaveTexts later rewrites the
 * text files from the stored raw page or from lines passed in.
 */
#include "editors/web_download.h"

#include "editors/result_text_format.h"
#include "platform/core/ini_file.h"
#include "platform/core/text_file.h"
#include "platform/net/http_get.h"
#include "platform/net/page_text.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

using namespace tav::report;

namespace tav::editors {

namespace {

// The page line is trimmed; the line number is the one the conversion reports.
QString UnreadDateMessage(int lineNo, const QString &text)
{
    return QString::fromUtf8("χωρίς ημερομηνία η γραμμή %1 της σελίδας: %2").arg(lineNo).arg(text.trimmed());
}

} // namespace

// Every span other than AllMatchdays maps to "LAT".
QString SpanSuffix(TResultSpan span)
{
    return span == TResultSpan::AllMatchdays ? QStringLiteral("ALL") : QStringLiteral("LAT");
}

// A missing URL key yields an empty address, which Run passes over; a missing TYPOS key still goes
// through PageKindOf.
TCategoryPage CategoryPage(const TIniFile &ini, const QString &category, TResultSpan span)
{
    return {ini.ReadString(category, QStringLiteral("URL_") + SpanSuffix(span), QString()).trimmed(),
            PageKindOf(ini.ReadString(category, QStringLiteral("TYPOS_") + SpanSuffix(span), QString()))};
}

// The raw page and the text result share the category's file name and differ only by the span's
// folder.
QString RawPageFile(const QString &category, TResultSpan span)
{
    return InFolder(RawPageFolder(span), ResultFileName(category));
}

QString ResultTextFile(const QString &category, TResultSpan span)
{
    return InFolder(ResultTextFolder(span), ResultFileName(category));
}

TWebDownload::TWebDownload(TResultSpan span, int pageTimeoutMs) : span_(span), pageTimeoutMs_(pageTimeoutMs)
{
}

TDownloadResult TWebDownload::Run(const QStringList &ticked)
{
    TDownloadResult result;
    const TIniFile ini(ProgramIniFileName());
    for (const QString &category : ticked) {
        const TCategoryPage page = CategoryPage(ini, category, span_);
        // This is reported before the cancel check, so the category where the run stops is still
        // named.
        if (OnCategory)
            OnCategory(QString(category).remove(QLatin1Char('\'')));
        // With no Cancelled callback set, the run cannot be stopped here.
        if (Cancelled && Cancelled()) {
            result.Cancelled = true;
            break;
        }
        // A category without an address is skipped and not recorded as a failure.
        if (page.Address.isEmpty())
            continue;
        try {
            // Pane is overwritten by each page read, so it ends with the last page that succeeded;
            // a failing page leaves the earlier lines.
            result.Pane = page.Kind == TPageKind::Ricu
                              ? DownloadRicuPage(category, page.Address, result.Failures)
                              : DownloadPage(category, page.Address, page.Kind, result.Failures);
        } catch (const ENetError &error) {
            // A cancellation while a page is awaited arrives as this error and ends the run
            // without a failure entry; other network errors are recorded.
            if (error.Kind() == ENetError::TKind::Cancelled) {
                result.Cancelled = true;
                break;
            }
            result.Failures.append({category, error.Message()});
        } catch (const Exception &error) {
            result.Failures.append({category, error.Message()});
        }
    }
    return result;
}

QStringList TWebDownload::DownloadRicuPage(const QString &category, const QString &address,
                                           QList<TDownloadFailure> &failures) const
{
    // An empty pane is reported before the fetch starts.
    if (OnPane)
        OnPane({});
    const QString rawFile = RawPageFile(category, span_);
    const QString textFile = ResultTextFile(category, span_);
    // The fetch is bounded by the timeout and kMaxResultPageBytes and polls Cancelled while
    // waiting.
    const THttpPage page = HttpGet(QUrl(address), pageTimeoutMs_, kMaxResultPageBytes, Cancelled);
    const QString body = DecodePage(page.Body, page.ContentType);
    // CRLF comes first in the pattern, so a Windows line end counts as one break, not two.
    QStringList pane = body.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A final line end leaves one empty element: "a\nb\n" splits to "a", "b", "" and becomes "a",
    // "b".
    if (!pane.isEmpty() && pane.last().isEmpty())
        pane.removeLast();
    if (OnPane)
        OnPane(pane);
    // The raw file is written first because the conversion reads it, and SaveTexts can convert it
    // again later.
    WriteTextLines(rawFile, pane);
    // Each line whose date cannot be read is added as a failure of this category.
    ConvertRicuPage(rawFile, textFile, [&](int lineNo, const QString &text) {
        failures.append({category, UnreadDateMessage(lineNo, text)});
    });
    return pane;
}

QStringList TWebDownload::DownloadPage(const QString &category, const QString &address, TPageKind kind,
                                       QList<TDownloadFailure> &failures) const
{
    const THtmlDocument document =
        LoadHtmlDocument(QUrl(address), pageTimeoutMs_, kMaxResultPageBytes, Cancelled);
    // Messages from the walker become failures of this category instead of exceptions.
    TPageWalker walker(kind, QDate::currentDate().year(), [&](const QString &message) {
        failures.append({category, message});
    });
    const QStringList pane = walker.Walk(document);
    if (OnPane)
        OnPane(pane);
    // HTML kinds store no raw page, only the text result.
    WriteTextLines(ResultTextFile(category, span_), pane);
    return pane;
}

void TWebDownload::SaveTexts(const QStringList &ticked, const QStringList &pane) const
{
    const TIniFile ini(ProgramIniFileName());
    for (const QString &category : ticked) {
        // Every ticked category that is not Ricu receives the same given lines; a Ricu category
        // without a stored raw page is left as it is, and this conversion reports no unread lines.
        if (CategoryPage(ini, category, span_).Kind != TPageKind::Ricu)
            WriteTextLines(ResultTextFile(category, span_), pane);
        else if (QFileInfo::exists(RawPageFile(category, span_)))
            ConvertRicuPage(RawPageFile(category, span_), ResultTextFile(category, span_));
    }
}

QString DownloadFailureMessage(const QList<TDownloadFailure> &failures)
{
    // A heading, then one "category: reason" line per failure.
    QString message = QString::fromUtf8("Η λήψη δεν ολοκληρώθηκε για τις κατηγορίες:");
    for (const TDownloadFailure &failure : failures)
        message += QLatin1Char('\n') + failure.Category + QStringLiteral(": ") + failure.Reason;
    return message;
}

} // namespace tav::editors
