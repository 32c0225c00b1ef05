/*
 * Writes the final results of a coupon's page rows back into an outside database. The coupon name
 * must give a coupon number, which is the key of every update. Each row with a sign is read into
 * its code, home and away goals and, for over/under, the optional half-time home goals. The whole
 * list of scores is then written into every table of the target inside one transaction. A row that
 * cannot be read stops the update before the database is opened. A failure while writing is
 * reported, and the commit is never reached.
 */
#include "couponstats/final_score_update.h"

#include "coupons/proposal_file.h"
#include "couponstats/page_columns.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/db/sqlite_statement.h"

#include <QVariant>

namespace tav::couponstats {

namespace {

// Page-row columns of the home goals, the away goals and the half-time home goals.
const int kHomeGoals = 42;
const int kAwayGoals = 43;
const int kHalfTimeHome = 44;

const char *const kScoreUpdateNoKey = "Το όνομα κουπονιού «%1» δεν δίνει αριθμό κουπονιού: η ενημέρωση των "
                                      "αποτελεσμάτων δεν έγινε.";
const char *const kScoreUpdateBadRow = "Η γραμμή %1 (κωδικός «%2») δεν έχει ακέραιο %3: η ενημέρωση των "
                                       "αποτελεσμάτων δεν έγινε.";
const char *const kScoreUpdateFailed =
    "Η ενημέρωση των αποτελεσμάτων στη βάση %1 δεν έγινε και οι εγγραφές έμειναν "
    "ως ήταν.\n%2";

// One row with a result, its values read.
struct TScoreRow
{
    // One scored row's values, already checked as whole numbers, ready to be bound to the update
    // statement.
    int code = 0;
    QString sign;
    int home = 0;
    int away = 0;
    QVariant halfTime; // null when the cell is empty
};

// The database alias to open and the tables that all receive the same scores.
struct TTarget
{
    QString alias;
    QStringList tables;
};

TTarget TargetOf(TScoreUpdateTarget target)
{
    // Points results go into one table. Over/under results go into five tables, Anal_va_koup0, 3,
    // 4, 5 and 6.
    if (target == TScoreUpdateTarget::Points)
        return {QStringLiteral("AccAnalKoup"), {QStringLiteral("Anal_va_Koup")}};
    QStringList tables;
    for (int n : {0, 3, 4, 5, 6})
        tables.append(QStringLiteral("Anal_va_koup%1").arg(n));
    return {QStringLiteral("AccOver_Under"), tables};
}

// Reads the rows with a result; false (after the message) when one holds no whole number.
bool ReadRows(TScoreUpdateTarget target, const TPageRows &rows, QList<TScoreRow> &scores)
{
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        TScoreRow score;
        // value() gives an empty text for a short row. A row without a sign has no result, so it
        // is passed over and never checked.
        score.sign = row.value(kSignColumn).trimmed();
        if (score.sign.isEmpty())
            continue;
        // Pairs each number's target with its name for the message; columns is the parallel list
        // of the cells to read.
        const std::pair<int *, const char *> numbers[] = {
            {&score.code, "κωδικό"}, {&score.home, "γκολ γηπεδούχου"}, {&score.away, "γκολ φιλοξενούμενης"}};
        const int columns[] = {kCodeColumn, kHomeGoals, kAwayGoals};
        QString wrong;
        // Stops at the first field that is not a whole number, so the code is reported before the
        // goals.
        for (int i = 0; i < 3 && wrong.isEmpty(); ++i) {
            if (!TryStrToInt(row.value(columns[i]).trimmed(), *numbers[i].first))
                wrong = QString::fromUtf8(numbers[i].second);
        }
        const QString halfTime = row.value(kHalfTimeHome).trimmed();
        int halfTimeGoals = 0;
        // The half-time goals are read only for over/under. An empty cell leaves halfTime null. A
        // non-number is reported only when no earlier field was wrong.
        if (target == TScoreUpdateTarget::OverUnder && !halfTime.isEmpty()) {
            if (TryStrToInt(halfTime, halfTimeGoals))
                score.halfTime = halfTimeGoals;
            else if (wrong.isEmpty())
                wrong = QString::fromUtf8("γκολ ημιχρόνου");
        }
        if (!wrong.isEmpty()) {
            // The row is named by its 1-based position and its raw code cell.
            MessageDlg(QString::fromUtf8(kScoreUpdateBadRow).arg(r + 1).arg(row.value(kCodeColumn), wrong),
                       mtError, {mbOK});
            return false;
        }
        scores.append(score);
    }
    return true;
}

void UpdateTable(TDatabase &database, TScoreUpdateTarget target, const QString &table, qint64 key,
                 const QList<TScoreRow> &scores)
{
    // Points binding order: ?1 coupon number, ?2 code, ?3 home goals, ?4 away goals, ?5 sign.
    const QString points = QStringLiteral("UPDATE %1 SET DENDF = ?3, Dendg = ?4, Dsim = ?5 "
                                          "WHERE DArKup = ?1 AND Dcode = ?2");
    // Over/under writes each goal count twice, ?6 as the total goals, and ?7 as the half-time
    // goals. A null ?7 keeps the stored DAhm through COALESCE.
    const QString overUnder =
        QStringLiteral("UPDATE %1 SET DGgip = ?3, DGgip0 = ?3, DGfil = ?4, DGfil0 = ?4, "
                       "Dsim = ?5, DSg = ?6, DAhm = COALESCE(?7, DAhm) "
                       "WHERE DArKup = ?1 AND Dcode = ?2");
    // The statement is prepared once per table, with the table name put into the text and the
    // values bound per row.
    SqliteStatement update(database.Handle(),
                           (target == TScoreUpdateTarget::Points ? points : overUnder).arg(table));
    for (const TScoreRow &score : scores) {
        // Resetting and clearing the bindings before each row keeps one row's values from carrying
        // into the next execution.
        update.Reset();
        update.ClearBindings();
        // Example: coupon 123, code 5, score 2-1, sign "1" binds 123, 5, 2, 1, "1". Over/under
        // also binds 3 and the half-time value.
        QVariantList values{key, score.code, score.home, score.away, score.sign};
        if (target == TScoreUpdateTarget::OverUnder)
            values << score.home + score.away << score.halfTime;
        update.BindAll(values);
        update.Execute();
    }
}

} // namespace

bool UpdateFinalScores(TScoreUpdateTarget target, const QString &couponName, const TPageRows &rows)
{
    bool numbered = false;
    // A coupon name whose number part is not an integer is refused before any row is read.
    const qint64 key = coupons::CouponNumberOf(couponName).trimmed().toLongLong(&numbered);
    if (!numbered) {
        MessageDlg(QString::fromUtf8(kScoreUpdateNoKey).arg(couponName), mtError, {mbOK});
        return false;
    }
    QList<TScoreRow> scores;
    // Every row is validated before the database is touched, so one bad row writes nothing.
    if (!ReadRows(target, rows, scores))
        return false;
    const TTarget where = TargetOf(target);
    try {
        TDatabase database;
        OpenOutsideDatabase(database, where.alias, where.tables);
        // The guard spans all the tables, so the target's tables are updated together.
        TransactionGuard transaction(database);
        for (const QString &table : where.tables)
            UpdateTable(database, target, table, key, scores);
        // Commit runs only after every table's updates. An exception from any of them jumps past
        // it to the message.
        transaction.Commit();
    } catch (const Exception &error) {
        MessageDlg(QString::fromUtf8(kScoreUpdateFailed).arg(where.alias, error.Message()), mtError, {mbOK});
        return false;
    }
    return true;
}

} // namespace tav::couponstats
