#include "fuzz_support.h"

#include "platform/core/codepage.h"

// Code pages 1253 and 737: every byte has a character or U+FFFD, the bytes with a character
// come back from it unchanged, and a text that fits the page goes there and back whole.

using namespace tav::fuzz;

namespace {

void CheckCodePage(const QByteArray &bytes, CodePage codePage)
{
    const QString text = FromCodePage(bytes, codePage);
    FUZZ_CHECK(text.size() == bytes.size(), QStringLiteral("one character per byte"));
    const QByteArray back = ToCodePage(text, codePage);
    FUZZ_CHECK(back.size() == bytes.size(), QStringLiteral("one byte per character"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (text.at(i) == QChar::ReplacementCharacter)
            FUZZ_CHECK(back.at(i) == '?', QStringLiteral("a byte with no character becomes ?"));
        else
            FUZZ_CHECK(back.at(i) == bytes.at(i), QStringLiteral("byte %1 at %2 comes back")
                                                      .arg(i)
                                                      .arg(static_cast<unsigned char>(bytes.at(i))));
    }
    FUZZ_CHECK(FitsCodePage(text, codePage) == !text.contains(QChar::ReplacementCharacter),
               QStringLiteral("the decoded text fits unless it holds U+FFFD"));

    // The same bytes read as UTF-8: any Unicode text the page holds whole goes there and back.
    const QString unicode = QString::fromUtf8(bytes);
    const QByteArray encoded = ToCodePage(unicode, codePage);
    if (FitsCodePage(unicode, codePage))
        FUZZ_CHECK(FromCodePage(encoded, codePage) == unicode, QStringLiteral("a fitting text comes back"));
    else
        FUZZ_CHECK(encoded.contains('?'), QStringLiteral("a character the page cannot hold becomes ?"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    CheckCodePage(bytes, CodePage::Windows1253);
    CheckCodePage(bytes, CodePage::Dos737);
    return 0;
}
