/*
 * Adds a COLLATE clause naming the Greek collation after each ORDER BY term that is a plain column
 * found to hold text. The text is tokenized once, skipping literals and comments, and the tokens
 * feed two passes. ReadTables maps every name and alias after FROM or JOIN to its table. Each
 * ORDER BY is then split into terms, and a term that names a column is checked against the
 * caller's ColumnIsText callback. The insertion offsets are gathered first and applied from the
 * last to the first, so earlier offsets stay valid in the grown string.
 */
#include "platform/db/sql_order.h"

#include "platform/db/greek_collation.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace {

enum class SqlTokenKind
{
    Word,
    QuotedName,
    Other,
};

// A token of the text that matters here: words, quoted names and single characters; literals,
// numbers, blanks and comments are skipped.
struct SqlToken
{
    SqlTokenKind kind;
    QString text;
    // Index in the source just past this token's text. For a column term this is where the COLLATE
    // clause is inserted.
    qsizetype end;

    bool IsWord(const char *word) const
    {
        return kind == SqlTokenKind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool Is(char c) const { return kind == SqlTokenKind::Other && text == QLatin1Char(c); }
};

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == '_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// The end of a quoted text from its opening character; a doubled closing quote stands for itself.
qsizetype QuotedEnd(const QString &sql, qsizetype start, QChar close, QString *inner)
{
    // Brackets are not doubled: for ']' the first ']' closes the name. With a single quote,
    // 'it''s' gives the inner text it's. An unterminated text runs to the end of the string.
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            if (close != ']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
                if (inner)
                    inner->append(close);
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (inner)
            inner->append(sql.at(i));
        ++i;
    }
    return sql.size();
}

QList<SqlToken> Tokenize(const QString &sql)
{
    QList<SqlToken> tokens;
    qsizetype pos = 0;
    while (pos < sql.size()) {
        const QChar c = sql.at(pos);
        const QChar next = pos + 1 < sql.size() ? sql.at(pos + 1) : QChar();
        if (c.isSpace()) {
            ++pos;
        } else if (c == '-' && next == '-') {
            // A line comment ends after its newline. One left open runs to the end, like an
            // unclosed block comment.
            const qsizetype end = sql.indexOf('\n', pos);
            pos = end < 0 ? sql.size() : end + 1;
        } else if (c == '/' && next == '*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), pos + 2);
            pos = end < 0 ? sql.size() : end + 2;
        } else if (c == '\'') {
            // String literals yield no token, so an ORDER BY or a comma inside one is never seen
            // as SQL.
            pos = QuotedEnd(sql, pos, '\'', nullptr);
        } else if (c == '"' || c == '`' || c == '[') {
            QString name;
            pos = QuotedEnd(sql, pos, c == '[' ? QChar(']') : c, &name);
            tokens.append({SqlTokenKind::QuotedName, name, pos});
        } else if (IsNameStart(c)) {
            const qsizetype start = pos;
            while (pos < sql.size() && IsNamePart(sql.at(pos)))
                ++pos;
            tokens.append({SqlTokenKind::Word, sql.mid(start, pos - start), pos});
        } else if (c.isDigit()) {
            // A number is skipped together with any letters, digits and dots that follow it, as in
            // 3.14 or 1e5. A digit run therefore never becomes a Word token.
            while (pos < sql.size() && (sql.at(pos).isLetterOrNumber() || sql.at(pos) == '.'))
                ++pos;
        } else {
            ++pos;
            tokens.append({SqlTokenKind::Other, QString(c), pos});
        }
    }
    return tokens;
}

// Words that end a table reference instead of naming it again (as an alias).
bool IsClauseWord(const SqlToken &token)
{
    static const QSet<QString> words{
        QStringLiteral("WHERE"),   QStringLiteral("GROUP"),    QStringLiteral("ORDER"),
        QStringLiteral("HAVING"),  QStringLiteral("LIMIT"),    QStringLiteral("JOIN"),
        QStringLiteral("INNER"),   QStringLiteral("LEFT"),     QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),    QStringLiteral("OUTER"),    QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"), QStringLiteral("ON"),       QStringLiteral("USING"),
        QStringLiteral("UNION"),   QStringLiteral("EXCEPT"),   QStringLiteral("INTERSECT"),
        QStringLiteral("WINDOW"),  QStringLiteral("AS"),       QStringLiteral("SET"),
        QStringLiteral("VALUES"),  QStringLiteral("INDEXED"),  QStringLiteral("NOT"),
        QStringLiteral("SELECT"),  QStringLiteral("RETURNING")};
    return token.kind == SqlTokenKind::Word && words.contains(token.text.toUpper());
}

bool IsName(const SqlToken &token)
{
    return token.kind == SqlTokenKind::QuotedName ||
           (token.kind == SqlTokenKind::Word && !IsClauseWord(token));
}

// The tables of the statement in order, and the table each name or alias of a table stands for.
struct Tables
{
    QStringList inOrder;
    QHash<QString, QString> byName;
};

