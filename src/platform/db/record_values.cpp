/*
 * Keeps a record's field values compactly and turns them back into QVariants on demand. setStored
 * copies a SQLite column into a cell as an integer, a real, inline text, or bytes appended to a
 * shared buffer. set stores numbers in the same cells and other QVariants in a side list. value
 * decodes a cell by its kind and field type, parsing dates and times from text only when read.
 * reuse empties only the cells that were filled, so that a record's memory serves the next record
 * read into it.
 */
#include "platform/db/record_values.h"

#include "platform/db/sqlite_statement.h"
#include "platform/db/stored_time_formats.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Reads exactly count decimal digits as a number, or gives -1 at the first non-digit, so that
// callers can reject a malformed part.
int Digits(const char *text, int count)
{
    int number = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// Text columns of date and time fields are stored as text and become typed values only here, at
// read time; text that cannot be parsed yields an invalid QVariant, which reads as null.
QVariant TextValue(const char *text, int length, TFieldType type)
{
    switch (type) {
    case TFieldType::ftDate: {
        const QDate date = StoredDate(text, length);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case TFieldType::ftTime: {
        const QString value = QString::fromUtf8(text, length);
        // Falls back to hours and minutes alone when the stored format does not match.
        QTime time = QTime::fromString(value, StoredTimeFormat);
        if (!time.isValid())
            time = QTime::fromString(value, QStringLiteral("HH:mm"));
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case TFieldType::ftDateTime: {
        const QString value = QString::fromUtf8(text, length);
        QDateTime dateTime = QDateTime::fromString(value, StoredDateTimeFormat);
        // Stored date-times are taken as UTC; the time spec is set before the validity check, so a
        // failed parse stays invalid.
        dateTime.setTimeSpec(Qt::UTC);
        if (!dateTime.isValid())
            dateTime = QDateTime(QDate::fromString(value.left(10), Qt::ISODate), QTime(0, 0), Qt::UTC);
        return dateTime.isValid() ? QVariant(dateTime) : QVariant();
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

} // namespace

QDate StoredDate(const char *text, int length)
{
    // Fast path for YYYY-MM-DD: the separators sit at offsets 4 and 7, and each part is read as
    // fixed digits without building a QString. Anything else goes through Qt's ISO parser on the
    // first ten characters.
    if (length >= 10 && text[4] == '-' && text[7] == '-') {
        const int year = Digits(text, 4);
        const int month = Digits(text + 5, 2);
        const int day = Digits(text + 8, 2);
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(QString::fromUtf8(text, length).left(10), Qt::ISODate);
}

TRecordValues::Data &TRecordValues::Detach()
{
    // Takes a private copy of the shared data, or fresh empty data, before releasing the reference
    // held so far.
    Data *own = d_ ? new Data(*d_) : new Data;
    Release();
    d_ = own;
    return *d_;
}

void TRecordValues::resize(int count)
{
    Data &data = Writable();
    // Cells cut off must not be emptied by a later reuse: it empties them all instead.
    if (size_t(count) < data.cells.size())
        data.filled |= quint64(1) << 63;
    data.cells.resize(size_t(count));
}

void TRecordValues::reuse(int count)
{
    Data &data = Writable();
    // An empty cell is read by its kind alone, and only the cells given a value need emptying: a
    // walk reads a few fields of each record.
    if (data.cells.size() != size_t(count) || (data.filled >> 63) != 0) {
        data.cells.resize(size_t(count));
        for (Cell &cell : data.cells)
            cell.kind = Kind::Empty;
    } else {
        // Each pass clears the lowest set bit of filled, and countr_zero gives its index; for
        // example, filled 0b1010 empties cells 1 and 3 and nothing else.
        for (quint64 filled = data.filled; filled != 0; filled &= filled - 1)
            data.cells[size_t(std::countr_zero(filled))].kind = Kind::Empty;
    }
    data.filled = 0;
    // Most records hold no long text: their bytes are left alone.
    if (!data.bytes.isEmpty())
        data.bytes.resize(0);
    data.values.clear();
}

bool TRecordValues::isNull(int index) const
{
    // An index outside the record reads as null rather than failing.
    if (index < 0 || index >= size())
        return true;
    const Cell &cell = d_->cells[size_t(index)];
    return cell.kind == Kind::Empty || (cell.kind == Kind::Value && d_->values[size_t(cell.offset)].isNull());
}

QVariant TRecordValues::value(int index) const
{
    if (index < 0 || index >= size())
        return QVariant();
    const Cell &cell = d_->cells[size_t(index)];
    switch (cell.kind) {
    case Kind::Empty:
        return QVariant();
    // Fields of unknown type keep the full 64-bit integer; other integer fields are narrowed to
    // int, and boolean fields give true for any nonzero value.
    case Kind::Integer:
        switch (cell.type) {
        case TFieldType::ftBoolean:
            return QVariant(cell.integer != 0);
        case TFieldType::ftUnknown:
            return QVariant(cell.integer);
        default:
            return QVariant(int(cell.integer));
        }
    case Kind::Real:
        return QVariant(cell.real);
    case Kind::Text:
        // Text is decoded by field type at this point, so a date held as text is parsed on each
        // read.
        return TextValue(cell.Bytes(d_->bytes), cell.length, cell.type);
    case Kind::Blob:
        return QVariant(d_->bytes.mid(cell.offset, cell.length));
    case Kind::Value:
        return d_->values[size_t(cell.offset)];
    }
    return QVariant();
}

bool TRecordValues::sameCell(int index, const TRecordValues &other) const
{
    if (index < 0 || index >= size() || index >= other.size())
        return false;
    // Two values sharing one data block are equal at every index without comparing the cells.
    if (d_ == other.d_)
        return true;
    const Cell &a = d_->cells[size_t(index)];
    const Cell &b = other.d_->cells[size_t(index)];
    if (a.kind != b.kind || a.type != b.type)
        return false;
    switch (a.kind) {
    case Kind::Empty:
        return true;
    case Kind::Integer:
        return a.integer == b.integer;
    case Kind::Real:
        return a.real == b.real;
    case Kind::Text:
    case Kind::Blob:
        return a.length == b.length &&
               std::memcmp(a.Bytes(d_->bytes), b.Bytes(other.d_->bytes), size_t(a.length)) == 0;
    // Cells holding a set QVariant are never treated as equal, even when their values match.
    case Kind::Value:
        return false;
    }
    return false;
}

void TRecordValues::set(int index, const QVariant &value)
{
    Data &data = Writable();
    Cell &cell = data.Fill(index);
    // Numbers are kept in their cell as read values are, without a place among the values: a
    // record filled field by field (an insert, a query's rows) then costs no allocation per field.
    // A cell that already holds a set value keeps its place.
    // A null of a given type stays as given.
    const bool typedNull = value.isNull() && value.isValid();
    if (cell.kind != Kind::Value && !typedNull) {
        switch (value.typeId()) {
        case QMetaType::Int:
            cell.kind = Kind::Integer;
            cell.type = TFieldType::ftInteger;
            cell.integer = value.toInt();
            return;
        case QMetaType::Bool:
            cell.kind = Kind::Integer;
            cell.type = TFieldType::ftBoolean;
            cell.integer = value.toBool() ? 1 : 0;
            return;
        case QMetaType::Double:
            cell.kind = Kind::Real;
            cell.real = value.toDouble();
            return;
        case QMetaType::UnknownType:
            cell.kind = Kind::Empty;
            return;
        default:
            break;
        }
    }
    if (cell.kind != Kind::Value) {
        cell.kind = Kind::Value;
        cell.offset = int(data.values.size());
        data.values.push_back(value);
        return;
    }
    // Once a cell holds a side value, later values overwrite that entry in place, numbers
    // included, so the list does not grow on repeated sets.
    data.values[size_t(cell.offset)] = value;
}

void TRecordValues::setStored(int index, const SqliteStatement &statement, int column, TFieldType type)
{
    Data &data = Writable();
    Cell &cell = data.Fill(index);
    cell.type = type;
    // One call finds the column; reading its kind and value from it takes no further checks.
    sqlite3_value *value = sqlite3_column_value(statement.Handle(), column);
    // SQLITE_NULL empties the cell whatever the field type, which is how isNull and value then
    // read it.
    const int stored = sqlite3_value_type(value);
    if (stored == SQLITE_NULL) {
        cell.kind = Kind::Empty;
        return;
    }
    // The value is taken in the kind the field reads, SQLite converting as it does for a
    // column of another kind.
    switch (type) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
        cell.kind = Kind::Integer;
        cell.integer = sqlite3_value_int64(value);
        return;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        cell.kind = Kind::Real;
        cell.real = sqlite3_value_double(value);
        return;
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic: {
        const auto *blob = static_cast<const char *>(sqlite3_value_blob(value));
        cell.kind = Kind::Blob;
        cell.length = sqlite3_value_bytes(value);
        cell.offset = int(data.bytes.size());
        data.bytes.append(blob, cell.length);
        return;
    }
    case TFieldType::ftUnknown:
        if (stored == SQLITE_INTEGER) {
            cell.kind = Kind::Integer;
            cell.integer = sqlite3_value_int64(value);
            return;
        }
        if (stored == SQLITE_FLOAT) {
            cell.kind = Kind::Real;
            cell.real = sqlite3_value_double(value);
            return;
        }
        if (stored == SQLITE_BLOB) {
            // A blob in an untyped column is stored as bytes like a blob field, then marked
            // untyped again so that sameCell compares the type the field has.
            setStored(index, statement, column, TFieldType::ftBlob);
            cell.type = TFieldType::ftUnknown;
            return;
        }
        break;
    default:
        break;
    }
    // Per SQLite's rules, the text is fetched before its byte count so that the length matches the
    // converted UTF-8. Text of up to InlineText bytes is kept in the cell itself; longer text is
    // appended to the shared bytes at the recorded offset.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    cell.kind = Kind::Text;
    cell.length = sqlite3_value_bytes(value);
    if (cell.length <= InlineText) {
        std::memcpy(cell.text, text, size_t(cell.length));
        return;
    }
    cell.offset = int(data.bytes.size());
    data.bytes.append(text, cell.length);
}
