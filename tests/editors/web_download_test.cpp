// The download of the ticked categories' pages into their text result files, against a web
// server of the test's own on the loopback address.

#include "editors/result_pages_fixture.h"
#include "editors/web_download.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tav::editors;
using namespace result_pages;
using tav::report::TResultSpan;

namespace {

// Each test runs TWebDownload against the fixture's local TestHttpServer. It writes the ini
// entries the download reads, runs the download over a list of category names, and then checks
// three things: the TDownloadResult (cancel flag, failures in run order, final pane), the files
// left in the span's folders, and the paths the server was asked for, in order.
constexpr TResultSpan kAll = TResultSpan::AllMatchdays;

class WebDownloadTest : public ::testing::Test
{
protected:
    // Runs before every test, so each test starts with the same plain-text page, Phantis page,
    // frameset and a path that takes requests but never answers, which the timeout and cancel
    // tests rely on.
    void SetUp() override
    {
        server_.Serve("/ricu.txt", RicuPage(), "text/plain");
        server_.Serve("/phantis.html", PhantisPage(), "text/html");
        ServeFrameset(server_);
        server_.Silent("/slow.html");
    }

    // Gives the full URL string that ini entries hold and failure reasons quote, so expectations
    // match the server's real port.
    QString Address(const QString &path) const { return server_.Url(path).toString(); }

    TestHttpServer server_;
};

} // namespace

TEST_F(WebDownloadTest, EachKindOfPageBecomesItsCategorysTextFile)
{
    // The kinds come in mixed case and one is empty for the frameset, yet all three convert;
    // ΚΕΝΗ's address is only spaces.
    WriteIni({{"Α' ΕΘΝΙΚΗ", Address("/ricu.txt"), "ricu"},
              {"ΕΛΛΑΔΑ", Address("/phantis.html"), "Phantis"},
              {"ΑΓΓΛΙΑ", Address("/frames/index.html"), ""},
              {"ΚΕΝΗ", "  ", "RICU"}});
    TWebDownload download(kAll, 3000);
    QStringList told;
    QList<QStringList> panes;
    download.OnCategory = [&](const QString &name) { told.append(name); };
    download.OnPane = [&](const QStringList &pane) { panes.append(pane); };
    // ΧΩΡΙΣ ΕΝΟΤΗΤΑ has no ini section at all.
    const TDownloadResult result = download.Run({"Α' ΕΘΝΙΚΗ", "ΕΛΛΑΔΑ", "ΑΓΓΛΙΑ", "ΚΕΝΗ", "ΧΩΡΙΣ ΕΝΟΤΗΤΑ"});

    EXPECT_FALSE(result.Cancelled);
    EXPECT_TRUE(result.Failures.isEmpty());
    // OnCategory fires for every ticked name, including the two that yield nothing, and gets the
    // name with its apostrophe dropped.
    EXPECT_EQ(told, QStringList({"Α ΕΘΝΙΚΗ", "ΕΛΛΑΔΑ", "ΑΓΓΛΙΑ", "ΚΕΝΗ", "ΧΩΡΙΣ ΕΝΟΤΗΤΑ"}));
    // The pane ends up holding the last converted page, the table reached through the frameset.
    EXPECT_EQ(result.Pane, TableText());
    ASSERT_FALSE(panes.isEmpty());
    EXPECT_EQ(panes.last(), TableText());

    const QString raw = RawPageFile("Α' ΕΘΝΙΚΗ", kAll);
    // The raw file's name also drops the apostrophe, and it lies under HtmlData/ALL for the
    // all-matchdays span.
    EXPECT_TRUE(raw.endsWith("HtmlData/ALL/Α ΕΘΝΙΚΗ.txt")) << raw.toStdString();
    EXPECT_EQ(ReadBytes(raw), FileBytes(QString::fromLatin1(RicuPage()).split('\n')));
    EXPECT_EQ(ReadBytes(ResultTextFile("Α' ΕΘΝΙΚΗ", kAll)), FileBytes(RicuText()));
    EXPECT_EQ(ReadBytes(ResultTextFile("ΕΛΛΑΔΑ", kAll)), FileBytes(PhantisText()));
    EXPECT_EQ(ReadBytes(ResultTextFile("ΑΓΓΛΙΑ", kAll)), FileBytes(TableText()));
    // A blank address or a category the ini file does not name produces no file and no failure.
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΚΕΝΗ", kAll)));
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΧΩΡΙΣ ΕΝΟΤΗΤΑ", kAll)));
    // The frameset is followed frame by frame, index to top to inner set to table, while the blank
    // address sends no request.
    EXPECT_EQ(server_.Requested(),
              QStringList({"/ricu.txt", "/phantis.html", "/frames/index.html", "/frames/top.html",
                           "/frames/inner/set.html", "/table.html"}));
}

