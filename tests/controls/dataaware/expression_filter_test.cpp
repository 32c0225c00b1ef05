/*
 * Checks filter expressions over an open TdqTable of the four items. dqParseFilter turns a text
 * into a TNode tree, which Shape writes out with its grouping; dqCompileFilter turns a tree into
 * WHERE text with bound values. dqSetExpressionFilter applies a text through a handle, and
 * dqDropFilter removes it. A left side that is no field shows one warning naming it, while a
 * syntax error fails silently; the dq_str string helpers are checked last.
 */
#include "controls/dataaware/dq_filter.h"
#include "controls/dataaware/dq_str.h"
#include "controls/dataaware/dq_table.h"
#include "dataaware_fixture.h"

using namespace tav::controls;

namespace {

class ExpressionFilterTest : public DataAwareTest
{
protected:
    void SetUp() override
    {
        DataAwareTest::SetUp();
        table_.SetDatabase(&Db());
        table_.SetTableName("Items");
        table_.Open();
    }

    // The tree written out with its groups, and the literal kinds of the constants.
    static QString Shape(const TNode &node)
    {
        // Fields print bare and other operands as text:kind, and every other node prints its two
        // sides in parentheses, so the grouping the parser chose shows in the string.
        if (node.Kind == TNode::nkOperand)
            return node.LiteralKind == TNode::lkField
                       ? node.Text
                       : QStringLiteral("%1:%2").arg(node.Text).arg(node.LiteralKind);
        return '(' + Shape(*node.Left) + ' ' + node.Text + ' ' + Shape(*node.Right) + ')';
    }

    TdqTable table_;
};

} // namespace

