#pragma once

#include "platform/db/field_type.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <utility>
#include <vector>

class QDate;
class SqliteStatement;

// The date of a stored date text, "YYYY-MM-DD" (a date-time text starts so), read straight from
// its bytes; invalid when the text holds no date.
QDate StoredDate(const char *text, int length);

// The field values of one record. Values read from the database are kept as SQLite gave them
// (a number, or the bytes of a text) and turned into the field's type only when read: a walk
// that reads a few fields of each record pays for those alone. Copies share their data, through
// one counted block: a cursor that moves copies the record it lands on. The count is a plain one,
// not an atomic one: records stay on the thread of their dataset, as its connection does, and
// every move of a cursor counts one copy up and another down.
class TRecordValues
{
public:
    TRecordValues() = default;
    TRecordValues(const TRecordValues &other) : d_(other.d_)
    {
        if (d_)
            ++d_->ref;
    }
    TRecordValues(TRecordValues &&other) noexcept : d_(std::exchange(other.d_, nullptr)) {}
    TRecordValues &operator=(const TRecordValues &other)
    {
        if (other.d_ != d_) {
            TRecordValues copy(other);
            std::swap(d_, copy.d_);
        }
        return *this;
    }
    TRecordValues &operator=(TRecordValues &&other) noexcept
    {
        std::swap(d_, other.d_);
        return *this;
    }
    ~TRecordValues() { Release(); }

    int size() const { return d_ ? int(d_->cells.size()) : 0; }
    // New places are empty (null).
    void resize(int count);
    // Whether no copy shares these values, so that they may be filled anew without allocating.
    bool reusable() const { return !d_ || d_->ref == 1; }
    // Makes every one of count places empty again, keeping the memory held.
    void reuse(int count);
    // The value in the field's own type (see TField::Value); null out of range.
    QVariant at(int index) const { return value(index); }
    QVariant value(int index) const;
    bool isNull(int index) const;
    // Whether the cell holds what the other's cell of that index holds, told from the two cells
    // alone: a value read from the database and not changed since is. False when the cells
    // cannot tell (their values then can).
    bool sameCell(int index, const TRecordValues &other) const;
    // For an empty cell or one holding an integer (not a flag): true, with the number (0 when empty) and
    // whether it is empty, read without making a value; false for any other cell.
    bool integerAt(int index, qint64 &number, bool &empty) const
    {
        if (index < 0 || index >= size())
            return false;
        const Cell &cell = d_->cells[size_t(index)];
        empty = cell.kind == Kind::Empty;
        // A flag reads as true or false, whatever number it holds.
        if (!empty && (cell.kind != Kind::Integer || cell.type == TFieldType::ftBoolean))
            return false;
        number = empty ? 0 : cell.integer;
        return true;
    }
    void set(int index, const QVariant &value);
    // Keeps column `column` of the statement's current row for a field of this type.
    void setStored(int index, const SqliteStatement &statement, int column, TFieldType type);

private:
    enum class Kind : quint8
    {
        Empty,
        Integer,
        Real,
        Text,
        Blob,
        Value,
    };
    // Texts this short stay in their cell (dates, times, short names).
    static constexpr int InlineText = 16;
    struct Cell
    {
        Kind kind = Kind::Empty;
        TFieldType type = TFieldType::ftUnknown;
        // Longer texts and blobs: where their bytes are in bytes; a set value: its place in values.
        int offset = 0;
        int length = 0;
        union {
            qint64 integer = 0;
            double real;
            char text[InlineText];
        };
        const char *Bytes(const QByteArray &bytes) const
        {
            return length <= InlineText && kind == Kind::Text ? text : bytes.constData() + offset;
        }
    };
    struct Data
    {
        int ref = 1;
        std::vector<Cell> cells;
        QByteArray bytes;
        std::vector<QVariant> values;
        // The cells given a value since they were last emptied, a bit per index; the last bit
        // stands for it and all cells after it.
        quint64 filled = 0;
        Data() = default;
        Data(const Data &other)
            : cells(other.cells), bytes(other.bytes), values(other.values), filled(other.filled)
        {
        }
        Cell &Fill(int index)
        {
            filled |= quint64(1) << std::min(index, 63);
            return cells[size_t(index)];
        }
    };

    void Release()
    {
        if (d_ && --d_->ref == 0)
            delete d_;
        d_ = nullptr;
    }
    // The values about to be written, shared with no copy. A record read anew (a walk's) already
    // owns its values: that check stays inline, as each stored cell asks it.
    Data &Writable()
    {
        if (d_ && d_->ref == 1)
            return *d_;
        return Detach();
    }
    // Gives these values a block of their own: a new one, or a copy of a shared one.
    Data &Detach();

    Data *d_ = nullptr;
};
