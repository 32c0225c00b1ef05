// The dates, the converter of preformatted pages and the walkers of page trees.

#include "editors/result_pages.h"
#include "editors/result_pages_fixture.h"
#include "platform/core/errors.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tav::editors;
using namespace result_pages;

namespace {

// "!" stands for a date that raises.
struct DateCase
{
    QString text;
    // An empty expected text means the input is not a date of that form; the converter returns an
    // empty string instead of raising.
    QString expected;
};

// Streams each input into the failure message, so a failing case names its text.
void ExpectDates(const std::function<QString(const QString &)> &convert,
                 std::initializer_list<DateCase> cases)
{
    for (const DateCase &c : cases) {
        if (c.expected == "!")
            EXPECT_THROW(convert(c.text), EConvertError) << c.text.toStdString();
        else
            EXPECT_EQ(convert(c.text), c.expected) << c.text.toStdString();
    }
}

QStringList Walk(TPageKind kind, const QByteArray &page, QStringList *errors = nullptr)
{
    // The walker gets the current year for header dates, which carry none; messages are collected
    // only when errors is given.
    TPageWalker walker(kind, QDate::currentDate().year(), [errors](const QString &message) {
        if (errors)
            errors->append(message);
    });
    // The page bytes are decoded as windows-1253 before the HTML is parsed.
    return walker.Walk(THtmlDocument::Parse(FromCodePage(page, CodePage::Windows1253)));
}

} // namespace

TEST(ResultPagesTest, PageKindsAreReadWithoutCase)
{
    EXPECT_EQ(PageKindOf("ricu"), TPageKind::Ricu);
    EXPECT_EQ(PageKindOf("Phantis"), TPageKind::Phantis);
    // An empty or unknown kind falls back to Table.
    EXPECT_EQ(PageKindOf(""), TPageKind::Table);
    EXPECT_EQ(PageKindOf("SOCCERWAY"), TPageKind::Table);
}

TEST(ResultPagesTest, DatesOfTheThreeKindsOfPage)
{
    // A wrongly shaped text gives an empty string: a lower-case or unknown month, or letters for
    // the day or year. A well-shaped text naming no real day, or with a year field of 22003 or 0,
    // raises EConvertError.
    ExpectDates(RicuDateToText, {{"Aug 18  2002", "18/08/2002"},
                                 {"Nov  3  2001", "03/11/2001"},
                                 {"Dec 24  2002", "24/12/2002"},
                                 {"aug 18  2002", ""},
                                 {"Xyz 5   2002", ""},
                                 {"Aug xx  2002", ""},
                                 {"Aug 18  year", ""},
                                 {"Feb 30  2002", "!"},
                                 {"Feb 15 22003", "!"},
                                 {"Feb 15     0", "!"}});
    // Month/day/year becomes day/month/year with a four-digit year, 01/05/02 giving 05/01/2002;
    // single-digit fields or a missing year give an empty string.
    ExpectDates(UsDateToText, {{"01/05/02", "05/01/2002"},
                               {"12/31/2003", "31/12/2003"},
                               {"1/5/02", ""},
                               {"01/05/", ""},
                               {"02/30/02", "!"}});
    // Header dates carry no year, so the test passes 2026 and expects it in every result. The
    // weekday word is not checked (SAMSTAG passes), but the month must be English and a trailing
    // year makes the text no date.
    const auto header = [](const QString &text) { return HeaderDateToText(text, 2026); };
    ExpectDates(header, {{"SATURDAY 18 AUGUST", "18/08/2026"},
                         {"SAMSTAG 1 MAY", "01/05/2026"},
                         {"SATURDAY 18 AUGUST 2002", ""},
                         {"SABATO 18 AGOSTO", ""},
                         {"SATURDAY XX AUGUST", ""},
                         {"AUGUST", ""},
                         {"MONDAY 31 APRIL", "!"}});
}

TEST(ResultPagesTest, PreformattedPageBecomesTheTextResultFile)
{
    QTemporaryDir folder;
    const QString raw = folder.filePath("raw.txt");
    const QString text = folder.filePath("text.txt");
    WriteTextLines(raw, QString::fromLatin1(RicuPage()).split('\n'));
    ConvertRicuPage(raw, text);
    // Compared as bytes, so the written encoding and line endings must match the fixture as well.
    EXPECT_EQ(ReadBytes(text), FileBytes(RicuText()));
}

