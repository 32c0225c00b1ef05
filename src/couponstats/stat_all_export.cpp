#include "couponstats/stat_all_export.h"

#include "coupons/proposal_file.h"
#include "couponstats/page_cells.h"
#include "couponstats/stat_all.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/db/sqlite_statement.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTime>

#include <optional>
#include <utility>

namespace tav::couponstats {

namespace {

const char *const kAcsAlias = "ODBC1";
const char *const kSqlAlias = "Tavrolin_EA";
const char *const kSummaryNoKey = "Το κουπόνι «%1» δεν έχει αριθμό: η εξαγωγή στη βάση %2 δεν έγινε.";
const char *const kSummaryFailed = "Η εξαγωγή του συγκεντρωτικού πίνακα στη βάση %1 δεν έγινε και η βάση "
                                   "έμεινε ως ήταν.\n%2";

// The values of a row for a table's fields, in the order the table names them; a field without a
// value (nullopt) is not sent, so that a found row keeps what it holds there.
using TRowValues = QList<std::optional<QVariant>>;

// Whether an index of the table begins with the key's fields, in any order.
bool KeyIndexed(TDatabase &db, const QString &table, const QStringList &key)
{
    QSet<QString> wanted;
    for (const QString &field : key)
        wanted.insert(field.toLower());
    SqliteStatement indexes(db.Handle(), QStringLiteral("SELECT name FROM pragma_index_list(?)"));
    indexes.BindAll({table});
    while (indexes.Step()) {
        SqliteStatement columns(db.Handle(),
                                QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        columns.BindAll({indexes.Value(0)});
        QSet<QString> leading;
        while (leading.size() < wanted.size() && columns.Step())
            leading.insert(columns.Value(0).toString().toLower());
        if (leading == wanted)
            return true;
    }
    return false;
}

// Every row is found by its key: without an index on it each look-up reads the whole table, and an
// export takes time by the square of its rows. The index is made in the export's own transaction,
// unless one already serves the key; a table that takes none (a database whose schema may not
// change) is still exported, only slower.
void IndexKey(TDatabase &db, const QString &table, const QStringList &key)
{
    if (KeyIndexed(db, table, key))
        return;
    TransactionGuard attempt(db);
    try {
        SqliteStatement create(db.Handle(),
                               QStringLiteral("CREATE INDEX IF NOT EXISTS %1_tavrolin_key ON %1 (%2)")
                                   .arg(table, key.join(QStringLiteral(", "))));
        create.Execute();
        attempt.Commit();
    } catch (const EDatabaseError &) {
        // The guard rolls the attempt back; the export goes on without the index.
    }
}

void Write(DbConnection &connection, const QString &sql, const QVariantList &values)
{
    const DbConnection::Lease statement = connection.Statement(sql);
    statement->BindAll(values);
    statement->Execute();
}

// One outside table, written row by row by its key: the first row of the key (a null key value
// matching a null field) is updated in place, else the values are inserted. The statements' texts
// are made once for each set of fields sent, and the statements come prepared from the
// connection's pool, so that a row costs what the same statements written by hand would.
class TKeyedTable
{
public:
    // readBack: the field whose value Store returns (the identifier the database gave the row);
    // empty for none.
    TKeyedTable(TDatabase &db, QString table, QStringList fields, const QStringList &key,
                QString readBack = QString())
        : db_(db), table_(std::move(table)), fields_(std::move(fields)), readBack_(std::move(readBack))
    {
        QStringList tests;
        for (const QString &field : key)
            tests.append(field + QStringLiteral(" IS ?"));
        const QString keyTest = tests.join(QStringLiteral(" AND "));
        find_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                    .arg(readBack_.isEmpty() ? QStringLiteral("rowid") : readBack_, table_, keyTest);
        firstOfKey_ =
            QStringLiteral("(SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1)").arg(table_, keyTest);
        readInserted_ =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()").arg(readBack_, table_);
        IndexKey(db_, table_, key);
    }

    QVariant Store(const QVariantList &key, const TRowValues &values)
    {
        quint32 sent = 0;
        QVariantList bound;
        for (qsizetype field = 0; field < values.size(); ++field) {
            if (values[field]) {
                sent |= 1u << field;
                bound.append(*values[field]);
            }
        }
        const TTexts &texts = Texts(sent);
        DbConnection &connection = db_.Connection();
        if (readBack_.isEmpty()) {
            const qint64 changesBefore = connection.ChangeCount();
            Write(connection, texts.updateFirstOfKey, bound + key);
            if (connection.ChangeCount() == changesBefore)
                Write(connection, texts.insert, bound);
            return QVariant();
        }
        std::optional<qint64> rowid;
        QVariant read;
        {
            const DbConnection::Lease find = connection.Statement(find_);
            find->BindAll(key);
            if (find->Step()) {
                rowid = find->Int64(0);
                read = find->Value(1);
            }
        }
        if (rowid) {
            Write(connection, texts.updateRow, bound + QVariantList{*rowid});
            return read;
        }
        Write(connection, texts.insert, bound);
        const DbConnection::Lease inserted = connection.Statement(readInserted_);
        inserted->Step();
        return inserted->Value(0);
    }

private:
    struct TTexts
    {
        QString updateRow;        // the row of a rowid
        QString updateFirstOfKey; // the first row of the key
        QString insert;
    };

    const TTexts &Texts(quint32 sent)
    {
        const auto found = texts_.constFind(sent);
        if (found != texts_.cend())
            return *found;
        QStringList names;
        for (qsizetype field = 0; field < fields_.size(); ++field)
            if (sent & (1u << field))
                names.append(fields_[field]);
        QStringList sets;
        for (const QString &name : std::as_const(names))
            sets.append(name + QStringLiteral(" = ?"));
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ").arg(table_, sets.join(QStringLiteral(", ")));
        const QStringList marks(names.size(), QStringLiteral("?"));
        return *texts_.insert(
            sent, {update + QStringLiteral("?"), update + firstOfKey_,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table_, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))});
    }

