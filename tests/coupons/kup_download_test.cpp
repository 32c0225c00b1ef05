/*
 * Tests fetching and copying coupon files. DownloadKupFiles reads the index page at the coupon
 * server set in the registry and takes its links with ExtractKupLinks. It leaves out the last link
 * and any name that IsPlainFileName refuses, then saves each remaining coupon once into the coupon
 * folder and into a sister folder set in the registry. It reports counts in TKupDownloadResult and
 * throws Exception when a coupon is missing, cut or over the size limit. CopyKupFromDisk copies
 * .kup files from the folder mapped to drive A and returns one failure per file it refuses. A
 * local TestHttpServer serves the pages and records each request it gets.
 */
#include "coupons/kup_download.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/net/test_http_server.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tav::coupons;

namespace {

QByteArray Coupon(char fill, int size)
{
    // The size must be at least 1, since byte 0 is overwritten below.
    QByteArray bytes(size, fill);
    bytes[0] = '\0'; // coupons are binary
    return bytes;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A missing or unopenable file reads as empty, so a comparison with expected bytes fails
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // Creates any missing parent folders first, so tests can write into the coupon folder or a new
    // floppy folder before anything else makes them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // If the open fails, the ASSERT above returns from this helper only.
    file.write(bytes);
}

QByteArray IndexPage(const QStringList &names)
{
    // Each name becomes a link whose href and text are the same Latin-1 bytes, so names outside
    // Latin-1 would not survive.
    QByteArray page = "<html><body>";
    for (const QString &name : names)
        page += "<a href=\"" + name.toLatin1() + "\">" + name.toLatin1() + "</a><br>";
    return page + "</body></html>";
}

void SetSister(const char *name, const QString &folder)
{
    // Sister folders are values of the Options section under the Directories key, one value per
    // sister name.
    TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
        .WriteString(QStringLiteral("Options"), QString::fromLatin1(name), folder);
}

class KupDownloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Points the downloader at this test's server; the empty path gives the server's base
        // address, stored in the default section.
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\General"))
            .WriteString(QString(), QStringLiteral("CouponServer"), server.Url(QString()).toString());
    }

    // Path of the named file inside the coupon folder.
    QString Kouponia(const QString &name) const { return QDir(KouponiaFolder()).filePath(name); }

    // Created with the fixture, so SetUp can already read its address.
    TestHttpServer server;
};

} // namespace

TEST(KupLinks, LinksAreTakenInPageOrderBetweenTheirQuotes)
{
    const struct
    {
        QString page;
        QStringList links;
    } cases[] = {
        {"<a href=\"12_20040301_20040304.kup\">a</a> <a href=\"13_x.kup\">b</a>",
         {"12_20040301_20040304.kup", "13_x.kup"}},
        {"no links here", {}},
        {"", {}},
        {"<A HREF=\"upper.kup\">", {}}, // the marker is written in small letters only
    };
    // The href values come back in page order; an upper-case marker is not taken, and an empty
    // page gives no links.
    for (const auto &c : cases)
        EXPECT_EQ(ExtractKupLinks(c.page), c.links) << c.page.toStdString();
}

TEST(KupLinks, OnlyPlainFileNamesNameACoupon)
{
    EXPECT_TRUE(IsPlainFileName("1234_20040305_20040308.kup"));
    // A name made only of dots and the extension is plain, unlike the bare "." and ".." below.
    EXPECT_TRUE(IsPlainFileName("..kup"));
    // Refused are the empty name, the dot names, a separator of either kind, a leading colon and a
    // tab.
    for (const char *name : {"", ".", "..", "../x.kup", "a/b.kup", "a\\b.kup", ":evil.kup", "x\ty.kup"})
        EXPECT_FALSE(IsPlainFileName(QString::fromLatin1(name))) << name;
    // The length is passed so the NUL stays inside the string instead of ending it.
    EXPECT_FALSE(IsPlainFileName(QString::fromLatin1("x\0y.kup", 7)));
}

