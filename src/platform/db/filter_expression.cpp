#include "platform/db/filter_expression.h"

#include "platform/core/format.h"
#include "platform/db/db_errors.h"
#include "platform/db/field.h"
#include "platform/db/stored_time_formats.h"

#include <QStringView>

#include <vector>

namespace {

const QString FilterErrorText = QStringLiteral("Σφάλμα στο φίλτρο \"%1\": %2");
const QString ExpectedFieldText = QStringLiteral("αναμενόταν όνομα πεδίου στη θέση %1");
const QString ExpectedOperatorText = QStringLiteral("αναμενόταν τελεστής σύγκρισης στη θέση %1");
const QString ExpectedValueText = QStringLiteral("αναμενόταν τιμή στη θέση %1");
const QString ExpectedParenthesisText = QStringLiteral("αναμενόταν \")\" στη θέση %1");
const QString UnexpectedText = QStringLiteral("περιττό κείμενο στη θέση %1");
const QString UnclosedQuoteText = QStringLiteral("ανοιχτά εισαγωγικά στη θέση %1");
const QString UnknownFieldText = QStringLiteral("άγνωστο πεδίο %1");
const QString NullOperatorText = QStringLiteral("το null συγκρίνεται μόνο με = και <>");
const QString BadValueText = QStringLiteral("η τιμή %1 δεν ταιριάζει στο πεδίο %2 (%3)");
const QString NotLogicalText = QStringLiteral("'%1' δεν είναι λογική τιμή");
const QString NotComparableText = QStringLiteral("το πεδίο δεν συγκρίνεται με τιμές");
const QString TooDeepText = QStringLiteral("περισσότερα από %1 επίπεδα παρενθέσεων και not στη θέση %2");

// The most parentheses and "not"s a filter may nest, one inside the other. The parser recurses
// once per level, and SQLite's own parser refuses the SQL of a filter nested much deeper (its
// stack of about a hundred entries holds three per level of alternating "and" and "or"), so a
// deeper text is refused here, with the filter's own message, long before either runs out.
constexpr int MaxFilterDepth = 20;

// The most characters of the filter text a message quotes: the position in the detail points
// into the rest.
constexpr int QuotedFilterSize = 200;

QString QuotedFilter(const QString &filterText)
{
    const QString quoted = TextCutToSize(filterText, QuotedFilterSize);
    return quoted.size() < filterText.size() ? quoted + QStringLiteral("…") : quoted;
}

[[noreturn]] void FilterError(const QString &filterText, const QString &detail)
{
    throw EDatabaseError(FilterErrorText.arg(QuotedFilter(filterText), detail));
}

struct FilterToken
{
    enum class Kind
    {
        End,
        LeftParenthesis,
        RightParenthesis,
        Operator,
        String,
        Number,
        Word,
        QuotedName,
        Invalid,
    };
    Kind kind = Kind::End;
    // The characters of the token in the filter text, which outlives it; a quoted token keeps
    // what its quotes enclose in unquoted instead, as a doubled quote there stands for one.
    QStringView text;
    QString unquoted;
    qsizetype position = 0; // 1-based, for messages

    bool IsQuoted() const { return kind == Kind::String || kind == Kind::QuotedName; }
    QString Value() const { return IsQuoted() ? unquoted : text.toString(); }
};

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == '_';
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

class Lexer
{
public:
    explicit Lexer(const QString &text) : text_(text) {}

