// Answers their servers pack (Content-Encoding gzip or deflate), against a web server of the test's
// own on the loopback address: a page is unpacked whole, and the page's limit counts the unpacked
// bytes, so a small packed answer that would unpack to far more is stopped at the limit.

#include "platform/net/http_get.h"
#include "platform/net/test_http_server.h"

#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

constexpr int kLimitMs = 20000;
// The most of a page the tests read.
constexpr qint64 kPageBytes = 1 << 20;

enum class TPacking
{
    Gzip,
    Zlib,        // what "deflate" names
    BareDeflate, // what some servers send as "deflate" instead
};

const char *EncodingName(TPacking packing)
{
    return packing == TPacking::Gzip ? "gzip" : "deflate";
}

// Rows of a results page, as many as fill the given bytes (the last one cut there).
QByteArray ResultRows(qint64 bytes)
{
    const QByteArray row = "18/08/2002 ΑΕΚ                 -ΟΛΥΜΠΙΑΚΟΣ           2- 1\r\n";
    return row.repeated(bytes / row.size() + 1).left(bytes);
}

// The text packed as the packing names it; repeats times over, without holding the whole in memory.
QByteArray Packed(const QByteArray &text, TPacking packing, int repeats = 1)
{
    const int windowBits = packing == TPacking::Gzip ? 15 + 16 : packing == TPacking::Zlib ? 15 : -15;
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray packed;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (int n = 0; n < repeats; ++n) {
        // zlib reads its input without writing to it.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.constData()));
        stream.avail_in = uInt(text.size());
        const int flush = n + 1 == repeats ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            packed.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

void ServePacked(TestHttpServer &server, const QString &path, const QByteArray &body,
                 const QByteArray &encoding)
{
    server.ServeRaw(path, "200 OK", "Content-Type: text/plain\r\nContent-Encoding: " + encoding + "\r\n",
                    body);
}

} // namespace

// A packed page comes unpacked, however its server packed it, in one gzip member or several; a
// page of exactly the limit is taken, and so is one the coupon download writes to its file.
TEST(PackedAnswerTest, APackedPageIsUnpackedWhole)
{
    const QByteArray page = ResultRows(kPageBytes);
    TestHttpServer server;
    const QString file = CurrentTestFolders().Root() + "/page.txt";
    for (const TPacking packing : {TPacking::Gzip, TPacking::Zlib, TPacking::BareDeflate}) {
        SCOPED_TRACE(EncodingName(packing));
        ServePacked(server, "/page", Packed(page, packing), EncodingName(packing));
        const THttpPage fetched = HttpGet(server.Url("/page"), kLimitMs, kPageBytes);
        EXPECT_TRUE(fetched.Body == page) << fetched.Body.size() << " bytes";
        EXPECT_FALSE(fetched.Cut);
        HttpGetToFile(server.Url("/page"), file, kLimitMs, kPageBytes);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll() == page);
    }
    const QByteArray half = page.left(kPageBytes / 2);
    ServePacked(server, "/members",
                Packed(half, TPacking::Gzip) + Packed(page.mid(half.size()), TPacking::Gzip), "x-gzip");
    EXPECT_TRUE(HttpGet(server.Url("/members"), kLimitMs, kPageBytes).Body == page);
}

// A small packed answer that unpacks far beyond the page's limit (here a quarter of a megabyte that
// would unpack to 64 MB of rows) is stopped at the limit of the unpacked bytes, with the size message,
// in every packing: it neither waits for the time limit nor fills the memory.
TEST(PackedAnswerTest, AnAnswerThatUnpacksPastTheLimitIsStoppedThere)
{
    const QByteArray rows = ResultRows(1 << 20);
    for (const TPacking packing : {TPacking::Gzip, TPacking::Zlib, TPacking::BareDeflate}) {
        SCOPED_TRACE(EncodingName(packing));
        TestHttpServer server;
        ServePacked(server, "/bomb", Packed(rows, packing, 64), EncodingName(packing));
        const QUrl url = server.Url("/bomb");
        const QString file = CurrentTestFolders().Root() + "/bomb.txt";
        for (const auto &fetch : std::initializer_list<std::function<void()>>{
                 [&] { HttpGet(url, kLimitMs, kPageBytes); },
                 [&] { HttpGetToFile(url, file, kLimitMs, kPageBytes); },
             }) {
            try {
                fetch();
                ADD_FAILURE() << "the answer was taken";
            } catch (const ENetError &error) {
                EXPECT_EQ(error.Kind(), ENetError::TKind::TooLarge);
                EXPECT_EQ(error.Message(), TooLargeAnswerText(url, kPageBytes));
            }
        }
        EXPECT_FALSE(QFileInfo::exists(file));
        const THttpPage cut = HttpGet(url, kLimitMs, kPageBytes, {}, TOversize::Cut);
        EXPECT_TRUE(cut.Cut);
        EXPECT_TRUE(cut.Body == rows.left(kPageBytes));
    }
    // One byte past the limit is past it.
    TestHttpServer server;
    ServePacked(server, "/page", Packed(ResultRows(kPageBytes + 1), TPacking::Gzip), "gzip");
    EXPECT_THROW(HttpGet(server.Url("/page"), kLimitMs, kPageBytes), ENetError);
}

// A packed answer that does not unpack (damaged, cut short, with more after its end, or packed in a
// way the fetch did not ask for) is a page that did not load, said in Greek.
TEST(PackedAnswerTest, AnAnswerThatDoesNotUnpackIsNamedSo)
{
    const QByteArray page = ResultRows(100000);
    const QByteArray gzip = Packed(page, TPacking::Gzip);
    QByteArray damaged = gzip;
    damaged[gzip.size() / 2] = char(~damaged[gzip.size() / 2]);
    const struct
    {
        const char *name;
        QByteArray body;
        QByteArray encoding;
    } cases[] = {
        {"damaged", damaged, "gzip"},
        {"cut short", gzip.left(gzip.size() / 2), "gzip"},
        {"more after its end", Packed(page, TPacking::Zlib) + "more", "deflate"},
        {"a packing not asked for", page, "br"},
        {"two packings", gzip, "gzip, gzip"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        ServePacked(server, "/page", c.body, c.encoding);
        const QUrl url = server.Url("/page");
        try {
            HttpGet(url, kLimitMs, kPageBytes);
            ADD_FAILURE() << "the answer was taken";
        } catch (const ENetError &error) {
            EXPECT_EQ(error.Kind(), ENetError::TKind::Failed);
            EXPECT_EQ(error.Message(),
                      QString::fromUtf8("Η σελίδα %1 δεν φορτώθηκε (η απάντηση ήρθε συμπιεσμένη και δεν "
                                        "αποσυμπιέζεται)")
                          .arg(url.toString()));
        }
    }
}
