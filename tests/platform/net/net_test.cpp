// The page fetch and the element tree, against a web server of the test's own on the loopback address.

#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/net/html_document.h"
#include "platform/net/http_get.h"
#include "platform/net/page_text.h"
#include "platform/net/test_http_server.h"

#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// The time limit, in milliseconds, for fetches that should finish or fail quickly.
constexpr int kLimitMs = 3000;
// The most of a page the tests read.
constexpr qint64 kPageBytes = 1 << 20;

// Runs a fetch that must throw ENetError and returns the error's kind. A fetch that returns
// records a test failure and answers Failed, so the caller's comparison cannot hide it.
ENetError::TKind FailureOf(const std::function<void()> &fetch)
{
    try {
        fetch();
    } catch (const ENetError &error) {
        EXPECT_FALSE(error.Message().isEmpty());
        return error.Kind();
    }
    ADD_FAILURE() << "the fetch did not fail";
    return ENetError::TKind::Failed;
}

} // namespace

TEST(HttpGetTest, AnswersTheBodyAndItsType)
{
    TestHttpServer server;
    server.Serve("/page.html", "<p>hello</p>", "text/html; charset=utf-8");
    const THttpPage page = HttpGet(server.Url("/page.html"), kLimitMs, kPageBytes);
    EXPECT_EQ(page.Body, "<p>hello</p>");
    EXPECT_EQ(page.ContentType, "text/html; charset=utf-8");
    EXPECT_EQ(server.Requested(), QStringList{"/page.html"});
}

TEST(HttpGetTest, AMissingPageASilentPageAndAStopEachFailTheirOwnWay)
{
    TestHttpServer server;
    // "/never" is registered as silent, and the fetches below expect it to time out or be
    // cancelled.
    server.Silent("/never");
    // "/gone" is never served, so the fetch fails with the plain Failed kind.
    EXPECT_EQ(FailureOf([&] { HttpGet(server.Url("/gone"), kLimitMs, kPageBytes); }),
              ENetError::TKind::Failed);
    // A 300 ms limit keeps the time-out case short.
    EXPECT_EQ(FailureOf([&] { HttpGet(server.Url("/never"), 300, kPageBytes); }), ENetError::TKind::TimedOut);
    // The callback answers true, so the fetch reports Cancelled rather than waiting out kLimitMs.
    EXPECT_EQ(FailureOf([&] { HttpGet(server.Url("/never"), kLimitMs, kPageBytes, [] { return true; }); }),
              ENetError::TKind::Cancelled);
    EXPECT_EQ(FailureOf([&] { HttpGet(QUrl("no address"), kLimitMs, kPageBytes); }),
              ENetError::TKind::Failed);
}

TEST(PageTextTest, DecodesByTheDeclaredCharacterSet)
{
    const QString greek = QString::fromUtf8("Ολυμπιακός ΆΈ");
    const QByteArray iso = QByteArray::fromHex("cfebf5ecf0e9e1eafc"); // Ολυμπιακό
    // The same Greek word encoded in Windows-1253, for the cases that declare that code page or
    // none.
    const QByteArray win = ToCodePage(QString::fromUtf8("Άρης"), CodePage::Windows1253);
    struct Case
    {
        QByteArray body;
        QString contentType;
        QString charset;
        QString text;
    } cases[] = {
        {greek.toUtf8(), "text/html; charset=UTF-8", "utf-8", greek},
        {"<meta charset=\"iso-8859-7\">" + iso, "text/html", "iso-8859-7",
         "<meta charset=\"iso-8859-7\">" + QString::fromUtf8("Ολυμπιακό")},
        {"<meta http-equiv=Content-Type content=\"text/html; charset=windows-1253\">" + win, "",
         "windows-1253",
         "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1253\">" +
             QString::fromUtf8("Άρης")},
        {win, "", "", QString::fromUtf8("Άρης")},
    };
    // The charset comes from the Content-Type header or the page's own meta tags, and is compared
    // in lower case ("UTF-8" gives "utf-8"). The last case declares none, so the charset is empty,
    // yet DecodePage still turns the Windows-1253 bytes into the word. Decoded text keeps the meta
    // tag.
    for (const Case &c : cases) {
        EXPECT_EQ(DeclaredCharset(c.body, c.contentType), c.charset) << c.body.toStdString();
        EXPECT_EQ(DecodePage(c.body, c.contentType), c.text) << c.body.toStdString();
    }
}

