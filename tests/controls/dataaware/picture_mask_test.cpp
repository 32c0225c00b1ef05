/*
 * Exercises TdqPictureValidator, which checks a text against a picture mask and may rewrite that
 * text in place. Each case builds a validator from a mask and a fill flag, passes a copy of the
 * input to CheckPicture by reference, then compares both the returned TdqPictureResult and the
 * rewritten text. State() reports at construction whether the mask is well formed (0) or malformed
 * (1), and AcceptsValue gives a plain yes or no for a whole value.
 */
#include "controls/dataaware/dq_pict.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase
{
    const char *mask;
    const char *input;
    // Passed both to the constructor and to CheckPicture; when set, literal characters and
    // unambiguous choices after the typed part are appended.
    bool fill;
    TdqPictureResult result;
    // The text expected after CheckPicture has run, including any case changes or appended
    // literals.
    const char *after;
};

} // namespace

TEST(PictureMaskTest, ChecksAndCompletesTexts)
{
    // As the table expects, "12" under "##-##" with fill becomes "12-", and "12 " without fill
    // also becomes "12-" though still incomplete. The & and ~ places change case even when the
    // result is an error, and "Y" under "{Yes,No}" completes to "Yes" only with fill. A trailing
    // ';' or an unclosed bracket or brace gives picSyntax and leaves the text as given.
    const MaskCase cases[] = {
        {"###", "123", false, picComplete, "123"},
        {"###", "12", false, picIncomplete, "12"},
        {"###", "12a", false, picError, "12a"},
        {"##-##", "12", true, picIncomplete, "12-"},
        {"(###)", "(12", true, picIncomplete, "(12"},
        {"&&", "ab", false, picComplete, "AB"},
        {"~~", "AB", false, picComplete, "ab"},
        {"&&", "a1", false, picError, "A1"},
        {"X-##", "x-12", false, picComplete, "X-12"},
        {"##-##", "12 ", false, picIncomplete, "12-"},
        {"*#", "", false, picEmpty, ""},
        {"*#", "1234567", false, picComplete, "1234567"},
        {"*#", "12x", false, picError, "12x"},
        {"*3#", "12", false, picIncomplete, "12"},
        {"*3#", "123", false, picComplete, "123"},
        {"*3#", "1234", false, picError, "1234"},
        {"[###]", "", false, picEmpty, ""},
        {"[###]", "123", false, picComplete, "123"},
        {"{Yes,No}", "yes", false, picComplete, "Yes"},
        {"{Yes,No}", "no", false, picComplete, "No"},
        {"{Yes,No}", "Y", false, picIncomplete, "Y"},
        {"{Yes,No}", "Y", true, picComplete, "Yes"},
        {"#[#]", "1", false, picComplete, "1"},
        {"!@", "αβ", false, picComplete, "Αβ"},
        {"?#;*", "x1*", false, picComplete, "x1*"},
        {"##;", "12", false, picSyntax, "12"},
        {"[##", "12", false, picSyntax, "12"},
        {"{a,b", "a", false, picSyntax, "a"},
        {"##*", "12", false, picSyntax, "12"},
    };
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.mask, c.input).toStdString());
        TdqPictureValidator validator(QString::fromUtf8(c.mask), c.fill);
        QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(validator.CheckPicture(input, c.fill), c.result);
        EXPECT_EQ(input, QString::fromUtf8(c.after));
    }
}

TEST(PictureMaskTest, CountsAreNotCutToEightBits)
{
    // 300 is above the largest 8-bit value. A count cut to eight bits would demand 300 - 256 = 44
    // digits and would take the 44-digit text as complete, so that text must come back incomplete.
    TdqPictureValidator validator("*300#", false);
    QString digits(300, '7');
    EXPECT_EQ(validator.CheckPicture(digits, false), picComplete);
    QString fewer(44, '7');
    EXPECT_EQ(validator.CheckPicture(fewer, false), picIncomplete);
}

