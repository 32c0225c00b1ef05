// The program asked to end by the system while it is busy: in the middle of a long command (the
// update of matches from a large coupon, the copy of a backup), or while a message of its start-up
// waits for an answer. It ends by itself, with exit code 0, once the command has stopped at its next
// step, without using a window after its close; what was committed is in the database file alone
// and a stopped backup leaves nothing behind. A signal it was started to ignore stays ignored.

#include "app/backup_restore.h"
#include "app/program_process.h"
#include "coupons/kup_file.h"
#include "coupons/kup_test_files.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/opap_frm.h"
#include "platform/core/paths.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/string_grid.h"
#include "support/data_module_test_base.h"
#include "support/file_alone.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <ostream>

#include <signal.h>
#include <unistd.h>

using namespace tav::app;
using tav::coupons::DateToKupDays;

namespace {

const char kDataVariable[] = "TAVROLIN_END_TEST_DATA";
const char kCouponVariable[] = "TAVROLIN_END_TEST_COUPON";
const char kBackupVariable[] = "TAVROLIN_END_TEST_BACKUP";
const char kAliasStoreVariable[] = "TAVROLIN_END_TEST_ALIAS_STORE";
const char kCopyTitle[] = "Παρακαλώ περιμένετε να ολοκληρωθεί η αντιγραφή των αρχείων";
constexpr int kCouponLines = 3000;
constexpr qint64 kLargeFileBytes = qint64(256) * 1024 * 1024;

// The data the program under test works on, made in this process through the data module and left
// as the program leaves it: one file, no log beside it.
class EndDuringWorkTest : public ProgramDataModuleTest
{
protected:
    void LeaveData()
    {
        ProgramDataModuleTest::TearDown();
        DbConnection::CloseAll();
    }

    static QString DatabaseFile() { return TestDataFolder() + QStringLiteral("/tavrolin.sqlite"); }

    static int CountAlone(const QString &sql) { return CountInFileAlone(DatabaseFile(), sql); }

    static bool LogLeft()
    {
        const QFileInfo log(DatabaseFile() + QStringLiteral("-wal"));
        return log.exists() && log.size() > 0;
    }

    // The program ended by itself, and well.
    static void ExpectEndedWell(TProgramProcess &program)
    {
        ASSERT_TRUE(program.Ended()) << "the program runs on\n" << program.Output() << program.Errors();
        EXPECT_TRUE(program.EndedOnItsOwn()) << "the program was ended where it stood\n" << program.Errors();
        EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
        EXPECT_TRUE(program.WaitFor("ended=0")) << program.Output();
        EXPECT_FALSE(LogLeft());
    }

    // The rules of the data module ask as the data is made: no box waits for an answer here.
    MessageRecorder messages;
};

void SignalItself(int number)
{
    ::kill(::getpid(), number);
}

// Clicks the button once the user's look is over: a timer does not fire again while its own
// handler runs, so the user's eyes must not wait inside the window the click opens.
void ClickSoon(QWidget *button)
{
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

} // namespace

// Started by the test below in a second process of this program: the user opens the update of
// matches from a coupon, picks the coupon, starts the update and, as soon as the progress shows
// the first competition done, the program is told to end.
TEST(EndDuringWorkProcess, DISABLED_UpdatesMatchesFromACoupon)
{
    RegisterTestAlias(qEnvironmentVariable(kDataVariable));
    const QString coupon = qEnvironmentVariable(kCouponVariable);
    RunAsAUser([coupon](TFrmMain &main, MessageRecorder &) {
        ASSERT_TRUE(EnsureFolder(tav::coupons::KouponiaFolder()));
        ASSERT_TRUE(
            QFile::copy(coupon, JoinPath(tav::coupons::KouponiaFolder(), QFileInfo(coupon).fileName())));
        struct TSteps
        {
            bool couponAsked = false;
            bool couponPicked = false;
            bool updateStarted = false;
            bool signalled = false;
        };
        auto steps = std::make_shared<TSteps>();
        auto *user = new QTimer(&main);
        user->setInterval(0);
        QObject::connect(user, &QTimer::timeout, [steps] {
            if (steps->updateStarted) {
                if (!steps->signalled && ProgressDlg()->isVisible() &&
                    ProgressDlg()->ProgBar->Position() >= 1) {
                    steps->signalled = true;
                    Tell("told-to-end");
                    SignalItself(SIGTERM);
                }
                return;
            }
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *picker = qobject_cast<TListDeltiaFrm *>(modal); picker && !steps->couponPicked) {
                steps->couponPicked = true;
                picker->List1->setCurrentRow(0);
                ClickSoon(picker->BtnOK);
            } else if (auto *form = qobject_cast<TOPAPFrm *>(modal); form && !steps->couponAsked) {
                steps->couponAsked = true;
                ClickSoon(form->BBtnKup);
            } else if (form && form->SGrd->RowCount() > kCouponLines) {
                steps->updateStarted = true;
                ClickSoon(form->BBtnEnhm);
            }
        });
        user->start();
        main.Item("N42")->trigger();
    });
}