TEST_F(ExpressionFilterTest, ParsesTheGrammar)
{
    struct Case
    {
        const char *text;
        const char *shape;
    };
    // Operators group left to right with no precedence of AND over OR, as the second case shows. A
    // field name may hold a space, "and" may be lower case and a decimal comma stays in the
    // constant's text, while a space before * leaves only the bare field Qty as the tree.
    const Case cases[] = {
        {"Amount > 100 AND Name = \"x\"", "((Amount > 100:2) AND (Name = \"x\":1))"},
        {"Id = 1 OR Qty = 2 AND Amount = 3", "(((Id = 1:7) OR (Qty = 2:7)) AND (Amount = 3:2))"},
        {"Unit Price > 3", "(Unit Price > 3:2)"},
        {"(Qty) *2 > 10", "Qty"},
        {"(Qty)*(2) > 10", "((Qty * 2:7) > 10)"},
        {"Amount >= 1,5 and Qty <> 3", "((Amount >= 1,5:2) AND (Qty <> 3:7))"},
        {"Stamp < \"13/03/2005\"", "(Stamp < \"13/03/2005\":3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<TNode> root = dqParseFilter(QString::fromUtf8(c.text), table_);
        ASSERT_TRUE(root);
        EXPECT_EQ(Shape(*root), QString::fromUtf8(c.shape));
    }
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

TEST_F(ExpressionFilterTest, LeftSidesThatAreNoFieldAreNamed)
{
    struct Case
    {
        const char *text;
        const char *named;
    };
    // The name reported is the left side that is no field: "2" in the chain of divisions, "5" when
    // the constant comes first, and the whole "Qty*2" when no parentheses split it.
    const Case cases[] = {{"(x)/(2)/(4)", "2"}, {"5 = Qty", "5"}, {"Qty*2 > 10", "Qty*2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        messages_.Clear();
        EXPECT_FALSE(dqParseFilter(c.text, table_));
        ASSERT_EQ(messages_.Count(), 1);
        EXPECT_EQ(messages_.Last().text, QStringLiteral("Field not found in Table. \r") + c.named);
        EXPECT_EQ(messages_.Last().icon, mtWarning);
    }
    // A syntax error fails without a message.
    messages_.Clear();
    EXPECT_FALSE(dqParseFilter("(Qty > 1", table_));
    EXPECT_FALSE(dqParseFilter("Qty >", table_));
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

TEST_F(ExpressionFilterTest, FiltersTheRecordsAndDropsTheFilter)
{
    TdqFilterHandle handle = TdqFilterHandle::None;
    struct Case
    {
        const char *text;
        QList<int> ids;
    };
    // Traced: the second case groups as (Name = "x" OR Qty = 7) AND Amount > 100, so ids 2, 3 and
    // 4 pass the first group and 4, with amount 90, fails the second. Dates compare as
    // day/month/year with a time: 09:30 on 13 March keeps ids 1 and 2, and 08:30 keeps only 1. The
    // empty text drops the filter and the handle returns to None.
    const Case cases[] = {
        {"Amount > 100 AND Name = \"x\"", {2}},
        {"Name = \"x\" OR Qty = 7 AND Amount > 100", {2, 3}},
        {"Unit Price > 3", {2, 4}},
        {"(Qty)*(2) > 10", {}},
        {"Stamp < \"13/03/2005 09:30\"", {1, 2}},
        {"Stamp < \"13/03/2005 08:30\"", {1}},
        {"", {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        if (QString(c.text) == "(Qty)*(2) > 10") {
            // The constant after an operator node is a field reference: 10 is no field.
            EXPECT_FALSE(dqSetExpressionFilter(c.text, table_, handle, false));
            EXPECT_EQ(messages_.Last().text, QStringLiteral("Field not found in Table. \r10"));
            EXPECT_EQ(Ids(table_), (QList<int>{1, 2, 3, 4}));
            continue;
        }
        ASSERT_TRUE(dqSetExpressionFilter(QString::fromUtf8(c.text), table_, handle, false));
        EXPECT_EQ(Ids(table_), c.ids);
    }
    EXPECT_EQ(handle, TdqFilterHandle::None);
}

TEST_F(ExpressionFilterTest, UnknownFieldLeavesNoFilter)
{
    TdqFilterHandle handle = TdqFilterHandle::None;
    ASSERT_TRUE(dqSetExpressionFilter("Qty > 3", table_, handle, false));
    EXPECT_EQ(Ids(table_), (QList<int>{2, 3}));
    // A failing text also removes the filter set before it: the handle is None and all four rows
    // show again.
    EXPECT_FALSE(dqSetExpressionFilter("Price > 3", table_, handle, false));
    EXPECT_EQ(handle, TdqFilterHandle::None);
    EXPECT_EQ(Ids(table_), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(messages_.Last().text, QStringLiteral("Field not found in Table. \rPrice"));
}

TEST_F(ExpressionFilterTest, FilterLinesJoinAndBadLinesWarn)
{
    // Trailing blanks are trimmed and empty lines skipped, and the rest must all hold: the items
    // named "x" are 2 and 4, and only 4 has Qty 1.
    table_.SetdqFilter({"Name = \"x\"  \t", "", "Qty = 1"});
    EXPECT_EQ(Ids(table_), (QList<int>{4}));
    EXPECT_FALSE(table_.IsSequenced());
    table_.SetdqFilter({"Nope = 1"});
    // A bad line shows two messages, the missing field and then the failure to set the filter, and
    // the table stays unfiltered.
    EXPECT_EQ(messages_.Texts(), (QStringList{"Field not found in Table. \rNope", "Fail to set filter"}));
    EXPECT_EQ(Ids(table_), (QList<int>{1, 2, 3, 4}));
    // Lines set while closed filter from the next open.
    table_.Close();
    table_.SetdqFilter({"Qty = 5"});
    table_.Open();
    EXPECT_EQ(Ids(table_), (QList<int>{2}));
}

// A run of one logical operator is one group however long; it filters like a short one.
TEST_F(ExpressionFilterTest, LongRunsOfOneOperatorFilter)
{
    // Qty > 0 holds for every item, so the 301-term AND keeps just the ids with Amount over 100;
    // the OR matches only Qty 5, which is id 2.
    QStringList ands(300, QStringLiteral("Qty > 0"));
    ands.append(QStringLiteral("Amount > 100"));
    QStringList ors(300, QStringLiteral("Qty = 99"));
    ors.append(QStringLiteral("Qty = 5"));
    const struct
    {
        QString text;
        QList<int> ids;
    } cases[] = {{ands.join(QStringLiteral(" AND ")), {2, 3}}, {ors.join(QStringLiteral(" or ")), {2}}};
    for (const auto &c : cases) {
        TdqFilterHandle handle = TdqFilterHandle::None;
        ASSERT_TRUE(dqSetExpressionFilter(c.text, table_, handle, false));
        EXPECT_EQ(Ids(table_), c.ids);
        dqDropFilter(table_, handle);
    }
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

// Hostile lengths end in an answer, never in a stack overflow: a chain longer than the database
// can evaluate (100,000 ANDs) is refused with a warning, as are too deep parentheses, and a long
// product is refused as any product whose left side is no field. The longest chain allowed is
// written as one group and filters.
TEST_F(ExpressionFilterTest, HostileLengthsAreAnsweredWithoutRecursion)
{
    const QString chain = QStringList(100000, QStringLiteral("Qty > 0")).join(QStringLiteral(" AND "));
    EXPECT_FALSE(dqParseFilter(chain, table_));
    // The 100,000-term chain is refused at parse time with a single warning on the 900-operator
    // limit.
    EXPECT_EQ(messages_.Texts(),
              QStringList{QStringLiteral("Το φίλτρο έχει περισσότερους από 900 τελεστές")});
    messages_.Clear();
    {
        // 450 comparisons and the 449 ANDs between them: 899 operators.
        const QString longest = QStringList(450, QStringLiteral("Qty > 1")).join(QStringLiteral(" AND "));
        const std::unique_ptr<TNode> root = dqParseFilter(longest, table_);
        ASSERT_TRUE(root);
        const std::optional<CompiledFilter> compiled = dqCompileFilter(*root, table_);
        ASSERT_TRUE(compiled);
        // There is one bound value per comparison, and the WHERE text opens with two parentheses
        // and not three, so the 449 ANDs are not nested one inside another; Qty > 1 then leaves
        // out only id 4.
        EXPECT_EQ(compiled->values.size(), 450);
        EXPECT_TRUE(compiled->whereSql.startsWith(QStringLiteral("((")));
        EXPECT_FALSE(compiled->whereSql.startsWith(QStringLiteral("(((")));
        TdqFilterHandle longestHandle = TdqFilterHandle::None;
        ASSERT_TRUE(dqSetExpressionFilter(longest, table_, longestHandle, false));
        EXPECT_EQ(Ids(table_), (QList<int>{1, 2, 3}));
        dqDropFilter(table_, longestHandle);
    }
    EXPECT_TRUE(messages_.Calls().isEmpty());

    TdqFilterHandle handle = TdqFilterHandle::None;

    // Twenty thousand open parentheses are refused with the warning on more than 20 levels, the
    // handle stays None and no rows are hidden; exactly 20 levels are accepted and keep ids 2 and
    // 3.
    const QString deep = QString(20000, u'(') + QStringLiteral("Qty > 3") + QString(20000, u')');
    EXPECT_FALSE(dqSetExpressionFilter(deep, table_, handle, false));
    EXPECT_EQ(messages_.Texts(),
              QStringList{QStringLiteral("Το φίλτρο έχει περισσότερα από 20 επίπεδα παρενθέσεων")});
    EXPECT_EQ(messages_.Last().icon, mtWarning);
    EXPECT_EQ(handle, TdqFilterHandle::None);
    EXPECT_EQ(Ids(table_), (QList<int>{1, 2, 3, 4}));
    const QString twenty = QString(20, u'(') + QStringLiteral("Qty > 3") + QString(20, u')');
    EXPECT_TRUE(dqSetExpressionFilter(twenty, table_, handle, false));
    EXPECT_EQ(Ids(table_), (QList<int>{2, 3}));

    messages_.Clear();
    const QString product = QStringLiteral("(Qty)") + QStringLiteral("*(2)").repeated(100000) + " > 1";
    EXPECT_FALSE(dqParseFilter(product, table_));
    EXPECT_EQ(messages_.Texts(), QStringList{QStringLiteral("Field not found in Table. \r2")});
}

TEST(DqStrTest, TokensAndLists)
{
    struct Case
    {
        const char *text;
        const char *delimiter;
        int pos;
        const char *token;
        int after;
    };
    // Positions count from 1: in "a;b;c" the token from 1 is "a" and pos moves to 3, the b. Taking
    // the last token, or starting past the end, sets pos to -1, and pos 0 empties the token and
    // leaves pos at 0. The delimiter matches regardless of case, so "and" ends "x" and pos moves
    // to 7, the y; with no delimiter the whole rest comes back.
    const Case cases[] = {
        {"a;b;c", ";", 1, "a", 3}, {"a;b;c", ";", 5, "c", -1},          {"a;b", ";", 9, "", -1},
        {"a;b", ";", 0, "", 0},    {"x and y AND z", "AND", 1, "x", 7}, {"x and y", "OR", 1, "x and y", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int pos = c.pos;
        QString token = "old";
        dqNextToken(c.text, c.delimiter, pos, token);
        EXPECT_EQ(token, c.token);
        EXPECT_EQ(pos, c.after);
    }
    // An empty text splits into one empty item, and empty items between delimiters are kept.
    EXPECT_EQ(dqSplitList("", ';'), QStringList{""});
    EXPECT_EQ(dqSplitList("a;;b", ';'), (QStringList{"a", "", "b"}));
    QString s = "abc \t ";
    dqTrimRightSet(s, " \t");
    EXPECT_EQ(s, "abc");
    EXPECT_TRUE(dqSameText("Όνομα", "ΌΝΟΜΑ"));
}
