/*
 * Copies a season's matches into that season's own matches table. The season is first checked and
 * turned into a table name, and the table is created when it is missing. One query reads the
 * season's matches together with their category and team names. Each match is then looked up in
 * the target by its first four copied fields, and updated or inserted. Everything runs inside one
 * transaction on the database's connection. A match refused as a record is left out and reported,
 * while an engine failure or a lost transaction throws ESeasonCopyError and nothing is committed.
 */
#include "editors/season_copy.h"

#include "platform/core/format.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"

#include <QDate>
#include <QRegularExpression>

#include <iterator>

namespace tav::editors {

namespace {

const QString kTablePrefix = QStringLiteral("Agvnes");
const QString kNoSeason = QStringLiteral("Δεν επιλέξατε περίοδο.\n"
                                         "Επιλέξτε την περίοδο των αγώνων που θα μεταφερθούν.");
const QString kBadSeason = QStringLiteral("Η περίοδος \"%1\" δεν μπορεί να δώσει όνομα σε αρχείο αγώνων.\n"
                                          "Δεκτές μορφές περιόδου: 2004, 2004-05 ή 2004-2005.");
// The arguments are, in order: category name, season, matchday (or kNoMatchday when null), home
// team, away team, and the date as DateToStr gives it.
const QString kMatch = QStringLiteral("%1 %2, αγωνιστική %3, %4 - %5, %6");
const QString kNoMatchday = QStringLiteral("(κενή)");
const QString kCopyStopped = QStringLiteral("Η μεταφορά σταμάτησε στον αγώνα %1: %2\n"
                                            "Δεν μεταφέρθηκε κανένας αγώνας.");

constexpr auto Int = TFieldType::ftInteger;
constexpr auto Small = TFieldType::ftSmallint;

// The fields copied, in the order of the reading statement; the table numbers its own matches.
const char *const kCopied[] = {"DiorgNo",  "Agvnistikh", "Ghpedoyxos", "Filojenoymenh", "Omilos",  "HmGGoals",
                               "HmFGoals", "TelGGoals",  "TelFGoals",  "Date",          "GTeamNo", "FTeamNo",
                               "Time",     "OPAPAr",     "AP1",        "APX",           "AP2"};
// Seventeen fields. GameNo is not among them, so each copied row gets its number from the target
// table.
constexpr int kCopiedCount = int(std::size(kCopied));
// The first four copied fields say which match a row is.
constexpr int kKeyCount = 4;
// Positions of the three names that the season query appends after the seventeen copied columns:
// category at 17, home at 18, away at 19.
enum TNameColumn
{
    kCategoryColumn = kCopiedCount,
    kHomeColumn,
    kAwayColumn,
};
// Indexes into kCopied: 1 is Agvnistikh and 9 is Date. They must move if kCopied is reordered.
constexpr int kMatchdayColumn = 1;
constexpr int kDateColumn = 9;

// The season's matches with the names that tell the user which match is which.
const QString kSeasonMatchesSql =
    QStringLiteral(R"(SELECT %1, "K"."GrName", "H"."GrName", "F"."GrName" FROM "Agvnes" "A" )"
                   R"(JOIN "Diorganvseis" "D" ON "D"."DNo" = "A"."DiorgNo" )"
                   R"(LEFT JOIN "Kathgories" "K" ON "K"."KatNo" = "D"."KatNo" )"
                   R"(LEFT JOIN "PerOmades" "H" ON "H"."RecNo" = "A"."Ghpedoyxos" )"
                   R"(LEFT JOIN "PerOmades" "F" ON "F"."RecNo" = "A"."Filojenoymenh" )"
                   R"(WHERE "D"."Periodos" = ?1 )"
                   R"(ORDER BY "A"."DiorgNo", "A"."Agvnistikh", "A"."Omilos", "A"."Date", "A"."GameNo")");

// Joins the quoted copied field names with commas, each prefixed by the alias. An alias of "A".
// gives "A"."DiorgNo", …; an empty alias gives the bare names used by the insert.
QString Columns(const QString &alias)
{
    QStringList columns;
    for (const char *field : kCopied)
        columns.append(alias + QuoteIdentifier(QString::fromLatin1(field)));
    return columns.join(QStringLiteral(", "));
}

// Statements on the per-season table: the row of a match (an empty key value matches an empty
// field), its update by row id, and a new row.
struct TTargetStatements
{
    // Placeholders ?1 to ?17 follow kCopied's order in all three statements, so one bound list
    // serves each of them. The key compares with IS rather than =, so a null bound value finds a
    // row whose field is null.
    explicit TTargetStatements(const QString &tableName)
    {
        const QString table = QuoteIdentifier(tableName);
        QStringList key;
        QStringList assignments;
        QStringList places;
        for (int i = 0; i < kCopiedCount; ++i) {
            const QString column = QuoteIdentifier(QString::fromLatin1(kCopied[i]));
            if (i < kKeyCount)
                key.append(QStringLiteral("%1 IS ?%2").arg(column).arg(i + 1));
            assignments.append(QStringLiteral("%1 = ?%2").arg(column).arg(i + 1));
            places.append(QStringLiteral("?%1").arg(i + 1));
        }
        // Only the first matching row id is used, even if several rows share the four key fields.
        find = QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1")
                   .arg(table, key.join(QStringLiteral(" AND ")));
        // The row id goes in the placeholder after the copied fields, ?18.
        update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                     .arg(table, assignments.join(QStringLiteral(", ")))
                     .arg(kCopiedCount + 1);
        insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, Columns(QString()), places.join(QStringLiteral(", ")));
    }
    QString find;
    QString update;
    QString insert;
};

// Fills %1 with the A-qualified copied columns, so each row holds 17 copied values and then the
// three names. The season is bound to ?1.
QList<QVariantList> SeasonMatches(DbConnection &connection, const QString &season)
{
    DbConnection::Lease statement =
        connection.Statement(kSeasonMatchesSql.arg(Columns(QStringLiteral("\"A\"."))));
    statement->Bind(1, season);
    return statement->AllRows();
}

QString DescribeMatch(const QVariantList &row, const QString &season)
{
    const QVariant matchday = row.at(kMatchdayColumn);
    const QDate date = QDate::fromString(row.at(kDateColumn).toString(), Qt::ISODate);
    return kMatch.arg(row.at(kCategoryColumn).toString(), season,
                      matchday.isNull() ? kNoMatchday : matchday.toString(), row.at(kHomeColumn).toString(),
                      row.at(kAwayColumn).toString(), DateToStr(date));
}

// Stores one match; true when it was already in the table. Raises the engine's error worded for
// the user.
bool StoreMatch(DbConnection &connection, const TTargetStatements &sql, const QString &tableName,
                const QVariantList &row)
{
    // Drops the three name columns, leaving only the values the target's statements bind.
    const QVariantList values = row.mid(0, kCopiedCount);
    try {
        DbConnection::Lease find = connection.Statement(sql.find);
        find->BindAll(values.mid(0, kKeyCount));
        // A row found means the match is already in the table: all seventeen fields are
        // overwritten at that row id.
        if (find->Step()) {
            const qint64 rowId = find->Int64(0);
            // The select is reset before the same table is written, so it is no longer mid-step
            // during the update.
            find->Reset();
            DbConnection::Lease update = connection.Statement(sql.update);
            update->BindAll(values);
            update->Bind(kCopiedCount + 1, rowId);
            update->Execute();
            return true;
        }
        DbConnection::Lease insert = connection.Statement(sql.insert);
        insert->BindAll(values);
        insert->Execute();
        return false;
    } catch (const EDBEngineError &error) {
        RaiseWriteError(error, tableName);
    }
}

} // namespace

