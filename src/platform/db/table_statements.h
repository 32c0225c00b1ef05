#pragma once

#include "platform/db/key_conditions.h"
#include "platform/db/schema.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// The statement texts of a table definition, which every table opened on it shares: windows open
// and close tables all the time, and making the texts again costs about what a keyed read does.
namespace table_statements {

// Records read by id at once.
inline constexpr int FetchBatch = 32;

struct ViewTexts;

// The texts made for an order as tables use it.
struct OrderTexts
{
    // The conditions that the first fields of the order equal a key whose values are bound, by
    // the number of fields and which of the key's values are empty (a bit each): a table narrowed
    // to one key after another, or opened on a key again and again, makes each once.
    QHash<QPair<int, quint64>, QString> equalKeys;
    // The statements of the views read in the order, by their condition.
    QHash<QString, std::shared_ptr<const ViewTexts>> views;
};

// An order of the table: the key conditions' view of its fields, the fields' places in the
// definition (which are also their places among a table's fields), and its ORDER BY terms (ending
// in the rowid) with those terms reversed.
struct Order
{
    QList<key_conditions::KeyPart> parts;
    QList<int> fields;
    QString bySql;
    QString reversedSql;
    // Shared by every copy of the order.
    std::shared_ptr<OrderTexts> texts;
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
    // The names of the fields, in the order of the table.
    const QStringList &FieldNames() const { return names_; }

    // An order made earlier under this key; nullptr when there is none.
    const Order *FindOrder(const QString &key) const;
    // Keeps the order of these key parts and fields under the key.
    const Order &KeepOrder(const QString &key, const QList<key_conditions::KeyPart> &parts,
                           const QList<int> &fields);
    std::shared_ptr<const ViewTexts> View(const QString &conditionSql, const Order &order);

private:
    QString table_;
    QStringList names_;
    QStringList quoted_;
    QString columns_;
    QString selectByIds_;
    QString insert_;
    QHash<QString, Order> orders_;
};

// The texts of this definition, made on first use; one set per thread, as connections are.
std::shared_ptr<Texts> TextsOf(const std::shared_ptr<const TTableDef> &def);

} // namespace table_statements
