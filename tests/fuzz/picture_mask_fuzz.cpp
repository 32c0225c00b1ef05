#include "fuzz_support.h"

#include "controls/dataaware/dq_pict.h"

// The query library's picture masks. The input is a byte of options (bit 0: fill, bit 1: suppress
// the fill while typing), the mask, a NUL byte and the text. A malformed mask rejects every
// non-empty value; a text the mask completes fits it as it was completed, and checking it again
// leaves it alone (unless a repetition or a last blank turned into a literal sent the scan astray);
// every check ends in time proportional to the mask and the text.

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
        // The scan takes no step back. A last blank typed where a literal is due becomes that
        // literal, and a repetition takes as much as it can; when an earlier item also takes what was
        // completed, the text checked again goes another way through the mask and may end short of
        // it or fail. The check before a post then refuses it with its message, and nothing is
        // stored. Without either, a completed text fits as completed.
        const bool blankBecameLiteral = text.endsWith(QChar(' ')) && checked.size() >= text.size() &&
                                        checked.at(text.size() - 1) != QChar(' ');
        if (!blankBecameLiteral && !mask.contains(QChar('*'))) {
            FUZZ_CHECK(IsWhole(recheck), QStringLiteral("a completed text fits: ") + checked);
            FUZZ_CHECK(again == checked, QStringLiteral("a completed text stays as it is: ") + checked);
        }
    }
    return 0;
}
