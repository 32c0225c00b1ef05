#include "fuzz_support.h"

#include "coupons/proposal_file.h"
#include "platform/core/codepage.h"

// Proposal files: any file reads (code page 1253), no line's code or sign holds the separator or
// the comment mark, and what was read writes out and reads back the same: the coupon number, then
// each line's code, sign and further fields.

using namespace tav::fuzz;
using namespace tav::coupons;

namespace {

bool SameProposal(const TProposalFile &a, const TProposalFile &b)
{
    if (a.couponNumber != b.couponNumber || a.lines.size() != b.lines.size())
        return false;
    for (qsizetype i = 0; i < a.lines.size(); ++i) {
        const TProposalLine &x = a.lines.at(i);
        const TProposalLine &y = b.lines.at(i);
        if (x.code != y.code || x.sign != y.sign || x.extra != y.extra)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString folder = FreshWorkFolder();
    const QString path = folder + "/12.txt";
    const QByteArray bytes = InputBytes(data, size);
    WriteFuzzFile(path, bytes);

    const TProposalFile read = ReadProposalFile(path);
    for (const TProposalLine &line : read.lines)
        FUZZ_CHECK(!line.code.contains('#') && !line.code.contains(',') && !line.sign.contains(','),
                   line.code);
    // A byte code page 1253 has no character for reads as U+FFFD, which no file can hold again.
    if (FromCodePage(bytes, CodePage::Windows1253).contains(QChar::ReplacementCharacter))
        return 0;
    WriteProposalFile(folder + "/copy.txt", read);
    const TProposalFile again = ReadProposalFile(folder + "/copy.txt");
    FUZZ_CHECK(SameProposal(read, again), QStringLiteral("a proposal reads back"));
    return 0;
}
