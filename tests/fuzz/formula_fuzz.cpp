#include "fuzz_support.h"

#include "controls/formulagrid/fg_math_parser.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

// The formula language of the formula grid. Every text ends with a value or one of the parser's
// error codes, reported once to OnParseError at a position inside the text; an error leaves the value
// 0. A text "a MOD b" of two plain numbers gives the remainder of the rounded numbers, or the error
// when no 64-bit integer holds them. The names BIG (a cell of -9.3e18) and X (7) stand for cells.

using namespace tav::fuzz;

namespace {

constexpr long double kBigCell = -9.3e18L;
// 2^63: the 64-bit integers are [-2^63, 2^63).
constexpr long double kInt64Bound = 9223372036854775808.0L;

// An operand of a plain "a MOD b" as MOD takes it: the number rounded to a 64-bit integer, or
// none when no such integer holds it.
struct TModOperand
{
    bool read = false; // a number, with at most a minus before it
    std::optional<long long> integer;
};

// A whole number is read as an integer, digit by digit, so that no floating-point type rounds it
// on the way (a double holds 53 bits, fewer than a 64-bit integer); any other number is read as
// the parser reads it, in long double, and rounded to the nearest integer.
TModOperand ReadModOperand(const QString &side)
{
    static const QRegularExpression number(
        QStringLiteral("^ *(-?) *((?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]{1,4})?) *\\z"));
    const QRegularExpressionMatch match = number.match(side);
    if (!match.hasMatch())
        return {};
    const bool negative = !match.captured(1).isEmpty();
    const QString digits = match.captured(2);
    TModOperand operand;
    operand.read = true;
    if (std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); })) {
        bool fits = false;
        const qulonglong magnitude = digits.toULongLong(&fits);
        if (!fits || magnitude > (negative ? 9223372036854775808ULL : 9223372036854775807ULL))
            return operand;
        operand.integer =
            negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
        return operand;
    }
    const std::string text = (digits.startsWith('.') ? QStringLiteral("0") + digits : digits).toStdString();
    long double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        operand.read = false; // the parser refuses it too: no plain number
        return operand;
    }
    const long double rounded = std::rint(negative ? -value : value);
    if (rounded >= -kInt64Bound && rounded < kInt64Bound)
        operand.integer = static_cast<long long>(rounded);
    return operand;
}

// Both operands of a plain "a MOD b", when the text is one.
bool PlainModulo(const QString &text, TModOperand &left, TModOperand &right)
{
    const QStringList sides = text.split(QStringLiteral(" MOD "));
    if (sides.size() != 2)
        return false;
    left = ReadModOperand(sides.at(0));
    right = ReadModOperand(sides.at(1));
    return left.read && right.read;
}

void CheckModulo(const TfgMathParser &parser, const TModOperand &left, const TModOperand &right)
{
    if (!left.integer || !right.integer) {
        FUZZ_CHECK(parser.HasError, QStringLiteral("an operand no 64-bit integer holds is an error"));
        return;
    }
    const long long a = *left.integer;
    const long long b = *right.integer;
    if (b == 0) {
        FUZZ_CHECK(parser.HasError, QStringLiteral("MOD 0 is an error"));
        return;
    }
    if (parser.HasError)
        return;
    const long long expected = b == -1 ? 0 : a % b;
    FUZZ_CHECK(
        parser.ResultValue == static_cast<long double>(expected),
        QStringLiteral("%1 MOD %2 gave %3").arg(a).arg(b).arg(static_cast<double>(parser.ResultValue)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(InputBytes(data, size));
    TfgMathParser parser;
    parser.ParseString = text;
    parser.OnGetVar = [](const QString &name, long double &value, bool &found) {
        found = name == QStringLiteral("BIG") || name == QStringLiteral("X");
        value = name == QStringLiteral("BIG") ? kBigCell : 7;
    };
    int reported = 0;
    int reportedCode = 0;
    parser.OnParseError = [&](int code) {
        ++reported;
        reportedCode = code;
    };
    parser.Evaluate();

    const int code = parser.ErrorCode;
    FUZZ_CHECK(code == 0 || code == 1 || (code >= 3 && code <= 7), QString::number(code));
    FUZZ_CHECK(reported == (code == 0 ? 0 : 1) && reportedCode == code, QStringLiteral("reported once"));
    if (code != 0) {
        FUZZ_CHECK(parser.HasError, QStringLiteral("a syntax error is an error"));
        FUZZ_CHECK(parser.ErrorPosition >= 1 && parser.ErrorPosition <= text.size() + 1,
                   QString::number(parser.ErrorPosition));
    }
    if (parser.HasError)
        FUZZ_CHECK(parser.ResultValue == 0, QStringLiteral("an error gives 0"));

    TModOperand left;
    TModOperand right;
    if (PlainModulo(text, left, right))
        CheckModulo(parser, left, right);
    return 0;
}