TEST(KupLinks, AnIndexOfManyLinksIsReadInOnePass)
{
    // 200,000 quoted links followed by a bare marker with no quote after it.
    const QString page =
        QStringLiteral("<a href=\"1_a.kup\">a</a>").repeated(200000) + QStringLiteral("href=");
    const QStringList links = ExtractKupLinks(page);
    // The bare trailing marker still counts as a link, an empty one.
    ASSERT_EQ(links.size(), 200001);
    EXPECT_EQ(links.first(), "1_a.kup");
    EXPECT_EQ(links.at(199999), "1_a.kup");
    EXPECT_TRUE(links.last().isEmpty());
    // A link runs from its opening quote to a quote followed by ">", so the quotes inside are kept
    // and the two hrefs read as one link.
    EXPECT_EQ(ExtractKupLinks(QStringLiteral("href=\"ab\" href=\"cd\">")), QStringList({"ab\" href=\"cd"}));
}

TEST_F(KupDownloadTest, AllLinkedCouponsButTheLastArriveByteForByteAndGoToTheSetSisterOnly)
{
    // Kept under the test's own root folder.
    const QString velmistor = CurrentTestFolders().Root() + "/velmistor";
    SetSister("Velmistor", velmistor);
    // A sister whose folder is only blanks, set beside the one with a real folder.
    SetSister("Drumlane", "  ");
    const QByteArray first = Coupon('a', 1464), second = Coupon('b', 976);
    // The index lists two coupons and a last link, which is not fetched.
    server.Serve("/Coupon/Kouponia.html",
                 IndexPage({"1234_20040305_20040308.kup", "1235_20040312_20040315.kup", "index.html"}));
    server.Serve("/Coupon/1234_20040305_20040308.kup", first, "application/octet-stream");
    server.Serve("/Coupon/1235_20040312_20040315.kup", second, "application/octet-stream");
    QStringList started;
    qint64 lastReceived = 0;
    const TKupDownloadResult result =
        DownloadKupFiles({[&](const QString &name, int done, int total) {
                              EXPECT_EQ(done, started.size());
                              EXPECT_EQ(total, 2);
                              started.append(name);
                          },
                          [&](qint64 received, qint64) { lastReceived = received; },
                          {}});
    EXPECT_EQ(result.Landed, 2);
    EXPECT_TRUE(result.Refused.isEmpty());
    // Not stopped, the index read whole, and nothing left out by a count limit.
    EXPECT_FALSE(result.Stopped || result.IndexCut || result.LeftOut > 0);

    EXPECT_EQ(started, QStringList({"1234_20040305_20040308.kup", "1235_20040312_20040315.kup"}));
    EXPECT_EQ(ReadAll(Kouponia("1234_20040305_20040308.kup")), first);
    EXPECT_EQ(ReadAll(Kouponia("1235_20040312_20040315.kup")), second);
    EXPECT_EQ(lastReceived, second.size());
    EXPECT_FALSE(server.Requested().contains("/Coupon/index.html"));
    // The set sister's Kouponia subfolder receives the coupon as well.
    EXPECT_EQ(ReadAll(velmistor + "/Kouponia/1235_20040312_20040315.kup"), second);
    // Nothing but the two coupons is left in the coupon folder.
    EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files).size(), 2);
}

TEST_F(KupDownloadTest, AnIndexWithoutLinksFetchesNothingAndSucceeds)
{
    server.Serve("/Coupon/Kouponia.html", "<html>no coupons this week</html>");
    // A page with no links ends without error, and nothing is requested after the index.
    EXPECT_NO_THROW(DownloadKupFiles());
    EXPECT_EQ(server.Requested(), QStringList({"/Coupon/Kouponia.html"}));
    // The coupon folder is made even so.
    EXPECT_TRUE(QDir(KouponiaFolder()).exists());
}

