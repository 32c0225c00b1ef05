/*
 * Tests TRegIniFile, which keeps settings under backslash-separated keys in one config file below
 * the config home. Writes stay in memory until the static Flush writes them all. A TRegIniFile
 * sees writes made through another object for the same key even before the flush. The cases cover
 * defaults, round trips through the file, matching without case, number parsing, the empty
 * section, erasing, and errors when the file cannot be written.
 */
#include "platform/core/errors.h"
#include "platform/core/registry.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Registry, FreshRegistryGivesTheDefaults)
{
    // Nothing has been written yet, so every read gives the default it is passed, and no section
    // or value exists.
    const TRegIniFile general("Software\\Tavrolin\\General");
    EXPECT_TRUE(general.ReadBool("Tips", "ShowTips", true));
    EXPECT_FALSE(general.ReadBool("Tips", "EndFlag", false));
    EXPECT_EQ(general.ReadString("MassSavePedia", "Checked", ""), QString());
    EXPECT_EQ(general.ReadInteger("Options", "Agvnistikh", -7), -7);
    EXPECT_DOUBLE_EQ(general.ReadFloat("Options", "Rate", 1.25), 1.25);
    EXPECT_FALSE(general.SectionExists("Tips"));
    EXPECT_FALSE(general.ValueExists("Tips", "ShowTips"));
    EXPECT_TRUE(general.ReadSection("Tips").isEmpty());
}

TEST(Registry, ValuesRoundTripThroughTheFileOnFlush)
{
    TRegIniFile options("Software\\Tavrolin\\Diorganvsh");
    options.WriteString("Options", "NameD", "Α' ΕΘΝΙΚΗ, \"Ελλάδα\" = 1");
    options.WriteString("Options", "NameP", "2002-03");
    options.WriteInteger("Options", "Agvnistikh", -12);
    options.WriteBool("Tips", "ShowTips", false);
    options.WriteFloat("Params", "Limit", 2.5);
    // The writes wait in memory for the flush, which writes them all.
    EXPECT_FALSE(QFileInfo::exists(TRegIniFile::FileName()));
    TRegIniFile::Flush();

    // After the flush the file exists and has content, in the program's folder below the config
    // home.
    EXPECT_TRUE(QFileInfo(TRegIniFile::FileName()).size() > 0);
    EXPECT_EQ(TRegIniFile::FileName(), CurrentTestFolders().ConfigHome() + "/Tavrolin/Tavrolin.conf");

    // A new object reads back what was written: the string with comma, quotes and '=' survives,
    // and the integer can also be read as the string "-12".
    const TRegIniFile reader("Software\\Tavrolin\\Diorganvsh");
    EXPECT_EQ(reader.ReadString("Options", "NameD", ""), QString("Α' ΕΘΝΙΚΗ, \"Ελλάδα\" = 1"));
    EXPECT_EQ(reader.ReadString("Options", "NameP", ""), QString("2002-03"));
    EXPECT_EQ(reader.ReadInteger("Options", "Agvnistikh", 0), -12);
    EXPECT_EQ(reader.ReadString("Options", "Agvnistikh", ""), QString("-12"));
    EXPECT_FALSE(reader.ReadBool("Tips", "ShowTips", true));
    EXPECT_DOUBLE_EQ(reader.ReadFloat("Params", "Limit", 0), 2.5);
    // Keys and sections come back sorted by name, not in write order. Tips was written before
    // Params, yet Params is listed before Tips.
    EXPECT_EQ(reader.ReadSection("Options"), (QStringList{"Agvnistikh", "NameD", "NameP"}));
    EXPECT_EQ(reader.ReadSections(), (QStringList{"Options", "Params", "Tips"}));

    // Another key of the same file is a separate group.
    EXPECT_EQ(TRegIniFile("Software\\Tavrolin\\General").ReadString("Options", "NameD", "none"),
              QString("none"));
}

TEST(Registry, KeysSectionsAndNamesMatchWithoutCase)
{
    // The value is written under an upper-case section and a lower-case name. Every spelling below
    // must find it, including a key without the leading "Software" and one wrapped in backslashes.
    TRegIniFile("Software\\TAVROLIN\\general").WriteString("OPTIONS", "namep", "2003");
    const struct
    {
        const char *key;
        const char *section;
        const char *name;
    } spellings[] = {
        {"Software\\Tavrolin\\General", "Options", "NameP"},
        {"software\\tavrolin\\GENERAL", "options", "NAMEP"},
        {"Tavrolin\\General", "Options", "NameP"},
        {"\\Software\\Tavrolin\\General\\", "Options", "NameP"},
    };
    for (const auto &s : spellings) {
        const TRegIniFile key(s.key);
        EXPECT_EQ(key.ReadString(s.section, s.name, ""), QString("2003")) << s.key;
        EXPECT_TRUE(key.ValueExists(s.section, s.name)) << s.key;
        EXPECT_TRUE(key.SectionExists(s.section)) << s.key;
    }
    // A write under another spelling replaces the value instead of adding a second one.
    TRegIniFile("Software\\Tavrolin\\General").WriteString("Options", "NameP", "2004");
    const TRegIniFile general("Software\\Tavrolin\\General");
    // The name keeps the spelling of its first write, "namep", while the value becomes "2004".
    EXPECT_EQ(general.ReadSection("options"), QStringList{"namep"});
    EXPECT_EQ(general.ReadString("Options", "NameP", ""), QString("2004"));
}