    TDatabase &db_;
    QString table_;
    QStringList fields_;
    QString readBack_;
    QString find_;
    QString firstOfKey_;
    QString readInserted_;
    QHash<quint32, TTexts> texts_;
};

QVariant Odds(const QString &cell)
{
    return IsBlankText(cell) ? 1.0 : StrToFloat(cell.trimmed());
}

QVariant NullWhenBlank(const QString &cell)
{
    return IsBlankText(cell) ? QVariant() : QVariant(cell.trimmed());
}

// The key text of the competition cell: a blank cell finds the rows stored without one.
QVariant Diorg(const QStringList &row)
{
    return IsBlankText(CellOf(row, kDiorgColumn)) ? QVariant() : QVariant(CellOf(row, kDiorgColumn));
}

// The values of a match's competition, date, time, home and away (each sent only when its cell
// is not blank) and its three odds, in that order.
TRowValues MatchValues(const QStringList &row)
{
    const auto unlessBlank = [&](int col, const auto &value) -> std::optional<QVariant> {
        if (IsBlankText(CellOf(row, col)))
            return std::nullopt;
        return QVariant(value());
    };
    const QString date = CellOf(row, 3).trimmed();
    const QString time = CellOf(row, 4).trimmed();
    return {unlessBlank(kDiorgColumn, [&] { return CellOf(row, kDiorgColumn); }),
            unlessBlank(3, [&] { return StrToDate(date).toString(Qt::ISODate); }),
            unlessBlank(4, [&] { return StrToTime(time).toString(QStringLiteral("HH:mm:ss")); }),
            unlessBlank(5, [&] { return CellOf(row, 5); }),
            unlessBlank(6, [&] { return CellOf(row, 6); }),
            Odds(CellOf(row, kOdd1Column)),
            Odds(CellOf(row, kOddXColumn)),
            Odds(CellOf(row, kOdd2Column))};
}

QVariant PageValue(const QString &cell)
{
    return IsBlankText(cell) ? QVariant() : QVariant(StrToInt(cell.trimmed()));
}

QVariant AcsSign(const QString &cell)
{
    const QString sign = cell.trimmed();
    if (sign.isEmpty())
        return {};
    if (sign == QStringLiteral("X") || sign == QStringLiteral("Χ"))
        return 0;
    return StrToInt(sign);
}

void ExportAcs(const QString &coupon, const QStringList &titles, const TPageRows &rows)
{
    TDatabase db;
    OpenOutsideDatabase(db, QString::fromLatin1(kAcsAlias),
                        {QStringLiteral("TLBFILTR"), QStringLiteral("TLBFILTERDITALE")});
    TransactionGuard transaction(db);
    TKeyedTable filter(
        db, QStringLiteral("TLBFILTR"),
        {"arkup", "code", "dior", "dete", "vra", "gip", "fil", "ap1", "apx", "ap2", "sim", "scor"},
        {"arkup", "code", "dior"}, QStringLiteral("id"));
    TKeyedTable detail(db, QStringLiteral("TLBFILTERDITALE"), {"id", "param", "value"}, {"param", "id"});
    const int couponNumber = StrToInt(coupon.trimmed());
    for (const QStringList &row : rows) {
        const int code = StrToInt(CellOf(row, kCodeColumn).trimmed());
        const TRowValues values =
            TRowValues{couponNumber, code} + MatchValues(row) +
            TRowValues{AcsSign(CellOf(row, kSignColumn)), NullWhenBlank(CellOf(row, kStatAllScoreColumn))};
        const QVariant id = filter.Store({couponNumber, code, Diorg(row)}, values);
        for (qsizetype p = 0; p < titles.size(); ++p) {
            const QString cell = CellOf(row, kStatAllFirstPageColumn + int(p));
            // A blank value leaves the value stored before.
            detail.Store(
                {titles[p], id},
                {id, titles[p], IsBlankText(cell) ? std::nullopt : std::optional<QVariant>(PageValue(cell))});
        }
    }
    transaction.Commit();
}

// The parameter number of a page title: the stored one, else one above the highest stored.
QVariant ParamId(TDatabase &db, const QString &title)
{
    const DbConnection::Lease find =
        db.Connection().Statement(QStringLiteral("SELECT PRMID FROM TlbParamid WHERE PRMNAME = ?"));
    find->BindAll({title});
    if (find->Step())
        return find->Value(0);
    SqliteStatement last(db.Handle(), QStringLiteral("SELECT COALESCE(MAX(PRMID), 0) + 1 FROM TlbParamid"));
    last.Step();
    const QVariant next = last.Value(0);
    SqliteStatement insert(db.Handle(),
                           QStringLiteral("INSERT INTO TlbParamid (PRMNAME, PRMID) VALUES (?, ?)"));
    insert.BindAll({title, next});
    insert.Execute();
    return next;
}

void ExportSql(const QString &coupon, const QStringList &titles, const TPageRows &rows)
{
    const QString paramNames = QStringLiteral("TlbParamid");
    TDatabase db;
    OpenOutsideDatabase(
        db, QString::fromLatin1(kSqlAlias),
        {QStringLiteral("TlbKup"), paramNames, QStringLiteral("TlbAgones"), QStringLiteral("TlbParam")});
    TransactionGuard transaction(db);
    IndexKey(db, paramNames, {"PRMNAME"});
    TKeyedTable kups(db, QStringLiteral("TlbKup"), {"ArKup"}, {"ArKup"}, QStringLiteral("KupId"));
    TKeyedTable matches(db, QStringLiteral("TlbAgones"),
                        {"kupId", "agcode", "agdior", "agdate", "agtime", "aggip", "agfil", "AGAPO1",
                         "AGAPOX", "AGAPO2", "agsim", "agscor"},
                        {"kupId", "agcode", "agdior"}, QStringLiteral("AGID"));
    TKeyedTable params(db, QStringLiteral("TlbParam"), {"AGID", "PRMNAMEID", "PRMVALUE"},
                       {"AGID", "PRMNAMEID"});
    const QVariant kupId = kups.Store({coupon}, {coupon});
    // A title keeps its number through the export: it is looked up once.
    QHash<QString, QVariant> paramIds;
    for (const QStringList &row : rows) {
        const int code = StrToInt(CellOf(row, kCodeColumn).trimmed());
        const TRowValues values =
            TRowValues{kupId, code} + MatchValues(row) +
            TRowValues{IsBlankText(CellOf(row, kSignColumn)) ? QVariant()
                                                             : QVariant(CellOf(row, kSignColumn)),
                       NullWhenBlank(CellOf(row, kStatAllScoreColumn))};
        const QVariant agId = matches.Store({kupId, code, Diorg(row)}, values);
        for (qsizetype p = 0; p < titles.size(); ++p) {
            auto paramId = paramIds.constFind(titles[p]);
            if (paramId == paramIds.cend())
                paramId = paramIds.insert(titles[p], ParamId(db, titles[p]));
            params.Store({agId, *paramId},
                         {agId, *paramId, PageValue(CellOf(row, kStatAllFirstPageColumn + int(p)))});
        }
    }
    transaction.Commit();
}

bool Run(const char *alias, const QString &couponName, const QStringList &titles, const TPageRows &rows,
         void (*exporter)(const QString &, const QStringList &, const TPageRows &))
{
    const QString coupon = coupons::CouponNumberOf(couponName);
    if (IsBlankText(coupon)) {
        MessageDlg(QString::fromUtf8(kSummaryNoKey).arg(couponName, QString::fromLatin1(alias)), mtError,
                   {mbOK});
        return false;
    }
    try {
        exporter(coupon, titles, rows);
    } catch (const Exception &error) {
        MessageDlg(QString::fromUtf8(kSummaryFailed).arg(QString::fromLatin1(alias), error.Message()),
                   mtError, {mbOK});
        return false;
    }
    return true;
}

} // namespace

bool ExportStatAllAcs(const QString &couponName, const QStringList &pageTitles, const TPageRows &rows)
{
    return Run(kAcsAlias, couponName, pageTitles, rows, ExportAcs);
}

bool ExportStatAllSql(const QString &couponName, const QStringList &pageTitles, const TPageRows &rows)
{
    return Run(kSqlAlias, couponName, pageTitles, rows, ExportSql);
}

} // namespace tav::couponstats