TEST_F(KupDownloadTest, AMissingOrCutCouponLeavesNoFileAndKeepsAnOlderOne)
{
    const QString velmistor = CurrentTestFolders().Root() + "/velmistor";
    SetSister("Velmistor", velmistor);
    const QByteArray older = Coupon('o', 1464);
    // An older coupon of the name about to be served cut, which must survive the failed fetch.
    WriteFile(Kouponia("2_b.kup"), older);
    const QByteArray good = Coupon('g', 488);
    server.Serve("/Coupon/1_a.kup", good, "application/octet-stream");
    // Sends only part of the body of 2_b.kup before stopping.
    server.ServeCut("/Coupon/2_b.kup", Coupon('c', 500), 1464);

    struct
    {
        QStringList links;
    } cases[] = {{{"1_a.kup", "2_b.kup", "end"}}, {{"1_a.kup", "3_missing.kup", "end"}}};
    for (const auto &c : cases) {
        server.Serve("/Coupon/Kouponia.html", IndexPage(c.links));
        // Either fault ends the run with Exception after the good coupon has landed.
        EXPECT_THROW(DownloadKupFiles(), Exception) << c.links.join(' ').toStdString();
        EXPECT_EQ(ReadAll(Kouponia("1_a.kup")), good);
        EXPECT_EQ(ReadAll(Kouponia("2_b.kup")), older);
        EXPECT_FALSE(QFile::exists(Kouponia("3_missing.kup")));
        // Hidden files are counted too, so any temporary file left behind would show; only the two
        // coupons remain.
        EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        // The faulty coupon does not reach the sister folder either.
        EXPECT_FALSE(QFile::exists(velmistor + "/Kouponia/2_b.kup"));
    }
}

// A coupon without end, or longer than any coupon can be, is stopped at the coupon's limit and
// ends the run in Greek; an older coupon of that name stays as it was.
TEST_F(KupDownloadTest, AnEndlessOrHugeCouponIsStoppedAtTheCouponLimit)
{
    const QByteArray older = Coupon('o', 976);
    WriteFile(Kouponia("2_b.kup"), older);
    server.Serve("/Coupon/Kouponia.html", IndexPage({"2_b.kup", "end"}));
    // The address that the expected message quotes.
    const QUrl address = server.Url("/Coupon/2_b.kup");
    const struct
    {
        const char *name;
        qint64 bodyBytes;
        TestHttpServer::TFraming framing;
    } cases[] = {
        {"endless, chunked", -1, TestHttpServer::TFraming::Chunked},
        {"endless, closed", -1, TestHttpServer::TFraming::Close},
        {"sixteen megabytes, length announced", qint64(16) << 20, TestHttpServer::TFraming::Length},
    };
    // Two bodies with no end, one chunked and one ended only by closing, and a 16 MiB body with
    // its length announced, all over the limit.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the served body of 2_b.kup for each case.
        server.ServeFlood("/Coupon/2_b.kup", c.bodyBytes, c.framing);
        try {
            DownloadKupFiles();
            // Reaching this line means the oversized body was accepted.
            ADD_FAILURE() << "the coupon was taken";
        } catch (const Exception &error) {
            // The message quotes the address and the 4,880,000-byte limit at which the fetch
            // stopped.
            EXPECT_EQ(error.Message(),
                      QString::fromUtf8("Η απάντηση της διεύθυνσης %1 ξεπερνά τα 4.880.000 "
                                        "bytes που δέχεται το πρόγραμμα: η λήψη σταμάτησε εκεί.")
                          .arg(address.toString()));
        }
        EXPECT_EQ(ReadAll(Kouponia("2_b.kup")), older);
        // No partial or hidden file is left beside the older coupon.
        EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"2_b.kup"});
    }
}

// A served name is written only as a plain name inside the coupon folder: names with folders,
// Qt's resource prefix ":" or a NUL are refused unfetched and named; the others still arrive.
TEST_F(KupDownloadTest, NamesThatAreNoPlainFileAreRefusedUnfetchedAndTheRestArrive)
{
    // One name climbs out of the folder and one starts with the resource prefix; only the third is
    // plain.
    QByteArray index = IndexPage({"../../escape.kup", ":evil.kup", "1_a.kup"});
    // A link whose name holds a NUL, then a last link, which is not fetched.
    index += "<a href=\"x" + QByteArray(1, '\0') + "y.kup\">n</a><a href=\"end\">e</a>";
    server.Serve("/Coupon/Kouponia.html", index);
    server.Serve("/Coupon/1_a.kup", Coupon('a', 488), "application/octet-stream");
    // Refused names are served too, so that any fetch of them would show in the requests;
    // "/Coupon/x" is the part of the NUL name before the NUL.
    server.Serve("/Coupon/:evil.kup", Coupon('e', 488), "application/octet-stream");
    server.Serve("/Coupon/x", Coupon('x', 488), "application/octet-stream");
    const TKupDownloadResult result = DownloadKupFiles();
    EXPECT_EQ(result.Landed, 1);
    // Refused names come back in index order, the NUL kept inside the third.
    EXPECT_EQ(result.Refused,
              QStringList({"../../escape.kup", ":evil.kup", QString::fromLatin1("x\0y.kup", 7)}));
    EXPECT_EQ(server.Requested(), QStringList({"/Coupon/Kouponia.html", "/Coupon/1_a.kup"}));
    EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"1_a.kup"});
    // No file was written by the prefixed name in the working folder, or by the climbing name
    // above the coupon folder.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/:evil.kup"));
    EXPECT_FALSE(QFile::exists(QDir(KouponiaFolder()).filePath("../../escape.kup")));
}