TEST_F(WebDownloadTest, LastMatchdayKeysAndFoldersFollowTheSpan)
{
    // URL_ALL points at a 404 on purpose: the last-matchday span reads only the _LAT keys, so that
    // page is never fetched and causes no failure.
    WriteTextLines(ProgramIniFileName(), {"[ΑΓΓΛΙΑ]", "URL_ALL=" + Address("/missing.html"),
                                          "URL_LAT=" + Address("/table.html"), "TYPOS_LAT=TABLE"});
    const TDownloadResult result = TWebDownload(TResultSpan::LastMatchday, 3000).Run({"ΑΓΓΛΙΑ"});
    EXPECT_TRUE(result.Failures.isEmpty());
    EXPECT_TRUE(ResultTextFile("ΑΓΓΛΙΑ", TResultSpan::LastMatchday).endsWith("txtData/Lat/ΑΓΓΛΙΑ.txt"));
    EXPECT_EQ(ReadTextLines(ResultTextFile("ΑΓΓΛΙΑ", TResultSpan::LastMatchday)), TableText());
}

TEST_F(WebDownloadTest, FailedPagesAreCollectedAndTheRunGoesOn)
{
    WriteIni({{"ΑΡΓΗ", Address("/slow.html"), ""},
              {"ΧΑΜΕΝΗ", Address("/missing.html"), "RICU"},
              {"ΑΓΓΛΙΑ", Address("/table.html"), ""}});
    // A 400 ms timeout; the reason for the silent page reports it as 1 second.
    const TDownloadResult result = TWebDownload(kAll, 400).Run({"ΑΡΓΗ", "ΧΑΜΕΝΗ", "ΑΓΓΛΙΑ"});
    // Failures keep run order, and the run still converts ΑΓΓΛΙΑ after both failures.
    ASSERT_EQ(result.Failures.size(), 2);
    EXPECT_EQ(result.Failures[0].Category, "ΑΡΓΗ");
    EXPECT_EQ(result.Failures[0].Reason,
              "Η σελίδα " + Address("/slow.html") + " δεν απάντησε μέσα σε 1 δευτερόλεπτα");
    EXPECT_EQ(result.Failures[1].Category, "ΧΑΜΕΝΗ");
    EXPECT_EQ(result.Failures[1].Reason,
              "Η σελίδα " + Address("/missing.html") + " δεν φορτώθηκε (απάντηση 404)");
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΑΡΓΗ", kAll)));
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΧΑΜΕΝΗ", kAll)));
    EXPECT_EQ(ReadTextLines(ResultTextFile("ΑΓΓΛΙΑ", kAll)), TableText());
    // The message is a header line followed by one "category: reason" line for each failure,
    // joined by newlines.
    EXPECT_EQ(DownloadFailureMessage(result.Failures),
              "Η λήψη δεν ολοκληρώθηκε για τις κατηγορίες:\nΑΡΓΗ: " + result.Failures[0].Reason +
                  "\nΧΑΜΕΝΗ: " + result.Failures[1].Reason);
}

