// Storing a real-size collection: every season of the top league of three countries (73 seasons
// each, 16, 18 and 20 teams; about 67,000 matches), read competition by competition from text
// result files through the results import into the data module's tables, set against the direct
// SQL of the same work, each side in one transaction: the same rows, with the same checks of the
// data module's rules as plain statements (the team's names, no second entry of a team in a
// competition, no second match of a pairing on a matchday). The goal: at most twice the direct SQL.
#include "data/data_module.h"
#include "editors/result_import.h"
#include "editors/result_text_format.h"
#include "league_database.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tav::editors;

namespace {

constexpr int kStoreCountries = 3;
const int kStoreSeasons = FullOrQuick(73, 4);
// The clubs of a country; each season's league takes its teams from them.
constexpr int kStoreClubs = 26;

int StoreTeamsOf(int country)
{
    return 16 + 2 * country;
}

int StoreClubNo(int country, int club)
{
    return country * 100 + club + 1;
}

QString StoreClubName(int country, int club)
{
    return QStringLiteral("CLUB %1-%2").arg(country + 1).arg(club + 1);
}

struct TStoredMatch
{
    int day = 0;
    int home = 0; // the club's index in its country
    int away = 0;
    QDate date;
    int homeGoals = 0;
    int awayGoals = 0;
};

struct TStoredCompetition
{
    int dNo = 0;
    int country = 0;
    QList<int> clubs;
    QList<TStoredMatch> matches;
    QStringList lines;
};

// A double round by the circle method, a separator line before each matchday.
TStoredCompetition StoreSchedule(int dNo, int country, int season)
{
    TStoredCompetition competition{dNo, country, {}, {}, {}};
    const int teams = StoreTeamsOf(country);
    for (int k = 0; k < teams; ++k)
        competition.clubs.append((season + k) % kStoreClubs);
    const QDate start(1950 + season, 9, 3);
    for (int day = 0; day < 2 * (teams - 1); ++day) {
        const int round = day % (teams - 1);
        const QDate date = start.addDays(7 * day);
        competition.lines.append(QString(32, QLatin1Char('-')) + QString::number(day + 1));
        for (int slot = 0; slot < teams / 2; ++slot) {
            int a = slot == 0 ? teams - 1 : (round + slot) % (teams - 1);
            int b = slot == 0 ? round : (round - slot + teams - 1) % (teams - 1);
            if ((day >= teams - 1) != (slot == 0 && round % 2 == 1))
                std::swap(a, b);
            const TStoredMatch match{day + 1, competition.clubs.at(a), competition.clubs.at(b),
                                     date,    (day + slot) % 4,        (season + slot) % 3};
            competition.matches.append(match);
            competition.lines.append(
                ResultLine(date.toString(QStringLiteral("dd/MM/yyyy")), StoreClubName(country, match.home),
                           StoreClubName(country, match.away), QString::number(match.homeGoals),
                           QString::number(match.awayGoals)));
        }
    }
    return competition;
}

const QList<TStoredCompetition> &StoreCompetitions()
{
    static const QList<TStoredCompetition> competitions = [] {
        QList<TStoredCompetition> made;
        for (int season = 0; season < kStoreSeasons; ++season)
            for (int country = 0; country < kStoreCountries; ++country)
                made.append(StoreSchedule(int(made.size()) + 1, country, season));
        return made;
    }();
    return competitions;
}

QString StoreSeasonName(int season)
{
    return QStringLiteral("%1-%2").arg(1950 + season).arg((51 + season) % 100, 2, 10, QLatin1Char('0'));
}

// Countries, seasons, one league category per country, its clubs and every competition, no
// entries and no matches.
void StoreFill(sqlite3 *db)
{
    ExecSql(db, QStringLiteral("BEGIN"));
    SqliteStatement country(db, QStringLiteral("INSERT INTO Krath (Name) VALUES (?1)"));
    SqliteStatement category(
        db, QStringLiteral("INSERT INTO Kathgories (GrName, Kratos, Typos) VALUES (?1, ?2, 0)"));
    SqliteStatement club(
        db, QStringLiteral("INSERT INTO Omades (KratosNo, Name, EnName, TeamNo) VALUES (?1, ?2, ?3, ?4)"));
    for (int c = 0; c < kStoreCountries; ++c) {
        Run(country, {QStringLiteral("Χώρα %1").arg(c + 1)});
        Run(category, {QStringLiteral("Πρωτάθλημα %1").arg(c + 1), c + 1});
        for (int k = 0; k < kStoreClubs; ++k)
            Run(club, {c + 1, QStringLiteral("Ομάδα %1-%2").arg(c + 1).arg(k + 1), StoreClubName(c, k),
                       StoreClubNo(c, k)});
    }
    SqliteStatement season(db, QStringLiteral("INSERT INTO Periodos VALUES (?1)"));
    for (int s = 0; s < kStoreSeasons; ++s)
        Run(season, {StoreSeasonName(s)});
    SqliteStatement competition(
        db, QStringLiteral("INSERT INTO Diorganvseis (DNo, KatNo, Periodos, Omades, Nikh, "
                           "Isop, Htta, Typos, Rounds, KratosNo) "
                           "VALUES (?1, ?2, ?3, ?4, 3, 1, 0, 0, 2, ?2)"));
    for (const TStoredCompetition &c : StoreCompetitions())
        Run(competition,
            {c.dNo, c.country + 1, StoreSeasonName((c.dNo - 1) / kStoreCountries), StoreTeamsOf(c.country)});
    ExecSql(db, QStringLiteral("COMMIT"));
}

TTavrolinDM &StoreDataModule()
{
    TTavrolinDM &dm = FilledDataModule(StoreFill);
    for (TTable *table : {&dm.Krath, &dm.Omades, &dm.Diorganvseis, &dm.POmades})
        tav::data::OpenIfClosed(*table);
    return dm;
}

// Before each run of a side, untimed: the matches and team entries taken out, and the write-ahead
// log emptied, so that neither side's commits copy what the other side left in it.
void StoreEmpty(TTavrolinDM &dm)
{
    dm.TavrolinDb.Connection().Execute(QStringLiteral("DELETE FROM Agvnes; DELETE FROM PerOmades"));
    dm.TavrolinDb.Connection().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    dm.POmades.Refresh();
}

qint64 StoredMatchCount()
{
    qint64 count = 0;
    for (const TStoredCompetition &c : StoreCompetitions())
        count += c.matches.size();
    return count;
}

void BM_StoreSeasonsThroughImport(benchmark::State &state)
{
    TTavrolinDM &dm = StoreDataModule();
    TResultImport import(dm);
    const TResultLayout layout = TResultLayout::WriterLine(true);
    StoreEmpty(dm);
    WallTimer timer(state, "store through the import");
    for (auto _ : state) {
        // The collection is one piece of work, as the direct SQL stores it: the runs nest in one
        // transaction, each still undone alone when it fails, and the log takes each page once.
        TransactionGuard bulk(dm.TavrolinDb);
        for (const TStoredCompetition &c : StoreCompetitions()) {
            dm.Diorganvseis.Locate(QStringLiteral("DNo"), {c.dNo});
            const TImportSummary summary = import.Run(c.lines, layout, TImportKind::NewCompetition);
            if (summary.Inserted != c.matches.size())
                state.SkipWithError("the import stored another number of matches");
        }
        bulk.Commit();
    }
    state.counters["matches/s"] = benchmark::Counter(double(StoredMatchCount()) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
// Each side stores the collection once per run, into emptied tables, and keeps the best of its runs;
// the runs of the two take turns (see main).
BENCHMARK(BM_StoreSeasonsThroughImport)->Unit(benchmark::kMillisecond)->Apply(FixedRuns<1, 6>)->UseRealTime();

void BM_StoreSeasonsDirectSql(benchmark::State &state)
{
    TTavrolinDM &dm = StoreDataModule();
    sqlite3 *db = dm.TavrolinDb.Handle();
    StoreEmpty(dm);
    WallTimer timer(state, "direct SQL");
    for (auto _ : state) {
        ExecSql(db, QStringLiteral("BEGIN"));
        {
            SqliteStatement names(db, QStringLiteral("SELECT Name, EnName FROM Omades WHERE TeamNo = ?1 "
                                                     "ORDER BY KratosNo, Name, EnName LIMIT 1"));
            SqliteStatement entered(
                db, QStringLiteral("SELECT 1 FROM PerOmades WHERE DiorNo = ?1 AND TeamNo = ?2 "
                                   "AND GrName = ?3 AND EnName = ?4"));
            SqliteStatement enter(
                db, QStringLiteral(
                        "INSERT INTO PerOmades (TeamNo, DiorNo, GrName, EnName) VALUES (?1, ?2, ?3, ?4)"));
            SqliteStatement onMatchday(db, QStringLiteral("SELECT GameNo FROM Agvnes WHERE DiorgNo = ?1 AND "
                                                          "Agvnistikh = ?2 AND Ghpedoyxos = ?3 AND "
                                                          "Filojenoymenh = ?4 LIMIT 1"));
            SqliteStatement insert(db,
                                   QStringLiteral("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, "
                                                  "Filojenoymenh, \"Date\", TelGGoals, TelFGoals, GTeamNo, "
                                                  "FTeamNo) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"));
            for (const TStoredCompetition &c : StoreCompetitions()) {
                QHash<int, qint64> entry;
                for (const int club : c.clubs) {
                    const int teamNo = StoreClubNo(c.country, club);
                    names.BindAll({teamNo});
                    names.Step();
                    const QVariantList teamNames{names.Text(0), names.Text(1)};
                    names.Reset();
                    entered.BindAll({c.dNo, teamNo, teamNames.at(0), teamNames.at(1)});
                    if (entered.Step())
                        state.SkipWithError("a team entered twice");
                    entered.Reset();
                    Run(enter, {teamNo, c.dNo, teamNames.at(0), teamNames.at(1)});
                    entry.insert(club, sqlite3_last_insert_rowid(db));
                }
                for (const TStoredMatch &m : c.matches) {
                    onMatchday.BindAll({c.dNo, m.day, entry.value(m.home), entry.value(m.away)});
                    if (onMatchday.Step())
                        state.SkipWithError("a match stored twice");
                    onMatchday.Reset();
                    Run(insert,
                        {c.dNo, m.day, entry.value(m.home), entry.value(m.away), m.date, m.homeGoals,
                         m.awayGoals, StoreClubNo(c.country, m.home), StoreClubNo(c.country, m.away)});
                }
            }
        }
        ExecSql(db, QStringLiteral("COMMIT"));
    }
    state.counters["matches/s"] = benchmark::Counter(double(StoredMatchCount()) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreSeasonsDirectSql)->Unit(benchmark::kMillisecond)->Apply(FixedRuns<1, 6>)->UseRealTime();

void PrintComparison()
{
    // The goal of the bulk store: at most twice its direct SQL.
    PrintEngineBesideSql("every season", {{"store through the import", "direct SQL"}}, 2);
}

} // namespace

int main(int argc, char **argv)
{
    return RunInterleavedThenSummary(argc, argv, PrintComparison);
}
