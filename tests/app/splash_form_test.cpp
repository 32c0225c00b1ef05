/*
 * Tests of the splash window TSplash and of RunSplash, the start-up loop that shows it. A
 * MessageRecorder alive during construction records what the splash reports about its cursor file
 * and version information instead of showing it. The version and design lines come from a program
 * file: the test program itself by default, or an ELF file built with elf_builder that holds a
 * version block. The splash refuses to close until its timer, a click or Enter lets it; once
 * closed it deletes itself, which the tests watch through QPointer. The home page test replaces
 * PATH through SearchPath so the desktop opener cannot be found.
 */
#include "app/ani_cursor.h"
#include "app/help_topic.h"
#include "app/link_label.h"
#include "app/program_files.h"
#include "app/splash_form.h"
#include "elf_builder.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/application.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tav::app;

namespace {

// The form's background colour, which the grabbed pixels are compared against.
const QRgb kFormColour = qRgb(233, 233, 233);
// The last line of the box expected when the opener is not found on the search path.
const QString kNoOpener = "Δεν βρέθηκε το πρόγραμμα xdg-open, με το οποίο η επιφάνεια εργασίας ανοίγει "
                          "σελίδες και έγγραφα (πακέτο xdg-utils).";

// The program search path, replaced while the object lives.
class SearchPath
{
public:
    // PATH is saved when the object is built and restored by the destructor. Copying is deleted so
    // the value is restored only once.
    explicit SearchPath(const QString &path) : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~SearchPath() { qputenv("PATH", saved_); }
    SearchPath(const SearchPath &) = delete;
    SearchPath &operator=(const SearchPath &) = delete;

private:
    QByteArray saved_;
};

// A file with text but no version block, rewritten on each call in the test folder root.
QString NoVersionFile()
{
    const QString path = JoinPath(CurrentTestFolders().Root(), "plain.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("no version block here");
    return path;
}

// With no cursor file installed, construction reports "Cursor not loaded" once, the splash sets no
// cursor of its own and the busy cursor stays the arrow set beforehand.
TEST(SplashTest, MissingCursorFileShowsTheMessageAndStartUpGoesOn)
{
    SetBusyCursor(QCursor(Qt::ArrowCursor));
    MessageRecorder messages;
    QPointer<TSplash> splash = new TSplash;
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().kind, MessageKind::Message);
    EXPECT_EQ(messages.Last().text, QString("Cursor not loaded"));
    EXPECT_FALSE(splash->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(BusyCursor().shape(), Qt::ArrowCursor);
    delete splash;
}

TEST(SplashTest, TheCursorFileBecomesTheBusyPointerAndTheSplashCursor)
{
    // With the cursor file installed, both the splash and the busy pointer use a bitmap cursor
    // with its hot spot at 16,16.
    ASSERT_TRUE(InstallBusyCursorFile());
    MessageRecorder messages;
    TSplash *splash = new TSplash;
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(splash->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(splash->cursor().hotSpot(), QPoint(16, 16));
    EXPECT_EQ(BusyCursor().shape(), Qt::BitmapCursor);
    delete splash;
    // The busy cursor goes back to the arrow, so later tests do not inherit the bitmap.
    SetBusyCursor(QCursor(Qt::ArrowCursor));
}

// Read from the test program itself: the version is TAVROLIN_VERSION plus ".0". A version starting
// with "0." adds the Pre-release flag. In debug builds a flag always follows, so only the prefix
// is checked.
TEST(SplashTest, ShowsTitleVersionAndTargetSystem)
{
    SetApplicationTitle("TAVROLIN");
    MessageRecorder messages;
    TSplash *splash = new TSplash;
    EXPECT_EQ(splash->LblTitle->text(), QString("TAVROLIN"));
    EXPECT_EQ(splash->LblVersion->text(), QString("Έκδοση : ") + TAVROLIN_VERSION + ".0");
    const QString expectedDesign = QString(TAVROLIN_VERSION).startsWith("0.")
                                       ? QString("Designed for Linux ,Pre-release")
                                       : QString("Designed for Linux");
#ifdef NDEBUG
    EXPECT_EQ(splash->LblDesign->text(), expectedDesign);
#else
    EXPECT_TRUE(splash->LblDesign->text().startsWith("Designed for Linux ,"));
#endif
    EXPECT_EQ(splash->Label4->text(), QString("Αρχική Σελίδα Tavrolin"));
    EXPECT_EQ(splash->size(), QSize(529, 348));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    delete splash;
}

// The design line is the target system's text, then ", " and the name of one flag. Where two flags
// are set, Pre-release wins over Debug and Private build wins over Debug.
TEST(SplashTest, TheDesignLineIsTheTargetSystemAndTheFirstFlag)
{
    struct Case
    {
        quint32 os, flags;
        const char *design;
    };
    const Case cases[] = {
        {VOS_LINUX, 0, "Designed for Linux"},
        {VOS_LINUX, VS_FF_PRERELEASE | VS_FF_DEBUG, "Designed for Linux ,Pre-release"},
        {VOS__WINDOWS32, VS_FF_PRERELEASE, "Designed for 32-bit Windows ,Pre-release"},
        {VOS_NT, VS_FF_DEBUG | VS_FF_PRIVATEBUILD, "Designed for Windows NT ,Private build"},
    };
    MessageRecorder messages;
    for (const Case &c : cases) {
        TFixedFileInfo info;
        // Major in the high 16 bits, minor in the low: 3 << 16 | 1 is 196609, and with 2 << 16 |
        // 313 the label reads 3.1.2.313.
        info.FileVersionMS = 3u << 16 | 1;
        info.FileVersionLS = 2u << 16 | 313;
        info.FileOS = c.os;
        info.FileFlags = c.flags;
        info.FileFlagsMask = 0x3F;
        const QString program = JoinPath(CurrentTestFolders().Root(), "program");
        QFile file(program);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // An ELF file with a single section, named VersionSectionName, that holds the version
        // block.
        file.write(elf_builder::ElfFile({{VersionSectionName, elf_builder::BlockBytes(info), std::nullopt}}));
        file.close();

        TSplash *splash = new TSplash(program);
        EXPECT_EQ(splash->LblVersion->text(), QString("Έκδοση : 3.1.2.313"));
        EXPECT_EQ(splash->LblDesign->text(), QString(c.design));
        delete splash;
    }
}

// The missing cursor is reported first, then the version box. The version label keeps only its
// prefix, the design line stays empty and close is still refused.
TEST(SplashTest, WithoutVersionInformationTheErrorIsShownAndTheDesignedCaptionsStay)
{
    MessageRecorder messages;
    TSplash *splash = new TSplash(NoVersionFile());
    ASSERT_EQ(messages.Count(), 2); // the cursor, then the version
    EXPECT_EQ(messages.Last().kind, MessageKind::MessageBox);
    EXPECT_EQ(messages.Last().text, QString("No Version Info Available."));
    EXPECT_EQ(splash->LblVersion->text(), QString("Έκδοση :"));
    EXPECT_TRUE(splash->LblDesign->text().isEmpty());
    EXPECT_FALSE(splash->FormCloseQuery());
    delete splash;
}

// The window is 529 by 348, so 528 and 347 are its last pixels. The centre and a point on the
// right edge lie inside the mask; the corners and points near the top corners do not.
TEST(SplashTest, TheWindowIsRound)
{
    MessageRecorder messages;
    TSplash *splash = new TSplash;
    const QRegion mask = splash->mask();
    EXPECT_TRUE(mask.contains(QPoint(264, 174)));
    EXPECT_TRUE(mask.contains(QPoint(528, 300)));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(528, 0), QPoint(0, 347), QPoint(40, 40), QPoint(500, 20)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    delete splash;
}

// The picture's bottom-right corner is near 224 by 292; pixels right of it and below the separator
// show the form colour.
TEST(SplashTest, ThePictureFillsTheAreaLeftOfTheTitle)
{
    MessageRecorder messages;
    TSplash *splash = new TSplash;
    const QImage shot = splash->grab().toImage();
    EXPECT_NE(shot.pixel(100, 150), kFormColour) << "inside the picture";
    EXPECT_NE(shot.pixel(220, 288), kFormColour) << "the picture's far corner (224 by 292)";
    EXPECT_EQ(shot.pixel(230, 250), kFormColour) << "right of the picture";
    EXPECT_EQ(shot.pixel(100, 320), kFormColour) << "below the separator";
    delete splash;
}

// Each trigger gets a fresh splash whose close is refused until the trigger sets the flag.
TEST(SplashTest, TimerClickAndEnterEachLetTheSplashClose)
{
    MessageRecorder messages;
    enum class Trigger
    {
        Timer,
        Click,
        Enter,
        KeypadEnter
    };
    for (Trigger trigger : {Trigger::Timer, Trigger::Click, Trigger::Enter, Trigger::KeypadEnter}) {
        SCOPED_TRACE(int(trigger));
        QPointer<TSplash> splash = new TSplash;
        EXPECT_TRUE(splash->Timer1->isActive());
        EXPECT_EQ(splash->Timer1->interval(), 6000);
        EXPECT_FALSE(splash->FormCloseQuery());
        EXPECT_FALSE(splash->close()) << "the close is refused before the flag is set";
        switch (trigger) {
        case Trigger::Timer:
            splash->Timer1Timer();
            break;
        case Trigger::Click: {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 200), QPointF(300, 200), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(splash, &press);
            break;
        }
        case Trigger::Enter:
        case Trigger::KeypadEnter: {
            // Return with no modifier and keypad Enter both carry the text "\r".
            QKeyEvent key(QEvent::KeyPress, trigger == Trigger::Enter ? Qt::Key_Return : Qt::Key_Enter,
                          trigger == Trigger::Enter ? Qt::NoModifier : Qt::KeypadModifier, "\r");
            QCoreApplication::sendEvent(splash, &key);
            break;
        }
        }
        EXPECT_TRUE(splash->FormCloseQuery());
        EXPECT_TRUE(splash->close());
        // The self-deletion is posted, so only handling DeferredDelete events actually frees the
        // splash.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull()) << "a closed splash frees itself";
    }
}

TEST(SplashTest, OtherKeysDoNothing)
{
    MessageRecorder messages;
    TSplash *splash = new TSplash;
    // Escape, Space, A and Tab leave the close refused.
    for (int key : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_A, Qt::Key_Tab}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(splash, &event);
    }
    EXPECT_FALSE(splash->FormCloseQuery());
    delete splash;
}

TEST(SplashTest, TheStartUpLoopEndsWhenTheTimerFiresAndFreesTheWindow)
{
    MessageRecorder messages;
    QPointer<TSplash> splash = new TSplash;
    // A 20 ms timer ends the loop quickly. RunSplash returns only after the splash has been freed.
    splash->Timer1->start(20);
    RunSplash(splash);
    EXPECT_TRUE(splash.isNull());
}

// The work the start-up gives the loop runs once, with the splash already shown and before the
// loop lets a click end it.
TEST(SplashTest, TheWorkGivenToTheLoopRunsOnceWhileTheSplashShows)
{
    MessageRecorder messages;
    QPointer<TSplash> splash = new TSplash;
    splash->Timer1->start(20);
    int runs = 0;
    bool shownWhileRunning = false;
    // Starts true, so the check fails if the work never runs.
    bool closingWhileRunning = true;
    RunSplash(splash, [&] {
        ++runs;
        shownWhileRunning = splash && splash->isVisible();
        closingWhileRunning = splash && splash->FormCloseQuery();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_FALSE(closingWhileRunning);
    EXPECT_TRUE(splash.isNull());
}

// Should the splash be gone once the work is done, the loop ends without touching it.
TEST(SplashTest, TheStartUpLoopEndsWhenTheWorkGivenFreesTheSplash)
{
    MessageRecorder messages;
    QPointer<TSplash> splash = new TSplash;
    // With the timer stopped, only the work can end the loop.
    splash->Timer1->stop();
    RunSplash(splash, [&] { delete splash.data(); });
    EXPECT_TRUE(splash.isNull());
}

TEST(SplashTest, TheStartUpLoopCopesWithASplashThatClosedItself)
{
    MessageRecorder messages;
    QPointer<TSplash> splash = new TSplash;
    splash->Timer1->stop();
    // The splash is the context object, so this runs on the loop's first turn: FormClick allows
    // the close and close() then succeeds before the loop looks at the splash.
    QTimer::singleShot(0, splash, [splash] {
        splash->FormClick();
        splash->close();
    });
    RunSplash(splash);
    // The splash's posted deletion is handled only here, after the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST(SplashTest, OpensCentredOnTheScreenWithItsRightsLineInWordsApart)
{
    MessageRecorder messages;
    auto *splash = new TSplash;
    splash->show();
    QCoreApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred on the available screen area to within 2 pixels, measured as the Manhattan distance.
    EXPECT_LE((splash->frameGeometry().center() - area.center()).manhattanLength(), 2);
    const QList<QLabel *> line{splash->Label2, splash->Label3, splash->LblCpr, splash->LblEponimia};
    for (int i = 1; i < line.size(); ++i) {
        // Each label must start at least one space's width after the previous label's text ends.
        const int blank = line[i - 1]->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        EXPECT_GE(line[i]->x(), line[i - 1]->x() +
                                    line[i - 1]->fontMetrics().horizontalAdvance(line[i - 1]->text()) + blank)
            << line[i]->text().toStdString();
    }
    delete splash;
}

// The labels of the design's narrow face all show the one family the list of narrow faces comes
// down to on this machine, the family a font asking for the whole list gets.
TEST(SplashTest, TheNarrowLabelsShareTheFamilyTheNarrowListComesDownTo)
{
    MessageRecorder messages;
    TSplash splash;
    QFont asked;
    // QFontInfo reports which family of this list the machine resolves the font to.
    asked.setFamilies({"Arial Narrow", "Liberation Sans Narrow", "DejaVu Sans Condensed"});
    asked.setPixelSize(24);
    asked.setBold(true);
    const QString family = QFontInfo(asked).family();
    for (QLabel *label : {splash.LblTitle, splash.LblDescr, splash.LblVersion, splash.Label2, splash.LblCpr,
                          splash.LblEponimia, splash.LblDesign}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(QFontInfo(label->font()).family(), family);
        EXPECT_TRUE(label->font().bold());
    }
    EXPECT_TRUE(splash.LblDescr->font().italic());
    EXPECT_EQ(splash.LblTitle->font().pixelSize(), 24);
    EXPECT_EQ(splash.LblDescr->font().pixelSize(), 19);
    EXPECT_EQ(splash.LblDesign->font().pixelSize(), 13);
}

// The splash stays above every other window until it closes. Its home page line, clicked on a
// computer without the desktop's opener, tells so in a box that comes once the splash has left the
// screen, not under it.
TEST(SplashTest, TheHomePageLinesFailureIsToldOnceTheSplashHasLeftTheScreen)
{
    ASSERT_TRUE(InstallHelpPages());
    const QString noOpener = JoinPath(CurrentTestFolders().Root(), "no-opener");
    ASSERT_TRUE(QDir().mkpath(noOpener));
    const SearchPath path(noOpener);
    QPointer<TSplash> splash;
    {
        // The recorder lives only while the splash is built, so later message boxes are shown for
        // real and boxWatch sees them.
        MessageRecorder construction;
        splash = new TSplash;
    }
    splash->Timer1->stop();
    QString told;
    bool splashShownWithTheBox = true;
    QTimer boxWatch;
    // Every 10 ms, a modal message box has its text and the splash's visibility recorded and is
    // then dismissed with its first button.
    QObject::connect(&boxWatch, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->text();
            splashShownWithTheBox = splash && splash->isVisible();
            box->buttons().constFirst()->click();
        }
    });
    boxWatch.start(10);
    // The click on the home page line is queued to run once RunSplash's loop starts.
    QTimer::singleShot(0, splash, [&] { QTest::mouseClick(splash->Label4, Qt::LeftButton); });

    RunSplash(splash);

    // The box names the help contents file between its first line and kNoOpener.
    EXPECT_EQ(told,
              "Δεν είναι δυνατό το άνοιγμα:\n" + HelpTopicFile(THelpContext::Contents) + "\n" + kNoOpener);
    EXPECT_FALSE(splashShownWithTheBox) << "the box was shown under the splash";
    EXPECT_TRUE(splash.isNull());
}

} // namespace
