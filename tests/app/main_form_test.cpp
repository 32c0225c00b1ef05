/*
 * Window tests of the program's main form, run against the started program through the
 * MainWindowTest fixture. Tables at the top give the expected menu tree, the toolbar row by row,
 * and the set of commands that have windows. Walk flattens the live menu in the same order, so the
 * expected and live menus can be compared line by line. Modal windows are handled by queuing a
 * zero-delay timer before the statement that opens them, and message boxes by queuing answers on
 * the recorder, so each test must set these up before it triggers the item. Registry values under
 * the General key drive and record the start-up tip.
 */
#include "main_window_fixture.h"
#include "support/qstring_printer.h"

#include "app/about_second_sister_dlg.h"
#include "app/help_topic.h"
#include "app/sel_opt_dlg.h"
#include "app/tip_form.h"
#include "editors/ui/krath_form.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/ui/application.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QToolBar>

#include <array>

using namespace tav::app;

namespace {

// One expected menu line. The rows of kMenu list the tree depth first, with each submenu before
// its own items, which is the order Walk produces.
struct ExpectedItem
{
    const char *parent; // "" for the menu bar
    const char *name;
    const char *caption;
    const char *handler; // nullptr: none
};

// The whole menu in order. Handlers listed in kBuiltHandlers are enabled, the others disabled.
const ExpectedItem kMenu[] = {
    {"", "N6", "&Στοιχεία", nullptr},
    {"N6", "N4", "Αγώνες", nullptr},
    {"N4", "N19", "Εμφάνιση", "N18Click"},
    {"N4", "N18", "Ενημέρωση", "N19Click"},
    {"N4", "N42", "Ενημέρωση από Κουπόνι ΟΠΑΠ", "KuponiOPAPClick"},
    {"N4", "N10", "Σώσιμο", "N10Click"},
    {"N6", "N7", "Βαθμολογίες", nullptr},
    {"N7", "N68", "ΒΑΣΕΙ ΑΓΩΝΙΣΤΙΚΩΝ", "N7Click"},
    {"N7", "N69", "ΒΑΣΕΙ ΗΜΕΡΟΜΗΝΙΩΝ", "N69Click"},
    {"N6", "N20", "Πλέγμα Αποτελεσμάτων", "N20Click"},
    {"N6", "N24", "Πίνακας Φόρμας Ομάδας", "N24Click"},
    {"N6", "N33", "Στατιστικά Διοργάνωσης", "N33Click"},
    {"N6", "N36", "Ανάλυση Αγώνων", "N36Click"},
    {"N6", "AnalysiKup", "Ανάλυση Κουπονιού", "AnalysiKupClick"},
    {"N6", "N61", "Ειδική Ανάλυση", "N61Click"},
    {"N6", "N63", "Ανάλυση Βαθμών Εντός,Εκτός", "N63Click"},
    {"N6", "UnOv1", "ΑΝΑΛΥΣΗ Un-Ov", "UnOv1Click"},
    {"", "N1", "&Διοργανώσεις", nullptr},
    {"N1", "N2", "Διοργανώσεις", nullptr},
    {"N2", "N21", "Συγκεντρωτικός Πίνακας", "N21Click"},
    {"N2", "N22", "Ενημέρωση", "N22Click"},
    {"N1", "N3", "Ομάδες", "N3Click"},
    {"N1", "N5", "Περίοδος", "N5Click"},
    {"N1", "N9", "Κατηγορίες", "N9Click"},
    {"N1", "N11", "Κράτη", "N11Click"},
    {"", "N8", "&Κουπόνια", nullptr},
    {"N8", "N49", "Ενήμερωση από Κουπόνι ΟΠΑΠ", "KuponiOPAPClick"},
    {"N8", "N29", "Ανάλυση Κουπονιού", "AnalysiKupClick"},
    {"N8", "N60", "Εμφάνιση - Αλλαγές ", "N60Click"},
    {"N8", "N50", "Εκτύπωση Κουπονιού", "N50Click"},
    {"N8", "N67", "Κουπόνια Χρήστη", "N67Click"},
    {"N8", "N56", "Αντιγραφή από Δισκέτα", "N56Click"},
    {"", "Internet3", "&Internet", nullptr},
    {"Internet3", "Internet4", "Λήψη Κουπονιών από Internet", "KuponiaClick"},
    {"Internet3", "Internet1", "Δεδομένα από Internet", "Internet1Click"},
    {"", "N26", "Βοή&θεια", nullptr},
    {"N26", "N27", "Αρχείο Βοήθειας", "ToolButton16Click"},
    {"N26", "Tavrolin1", "Αρχική Σελίδα Tavrolin", "Tavrolin1Click"},
    {"N26", "N30", "Γενικά", "N30Click"},
    {"N26", "Vantoril1", "Γενικά για το Vantoril", "Vantoril1Click"},
    {"N26", "SecondSisterAbout1", SecondSisterMenuCaption, "SecondSisterAbout1Click"},
    {"", "Setup1", "&Βοηθητικά", nullptr},
    {"Setup1", "Tips1", "Ενεργοποιήση πληροφοριών εκκίνησης", "Tips1Click"},
    {"Setup1", "Backup1", "Αντιγραφή (Backup) Αρχείων", "Backup1Click"},
    {"Setup1", "N37", "Επαναφορά (Restore) Αρχείων", "RestoreClick"},
    {"Setup1", "N58", "Κατάλογοι Εφαρμογών", "N58Click"},
    {"Setup1", "N35", "Αλλαγή Γραμματοσειράς", "N35Click"},
    {"", "N31", "&\u03A4A", nullptr},
    {"N31", "N54", "Κατάλογοι Ενημέρωσης", "N54Click"},
    {"N31", "N12", "Διαγωνισμοί", nullptr},
    {"N12", "N13", "Τύποι Διαγωνισμών", nullptr},
    {"N12", "N14", "Περίοδοι Διαγωνισμών", nullptr},
    {"N12", "N15", "Δελτία", nullptr},
    {"N15", "N16", "Λίστα Δελτίων", nullptr},
    {"N15", "N17", "Ενημέρωση", nullptr},
    {"N12", "N23", "Μαζικό σώσιμο δελτίων", nullptr},
    {"N31", "HTML1", "Μαζικό σώσιμο HTML", "HTML1Click"},
    {"N31", "N25", "Αυτόματη ενημέρωση βαθμολογιών", "N25Click"},
    {"N31", "N38", "Έλεγχος αρχείου Αγώνων", "N38Click"},
    {"N31", "N43", "Μεταφορά εγγραφών αρχείου αγώνων", "N43Click"},
    {"N31", "N40", "Ενημέρωση Αρχείων", "N6Click"},
    {"N31", "Internet2", "Αρχεία μέσω Internet", "Internet1Click"},
    {"N31", "N52", "Ενημέρωση Αρχείων ΑΓΓΛΙΑΣ, ΣΚΩΤΙΑΣ,ΕΛΛΑΔΑΣ", "N52Click"},
    {"N31", "N47", "Μετατροπή Αρχείων ΑΓΓΛΙΑΣ,ΣΚΩΤΙΑΣ", "N47Click"},
    {"N31", "BetBrain1", "Eνημερωση Πίνακα BetBrain (Μέσων Αποδόσεων Ξένων Book)", "BetBrain1Click"},
    {"N31", "N65", "Πρόβλεψη Σκορ", "N65Click"},
    {"N31", "TavrolinUtility1", "Tavrolin Utility", "TavrolinUtility1Click"},
    {"N31", "PINAKASDBSEXML1", "PINAKAS_DB SE XML", "PINAKASDBSEXML1Click"},
};

// The commands whose windows are part of the program now.
const QStringList kBuiltHandlers = {"Tips1Click",
                                    "AnalysiKupClick",
                                    "KuponiaClick",
                                    "KuponiOPAPClick",
                                    "BetBrain1Click",
                                    "N56Click",
                                    "N60Click",
                                    "N50Click",
                                    "N67Click",
                                    "N61Click",
                                    "N63Click",
                                    "UnOv1Click",
                                    "N65Click",
                                    "Backup1Click",
                                    "RestoreClick",
                                    "N58Click",
                                    "N54Click",
                                    "N35Click",
                                    "ToolButton16Click",
                                    "Tavrolin1Click",
                                    "N30Click",
                                    "Vantoril1Click",
                                    "SecondSisterAbout1Click",
                                    "TavrolinUtility1Click",
                                    "ToolButton18Click",
                                    "PINAKASDBSEXML1Click",
                                    "N3Click",
                                    "N5Click",
                                    "N9Click",
                                    "N11Click",
                                    "N18Click",
                                    "N7Click",
                                    "N19Click",
                                    "N21Click",
                                    "N22Click",
                                    "HTML1Click",
                                    "N10Click",
                                    "N6Click",
                                    "N38Click",
                                    "N43Click",
                                    "Internet1Click",
                                    "N47Click",
                                    "N52Click",
                                    "N69Click",
                                    "N33Click",
                                    "N20Click",
                                    "N25Click",
                                    "N36Click",
                                    "N24Click"};

// One expected toolbar entry, in the order of the toolbar's actions; a row of nulls marks a
// separator.
struct ExpectedButton
{
    const char *name; // nullptr: a separator
    const char *hint;
    const char *handler;
};

// Sixteen rows, four of them separators; ToolButton18Click appears only here and not in the menu.
const ExpectedButton kToolBar[] = {
    {"ToolButton1", "ΕΜΦΑΝΙΣΗ ΑΓΩΝΩΝ", "N18Click"},
    {"ToolButton2", "ΕΝΗΜΕΡΩΣΗ ΑΓΩΝΩΝ", "N19Click"},
    {"ToolButton3", "ΣΩΣΙΜΟ ΑΓΩΝΩΝ", "N10Click"},
    {nullptr, nullptr, nullptr},
    {"ToolButton5", "ΒΑΘΜΟΛΟΓΙΕΣ", "N7Click"},
    {"ToolButton7", "ΠΛΕΓΜΑ ΑΠΟΤΕΛΕΣΜΑΤΩΝ", "N20Click"},
    {"ToolButton9", "ΠΙΝΑΚΑΣ ΦΟΡΜΑΣ ΟΜΑΔΑΣ", "N24Click"},
    {"ToolButton13", "ΑΝΑΛΥΣΗ ΑΓΩΝΩΝ", "N36Click"},
    {nullptr, nullptr, nullptr},
    {"ToolButton11", "ΛΗΨΗ ΚΟΥΠΟΝΙΩΝ ΑΠΟ Internet", "KuponiaClick"},
    {nullptr, nullptr, nullptr},
    {"ToolButton19", "ΑΛΛΑΓΗ ΓΡΑΜΜΑΤΟΣΕΙΡΑΣ", "N35Click"},
    {"ToolButton16", "ΒΟΗΘΕΙΑ", "ToolButton16Click"},
    {"ToolButton17", "ΓΕΝΙΚΑ", "N30Click"},
    {nullptr, nullptr, nullptr},
    {"ToolButton18", "ΕΞΟΔΟΣ", "ToolButton18Click"},
};

// What Walk records for each live menu entry; an entry whose kMenu row has no handler is expected
// to report an empty handler.
struct MenuLine
{
    QString parent;
    QString name;
    QString caption;
    QString handler;
    bool enabled;
};

void Walk(const QString &parent, const QList<QAction *> &actions, QList<MenuLine> &lines)
{
    // Pre-order walk: each entry is appended before its submenu's items, which matches the order
    // of kMenu.
    for (QAction *action : actions) {
        // Separators are skipped, so they take no row and kMenu lists none.
        if (action->isSeparator())
            continue;
        QMenu *menu = action->menu();
        // A submenu is known by its menu's object name, so the recursion passes that name down as
        // the parent of its children.
        const QString name = menu ? menu->objectName() : action->objectName();
        lines.append({parent, name, action->text(), TFrmMain::HandlerOf(action), action->isEnabled()});
        if (menu)
            Walk(name, menu->actions(), lines);
    }
}

// Lets events run until the condition holds or a generous limit passes.
template <typename Condition> bool WaitFor(Condition condition)
{
    // The loop runs at most 500 rounds of 10 ms each, which is about five seconds.
    for (int i = 0; i < 500 && !condition(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // The condition is checked once more, so one that became true during the last sleep still
    // counts.
    return condition();
}

// Hands the modal window that the next statement opens (nullptr: none) to the look, then closes
// it as a user pressing Escape would.
template <typename Look> void LookAtNextModal(Look look)
{
    // A zero-delay timer fires only once an event loop runs. When the next statement opens a modal
    // window, that loop is the window's own, so the look sees the window as the active modal
    // widget. If nothing opens, the look runs at the next processing of events and gets nullptr
    // when no modal window is up.
    QTimer::singleShot(0, [look] {
        QWidget *opened = QApplication::activeModalWidget();
        look(opened);
        // Only QDialog windows are rejected; any other kind of modal widget is left open.
        if (auto *dialog = qobject_cast<QDialog *>(opened))
            dialog->reject();
    });
}

void CloseNextModal()
{
    // A look that does nothing, for tests that only need the modal window out of the way.
    LookAtNextModal([](QWidget *) {});
}

// Answers the question of a backup and then the one of leaving, and closes the main window;
// whether it closed.
bool CloseAnswering(MessageRecorder &messages, TFrmMain &main, int backup, int leave)
{
    // The recorder hands out answers in queue order, so the backup answer must be queued before
    // the answer about leaving.
    messages.QueueAnswer(backup);
    messages.QueueAnswer(leave);
    // close() returns false when the window refuses to close, which the tests read as the run
    // going on.
    return main.close();
}

void ExpectActive(const std::vector<TDataSet *> &dataSets, bool active)
{
    // The table's name is attached to each failing check, so the output shows which dataset was
    // wrong.
    for (TDataSet *dataSet : dataSets)
        EXPECT_EQ(dataSet->Active(), active) << dataSet->DisplayTableName().toStdString();
}

TRegIniFile General()
{
    // The registry key under which the tests read and write the tip settings.
    return TRegIniFile(QStringLiteral("Software\\Tavrolin\\General"));
}

} // namespace

// Start-up must leave one main window, reached through both global accessors and maximised, with
// the splash gone and no message raised.
TEST_F(MainWindowTest, StartUpTitlesTheProgramShowsTheMainWindowAndOpensTheFirstTables)
{
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("TAVROLIN"));
    EXPECT_EQ(FrmMain(), main.get());
    EXPECT_EQ(MainWindow(), main.get());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TSplash *>(window), nullptr) << "the splash is gone";
    EXPECT_TRUE(main->N31->menuAction()->isVisible());
    EXPECT_TRUE(main->Panel1->isVisible());
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();