    FilterToken Next()
    {
        while (pos_ < text_.size() && text_.at(pos_).isSpace())
            ++pos_;
        FilterToken token;
        token.position = pos_ + 1;
        if (pos_ >= text_.size())
            return token;
        const qsizetype start = pos_;
        const QChar c = text_.at(pos_);
        if (c == '(' || c == ')') {
            token.kind = c == '(' ? FilterToken::Kind::LeftParenthesis : FilterToken::Kind::RightParenthesis;
            ++pos_;
        } else if (c == '<' || c == '>' || c == '=') {
            token.kind = FilterToken::Kind::Operator;
            pos_ += IsOperatorPair(c) ? 2 : 1;
        } else if (c == '\'') {
            token.kind = FilterToken::Kind::String;
            token.unquoted = Quoted('\'', '\'');
        } else if (c == '"') {
            token.kind = FilterToken::Kind::QuotedName;
            token.unquoted = Quoted('"', '"');
        } else if (c == '[') {
            token.kind = FilterToken::Kind::QuotedName;
            token.unquoted = Quoted('[', ']');
        } else if (c.isDigit() || (c == '-' && pos_ + 1 < text_.size() && text_.at(pos_ + 1).isDigit())) {
            token.kind = FilterToken::Kind::Number;
            SkipNumber();
        } else if (IsWordStart(c)) {
            token.kind = FilterToken::Kind::Word;
            while (pos_ < text_.size() && IsWordPart(text_.at(pos_)))
                ++pos_;
        } else {
            token.kind = FilterToken::Kind::Invalid;
            ++pos_;
        }
        token.text = QStringView(text_).sliced(start, pos_ - start);
        return token;
    }

private:
    // <>, <= and >= are one operator; any other operator character stands alone.
    bool IsOperatorPair(QChar first) const
    {
        if (pos_ + 1 >= text_.size() || first == '=')
            return false;
        const QChar second = text_.at(pos_ + 1);
        return second == '=' || (first == '<' && second == '>');
    }

    // The text between the quotes; a doubled closing quote stands for itself (not in [..]). The
    // text is copied a piece at a time, from one doubled quote to the next.
    QString Quoted(QChar open, QChar close)
    {
        const qsizetype start = pos_;
        const bool doubling = open != '[';
        QString value;
        ++pos_;
        for (;;) {
            const qsizetype end = text_.indexOf(close, pos_);
            if (end < 0)
                FilterError(text_, UnclosedQuoteText.arg(start + 1));
            const bool doubled = doubling && end + 1 < text_.size() && text_.at(end + 1) == close;
            // A doubled quote keeps the first of its two.
            const qsizetype pieceEnd = doubled ? end + 1 : end;
            if (pieceEnd > pos_)
                value.append(QStringView(text_).sliced(pos_, pieceEnd - pos_));
            pos_ = end + 1;
            if (!doubled)
                return value;
            ++pos_;
        }
    }

    void SkipNumber()
    {
        if (text_.at(pos_) == '-')
            ++pos_;
        while (pos_ < text_.size() && text_.at(pos_).isDigit())
            ++pos_;
        if (pos_ + 1 < text_.size() && text_.at(pos_) == '.' && text_.at(pos_ + 1).isDigit()) {
            ++pos_;
            while (pos_ < text_.size() && text_.at(pos_).isDigit())
                ++pos_;
        }
    }

    const QString &text_;
    qsizetype pos_ = 0;
};

// The length is compared first, as most words are no keyword and a case-insensitive compare of
// equal texts never joins or splits characters.
bool IsKeyword(const FilterToken &token, QLatin1String keyword)
{
    return token.kind == FilterToken::Kind::Word && token.text.size() == keyword.size() &&
           token.text.compare(keyword, Qt::CaseInsensitive) == 0;
}

// Recursive descent with the usual precedence: not binds tighter than and, and than or.
class Parser
{
public:
    explicit Parser(const QString &text) : text_(text), lexer_(text) { Advance(); }

    TFilterNode Run()
    {
        TFilterNode root = Or();
        if (current_.kind != FilterToken::Kind::End)
            Fail(UnexpectedText.arg(current_.position));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString &detail) const { FilterError(text_, detail); }

    void Advance() { current_ = lexer_.Next(); }

    // A run of one junction becomes one node with all its operands, so that a long chain of
    // "or" (or "and") terms stays flat instead of nesting one level per term; a parenthesised run
    // of the same junction joins the outer run, since grouping does not change its meaning.
    static void AddOperand(TFilterNode &junction, TFilterNode operand)
    {
        if (operand.kind != junction.kind) {
            junction.operands.push_back(std::move(operand));
            return;
        }
        for (TFilterNode &inner : operand.operands)
            junction.operands.push_back(std::move(inner));
    }

    TFilterNode Junction(TFilterNode::Kind kind, QLatin1String keyword, TFilterNode (Parser::*next)())
    {
        TFilterNode first = (this->*next)();
        if (!IsKeyword(current_, keyword))
            return first;
        TFilterNode node;
        node.kind = kind;
        // Room for a short run, the usual filter, without growing the list term by term.
        node.operands.reserve(4);
        AddOperand(node, std::move(first));
        while (IsKeyword(current_, keyword)) {
            Advance();
            AddOperand(node, (this->*next)());
        }
        return node;
    }