QString LeftOutMessage(const QList<TLeftOutMatch> &leftOut)
{
    QString text = QStringLiteral("Δεν μεταφέρθηκαν %1 αγώνες:").arg(leftOut.size());
    for (const TLeftOutMatch &match : leftOut)
        text += QLatin1Char('\n') + match.Match + QStringLiteral(": ") + match.Reason;
    return text;
}

// Blank or whitespace-only input gets the "no season" text. The pattern is matched against the
// untrimmed text, so " 2004" is refused as a bad form. "2004", "2004-05" and "2004-2005" pass;
// "2004-5" and "04-05" do not.
QString SeasonRefusal(const QString &season)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}(-([0-9]{2}|[0-9]{4}))?$"));
    if (season.trimmed().isEmpty())
        return kNoSeason;
    if (!form.match(season).hasMatch())
        return kBadSeason.arg(season);
    return QString();
}

// Only called on accepted seasons. "2004-2005" gives Agvnes20042005.
QString SeasonTableName(const QString &season)
{
    return kTablePrefix + QString(season).remove(QLatin1Char('-'));
}

// The matchday field is the one marked required, which is why a match without a matchday can be
// refused as a record. GameNo is auto-incremented by the table.
TTableDef SeasonTableDef(const QString &tableName)
{
    constexpr auto Float = TFieldType::ftFloat;
    return {tableName,
            {{"DiorgNo", Int},
             {"Agvnistikh", Small, 0, true},
             {"Ghpedoyxos", Int},
             {"Filojenoymenh", Int},
             {"Omilos", Small},
             {"GameNo", TFieldType::ftAutoInc},
             {"HmGGoals", Small},
             {"HmFGoals", Small},
             {"TelGGoals", Small},
             {"TelFGoals", Small},
             {"Date", TFieldType::ftDate},
             {"GteamNo", Int},
             {"FteamNo", Int},
             {"Time", TFieldType::ftTime},
             {"OPAPAr", Int},
             {"AP1", Float},
             {"APX", Float},
             {"AP2", Float}},
            {{"", "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh;Omilos", ixPrimary},
             {"AutoEnhm1", "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh", 0},
             {"EnhmInd", "DiorgNo;Ghpedoyxos;Filojenoymenh", 0},
             {"GamenoInd", "GameNo", ixCaseInsensitive},
             {"MainInd", "DiorgNo;Agvnistikh;omilos;Date", 0},
             {"DiorgDateInd", "DiorgNo;Date", 0},
             {"DateInd", "Date", ixCaseInsensitive},
             {"GTeamDate", "GTeamNo;Date", 0},
             {"FTeamDate", "FTeamNo;Date", 0},
             {"GNoFNoDateInd", "GteamNo;FTeamNo;date", 0}}};
}

