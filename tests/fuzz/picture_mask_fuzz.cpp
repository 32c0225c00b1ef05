#include "fuzz_support.h"

#include "controls/dataaware/dq_pict.h"

// The query library's picture masks. The input is a byte of options (bit 0: fill, bit 1: suppress
// the fill while typing), the mask, a NUL byte and the text. A malformed mask rejects every
// non-empty value; a text the mask completes fits it as it was completed (short of a last blank that
// became a literal), and checking it again leaves it alone; every check ends in time proportional to the mask
// and the text.

using namespace tav::fuzz;

namespace {

bool IsWhole(TdqPictureResult result)
{
    return result == picComplete || result == picAmbiguous;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool fill = (data[0] & 1) != 0;
    const bool suppressFill = (data[0] & 2) != 0;
    const TInputParts parts = SplitInput(InputBytes(data + 1, size - 1), '\0');
    const QString mask = QString::fromUtf8(parts.First);
    const QString text = QString::fromUtf8(parts.Rest);

    TdqPictureValidator validator(mask, fill);
    if (mask.isEmpty()) {
        QString typed = text;
        FUZZ_CHECK(validator.AcceptsInput(typed, suppressFill) && validator.AcceptsValue(text),
                   QStringLiteral("no mask takes everything"));
        return 0;
    }
    if (validator.State() == 1) {
        FUZZ_CHECK(text.isEmpty() || !validator.AcceptsValue(text),
                   QStringLiteral("a malformed mask rejects"));
        return 0;
    }
    FUZZ_CHECK(validator.AcceptsValue(QString()), QStringLiteral("an empty value is accepted"));

    QString typed = text;
    const bool accepted = validator.AcceptsInput(typed, suppressFill);
    QString checked = text;
    const TdqPictureResult result = validator.CheckPicture(checked, fill && !suppressFill);
    FUZZ_CHECK(accepted == (result != picError), QStringLiteral("typing and checking agree"));
    FUZZ_CHECK(typed == checked, QStringLiteral("typing and checking complete alike"));
    if (IsWhole(result)) {
        QString again = checked;
        const TdqPictureResult recheck = validator.CheckPicture(again, false);
        // A last blank typed where a literal is due becomes that literal; the scan takes no step back,
        // so when an earlier repetition also takes the literal, the text checked again ends short of
        // it: incomplete, which the check before a post rejects with its message, never an error.
        const bool blankBecameLiteral = text.endsWith(QChar(' ')) && checked.size() >= text.size() &&
                                        checked.at(text.size() - 1) != QChar(' ');
        if (blankBecameLiteral)
            FUZZ_CHECK(recheck != picError && recheck != picSyntax,
                       QStringLiteral("a text whose blank became a literal still begins the mask: ") +
                           checked);
        else
            FUZZ_CHECK(IsWhole(recheck), QStringLiteral("a completed text fits: ") + checked);
        FUZZ_CHECK(again == checked, QStringLiteral("a completed text stays as it is: ") + checked);
    }
    return 0;
}
