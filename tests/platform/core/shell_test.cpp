/*
 * Tests OpenDocument, which hands a path or address to an xdg-open found on PATH and tells
 * failures as messages, and StartProgram. The fixture makes a bin folder for a test xdg-open
 * script, an empty folder and a page file, and MessageRecorder collects what would be told to the
 * user. Refusals found before the opener starts are told at once. An opener's exit code is told
 * only after the opener ends, so those tests run events with RunEventsUntil. SetDocumentOpener
 * swaps in another opener and returns the previous one.
 */
#include "platform/core/shell.h"

#include "platform/core/message_recorder.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How long an opener script may take to end under the sanitizers on a busy machine.
constexpr int kOpenerEndsMs = 20000;

// These are the reason texts expected in the messages. CannotOpen puts the asked target and the
// reason on their own lines after a fixed heading.
const QString kMissing = "Το αρχείο δεν υπάρχει.";
const QString kNoOpener = "Δεν βρέθηκε το πρόγραμμα xdg-open, με το οποίο η επιφάνεια εργασίας ανοίγει "
                          "σελίδες και έγγραφα (πακέτο xdg-utils).";

QString CannotOpen(const QString &what, const QString &reason)
{
    return "Δεν είναι δυνατό το άνοιγμα:\n" + what + "\n" + reason;
}

// Lets the program's events run until the condition holds or the opener had all the time it may
// take.
bool RunEventsUntil(const std::function<bool()> &condition)
{
    // Each round handles events for up to 50 ms and sleeps 5 ms, for at most 20 s. The condition's
    // last value is returned, so a timeout reads as false.
    const QDeadlineTimer deadline(kOpenerEndsMs);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return condition();
}

// The test's search path for programs, and the original one back when the test ends.
class SearchPath
{
public:
    // PATH is saved on construction and restored in the destructor, so a case's search path ends
    // with its scope, even when an assertion returns early.
    explicit SearchPath(const QString &path) : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~SearchPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

class OpenDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Folder("bin")));
        ASSERT_TRUE(QDir().mkpath(Folder("empty")));
        // page is a real file, so cases about existence can get past the check for a missing file.
        page = Folder("page.html");
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }

    static QString Folder(const QString &name) { return CurrentTestFolders().Root() + "/" + name; }

    // An opener of the test's own in the folder: a shell script that notes what it was asked to
    // open beside itself and ends with the exit code.
    static void WriteOpener(const QString &folder, int exitCode)
    {
        QFile script(folder + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\nexit " +
                     QByteArray::number(exitCode) + "\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }

    static QString Opened(const QString &folder)
    {
        QFile noted(folder + "/opened");
        // An empty result means the opener never ran, which the tests use to show that nothing was
        // started.
        return noted.open(QIODevice::ReadOnly) ? QString::fromUtf8(noted.readAll()) : QString();
    }

    QString page;
    MessageRecorder messages;
};

TEST_F(OpenDocumentTest, WhatCannotBeOpenedIsToldWithTheReason)
{
    WriteOpener(Folder("bin"), 0);
    struct Case
    {
        const char *name;
        QString path;   // the program's search path
        QString opened; // what is asked to be opened
        QString reason;
    };
    const Case cases[] = {
        {"nothing asked", Folder("bin"), "", kMissing},
        {"blanks", Folder("bin"), "   ", kMissing},
        {"a missing file", Folder("bin"), Folder("absent.html"), kMissing},
        {"a missing file's address", Folder("bin"), "file://" + Folder("absent.html"), kMissing},
        {"a name like an option", Folder("bin"), "-absent-option-like-name", kMissing},
        {"no opener on the search path", Folder("empty"), page, kNoOpener},
        {"an empty search path", "", page, kNoOpener},
        {"an address without an opener", Folder("empty"), "http://127.0.0.1:1/index.html", kNoOpener},
        // A relative folder of the search path is the working folder's, not one the user chose.
        {"an opener in a relative folder only", "bin:empty", page, kNoOpener},
    };
    const QString working = QDir::currentPath();
    // With the root as working folder, "bin" in the search path would name the folder holding the
    // script, so the case shows that relative entries are skipped.
    QDir::setCurrent(CurrentTestFolders().Root());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const SearchPath path(c.path);
        OpenDocument(c.opened);
        // Each refusal must be told without running events, as the only message.
        EXPECT_EQ(messages.Texts(), QStringList{CannotOpen(c.opened, c.reason)});
    }
    QDir::setCurrent(working);
    EXPECT_EQ(Opened(Folder("bin")), "") << "the opener was never started";
}