    TFilterNode Or() { return Junction(TFilterNode::Kind::Or, QLatin1String("or"), &Parser::And); }

    TFilterNode And() { return Junction(TFilterNode::Kind::And, QLatin1String("and"), &Parser::Not); }

    // Counts one level of nesting for as long as it lives.
    class Nesting
    {
    public:
        explicit Nesting(Parser &parser) : parser_(parser)
        {
            if (++parser_.depth_ > MaxFilterDepth)
                parser_.Fail(TooDeepText.arg(MaxFilterDepth).arg(parser_.current_.position));
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Parser &parser_;
    };

    TFilterNode Not()
    {
        if (!IsKeyword(current_, QLatin1String("not")))
            return Primary();
        const Nesting nesting(*this);
        Advance();
        TFilterNode node;
        node.kind = TFilterNode::Kind::Not;
        node.operands.push_back(Not());
        return node;
    }

    TFilterNode Primary()
    {
        if (current_.kind != FilterToken::Kind::LeftParenthesis)
            return Comparison();
        const Nesting nesting(*this);
        Advance();
        TFilterNode inner = Or();
        if (current_.kind != FilterToken::Kind::RightParenthesis)
            Fail(ExpectedParenthesisText.arg(current_.position));
        Advance();
        return inner;
    }

    static bool IsReservedWord(const FilterToken &token)
    {
        for (const char *word : {"and", "or", "not", "null", "true", "false"})
            if (IsKeyword(token, QLatin1String(word)))
                return true;
        return false;
    }

    TFilterNode Comparison()
    {
        TFilterNode node;
        if (current_.kind == FilterToken::Kind::QuotedName ||
            (current_.kind == FilterToken::Kind::Word && !IsReservedWord(current_)))
            node.fieldName = current_.Value();
        else
            Fail(ExpectedFieldText.arg(current_.position));
        Advance();
        node.op = Operator();
        node.value = Operand();
        return node;
    }

    TFilterOperator Operator()
    {
        static const std::pair<QStringView, TFilterOperator> operators[] = {
            {u"=", TFilterOperator::Equal},        {u"<>", TFilterOperator::NotEqual},
            {u"<", TFilterOperator::Less},         {u">", TFilterOperator::Greater},
            {u"<=", TFilterOperator::LessOrEqual}, {u">=", TFilterOperator::GreaterOrEqual},
        };
        if (current_.kind == FilterToken::Kind::Operator)
            for (const auto &[text, op] : operators)
                if (text == current_.text) {
                    Advance();
                    return op;
                }
        Fail(ExpectedOperatorText.arg(current_.position));
    }

    TFilterOperand Operand()
    {
        TFilterOperand operand;
        switch (current_.kind) {
        case FilterToken::Kind::String:
            operand.kind = TFilterOperand::Kind::String;
            break;
        case FilterToken::Kind::Number:
            operand.kind = TFilterOperand::Kind::Number;
            break;
        case FilterToken::Kind::QuotedName:
            operand.kind = TFilterOperand::Kind::Field;
            break;
        case FilterToken::Kind::Word:
            if (IsKeyword(current_, QLatin1String("null")))
                operand.kind = TFilterOperand::Kind::Null;
            else if (IsKeyword(current_, QLatin1String("true")))
                operand.kind = TFilterOperand::Kind::True;
            else if (IsKeyword(current_, QLatin1String("false")))
                operand.kind = TFilterOperand::Kind::False;
            else if (!IsReservedWord(current_))
                operand.kind = TFilterOperand::Kind::Field;
            else
                Fail(ExpectedValueText.arg(current_.position));
            break;
        default:
            Fail(ExpectedValueText.arg(current_.position));
        }
        operand.text = current_.Value();
        Advance();
        return operand;
    }