// Reads the tables after each FROM and JOIN and keys them in upper case, with aliases pointing to
// their table. For FROM Teams t, Games AS g the result is inOrder [Teams, Games] and byName
// {TEAMS: Teams, T: Teams, GAMES: Games, G: Games}. A subquery such as FROM ( stops at once,
// because '(' is not a name.
Tables ReadTables(const QList<SqlToken> &tokens)
{
    Tables tables;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool from = tokens.at(i).IsWord("FROM");
        if (!from && !tokens.at(i).IsWord("JOIN"))
            continue;
        qsizetype j = i + 1;
        while (j < tokens.size() && IsName(tokens.at(j))) {
            QString table = tokens.at(j++).text;
            // A table of an attached schema: schema.table.
            if (j + 1 < tokens.size() && tokens.at(j).Is('.') && IsName(tokens.at(j + 1))) {
                // Only the table part is kept; the schema name never enters byName.
                table = tokens.at(j + 1).text;
                j += 2;
            }
            tables.inOrder.append(table);
            tables.byName.insert(table.toUpper(), table);
            if (j < tokens.size() && tokens.at(j).IsWord("AS"))
                ++j;
            if (j < tokens.size() && IsName(tokens.at(j)))
                tables.byName.insert(tokens.at(j++).text.toUpper(), table);
            // FROM lists its tables with commas; JOIN names one.
            if (!from || j >= tokens.size() || !tokens.at(j).Is(','))
                break;
            ++j;
        }
    }
    return tables;
}

// The terms of the ORDER BY whose words start at `first`, each as its tokens; `end` is set past
// the clause.
QList<QList<SqlToken>> OrderByTerms(const QList<SqlToken> &tokens, qsizetype first, qsizetype &end)
{
    // Starts with one empty term, so a clause with no commas still gives one term. Example: ORDER
    // BY a, f(b, c) DESC LIMIT 5 gives [a] and [f ( b , c ) DESC]. The comma inside the call stays
    // in its term because depth is 1 there.
    QList<QList<SqlToken>> terms{{}};
    int depth = 0;
    qsizetype i = first;
    for (; i < tokens.size(); ++i) {
        const SqlToken &token = tokens.at(i);
        // The check comes before the depth update. A ')' at depth 0 therefore ends an ORDER BY
        // that sits inside a subquery, while a ')' closing a nested call drops depth back to 0 and
        // stays in the term.
        if (depth == 0 && (token.Is(')') || token.Is(';') || token.IsWord("LIMIT") || token.IsWord("OFFSET")))
            break;
        if (token.Is('('))
            ++depth;
        else if (token.Is(')'))
            --depth;
        if (depth == 0 && token.Is(','))
            terms.append(QList<SqlToken>());
        else
            terms.last().append(token);
    }
    // Index of the token that stopped the clause, or the token count when the text ran out.
    end = i;
    return terms;
}

// The column a term orders by: its table as written (empty when not named), its name and where
// its text ends; none for an expression or a term with a collation of its own.
struct OrderedColumn
{
    QString table;
    QString column;
    qsizetype end;
};

// The term is taken by value so its NULLS FIRST/LAST and then ASC/DESC can be trimmed, in the
// order SQL writes them. Example: t.name DESC NULLS LAST trims to [t . name], giving table t and
// column name. Its end lies before DESC, so COLLATE lands before the direction. Only one or three
// tokens remain a column; name COLLATE NOCASE is none, because its middle token is not '.'.
std::optional<OrderedColumn> ColumnOf(QList<SqlToken> term)
{
    if (term.size() >= 2 && term.at(term.size() - 2).IsWord("NULLS"))
        term.resize(term.size() - 2);
    if (!term.isEmpty() && (term.last().IsWord("ASC") || term.last().IsWord("DESC")))
        term.removeLast();
    if (term.size() == 1 && IsName(term.at(0)))
        return OrderedColumn{QString(), term.at(0).text, term.at(0).end};
    if (term.size() == 3 && IsName(term.at(0)) && term.at(1).Is('.') && IsName(term.at(2)))
        return OrderedColumn{term.at(0).text, term.at(2).text, term.at(2).end};
    return std::nullopt;
}

// The callback answers for a table and column, or gives nothing when it cannot tell. A qualifier
// is resolved through byName, or used as written when unknown, and an unanswered qualified column
// counts as not text. An unqualified column takes the answer of the first table, in statement
// order, that knows it. When no table knows it, the column counts as not text.
bool IsTextColumn(const Tables &tables, const QString &qualifier, const QString &column,
                  const ColumnIsText &columnIsText)
{
    if (!qualifier.isEmpty())
        return columnIsText(tables.byName.value(qualifier.toUpper(), qualifier), column).value_or(false);
    for (const QString &table : tables.inOrder)
        if (const std::optional<bool> text = columnIsText(table, column))
            return *text;
    return false;
}

} // namespace

QString CollateOrderTerms(const QString &sql, const ColumnIsText &columnIsText)
{
    const QList<SqlToken> tokens = Tokenize(sql);
    const Tables tables = ReadTables(tokens);
    // Begins with a space so it can follow the column name directly.
    const QString collate = QStringLiteral(" COLLATE ") + QString::fromLatin1(GreekCollationName);
    QList<qsizetype> insertAt;
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (!tokens.at(i).IsWord("ORDER") || !tokens.at(i + 1).IsWord("BY"))
            continue;
        qsizetype end = i + 2;
        for (const QList<SqlToken> &term : OrderByTerms(tokens, i + 2, end)) {
            const std::optional<OrderedColumn> ordered = ColumnOf(term);
            if (ordered && IsTextColumn(tables, ordered->table, ordered->column, columnIsText))
                insertAt.append(ordered->end);
        }
        // Resumes at the token that ended the clause, as the loop's ++i follows. That token may
        // itself start another ORDER BY. The offsets stay ascending because tokens are scanned in
        // order.
        i = end - 1;
    }
    QString result = sql;
    for (auto it = insertAt.crbegin(); it != insertAt.crend(); ++it)
        result.insert(*it, collate);
    return result;
}
