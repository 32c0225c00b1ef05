#include "fuzz_support.h"

#include "editors/result_pages.h"
#include "platform/core/errors.h"
#include "platform/net/html_document.h"
#include "platform/net/page_text.h"

// A fetched result page: its declared character set, its text, its element tree and the result
// lines the walkers of the three kinds of page make of it. The set is one the page names, in lower
// case; every body decodes; a tree lists upper-case tag names with texts whose white space is single
// blanks, loads no frame by itself, and the walkers report what they cannot read instead of failing.

using namespace tav::fuzz;

namespace {

void CheckTree(const THtmlDocument &document)
{
    FUZZ_CHECK(!document.All().isEmpty() && document.All().constFirst().TagName == QStringLiteral("HTML"),
               QStringLiteral("the document's own element first"));
    for (const THtmlElement &element : document.All()) {
        FUZZ_CHECK(!element.TagName.isEmpty() && element.TagName == element.TagName.toUpper(),
                   element.TagName);
        FUZZ_CHECK(element.InnerText == element.InnerText.simplified(), element.InnerText);
        FUZZ_CHECK(!element.Content, QStringLiteral("reading a page fetches no frame"));
    }
}

void CheckWalkers(const THtmlDocument &document)
{
    for (const tav::editors::TPageKind kind :
         {tav::editors::TPageKind::Ricu, tav::editors::TPageKind::Phantis, tav::editors::TPageKind::Table}) {
        tav::editors::TPageWalker walker(kind, 2004, [](const QString &message) {
            FUZZ_CHECK(!message.isEmpty(), QStringLiteral("an error names its cause"));
        });
        for (const QString &line : walker.Walk(document))
            FUZZ_CHECK(!line.contains('\n') && !line.contains('\r'),
                       QStringLiteral("one result per line: ") + line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = InputBytes(data, size);
    const QString charset = DeclaredCharset(body, QString());
    FUZZ_CHECK(charset == charset.toLower(), charset);
    FUZZ_CHECK(charset.isEmpty() || QString::fromLatin1(body).toLower().contains(charset), charset);
    const QString text = DecodePage(body, QString());
    THtmlDocument document;
    try {
        document = THtmlDocument::Parse(text, QUrl(QStringLiteral("http://127.0.0.1/page.html")));
    } catch (const EConvertError &) {
        return 0;
    }
    CheckTree(document);
    CheckWalkers(document);
    return 0;
}