    TTavrolinDM &dm = TavrolinDM();
    // Start-up itself opens these five tables.
    for (TDataSet *open : {static_cast<TDataSet *>(&dm.Kathgories), static_cast<TDataSet *>(&dm.POmades),
                           static_cast<TDataSet *>(&dm.Periodos), static_cast<TDataSet *>(&dm.Agvnes),
                           static_cast<TDataSet *>(&dm.Diorganvseis)})
        EXPECT_TRUE(open->Active());
    // The others wait for the window that needs them (lookup tables open with their master).
    for (TDataSet *closed : {static_cast<TDataSet *>(&dm.Omades), static_cast<TDataSet *>(&dm.TeamStat),
                             static_cast<TDataSet *>(&dm.LookUpTable), static_cast<TDataSet *>(&dm.TeamNames),
                             static_cast<TDataSet *>(&dm.CheckAgvnes), static_cast<TDataSet *>(&dm.Deltia)})
        EXPECT_FALSE(closed->Active()) << closed->DisplayTableName().toStdString();
    // The database file exists in the data folder after start-up.
    EXPECT_TRUE(QFileInfo::exists(DataPath() + "/tavrolin.sqlite"));
}

TEST_F(MainWindowTest, StartUpMakesNoFileDialogUntilAWindowAsksForAFile)
{
    // Start-up creates many windows hidden, and several of them ask for files: none of them has
    // made its file dialog yet.
    const auto fileDialogs = [] {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += qobject_cast<QFileDialog *>(widget) != nullptr;
        return count;
    };
    // The hidden windows are made after the main window shows, so the count waits for them; the
    // bound of 60 shows they were actually made.
    WaitForStartupWindows();
    EXPECT_GT(QApplication::topLevelWidgets().size(), 60);
    EXPECT_EQ(fileDialogs(), 0);

    // The first question for a file makes the dialog of that question alone.
    EXPECT_EQ(KrathForm()->OpenPictureDialog1->fileMode(), QFileDialog::ExistingFile);
    // Reading OpenPictureDialog1 made that dialog and no other, so the count goes from 0 to 1.
    EXPECT_EQ(fileDialogs(), 1);
}

