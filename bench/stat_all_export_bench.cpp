// The summary's export into the outside database "ODBC1" (TLBFILTR, one row a match, and
// TLBFILTERDITALE, one row a match and page value) of a coupon of 1,000 matches with five page
// values each, into a database that already holds 20 earlier coupons of that size, beside the same
// rows written through the SQLite C API: each match and value updated by its key, or inserted when
// it is missing, in one transaction, with the keys indexed and the statements prepared once. Every
// iteration exports the coupon again over itself. The stored rows of both sides are checked to
// agree.
#include "couponstats/page_columns.h"
#include "couponstats/stat_all.h"
#include "couponstats/stat_all_export.h"
#include "direct_sql.h"
#include "platform/db/alias_store.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_statement.h"
#include "program_folder.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

using namespace tav::couponstats;

namespace {

const int Matches = FullOrQuick(1000, 100);
const int EarlierCoupons = FullOrQuick(20, 2);
constexpr int Coupon = 1234;
const QStringList Titles = {"B2", "ΠA", "ΦA", "DT3", "sg2"};

const char *const Schema =
    "CREATE TABLE TLBFILTR (id INTEGER PRIMARY KEY AUTOINCREMENT, arkup INTEGER, code INTEGER, "
    "dior VARCHAR(10), dete DATETIME, vra DATETIME, gip VARCHAR(40), fil VARCHAR(40), ap1 FLOAT, apx FLOAT, "
    "ap2 FLOAT, sim INTEGER, scor VARCHAR(10));"
    "CREATE TABLE TLBFILTERDITALE (id INTEGER, param VARCHAR(10), value INTEGER)";

QString Diorg(int code)
{
    return QStringLiteral("L%1").arg(code % 40);
}

// A summary row: code, competition, date, time, clubs, odds, sign, score and the page values.
TPageRows SummaryRows()
{
    TPageRows rows;
    for (int code = 1; code <= Matches; ++code) {
        QStringList row(kStatAllFirstPageColumn);
        row[kCodeColumn] = QString::number(code);
        row[kDiorgColumn] = Diorg(code);
        row[3] = QStringLiteral("06/03/2004");
        row[4] = QStringLiteral("17:30");
        row[5] = QStringLiteral("Ομάδα %1").arg(code);
        row[6] = QStringLiteral("Ομάδα %1").arg(code + Matches);
        row[7] = QStringLiteral("1,85");
        row[8] = QStringLiteral("3,10");
        row[9] = QStringLiteral("4,00");
        row[kSignColumn] = QStringLiteral("1");
        row[kStatAllScoreColumn] = QStringLiteral("2-1");
        for (int page = 0; page < Titles.size(); ++page)
            row.append(QString::number((code + page) % 7 - 3));
        rows.append(row);
    }
    return rows;
}

// The outside database as its own tools leave it: the tables and the earlier coupons' rows.
void MakeOutsideDatabase(const QString &file)
{
    sqlite3 *db = nullptr;
    Check(db, sqlite3_open(file.toUtf8().constData(), &db));
    Check(db, sqlite3_exec(db, Schema, nullptr, nullptr, nullptr));
    Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *match =
        Prepare(db, "INSERT INTO TLBFILTR (arkup, code, dior, ap1, apx, ap2) VALUES (?, ?, ?, 2, 3, 4)");
    sqlite3_stmt *value = Prepare(db, "INSERT INTO TLBFILTERDITALE (id, param, value) VALUES (?, ?, 1)");
    for (int coupon = 1; coupon <= EarlierCoupons; ++coupon) {
        for (int code = 1; code <= Matches; ++code) {
            sqlite3_bind_int(match, 1, coupon);
            sqlite3_bind_int(match, 2, code);
            const QByteArray diorg = Diorg(code).toUtf8();
            sqlite3_bind_text(match, 3, diorg.constData(), int(diorg.size()), SQLITE_TRANSIENT);
            Check(db, sqlite3_step(match));
            sqlite3_reset(match);
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            for (const QString &title : Titles) {
                const QByteArray param = title.toUtf8();
                sqlite3_bind_int64(value, 1, id);
                sqlite3_bind_text(value, 2, param.constData(), int(param.size()), SQLITE_TRANSIENT);
                Check(db, sqlite3_step(value));
                sqlite3_reset(value);
            }
        }
    }
    sqlite3_finalize(match);
    sqlite3_finalize(value);
    Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

struct TFiles
{
    QString engine; // reached through the alias, as the summary window reaches it
    QString direct;
};

const TFiles &Files()
{
    static QTemporaryDir folder;
    static const TFiles files = [] {
        UseBenchProgramFolder(folder.path());
        TFiles made{folder.path() + QStringLiteral("/engine.sqlite"),
                    folder.path() + QStringLiteral("/direct.sqlite")};
        MakeOutsideDatabase(made.engine);
        MakeOutsideDatabase(made.direct);
        AliasStore().Add({QStringLiteral("ODBC1"), QStringLiteral("SQLITE"),
                          AliasParamEntry("DATABASE NAME", made.engine)});
        return made;
    }();
    return files;
}

// The coupon's stored rows, in key order: a match's fields, then its page values.
QList<QVariantList> StoredRows(sqlite3 *db)
{
    SqliteStatement read(db,
                         QStringLiteral("SELECT f.code, f.dior, f.dete, f.vra, f.gip, f.fil, f.ap1, f.apx, "
                                        "f.ap2, f.sim, f.scor, d.param, d.value FROM TLBFILTR f JOIN "
                                        "TLBFILTERDITALE d ON d.id = f.id WHERE f.arkup = ? "
                                        "ORDER BY f.code, d.param"));
    read.BindAll({Coupon});
    return read.AllRows();
}

QList<QVariantList> StoredCoupon(const QString &file)
{
    sqlite3 *db = nullptr;
    Check(db, sqlite3_open(file.toUtf8().constData(), &db));
    const QList<QVariantList> rows = StoredRows(db);
    sqlite3_close(db);
    return rows;
}

void BM_SummaryExport(benchmark::State &state)
{
    Files();
    const TPageRows rows = SummaryRows();
    const QString couponName = QStringLiteral("%1_20040305_20040308.kup").arg(Coupon);
    // The engine's connection to the file stays open between the exports, as the direct side's
    // does: the file's opening and closing (the engine's switch to its write-ahead log and back,
    // the same for an export of any size) stays out of the comparison of the writing.
    TDatabase held;
    held.SetAliasName(QStringLiteral("ODBC1"));
    held.Open();
    WallTimer timer(state, "summary export");
    for (auto _ : state) {
        if (!ExportStatAllAcs(couponName, Titles, rows)) {
            std::fprintf(stderr, "the export failed\n");
            std::exit(1);
        }
    }
}

void Bind(sqlite3_stmt *statement, int position, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void BM_KeyedSqlWrites(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    Check(db, sqlite3_open(Files().direct.toUtf8().constData(), &db));
    Check(db, sqlite3_exec(db,
                           "PRAGMA synchronous = NORMAL;"
                           "CREATE INDEX IF NOT EXISTS filter_key ON TLBFILTR (arkup, code, dior);"
                           "CREATE INDEX IF NOT EXISTS detail_key ON TLBFILTERDITALE (param, id)",
                           nullptr, nullptr, nullptr));
    sqlite3_stmt *update =
        Prepare(db, "UPDATE TLBFILTR SET dete = ?4, vra = ?5, gip = ?6, fil = ?7, ap1 = ?8, "
                    "apx = ?9, ap2 = ?10, sim = ?11, scor = ?12 WHERE arkup = ?1 AND code = ?2 "
                    "AND dior = ?3");
    sqlite3_stmt *insert =
        Prepare(db, "INSERT INTO TLBFILTR (arkup, code, dior, dete, vra, gip, fil, ap1, apx, "
                    "ap2, sim, scor) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    sqlite3_stmt *id = Prepare(db, "SELECT id FROM TLBFILTR WHERE arkup = ? AND code = ? AND dior = ?");
    sqlite3_stmt *updateValue =
        Prepare(db, "UPDATE TLBFILTERDITALE SET value = ?3 WHERE param = ?2 AND id = ?1");
    sqlite3_stmt *insertValue =
        Prepare(db, "INSERT INTO TLBFILTERDITALE (id, param, value) VALUES (?1, ?2, ?3)");
    {
        WallTimer timer(state, "keyed SQL writes");
        for (auto _ : state) {
            Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
            for (int code = 1; code <= Matches; ++code) {
                for (sqlite3_stmt *write : {update, insert}) {
                    sqlite3_bind_int(write, 1, Coupon);
                    sqlite3_bind_int(write, 2, code);
                    Bind(write, 3, Diorg(code));
                    Bind(write, 4, QStringLiteral("2004-03-06"));
                    Bind(write, 5, QStringLiteral("17:30:00"));
                    Bind(write, 6, QStringLiteral("Ομάδα %1").arg(code));
                    Bind(write, 7, QStringLiteral("Ομάδα %1").arg(code + Matches));
                    sqlite3_bind_double(write, 8, 1.85);
                    sqlite3_bind_double(write, 9, 3.1);
                    sqlite3_bind_double(write, 10, 4.0);
                    sqlite3_bind_int(write, 11, 1);
                    Bind(write, 12, QStringLiteral("2-1"));
                    Check(db, sqlite3_step(write));
                    sqlite3_reset(write);
                    if (sqlite3_changes(db) > 0)
                        break;
                }
                sqlite3_bind_int(id, 1, Coupon);
                sqlite3_bind_int(id, 2, code);
                Bind(id, 3, Diorg(code));
                Check(db, sqlite3_step(id));
                const sqlite3_int64 matchId = sqlite3_column_int64(id, 0);
                sqlite3_reset(id);
                for (int page = 0; page < Titles.size(); ++page) {
                    for (sqlite3_stmt *write : {updateValue, insertValue}) {
                        sqlite3_bind_int64(write, 1, matchId);
                        Bind(write, 2, Titles[page]);
                        sqlite3_bind_int(write, 3, (code + page) % 7 - 3);
                        Check(db, sqlite3_step(write));
                        sqlite3_reset(write);
                        if (sqlite3_changes(db) > 0)
                            break;
                    }
                }
            }
            Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        }
    }
    for (sqlite3_stmt *statement : {update, insert, id, updateValue, insertValue})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

BENCHMARK(BM_SummaryExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(AsPair);
BENCHMARK(BM_KeyedSqlWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(AsPair);

void PrintComparison()
{
    if (WallTimes().count("summary export") == 0 || WallTimes().count("keyed SQL writes") == 0)
        return;
    const QList<QVariantList> exported = StoredCoupon(Files().engine);
    if (exported.size() != Matches * Titles.size() || exported != StoredCoupon(Files().direct)) {
        std::fprintf(stderr, "the export stored other rows than the keyed statements\n");
        std::exit(1);
    }
    PrintEngineBesideSql("1,000-match summary", {{"summary export", "keyed SQL writes"}});
}

} // namespace

int main(int argc, char **argv)
{
    return RunInterleavedThenSummary(argc, argv, PrintComparison);
}
