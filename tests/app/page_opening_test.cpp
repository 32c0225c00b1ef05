// Every place of the program that opens a help page, a web page or a mail through the desktop
// tells the user when the desktop cannot open it: without the desktop's opener, and with an opener
// that fails.

#include "app/about_dlg_a.h"
#include "app/dir_options1_dlg.h"
#include "app/help_topic.h"
#include "app/link_label.h"
#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "app/splash_form.h"
#include "coupons/ui/dir_options_dlg.h"
#include "platform/core/help_topic.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// How long an opener script may take to end under the sanitizers on a busy machine.
constexpr int kOpenerEndsMs = 20000;

const QString kNoOpener = "Δεν βρέθηκε το πρόγραμμα xdg-open, με το οποίο η επιφάνεια εργασίας ανοίγει "
                          "σελίδες και έγγραφα (πακέτο xdg-utils).";
// What an opener that finds nothing to open the page with means, for a web page and for a mail.
const QString kNoBrowser = "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα που ανοίγει ιστοσελίδες.";
const QString kNoMailProgram = "Σε αυτόν τον υπολογιστή δεν υπάρχει πρόγραμμα ηλεκτρονικού ταχυδρομείου.";

// A place the user opens a page from, by the user's own step; what it opens, and what is missing
// when nothing on the computer opens it.
struct TPlace
{
    const char *name;
    std::function<void(TFrmMain &main)> step;
    std::function<QString()> opened;
    QString nothingOpensIt = kNoBrowser;
};

QString HelpPage(THelpContext context)
{
    return HelpTopicFile(context);
}

void ClickLink(TLinkLabel *label)
{
    QTest::mouseClick(label, Qt::LeftButton);
}

const TPlace kPlaces[] = {
    {"the help menu", [](TFrmMain &main) { main.Item("N27")->trigger(); },
     [] { return HelpPage(THelpContext::Contents); }},
    {"the help button of the toolbar", [](TFrmMain &main) { main.Item("ToolButton16")->trigger(); },
     [] { return HelpPage(THelpContext::Contents); }},
    {"the home page of the menu", [](TFrmMain &main) { main.Item("Tavrolin1")->trigger(); },
     [] { return HelpPage(THelpContext::Contents); }},
    {"the help of the start-up selection",
     [](TFrmMain &) {
         TSelOptDlg *dialog = SelOptDlg();
         dialog->show();
         QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
         dialog->OKBtnClick();
     },
     [] { return HelpPage(THelpContext::Contents); }},
    {"the help of the programs' folders",
     [](TFrmMain &) {
         TDirOptions1Dlg dialog;
         dialog.open();
         QTest::mouseClick(dialog.BtnHelp, Qt::LeftButton);
         dialog.reject();
     },
     [] { return HelpPage(THelpContext::ProgramFolders); }},
    {"F1 in the update folders",
     [](TFrmMain &) {
         TDirOptionsDlg *dialog = DirOptionsDlg();
         dialog->show();
         dialog->Edit1->setFocus();
         QTest::keyClick(dialog->Edit1, Qt::Key_F1);
         dialog->hide();
     },
     [] { return HelpPage(THelpContext::SiteFolders); }},
    {"the web line of the about box",
     [](TFrmMain &) {
         AboutDlgA()->show();
         ClickLink(AboutDlgA()->Label4);
         AboutDlgA()->hide();
     },
     [] { return HelpPage(THelpContext::Contents); }},
    {"the mail line of the about box",
     [](TFrmMain &) {
         AboutDlgA()->show();
         ClickLink(AboutDlgA()->Label5);
         AboutDlgA()->hide();
     },
     [] { return AboutDlgA()->MailCommand(); }, kNoMailProgram},
    {"the address of the splash window",
     [](TFrmMain &) {
         TSplash splash;
         splash.show();
         ClickLink(splash.Label4);
     },
     [] { return HelpPage(THelpContext::Contents); }},
};

class PageOpeningTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        savedPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(Folder("empty")));
        ASSERT_TRUE(QDir().mkpath(Folder("failing")));
        QFile script(Folder("failing") + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 3\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFile::ExeOwner));
        MainWindowTest::SetUp();
        SelOptDlg()->OKBtnClick();
        messages.Clear();
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        MainWindowTest::TearDown();
    }

    static QString Folder(const QString &name) { return CurrentTestFolders().Root() + "/" + name; }

    // Each place in turn: what the user is told once the opener has had its time; without a reason,
    // what each place's page lacks.
    void CheckEveryPlace(const QString &reason = QString())
    {
        for (const TPlace &place : kPlaces) {
            SCOPED_TRACE(place.name);
            messages.Clear();
            place.step(*main);
            const QDeadlineTimer deadline(kOpenerEndsMs);
            while (messages.Count() == 0 && !deadline.hasExpired())
                QTest::qWait(20);
            EXPECT_EQ(messages.Texts(), QStringList{"Δεν είναι δυνατό το άνοιγμα:\n" + place.opened() + "\n" +
                                                    (reason.isNull() ? place.nothingOpensIt : reason)});
        }
    }

    QByteArray savedPath;
};

TEST_F(PageOpeningTest, WithoutTheDesktopsOpenerEveryPlaceSaysSo)
{
    qputenv("PATH", Folder("empty").toLocal8Bit());
    CheckEveryPlace(kNoOpener);
}

// An opener that finds no program for the page says which kind of program the computer lacks.
TEST_F(PageOpeningTest, AnOpenerThatFindsNothingToOpenThePageWithIsToldAtEveryPlace)
{
    qputenv("PATH", Folder("failing").toLocal8Bit());
    CheckEveryPlace();
}

// The exit opens the program's home page, the contents of the help pages the program installs, as
// the home page's link lines of the splash window and the about box do; on a computer without a
// browser it says so.
TEST_F(PageOpeningTest, TheExitOpensTheInstalledHelpContents)
{
    qputenv("PATH", Folder("failing").toLocal8Bit());
    const QString contents = HelpPage(THelpContext::Contents);
    ASSERT_TRUE(QFileInfo(contents).isFile());
    // No backup, and the program stays.
    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(mrNo);
    const QString told = "Δεν είναι δυνατό το άνοιγμα:\n" + contents + "\n" + kNoBrowser;

    main->Item("ToolButton18")->trigger();

    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.Texts().contains(told); }, kOpenerEndsMs))
        << messages.Texts().join('\n').toStdString();
    EXPECT_TRUE(main->isVisible());
}

} // namespace