TEST(Registry, ValuesThatAreNoNumbersReadAsTheDefault)
{
    TRegIniFile key("Software\\Tavrolin\\General");
    // An integer must be a whole decimal number, blanks allowed, that fits an int, so 99999999999
    // gives the default. ReadBool gives false for "0" and "FALSE", and every other case here
    // equals the default true. ReadFloat takes a comma or a point as decimal mark, so "1,5" reads
    // 1.5.
    const struct
    {
        const char *stored;
        int integer;
        bool boolean;
        double real;
    } cases[] = {
        {"42", 42, true, 42.0},
        {" 7 ", 7, true, 7.0},
        {"0", 0, false, 0.0},
        {"abc", -1, true, -1.5},
        {"", -1, true, -1.5},
        {"1,5", -1, true, 1.5},
        {"2.25", -1, true, 2.25},
        {"true", -1, true, -1.5},
        {"FALSE", -1, false, -1.5},
        {"12abc", -1, true, -1.5},
        {"99999999999", -1, true, 99999999999.0},
    };
    // The same value V is overwritten on each pass, so each case reads only its own stored text.
    for (const auto &c : cases) {
        key.WriteString("Values", "V", c.stored);
        EXPECT_EQ(key.ReadInteger("Values", "V", -1), c.integer) << c.stored;
        EXPECT_EQ(key.ReadBool("Values", "V", true), c.boolean) << c.stored;
        EXPECT_DOUBLE_EQ(key.ReadFloat("Values", "V", -1.5), c.real) << c.stored;
    }
}

TEST(Registry, EmptySectionHoldsTheValuesDirectlyUnderTheKey)
{
    TRegIniFile key("Software\\Tavrolin\\Directories");
    // An empty section name puts the value directly under the key, apart from Options, and erasing
    // it leaves Options untouched.
    key.WriteString("", "Root", "/data");
    key.WriteString("Options", "Tavrolin", "/prog");
    EXPECT_EQ(key.ReadString("", "Root", ""), QString("/data"));
    EXPECT_EQ(key.ReadSection(""), QStringList{"Root"});
    EXPECT_EQ(key.ReadString("Options", "Root", "none"), QString("none"));

    key.EraseSection("");
    EXPECT_FALSE(key.ValueExists("", "Root"));
    EXPECT_EQ(key.ReadString("Options", "Tavrolin", ""), QString("/prog"));
}

TEST(Registry, EraseSectionAndDeleteKeyRemoveFromTheFile)
{
    TRegIniFile key("Software\\Tavrolin\\General");
    key.WriteBool("Tips", "ShowTips", true);
    key.WriteBool("Tips", "EndFlag", true);
    key.WriteString("MassSavePedia", "Checked", "1,2,3");

    // Deleting through another object spelt in lower case shows that the deletion reaches the
    // shared settings and matches without case.
    TRegIniFile("software\\tavrolin\\general").DeleteKey("tips", "endflag");
    EXPECT_FALSE(key.ValueExists("Tips", "EndFlag"));
    EXPECT_TRUE(key.ValueExists("Tips", "ShowTips"));

    key.EraseSection("TIPS");
    EXPECT_FALSE(key.SectionExists("Tips"));
    // Erasing a section removes it from the list altogether instead of leaving it empty.
    EXPECT_EQ(key.ReadSections(), QStringList{"MassSavePedia"});
    EXPECT_EQ(key.ReadString("MassSavePedia", "Checked", ""), QString("1,2,3"));
}

TEST(Registry, AnUnwritableFileRaisesInOutError)
{
    TRegIniFile key("Software\\Tavrolin\\General");
    key.WriteString("Options", "NameD", "x");
    // The first flush creates the file, so it can then be removed and a folder made at its path.
    TRegIniFile::Flush();
    // A folder in place of the settings file cannot be written, whoever runs the test.
    QFile::remove(TRegIniFile::FileName());
    QDir().mkpath(TRegIniFile::FileName());
    key.WriteString("Options", "NameD", "y");
    // The pending write makes the flush try the file and fail. A write with an empty value name
    // throws at once, before any flush.
    EXPECT_THROW(TRegIniFile::Flush(), EInOutError);
    EXPECT_THROW(key.WriteString("Options", "", "y"), Exception);
}