// An index naming one coupon 150,000 times (over 5 MB) fetches it once and reads only its first
// megabytes;
// a count limit leaves the rest of the coupons unfetched and counted.
TEST_F(KupDownloadTest, LinksAreFetchedOnceAndTheIndexIsReadUpToItsLimits)
{
    // 150,000 copies of one link make an index of over 5 MB.
    server.Serve("/Coupon/Kouponia.html", IndexPage({"1_a.kup"}).repeated(150000));
    server.Serve("/Coupon/1_a.kup", Coupon('a', 488), "application/octet-stream");
    TKupDownloadResult result = DownloadKupFiles();
    EXPECT_EQ(result.Landed, 1);
    // The index was read only up to its limit, which IndexCut reports, and the repeated link was
    // fetched once.
    EXPECT_TRUE(result.IndexCut);
    EXPECT_EQ(server.Requested(), QStringList({"/Coupon/Kouponia.html", "/Coupon/1_a.kup"}));

    QStringList names;
    // Five small coupons, each filled with its own digit.
    for (int n = 1; n <= 5; ++n) {
        names.append(QStringLiteral("%1_x.kup").arg(n));
        server.Serve("/Coupon/" + names.last(), Coupon(char('0' + n), 100), "application/octet-stream");
    }
    // Each name appears twice, then a last link.
    server.Serve("/Coupon/Kouponia.html", IndexPage(names + names + QStringList{"end"}));
    // No callbacks; the second limit caps the coupons fetched at 3.
    result = DownloadKupFiles({}, {1000, 3});
    EXPECT_EQ(result.Landed, 3);
    // The two distinct names past the cap are counted as left out; their repeats are not counted.
    EXPECT_EQ(result.LeftOut, 2);
    EXPECT_FALSE(result.IndexCut);
    EXPECT_FALSE(QFile::exists(Kouponia("4_x.kup")));
    EXPECT_EQ(ReadAll(Kouponia("3_x.kup")), Coupon('3', 100));
}

// Stopping ends the run at once: the coupon on its way leaves no file and no later one is asked for.
TEST_F(KupDownloadTest, AStopEndsTheRunAndSaysHowManyLanded)
{
    server.Serve("/Coupon/Kouponia.html", IndexPage({"1_a.kup", "2_b.kup", "3_c.kup", "end"}));
    server.Serve("/Coupon/1_a.kup", Coupon('a', 488), "application/octet-stream");
    // The server never answers this path.
    server.Silent("/Coupon/2_b.kup");
    bool stop = false;
    // The stop flag turns on as soon as 2_b.kup is requested, while that request is still waiting.
    server.OnRequest([&stop](const QString &path) { stop = stop || path == "/Coupon/2_b.kup"; });
    // Only the stop callback is given; the run has to notice the flag during the unanswered
    // request.
    const TKupDownloadResult result = DownloadKupFiles({{}, {}, [&stop] { return stop; }});
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Landed, 1);
    // 3_c.kup is never asked for.
    EXPECT_EQ(server.Requested(),
              QStringList({"/Coupon/Kouponia.html", "/Coupon/1_a.kup", "/Coupon/2_b.kup"}));
    // Nothing of the stopped coupon is left, not even a hidden file.
    EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"1_a.kup"});
}

