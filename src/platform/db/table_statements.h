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

// An order of the table: the key conditions' view of its fields, the fields' places in the
// definition (which are also their places among a table's fields), and its ORDER BY terms (ending
// in the rowid) with those terms reversed.
struct Order
{
    QList<key_conditions::KeyPart> parts;
    QList<int> fields;
    QString bySql;
    QString reversedSql;
};

// The statements that read a view of the table in an order.
struct ViewTexts
{
    // The ORDER BY terms the texts were made for.
    QString orderBy;
    // " FROM <table>" and the view's condition, if any.
    QString where;
    // The same with the order and the bound limit and offset, and with the order reversed.
    QString from;
    QString backFrom;
    // The ids alone, the ids with every field, and the number of records.
    QString ids;
    QString records;
    QString count;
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
    // Keeps the order of these key parts and fields under the key.
    const Order &KeepOrder(const QString &key, const QList<key_conditions::KeyPart> &parts,
                           const QList<int> &fields);
    const ViewTexts &View(const QString &conditionSql, const Order &order);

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