// A results site that answers without end, or with far more than a result page, fails its
// category in Greek at the page limit; a frame that overflows it names the page it belongs to.
TEST_F(WebDownloadTest, AnEndlessOrHugePageFailsItsCategoryAtThePageLimit)
{
    // -1 streams without end in chunks; the second page declares 64 MiB by length, both well over
    // the 4,194,304-byte limit.
    server_.ServeFlood("/endless.txt", -1, TestHttpServer::TFraming::Chunked);
    server_.ServeFlood("/huge.html", qint64(64) << 20, TestHttpServer::TFraming::Length);
    // Its frame is the endless page, but the failure reason names this frameset page.
    server_.Serve("/framed.html", "<html><frameset><frame src=\"endless.txt\"></frameset></html>");
    WriteIni({{"ΑΤΕΛΕΙΩΤΗ", Address("/endless.txt"), "RICU"},
              {"ΤΕΡΑΣΤΙΑ", Address("/huge.html"), ""},
              {"ΠΛΑΙΣΙΑ", Address("/framed.html"), "PHANTIS"},
              {"ΑΓΓΛΙΑ", Address("/table.html"), ""}});
    // A 20 s timeout, so the size limit rather than the clock ends each oversized page.
    const TDownloadResult result =
        TWebDownload(kAll, 20000).Run({"ΑΤΕΛΕΙΩΤΗ", "ΤΕΡΑΣΤΙΑ", "ΠΛΑΙΣΙΑ", "ΑΓΓΛΙΑ"});
    const auto tooLarge = [&](const char *path) {
        return QString::fromUtf8("Η απάντηση της διεύθυνσης %1 ξεπερνά τα 4.194.304 bytes που δέχεται το "
                                 "πρόγραμμα: η λήψη σταμάτησε εκεί.")
            .arg(Address(path));
    };
    ASSERT_EQ(result.Failures.size(), 3);
    EXPECT_EQ(result.Failures[0].Reason, tooLarge("/endless.txt"));
    EXPECT_EQ(result.Failures[1].Reason, tooLarge("/huge.html"));
    EXPECT_EQ(result.Failures[2].Reason, tooLarge("/framed.html"));
    for (const char *category : {"ΑΤΕΛΕΙΩΤΗ", "ΤΕΡΑΣΤΙΑ", "ΠΛΑΙΣΙΑ"})
        EXPECT_FALSE(QFile::exists(ResultTextFile(QString::fromUtf8(category), kAll))) << category;
    EXPECT_EQ(ReadTextLines(ResultTextFile("ΑΓΓΛΙΑ", kAll)), TableText());
}

TEST_F(WebDownloadTest, AStopWhileAPageIsAwaitedEndsTheRunWithoutAFailure)
{
    WriteIni({{"ΑΡΓΗ", Address("/slow.html"), ""}, {"ΑΓΓΛΙΑ", Address("/table.html"), ""}});
    bool stop = false;
    // Stop turns true as soon as the server sees the slow request, so the cancel check must be
    // polled while the answer is awaited.
    server_.OnRequest([&](const QString &path) { stop = path == "/slow.html"; });
    TWebDownload download(kAll, 60000);
    download.Cancelled = [&] { return stop; };
    const TDownloadResult result = download.Run({"ΑΡΓΗ", "ΑΓΓΛΙΑ"});
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(result.Failures.isEmpty());
    // ΑΓΓΛΙΑ is never requested, because cancelling stops the whole run, not just the current
    // page.
    EXPECT_EQ(server_.Requested(), QStringList{"/slow.html"});
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΑΓΓΛΙΑ", kAll)));
}

TEST_F(WebDownloadTest, SaveWritesThePaneOrConvertsTheStoredPageAgain)
{
    WriteIni({{"Α' ΕΘΝΙΚΗ", Address("/ricu.txt"), "RICU"},
              {"ΑΓΓΛΙΑ", Address("/table.html"), ""},
              {"ΣΚΩΤΙΑ", "", "RICU"}});
    TWebDownload download(kAll, 3000);
    // Leaves the stored raw page of Α' ΕΘΝΙΚΗ behind; its result text is then removed so the save
    // must rebuild it.
    download.Run({"Α' ΕΘΝΙΚΗ"});
    QFile::remove(ResultTextFile("Α' ΕΘΝΙΚΗ", kAll));
    const QStringList edited = {"edited line"};
    // The category with a stored page is converted again, ΑΓΓΛΙΑ (not downloaded here) gets the
    // edited pane lines, and ΣΚΩΤΙΑ, with an empty address, gets nothing.
    download.SaveTexts({"Α' ΕΘΝΙΚΗ", "ΑΓΓΛΙΑ", "ΣΚΩΤΙΑ"}, edited);
    EXPECT_EQ(ReadBytes(ResultTextFile("Α' ΕΘΝΙΚΗ", kAll)), FileBytes(RicuText()));
    EXPECT_EQ(ReadTextLines(ResultTextFile("ΑΓΓΛΙΑ", kAll)), edited);
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΣΚΩΤΙΑ", kAll)));
}
