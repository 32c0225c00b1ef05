/*
 * Builds the SQL texts a table definition needs and caches them. TextsOf keeps one Texts per
 * definition in each thread. The Texts constructor makes the fixed texts: the column list, the
 * read by ids and the insert. KeepOrder stores an order with its ORDER BY terms forward and
 * reversed. View then builds, per condition, the statements that page through that order, cached
 * in the order's shared OrderTexts, so an order must be kept before View is called with it.
 */
#include "platform/db/table_statements.h"

#include "platform/db/key_conditions.h"

namespace table_statements {

namespace {

// Views of one order whose conditions were read, at most: a condition names no values (they are
// bound), so a table meets few; texts made from outside input are dropped in bulk.
constexpr int ViewLimit = 64;

// Each part sorts by its column, with the folded collation when it is text, and gets DESC when its
// direction differs from reversed; rowid ends the list so no two rows tie. Example: a text part
// ascending and a descending part, reversed true, give "<col1><collation> DESC, <col2>, rowid
// DESC".
QString KeyOrderTerms(const QList<key_conditions::KeyPart> &parts, bool reversed)
{
    QStringList terms;
    for (const key_conditions::KeyPart &part : parts)
        terms.append(part.column + (part.text ? key_conditions::FoldedCollation() : QString()) +
                     (part.descending != reversed ? QStringLiteral(" DESC") : QString()));
    terms.append(reversed ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    return terms.join(QStringLiteral(", "));
}

} // namespace

Texts::Texts(const TTableDef &def) : table_(QuoteIdentifier(def.Name))
{
    QStringList written;
    for (const TFieldDef &field : def.Fields) {
        names_.append(field.Name);
        quoted_.append(QuoteIdentifier(field.Name));
        // Autoincrement fields are left out so the store assigns them; with no other field the
        // insert falls back to DEFAULT VALUES.
        if (field.DataType != TFieldType::ftAutoInc)
            written.append(quoted_.last());
    }
    columns_ = (QStringList{QStringLiteral("rowid")} + quoted_).join(QStringLiteral(", "));
    // Exactly FetchBatch placeholders, so a shorter batch must still bind all of them.
    selectByIds_ = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                       .arg(columns_, table_, QStringList(FetchBatch, QStringLiteral("?")).join(','));
    insert_ = written.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table_, written.join(','),
                                           QStringList(written.size(), QStringLiteral("?")).join(','));
}

const Order *Texts::FindOrder(const QString &key) const
{
    const auto it = orders_.constFind(key);
    return it == orders_.cend() ? nullptr : &it.value();
}

const Order &Texts::KeepOrder(const QString &key, const QList<key_conditions::KeyPart> &parts,
                              const QList<int> &fields)
{
    // Overwrites any order under the key, with a new empty OrderTexts, so views cached for the
    // earlier one are not reused.
    return orders_[key] = Order{parts, fields, KeyOrderTerms(parts, false), KeyOrderTerms(parts, true),
                                std::make_shared<OrderTexts>()};
}

std::shared_ptr<const ViewTexts> Texts::View(const QString &conditionSql, const Order &order)
{
    // The map is reached through the shared pointer, so a const Order still fills the cache that
    // every copy of it sees.
    QHash<QString, std::shared_ptr<const ViewTexts>> &views = order.texts->views;
    if (const auto it = views.constFind(conditionSql); it != views.cend())
        return it.value();
    // A full map is emptied at once; texts already returned stay alive in their callers' shared
    // pointers.
    if (views.size() >= ViewLimit)
        views.clear();
    ViewTexts texts;
    texts.orderBy = order.bySql;
    texts.where = QStringLiteral(" FROM ") + table_ +
                  (conditionSql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditionSql);
    // Limit and offset come last, so they are bound after the condition's values.
    const QString limit = QStringLiteral(" LIMIT ? OFFSET ?");
    texts.from = texts.where + QStringLiteral(" ORDER BY ") + order.bySql + limit;
    texts.backFrom = texts.where + QStringLiteral(" ORDER BY ") + order.reversedSql + limit;
    texts.ids = QStringLiteral("SELECT rowid") + texts.from;
    texts.records = QStringLiteral("SELECT ") + columns_ + texts.from;
    // The count needs no order or limit, so it uses only the FROM and WHERE part.
    texts.count = QStringLiteral("SELECT COUNT(*)") + texts.where;
    return views[conditionSql] = std::make_shared<const ViewTexts>(std::move(texts));
}

std::shared_ptr<Texts> TextsOf(const std::shared_ptr<const TTableDef> &def)
{
    struct Entry
    {
        std::weak_ptr<const TTableDef> def;
        std::shared_ptr<Texts> texts;
    };
    thread_local QHash<const TTableDef *, Entry> cache;
    const auto cached = cache.constFind(def.get());
    // The address alone could belong to a new definition placed where a freed one was; lock must
    // yield this very definition.
    if (cached != cache.cend() && cached->def.lock() == def)
        return cached->texts;
    // Definitions read again after a change of the schema leave their old entries behind.
    for (auto it = cache.begin(); it != cache.end();)
        it = it->def.expired() ? cache.erase(it) : std::next(it);
    auto texts = std::make_shared<Texts>(*def);
    cache.insert(def.get(), {def, texts});
    return texts;
}

} // namespace table_statements
