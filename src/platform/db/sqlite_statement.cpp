/*
 * Wraps the SQLite C interface for the database layer and turns each failure into an
 * EDBEngineError. That error pairs a message for the user, chosen by result code, with SQLite's
 * own text kept as detail and logged. SqliteStatement owns one prepared statement and finalizes it
 * on destruction. Values are bound before Step, and columns are read only while Step has just
 * returned true. ExecSql runs parameterless text. TransactionGuard wraps work in a savepoint that
 * rolls back unless committed. ReadTransaction opens a transaction for a group of reads only when
 * none is open.
 */
#include "platform/db/sqlite_statement.h"

#include "platform/db/database.h"

#include "platform/db/db_errors.h"
#include "platform/db/stored_time_formats.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <QTime>

#include <sqlite3.h>

#include <atomic>

namespace {

Q_LOGGING_CATEGORY(EngineLog, "tavrolin.db")

const QString DatabaseFileText = QStringLiteral("\nΑρχείο της βάσης δεδομένων: %1");
const QString OtherErrorText =
    QStringLiteral("Η βάση δεδομένων δεν εκτέλεσε την εργασία (σφάλμα %1).\n"
                   "Δοκιμάστε ξανά· αν το σφάλμα επαναληφθεί, κλείστε και ανοίξτε ξανά το πρόγραμμα.");

// What the user reads for the common failures of the storage engine: what happened and what to
// do about it, without SQLite's own words.
QString EngineErrorText(int resultCode)
{
    // Extended codes carry the primary code in their low byte. For example SQLITE_BUSY_SNAPSHOT,
    // 517, masks to 5, SQLITE_BUSY, so variants share one message.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral(
            "Η βάση δεδομένων είναι κλειδωμένη: τη χρησιμοποιεί αυτή τη στιγμή άλλο πρόγραμμα.\n"
            "Κλείστε το άλλο πρόγραμμα και δοκιμάστε ξανά.");
    case SQLITE_READONLY:
        return QStringLiteral(
            "Δεν γίνεται εγγραφή στη βάση δεδομένων: το αρχείο της ή ο φάκελός του είναι μόνο "
            "για ανάγνωση.\n"
            "Ελέγξτε τα δικαιώματα του αρχείου και του φακέλου και δοκιμάστε ξανά.");
    case SQLITE_FULL:
        return QStringLiteral("Οι αλλαγές δεν χωρούν στη βάση δεδομένων: ο δίσκος είναι γεμάτος.\n"
                              "Ελευθερώστε χώρο στον δίσκο και δοκιμάστε ξανά.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral(
            "Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο ή δεν είναι αρχείο βάσης "
            "δεδομένων.\n"
            "Επαναφέρετε τα δεδομένα από αντίγραφο ασφαλείας (Βοηθητικά, Επαναφορά (Restore) "
            "Αρχείων).");
    case SQLITE_CANTOPEN:
        return QStringLiteral(
            "Δεν ανοίγει ο φάκελος ή το αρχείο της βάσης δεδομένων.\n"
            "Ελέγξτε ότι ο φάκελος δεδομένων υπάρχει και έχετε πρόσβαση σε αυτόν, και ότι η "
            "συντόμευση της βάσης δεδομένων (πρόγραμμα ormandel) δείχνει σε αυτόν.");
    case SQLITE_IOERR:
        return QStringLiteral("Η ανάγνωση ή η εγγραφή του αρχείου της βάσης δεδομένων απέτυχε.\n"
                              "Ελέγξτε τον δίσκο ή τη σύνδεση με τον φάκελο δεδομένων και δοκιμάστε ξανά.");
    case SQLITE_PERM:
        return QStringLiteral("Το σύστημα δεν επιτρέπει την πρόσβαση στη βάση δεδομένων.\n"
                              "Ελέγξτε τα δικαιώματα του αρχείου και του φακέλου του.");
    default:
        // Shows the full code it was given, not the masked one.
        return OtherErrorText.arg(resultCode);
    }
}

// "yyyy-MM-dd" of a date of the years 1 to 9999 written into `text`, as Qt's ISO form has it;
// false for other dates. Written by hand: Qt formats through printf, and keyed look-ups bind a
// date per row, often several.
bool IsoDateText(const QDate &date, char (&text)[11])
{
    // The output has exactly four year digits, so only years 1 to 9999 fit. Any other date goes to
    // Qt's own formatting in Bind.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return false;
    // Writes value right to left into width digits, padding with zeros. Month 3 at width 2 writes
    // '3' at at+1, then '0' at at.
    const auto put = [&text](int at, int value, int width) {
        for (int k = width - 1; k >= 0; --k, value /= 10)
            text[at + k] = char('0' + value % 10);
    };
    put(0, date.year(), 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    text[10] = '\0';
    return true;
}

} // namespace

