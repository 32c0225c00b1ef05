// Leaving the program through its main window while other windows are open: each of them closes
// first, a change left in one is asked about before the backup question, and the program ends.
// Ended by the system (a signal, the desktop's logout) the program ends the same way: what was
// committed and the change left in a window are in the database file alone.
#include "analysis/ui/baum_form.h"
#include "app/main_form.h"
#include "app/program_process.h"
#include "app/startup.h"
#include "app/window_links.h"
#include "data/data_module.h"
#include "editors/agvnes_form_fixture.h"
#include "editors/pending_edit.h"
#include "editors/ui/agvnes_form.h"
#include "editors/ui/omades_form.h"
#include "editors/ui/period_form.h"
#include "platform/core/end_request.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/program_end.h"
#include "support/file_alone.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include <signal.h>

using namespace tav::app;

namespace {

const QString kBackupQuestion = QStringLiteral("Για λόγους ασφαλείας προτείνεται η αντιγραφή\n"
                                               "των αρχείων της βάσης.\n"
                                               "Να γίνει αντιγραφή των αρχείων της βάσης;");
const QString kExitQuestion = QStringLiteral("Έξοδος από την εφαρμογή;");

// The league "Α Εθνική" of 2004-05 with four teams and one match of matchday 1 to come, chosen as
// the competition to work on; the main window made as the program makes it.
class ProgramExitTest : public MatchListTest
{
protected:
    void SetUp() override
    {
        MatchListTest::SetUp();
        const int country = AddCountry("Ελλάδα");
        AddSeason("2004-05");
        teams = AddCompetition(country, AddCategory("Α Εθνική", country), "2004-05", 4);
        AddMatch(lastDNo, 1, teams[0], teams[1], QDate(2004, 9, 12));
        RememberChoice("Α Εθνική", "2004-05");
        LinkedAgvnesForm();
        // No tip box opens while a test lets events run.
        main.Timer1->stop();
        messages.Clear();
    }

    // The match list through the menu, as the user opens it.
    TAgvnesForm &OpenMatchList()
    {
        main.Item("N19")->trigger();
        EXPECT_TRUE(AgvnesForm()->isVisible());
        return *AgvnesForm();
    }

    // A second match typed into the list and left there, teams chosen by name.
    void TypeMatch(TAgvnesForm &list)
    {
        TDBGrid *grid = list.DBGrid1;
        QTest::keyClick(grid, Qt::Key_Insert);
        grid->Model().SetCellText(2, QString("Ομάδα %1-3").arg(lastDNo));
        grid->Model().SetCellText(3, QString("Ομάδα %1-4").arg(lastDNo));
    }

    int StoredMatches() { return Count(R"(SELECT COUNT(*) FROM "Agvnes" WHERE "DiorgNo" = ?1)", {lastDNo}); }

    QList<int> teams;
    TFrmMain main;
};

} // namespace

TEST_F(ProgramExitTest, EveryOtherWindowClosesAndThenTheProgramEnds)
{
    TAgvnesForm &list = OpenMatchList();
    // The league table goes back to the match list as it closes.
    list.BaumButtonClick();
    ASSERT_TRUE(BaumForm().isVisible());
    QSignalSpy ended(&main, &TFrmMain::Closed);

    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(mrYes);
    EXPECT_TRUE(main.close());

    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(BaumForm().isVisible());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(messages.Texts(), QStringList({kBackupQuestion, kExitQuestion}));
}

TEST_F(ProgramExitTest, NoToLeavingKeepsTheProgramRunning)
{
    OpenMatchList();
    QSignalSpy ended(&main, &TFrmMain::Closed);
    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(mrNo);
    EXPECT_FALSE(main.close());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(messages.Texts(), QStringList({kBackupQuestion, kExitQuestion}));
}