TSeasonCopyResult CopySeasonMatches(TDatabase &database, const QString &season,
                                    const std::function<void(int, int)> &progress,
                                    const std::function<void(const TLeftOutMatch &)> &leftOut)
{
    // The season is checked before any transaction or table exists, so a refused season leaves the
    // database untouched.
    if (const QString refusal = SeasonRefusal(season); !refusal.isEmpty())
        throw ESeasonCopyError(refusal);
    TSeasonCopyResult result;
    result.TableName = SeasonTableName(season);
    DbConnection &connection = database.Connection();
    // Creating the table and every store happen under this guard; only the Commit at the end makes
    // them final.
    TransactionGuard transaction(connection);
    if (!connection.TableExists(result.TableName)) {
        connection.CreateTable(SeasonTableDef(result.TableName));
        result.Created = true;
    }
    const QList<QVariantList> rows = SeasonMatches(connection, season);
    const TTargetStatements sql(result.TableName);
    for (int done = 0; done < rows.size(); ++done) {
        const QVariantList &row = rows.at(done);
        // Each match is one statement: a refused one stores nothing of itself and the copy goes on.
        try {
            // StoreMatch returning true increments Updated, and false increments Inserted.
            ++(StoreMatch(connection, sql, result.TableName, row) ? result.Updated : result.Inserted);
        } catch (const EDatabaseError &error) {
            // The database itself refusing, or a transaction it has ended, would leave every later
            // match out (and store them one by one): the whole copy is undone instead.
            const auto *engine = dynamic_cast<const EDBEngineError *>(&error);
            // Stopping happens on an engine error that is not a record refusal, or on any database
            // error after the transaction has ended. Any other database error while the
            // transaction is still open only leaves this match out.
            if ((engine && !RecordRefused(*engine)) || !database.InTransaction())
                throw ESeasonCopyError(kCopyStopped.arg(DescribeMatch(row, season), error.Message()));
            result.LeftOut.append({DescribeMatch(row, season), error.Message()});
            if (leftOut)
                leftOut(result.LeftOut.constLast());
        }
        // Left-out matches count as done too, so three matches report (1,3), (2,3), (3,3). With no
        // matches progress is never told, yet the table is still created and committed.
        if (progress)
            progress(done + 1, int(rows.size()));
    }
    transaction.Commit();
    return result;
}

} // namespace tav::editors