TEST(HtmlDocumentTest, ListsElementsInOrderWithUpperCaseTagsAndPlainText)
{
    const THtmlDocument document =
        THtmlDocument::Parse("<html><head><title> Results  </title><script>var x = 1;</script></head><body>"
                             "<table><tr><th>Saturday\n  18 <b>August</b></th></tr>"
                             "<tr><td>Arsenal</td><td>&nbsp;2</td></tr></table></body></html>");
    QStringList tags;
    // All() lists elements in document order with upper-case tag names, and text is kept only as
    // InnerText.
    for (const THtmlElement &element : document.All())
        tags.append(element.TagName);
    EXPECT_EQ(tags, QStringList({"HTML", "HEAD", "TITLE", "SCRIPT", "BODY", "TABLE", "TR", "TH", "B", "TR",
                                 "TD", "TD"}));
    // The title's surrounding spaces are trimmed.
    EXPECT_EQ(document.Title(), "Results");
    // Element 7 is the TH: the newline and spaces collapse to one space, and the text of its child
    // B is included.
    EXPECT_EQ(document.All()[7].InnerText, "Saturday 18 August");
    // Element 9 is the second TR, whose cells' texts are joined by a space, and the &nbsp; before
    // "2" does not survive into the text.
    EXPECT_EQ(document.All()[9].InnerText, "Arsenal 2");
    EXPECT_EQ(document.All()[11].InnerText, "2");
    // Element 3 is SCRIPT, whose code is not counted as text.
    EXPECT_TRUE(document.All()[3].InnerText.isEmpty());
}

TEST(HtmlDocumentTest, ATextWithNoElementIsRefusedAsNoPage)
{
    // A text that begins with a NUL character and an empty text both raise EConvertError.
    for (const QString &text : {QString(QChar(0)) + "<html><body>x</body></html>", QString()}) {
        SCOPED_TRACE(text.size());
        EXPECT_THROW(THtmlDocument::Parse(text, QUrl("http://127.0.0.1/page.html")), EConvertError);
    }
}

// Every element's text holds the texts inside it: a page that nests a long text hundreds of
// elements deep would fill the memory with its copies, and is refused as no result page; a page
// that nests its text as result pages do is read.
TEST(HtmlDocumentTest, APageThatNestsItsTextHundredsDeepIsRefused)
{
    const QString text(200000, QLatin1Char('y'));
    const QUrl url("http://127.0.0.1/deep.html");
    try {
        // 250 nested divs, each holding the 200000-character text, would need 250 × 200000 = 50
        // million characters of copies, so the page is refused with this message.
        THtmlDocument::Parse("<html><body>" + QString("<div>").repeated(250) + text + "</body></html>", url);
        ADD_FAILURE() << "the page was read";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(),
                  QString::fromUtf8(
                      "Η σελίδα http://127.0.0.1/deep.html κρύβει τα κείμενά της σε υπερβολικά "
                      "πολλά στοιχεία το ένα μέσα στο άλλο: δεν διαβάζεται ως σελίδα αποτελεσμάτων."));
    }
    // Three repeats of five elements nest the text 15 levels deep, and the page is read. The last
    // element, a B, holds the whole text.
    const THtmlDocument table = THtmlDocument::Parse(
        "<html><body>" + QString("<table><tr><td><font><b>").repeated(3) + text + "</body></html>", url);
    EXPECT_EQ(table.All().last().InnerText, text);
}