EDBEngineError SqliteError(sqlite3 *db, int resultCode, const QString &context, const QString &fileName)
{
    // With a connection, its last extended error is used instead of resultCode, so the caller's
    // code only matters when db is null.
    const int extended = db ? sqlite3_extended_errcode(db) : resultCode;
    QString detail =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    if (!context.isEmpty())
        detail += QStringLiteral("\n") + context;
    qCWarning(EngineLog).noquote() << "SQLite error" << extended << detail;
    const char *stored = db ? sqlite3_db_filename(db, "main") : nullptr;
    // When the connection names no main file, the given fileName is shown instead.
    const QString file = stored && *stored ? QString::fromUtf8(stored) : fileName;
    QString message = EngineErrorText(extended);
    // A statement the connection refuses to write with: the connection knows why.
    if (extended == SQLITE_AUTH && db) {
        if (const QString refused = DbConnection::RefusedWrite(db); !refused.isEmpty())
            message = refused;
    }
    if (!file.isEmpty())
        message += DatabaseFileText.arg(file);
    return EDBEngineError(message, extended, detail);
}

void RaiseSqliteError(sqlite3 *db, int resultCode, const QString &context)
{
    throw SqliteError(db, resultCode, context);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql, bool persistent) : db_(db), sql_(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // The persistent flag tells SQLite the statement will be kept and reused. The length is given
    // in bytes, so SQLite needs no terminator scan.
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is finalized before throwing; finalizing a null handle does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        RaiseSqliteError(db, rc, sql);
    }
    // Preparing text that holds only blanks or comments succeeds without making a statement. Such
    // text is refused here so every later call has a handle.
    if (!stmt_)
        throw EDBEngineError(QStringLiteral("Κενή εντολή SQL"), SQLITE_MISUSE);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void SqliteStatement::Bind(int position, const QVariant &value)
{
    int rc = SQLITE_OK;
    // An invalid variant and a null variant of any type both bind NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        // The common kinds are read from the variant's own storage, without a conversion.
        case QMetaType::Int:
            rc = sqlite3_bind_int64(stmt_, position, value.value<int>());
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt_, position, value.value<qint64>());
            break;
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // These go through toLongLong, so a Bool binds as 0 or 1.
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, position, value.value<double>());
            break;
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bytes dies at
            // the end of this case. The same holds for each text binding below.
            rc = sqlite3_bind_blob64(stmt_, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            char text[11];
            // The fast path fills a stack buffer of 10 characters plus a terminator. Dates outside
            // 1 to 9999 or invalid dates fall back to Qt's ISO form.
            rc = IsoDateText(value.toDate(), text)
                     ? sqlite3_bind_text(stmt_, position, text, 10, SQLITE_TRANSIENT)
                     : sqlite3_bind_text(stmt_, position,
                                         value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                         SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime:
            rc = sqlite3_bind_text(stmt_, position,
                                   value.toTime().toString(StoredTimeFormat).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text(stmt_, position,
                                   value.toDateTime().toString(StoredDateTimeFormat).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            // Any other type is bound as its QString form in UTF-8, with the byte length given
            // explicitly.
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, position, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    // The statement's text goes into the error as its context.
    if (rc != SQLITE_OK)
        RaiseSqliteError(db_, rc, sql_);
}

void SqliteStatement::BindAll(const QVariantList &values, int firstPosition)
{
    // values.at(i) goes to position firstPosition + i, so the default fills 1, 2, 3 and so on.
    for (int i = 0; i < values.size(); ++i)
        Bind(firstPosition + i, values.at(i));
}

void SqliteStatement::BindInt64(int position, qint64 value)
{
    const int rc = sqlite3_bind_int64(stmt_, position, value);
    if (rc != SQLITE_OK)
        RaiseSqliteError(db_, rc, sql_);
}

int SqliteStatement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before the throw so a failed run does not stay open holding its
    // locks.
    sqlite3_reset(stmt_);
    RaiseSqliteError(db_, rc, sql_);
}

void SqliteStatement::Execute()
{
    // Rows are stepped through and discarded until SQLITE_DONE; an error throws from Step.
    while (Step()) {
    }
}

void SqliteStatement::Reset()
{
    // The bindings stay, so a statement can run again with them unchanged. ClearBindings sets them
    // all to NULL.
    sqlite3_reset(stmt_);
}

void SqliteStatement::ClearBindings()
{
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString SqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString SqliteStatement::ColumnDeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(stmt_, column));
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool SqliteStatement::IsInteger(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

std::int64_t SqliteStatement::Int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::Double(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString SqliteStatement::Text(int column) const
{
    // sqlite3_column_text is called before sqlite3_column_bytes, so the count is the byte length
    // of the UTF-8 form it just produced.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

const unsigned char *SqliteStatement::TextBytes(int column) const
{
    return sqlite3_column_text(stmt_, column);
}

int SqliteStatement::Bytes(int column) const
{
    return sqlite3_column_bytes(stmt_, column);
}

QByteArray SqliteStatement::Blob(int column) const
{
    // The pointer is taken before the size for the same reason as in Text.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

QList<QVariantList> SqliteStatement::AllRows()
{
    QList<QVariantList> rows;
    while (Step()) {
        QVariantList row;
        // The column count is read again for each row; each row's values come from Value.
        row.reserve(ColumnCount());
        for (int column = 0; column < ColumnCount(); ++column)
            row.append(Value(column));
        rows.append(row);
    }
    return rows;
}

QVariant SqliteStatement::Value(int column) const
{
    // The type is that of the value stored in the current row, so one column may give different
    // variant types from row to row.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(Int64(column)));
    case SQLITE_FLOAT:
        return QVariant(Double(column));
    case SQLITE_TEXT:
        return QVariant(Text(column));
    case SQLITE_BLOB:
        return QVariant(Blob(column));
    default:
        return QVariant();
    }
}

void ExecSql(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    // SQLite's message is freed at once. The raised error reads the message again from the
    // connection through sqlite3_errmsg.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        RaiseSqliteError(db, rc, sql);
}

namespace {

// Atomic, so guards made on several threads still get distinct names, tg0, tg1 and so on.
std::atomic<unsigned> savepointCounter{0};

} // namespace

TransactionGuard::TransactionGuard(sqlite3 *db)
    : db_(db), name_(QStringLiteral("tg%1").arg(savepointCounter.fetch_add(1)))
{
    // Outside a transaction a savepoint opens one; inside one it nests.
    ExecSql(db_, QStringLiteral("SAVEPOINT ") + name_);
}

// A guard on a connection takes its statements prepared from the connection's pool, which a
// write of a few rows (one matchday's table) would otherwise spend more time parsing than
// writing. Its savepoints all share one name: guards end in the reverse order of their making,
// and a name stands for the latest savepoint that has it, so each guard still ends its own.
TransactionGuard::TransactionGuard(DbConnection &connection)
    : db_(connection.Handle()), connection_(&connection), name_(QStringLiteral("tav_guard"))
{
    // Runs a prepared statement the connection hands back for this text.
    connection_->Statement(QStringLiteral("SAVEPOINT tav_guard"))->Execute();
}

TransactionGuard::TransactionGuard(TDatabase &database) : TransactionGuard(database.Connection()) {}

TransactionGuard::~TransactionGuard()
{
    // Set only after a commit succeeds, so a Commit that throws still leaves the rollback to run
    // here.
    if (done_)
        return;
    // Never throws from a destructor: a failed rollback leaves SQLite's own recovery to act.
    if (!connection_) {
        // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE that follows
        // removes it. Errors are ignored.
        sqlite3_exec(db_,
                     (QStringLiteral("ROLLBACK TO ") + name_ + QStringLiteral("; RELEASE ") + name_)
                         .toUtf8()
                         .constData(),
                     nullptr, nullptr, nullptr);
        return;
    }
    try {
        // Both statements are stepped once and their result codes ignored. Any exception from
        // fetching them is swallowed below.
        sqlite3_step(connection_->Statement(QStringLiteral("ROLLBACK TO tav_guard"))->Handle());
        sqlite3_step(connection_->Statement(QStringLiteral("RELEASE tav_guard"))->Handle());
    } catch (...) {
        // The file closed meanwhile: nothing is left to roll back.
    }
}

void TransactionGuard::Commit()
{
    // If Execute throws, done_ stays false, and the destructor rolls back.
    if (connection_)
        connection_->Statement(QStringLiteral("RELEASE tav_guard"))->Execute();
    else
        ExecSql(db_, QStringLiteral("RELEASE ") + name_);
    done_ = true;
}

ReadTransaction::ReadTransaction(DbConnection &connection) : connection_(&connection)
{
    // BEGIN and COMMIT come prepared from the connection's pool: parsing them again for every
    // group of look-ups would cost about what the look-ups themselves do.
    if (sqlite3_get_autocommit(connection.Handle()) != 0)
        began_ = sqlite3_step(connection.Statement(QStringLiteral("BEGIN"))->Handle()) == SQLITE_DONE;
}

ReadTransaction::~ReadTransaction()
{
    // Never throws from a destructor; a commit that fails ends the transaction by rolling back,
    // which loses nothing of a transaction that only read.
    try {
        sqlite3 *db = connection_->Handle();
        // Returns when this object opened nothing, or when the transaction has already ended, for
        // example by a rollback after an error. In both cases autocommit is back on.
        if (!began_ || sqlite3_get_autocommit(db) != 0)
            return;
        // A failed COMMIT is followed by ROLLBACK so the connection never stays inside the
        // transaction.
        if (sqlite3_step(connection_->Statement(QStringLiteral("COMMIT"))->Handle()) != SQLITE_DONE)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } catch (...) {
        // The file closed meanwhile: nothing is left to end.
    }
}
