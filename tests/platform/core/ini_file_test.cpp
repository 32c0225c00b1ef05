/*
 * Tests the reader of the program's ini file. SetUp writes a sample in code page 1253 with CRLF
 * line ends at the path ProgramIniFileName gives, and each test opens a TIniFile on it. The cases
 * check lookups by section and key that ignore case but not accents, and the file order in which
 * sections and keys are listed. They also cover a missing file, paths that are no regular file,
 * and a large file in which the first of two same-named keys wins.
 */
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "support/not_a_file.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes the ini text in code page 1253 with CRLF line ends, as the program's ini file is kept.
void WriteIni(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The replace works on a temporary copy of the text, and it turns every LF into CRLF before
    // encoding, so the reader meets the same line ends as in the kept file.
    file.write(ToCodePage(QString(text).replace("\n", "\r\n"), CodePage::Windows1253));
}

// The sample holds what the reader must cope with: a comment line, blanks around a value, an empty
// value, a quoted value, a value that is no number, a line without '=', two sections whose names
// differ only by an accent once case is folded, and twin keys that differ only in case.
const char *const kSample = "; result pages of the categories\n"
                            "[Α' ΕΘΝΙΚΗ]\n"
                            "URL_ALL=http://results.example/gr/a1.htm?x=1&y=2\n"
                            "TYPOS_ALL = Ricu \n"
                            "URL_LAT=\n"
                            "\n"
                            "[Αγγλία]\n"
                            "URL_ALL=\"http://results.example/en/pl.htm\"\n"
                            "Rounds=38\n"
                            "Bad=3x\n"
                            "no equals sign here\n"
                            "[ΑΓΓΛΙΑ]\n"
                            "URL_LAT=http://results.example/en/last.htm\n"
                            "[ΟΜΑΔΕΣ ΤΗΣ ΙΤΑΛΙΑΣ]\n"
                            "url_all=first\n"
                            "URL_ALL=second\n";

class IniFile : public testing::Test
{
protected:
    // Every test of the fixture starts from a freshly written sample, so a test that removes or
    // replaces the file leaves the next one unaffected.
    void SetUp() override { WriteIni(ProgramIniFileName(), kSample); }
};

} // namespace

TEST_F(IniFile, ProgramIniLiesInTheProgramFolder)
{
    EXPECT_EQ(ProgramIniFileName(), CurrentTestFolders().ProgramHome() + "/Tavrolin.ini");
    EXPECT_EQ(TIniFile(ProgramIniFileName()).FileName(), ProgramIniFileName());
}