TEST(HtmlDocumentTest, LoadsFramesRelativeToThePageAndFramesWithinFrames)
{
    TestHttpServer server;
    // The frameset names one frame by a relative address and one by an absolute path.
    server.Serve(
        "/site/index.html",
        "<html><frameset><frame src=\"menu.html\"><frame src=\"/site/inner/outer.html\"></frameset></html>");
    server.Serve("/site/menu.html", "<html><body><p>menu</p></body></html>");
    // "deep.html" resolves against "/site/inner/", where outer.html lies.
    server.Serve("/site/inner/outer.html", "<html><body><iframe src=\"deep.html\"></iframe></body></html>");
    server.Serve("/site/inner/deep.html", "<html><body><td>deep cell</td></body></html>");
    // Each frame's page is fetched and parsed into the frame element's Content.
    const THtmlDocument document = LoadHtmlDocument(server.Url("/site/index.html"), kLimitMs, kPageBytes);
    QList<const THtmlElement *> frames;
    for (const THtmlElement &element : document.All()) {
        if (element.TagName == "FRAME")
            frames.append(&element);
    }
    ASSERT_EQ(frames.size(), 2);
    ASSERT_TRUE(frames[0]->Content && frames[1]->Content);
    EXPECT_EQ(frames[0]->Content->All().last().InnerText, "menu");
    const THtmlElement &iframe = frames[1]->Content->All().last();
    EXPECT_EQ(iframe.TagName, "IFRAME");
    ASSERT_TRUE(iframe.Content);
    EXPECT_EQ(iframe.Content->All().last().InnerText, "deep cell");
    // Each address is requested once, the frames in the order they appear.
    EXPECT_EQ(server.Requested(), QStringList({"/site/index.html", "/site/menu.html",
                                               "/site/inner/outer.html", "/site/inner/deep.html"}));
}

TEST(HttpGetTest, ReadsNoMoreOfAPageThanAskedFor)
{
    TestHttpServer server;
    server.Serve("/long.html", QByteArray(100000, 'x'));
    // With TOversize::Cut the first 1000 bytes are kept and Cut is set, instead of the fetch
    // failing.
    const THttpPage cut = HttpGet(server.Url("/long.html"), kLimitMs, 1000, {}, TOversize::Cut);
    EXPECT_EQ(cut.Body, QByteArray(1000, 'x'));
    EXPECT_TRUE(cut.Cut);
    // A limit equal to the body's length takes the whole body.
    const THttpPage whole = HttpGet(server.Url("/long.html"), kLimitMs, 100000);
    EXPECT_EQ(whole.Body.size(), 100000);
    EXPECT_FALSE(whole.Cut);
    try {
        // One byte over the limit fails with TooLarge, and the message shows the limit grouped as
        // 99.999.
        HttpGet(server.Url("/long.html"), kLimitMs, 99999);
        ADD_FAILURE() << "a page one byte too long was taken";
    } catch (const ENetError &error) {
        EXPECT_EQ(error.Kind(), ENetError::TKind::TooLarge);
        EXPECT_EQ(error.Message(),
                  QString::fromUtf8("Η απάντηση της διεύθυνσης %1 ξεπερνά τα 99.999 bytes που δέχεται το "
                                    "πρόγραμμα: η λήψη σταμάτησε εκεί.")
                      .arg(server.Url("/long.html").toString()));
    }
}

