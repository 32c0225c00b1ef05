// The first start of the program on an empty program folder, and the files it brings along: it
// greets a new user with the start-up choice and no error, puts its default files in place without
// ever replacing the user's, and lets the tip of the day wait until the choice is answered.

#include "app/help_topic.h"
#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "app/tip_form.h"
#include "couponstats/auto_list.h"
#include "couponstats/ui/stat_options_frm.h"
#include "editors/result_text_format.h"
#include "platform/core/registry.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QThread>

using namespace tav::app;
using tav::couponstats::TAutoStep;

namespace {

using Steps = QList<TAutoStep>;

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString InProgramFolder(const QString &name)
{
    return JoinPath(ProgramFolder(), name);
}

QString AutoList()
{
    return InProgramFolder(QString::fromLatin1(tav::couponstats::kAutoListFileName));
}

bool EndFlag()
{
    return TRegIniFile(QStringLiteral("Software\\Tavrolin\\General")).ReadBool("Tips", "EndFlag", false);
}

// Lets events run until the condition holds or a generous limit passes.
template <typename Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 500 && !condition(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return condition();
}

// The program started by the test itself, on a program folder that holds only its registered data.
class FirstStartTest : public MainWindowTest
{
protected:
    void SetUp() override { RegisterTestAlias(); }
};

} // namespace

TEST_F(FirstStartTest, AnEmptyProgramFolderGreetsTheUserWithTheChoiceAndNoMessage)
{
    for (const QString &missing : {AutoList(), InProgramFolder("help"), tav::editors::WriterLayoutFile()})
        ASSERT_FALSE(QFileInfo::exists(missing)) << missing.toStdString();
    // A list in the folder the program is started from is not the program's.
    WriteTextLines(JoinPath(QDir::currentPath(), "KUP_STAT_PARAM.txt"), {"3;1"});

    Start();

    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_TRUE(SelOptDlg()->isVisible());
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(ProgramFolder()).canonicalFilePath());
    EXPECT_EQ(Contents(AutoList()), TextFileBytes(tav::couponstats::DefaultAutoListLines()));
    EXPECT_EQ(StatOptionsFrm()->AutoSteps, (Steps{{0, 2}, {1, 6}, {2, 5}, {3, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(ReadTextLines(tav::editors::WriterLayoutFile()),
              tav::editors::LayoutFileLines(tav::editors::TResultLayout::WriterLine(true)));
    EXPECT_EQ(tav::editors::WriterLayoutFile(), InProgramFolder("txtData/Tavrolin.fte"));
    for (THelpContext context : AllHelpContexts)
        EXPECT_TRUE(QFileInfo(HelpTopicFile(context)).isFile()) << int(context);
    SelOptDlg()->OKBtnClick();
}

TEST_F(FirstStartTest, TheUsersOwnFilesAreKeptAndRead)
{
    ASSERT_TRUE(EnsureFolder(InProgramFolder("help")));
    ASSERT_TRUE(EnsureFolder(InProgramFolder("txtData")));
    WriteTextLines(AutoList(), {"1;4"});
    tav::editors::TResultLayout own = tav::editors::TResultLayout::WriterLine(false);
    own.ScoreStart = "53";
    WriteTextLines(tav::editors::WriterLayoutFile(), tav::editors::LayoutFileLines(own));
    WriteTextLines(HelpTopicFile(THelpContext::Contents), {"<p>own notes</p>"});
    const QByteArray list = Contents(AutoList());
    const QByteArray layout = Contents(tav::editors::WriterLayoutFile());

    Start();

    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(Contents(AutoList()), list);
    EXPECT_EQ(StatOptionsFrm()->AutoSteps, (Steps{{1, 4}}));
    EXPECT_EQ(Contents(tav::editors::WriterLayoutFile()), layout);
    EXPECT_EQ(ReadTextLines(HelpTopicFile(THelpContext::Contents)), QStringList{"<p>own notes</p>"});
    // The pages the user has not replaced are installed all the same.
    EXPECT_TRUE(QFileInfo(HelpTopicFile(THelpContext::SiteFolders)).isFile());
    SelOptDlg()->OKBtnClick();
}

TEST_F(FirstStartTest, AnAutoListThatCannotBeReadIsReportedOnceAndTheProgramGoesOn)
{
    ASSERT_TRUE(QDir().mkpath(AutoList()));

    Start();

    EXPECT_EQ(messages.Texts(),
              QStringList{"Δεν είναι δυνατό το άνοιγμα του αρχείου " + QDir::toNativeSeparators(AutoList()) +
                          " (δεν είναι κανονικό αρχείο)"});
    EXPECT_TRUE(QFileInfo(AutoList()).isDir()) << "nothing is written over it";
    EXPECT_EQ(StatOptionsFrm()->AutoCount(), 0);
    EXPECT_TRUE(main->isVisible());
    SelOptDlg()->OKBtnClick();
}

// The tip's timer fires while the start-up choice waits for its answer: the choice stays the
// window the user works in, and the tip follows its answer.
TEST_F(FirstStartTest, TheTipOfTheDayWaitsForTheStartUpChoice)
{
    Start();
    ASSERT_TRUE(SelOptDlg()->isVisible());
    // Whenever the tip shows, it is noted and closed, so that a tip in the wrong place cannot
    // hold the test.
    bool tipShown = false;
    bool tipOverChoice = false;
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!TipsDlg()->isVisible())
            return;
        tipShown = true;
        tipOverChoice = tipOverChoice || SelOptDlg()->isVisible();
        TipsDlg()->reject();
    });
    watcher.start();

    main->Timer1->start(1);
    ASSERT_TRUE(WaitFor([this] { return !main->Timer1->isActive(); }));
    QTest::qWait(50);
    EXPECT_FALSE(tipShown);
    EXPECT_EQ(QApplication::activeModalWidget(), SelOptDlg());
    EXPECT_FALSE(EndFlag());

    QTest::mouseClick(SelOptDlg()->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return tipShown; }));
    EXPECT_FALSE(tipOverChoice);
    EXPECT_FALSE(SelOptDlg()->isVisible());
    EXPECT_TRUE(EndFlag());
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}