TEST(ResultPagesTest, AnImpossibleDateKeepsTheLinesBeforeItAndAMissingPageWritesNothing)
{
    QTemporaryDir folder;
    const QString raw = folder.filePath("raw.txt");
    const QString text = folder.filePath("text.txt");
    WriteTextLines(raw, {"<HR><P>", "head", RicuMatch("Aug 18  2002", "Arsenal", "Leeds", "1-0"),
                         RicuMatch("Feb 30  2002", "Fulham", "Spurs", "0-0"), ""});
    // The third raw line converts, but the fourth names 30 February, so conversion raises its save
    // message and the text file holds only the line written before it.
    try {
        ConvertRicuPage(raw, text);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.Message(), "Σφάλμα στην αποθήκευση του αρχείου!");
    }
    EXPECT_EQ(ReadTextLines(text), QStringList{ResultLine("18/08/2002", "Arsenal", "Leeds", "1", "0")});
    // An input that does not exist raises as well, and no output file is created.
    EXPECT_THROW(ConvertRicuPage(folder.filePath("none.txt"), folder.filePath("other.txt")), EInOutError);
    EXPECT_FALSE(QFile::exists(folder.filePath("other.txt")));
}

// A month the page spells otherwise is no date, as the text import reads it: the match is written
// without one, the line is named, and the date of the day's other lines is not guessed.
TEST(ResultPagesTest, AnUnknownMonthWritesNoDateAndNamesTheLine)
{
    QTemporaryDir folder;
    const QString raw = folder.filePath("raw.txt");
    const QString text = folder.filePath("text.txt");
    WriteTextLines(raw, {"<HR><P>", "head", RicuMatch("Aug 18  2002", "Arsenal", "Leeds", "1-0"),
                         RicuMatch("Dez 19  2002", "Fulham", "Spurs", "0-0"),
                         RicuMatch("", "Derby", "Stoke", "2-2"), ""});
    QStringList unread;
    // The callback gets the raw line number counted from 1: the header lines are 1 and 2, Arsenal
    // is 3 and the Dez line is 4. The undated Derby line is not reported.
    ConvertRicuPage(raw, text, [&](int lineNo, const QString &line) {
        unread.append(QString::number(lineNo) + ":" + line.left(12));
    });
    EXPECT_EQ(unread, QStringList{"4:Dez 19  2002"});
    const QStringList lines = ReadTextLines(text);
    ASSERT_GE(lines.size(), 3);
    // Fulham–Spurs is written without a date, and Derby–Stoke does not take 18/08/2002 from the
    // line above.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{ResultLine("18/08/2002", "Arsenal", "Leeds", "1", "0"),
                                            ResultLine("", "Fulham", "Spurs", "0", "0"),
                                            ResultLine("", "Derby", "Stoke", "2", "2")}));
}

TEST(ResultPagesTest, SecondKindListsItsRowsInReverseWithTheirDayHeaders)
{
    const QByteArray page = PhantisPage().replace('\xB6', '\xA2'); // back to windows-1253 for the parse
    EXPECT_EQ(Walk(TPageKind::Phantis, page), PhantisText());
}

TEST(ResultPagesTest, TablePageTakesItsDatesFromTheHeaderCells)
{
    EXPECT_EQ(Walk(TPageKind::Table, TablePage()), TableText());
}

TEST(ResultPagesTest, AnElementThatFailsIsReportedAndTheWalkGoesOn)
{
    QStringList errors;
    const QByteArray table = "<table><tr><th>Tuesday 31 April</th></tr>"
                             "<tr><td>Derby</td><td>0</td><td>Wolves</td><td>0</td></tr></table>";
    // The impossible header date is reported, and the row below it is still written, without a
    // date.
    EXPECT_EQ(Walk(TPageKind::Table, table, &errors),
              QStringList{ResultLine("", "Derby", "Wolves", "0", "0")});
    EXPECT_EQ(errors, QStringList{"Παρουσιάστηκε σφάλμα στη αποθήκευση"});

    errors.clear();
    const QByteArray phantis =
        "<table><tr><td>A - B</td><td>1-0</td><td>02/30/02</td><td>03/01/02</td></tr></table>";
    // The row's first date, 02/30/02, raises and is reported; the walk goes on and the line takes
    // the next cell, 03/01/02, as 01/03/2002.
    const QStringList lines = Walk(TPageKind::Phantis, phantis, &errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Παρουσιάστηκε σφάλμα στη αποθήκευση Η ημερομηνία"))
        << errors[0].toStdString();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("01/03/2002 A")) << lines[0].toStdString();
}

// A header row of countless cells is read in one pass: its joined text soon names no date, and the
// rows below it have none.
TEST(ResultPagesTest, AHeaderRowOfCountlessCellsNamesNoDateAndIsReadInOnePass)
{
    QByteArray table = "<table><tr>";
    for (int n = 0; n < 200000; ++n)
        table += "<th>Saturday 18 August</th>";
    table += "</tr><tr><td>Derby</td><td>1</td><td>Wolves</td><td>0</td></tr></table>";
    EXPECT_EQ(Walk(TPageKind::Table, table), QStringList{ResultLine("", "Derby", "Wolves", "1", "0")});
}
