// Leaving the program through its main window while other windows are open: each of them closes
// first, a change left in one is asked about before the backup question, and the program ends.
#include "analysis/ui/baum_form.h"
#include "app/main_form.h"
#include "app/sel_opt_dlg.h"
#include "app/splash_form.h"
#include "app/startup.h"
#include "app/window_links.h"
#include "couponstats/current_folder.h"
#include "editors/agvnes_form_fixture.h"
#include "editors/pending_edit.h"
#include "editors/ui/agvnes_form.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/ui/db_grid.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>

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

// Started by the test below in a second process of this program: the whole program as a user runs
// it, who clicks the splash away, confirms the start-up choice, opens the match list and leaves.
TEST(ProgramExitProcess, DISABLED_LeavesWithTheMatchListOpen)
{
    RegisterTestAlias();
    const CurrentFolder current(CurrentTestFolders().Root() + QStringLiteral("/current"));
    WriteTextLines(JoinPath(QDir::currentPath(), QStringLiteral("KUP_STAT_PARAM.txt")), {});
    MessageRecorder messages;
    bool left = false;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *splash = qobject_cast<TSplash *>(window); splash && splash->isVisible())
                splash->FormClick();
        TFrmMain *main = FrmMain();
        if (left || !main || !main->isVisible())
            return;
        left = true;
        main->Timer1->stop();
        if (SelOptDlg()->isVisible())
            QTest::mouseClick(SelOptDlg()->OKBtn, Qt::LeftButton);
        main->Item("N19")->trigger();
        std::printf("matchList=%d\n", AgvnesForm()->isVisible() ? 1 : 0);
        std::fflush(stdout);
        messages.QueueAnswer(IDNO);
        messages.QueueAnswer(mrYes);
        main->close();
    });
    user.start();
    const int exitCode = RunTavrolin();
    std::printf("ended=%d\n", exitCode);
    std::fflush(stdout);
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
