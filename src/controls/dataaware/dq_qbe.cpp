/*
 * Turns a query-by-example text into one SQL SELECT over a single table. QbeReadLayout first reads
 * the text into a grid of fields, each with one cell per row. QbeWriter then walks that grid row
 * by row, turning each cell into selected columns, sort terms and conditions, and binding every
 * value it meets in order. Rows join with OR and a row's conditions with AND. Each refused
 * construct goes through QbeFail, which throws EDatabaseError, so dqQbeToSql returns either a
 * whole statement or nothing.
 */
#include "controls/dataaware/dq_qbe.h"

#include "controls/dataaware/dq_filter.h"
#include "platform/core/errors.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/schema.h"

#include <QRegularExpression>

#include <algorithm>

namespace tav::controls {

namespace {

// %1 takes the detail that each QbeFail call supplies.
const QString QbeFailText = QStringLiteral("Το ερώτημα QBE δεν μπορεί να εκτελεστεί: %1");
// Lower-case words a condition may not hold; Condition compares each space-separated word outside
// quotes against this list.
const QStringList QbeUnsupportedWords = {
    QStringLiteral("calc"),     QStringLiteral("insert"),     QStringLiteral("delete"),
    QStringLiteral("changeto"), QStringLiteral("set"),        QStringLiteral("find"),
    QStringLiteral("like"),     QStringLiteral("today"),      QStringLiteral("count"),
    QStringLiteral("sum"),      QStringLiteral("average"),    QStringLiteral("min"),
    QStringLiteral("max"),      QStringLiteral("only"),       QStringLiteral("no"),
    QStringLiteral("every"),    QStringLiteral("exactly"),    QStringLiteral("as"),
    QStringLiteral("groupby"),  QStringLiteral("checkgroup"),
};

[[noreturn]] void QbeFail(const QString &detail)
{
    throw EDatabaseError(QbeFailText.arg(detail));
}

// The text split at the separator wherever it stands outside double quotes.
QStringList QbeSplitOutsideQuotes(const QString &text, QChar separator)
{
    // Starting with one empty piece means empty text gives one empty piece and a trailing
    // separator gives an empty last piece. Quotes stay in the pieces: `a,"b,c"` split at ',' gives
    // `a` and `"b,c"`.
    QStringList pieces{QString()};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted)
            pieces.append(QString());
        else
            pieces.last() += c;
    }
    return pieces;
}

struct QbeColumn
{
    QString field;
    QStringList cells; // one per row
};

struct QbeLayout
{
    QString table;
    QList<QbeColumn> columns;
    int rows = 0;
};

QbeLayout QbeReadLayout(const QStringList &lines)
{
    QbeLayout layout;
    // blockStart is where the latest header's columns begin and blockRow counts the rows under it,
    // so a second header of the same table starts its rows at 0, lined up with the first block's
    // rows.
    qsizetype blockStart = 0;
    int blockRow = 0;
    // The first line is "Query".
    for (const QString &line : lines.mid(1)) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        if (text.compare(QLatin1String("endquery"), Qt::CaseInsensitive) == 0)
            break;
        if (!text.contains('|')) {
            // Only an "answer:" option line may lack a '|'; any other such line is refused.
            if (text.section(':', 0, 0).trimmed().compare(QLatin1String("answer"), Qt::CaseInsensitive) ==
                    0 &&
                text.contains(':'))
                continue;
            QbeFail(QStringLiteral("η γραμμή «%1» δεν υποστηρίζεται").arg(text));
        }
        QStringList cells = QbeSplitOutsideQuotes(line, '|');
        for (QString &cell : cells)
            cell = cell.trimmed();
        // A line ending in '|' leaves an empty last cell, dropped here so it does not count as a
        // value.
        if (cells.size() > 1 && cells.last().isEmpty())
            cells.removeLast();
        // A non-empty first cell makes a header: the table name, with any .db ending removed,
        // followed by one field per cell.
        if (!cells.first().isEmpty()) {
            QString name = cells.first();
            if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
                name.chop(3);
            if (layout.table.isEmpty())
                layout.table = name;
            else if (layout.table.compare(name, Qt::CaseInsensitive) != 0)
                QbeFail(QStringLiteral("ερώτημα σε περισσότερους από έναν πίνακες"));
            blockStart = layout.columns.size();
            for (qsizetype i = 1; i < cells.size(); ++i)
                layout.columns.append({cells.at(i), {}});
            blockRow = 0;
            continue;
        }
        if (layout.table.isEmpty())
            QbeFail(QStringLiteral("γραμμή συνθηκών χωρίς πίνακα"));
        // A row line's first cell is the blank under the table name, so n cells carry n-1 values;
        // with a block of 3 fields starting at column 0, up to 4 cells pass.
        if (blockStart + cells.size() - 1 > layout.columns.size())
            QbeFail(QStringLiteral("η γραμμή «%1» έχει περισσότερα κελιά από πεδία").arg(text));
        for (qsizetype column = blockStart; column < layout.columns.size(); ++column) {
            QStringList &own = layout.columns[column].cells;
            // Pads columns of this block that missed earlier rows, so index k of cells always
            // means row k.
            while (own.size() < blockRow)
                own.append(QString());
            const qsizetype cell = column - blockStart + 1;
            own.append(cell < cells.size() ? cells.at(cell) : QString());
        }
        layout.rows = std::max(layout.rows, ++blockRow);
    }
    if (layout.table.isEmpty())
        QbeFail(QStringLiteral("δεν ορίζει πίνακα"));
    // Columns of a block with fewer rows than another get empty cells, so every column holds
    // exactly rows cells and Run can index any row.
    for (QbeColumn &column : layout.columns)
        while (column.cells.size() < layout.rows)
            column.cells.append(QString());
    return layout;
}