    const QString &text_;
    Lexer lexer_;
    FilterToken current_;
    int depth_ = 0;
};

bool IsText(TFieldType type)
{
    return type == TFieldType::ftString || type == TFieldType::ftMemo;
}

// The operator with the blanks around it.
QStringView OperatorSql(TFilterOperator op)
{
    switch (op) {
    case TFilterOperator::Equal:
        return u" = ";
    case TFilterOperator::NotEqual:
        return u" <> ";
    case TFilterOperator::Less:
        return u" < ";
    case TFilterOperator::Greater:
        return u" > ";
    case TFilterOperator::LessOrEqual:
        return u" <= ";
    case TFilterOperator::GreaterOrEqual:
        return u" >= ";
    }
    return u" = ";
}

// The stored form of a constant for a field of the given type (dates as ISO text, flags as
// 0/1). Raises EConvertError when the text is no value of that type.
QVariant StoredValue(const TFilterOperand &operand, TFieldType type)
{
    const QString &text = operand.text;
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return text;
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
        return qlonglong(StrToInt(text));
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return StrToFloat(text);
    case TFieldType::ftBoolean:
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return qlonglong(1);
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return qlonglong(0);
        throw EConvertError(NotLogicalText.arg(text));
    case TFieldType::ftDate:
        return StrToDate(text).toString(Qt::ISODate);
    case TFieldType::ftTime:
        return StrToTime(text).toString(StoredTimeFormat);
    case TFieldType::ftDateTime: {
        const QString trimmed = text.trimmed();
        const qsizetype blank = trimmed.indexOf(' ');
        const QDate date = StrToDate(blank < 0 ? trimmed : trimmed.left(blank));
        const QTime time = blank < 0 ? QTime(0, 0) : StrToTime(trimmed.mid(blank + 1).trimmed());
        return date.toString(Qt::ISODate) + ' ' + time.toString(StoredTimeFormat);
    }
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
        throw EConvertError(NotComparableText);
    case TFieldType::ftUnknown:
        break;
    }
    if (operand.kind != TFilterOperand::Kind::Number)
        return text;
    return text.contains('.') ? QVariant(StrToFloat(text)) : QVariant(text.toLongLong());
}

// The most terms SQL gets in one flat run of "and" or "or" (see SqlBuilder::Junction).
constexpr qsizetype JunctionGroup = 64;

// Where the terms of one run of a junction open and close their groups of JunctionGroup terms
// (groups of groups for a longer run), and the separators between them.
class JunctionLayout
{
public:
    JunctionLayout(qsizetype terms, QStringView separator) : terms_(terms), separator_(separator)
    {
        for (qsizetype groups = terms; groups > JunctionGroup;
             groups = (groups + JunctionGroup - 1) / JunctionGroup)
            groupSizes_.push_back(groupSizes_.empty() ? JunctionGroup : groupSizes_.back() * JunctionGroup);
    }

    // The separator and the parentheses of the groups that begin with the term at index.
    void WriteBefore(QString &sql, qsizetype index) const
    {
        sql.append(index == 0 ? QStringView(u"(") : separator_);
        for (const qsizetype size : groupSizes_)
            if (index % size == 0)
                sql.append(u'(');
    }

    // The parentheses of the groups that end with the term at index.
    void WriteAfter(QString &sql, qsizetype index) const
    {
        const bool last = index + 1 == terms_;
        for (const qsizetype size : groupSizes_)
            if (last || (index + 1) % size == 0)
                sql.append(u')');
        if (last)
            sql.append(u')');
    }

private:
    qsizetype terms_;
    QStringView separator_;
    // The terms a group holds, level by level from the innermost.
    std::vector<qsizetype> groupSizes_;
};

// Writes the SQL of a filter into one text, with no text built per piece of it.
class SqlBuilder
{
public:
    SqlBuilder(const QString &filterText, const FilterFieldResolver &resolve, TFilterOptions options)
        : filterText_(filterText), resolve_(resolve), options_(options)
    {
    }

    CompiledFilter Run(const TFilterNode &root)
    {
        // Room for the usual SQL and values at once: the quotes of the columns and the words of
        // the junctions make the SQL a little longer than the filter text, and most comparisons
        // bind one value.
        result_.whereSql.reserve(2 * filterText_.size() + 16);
        result_.values.reserve(CountComparisons(root));
        Condition(root);
        return std::move(result_);
    }

private:
    [[noreturn]] void Fail(const QString &detail) const { FilterError(filterText_, detail); }