// Counts too large for any integer are held, not wrapped; nested repetitions and groups nested as
// deep as a mask may go are answered as well as a plain mask is (each place of the mask and the
// input is tried once).
TEST(PictureMaskTest, HugeCountsAndNestedRepetitionsAreAnswered)
{
    // With a huge count, four digits stay incomplete because more digits are still required. Under
    // "*2555555553[#]" the repeated place is optional, so the same four digits are complete.
    const struct
    {
        QString mask;
        QString input;
        TdqPictureResult result;
    } cases[] = {
        {"*2555555553#", "1234", picIncomplete},
        {"*2555555553[#]", "1234", picComplete},
        {"*99999999999999999999#", "12x", picError},
        {"**444*4**4*44**44*~!", "abcdefg", picIncomplete},
        {"**444*4**4*44**44*~!", "abc1efg", picError},
        {"*300*300*300*300[#]", "1234567", picIncomplete},
        {"*300*300*300*300[#]", "", picEmpty},
        {QString(255, u'{') + "#" + QString(255, u'}'), "1", picComplete},
        {QString(255, u'{') + "#" + QString(255, u'}'), "12", picError},
        {QString(255, u'[') + "#" + QString(255, u']'), "7", picComplete},
        {QString(254, u'*') + "#", "1234", picComplete},
        {QString(127, u'*') + QString(128, u'[') + "#" + QString(128, u']'), "12", picComplete},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask.left(40).toStdString() + " / " + c.input.toStdString());
        TdqPictureValidator validator(c.mask, false);
        QString input = c.input;
        EXPECT_EQ(validator.CheckPicture(input, false), c.result);
    }
}

// Groups and repetitions nest at most 255 deep. A deeper mask is malformed and refused at once,
// however deep it goes; brackets of the two kinds closing across each other, which nest deeper
// than they seem, are refused when the check gets that deep, and leave the text as given. Long
// masks of shallow groups are answered.
TEST(PictureMaskTest, NestingIsBoundedAndLongMasksAreAnswered)
{
    // Builds a mask of depth nested braces around one digit place, e.g. nested(2) is "{{#}}".
    const auto nested = [](int depth) { return QString(depth, u'{') + "#" + QString(depth, u'}'); };
    // Each of these masks nests 256 or more levels: the "*{" mask reaches that depth by
    // alternating 128 repetitions with 128 groups. Each must be marked malformed and give
    // picSyntax without touching the input, even with fill set.
    for (const QString &mask : {nested(256), nested(50000), QString(256, u'*') + "#",
                                QString("*{").repeated(128) + "#" + QString(128, u'}'),
                                QString(50000, u'[') + "#" + QString(50000, u']')}) {
        SCOPED_TRACE(mask.left(40).toStdString());
        TdqPictureValidator validator(mask, true);
        EXPECT_EQ(validator.State(), 1);
        QString input = "1";
        EXPECT_EQ(validator.CheckPicture(input, true), picSyntax);
        EXPECT_EQ(input, "1");
    }
    for (const int pairs : {300, 50000}) {
        // Every "{" is closed by a "}" and every "[" by a "]", but the pairs cross. The check
        // therefore nests one level deeper for each pair, and 300 pairs already pass the limit.
        const QString mask = QString("{]").repeated(pairs) + QString("[}").repeated(pairs);
        TdqPictureValidator validator(mask, true);
        QString input(pairs, u']');
        EXPECT_EQ(validator.CheckPicture(input, true), picSyntax) << pairs;
        EXPECT_EQ(input, QString(pairs, u']'));
    }
    const struct
    {
        QString mask;
        QString input;
        TdqPictureResult result;
    } cases[] = {
        {QString("[#]").repeated(30000), QString(50, u'7'), picComplete},
        {QString("[#]").repeated(30000) + "x", QString(50, u'7'), picIncomplete},
        {QString("{#,a}").repeated(20000), QString("1a").repeated(100), picIncomplete},
        {QString("{#,a}").repeated(200), QString("1a").repeated(100), picComplete},
        {nested(255).repeated(50), QString(50, u'3'), picComplete},
        {nested(255).repeated(50), QString(49, u'3') + "x", picError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask.left(40).toStdString() + " / " + c.input.left(40).toStdString());
        TdqPictureValidator validator(c.mask, false);
        EXPECT_EQ(validator.State(), 0);
        QString input = c.input;
        EXPECT_EQ(validator.CheckPicture(input, false), c.result);
    }
}

TEST(PictureMaskTest, MalformedMaskRejectsEveryValueWithoutRaising)
{
    // "*" alone has nothing to repeat, so it is malformed like the unbalanced brackets and the
    // trailing ';'.
    for (const char *mask : {"##;", "[#", "#]", "{a", "*"}) {
        SCOPED_TRACE(mask);
        TdqPictureValidator validator(mask, true);
        EXPECT_EQ(validator.State(), 1);
        EXPECT_FALSE(validator.AcceptsValue("1"));
        EXPECT_FALSE(validator.AcceptsValue("a"));
    }
    // No mask at all takes anything.
    TdqPictureValidator none("", true);
    EXPECT_TRUE(none.AcceptsValue("anything"));
    TdqPictureValidator good("###", false);
    EXPECT_EQ(good.State(), 0);
    EXPECT_TRUE(good.AcceptsValue("123"));
    // An incomplete value is refused by AcceptsValue just as an error is.
    EXPECT_FALSE(good.AcceptsValue("12"));
}
