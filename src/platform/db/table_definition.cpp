/*
 * Takes apart the CREATE TABLE and CREATE INDEX texts a database file keeps. A Tokenizer first
 * cuts the whole text into spans (words, quoted names, texts, blobs, numbers, symbols) and drops
 * blanks and both kinds of comment. A DefinitionReader then walks that token list by index,
 * finding bracketed groups by counting depth and splitting lists at commas outside inner brackets.
 * Columns, constraints and options keep their text sliced from the statement as written, while
 * index keys and CHECK and DEFAULT expressions are rebuilt in a canonical token form. Understood
 * is set only when the whole statement fits the shape the reader expects.
 */
#include "platform/db/table_definition.h"

#include "platform/db/schema.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// A token is only the half-open span [begin, end) of the statement's text and its kind; its text
// is read from the statement when it is needed.
struct Token
{
    enum Kind
    {
        Word,   // a name or a key word, without quotes
        Quoted, // "name", `name`, [name]
        Text,   // 'text'
        Blob,   // x'00ff'
        Number,
        Symbol, // an operator or a punctuation mark
    };
    Kind kind = Symbol;
    qsizetype begin = 0;
    qsizetype end = 0;
};

bool IsSpace(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

// SQLite takes every character beyond ASCII for a letter of a name.
bool StartsName(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c.unicode() >= 0x80;
}

bool ContinuesName(QChar c)
{
    // '$' may continue a name but not start one, so "$a" reads as the symbol $ followed by the
    // word a.
    return StartsName(c) || IsDigit(c) || c == '$';
}

// SQLite's operators of more than one character, longest first: two statements that differ only
// in the blanks between such characters are not the same statement.
const char *const kOperators[] = {"->>", "<=", ">=", "<>", "!=", "==", "||", "<<", ">>", "->"};

// Reads the text it holds by reference, so the text must outlive it; pos_ is never reset, so only
// the first Run gives tokens.
class Tokenizer
{
public:
    explicit Tokenizer(const QString &sql) : sql_(sql) {}

    QList<Token> Run()
    {
        QList<Token> tokens;
        while (pos_ < sql_.size()) {
            const QChar c = sql_.at(pos_);
            // Every token spans at least one character, so each pass moves pos_ forward and the
            // loop ends; a comment that is never closed runs to the end of the text.
            if (IsSpace(c))
                ++pos_;
            else if (c == '-' && At(1) == '-')
                SkipPast(QStringLiteral("\n"));
            else if (c == '/' && At(1) == '*')
                SkipPast(QStringLiteral("*/"));
            else {
                tokens.append(Next(c));
                pos_ = tokens.last().end;
            }
        }
        return tokens;
    }

private:
    QChar At(qsizetype offset) const
    {
        return pos_ + offset < sql_.size() ? sql_.at(pos_ + offset) : QChar();
    }

    void SkipPast(const QString &marker)
    {
        const qsizetype found = sql_.indexOf(marker, pos_ + 2);
        pos_ = found < 0 ? sql_.size() : found + marker.size();
    }

    // Just past the quote that closes the one at from; a doubled quote stands for itself. An
    // unclosed quote runs to the end.
    qsizetype Closing(qsizetype from, QChar close, bool doubled) const
    {
        // Example: in 'it''s' the doubled quote in the middle is stepped over and the result is
        // just past the last quote; brackets pass doubled as false, so a bracketed name ends at
        // its first ].
        for (qsizetype i = from + 1; i < sql_.size(); ++i) {
            if (sql_.at(i) != close)
                continue;
            if (doubled && i + 1 < sql_.size() && sql_.at(i + 1) == close) {
                ++i;
                continue;
            }
            return i + 1;
        }
        return sql_.size();
    }

    qsizetype NumberEnd() const
    {
        // Letters, digits, '$' and '.' all continue a number, so 1.5e3, 0x1F and also 12abc stay
        // one token; a sign continues it only right after an e or E outside hex, so 1e-3 is one
        // token, but 0xE-1 ends before the minus.
        const bool hex = sql_.at(pos_) == '0' && (At(1) == 'x' || At(1) == 'X');
        qsizetype i = pos_ + 1;
        while (i < sql_.size()) {
            const QChar c = sql_.at(i);
            const bool exponentSign =
                !hex && (c == '+' || c == '-') && (sql_.at(i - 1) == 'e' || sql_.at(i - 1) == 'E');
            if (!ContinuesName(c) && c != '.' && !exponentSign)
                break;
            ++i;
        }
        return i;
    }

    Token Next(QChar c) const
    {
        // Checked before names, since x also starts a name: x'00ff' would otherwise read as the
        // word x followed by a text.
        if ((c == 'x' || c == 'X') && At(1) == '\'')
            return {Token::Blob, pos_, Closing(pos_ + 1, '\'', true)};
        if (StartsName(c)) {
            qsizetype end = pos_ + 1;
            while (end < sql_.size() && ContinuesName(sql_.at(end)))
                ++end;
            return {Token::Word, pos_, end};
        }
        if (c == '\'')
            return {Token::Text, pos_, Closing(pos_, c, true)};
        if (c == '"' || c == '`')
            return {Token::Quoted, pos_, Closing(pos_, c, true)};
        if (c == '[')
            return {Token::Quoted, pos_, Closing(pos_, ']', false)};
        // A dot starts a number only when a digit follows, as in .5; a lone dot, as between a
        // schema and a table, is a symbol.
        if (IsDigit(c) || (c == '.' && IsDigit(At(1))))
            return {Token::Number, pos_, NumberEnd()};
        // The first operator of the list that the text starts with wins; anything else is a
        // one-character symbol, so a<=b gives a, <= and b.
        for (const char *op : kOperators) {
            const QLatin1String text(op);
            if (QStringView(sql_).mid(pos_).startsWith(text))
                return {Token::Symbol, pos_, pos_ + text.size()};
        }
        return {Token::Symbol, pos_, pos_ + 1};
    }

    const QString &sql_;
    qsizetype pos_ = 0;
};

// The words that end a column's type and begin one of its constraints.
const char *const kConstraintStarts[] = {"CONSTRAINT", "PRIMARY",   "NOT",     "NULL",
                                         "UNIQUE",     "CHECK",     "DEFAULT", "COLLATE",
                                         "REFERENCES", "GENERATED", "AS"};
// The words that begin a constraint of the table rather than a column.
const char *const kTableConstraintStarts[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
// Values a DEFAULT may name by a word alone.
const char *const kLiteralWords[] = {"TRUE", "FALSE", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP"};

// Tokenizes at construction and reads tokens by index; every test goes through IsKind, which is
// false for an index outside the list, so looking past either end answers no instead of reading
// out of range.
class DefinitionReader
{
public:
    explicit DefinitionReader(const QString &sql) : sql_(sql), tokens_(Tokenizer(sql).Run()) {}

    TStoredTableDefinition Read()
    {
        TStoredTableDefinition def;
        qsizetype k = 0;
        // Each test moves k on whether it matched or not; a failed test returns at once, so the
        // extra step does not matter.
        if (!IsWord(k++, "CREATE"))
            return def;
        if (IsWord(k, "TEMP") || IsWord(k, "TEMPORARY"))
            ++k;
        // A virtual table stops here: its columns are its module's arguments.
        if (!IsWord(k++, "TABLE") || !SkipCreatedName(k) || !IsSymbol(k, "("))
            return def;
        // listEnd is just past the bracket that closes the column list, or the token count when it
        // is not closed; the test below requires a closing bracket and at least one token inside.
        const qsizetype listEnd = GroupEnd(k, Count());
        if (!IsSymbol(listEnd - 1, ")") || listEnd - 1 == k)
            return def;
        bool whole = true;
        // whole is on the right of the &&, so AddItem runs for every item even after one fails:
        // all readable columns are collected, while Understood ends false.
        for (const auto &[first, end] : Items(k, listEnd))
            whole = AddItem(def, first, end) && whole;
        // Example: for CREATE TABLE t(a) WITHOUT ROWID, Options is WITHOUT ROWID.
        if (listEnd < Count())
            def.Options = Slice(listEnd, Count());
        def.Understood = whole && !def.Columns.isEmpty();
        return def;
    }

    TStoredIndexDefinition ReadIndex() const
    {
        TStoredIndexDefinition def;
        qsizetype k = 0;
        if (!IsWord(k++, "CREATE"))
            return def;
        if (IsWord(k, "UNIQUE"))
            ++k;
        // Example: CREATE UNIQUE INDEX IF NOT EXISTS main.i ON t (a COLLATE nocase DESC) WHERE b >
        // 0 passes these tests with k at the bracket, and ends with one key, the canonical a, and
        // the canonical b > 0 as its Condition.
        if (!IsWord(k++, "INDEX") || !SkipCreatedName(k) || !IsWord(k++, "ON") || !IsName(k++) ||
            !IsSymbol(k, "("))
            return def;
        const qsizetype listEnd = GroupEnd(k, Count());
        if (!IsSymbol(listEnd - 1, ")"))
            return def;
        for (auto [first, end] : Items(k, listEnd)) {
            // The order suffix is stripped first, then COLLATE and its name, the order in which
            // they follow an item; end - 2 > first keeps at least one token of the expression.
            if (IsWord(end - 1, "ASC") || IsWord(end - 1, "DESC"))
                --end;
            if (end - 2 > first && IsWord(end - 2, "COLLATE"))
                end -= 2;
            // An item with nothing left, such as the empty one after a trailing comma, leaves the
            // whole index not understood.
            if (end <= first)
                return def;
            def.Keys.append(Canonical(first, end));
        }
        if (listEnd < Count()) {
            // Only WHERE with a condition may follow the list; anything else leaves the index not
            // understood.
            if (!IsWord(listEnd, "WHERE") || listEnd + 1 == Count())
                return def;
            def.Condition = Canonical(listEnd + 1, Count());
        }
        def.Understood = true;
        return def;
    }

private:
    qsizetype Count() const { return tokens_.size(); }

    // Moves k past the name a CREATE statement gives, with IF NOT EXISTS and a schema before it;
    // false when there is no name.
    bool SkipCreatedName(qsizetype &k) const
    {
        if (IsWord(k, "IF") && IsWord(k + 1, "NOT") && IsWord(k + 2, "EXISTS"))
            k += 3;
        if (!IsName(k++))
            return false;
        if (IsSymbol(k, ".") && IsName(k + 1))
            k += 2;
        return true;
    }

    // The items of the bracketed list that opens at open and closes just before listEnd, each from its
    // first token to the one before its comma or the closing bracket.
    QList<std::pair<qsizetype, qsizetype>> Items(qsizetype open, qsizetype listEnd) const
    {
        QList<std::pair<qsizetype, qsizetype>> items;
        int depth = 0;
        qsizetype itemStart = open + 1;
        for (qsizetype i = open + 1; i < listEnd; ++i) {
            if (IsSymbol(i, "("))
                ++depth;
            else if (IsSymbol(i, ")") && depth > 0)
                --depth;
            else if ((IsSymbol(i, ",") && depth == 0) || i == listEnd - 1) {
                items.append({itemStart, i});
                itemStart = i + 1;
            }
        }
        return items;
    }

    bool IsKind(qsizetype k, Token::Kind kind) const
    {
        return k >= 0 && k < Count() && tokens_.at(k).kind == kind;
    }

    QStringView TextOf(qsizetype k) const
    {
        return QStringView(sql_).mid(tokens_.at(k).begin, tokens_.at(k).end - tokens_.at(k).begin);
    }

    bool IsWord(qsizetype k, const char *word) const
    {
        // Only unquoted words count, without regard to case: create matches CREATE, but a quoted
        // "CREATE" does not.
        return IsKind(k, Token::Word) && TextOf(k).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    template <std::size_t N> bool IsOneOf(qsizetype k, const char *const (&words)[N]) const
    {
        for (const char *word : words)
            if (IsWord(k, word))
                return true;
        return false;
    }

    bool IsSymbol(qsizetype k, const char *symbol) const
    {
        return IsKind(k, Token::Symbol) && TextOf(k).compare(QLatin1String(symbol)) == 0;
    }

    bool IsName(qsizetype k) const
    {
        // Any word counts, key words included, and so does a 'text', which SQLite accepts where a
        // name is expected.
        return IsKind(k, Token::Word) || IsKind(k, Token::Quoted) || IsKind(k, Token::Text);
    }

    // The text from the first token to the one before end, as written.
    QString Slice(qsizetype first, qsizetype end) const
    {
        if (first >= end)
            return {};
        return sql_.mid(tokens_.at(first).begin, tokens_.at(end - 1).end - tokens_.at(first).begin);
    }

    // A name without its quotes.
    QString Unquoted(qsizetype k) const
    {
        const QStringView text = TextOf(k);
        if (tokens_.at(k).kind != Token::Quoted && tokens_.at(k).kind != Token::Text)
            return text.toString();
        const QChar open = text.at(0);
        const QChar close = open == '[' ? QChar(']') : open;
        const bool closed = text.size() >= 2 && text.back() == close;
        // An unclosed quote loses only its opening character; doubled quotes inside collapse to
        // one, as "a""b" becomes a"b, while brackets have no escape.
        QString name = text.mid(1, text.size() - (closed ? 2 : 1)).toString();
        if (open != '[')
            name.replace(QString(2, close), QString(close));
        return name;
    }

    // Just past the bracket that closes the one at k, or limit when none does.
    qsizetype GroupEnd(qsizetype k, qsizetype limit) const
    {
        int depth = 0;
        for (qsizetype i = k; i < limit; ++i) {
            if (IsSymbol(i, "("))
                ++depth;
            else if (IsSymbol(i, ")") && --depth == 0)
                return i + 1;
        }
        return limit;
    }

    // Numbers and blobs in lower case too: 1E3 is 1e3, x'AB' is x'ab'.
    QString Canonical(qsizetype first, qsizetype end) const
    {
        QStringList parts;
        for (qsizetype i = first; i < end; ++i) {
            if (IsKind(i, Token::Word) || IsKind(i, Token::Quoted))
                parts.append(QuoteIdentifier(Unquoted(i).toLower()));
            else if (IsKind(i, Token::Number) || IsKind(i, Token::Blob))
                parts.append(TextOf(i).toString().toLower());
            else
                parts.append(TextOf(i).toString());
        }
        return parts.join(' ');
    }

    // Whether the tokens from first to end are one literal value; isNull tells NULL.
    bool IsLiteral(qsizetype first, qsizetype end, bool &isNull) const
    {
        isNull = end - first == 1 && IsWord(first, "NULL");
        if (end - first == 2)
            return (IsSymbol(first, "+") || IsSymbol(first, "-")) && IsKind(first + 1, Token::Number);
        if (end - first != 1)
            return false;
        return IsKind(first, Token::Number) || IsKind(first, Token::Text) || IsKind(first, Token::Blob) ||
               isNull || IsOneOf(first, kLiteralWords);
    }

    // A table constraint, or a column with its type and constraints; false when the item is empty.
    bool AddItem(TStoredTableDefinition &def, qsizetype first, qsizetype end) const
    {
        // An empty item, such as one left by a trailing comma, makes the table not understood.
        if (first >= end)
            return false;
        // Only unquoted words start a table constraint, so a column named "check" in quotes is
        // still read as a column.
        if (IsOneOf(first, kTableConstraintStarts)) {
            def.TableConstraints.append(ReadTableConstraint(first, end));
            return true;
        }
        if (!IsName(first))
            return false;
        TStoredColumn column;
        column.Name = Unquoted(first);
        qsizetype k = first + 1;
        // The type is the run of names up to the first constraint word, so several words such as
        // DOUBLE PRECISION join; example: in a VARCHAR(20) NOT NULL the run stops at the bracket,
        // the group extends it, and TypeText is VARCHAR(20).
        while (k < end && IsName(k) && !IsOneOf(k, kConstraintStarts))
            ++k;
        // A bracketed size is taken only after at least one type word.
        if (k > first + 1 && IsSymbol(k, "("))
            k = GroupEnd(k, end);
        column.TypeText = Slice(first + 1, k);
        // ReadConstraint always moves k forward by at least one token, so this loop ends.
        while (k < end)
            column.Constraints.append(ReadConstraint(k, end));
        def.Columns.append(column);
        return true;
    }

    void ReadConflictClause(QString &onConflict, qsizetype &k, qsizetype end) const
    {
        // The action is upper-cased, so on conflict replace gives REPLACE; k + 2 < end requires
        // the action word to lie inside the item.
        if (k + 2 < end && IsWord(k, "ON") && IsWord(k + 1, "CONFLICT")) {
            onConflict = TextOf(k + 2).toString().toUpper();
            k += 3;
        }
    }

    TTableConstraint ReadTableConstraint(qsizetype first, qsizetype end) const
    {
        TTableConstraint constraint{Slice(first, end), {}};
        qsizetype k = first;
        // CONSTRAINT and its name are stepped over.
        if (IsWord(k, "CONSTRAINT"))
            k += 2;
        // Only PRIMARY KEY and UNIQUE go on to read an ON CONFLICT; CHECK and FOREIGN KEY keep
        // just their text.
        const bool key = IsWord(k, "PRIMARY") && IsWord(k + 1, "KEY");
        if (key || IsWord(k, "UNIQUE")) {
            k += key ? 2 : 1;
            if (IsSymbol(k, "("))
                k = GroupEnd(k, end);
            ReadConflictClause(constraint.OnConflict, k, end);
        }
        return constraint;
    }

    void ReadDefault(TColumnConstraint &constraint, qsizetype &k, qsizetype end) const
    {
        // Three shapes: a bracketed expression, tested for one literal inside its brackets, as in
        // DEFAULT (5) but not DEFAULT (1 + 2); a sign and one token, as in DEFAULT -5; or a single
        // token. Expression covers the brackets too, so DEFAULT (5) gives ( 5 ).
        qsizetype valueEnd = k + 1;
        if (IsSymbol(k, "(")) {
            valueEnd = GroupEnd(k, end);
            constraint.LiteralDefault = IsLiteral(k + 1, valueEnd - 1, constraint.NullDefault);
        } else if ((IsSymbol(k, "+") || IsSymbol(k, "-")) && k + 1 < end) {
            valueEnd = k + 2;
            constraint.LiteralDefault = IsLiteral(k, valueEnd, constraint.NullDefault);
        } else {
            // A lone word SQLite takes for a text.
            constraint.LiteralDefault = IsKind(k, Token::Word) || IsKind(k, Token::Quoted) ||
                                        IsLiteral(k, valueEnd, constraint.NullDefault);
            constraint.NullDefault = IsWord(k, "NULL");
        }
        valueEnd = std::min(valueEnd, end);
        constraint.Expression = Canonical(k, valueEnd);
        k = valueEnd;
    }

    // What may follow REFERENCES table (columns): actions, MATCH and deferral.
    void ReadReferenceClauses(qsizetype &k, qsizetype end) const
    {
        while (k < end) {
            // Each action moves past its two opening words and its verb, with SET and NO adding
            // one: ON DELETE CASCADE moves three tokens, ON UPDATE SET NULL four. MATCH takes its
            // name, DEFERRABLE an INITIALLY and its word; anything else stops, to be read as the
            // next constraint.
            if (IsWord(k, "ON") && (IsWord(k + 1, "DELETE") || IsWord(k + 1, "UPDATE"))) {
                k += 2;
                if (IsWord(k, "SET") || IsWord(k, "NO"))
                    ++k;
                ++k;
            } else if (IsWord(k, "MATCH")) {
                k += 2;
            } else if (IsWord(k, "DEFERRABLE") || (IsWord(k, "NOT") && IsWord(k + 1, "DEFERRABLE"))) {
                k += IsWord(k, "NOT") ? 2 : 1;
                if (IsWord(k, "INITIALLY"))
                    k += 2;
            } else {
                return;
            }
        }
    }

    // Reads one constraint from k, and moves k past it (at least one token).
    TColumnConstraint ReadConstraint(qsizetype &k, qsizetype end) const
    {
        TColumnConstraint constraint;
        const qsizetype start = k;
        if (IsWord(k, "CONSTRAINT")) {
            if (k + 1 < end)
                constraint.Name = Unquoted(k + 1);
            k = std::min(k + 2, end);
            // A name with nothing after it names nothing.
            if (k == end) {
                // Given the type Null so that the constraint still carries its name and its text.
                constraint.Type = TColumnConstraint::Null;
                constraint.Text = Slice(start, end);
                return constraint;
            }
        }
        bool known = true;
        if (IsWord(k, "PRIMARY") && IsWord(k + 1, "KEY")) {
            constraint.Type = TColumnConstraint::PrimaryKey;
            k += 2;
            // Example: PRIMARY KEY DESC ON CONFLICT ABORT AUTOINCREMENT sets Descending,
            // OnConflict ABORT and AutoIncrement; the three are read only in that order.
            if (IsWord(k, "ASC") || IsWord(k, "DESC"))
                constraint.Descending = IsWord(k++, "DESC");
            ReadConflictClause(constraint.OnConflict, k, end);
            if (IsWord(k, "AUTOINCREMENT")) {
                constraint.AutoIncrement = true;
                ++k;
            }
        } else if (IsWord(k, "NOT") && IsWord(k + 1, "NULL")) {
            constraint.Type = TColumnConstraint::NotNull;
            k += 2;
            ReadConflictClause(constraint.OnConflict, k, end);
        } else if (IsWord(k, "NULL") || IsWord(k, "UNIQUE")) {
            constraint.Type = IsWord(k, "NULL") ? TColumnConstraint::Null : TColumnConstraint::Unique;
            ++k;
            ReadConflictClause(constraint.OnConflict, k, end);
        } else if (IsWord(k, "CHECK") && IsSymbol(k + 1, "(")) {
            constraint.Type = TColumnConstraint::Check;
            const qsizetype groupEnd = GroupEnd(k + 1, end);
            // The Expression keeps the outer brackets: CHECK (a > 0) gives ( a > 0 ) with a in
            // canonical form.
            constraint.Expression = Canonical(k + 1, groupEnd);
            k = groupEnd;
        } else if (IsWord(k, "DEFAULT") && k + 1 < end) {
            constraint.Type = TColumnConstraint::Default;
            ++k;
            ReadDefault(constraint, k, end);
        } else if (IsWord(k, "COLLATE")) {
            constraint.Type = TColumnConstraint::Collate;
            // Steps over COLLATE and one collation name.
            k = std::min(k + 2, end);
        } else if (IsWord(k, "REFERENCES")) {
            constraint.Type = TColumnConstraint::References;
            // Steps over REFERENCES and the table name, then the optional bracketed columns.
            k = std::min(k + 2, end);
            if (IsSymbol(k, "("))
                k = GroupEnd(k, end);
            ReadReferenceClauses(k, end);
        } else if ((IsWord(k, "GENERATED") && IsWord(k + 1, "ALWAYS") && IsWord(k + 2, "AS")) ||
                   IsWord(k, "AS")) {
            constraint.Type = TColumnConstraint::Generated;
            // Either GENERATED ALWAYS AS or AS alone; the bracketed expression and an optional
            // STORED or VIRTUAL follow.
            k += IsWord(k, "AS") ? 1 : 3;
            if (IsSymbol(k, "("))
                k = GroupEnd(k, end);
            if (IsWord(k, "STORED") || IsWord(k, "VIRTUAL"))
                ++k;
        } else {
            known = false;
        }
        // A step of a fixed count, as over INITIALLY and its word, can pass the item's end; then,
        // as for unknown words, the rest of the item from the constraint's start becomes one
        // Unknown constraint and k stops at end.
        if (!known || k > end) {
            constraint.Type = TColumnConstraint::Unknown;
            k = end;
        }
        constraint.Text = Slice(start, k);
        return constraint;
    }

    const QString &sql_;
    const QList<Token> tokens_;
};

} // namespace

// A reader is built for each call and holds a reference to the argument, which lives for the whole
// call.
TStoredTableDefinition ReadTableDefinition(const QString &createTableSql)
{
    return DefinitionReader(createTableSql).Read();
}

TStoredIndexDefinition ReadIndexDefinition(const QString &createIndexSql)
{
    return DefinitionReader(createIndexSql).ReadIndex();
}