TEST_F(MainWindowTest, StartUpMakesNoNativeWindowForTheWindowsItKeepsHidden)
{
    // A native window costs its icon, sent to the window system, however long it stays hidden.
    WaitForStartupWindows();
    EXPECT_GT(QApplication::topLevelWidgets().size(), 60);
    // WA_WState_Created marks a widget whose native window exists; it must be unset on every
    // hidden top-level window, and the class name is attached to any failure.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->isVisible())
            EXPECT_FALSE(window->testAttribute(Qt::WA_WState_Created)) << window->metaObject()->className();

    // A window made to open maximised still does so when it is first shown.
    KrathForm()->show();
    // Lets the show and the window state settle before the maximised check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(KrathForm()->isMaximized());
    KrathForm()->close();
}

namespace {

// The mean colour of a part of a picture, channel by channel.
std::array<double, 3> MeanColour(const QImage &image, const QRect &part)
{
    // Sums each channel over the inclusive rectangle. For example, a 2×1 part with red values 0
    // and 255 gives a red mean of 127.5.
    std::array<double, 3> sum{};
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
        }
    // The count comes from width times height, which matches the inclusive top-to-bottom and
    // left-to-right loop bounds.
    const double count = double(part.width()) * part.height();
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

} // namespace

TEST_F(MainWindowTest, TheLogoFillsTheClientAreaWithTheProgramsPicture)
{
    QLabel *logo = main->LogoImage;
    // The label must be larger than 200×200, so that each quarter holds enough pixels for a steady
    // mean.
    ASSERT_GT(logo->width(), 200);
    ASSERT_GT(logo->height(), 200);
    // Both images are converted to RGB32, so pixel() reads the same layout from each.
    const QImage drawn = logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(":/MYBITMAP.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    // Stretched over the whole label: each quarter of it shows the same quarter of the picture.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const auto part = [quarter](const QSize &size) {
            const int width = size.width() / 2;
            const int height = size.height() / 2;
            // Quarter 0 is top left, 1 top right, 2 bottom left and 3 bottom right. For a 400×300
            // image, quarter 3 is QRect(200, 150, 200, 150). An odd width or height drops its last
            // column or row.
            return QRect((quarter % 2) * width, (quarter / 2) * height, width, height);
        };
        const std::array<double, 3> shown = MeanColour(drawn, part(drawn.size()));
        const std::array<double, 3> expected = MeanColour(picture, part(picture.size()));
        // A tolerance of 8 per channel leaves room for the scaling between the picture and the
        // label.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(shown[channel], expected[channel], 8)
                << "quarter " << quarter << " channel " << channel;
    }
}

