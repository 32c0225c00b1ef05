/*
 * Implements TFilterTable, the SQLite fixture that the filter harnesses check generated WHERE
 * conditions against. The constructor opens a private in-memory database, registers the Greek
 * collation and builds table F; the destructor closes the database. CheckCondition wraps a
 * condition in a count query, binds the values in order and steps it once. Each stage reports
 * through FUZZ_CHECK, so the first thing that goes wrong stops the run with the condition and
 * SQLite's message.
 */
#include "sql_check.h"

#include "fuzz_support.h"

#include "platform/db/greek_collation.h"

#include <sqlite3.h>

namespace tav::fuzz {

TFilterTable::TFilterTable()
{
    FUZZ_CHECK(sqlite3_open(":memory:", &db_) == SQLITE_OK, QStringLiteral("in-memory database"));
    // This must come before any condition is prepared, since SQLite resolves collation names while
    // preparing a statement.
    RegisterGreekCollation(db_);
    // The second row holds an empty name and NULL in every other column, so each column carries
    // both a real value and a NULL. The names with spaces need their double quotes.
    const char *setUp =
        "CREATE TABLE F (\"Name\" TEXT, \"Qty\" INTEGER, \"Amount\" REAL, \"Unit Price\" REAL,"
        " \"Day\" TEXT, \"At\" TEXT, \"Stamp\" TEXT, \"Flag\" INTEGER, \"Notes\" TEXT);"
        "INSERT INTO F VALUES ('Ολυμπιακός', 2, 1.5, 4, '2005-03-12', '15:30:00',"
        " '2005-03-12T15:30:00', 1, 'a');"
        "INSERT INTO F VALUES ('', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
    FUZZ_CHECK(sqlite3_exec(db_, setUp, nullptr, nullptr, nullptr) == SQLITE_OK, QStringLiteral("table F"));
}

TFilterTable::~TFilterTable()
{
    sqlite3_close(db_);
}

void TFilterTable::CheckCondition(const QString &condition, const QVariantList &values) const
{
    const QByteArray sql = ("SELECT count(*) FROM F WHERE " + condition).toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, &tail);
    FUZZ_CHECK(prepared == SQLITE_OK && statement,
               condition + " / " + QString::fromUtf8(sqlite3_errmsg(db_)));
    // sqlite3_prepare_v2 compiles only the first statement. A tail that is not blank means the
    // condition held a semicolon followed by more text, which would otherwise be silently skipped.
    FUZZ_CHECK(QByteArray(tail).trimmed().isEmpty(), QStringLiteral("one statement: ") + condition);
    FUZZ_CHECK(sqlite3_bind_parameter_count(statement) == values.size(),
               QStringLiteral("%1 placeholders for %2 values: %3")
                   .arg(sqlite3_bind_parameter_count(statement))
                   .arg(values.size())
                   .arg(condition));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        // SQLite numbers parameters from 1, so the value at index 0 binds to the first
        // placeholder.
        const int at = i + 1;
        switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            sqlite3_bind_int64(statement, at, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(statement, at, value.toDouble());
            break;
        case QMetaType::QString: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray
            // is destroyed when this case ends.
            sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            // Only a null value of any other type passes. It is left unbound, and an unbound
            // parameter reads as NULL in SQLite.
            FUZZ_CHECK(value.isNull(), QStringLiteral("a value of type %1").arg(value.typeName()));
        }
    }
    const int stepped = sqlite3_step(statement);
    // The message is taken before finalize, so the one reported belongs to this step.
    const QString error = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
    // A count(*) query always yields exactly one row, so any other result means evaluating the
    // condition failed at run time.
    FUZZ_CHECK(stepped == SQLITE_ROW, condition + " / " + error);
}

} // namespace tav::fuzz
