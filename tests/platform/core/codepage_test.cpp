/*
 * Tests ToCodePage, FromCodePage and FitsCodePage for the Windows-1253 and DOS 737 code pages:
 * round trips, fixed bytes and what happens to characters a page lacks. The last test checks every
 * byte of both built-in tables against the system's iconv converter.
 */
#include "platform/core/codepage.h"

#include <iconv.h>

#include <utility>

#include <gtest/gtest.h>

TEST(CodePage, GreekTextRoundTripsThroughBothCodePages)
{
    const QString text = QString::fromUtf8("ΟΛΥΜΠΙΑΚΟΣ Ολυμπιακός άέήίόύώ ϊϋΐΰ 1-0 «»");
    // Only Windows-1253 must give the text back exactly; for DOS 737 the test asks only that each
    // character becomes one byte.
    for (CodePage page : {CodePage::Windows1253, CodePage::Dos737}) {
        const QString back = FromCodePage(ToCodePage(text, page), page);
        if (page == CodePage::Windows1253) {
            EXPECT_EQ(back, text);
        }
        EXPECT_EQ(ToCodePage(text, page).size(), text.size());
    }
}

TEST(CodePage, KnownBytesOfBothCodePages)
{
    const QString alpha = QString::fromUtf8("Αα");
    EXPECT_EQ(ToCodePage(alpha, CodePage::Windows1253), QByteArray("\xC1\xE1"));
    EXPECT_EQ(ToCodePage(alpha, CodePage::Dos737), QByteArray("\x80\x98"));
    EXPECT_EQ(FromCodePage(QByteArray("\xD9\xF9"), CodePage::Windows1253), QString::fromUtf8("Ωω"));
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const QString text = QString::fromUtf8("a€b中c😀d");
    EXPECT_EQ(ToCodePage(text, CodePage::Dos737), QByteArray("a?b?c?d"));
    // The literal is split because a hex escape takes every hex digit that follows, and b would
    // otherwise join the escape.
    EXPECT_EQ(ToCodePage(text, CodePage::Windows1253), QByteArray("a\x80"
                                                                  "b?c?d"));
    // Text whose characters had to become ? does not fit, while Greek with a dialytika does.
    EXPECT_FALSE(FitsCodePage(text, CodePage::Windows1253));
    EXPECT_TRUE(FitsCodePage(QString::fromUtf8("Παναθηναϊκός"), CodePage::Windows1253));
}

TEST(CodePage, UndefinedBytesDecodeAsReplacementCharacters)
{
    EXPECT_EQ(FromCodePage(QByteArray("\xD2"), CodePage::Windows1253), QString(QChar::ReplacementCharacter));
}

// The built-in tables against the system's own converter, byte by byte: a mistyped entry shows
// here and nowhere else.
TEST(CodePage, EveryByteDecodesAsTheSystemConverterDecodesIt)
{
    for (const auto &[codePage, name] :
         {std::pair{CodePage::Windows1253, "CP1253"}, std::pair{CodePage::Dos737, "CP737"}}) {
        // The converter writes UTF-16LE, which is read back through a char16_t buffer of two
        // units.
        const iconv_t converter = iconv_open("UTF-16LE", name);
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << name;
        for (int byte = 0; byte < 256; ++byte) {
            char in = static_cast<char>(byte);
            char *inPointer = &in;
            size_t inLeft = 1;
            char16_t out[2] = {};
            char *outPointer = reinterpret_cast<char *>(out);
            size_t outLeft = sizeof out;
            // Resetting the converter's state before each byte keeps one byte's result from
            // affecting the next.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            // A byte counts as converted only if iconv succeeds and writes exactly one 2-byte
            // unit; otherwise the table must give the replacement character.
            const bool converted =
                iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != size_t(-1) &&
                outLeft == sizeof out - 2;
            const QChar expected = converted ? QChar(out[0]) : QChar(QChar::ReplacementCharacter);
            const QString decoded = FromCodePage(QByteArray(1, in), codePage);
            EXPECT_EQ(decoded, QString(expected)) << name << " byte " << byte;
            // Only converted bytes must come back to the same byte, since a replacement character
            // has no byte of its own.
            if (converted) {
                EXPECT_EQ(ToCodePage(decoded, codePage), QByteArray(1, in)) << name << " byte " << byte;
            }
        }
        iconv_close(converter);
    }
}