    static qsizetype CountComparisons(const TFilterNode &node)
    {
        if (node.kind == TFilterNode::Kind::Comparison)
            return 1;
        qsizetype comparisons = 0;
        for (const TFilterNode &operand : node.operands)
            comparisons += CountComparisons(operand);
        return comparisons;
    }

    void Write(QStringView text) { result_.whereSql.append(text); }

    void Condition(const TFilterNode &node)
    {
        switch (node.kind) {
        case TFilterNode::Kind::And:
            return Junction(node, u" AND ");
        case TFilterNode::Kind::Or:
            return Junction(node, u" OR ");
        case TFilterNode::Kind::Not:
            // A condition is 1, 0 or unknown (a comparison with an empty field); the negation
            // holds unless the condition holds, so that SQL's unknown does not survive it. This
            // form also costs SQLite's parser the least for each nested "not".
            Write(u"(");
            Condition(node.operands.at(0));
            return Write(u" IS NOT 1)");
        case TFilterNode::Kind::Comparison:
            return Comparison(node);
        }
        Write(u"0");
    }

    // The operands of a junction, counting those of nested junctions of the same kind (a tree
    // built by code may nest them) in their place.
    static qsizetype CountTerms(const TFilterNode &node, TFilterNode::Kind kind)
    {
        qsizetype terms = 0;
        for (const TFilterNode &operand : node.operands)
            terms += operand.kind == kind ? CountTerms(operand, kind) : 1;
        return terms;
    }

    void WriteTerms(const TFilterNode &node, TFilterNode::Kind kind, const JunctionLayout &layout,
                    qsizetype &index)
    {
        for (const TFilterNode &operand : node.operands) {
            if (operand.kind == kind) {
                WriteTerms(operand, kind, layout, index);
                continue;
            }
            layout.WriteBefore(result_.whereSql, index);
            Condition(operand);
            layout.WriteAfter(result_.whereSql, index);
            ++index;
        }
    }

    // "(a OR b OR c)". SQLite's parser handles a flat run without growing its stack, but its
    // expression tree still deepens by one per term and it refuses depths over 1,000; a long
    // run is therefore written as flat groups of flat runs, which keeps the depth near
    // JunctionGroup per level. The operands are written in order so that the values stay in the
    // order of their placeholders.
    void Junction(const TFilterNode &node, QStringView separator)
    {
        const qsizetype terms = CountTerms(node, node.kind);
        if (terms == 0)
            // No operands: "and" of nothing holds, "or" of nothing does not.
            return Write(node.kind == TFilterNode::Kind::And ? u"1" : u"0");
        const JunctionLayout layout(terms, separator);
        qsizetype index = 0;
        WriteTerms(node, node.kind, layout, index);
    }

    FilterField Field(const QString &name) const
    {
        std::optional<FilterField> field = resolve_(name);
        if (!field)
            Fail(UnknownFieldText.arg(name));
        return std::move(*field);
    }

    // Text compared without case goes through greek_fold on both sides.
    bool Folds(TFieldType type) const { return options_.caseInsensitive && IsText(type); }

    // The column in double quotes, a quote in its name doubled. One pass copies and doubles at
    // once into room made beforehand, which for the short names of columns costs less than
    // appending the pieces between quotes one by one.
    void WriteColumn(const QString &column)
    {
        QString &sql = result_.whereSql;
        const qsizetype start = sql.size();
        // Room for the quotes and for every character doubled.
        sql.resize(start + 2 * column.size() + 2);
        QChar *out = sql.data() + start;
        *out++ = u'"';
        for (const QChar c : column) {
            *out++ = c;
            if (c == u'"')
                *out++ = c;
        }
        *out++ = u'"';
        sql.truncate(out - sql.constData());
    }

    // The column, folded when texts of that type compare without case.
    void WriteFoldedColumn(const QString &column, TFieldType foldType)
    {
        if (!Folds(foldType))
            return WriteColumn(column);
        Write(u"greek_fold(");
        WriteColumn(column);
        Write(u")");
    }

    // A placeholder for the value, folded when texts of that type compare without case.
    void WriteValue(const QVariant &value, TFieldType foldType)
    {
        result_.values.append(value);
        Write(Folds(foldType) ? QStringView(u"greek_fold(?)") : QStringView(u"?"));
    }