// A change left in the match list is asked about before the backup closes the tables under it:
// Άκυρο keeps it, the list and the program; Ναι stores it and the program goes on to its end.
TEST_F(ProgramExitTest, AChangeLeftInAWindowIsAskedAboutFirst)
{
    TAgvnesForm &list = OpenMatchList();
    TypeMatch(list);
    QSignalSpy ended(&main, &TFrmMain::Closed);

    messages.QueueAnswer(mrCancel);
    EXPECT_FALSE(main.close());
    EXPECT_EQ(messages.Texts(), QStringList{QString(tav::editors::StoreChangesQuestion)});
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(tav::editors::Editing(Dm().Agvnes));
    EXPECT_EQ(ended.count(), 0);

    messages.Clear();
    messages.QueueAnswer(mrYes);
    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(mrYes);
    EXPECT_TRUE(main.close());
    EXPECT_EQ(messages.Texts(),
              QStringList({QString(tav::editors::StoreChangesQuestion), kBackupQuestion, kExitQuestion}));
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(StoredMatches(), 2);
    EXPECT_EQ(ended.count(), 1);
}

// Nobody is there to answer (a signal, a logout that lets the program ask nothing): the change left
// in the list is stored as Ναι stores it, nothing is asked, no backup is offered.
TEST_F(ProgramExitTest, AnUnattendedEndStoresTheChangeLeftInAWindowAndAsksNothing)
{
    TAgvnesForm &list = OpenMatchList();
    TypeMatch(list);
    QSignalSpy ended(&main, &TFrmMain::Closed);

    main.CloseUnattended();

    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(tav::editors::Editing(Dm().Agvnes));
    EXPECT_EQ(StoredMatches(), 2);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(main.HasClosed());
    main.CloseUnattended();
    EXPECT_EQ(ended.count(), 1) << "the program ends once";
}

// A change the rules refuse cannot be stored by anybody once the program is gone: it is dropped.
TEST_F(ProgramExitTest, AnUnattendedEndDropsAChangeThatCannotBeStored)
{
    tav::data::OpenIfClosed(Dm().Periodos);
    ASSERT_TRUE(Dm().Periodos.Append());
    Dm().Periodos.FieldByName("Periodos").SetAsString("2004-05");

    main.CloseUnattended();

    EXPECT_FALSE(tav::editors::Editing(Dm().Periodos));
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Periodos")"), 1);
    EXPECT_TRUE(main.HasClosed());
}

// At the desktop's logout the program that may ask closes as its user closes it; Όχι to leaving
// keeps it running, and the desktop is told to keep the session.
TEST_F(ProgramExitTest, ALogoutThatLetsTheProgramAskClosesAsTheUserDoes)
{
    TAgvnesForm &list = OpenMatchList();
    TypeMatch(list);
    TProgramEnd end([this] { main.CloseUnattended(); });
    QSignalSpy ended(&main, &TFrmMain::Closed);

    messages.QueueAnswer(mrYes);
    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(mrNo);
    EXPECT_FALSE(EndWithSession(main, end, [] { return true; }));
    EXPECT_EQ(messages.Texts(),
              QStringList({QString(tav::editors::StoreChangesQuestion), kBackupQuestion, kExitQuestion}));
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(StoredMatches(), 2);

    messages.Clear();
    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(mrYes);
    EXPECT_TRUE(EndWithSession(main, end, [] { return true; }));
    EXPECT_EQ(messages.Texts(), QStringList({kBackupQuestion, kExitQuestion}));
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(ProgramExitTest, ALogoutThatLetsTheProgramAskNothingEndsItUnattended)
{
    TAgvnesForm &list = OpenMatchList();
    TypeMatch(list);
    TProgramEnd end([this] { main.CloseUnattended(); });
    QSignalSpy ended(&main, &TFrmMain::Closed);

    EXPECT_TRUE(EndWithSession(main, end, [] { return false; }));

    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(StoredMatches(), 2);
    EXPECT_EQ(ended.count(), 1);
}

// A logout that lets the program ask nothing and finds a window waiting for its user cannot close
// it under the code that opened it: the window closes as its user closes it, the program once it
// has, asking nothing, as a signal ends it.
TEST_F(ProgramExitTest, ALogoutWhileAWindowWaitsEndsTheProgramOnceTheWindowHasClosed)
{
    TProgramEnd end([this] { main.CloseUnattended(); });
    QSignalSpy ended(&main, &TFrmMain::Closed);
    bool endsTheProgram = false;
    bool closedInTheWindow = true;
    QTimer::singleShot(0, [&] {
        endsTheProgram = EndWithSession(main, end, [] { return false; });
        closedInTheWindow = main.HasClosed();
    });
    main.Item("N5")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return main.HasClosed(); }, 60000));

    EXPECT_TRUE(endsTheProgram);
    EXPECT_FALSE(closedInTheWindow);
    EXPECT_FALSE(PeriodForm()->isVisible());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}

