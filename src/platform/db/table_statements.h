#pragma once

#include "platform/db/key_conditions.h"
#include "platform/db/schema.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The statement texts of a table definition, which every table opened on it shares: windows open
// and close tables all the time, and making the texts again costs about what a keyed read does.
namespace table_statements {

// Records read by id at once.
inline constexpr int FetchBatch = 32;

// A field of an index order.
struct OrderColumn
{
    QString column;
    // The field's place in the definition, which is also its place among a table's fields.
    int fieldIndex;
    bool descending;
    // Matched without case and accents (a case-insensitive index of a text field).
    bool folded;
    // Sorted by the Greek collation, as every text field is.
    bool text;
};

// An order of the table, with its ORDER BY terms (ending in the rowid) and those terms reversed.
struct Order
{
    QList<OrderColumn> columns;
    // The same columns as the key conditions compare them.
    QList<key_conditions::KeyPart> keyParts;
    QString bySql;
    QString reversedSql;
};

// The statements that read a view of the table in an order.
struct ViewTexts
{
    // " FROM <table>" and the view's condition, if any.
    QString where;
    // The same with the order and the bound limit and offset.
    QString from;
    // The ids alone, and the ids with every field.
    QString ids;
    QString records;
};

class Texts
{
public:
    explicit Texts(const TTableDef &def);

    // "rowid, <every field>".
    const QString &Columns() const { return columns_; }
    // Reads FetchBatch records by id.
    const QString &SelectByIds() const { return selectByIds_; }
    // Inserts every field but the autoincrement one, in the order of the table.
    const QString &Insert() const { return insert_; }
    const QString &Table() const { return table_; }
    const QString &Column(int field) const { return quoted_.at(field); }

    // An order made earlier under this key; nullptr when there is none.
    const Order *FindOrder(const QString &key) const;
    // Keeps the order of these columns under the key.
    const Order &KeepOrder(const QString &key, const QList<OrderColumn> &columns);
    const ViewTexts &View(const QString &conditionSql, const QString &orderSql);

private:
    QString table_;
    QStringList quoted_;
    QString columns_;
    QString selectByIds_;
    QString insert_;
    QHash<QString, Order> orders_;
    // By order, then by condition.
    QHash<QString, QHash<QString, ViewTexts>> views_;
};

// The texts of this definition, made on first use; one set per thread, as connections are.
std::shared_ptr<Texts> TextsOf(const std::shared_ptr<const TTableDef> &def);

} // namespace table_statements