// A server that sends without end, or far more than a page can be, however it frames the body, is
// stopped at the limit: the fetch fails in Greek, no file is left, and the server got to send little
// more than the limit and what the connection holds on its way.
TEST(HttpGetTest, AnEndlessOrHugeAnswerIsStoppedAtTheLimitInEveryFraming)
{
    using TFraming = TestHttpServer::TFraming;
    // 64 MiB, sixty-four times kPageBytes.
    constexpr qint64 kHuge = qint64(64) << 20;
    const struct
    {
        const char *name;
        qint64 bodyBytes;
        TFraming framing;
        qint64 announced;
    } cases[] = {
        {"endless, closed", -1, TFraming::Close, -1},
        {"endless, chunked", -1, TFraming::Chunked, -1},
        {"endless, a terabyte announced", -1, TFraming::Length, qint64(1) << 40},
        {"huge, length announced", kHuge, TFraming::Length, -1},
        {"huge, closed", kHuge, TFraming::Close, -1},
        {"huge, chunked", kHuge, TFraming::Chunked, -1},
    };
    // The file HttpGetToFile would write, which must not exist after the fetch fails.
    const QString target = CurrentTestFolders().Root() + "/coupon.kup";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.ServeFlood("/flood", c.bodyBytes, c.framing, c.announced);
        const QUrl url = server.Url("/flood");
        const QString tooLarge = TooLargeAnswerText(url, kPageBytes);
        const auto expectTooLarge = [&](const std::function<void()> &fetch) {
            try {
                fetch();
                ADD_FAILURE() << "the answer was taken";
            } catch (const ENetError &error) {
                EXPECT_EQ(error.Kind(), ENetError::TKind::TooLarge);
                EXPECT_EQ(error.Message(), tooLarge);
            }
        };
        // A longer time limit, so the oversize check and not the clock stops these fetches.
        expectTooLarge([&] { HttpGet(url, 20000, kPageBytes); });
        expectTooLarge([&] { HttpGetToFile(url, target, 20000, kPageBytes); });
        EXPECT_FALSE(QFileInfo::exists(target));
        const THttpPage cut = HttpGet(url, 20000, kPageBytes, {}, TOversize::Cut);
        EXPECT_TRUE(cut.Cut);
        EXPECT_EQ(cut.Body, QByteArray(kPageBytes, 'x'));
        // The three fetches share this server. Allowing each the 1 MiB limit plus 8 MiB in transit
        // gives 3 × 9 = 27 MiB, under the 64 MiB body, so the bound shows every fetch stopped the
        // server early.
        EXPECT_LT(server.FloodSent(), 3 * (kPageBytes + (qint64(8) << 20)));
    }
}

// An answer that announces its length is read to that length and no further, whatever follows.
TEST(HttpGetTest, AnAnswerEndsWhereItsAnnouncedLengthEnds)
{
    TestHttpServer server;
    // The server would send without end but announces 100 bytes, and exactly 100 are taken.
    server.ServeFlood("/short", -1, TestHttpServer::TFraming::Length, 100);
    EXPECT_EQ(HttpGet(server.Url("/short"), kLimitMs, kPageBytes).Body, QByteArray(100, 'x'));
}