TEST_F(EndDuringWorkTest, ASignalDuringTheUpdateFromALargeCouponStopsItAndEndsTheProgramWithItsWorkStored)
{
    const int england = AddCountry("Αγγλία");
    const int premier = AddCompetition(AddCouponCategory("Πρέμιερ", england, "ΑΓΓ"), "2004-2005", 2);
    const int arsenal = AddCompetitionTeam(premier, AddTeam(england, "Άρσεναλ", "Arsenal", "ARSENAL"));
    const int chelsea = AddCompetitionTeam(premier, AddTeam(england, "Τσέλσι", "Chelsea", "CHELSEA"));
    const int english = AddMatch(premier, 1, arsenal, chelsea, QDate(2005, 1, 8));
    const int italy = AddCountry("Ιταλία");
    const int serieA = AddCompetition(AddCouponCategory("Σέριε Α", italy, "ΙΤΑ"), "2004-2005", 2);
    const int milan = AddCompetitionTeam(serieA, AddTeam(italy, "Μίλαν", "Milan", "MILAN"));
    const int inter = AddCompetitionTeam(serieA, AddTeam(italy, "Ίντερ", "Inter", "INTER"));
    const int italian = AddMatch(serieA, 1, milan, inter, QDate(2005, 1, 9));
    LeaveData();
    // The English match on the first line, the Italian one on every other line of a long coupon.
    const QDate day(2005, 1, 6);
    QByteArray coupon = KupBytes(KupRow("1", day, "17:30", "ΑΓΓ", "ARSENAL", "CHELSEA"), DateToKupDays(day),
                                 DateToKupDays(day.addDays(3)), 31);
    for (int line = 2; line <= kCouponLines; ++line)
        coupon += KupBytes(KupRow(QString::number(line), day, "20:00", "ΙΤΑ", "MILAN", "INTER"));
    const QString couponFile = CurrentTestFolders().Root() + QStringLiteral("/31_20050106_20050109.kup");
    WriteBytes(couponFile, coupon);

    TProgramProcess program("EndDuringWorkProcess.DISABLED_UpdatesMatchesFromACoupon",
                            {{kDataVariable, TestDataFolder()}, {kCouponVariable, couponFile}});
    ASSERT_TRUE(program.WaitFor("told-to-end")) << program.Output() << program.Errors();
    ExpectEndedWell(program);

    // The update stopped at its next step, with what it had written stored.
    EXPECT_EQ(CountAlone(QStringLiteral("SELECT OPAPAr FROM Agvnes WHERE GameNo = %1").arg(english)), 1);
    EXPECT_LT(
        CountAlone(QStringLiteral("SELECT coalesce(OPAPAr, 0) FROM Agvnes WHERE GameNo = %1").arg(italian)),
        kCouponLines);
}

// Started by the test below in a second process of this program: the user makes a backup into the
// folder named, and a little into the copy of the large file, the program is told to end.
TEST(EndDuringWorkProcess, DISABLED_BacksUpItsData)
{
    RegisterTestAlias(qEnvironmentVariable(kDataVariable));
    const QString folder = qEnvironmentVariable(kBackupVariable);
    RunAsAUser([folder](TFrmMain &main, MessageRecorder &) {
        SetFolderChooser([folder](QWidget *, const QString &, QString &chosen) {
            chosen = folder;
            return true;
        });
        auto looks = std::make_shared<int>(0);
        auto *user = new QTimer(&main);
        user->setInterval(0);
        QObject::connect(user, &QTimer::timeout, [looks] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == QString::fromUtf8(kCopyTitle) &&
                    ++*looks == 3) {
                    Tell("told-to-end");
                    SignalItself(SIGTERM);
                }
        });
        user->start();
        main.Item("Backup1")->trigger();
    });
}