// The opener's exit code is told as what it means, in words: for "nothing opens it" what kind of
// program the computer lacks.
TEST_F(OpenDocumentTest, AnOpenerThatFailsIsToldWhenItEndsWithWhatItsFailureMeans)
{
    const QString noProgram = "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα ";
    const QString text = Folder("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct
    {
        int exitCode;
        QString asked;
        QString reason;
    } cases[] = {
        {1, page, "Το πρόγραμμα xdg-open δεν δέχτηκε το αίτημα ανοίγματος."},
        {2, page, kMissing},
        {3, page, noProgram + "που ανοίγει ιστοσελίδες."},
        {3, "http://127.0.0.1:1/page.html", noProgram + "που ανοίγει ιστοσελίδες."},
        {3, "mailto:info@tavrolin.example?Subject=Tavrolin&Body=", noProgram + "ηλεκτρονικού ταχυδρομείου."},
        {3, Folder("empty"), noProgram + "που ανοίγει φακέλους."},
        {3, text, noProgram + "που ανοίγει αρχεία αυτού του είδους."},
        {4, page, "Το πρόγραμμα αυτού του υπολογιστή που το ανοίγει απέτυχε να το ανοίξει."},
        {5, page, "Το πρόγραμμα xdg-open δεν μπόρεσε να το ανοίξει."},
    };
    // The empty folder comes first on the search path, so the search must go on to bin to find the
    // script.
    const SearchPath path(Folder("empty") + ":" + Folder("bin"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked.toStdString() + " " + std::to_string(c.exitCode));
        // The script is rewritten for each case to exit with that code. Its note is overwritten
        // each time, so after the loop it holds the last target, the page.
        WriteOpener(Folder("bin"), c.exitCode);
        messages.Clear();

        OpenDocument(c.asked);

        // The message comes only after the process ends, so events run until one arrives. Exit
        // code 3 is told by the kind of target: a web page, including an http address, a mail
        // address, a folder, or another file.
        ASSERT_TRUE(RunEventsUntil([this] { return messages.Count() > 0; })) << "nothing was told";
        EXPECT_EQ(messages.Texts(), QStringList{CannotOpen(c.asked, c.reason)});
    }
    EXPECT_EQ(Opened(Folder("bin")), QFileInfo(page).absoluteFilePath());
}

TEST_F(OpenDocumentTest, AnOpenerThatSucceedsGetsTheWholePathOrTheAddressAndNothingIsTold)
{
    WriteOpener(Folder("bin"), 0);
    const SearchPath path(Folder("bin"));
    const QString address = "http://127.0.0.1:1/page.html?team=1";
    const std::pair<QString, QString> cases[] = {
        {page, QFileInfo(page).absoluteFilePath()},
        {"file://" + page, QFileInfo(page).absoluteFilePath()},
        {address, address},
    };
    for (const auto &[asked, expected] : cases) {
        SCOPED_TRACE(asked.toStdString());
        // received is a plain copy because a lambda cannot capture a structured binding before
        // C++20.
        const QString received = expected;
        // Removing the note first keeps the previous case's target from satisfying the wait.
        QFile::remove(Folder("bin/opened"));
        OpenDocument(asked);
        ASSERT_TRUE(RunEventsUntil([received] { return Opened(Folder("bin")) == received; }))
            << Opened(Folder("bin")).toStdString();
    }
    // An opener that ended well has nothing to tell, also once its end has been heard.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}

TEST_F(OpenDocumentTest, AReplacedOpenerThatFailsIsToldAtOnce)
{
    QStringList asked;
    // The replacement records each target and reports failure by returning false, which
    // OpenDocument tells at once, with no process and no event loop.
    const DocumentOpener previous = SetDocumentOpener([&asked](const QString &target) {
        asked.append(target);
        return false;
    });
    OpenDocument(page);
    // Restoring right after the call keeps the replacement out of later tests.
    SetDocumentOpener(previous);
    EXPECT_EQ(asked, QStringList{QFileInfo(page).absoluteFilePath()});
    EXPECT_EQ(messages.Texts(),
              QStringList{CannotOpen(page, "Το πρόγραμμα xdg-open δεν μπόρεσε να το ανοίξει.")});
}

TEST(Shell, StartProgramRefusesWhatIsNoAbsoluteProgramPath)
{
    // Only an absolute path to an existing program starts: a bare name is not looked up on the
    // search path, and relative paths are refused.
    const char *const refused[] = {"", "true", "bin/true", "./true", "../bin/true", "/no/such/program"};
    for (const char *path : refused)
        EXPECT_FALSE(StartProgram(path)) << path;
}

TEST(Shell, StartProgramStartsAnAbsoluteProgramWithItsArguments)
{
    EXPECT_TRUE(StartProgram("/bin/true"));

    const QString marker = CurrentTestFolders().Root() + "/started";
    // After the script text, "sh" becomes $0 and the marker $1, so the marker path reaches the
    // shell as one argument instead of as script text.
    ASSERT_TRUE(StartProgram("/bin/sh", {"-c", "echo ok > \"$1\"", "sh", marker}));
    // StartProgram may return before the child has written, so the test polls up to 500 × 10 ms =
    // 5 s.
    for (int i = 0; i < 500 && QFileInfo(marker).size() == 0; ++i)
        QThread::msleep(10);
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ok\n"));
}

} // namespace