namespace {

// A logout that comes while the user types a new team into «Ομάδες», opened from the menu: whether
// the desktop lets the program ask, whether a command is at work in the window, the user's answers
// to what is asked, and what follows.
struct TLogoutCase
{
    const char *name;
    bool userCanAnswer;
    bool commandAtWork;
    QList<int> answers;
    QStringList asked;
    // Whether the typed team is still pending in its open window as the logout has been answered.
    bool leftPending;
    bool ends;
    bool stored;
};

void PrintTo(const TLogoutCase &logout, std::ostream *out)
{
    *out << logout.name;
}

const QString kStoreChanges = QString::fromUtf8(tav::editors::StoreChangesQuestion);

const TLogoutCase kLogoutCases[] = {
    {"Άκυρο keeps the change, the window and the program",
     true,
     false,
     {mrCancel},
     {kStoreChanges},
     true,
     false,
     false},
    {"Όχι to leaving keeps the program",
     true,
     false,
     {mrNo, IDNO, mrNo},
     {kStoreChanges, kBackupQuestion, kExitQuestion},
     false,
     false,
     false},
    {"Ναι stores the change and the program ends",
     true,
     false,
     {mrYes, IDNO, mrYes},
     {kStoreChanges, kBackupQuestion, kExitQuestion},
     false,
     true,
     true},
    {"without leave to ask the program ends unattended", false, false, {}, {}, false, true, true},
    // The window closes, storing the change, once the command has returned.
    {"a command at work ends as a signal ends it", true, true, {}, {}, true, true, true},
};

class LogoutWithAChangeTest : public ProgramExitTest, public testing::WithParamInterface<TLogoutCase>
{
protected:
    // What the user does in the window once it waits: a new team typed into the grid, then the
    // logout, inside a command's step when one is at work.
    void TypeTeamAndLogOut()
    {
        TOmadesForm *form = OmadesForm();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(form->DBNavigator1->Button(nbInsert), Qt::LeftButton);
        // Each key goes where the focus is: the first key into a cell opens its editor.
        const auto type = [](const QString &text) {
            for (const QChar c : text)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        };
        type(QStringLiteral("Aris"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(QStringLiteral("Aris FC"));
        typed = tav::editors::Editing(Dm().Omades);
        for (int answer : GetParam().answers)
            messages.QueueAnswer(answer);
        if (GetParam().commandAtWork) {
            QTimer::singleShot(0, [this] { LogOut(); });
            for (int step = 0; step < 1000 && !loggedOut; ++step)
                ProcessMessages();
        } else {
            LogOut();
        }
        // A window kept open by the user's answer is left by the user, dropping the change.
        if (!GetParam().ends && form->isVisible()) {
            messages.QueueAnswer(mrNo);
            form->close();
        }
    }

    // What the desktop's session manager reaches, and what the program is left with as it returns.
    void LogOut()
    {
        loggedOut = true;
        ends = EndWithSession(main, end, [this] {
            ++leaveAsked;
            return GetParam().userCanAnswer;
        });
        asked = messages.Texts();
        pending = tav::editors::Editing(Dm().Omades);
        windowOpen = OmadesForm()->isVisible();
        endRequested = EndRequested();
    }

    int StoredTeams() { return Count(R"(SELECT COUNT(*) FROM "Omades" WHERE "Name" = 'Aris')"); }

    TProgramEnd end{[this] { main.CloseUnattended(); }};
    bool typed = false;
    bool loggedOut = false;
    bool ends = false;
    int leaveAsked = 0;
    QStringList asked;
    bool pending = false;
    bool windowOpen = false;
    bool endRequested = false;
};

} // namespace

// With leave to ask and no command at work, the logout asks what leaving the program asks, the
// window's question first; Άκυρο or Όχι to leaving keeps the program running and tells the desktop
// to keep the session. Without leave to ask, or inside a command, it ends as a signal ends it. The
// program's close never runs under the window's own loop.
TEST_P(LogoutWithAChangeTest, AsksWhatLeavingAsksWhenTheUserCanAnswer)
{
    const TLogoutCase &logout = GetParam();
    QSignalSpy closed(&main, &TFrmMain::Closed);
    QTimer::singleShot(0, [this] { TypeTeamAndLogOut(); });
    main.Item("N3")->trigger();
    const bool closedInTheWindow = main.HasClosed();
    if (logout.ends)
        EXPECT_TRUE(QTest::qWaitFor([this] { return main.HasClosed(); }, 60000));
    else
        QTest::qWait(50);

    EXPECT_TRUE(typed);
    EXPECT_EQ(ends, logout.ends);
    EXPECT_EQ(asked, logout.asked);
    EXPECT_EQ(leaveAsked, logout.commandAtWork ? 0 : 1);
    EXPECT_FALSE(closedInTheWindow) << "the program closed under the window's own loop";
    EXPECT_EQ(endRequested, logout.ends);
    EXPECT_EQ(pending, logout.leftPending);
    EXPECT_EQ(windowOpen, logout.leftPending);
    EXPECT_EQ(main.HasClosed(), logout.ends);
    EXPECT_EQ(closed.count(), logout.ends ? 1 : 0);
    EXPECT_EQ(StoredTeams(), logout.stored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, LogoutWithAChangeTest, testing::ValuesIn(kLogoutCases));

// Started by the test below in a second process of this program: the whole program as a user runs
// it, who clicks the splash away, confirms the start-up choice, opens the match list and leaves.
TEST(ProgramExitProcess, DISABLED_LeavesWithTheMatchListOpen)
{
    RegisterTestAlias();
    RunAsAUser([](TFrmMain &main, MessageRecorder &messages) {
        main.Item("N19")->trigger();
        std::printf("matchList=%d\n", AgvnesForm()->isVisible() ? 1 : 0);
        std::fflush(stdout);
        messages.QueueAnswer(IDNO);
        messages.QueueAnswer(mrYes);
        main.close();
    });
}

TEST(ProgramExit, TheProgramEndsWithItsMainWindowWhileTheMatchListIsOpen)
{
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests",
                   "--gtest_filter=ProgramExitProcess.DISABLED_LeavesWithTheMatchListOpen"});
    const bool ended = program.waitForFinished(90000);
    if (!ended) {
        program.kill();
        program.waitForFinished(30000);
    }
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    ASSERT_TRUE(ended) << "the program runs on after its main window closed\n"
                       << output.toStdString() << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(output.contains("matchList=1")) << output.toStdString();
    EXPECT_TRUE(output.contains("ended=0")) << output.toStdString();
}

namespace {

constexpr int kEndTestSeasons = 80;
const char kEndTestData[] = "TAVROLIN_END_TEST_DATA";
const char kEndTestWay[] = "TAVROLIN_END_TEST_WAY";
const char kReady[] = "ready-to-end";

// How the program is told to end: a signal, an end of the event loop that does not come from its
// main window, or exit() from inside the toolkit (its display went away), past everything the
// program could still do. The change left typed is stored on the
// ways the program gets to end by itself.
struct TEndWay
{
    const char *name;
    int signalNumber;
    int exitCode;
    bool typedStored;
};

void PrintTo(const TEndWay &way, std::ostream *out)
{
    *out << way.name;
}

class ProgramEndTest : public testing::TestWithParam<TEndWay>
{
};

} // namespace

// Started by the test below in a second process of this program: the whole program as a user runs
// it, who stores one season after another and leaves one more typed but not stored, until the
// program is told to end.
TEST(ProgramEndProcess, DISABLED_WorksUntilItIsToldToEnd)
{
    RegisterTestAlias(qEnvironmentVariable(kEndTestData));
    RunAsAUser([](TFrmMain &, MessageRecorder &) {
        TTavrolinDM &dm = TavrolinDM();
        for (int season = 0; season < kEndTestSeasons; ++season)
            dm.TavrolinDb.Connection().Execute(
                QStringLiteral("INSERT INTO Periodos VALUES ('%1')").arg(1900 + season));
        tav::data::OpenIfClosed(dm.Periodos);
        dm.Periodos.Append();
        dm.Periodos.FieldByName("Periodos").SetAsString("2099");
        std::printf("%s\n", kReady);
        std::fflush(stdout);
        if (qEnvironmentVariable(kEndTestWay) == QStringLiteral("loop end"))
            QCoreApplication::exit(0);
        if (qEnvironmentVariable(kEndTestWay) == QStringLiteral("exit"))
            std::exit(1);
    });
}

TEST_P(ProgramEndTest, EveryCommitAndTheChangeLeftTypedAreInTheDatabaseFileAlone)
{
    const QString data = CurrentTestFolders().Root() + QStringLiteral("/ended");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kEndTestData, data);
    environment.insert(kEndTestWay, GetParam().name);
    // Ended from inside, the program leaves what it holds to the system.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests",
                   "--gtest_filter=ProgramEndProcess.DISABLED_WorksUntilItIsToldToEnd"});
    QByteArray output;
    while (!output.contains(kReady) && program.waitForReadyRead(90000))
        output += program.readAllStandardOutput();
    ASSERT_TRUE(output.contains(kReady))
        << output.toStdString() << program.readAllStandardError().toStdString();
    if (GetParam().signalNumber != 0)
        ::kill(pid_t(program.processId()), GetParam().signalNumber);
    const bool ended = program.waitForFinished(90000);
    if (!ended) {
        program.kill();
        program.waitForFinished(30000);
    }
    output += program.readAllStandardOutput();
    ASSERT_TRUE(ended) << "the program runs on\n" << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program was ended where it stood";
    EXPECT_EQ(program.exitCode(), GetParam().exitCode) << program.readAllStandardError().toStdString();
    EXPECT_EQ(output.contains("ended=0"), GetParam().exitCode == 0) << output.toStdString();

    const QString file = data + QStringLiteral("/tavrolin.sqlite");
    const QFileInfo log(file + QStringLiteral("-wal"));
    EXPECT_TRUE(!log.exists() || log.size() == 0) << log.size();
    EXPECT_EQ(CountInFileAlone(file, QStringLiteral("SELECT COUNT(*) FROM Periodos WHERE Periodos < '2000'")),
              kEndTestSeasons);
    EXPECT_EQ(CountInFileAlone(file, QStringLiteral("SELECT COUNT(*) FROM Periodos WHERE Periodos = '2099'")),
              GetParam().typedStored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEndTest,
                         testing::Values(TEndWay{"SIGTERM", SIGTERM, 0, true},
                                         TEndWay{"SIGINT", SIGINT, 0, true},
                                         TEndWay{"SIGHUP", SIGHUP, 0, true}, TEndWay{"loop end", 0, 0, true},
                                         TEndWay{"exit", 0, 1, false}));