TEST_F(EndDuringWorkTest, ASignalDuringTheCopyOfABackupStopsItLeavingNoBackupAndEndsTheProgram)
{
    AddSeason("2004-05");
    LeaveData();
    // A large file beside the database, as a folder of pictures might hold: its copy takes a while.
    QFile large(TestDataFolder() + QStringLiteral("/Pictures.bin"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(kLargeFileBytes));
    large.close();
    const QString backup = CurrentTestFolders().Root() + QStringLiteral("/backup");

    TProgramProcess program("EndDuringWorkProcess.DISABLED_BacksUpItsData",
                            {{kDataVariable, TestDataFolder()}, {kBackupVariable, backup}});
    ASSERT_TRUE(program.WaitFor("told-to-end")) << program.Output() << program.Errors();
    ExpectEndedWell(program);

    // Nothing of the stopped copy is left: no backup that looks whole, no part of one.
    EXPECT_EQ(QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(CountAlone(QStringLiteral("SELECT COUNT(*) FROM Periodos")), 1);
}

// Started by the test below in a second process of this program: the program starts on the data or
// the alias store named, and says when a message of its start-up shows.
TEST(EndDuringWorkProcess, DISABLED_StartsWithAMessage)
{
    if (const QString store = qEnvironmentVariable(kAliasStoreVariable); !store.isEmpty())
        qputenv("TAVROLIN_DBENGINE_CONFIG", store.toLocal8Bit());
    else
        RegisterTestAlias(qEnvironmentVariable(kDataVariable));
    bool told = false;
    RunWatched([&told] {
        ClickSplashAway();
        if (!told && qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = true;
            Tell("message-shown");
        }
    });
}

namespace {

// What the start-up finds, and says in a message box that waits for its user.
enum class TStartupMessage
{
    ForeignTrigger,      // a trigger the program did not make, in the database
    UnreadableAliasStore // an alias store that is no file
};

void PrintTo(TStartupMessage message, std::ostream *out)
{
    *out << (message == TStartupMessage::ForeignTrigger ? "foreign trigger" : "unreadable alias store");
}

class EndAtStartupMessageTest : public EndDuringWorkTest, public testing::WithParamInterface<TStartupMessage>
{
};

} // namespace

TEST_P(EndAtStartupMessageTest, ASignalWhileAStartUpMessageWaitsEndsTheProgram)
{
    AddSeason("2004-05");
    QList<std::pair<QString, QString>> variables{{kDataVariable, TestDataFolder()}};
    if (GetParam() == TStartupMessage::ForeignTrigger) {
        Dm().TavrolinDb.Connection().Execute(
            QStringLiteral("CREATE TRIGGER SeasonLog AFTER INSERT ON Periodos BEGIN SELECT 1; END"));
    } else {
        const QString store = CurrentTestFolders().Root() + QStringLiteral("/dbengine.ini");
        ASSERT_TRUE(QDir().mkpath(store));
        variables.append({kAliasStoreVariable, store});
    }
    LeaveData();

    TProgramProcess program("EndDuringWorkProcess.DISABLED_StartsWithAMessage", variables);
    ASSERT_TRUE(program.WaitFor("message-shown")) << program.Output() << program.Errors();
    program.Signal(SIGTERM);
    ExpectEndedWell(program);
    EXPECT_EQ(CountAlone(QStringLiteral("SELECT COUNT(*) FROM Periodos")), 1);
}

INSTANTIATE_TEST_SUITE_P(Messages, EndAtStartupMessageTest,
                         testing::Values(TStartupMessage::ForeignTrigger,
                                         TStartupMessage::UnreadableAliasStore));

// Started by the test below in a second process of this program: the program waits for its user,
// saying now and then that it is still there.
TEST(EndDuringWorkProcess, DISABLED_WaitsForItsUser)
{
    RegisterTestAlias(qEnvironmentVariable(kDataVariable));
    RunAsAUser([](TFrmMain &main, MessageRecorder &) {
        auto *alive = new QTimer(&main);
        QObject::connect(alive, &QTimer::timeout, [] { Tell("alive"); });
        alive->start(20);
        Tell("ready");
    });
}

// Started under nohup, the program outlives the terminal it was started from, and still ends well
// when it is told to end.
TEST_F(EndDuringWorkTest, StartedUnderNohupTheProgramRunsOnAtSighupAndEndsAtSigterm)
{
    AddSeason("2004-05");
    LeaveData();

    TProgramProcess program("EndDuringWorkProcess.DISABLED_WaitsForItsUser",
                            {{kDataVariable, TestDataFolder()}}, QStringLiteral("nohup"));
    ASSERT_TRUE(program.WaitFor("ready")) << program.Output() << program.Errors();
    program.Signal(SIGHUP);
    program.SkipWhatIsPrinted();
    // Caught, the signal would have ended it within a pass of its event loop.
    for (int look = 0; look < 10; ++look)
        ASSERT_TRUE(program.WaitFor("alive")) << "the program ended at SIGHUP\n" << program.Output();
    program.Signal(SIGTERM);
    ExpectEndedWell(program);
}