    void Comparison(const TFilterNode &node)
    {
        const FilterField field = Field(node.fieldName);
        const TFilterOperand &value = node.value;
        const bool emptyText = IsText(field.type) && value.kind == TFilterOperand::Kind::String &&
                               value.text.isEmpty() &&
                               (node.op == TFilterOperator::Equal || node.op == TFilterOperator::NotEqual);
        if (value.kind == TFilterOperand::Kind::Null || emptyText)
            return EmptyTest(node.op, field);
        if (value.kind == TFilterOperand::Kind::Field) {
            const FilterField other = Field(value.text);
            const bool bothText = IsText(field.type) && IsText(other.type);
            WriteFoldedColumn(field.column, bothText ? field.type : TFieldType::ftUnknown);
            Write(OperatorSql(node.op));
            return WriteFoldedColumn(other.column, bothText ? other.type : TFieldType::ftUnknown);
        }
        if (IsPrefix(node, field.type))
            return PrefixTest(node.op, field.column, value.text.chopped(1));
        const QVariant constant = Constant(node, field.type);
        WriteFoldedColumn(field.column, field.type);
        Write(OperatorSql(node.op));
        WriteValue(constant, field.type);
    }

    // A field is empty when it is NULL; a text field also when it holds the empty string.
    void EmptyTest(TFilterOperator op, const FilterField &field)
    {
        if (op != TFilterOperator::Equal && op != TFilterOperator::NotEqual)
            Fail(NullOperatorText);
        const bool equal = op == TFilterOperator::Equal;
        if (!IsText(field.type)) {
            WriteColumn(field.column);
            return Write(equal ? u" IS NULL" : u" IS NOT NULL");
        }
        Write(u"(");
        WriteColumn(field.column);
        Write(equal ? u" IS NULL OR " : u" IS NOT NULL AND ");
        WriteColumn(field.column);
        Write(equal ? u" = '')" : u" <> '')");
    }

    // A string ending in '*' asks for the texts that begin with the rest.
    bool IsPrefix(const TFilterNode &node, TFieldType type) const
    {
        return !options_.noPartialCompare && IsText(type) &&
               node.value.kind == TFilterOperand::Kind::String && node.value.text.endsWith('*') &&
               (node.op == TFilterOperator::Equal || node.op == TFilterOperator::NotEqual);
    }

    // substr(column, 1, length(?)) op ?, with the prefix bound for both placeholders.
    void PrefixTest(TFilterOperator op, const QString &column, const QString &prefix)
    {
        const QVariant value(prefix);
        Write(u"substr(");
        WriteFoldedColumn(column, TFieldType::ftString);
        Write(u", 1, length(");
        WriteValue(value, TFieldType::ftString);
        Write(u"))");
        Write(OperatorSql(op));
        WriteValue(value, TFieldType::ftString);
    }

    QVariant Constant(const TFilterNode &node, TFieldType type) const
    {
        const TFilterOperand &value = node.value;
        const bool logicalWord =
            value.kind == TFilterOperand::Kind::True || value.kind == TFilterOperand::Kind::False;
        try {
            if (logicalWord && type != TFieldType::ftBoolean)
                throw EConvertError(NotLogicalText.arg(value.text));
            return StoredValue(value, type);
        } catch (const EConvertError &error) {
            Fail(BadValueText.arg(value.text, node.fieldName, error.Message()));
        }
    }

    const QString &filterText_;
    const FilterFieldResolver &resolve_;
    TFilterOptions options_;
    CompiledFilter result_;
};

} // namespace

TFilterNode ParseFilter(const QString &filterText)
{
    return Parser(filterText).Run();
}

CompiledFilter CompileFilterTree(const TFilterNode &root, const QString &filterText,
                                 const FilterFieldResolver &resolve, TFilterOptions options)
{
    return SqlBuilder(filterText, resolve, options).Run(root);
}

CompiledFilter CompileFilter(const QString &filterText, const FilterFieldResolver &resolve,
                             TFilterOptions options)
{
    if (filterText.trimmed().isEmpty())
        return {QStringLiteral("1"), {}};
    return CompileFilterTree(ParseFilter(filterText), filterText, resolve, options);
}
