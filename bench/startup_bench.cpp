// The program's start-up on a real-size collection: every season of the top league of three
// countries (73 seasons each, 16, 18 and 20 teams; about 67,000 matches), from the start-up
// sequence to the main window painted with the start-up selection on it, offscreen, the splash
// answered as soon as its loop runs; the first start-up of the process apart from the later ones.
// Beside it the direct SQL of what start-up reads. The budget is 200 ms for the start-up.
#include "app/main_form.h"
#include "app/sel_opt_dlg.h"
#include "app/splash_form.h"
#include "app/startup.h"
#include "data/data_module.h"
#include "league_database.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/fonts.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/settings_flush.h"
#include "platform/ui/window_placement.h"
#include "program_folder.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

int StartupTeamsOf(int league)
{
    return 14 + 2 * league;
}

TLeagueShape StartupShape()
{
    TLeagueShape shape;
    shape.seasons = FullOrQuick(73, 4);
    shape.leagues = 3;
    shape.firstYear = 1950;
    shape.teamsOf = StartupTeamsOf;
    shape.spanSeasonNames = true;
    shape.countryPerLeague = true;
    return shape;
}

// The program folder with its database, filled once through the data module's schema and closed
// again, so that every start-up opens it as the program does.
class StartupCollection
{
public:
    StartupCollection()
    {
        dataFolder_ = UseBenchProgramFolder(folder_.path());
        qputenv("XDG_CONFIG_HOME", (folder_.path() + QStringLiteral("/config")).toLocal8Bit());
        // The program reads its AUTO list from its current folder when it starts.
        QDir::setCurrent(folder_.path());
        QFile list(folder_.path() + QStringLiteral("/KUP_STAT_PARAM.txt"));
        if (!list.open(QIODevice::WriteOnly))
            std::exit(1);
        const TLeagueShape shape = StartupShape();
        TScores scores;
        StoreLeagues(TavrolinDM().TavrolinDb.Handle(), shape,
                     {.club = [](int league, int club) -> TClubNames {
                          return {QStringLiteral("Ομάδα %1-%2").arg(league).arg(club),
                                  QStringLiteral("CLUB %1-%2").arg(league).arg(club)};
                      },
                      .entries = TEntryColumns::Names,
                      .match = [&](const TFixture &f) { return PlayedMatch(shape, f, scores); }});
        DestroyLongLived();
    }

    QString DatabaseFile() const { return dataFolder_ + QStringLiteral("/tavrolin.sqlite"); }

private:
    QTemporaryDir folder_;
    QString dataFolder_;
};

StartupCollection &Collection()
{
    static StartupCollection collection;
    return collection;
}

// The milliseconds of every timed run, by the benchmark's name (the windows' teardown after each
// start-up is left out).
std::map<std::string, std::vector<double>> &StartupTimes()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

void RecordTime(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    StartupTimes()[name].push_back(seconds * 1e3);
}

// One start-up, timed from the start-up sequence to the main window painted with the start-up
// selection on it; the windows and the data module go again afterwards, untimed.
double TimedStartup(benchmark::State &state, const MessageRecorder &messages)
{
    QTimer splashClicker;
    splashClicker.setInterval(0);
    QObject::connect(&splashClicker, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *splash = qobject_cast<TSplash *>(window); splash && splash->isVisible())
                splash->FormClick();
    });
    splashClicker.start();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TFrmMain> main = tav::app::StartTavrolin();
    main->Timer1->stop();
    QApplication::processEvents();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!SelOptDlg()->isVisible() || messages.Count() > 0)
        state.SkipWithError("the main window came up without the start-up selection");
    splashClicker.stop();
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DestroyLongLived();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed.count();
}

// The first start-up of the process, as the program meets it: Qt's fonts, style, icons and
// translations are loaded for the first time on the way.
void BM_Startup_First(benchmark::State &state)
{
    Collection();
    MessageRecorder messages;
    for (auto _ : state)
        RecordTime(state, "first start-up", TimedStartup(state, messages));
}
BENCHMARK(BM_Startup_First)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Start-ups after the first, each with the program's windows and data module made anew.
void BM_Startup_Program(benchmark::State &state)
{
    Collection();
    MessageRecorder messages;
    for (auto _ : state)
        RecordTime(state, "later start-ups", TimedStartup(state, messages));
}
BENCHMARK(BM_Startup_Program)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MinSeconds<3>);

void StepAll(sqlite3 *db, const char *sql, const QVariantList &values = {})
{
    SqliteStatement statement(db, QString::fromUtf8(sql));
    statement.BindAll(values);
    while (statement.Step())
        benchmark::DoNotOptimize(statement.Int64(0));
}

// What start-up reads, as plain statements on a connection of its own: the matches' keys in the
// order the match list keeps them, the competitions with the last one's category and season, the
// categories, seasons and countries the lists show, and the current competition's teams.
void BM_Startup_Sql(benchmark::State &state)
{
    const QByteArray file = Collection().DatabaseFile().toUtf8();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::exit(1);
        StepAll(db, "SELECT rowid FROM Agvnes ORDER BY DiorgNo, Agvnistikh, Omilos, \"Date\", rowid");
        qint64 dNo = 0;
        qint64 katNo = 0;
        {
            SqliteStatement last(
                db, QStringLiteral("SELECT DNo, KatNo FROM Diorganvseis ORDER BY DNo DESC LIMIT 1"));
            if (last.Step()) {
                dNo = last.Int64(0);
                katNo = last.Int64(1);
            }
        }
        StepAll(db, "SELECT rowid, Periodos FROM Diorganvseis WHERE KatNo = ?1 ORDER BY DNo", {katNo});
        StepAll(db, "SELECT rowid, GrName FROM Kathgories ORDER BY GrName");
        StepAll(db, "SELECT rowid, Periodos FROM Periodos ORDER BY Periodos DESC");
        StepAll(db, "SELECT rowid, Name FROM Krath ORDER BY Name");
        StepAll(db, "SELECT rowid, GrName FROM PerOmades WHERE DiorNo = ?1 ORDER BY DiorNo", {dNo});
        sqlite3_close(db);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        RecordTime(state, "direct SQL", elapsed.count());
    }
}
BENCHMARK(BM_Startup_Sql)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MinSeconds<1>);

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Each kind of run's median and slowest, and the start-ups as multiples of the direct SQL.
void PrintStartupSummary()
{
    const auto sql = StartupTimes().find("direct SQL");
    if (sql == StartupTimes().end())
        return;
    const double direct = Median(sql->second);
    std::printf("\n%-16s %6s %12s %12s %9s\n", "start-up", "runs", "median ms", "slowest ms", "vs SQL");
    for (const char *name : {"first start-up", "later start-ups", "direct SQL"}) {
        const auto times = StartupTimes().find(name);
        if (times == StartupTimes().end())
            continue;
        const double median = Median(times->second);
        std::printf("%-16s %6zu %12.1f %12.1f %8.1fx\n", name, times->second.size(), median,
                    *std::max_element(times->second.begin(), times->second.end()), median / direct);
    }
    std::printf("start-up to the usable main window: at most 200 ms\n");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    InstallQtTranslation();
    InstallWindowPlacement();
    InstallSettingsFlush();
    InstallFontSubstitutes();
    return RunBenchmarksThenSummary(argc, argv, PrintStartupSummary);
}