TEST_F(MainWindowTest, MenuHoldsEveryItemInOrderWithItsCaptionAndHandler)
{
    QList<MenuLine> lines;
    Walk(QString(), main->MainMenu1->actions(), lines);
    // ASSERT stops the test on a count mismatch, so indexing kMenu below stays within the table.
    ASSERT_EQ(lines.size(), qsizetype(std::size(kMenu)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ExpectedItem &expected = kMenu[i];
        const MenuLine &line = lines[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(line.parent, QString::fromUtf8(expected.parent));
        EXPECT_EQ(line.name, QString::fromUtf8(expected.name));
        EXPECT_EQ(line.caption, QString::fromUtf8(expected.caption));
        EXPECT_EQ(line.handler, QString::fromUtf8(expected.handler ? expected.handler : ""));
        // Submenus, which have no handler, are expected to be enabled; a leaf is enabled only when
        // its handler is in kBuiltHandlers.
        const bool built = !expected.handler || kBuiltHandlers.contains(QString::fromUtf8(expected.handler));
        EXPECT_EQ(line.enabled, built);
        // Every name can also be reached through Item, which the other tests use to trigger items.
        EXPECT_EQ(main->Item(line.name) != nullptr, true);
    }
    // The tip item starts out checkable and checked.
    EXPECT_TRUE(main->Tips1->isCheckable());
    EXPECT_TRUE(main->Tips1->isChecked());
}

TEST_F(MainWindowTest, CaptionsThatLookAlikeStayDistinct)
{
    // The captions of N42 and N49 differ only in where one accent falls, and they must stay
    // different.
    EXPECT_NE(main->Item("N42")->text(), main->Item("N49")->text());
    // The first letter of BetBrain1 is the Latin E, not the Greek capital that looks the same.
    EXPECT_EQ(main->Item("BetBrain1")->text().at(0), QChar('E'));
    // The trailing space of N60 is part of its caption.
    EXPECT_TRUE(main->Item("N60")->text().endsWith(' '));
    // The N31 caption is the Greek capital tau followed by the Latin A, spelt here as UTF-8 bytes
    // so that neither letter is swapped for its look-alike.
    EXPECT_EQ(main->Item("N31")->text(), QString::fromUtf8("&\xCE\xA4"
                                                           "A"));
}

TEST_F(MainWindowTest, ToolbarHoldsEveryButtonWithItsHintAndHandler)
{
    const QList<QAction *> actions = main->ToolBar1->actions();
    // Separators count as actions here, so the size includes the null rows of kToolBar.
    ASSERT_EQ(actions.size(), qsizetype(std::size(kToolBar)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const ExpectedButton &expected = kToolBar[i];
        QAction *action = actions[i];
        // A null row only checks that a separator stands at that place.
        if (!expected.name) {
            EXPECT_TRUE(action->isSeparator()) << "position " << i;
            continue;
        }
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(action->objectName(), QString::fromUtf8(expected.name));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(expected.hint));
        EXPECT_EQ(TFrmMain::HandlerOf(action), QString::fromUtf8(expected.handler));
        // Each button is enabled exactly when its handler is in kBuiltHandlers.
        EXPECT_EQ(action->isEnabled(), kBuiltHandlers.contains(QString::fromUtf8(expected.handler)));
    }
}

// The buttons' pictures follow as soon as the start-up selection takes input; until then each
// button keeps their room.
TEST_F(MainWindowTest, ToolbarButtonsShowTheirPicturesOnceTheStartUpSelectionIsUp)
{
    // An icon counts as drawn when any pixel at the toolbar's icon size has non-zero alpha; a
    // fully transparent picture keeps the button's room but fails the check.
    const auto drawn = [this](const QAction *action) {
        const QImage picture = action->icon().pixmap(main->ToolBar1->iconSize()).toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    // The pictures arrive only after the start-up selection takes input, so the check waits for
    // the start-up windows first.
    WaitForStartupWindows();
    for (QAction *action : main->ToolBar1->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(drawn(action));
    }
}

TEST_F(MainWindowTest, HandlerTableMatchesTheBuiltCommands)
{
    // The reverse of the menu check: each name in kBuiltHandlers must be one that TFrmMain reports
    // as built.
    for (const QString &handler : kBuiltHandlers)
        EXPECT_TRUE(TFrmMain::HandlerBuilt(handler)) << handler.toStdString();
}

TEST_F(MainWindowTest, TipsItemSwitchesTheTipOffAndOnThroughTheMenu)
{
    // Switching off unchecks the item, stores ShowTips as false and sets EndFlag.
    main->Item("Tips1")->trigger();
    EXPECT_FALSE(main->Tips1->isChecked());
    EXPECT_FALSE(General().ReadBool("Tips", "ShowTips", true));
    EXPECT_TRUE(General().ReadBool("Tips", "EndFlag", false));

    // Switching on shows the tip at once, whatever EndFlag says.
    CloseNextModal();
    main->Item("Tips1")->trigger();
    EXPECT_TRUE(main->Tips1->isChecked());
    EXPECT_FALSE(General().ReadBool("Tips", "EndFlag", true));
    // After the rejection the tip dialog is hidden.
    EXPECT_FALSE(TipsDlg()->isVisible());
}

TEST_F(MainWindowTest, TipTimerShowsTheTipOnlyWhenWantedAndMarksTheRun)
{
    struct Case
    {
        bool showTips;
        bool endFlag;
        bool shown;
    };
    // The start-up choice is answered first: while it is open the tip waits.
    SelOptDlg()->OKBtnClick();
    // The tip shows only when ShowTips is true and EndFlag is false; the other two cases check
    // that each flag on its own blocks it.
    for (const Case &c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "ShowTips " << c.showTips << " EndFlag " << c.endFlag);
        General().WriteBool("Tips", "ShowTips", c.showTips);
        General().WriteBool("Tips", "EndFlag", c.endFlag);
        // Started so the test can see that Timer1Timer stops it.
        main->Timer1->start();
        bool tipShown = false;
        // Queued before the call, so if the tip opens, the look sees it inside the tip's own loop.
        LookAtNextModal([&tipShown](QWidget *opened) { tipShown = opened && opened == TipsDlg(); });
        main->Timer1Timer();
        // Where no tip opened, the look is still pending: it runs now, while what it writes lives.
        QCoreApplication::processEvents();
        EXPECT_EQ(tipShown, c.shown);
        EXPECT_FALSE(main->Timer1->isActive());
        // In every case the handler sets EndFlag, which marks that this run has passed the tip.
        EXPECT_TRUE(General().ReadBool("Tips", "EndFlag", false));
    }
    EXPECT_EQ(main->Timer1->interval(), 5000);
}

TEST_F(MainWindowTest, CloseWithNoAndNoKeepsEveryDatasetOpenAndTheProgramRunning)
{
    // Opened first, so the test can tell whether closing touched them.
    OpenSharedDatasets();
    General().WriteBool("Tips", "EndFlag", true);
    // No to the backup and No to leaving, so the close is refused.
    EXPECT_FALSE(CloseAnswering(messages, *main, IDNO, mrNo));
    EXPECT_TRUE(main->isVisible());
    ExpectActive(SharedDatasets(), true);
    // EndFlag is still true, which shows that the close handler's reset did not run.
    EXPECT_TRUE(General().ReadBool("Tips", "EndFlag", false)) << "FormClose did not run";

    // There are exactly two questions: the backup one first, then the one about leaving.
    ASSERT_EQ(messages.Count(), 2);
    const MessageRequest &backup = messages.Calls()[0];
    EXPECT_EQ(backup.kind, MessageKind::MessageBox);
    EXPECT_EQ(backup.caption, QStringLiteral("Ενημέρωση"));
    // The backup text is three lines joined by newlines.
    EXPECT_EQ(backup.text.split('\n'),
              QStringList({"Για λόγους ασφαλείας προτείνεται η αντιγραφή", "των αρχείων της βάσης.",
                           "Να γίνει αντιγραφή των αρχείων της βάσης;"}));
    EXPECT_EQ(backup.buttons, QList<TMsgDlgBtn>({mbYes, mbNo}));
    const MessageRequest &exit = messages.Calls()[1];
    EXPECT_EQ(exit.caption, QStringLiteral("ΕΠΙΒΕΒΑΙΩΣΗ"));
    EXPECT_EQ(exit.text, QStringLiteral("Έξοδος από την εφαρμογή;"));
    EXPECT_EQ(exit.buttons, QList<TMsgDlgBtn>({mbYes, mbNo}));
    // The leave question defaults to No.
    EXPECT_EQ(exit.defaultButton, mbNo);
}

TEST_F(MainWindowTest, CloseWithYesAndNoClosesTheDatasetsAndWritesTheBackupFolder)
{
    OpenSharedDatasets();
    // The proposed folder depends on today's date; answering with it accepts the proposal.
    const QString proposed = ProposedBackupFolder(QDate::currentDate());
    AnswerFolder(proposed);
    EXPECT_FALSE(CloseAnswering(messages, *main, IDYES, mrNo));
    EXPECT_TRUE(main->isVisible());
    // Answering Yes to the backup closes the shared datasets, even though the run goes on.
    ExpectActive(SharedDatasets(), false);
    // The folder chooser opened once, starting at the proposed folder.
    EXPECT_EQ(chooserStarts, QStringList{proposed});
    EXPECT_TRUE(QFileInfo(proposed + "/tavrolin.sqlite").isFile());
    EXPECT_TRUE(FolderHoldsDatabase(proposed, "tavrolin.sqlite"));
    // There is no message beyond the two questions, so the copy raised no error.
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
}

TEST_F(MainWindowTest, CloseWithYesAndCancelledFolderCopiesNothingButLeavesDatasetsClosed)
{
    OpenSharedDatasets();
    // Answering with an empty path cancels the folder chooser.
    AnswerFolder(QString());
    EXPECT_FALSE(CloseAnswering(messages, *main, IDYES, mrNo));
    ExpectActive(SharedDatasets(), false);
    // The proposed folder holds nothing, so nothing was copied.
    EXPECT_TRUE(QDir(ProposedBackupFolder(QDate::currentDate())).isEmpty());
}

TEST_F(MainWindowTest, CloseWithNoAndYesEndsTheRunAndResetsTheTipFlag)
{
    General().WriteBool("Tips", "EndFlag", true);
    // No backup and Yes to leaving: close() succeeds and the window is hidden.
    EXPECT_TRUE(CloseAnswering(messages, *main, IDNO, mrYes));
    EXPECT_FALSE(main->isVisible());
    // Leaving clears EndFlag.
    EXPECT_FALSE(General().ReadBool("Tips", "EndFlag", true));
}

TEST_F(MainWindowTest, FontCommandChangesTheFontWindowsTakeOver)
{
    QFont chosen = main->font();
    chosen.setPointSize(chosen.pointSize() + 5);
    // Queued before the trigger, so it runs inside the font dialog's loop, picks the larger font
    // and accepts.
    QTimer::singleShot(0, [this, chosen] {
        main->FontDialog->setCurrentFont(chosen);
        main->FontDialog->accept();
    });
    main->Item("N35")->trigger();
    EXPECT_EQ(main->font().pointSize(), chosen.pointSize());
    QWidget other;
    // AssignMainFont gives another widget the main form's font, which is how windows made later
    // take over the choice.
    AssignMainFont(&other);
    EXPECT_EQ(other.font().pointSize(), chosen.pointSize());

    // A rejected font dialog must leave the earlier choice in place.
    CloseNextModal();
    main->N35Click();
    EXPECT_EQ(main->font().pointSize(), chosen.pointSize()) << "a cancelled font dialog changes nothing";
}

TEST_F(MainWindowTest, UtilityProgramStartsOnlyFromTheProgramFolder)
{
    // With no program at the expected path, the item reports this in one message that names the
    // path.
    main->Item("TavrolinUtility1")->trigger();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(JoinPath(ProgramFolder(), "Tavutility")));

    const QString marker = CurrentTestFolders().Root() + "/utility-ran";
    const QString program = JoinPath(ProgramFolder(), "Tavutility");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // A shell script that creates the marker file, which shows that the item started the program.
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    script.close();
    // Owner execute permission is needed for the script to start.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    main->Item("TavrolinUtility1")->trigger();
    // There is still only one message, so the second trigger raised none.
    EXPECT_EQ(messages.Count(), 1);
    // The program runs on its own, so the marker is polled for up to about five seconds.
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(marker); }));
}