// The known failures are named in Greek alone: no text of the network library's own follows.
TEST(HttpGetTest, KnownNetworkFailuresAreNamedInGreekAlone)
{
    // A listener gets a free local port and is closed at the end of the block, leaving a port that
    // refuses connections.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // This server accepts each connection, reads the request and closes without answering.
    QTcpServer hangUp;
    ASSERT_TRUE(hangUp.listen(QHostAddress::LocalHost));
    QObject::connect(&hangUp, &QTcpServer::newConnection, &hangUp, [&hangUp] {
        while (QTcpSocket *socket = hangUp.nextPendingConnection()) {
            socket->readAll();
            socket->close();
            socket->deleteLater();
        }
    });
    TestHttpServer server;
    // "/loop" redirects to itself, so redirects never end.
    server.ServeRaw("/loop", "302 Found", "Location: /loop\r\n", QByteArray());
    // A redirect to ftp leads to a protocol the fetch does not follow.
    server.ServeRaw("/away", "302 Found", "Location: ftp://127.0.0.1/x\r\n", QByteArray());
    // The body claims gzip encoding but is plain text.
    server.ServeRaw("/packed", "200 OK", "Content-Type: text/html\r\nContent-Encoding: gzip\r\n",
                    QByteArray("this is no gzip stream at all, only text"));
    const struct
    {
        QUrl url;
        const char *greek;
    } cases[] = {
        {QUrl(QStringLiteral("http://127.0.0.1:%1/x.html").arg(closedPort)),
         "ο διακομιστής αρνήθηκε τη σύνδεση"},
        {QUrl(QStringLiteral("http://127.0.0.1:%1/x.html").arg(hangUp.serverPort())),
         "ο διακομιστής έκλεισε τη σύνδεση"},
        {QUrl(QStringLiteral("gopher://127.0.0.1/x")), "άγνωστο πρωτόκολλο"},
        {QUrl(QStringLiteral("file:///etc/hostname")), "άγνωστο πρωτόκολλο"},
        {server.Url("/loop"), "πάρα πολλές ανακατευθύνσεις"},
        {server.Url("/away"), "άγνωστο πρωτόκολλο"},
        {server.Url("/packed"), "η απάντηση ήρθε συμπιεσμένη και δεν αποσυμπιέζεται"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        try {
            HttpGet(c.url, kLimitMs, kPageBytes);
            ADD_FAILURE() << "the fetch did not fail";
        } catch (const ENetError &error) {
            // The message holds only the address and the Greek reason in parentheses.
            EXPECT_EQ(error.Message(), QString::fromUtf8("Η σελίδα %1 δεν φορτώθηκε (%2)")
                                           .arg(c.url.toString(), QString::fromUtf8(c.greek)));
        }
    }
}

TEST(HtmlDocumentTest, FollowsOnlyWebFramesEachAddressOnceAndFewLevels)
{
    TestHttpServer server;
    // The page frames itself four ways (relative, absolute, with a fragment, with "./") and names
    // three non-web addresses. None of the seven frames gets content.
    server.Serve("/self.html",
                 "<html><body><iframe src=\"self.html\"></iframe><iframe src=\"/self.html\"></iframe>"
                 "<iframe src=\"self.html#top\"></iframe><iframe src=\"./self.html\"></iframe>"
                 "<iframe src=\"file:///proc/self/environ\"></iframe>"
                 "<iframe src=\"data:text/html,<p>x</p>\"></iframe>"
                 "<iframe src=\"qrc:/x.html\"></iframe><p>own</p></body></html>");
    const THtmlDocument self = LoadHtmlDocument(server.Url("/self.html"), kLimitMs, kPageBytes);
    for (const THtmlElement &element : self.All())
        EXPECT_FALSE(element.Content) << element.Src.toStdString();
    // Only the page itself was requested.
    EXPECT_EQ(server.Requested(), QStringList{"/self.html"});

    // a frames b frames c frames d frames e: three levels of frames below the page.
    for (const char *name : {"a", "b", "c", "d"})
        server.Serve(QStringLiteral("/%1.html").arg(name),
                     QByteArray("<iframe src=\"") + char(name[0] + 1) + ".html\"></iframe>");
    server.Serve("/e.html", "<p>e</p>");
    LoadHtmlDocument(server.Url("/a.html"), kLimitMs, kPageBytes);
    // mid(1) skips the earlier "/self.html" request. e.html is never fetched: frames are followed
    // three levels below the page.
    EXPECT_EQ(server.Requested().mid(1), QStringList({"/a.html", "/b.html", "/c.html", "/d.html"}));

    QByteArray many = "<html><body>";
    for (int n = 0; n < 100; ++n) {
        many += "<iframe src=\"f" + QByteArray::number(n) + ".html\"></iframe>";
        server.Serve(QStringLiteral("/f%1.html").arg(n), "<p>f</p>");
    }
    server.Serve("/many.html", many + "</body></html>");
    const qsizetype before = server.Requested().size();
    LoadHtmlDocument(server.Url("/many.html"), kLimitMs, kPageBytes);
    // Of the 100 frames only 50 are fetched.
    EXPECT_EQ(server.Requested().size() - before, 50);
}
