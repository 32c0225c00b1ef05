/*
 * Fills one temporary program folder with the three-league collection and points the process's
 * settings and current folder into it. The constructor writes the matches through the data
 * module's connection and then closes it again. Collection() builds this only on its first call.
 */
#include "startup_collection.h"

#include "data/data_module.h"
#include "league_database.h"
#include "platform/core/long_lived.h"
#include "program_folder.h"
#include "quick_run.h"
#include "scores.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

int StartupTeamsOf(int league)
{
    // League 1 gives 16 teams and league 3 gives 20.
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

} // namespace

StartupCollection::StartupCollection()
{
    dataFolder_ = UseBenchProgramFolder(folder_.path());
    qputenv("XDG_CONFIG_HOME", (folder_.path() + QStringLiteral("/config")).toLocal8Bit());
    // The program reads its AUTO list from its current folder when it starts.
    QDir::setCurrent(folder_.path());
    QFile list(folder_.path() + QStringLiteral("/KUP_STAT_PARAM.txt"));
    // The start-up needs this list file, even empty, so the run stops outright when it cannot be
    // made.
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
    // Closing the module here makes each timed start-up open the database afresh.
    DestroyLongLived();
}

StartupCollection &Collection()
{
    static StartupCollection collection;
    return collection;
}