enum class QbeCheck
{
    None,
    Ascending,
    Descending,
    Plus,
};

class QbeWriter
{
public:
    QbeWriter(const QbeLayout &layout, const TTableDef &def) : layout_(layout), def_(def) {}

    TdqQbeStatement Run()
    {
        QStringList rowConditions;
        // With no rows at all nothing filters, so every record is taken.
        bool everyRecord = layout_.rows == 0;
        for (int row = 0; row < layout_.rows; ++row) {
            QStringList conditions;
            for (const QbeColumn &column : layout_.columns)
                Cell(column, column.cells.at(row), conditions);
            if (conditions.isEmpty())
                everyRecord = true;
            rowConditions.append(
                '(' + (conditions.isEmpty() ? QStringLiteral("1") : conditions.join(" AND ")) + ')');
        }
        // All cells of all rows are read before this, so a Check in any row counts.
        if (selected_.isEmpty())
            QbeFail(QStringLiteral("κανένα πεδίο δεν είναι επιλεγμένο (Check)"));
        QString sql = QStringLiteral("SELECT ") + (plus_ ? QString() : QStringLiteral("DISTINCT ")) +
                      selected_.join(QStringLiteral(", ")) + " FROM " + QuoteIdentifier(def_.Name);
        // A row without conditions takes every record: the other rows' values bind nothing then.
        if (everyRecord)
            statement_.values.clear();
        else
            sql += " WHERE " + rowConditions.join(" OR ");
        // CheckPlus keeps the stored order, which SQLite would otherwise take from an index it reads.
        sql += " ORDER BY " + (plus_ ? QStringLiteral("rowid") : order_.join(QStringLiteral(", ")));
        statement_.sql = sql;
        return statement_;
    }

private:
    const TFieldDef &Field(const QString &name) const
    {
        const TFieldDef *field = def_.FindField(name);
        if (!field)
            QbeFail(QStringLiteral("ο πίνακας %1 δεν έχει πεδίο «%2»").arg(def_.Name, name));
        return *field;
    }

    // The parameter number is the count after appending: the first value is :dqQbe1, the second
    // :dqQbe2, matching each value's place in values.
    QString Bind(const QVariant &value)
    {
        statement_.values.append(value);
        return QStringLiteral(":dqQbe%1").arg(statement_.values.size());
    }

    void Cell(const QbeColumn &column, const QString &cell, QStringList &conditions)
    {
        // The field is looked up even for an empty cell, so an unknown header field fails as soon
        // as there is one row.
        const TFieldDef &field = Field(column.field);
        QString rest = cell.trimmed();
        const QString word = rest.section(' ', 0, 0).toLower();
        QbeCheck check = QbeCheck::None;
        if (word == QLatin1String("check"))
            check = QbeCheck::Ascending;
        else if (word == QLatin1String("checkdescending"))
            check = QbeCheck::Descending;
        else if (word == QLatin1String("checkplus"))
            check = QbeCheck::Plus;
        if (check != QbeCheck::None) {
            // The check word is cut off by its length and what follows, such as '>= 100' after
            // 'Check', is read as conditions.
            rest = rest.mid(word.size()).trimmed();
            Select(field, check);
        }
        if (rest.isEmpty())
            return;
        // Commas inside double quotes do not split; an empty piece, as in '5,,6', fails in
        // Condition.
        for (const QString &piece : QbeSplitOutsideQuotes(rest, ','))
            conditions.append(Condition(field, piece.trimmed()));
    }

    void Select(const TFieldDef &field, QbeCheck check)
    {
        const QString column = QuoteIdentifier(field.Name);
        // CheckPlus on any field drops DISTINCT and the collated sort for the whole query, even
        // when that field was already selected.
        if (check == QbeCheck::Plus)
            plus_ = true;
        // A field checked again keeps its first place and direction in the sort.
        if (selected_.contains(column))
            return;
        selected_.append(column);
        // Text fields sort by the Greek collation; other fields sort without a collation.
        const QString collate = IsTextType(field.DataType)
                                    ? QStringLiteral(" COLLATE ") + QString::fromLatin1(GreekCollationName)
                                    : QString();
        order_.append(column + collate + (check == QbeCheck::Descending ? " DESC" : " ASC"));
    }