TEST(KupDiskCopy, CopiesEveryCouponOfTheMappedDriveIntoTheCouponFolder)
{
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    // Maps drive A to the test's floppy folder.
    TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
        .WriteString(QStringLiteral("Drives"), QStringLiteral("A"), floppy);
    QList<TDiskCopyProgress> steps;
    // An empty disk gives no failures and still reports progress, ending with total 0.
    EXPECT_TRUE(CopyKupFromDisk([&](const TDiskCopyProgress &step) { steps.append(step); }).isEmpty());
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last().total, 0);

    WriteFile(floppy + "/12_20040301_20040304.kup", Coupon('x', 1464));
    // An upper-case extension still counts as a coupon; the .txt file does not.
    WriteFile(floppy + "/13_20040305_20040308.KUP", Coupon('y', 488));
    WriteFile(floppy + "/notes.txt", "not a coupon");
    steps.clear();
    EXPECT_TRUE(CopyKupFromDisk([&](const TDiskCopyProgress &step) { steps.append(step); }).isEmpty());
    EXPECT_EQ(steps.last().total, 2);
    EXPECT_EQ(steps.last().done, 2);
    EXPECT_EQ(ReadAll(QDir(KouponiaFolder()).filePath("12_20040301_20040304.kup")), Coupon('x', 1464));
    // Only the two coupons were copied.
    EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files).size(), 2);
}

// A diskette holding a FIFO named like a coupon, a link to a file elsewhere and a file larger than
// any coupon copies none of them and says why; a coupon whose name in the coupon folder is a link
// leading out of it is not written through; the real coupon beside them arrives.
TEST(KupDiskCopy, OnlyRegularCouponsAreCopiedAndNoLinkIsFollowed)
{
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
        .WriteString(QStringLiteral("Drives"), QStringLiteral("A"), floppy);
    // Files outside both folders that the copy must neither read nor write.
    const QString secret = CurrentTestFolders().Root() + "/secret.txt";
    WriteFile(secret, "secret");
    const QString precious = CurrentTestFolders().Root() + "/precious.txt";
    WriteFile(precious, "precious");
    WriteFile(floppy + "/1_a.kup", Coupon('a', 488));
    // A FIFO named like a coupon; mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(floppy + "/2_b.kup").constData(), 0600), 0);
    // A link on the disk that leads to the secret file.
    ASSERT_TRUE(QFile::link(secret, floppy + "/3_c.kup"));
    WriteFile(floppy + "/4_d.kup", Coupon('d', 488));
    QFile huge(floppy + "/5_e.kup");
    // One byte over kMaxKupFileBytes.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxKupFileBytes + 1));
    huge.close();
    QDir().mkpath(KouponiaFolder());
    // The coupon folder's name for 4_d.kup is already a link to the precious file, outside that
    // folder.
    ASSERT_TRUE(QFile::link(precious, QDir(KouponiaFolder()).filePath("4_d.kup")));

    QStringList failures;
    // Each failure becomes "name: reason", so all of them can be compared at once.
    for (const FileCopyFailure &failure : CopyKupFromDisk())
        failures.append(QFileInfo(failure.file).fileName() + ": " + failure.reason);

    const QString cannotRead = QString::fromUtf8("Δεν είναι δυνατή η ανάγνωση του αρχείου (%1)");
    // The failures come in file-name order, and 1_a.kup, the one regular coupon, is not among
    // them; the reason for 4_d.kup concerns the destination, not the disk.
    EXPECT_EQ(failures,
              QStringList({"2_b.kup: " + cannotRead.arg(QString::fromUtf8("δεν είναι κανονικό αρχείο")),
                           "3_c.kup: " + cannotRead.arg(QString::fromUtf8("είναι συμβολικός σύνδεσμος")),
                           "4_d.kup: " + QString::fromUtf8("Στον φάκελο προορισμού το όνομα είναι συμβολικός "
                                                           "σύνδεσμος προς αρχείο έξω από αυτόν"),
                           "5_e.kup: " + cannotRead.arg(QString::fromUtf8(
                                             "έχει μέγεθος 4.880.001 bytes, περισσότερα από τα 4.880.000 "
                                             "bytes που δέχεται το πρόγραμμα"))}));
    EXPECT_EQ(ReadAll(QDir(KouponiaFolder()).filePath("1_a.kup")), Coupon('a', 488));
    // The link in the coupon folder was not written through.
    EXPECT_EQ(ReadAll(precious), "precious");
    // Refused files leave nothing in the coupon folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(KouponiaFolder()).filePath("3_c.kup")));
    EXPECT_FALSE(QFileInfo::exists(QDir(KouponiaFolder()).filePath("2_b.kup")));
}
