#include "platform/net/html_document.h"

#include "platform/core/errors.h"
#include "platform/net/http_get.h"
#include "platform/net/page_text.h"

#include <QSet>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace {

QString Name(const xmlNode *node)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(node->name)).toUpper();
}

// Elements that flow inside a line: their text joins the text around them with no break.
bool Inline(const QString &tag)
{
    static const QSet<QString> inlineTags = {"A",      "ABBR", "B",    "BIG", "CITE",  "CODE", "EM",
                                             "FONT",   "I",    "NOBR", "S",   "SMALL", "SPAN", "STRIKE",
                                             "STRONG", "SUB",  "SUP",  "TT",  "U"};
    return inlineTags.contains(tag);
}

QString Simplified(const QString &text)
{
    return QString(text).replace(QChar::Nbsp, QLatin1Char(' ')).simplified();
}

// An element's text holds the text of every element inside it, so the texts of a page together
// come to its own text times the depth at which it lies. A result page, tables in tables
// included, nests its text one or two dozen elements deep; one whose texts would come to more than
// this many times the whole page is no result page, and reading it on would fill the memory with
// copies of one text.
constexpr qsizetype kTextCopiesPerPage = 32;
constexpr qsizetype kTextAllowance = 64 * 1024;

// The texts of a page that nests its text too deep, found while they are gathered.
class ETooDeepTexts
{
};

class TreeReader
{
public:
    TreeReader(QList<THtmlElement> &all, qsizetype textBudget) : all_(all), left_(textBudget) {}

    // Adds the node's elements in document order and returns the node's raw text.
    QString Read(const xmlNode *node)
    {
        QString text;
        for (const xmlNode *child = node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
                text += QString::fromUtf8(reinterpret_cast<const char *>(child->content));
            } else if (child->type == XML_ELEMENT_NODE) {
                const QString tag = Name(child);
                const qsizetype index = all_.size();
                THtmlElement element;
                element.TagName = tag;
                if (xmlChar *src = xmlGetProp(child, reinterpret_cast<const xmlChar *>("src"))) {
                    element.Src = QString::fromUtf8(reinterpret_cast<const char *>(src));
                    xmlFree(src);
                }
                all_.append(element);
                QString inner = Read(child);
                if (tag == QLatin1String("SCRIPT") || tag == QLatin1String("STYLE"))
                    inner.clear();
                else if (tag == QLatin1String("BR"))
                    inner = QStringLiteral(" ");
                all_[index].InnerText = Simplified(inner);
                left_ -= all_[index].InnerText.size();
                if (left_ < 0)
                    throw ETooDeepTexts();
                text += Inline(tag) ? inner : QLatin1Char(' ') + inner + QLatin1Char(' ');
            }
        }
        return text;
    }

private:
    QList<THtmlElement> &all_;
    qsizetype left_;
};

} // namespace

THtmlDocument THtmlDocument::Parse(const QString &html, const QUrl &url)
{
    const QByteArray utf8 = html.toUtf8();
    const QByteArray address = url.toString().toUtf8();
    htmlDocPtr doc = htmlReadMemory(utf8.constData(), int(utf8.size()), address.constData(), "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                        HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
    if (!doc)
        throw EConvertError(QString::fromUtf8("Η σελίδα %1 δεν περιέχει HTML").arg(url.toString()));
    THtmlDocument document;
    document.url_ = url;
    try {
        TreeReader(document.all_, kTextCopiesPerPage * html.size() + kTextAllowance)
            .Read(reinterpret_cast<xmlNode *>(doc));
    } catch (const ETooDeepTexts &) {
        xmlFreeDoc(doc);
        throw EConvertError(
            QString::fromUtf8("Η σελίδα %1 κρύβει τα κείμενά της σε υπερβολικά πολλά στοιχεία "
                              "το ένα μέσα στο άλλο: δεν διαβάζεται ως σελίδα αποτελεσμάτων.")
                .arg(url.toString()));
    }
    xmlFreeDoc(doc);
    // A text the parser reads as no element at all (one that starts with a NUL) is no page either:
    // an empty tree would read as a page without results, and the user would get no message.
    if (document.all_.isEmpty())
        throw EConvertError(QString::fromUtf8("Η σελίδα %1 δεν περιέχει HTML").arg(url.toString()));
    for (const THtmlElement &element : document.all_) {
        if (element.TagName == QLatin1String("TITLE")) {
            document.title_ = element.InnerText;
            break;
        }
    }
    return document;
}

namespace {

// A served page decides which frames it holds: it may frame itself or name anything. Only web
// addresses are followed, each once per loaded page, and never more than this many fetches.
constexpr int kMaxFrameFetches = 50;

QString FrameKey(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

} // namespace

THtmlDocument LoadHtmlDocument(const QUrl &url, int timeoutMs, qint64 maxBytes,
                               const std::function<bool()> &cancelled, int depth)
{
    QSet<QString> seen{FrameKey(url)};
    int fetches = 0;
    qint64 left = maxBytes;
    std::function<THtmlDocument(const QUrl &, int)> load = [&](const QUrl &address, int levels) {
        ++fetches;
        THttpPage page;
        try {
            page = HttpGet(address, timeoutMs, left, cancelled);
        } catch (const ENetError &error) {
            // A frame that does not fit is the whole page's excess: the message names the page.
            if (error.Kind() != ENetError::TKind::TooLarge || address == url)
                throw;
            throw ENetError(ENetError::TKind::TooLarge, TooLargeAnswerText(url, maxBytes));
        }
        left -= page.Body.size();
        THtmlDocument document = THtmlDocument::Parse(DecodePage(page.Body, page.ContentType), page.Url);
        seen.insert(FrameKey(page.Url));
        if (levels <= 0)
            return document;
        for (THtmlElement &element : document.all_) {
            const bool frame =
                element.TagName == QLatin1String("FRAME") || element.TagName == QLatin1String("IFRAME");
            if (!frame || element.Src.trimmed().isEmpty() || fetches >= kMaxFrameFetches)
                continue;
            const QUrl source = page.Url.resolved(QUrl(element.Src.trimmed()));
            if (!IsWebAddress(source) || seen.contains(FrameKey(source)))
                continue;
            seen.insert(FrameKey(source));
            element.Content = std::make_shared<const THtmlDocument>(load(source, levels - 1));
        }
        return document;
    };
    return load(url, depth);
}