    QString Condition(const TFieldDef &field, const QString &condition)
    {
        const QString column = QuoteIdentifier(field.Name);
        const bool text = IsTextType(field.DataType);
        if (condition.isEmpty())
            QbeFail(QStringLiteral("κενή συνθήκη στο πεδίο %1").arg(field.Name));
        const QString lower = condition.toLower();
        // For a text field an empty string counts as blank as well as NULL.
        if (lower == QLatin1String("blank"))
            return text ? '(' + column + " IS NULL OR " + column + " = '')" : column + " IS NULL";
        if (lower == QLatin1String("not blank"))
            return text ? '(' + column + " IS NOT NULL AND " + column + " <> '')" : column + " IS NOT NULL";
        for (const QString &word : QbeSplitOutsideQuotes(lower, ' '))
            if (word == QLatin1String("or") || QbeUnsupportedWords.contains(word) || word.startsWith('_') ||
                word.startsWith('!'))
                QbeFail(QStringLiteral("η λέξη «%1» του πεδίου %2 δεν υποστηρίζεται").arg(word, field.Name));
        QString op = QStringLiteral("=");
        QString value = condition;
        // Two-character operators are tried before their one-character prefixes, so '<= 5' is not
        // read as '<' with the value '= 5'.
        for (const char *written : {"<=", ">=", "<>", "<", ">", "="})
            if (condition.startsWith(QLatin1String(written))) {
                op = QString::fromLatin1(written);
                value = condition.mid(op.size()).trimmed();
                break;
            }
        // 'not' means <> only when no operator led the condition: 'not 5' gives <> with the value
        // 5.
        if (op == QLatin1String("=") && lower.startsWith(QLatin1String("not "))) {
            op = QStringLiteral("<>");
            value = condition.mid(4).trimmed();
        }
        if (value.isEmpty())
            QbeFail(QStringLiteral("συνθήκη χωρίς τιμή στο πεδίο %1").arg(field.Name));
        const bool quoted = value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
        // Patterns apply only to unquoted text values compared with = or <>; a quoted value, or
        // any other operator, goes to dqLiteralValue instead.
        if (text && !quoted && (op == QLatin1String("=") || op == QLatin1String("<>")) &&
            (value.contains(QLatin1String("..")) || value.contains('@')))
            return Pattern(column, op, value);
        try {
            return column + ' ' + op + ' ' + Bind(dqLiteralValue(value, field.DataType, field.Size));
        } catch (const EConvertError &error) {
            // A conversion failure becomes EDatabaseError naming the value, the field and the
            // reason.
            QbeFail(QStringLiteral("η τιμή «%1» του πεδίου %2: %3").arg(value, field.Name, error.Message()));
        }
    }

    QString Pattern(const QString &column, const QString &op, QString value)
    {
        // Backslashes are escaped first, then % and _, so the wildcards added next are the only
        // live ones: 'a_b..' becomes 'a\_b%'.
        value.replace('\\', QStringLiteral("\\\\"))
            .replace('%', QStringLiteral("\\%"))
            .replace('_', QStringLiteral("\\_"));
        value.replace(QLatin1String(".."), QStringLiteral("%")).replace('@', '_');
        // Patterns match without case and accents, Greek letters as well.
        return "greek_fold(" + column +
               (op == QLatin1String("=") ? ") LIKE greek_fold(" : ") NOT LIKE greek_fold(") + Bind(value) +
               ") ESCAPE '\\'";
    }

    const QbeLayout &layout_;
    const TTableDef &def_;
    TdqQbeStatement statement_;
    QStringList selected_;
    QStringList order_;
    bool plus_ = false;
};

} // namespace

bool dqIsQbeText(const QStringList &lines)
{
    // The first word is whatever stands before the first whitespace of the trimmed first line, so
    // 'Query' and 'QUERY extra' both qualify.
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return !lines.isEmpty() &&
           lines.first().trimmed().section(blank, 0, 0).toLower() == QLatin1String("query");
}

TdqQbeStatement dqQbeToSql(const QStringList &lines, TDatabase &database)
{
    if (!dqIsQbeText(lines))
        QbeFail(QStringLiteral("δεν αρχίζει με Query"));
    const QbeLayout layout = QbeReadLayout(lines);
    // The table is checked before its definition is asked for, so a missing table gets a message
    // of its own.
    if (!database.TableExists(layout.table))
        QbeFail(QStringLiteral("ο πίνακας «%1» δεν υπάρχει").arg(layout.table));
    const std::shared_ptr<const TTableDef> def = database.Connection().TableDef(layout.table);
    return QbeWriter(layout, *def).Run();
}

} // namespace tav::controls