TEST_F(MainWindowTest, HelpWithoutItsPageSaysSo)
{
    // Removing the contents page makes the help item fail; ASSERT stops the test if the page is
    // not there to remove.
    ASSERT_TRUE(QFile::remove(HelpTopicFile(THelpContext::Contents)));
    main->Item("N27")->trigger();
    ASSERT_EQ(messages.Count(), 1);
    // The message names the relative path of the removed page.
    EXPECT_TRUE(messages.Last().text.contains("help/9999.html"));
}

TEST_F(MainWindowTest, AboutAndFolderOptionItemsOpenTheirDialogs)
{
    // Each of these items, including the toolbar's ToolButton17, opens a modal window; a fresh
    // look is queued in each round before the trigger.
    for (const char *item : {"N30", "Vantoril1", "SecondSisterAbout1", "N58", "ToolButton17"}) {
        SCOPED_TRACE(item);
        QWidget *opened = nullptr;
        LookAtNextModal([&opened](QWidget *modal) { opened = modal; });
        main->Item(item)->trigger();
        EXPECT_NE(opened, nullptr);
    }
}

TEST_F(MainWindowTest, ScorePredictionItemOpensItsFirstPageReset)
{
    QString title;
    QString groupTitle;
    LookAtNextModal([&](QWidget *opened) {
        // ASSERT_NE inside the look returns from the look alone; the titles then stay empty and
        // the checks below fail.
        ASSERT_NE(opened, nullptr);
        title = opened->windowTitle();
        // The first group box found gives the group title of the first page.
        if (auto *group = opened->findChild<QGroupBox *>())
            groupTitle = group->title();
    });
    main->Item("N65")->trigger();
    EXPECT_EQ(title, "ΠΡΟΒΛΕΨΗ ΣΚΟΡ ΑΓΩΝΩΝ ΚΟΥΠΟΝΙΟΥ");
    EXPECT_EQ(groupTitle, "ΚΟΥΠΟΝΙ");
    // Opening the page raises no message.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWindowTest, ItemWithoutActionDoesNothing)
{
    // PINAKASDBSEXML1 is enabled yet does nothing, and N16 has no handler.
    main->Item("PINAKASDBSEXML1")->trigger();
    main->Item("N16")->trigger();
    // No message is raised and the window stays up.
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(main->isVisible());
}