TEST_F(IniFile, ReadsValuesBySectionAndKeyWithoutCase)
{
    const TIniFile ini(ProgramIniFileName());
    // Case folding keeps accents. "ΑΓΓΛΊΑ" finds the section written "Αγγλία", plain "ΑΓΓΛΙΑ"
    // finds the other one, and "ομάδες της ιταλίας" finds nothing because that section is spelt
    // without accents. Blanks around a value are trimmed, quotes are removed, and an empty value
    // reads as empty rather than as the default.
    const struct
    {
        const char *section;
        const char *key;
        const char *expected;
    } cases[] = {
        {"Α' ΕΘΝΙΚΗ", "URL_ALL", "http://results.example/gr/a1.htm?x=1&y=2"},
        {"α' εθνικη", "url_all", "http://results.example/gr/a1.htm?x=1&y=2"},
        {"Α' ΕΘΝΙΚΗ", "TYPOS_ALL", "Ricu"},
        {"Α' ΕΘΝΙΚΗ", "URL_LAT", ""},
        {"Αγγλία", "URL_ALL", "http://results.example/en/pl.htm"},
        {"ΑΓΓΛΊΑ", "Rounds", "38"},
        {"ΑΓΓΛΙΑ", "URL_LAT", "http://results.example/en/last.htm"},
        {"ομάδες της ιταλίας", "URL_ALL", "<missing>"},
        {"ομαδες της ιταλιας", "URL_ALL", "first"},
        {"ΟΜΑΔΕΣ ΤΗΣ ΙΤΑΛΙΑΣ", "URL_ALL", "first"},
        {"Missing", "URL_ALL", "<missing>"},
        {"Αγγλία", "Missing", "<missing>"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<missing>"), QString(c.expected))
            << c.section << " " << c.key;
    }
    // ReadInteger gives the default both for a value that is no whole number ("3x") and for a key
    // that is absent.
    EXPECT_EQ(ini.ReadInteger("αγγλία", "ROUNDS", -1), 38);
    EXPECT_EQ(ini.ReadInteger("Αγγλία", "Bad", -1), -1);
    EXPECT_EQ(ini.ReadInteger("Αγγλία", "Missing", -1), -1);
}

TEST_F(IniFile, ListsSectionsKeysAndValuesInFileOrder)
{
    const TIniFile ini(ProgramIniFileName());
    // Sections come in file order, not sorted, and the two accent-different spellings stay two
    // separate sections.
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Α' ΕΘΝΙΚΗ", "Αγγλία", "ΑΓΓΛΙΑ", "ΟΜΑΔΕΣ ΤΗΣ ΙΤΑΛΙΑΣ"}));
    // ReadSection gives key names as written, and ReadSectionValues gives key=value with the value
    // as read, quotes removed. The line without '=' appears in neither.
    EXPECT_EQ(ini.ReadSection("α' εθνικη"), (QStringList{"URL_ALL", "TYPOS_ALL", "URL_LAT"}));
    EXPECT_EQ(ini.ReadSectionValues("Αγγλία"),
              (QStringList{"URL_ALL=http://results.example/en/pl.htm", "Rounds=38", "Bad=3x"}));
    // Of the twin keys only the first spelling is listed, so the later one collapses onto it.
    EXPECT_EQ(ini.ReadSection("ΟΜΑΔΕΣ ΤΗΣ ΙΤΑΛΙΑΣ"), QStringList{"url_all"});
    EXPECT_TRUE(ini.ReadSection("Missing").isEmpty());
    EXPECT_TRUE(ini.SectionExists("α' ΕΘΝΙΚΗ"));
    EXPECT_FALSE(ini.SectionExists("Β' ΕΘΝΙΚΗ"));
    EXPECT_TRUE(ini.ValueExists("Α' ΕΘΝΙΚΗ", "url_lat"));
    EXPECT_FALSE(ini.ValueExists("Α' ΕΘΝΙΚΗ", "TYPOS_LAT"));
}

TEST_F(IniFile, AMissingFileIsAnEmptyIni)
{
    // Removing the file before construction shows that a missing ini is no error: it reads as an
    // ini without sections.
    QFile::remove(ProgramIniFileName());
    const TIniFile ini(ProgramIniFileName());
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.SectionExists("Αγγλία"));
    EXPECT_EQ(ini.ReadString("Αγγλία", "URL_ALL", "none"), QString("none"));
}

// An ini that is there but is no file to read (a FIFO, whose reading would wait for a writer; a
// link to an endless device; a folder) is no empty ini: the reader says so, naming it and why, so
// that the categories it places do not vanish without a word.
TEST_F(IniFile, WhatIsNoRegularFileIsRefusedWithItsReason)
{
    const QString path = ProgramIniFileName();
    // kNotAFiles supplies a name and a maker for each kind of non-file. ClearPath removes whatever
    // the previous case left, so that the maker can create its own thing at the path.
    for (const TNotAFile &c : kNotAFiles) {
        SCOPED_TRACE(c.name);
        ClearPath(path);
        ASSERT_TRUE(c.make(path));
        try {
            // Construction must throw. If it does not, the failure reports how many sections were
            // read.
            const TIniFile ini(path);
            ADD_FAILURE() << "read as an ini of " << ini.ReadSections().size() << " sections";
        } catch (const EInOutError &error) {
            // The message names the path and gives the reason in parentheses after it.
            EXPECT_EQ(error.Message(),
                      "Δεν είναι δυνατό το άνοιγμα του αρχείου " + path + " (δεν είναι κανονικό αρχείο)");
        }
    }
}

// An ini of many sections and keys is read in one pass: every name is found again, the first
// spelling of a repeated one wins.
TEST(IniFileOfManySections, EverySectionAndKeyIsFoundAndTheFirstOfTwinsWins)
{
    QString text;
    // Each section takes three lines, so the file has 60000 × 3 = 180000 lines.
    constexpr int kSections = 60000;
    for (int n = 0; n < kSections; ++n)
        text += QStringLiteral("[Κατηγορία %1]\nURL_ALL=http://x/%1\nurl_all=twin\n").arg(n);
    WriteIni(ProgramIniFileName(), text);
    const TIniFile ini(ProgramIniFileName());
    EXPECT_EQ(ini.ReadSections().size(), kSections);
    for (const int n : {0, kSections / 2, kSections - 1})
        EXPECT_EQ(ini.ReadString(QStringLiteral("ΚΑΤΗΓΟΡΊΑ %1").arg(n), "Url_All", ""),
                  QStringLiteral("http://x/%1").arg(n));
}
