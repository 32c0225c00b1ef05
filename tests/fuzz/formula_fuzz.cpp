#include "fuzz_support.h"

#include "controls/formulagrid/fg_math_parser.h"

#include <QLocale>

#include <cmath>
#include <limits>

// The formula language of the formula grid. Every text ends with a value or one of the parser's
// error codes, reported once to OnParseError at a position inside the text; an error leaves the value
// 0. A text "a MOD b" of two plain numbers gives the remainder of the rounded numbers, or the error
// when no 64-bit integer holds them. The names BIG (a cell of -9.3e18) and X (7) stand for cells.

using namespace tav::fuzz;

namespace {

constexpr long double kBigCell = -9.3e18L;

// Both operands of a plain "a MOD b", when the text is one.
bool PlainModulo(const QString &text, long double &left, long double &right)
{
    const QStringList sides = text.split(QStringLiteral(" MOD "));
    if (sides.size() != 2)
        return false;
    bool leftOk = false;
    bool rightOk = false;
    left = QLocale::c().toDouble(sides.at(0), &leftOk);
    right = QLocale::c().toDouble(sides.at(1), &rightOk);
    return leftOk && rightOk && std::isfinite(static_cast<double>(left)) &&
           std::isfinite(static_cast<double>(right));
}

bool FitsInt64(long double value)
{
    const long double rounded = std::nearbyint(value);
    return rounded >= -9223372036854775807.0L && rounded <= 9223372036854775807.0L;
}

void CheckModulo(const TfgMathParser &parser, long double left, long double right)
{
    if (!FitsInt64(left) || !FitsInt64(right)) {
        FUZZ_CHECK(parser.HasError, QStringLiteral("an operand no 64-bit integer holds is an error"));
        return;
    }
    const long long a = std::llrint(left);
    const long long b = std::llrint(right);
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

    long double left = 0;
    long double right = 0;
    if (PlainModulo(text, left, right))
        CheckModulo(parser, left, right);
    return 0;
}
