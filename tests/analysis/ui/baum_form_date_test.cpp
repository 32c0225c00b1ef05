// The standings-by-date window over a real database: opening on a league, a cup or a pair without
// competition, dates, orderings by the column titles, name language, the way back to the match
// list, and the printout to PDF.
#include "analysis/ui/baum_form_date.h"

#include "analysis/league_sql_fixture.h"
#include "platform/core/registry.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/printer.h"
#include "platform/ui/up_down_edit.h"
#include "support/column_bands_check.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString League = QStringLiteral("Α Εθνική");
const QString Cup = QStringLiteral("Κύπελλο");
const QString Season = QStringLiteral("2004-05");
// Α Εθνική, Κύπελλο and the season are both the category names built in SetUp and the pair that
// Open remembers and passes to the window.
const QString NoCompetition = QStringLiteral("Δεν υπάρχουν στοιχεία για την διοργάνωση που επιλέξατε");

// Five clubs, Α starting three points down (which the table between dates does not count), title
// place 1, promotion place 1, relegation place 1:
//   1/9/2004 Α-Β 2-1, 8/9 Β-Γ 1-1, 15/9 Γ-Α 0-3, 22/9 Ε-Α not played, 20/10 Α-Δ 5-0
// and a cup of the same season.
class BaumFormDateTest : public LeagueSqlTest
{
protected:
    void SetUp() override
    {
        LeagueSqlTest::SetUp();
        const QList<int> teams = AddLeague(dNo, AddCategory(League), Season,
                                           {QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ"),
                                            QStringLiteral("Δ"), QStringLiteral("Ε")});
        const int A = teams[0], B = teams[1], G = teams[2], D = teams[3], E = teams[4];
        // Over 1 to 30 September Α wins 2-1 and 3-0, so it shows 6 points in the date table (see
        // the test at 625).
        Exec(QStringLiteral("UPDATE PerOmades SET Timvria = -3 WHERE RecNo = ?1"), {A});
        // With one title, one promotion and one relegation place, the cell handler colours rows,
        // as TextColor shows: row 0 green (0,153,0), row 1 blue, and rows 2 and 3 black in the
        // September table.
        Exec(QStringLiteral(
                 "UPDATE Diorganvseis SET Champions = 1, OmadesUp = 1, OmadesDn = 1 WHERE DNo = ?1"),
             {dNo});
        AddGame(dNo, 1, A, B, QDate(2004, 9, 1), 2, 1);
        AddGame(dNo, 2, B, G, QDate(2004, 9, 8), 1, 1);
        AddGame(dNo, 3, G, A, QDate(2004, 9, 15), 0, 3);
        // This game has no score. The September table still lists Ε, with 0 in column 3, while Δ
        // drops out because its only game falls on 20/10.
        AddGame(dNo, 4, E, A, QDate(2004, 9, 22));
        AddGame(dNo, 5, A, D, QDate(2004, 10, 20), 5, 0);
        // The cup has two clubs and a single game on 5/9. Opening it gives an empty grid and no
        // message.
        const QList<int> cupTeams =
            AddLeague(cupDNo, AddCategory(Cup, 1), Season, {QStringLiteral("Κ1"), QStringLiteral("Κ2")}, 1);
        AddGame(cupDNo, 1, cupTeams[0], cupTeams[1], QDate(2004, 9, 5), 1, 0);
        // A season with no competition of the league's category, for the test at 703, where the
        // window must stay on the league.
        Exec(QStringLiteral("INSERT INTO Periodos (Periodos) VALUES ('2005-06')"));
        // The window is built after all rows exist, so its first count sees the whole fixture.
        form = std::make_unique<TBaumFormDate>();
    }

    void TearDown() override
    {
        form.reset();
        // Clearing the output file keeps the PDF target of the printout test from carrying over to
        // later tests.
        Printer().SetOutputFileName(QString());
    }

    static void Remember(const QString &category, const QString &season)
    {
        // Open writes the pair here before InitForm. The close test reads NameD back to see what
        // the window stored on closing.
        TRegIniFile registry(QStringLiteral("Software\\Tavrolin\\Diorganvsh"));
        registry.WriteString(QStringLiteral("Options"), QStringLiteral("NameD"), category);
        registry.WriteString(QStringLiteral("Options"), QStringLiteral("NameP"), season);
    }

    void Open(const QString &category, const QString &season, const tav::shared::ChooserLists &lists = {})
    {
        Remember(category, season);
        // The callback records each caller the window hands back when it returns to the match
        // list. The test at 732 expects one entry per close.
        form->InitForm(category, season, lists, [this](QObject *caller) { returns.append(caller); });
    }

    void SetDates(const QDate &first, const QDate &last)
    {
        // The start date goes in EdtStartAgvn and the end date in AgvnEdit. The tests read the
        // grid right after setting them, with no separate recount call, so setting the dates alone
        // is expected to recount.
        form->EdtStartAgvn->setDate(first);
        form->AgvnEdit->setDate(last);
    }

    QStringList Column(int col) const
    {
        // Row 0 is the first club, not a header: Column(1) starts with "Α".
        QStringList cells;
        for (int row = 0; row < form->SGrd->RowCount(); ++row)
            cells.append(form->SGrd->Cells(col, row));
        return cells;
    }

    QStringList Row(int row) const
    {
        QStringList cells;
        // Rows are read over 23 columns.
        for (int col = 0; col < 23; ++col)
            cells.append(form->SGrd->Cells(col, row));
        return cells;
    }

    // The grid is empty when it holds one row whose 23 cells join to nothing.
    bool GridEmpty() const { return form->SGrd->RowCount() == 1 && Row(0).join(QString()).isEmpty(); }

    static void ClickSection(TColumnBands *header, int section)
    {
        // The click lands at the centre of the band's rectangle, so it hits that section and not
        // its neighbour.
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, header->BandRect(section).center());
    }

    // The text colour the cell handler picks for a row.
    QColor TextColor(int row)
    {
        // The colour starts black, so black back means the handler left the colour alone for that
        // row.
        TCanvas canvas;
        canvas.Font.Color = clBlack;
        // Column 2 is drawn with an empty draw state, so only the row decides the colour.
        form->SGrdDrawCell(2, row, form->SGrd->CellRect(2, row), TGridDrawState{}, canvas);
        return canvas.Font.Color;
    }

    const int dNo = 7;
    // The cup's number is kept apart from the league's 7 so the two competitions never share rows.
    const int cupDNo = 9;
    std::unique_ptr<TBaumFormDate> form;
    QList<QObject *> returns;
};

TEST_F(BaumFormDateTest, CountsTheLeagueOfTheSeasonAndThenBetweenTheChosenDates)
{
    Open(League, Season);

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->EdtStartAgvn->date(), QDate(2004, 1, 1));
    EXPECT_EQ(form->AgvnEdit->date(), QDate(2005, 12, 31));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Βαθμολογία με Ημερομηνίες"));
    // Over the whole season Α has three wins, Β and Γ one draw each, Ε no game, and Δ a 0-5 loss.
    // Δ's zero points with goal difference minus five put it below Ε.
    EXPECT_EQ(Column(1), (QStringList{"Α", "Β", "Γ", "Ε", "Δ"}));

    SetDates(QDate(2004, 9, 1), QDate(2004, 9, 30));

    EXPECT_EQ(Column(1), (QStringList{"Α", "Β", "Γ", "Ε"}));
    // A's September cells read rank 1, 6 points, 2 played, 2 won, none drawn, none lost, goals 5-1
    // and difference 4, with no penalty taken off.
    EXPECT_EQ(Row(0).mid(0, 9), (QStringList{" 1", "Α", " 6", " 2", " 2", " 0", " 0", " 5- 1", "  4"}));
    EXPECT_EQ(Row(1)[2], QStringLiteral(" 1"));
    EXPECT_EQ(Row(2)[2], QStringLiteral(" 1"));
    EXPECT_EQ(Row(3)[3], QStringLiteral(" 0"));
    EXPECT_EQ(TextColor(0), QColor(0, 153, 0));
    EXPECT_EQ(TextColor(1), QColor(0, 0, 255));
    EXPECT_EQ(TextColor(2), QColor(Qt::black));
    EXPECT_EQ(TextColor(3), QColor(Qt::black));
    EXPECT_EQ(messages_.Count(), 0);
}

TEST_F(BaumFormDateTest, ColumnTitlesOrderTheTableAndTheLanguageChangesTheNamesOnly)
{
    Open(League, Season);
    SetDates(QDate(2004, 9, 1), QDate(2004, 9, 30));

    // Section 6 orders by losses, most first. Β and Γ have lost once, Α and Ε never, and the rank
    // column is renumbered 1 to 4.
    ClickSection(form->HeaderControl2, 6);

    EXPECT_EQ(Column(1), (QStringList{"Β", "Γ", "Α", "Ε"}));
    EXPECT_EQ(Column(0), (QStringList{" 1", " 2", " 3", " 4"}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Βαθμολογία (Ήττες)"));

    QList<QStringList> before;
    for (int row = 0; row < 4; ++row)
        before.append(Row(row));
    // The second language button swaps only column 1. Each other cell of every row and the window
    // title must stay as before.
    QTest::mouseClick(form->GlvsaButtons->button(1), Qt::LeftButton);

    EXPECT_EQ(Column(1), (QStringList{"L-Β", "L-Γ", "L-Α", "L-Ε"}));
    for (int row = 0; row < 4; ++row) {
        QStringList greek = Row(row);
        greek[1] = before[row][1];
        EXPECT_EQ(greek, before[row]) << row;
    }
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Βαθμολογία (Ήττες)"));
}

TEST_F(BaumFormDateTest, StartAfterEndGivesAnEmptyTable)
{
    Open(League, Season);

    // Here the start date lies after the end date.
    SetDates(QDate(2004, 9, 30), QDate(2004, 9, 1));

    EXPECT_TRUE(GridEmpty());
    EXPECT_EQ(messages_.Count(), 0);
}

TEST_F(BaumFormDateTest, ACupShowsAnEmptyGridAndALeagueTypedInTheComboIsCounted)
{
    Open(Cup, Season);

    EXPECT_TRUE(GridEmpty());
    EXPECT_EQ(messages_.Count(), 0);

    QLineEdit *category = form->DiorgCombo->lineEdit();
    category->setText(League);
    // Return in the combo's edit field is what makes the typed league count.
    QTest::keyClick(category, Qt::Key_Return);

    EXPECT_EQ(Column(1), (QStringList{"Α", "Β", "Γ", "Ε", "Δ"}));
    EXPECT_TRUE(form->OmiloiEdit->isHidden());
    EXPECT_TRUE(form->Label2->isHidden());
}

// A remembered pair that names no competition counts the competition current then, without a word.
TEST_F(BaumFormDateTest, APairWithoutCompetitionCountsTheCurrentCompetition)
{
    Open(League, Season);
    const QStringList counted = Column(1);
    form->close();

    // 2005-06 has no competition, so the window falls back on the current one, dNo 7, without a
    // message.
    Open(League, QStringLiteral("2005-06"));

    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('|').toStdString();
    EXPECT_EQ(TavrolinDM().Diorganvseis.FieldByName("DNo").AsInteger(), dNo);
    // The dates are those of the season shown; over the league's own season the table is its own.
    SetDates(QDate(2004, 7, 1), QDate(2005, 6, 30));
    EXPECT_EQ(Column(1), counted);
}

TEST_F(BaumFormDateTest, OpeningAgainWhileOpenTakesTheMatchListsListsAndKeepsTableAndDates)
{
    Open(League, Season);
    SetDates(QDate(2004, 9, 1), QDate(2004, 9, 30));
    ClickSection(form->HeaderControl2, 6);

    // The lists hold two categories, one season and an empty third list.
    const tav::shared::ChooserLists lists{{Cup, League}, {Season}, {}};
    // Opening again while shown takes the new lists and category, yet keeps the dates and the
    // order by losses.
    Open(Cup, Season, lists);

    EXPECT_EQ(form->DiorgCombo->count(), 2);
    EXPECT_EQ(form->DiorgCombo->currentText(), Cup);
    EXPECT_EQ(form->EdtStartAgvn->date(), QDate(2004, 9, 1));
    EXPECT_EQ(form->AgvnEdit->date(), QDate(2004, 9, 30));
    EXPECT_EQ(Column(1), (QStringList{"Β", "Γ", "Α", "Ε"}));
}

TEST_F(BaumFormDateTest, AnyCloseShowsTheMatchListAndRemembersTheChoice)
{
    Open(League, Season);
    // AgvnButton hides the window and passes itself to the callback.
    QTest::mouseClick(form->AgvnButton, Qt::LeftButton);

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(returns, (QList<QObject *>{form->AgvnButton}));

    Open(Cup, Season);
    // A plain close calls back too, and writes Cup as NameD and as the current competition name.
    form->close();

    EXPECT_EQ(returns.size(), 2);
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software\\Tavrolin\\Diorganvsh"))
                  .ReadString(QStringLiteral("Options"), QStringLiteral("NameD"), QString()),
              Cup);
    EXPECT_EQ(TavrolinDM().CurrDiorgName, Cup);

    // Closing keeps the names only: the current competition stays where the window left it.
    Open(League, Season);
    // Text typed without Return changes only the stored name, not the located competition.
    form->DiorgCombo->lineEdit()->setText(Cup);
    form->close();
    EXPECT_EQ(TavrolinDM().CurrDiorgName, Cup);
    EXPECT_EQ(TavrolinDM().Diorganvseis.FieldByName("DNo").AsInteger(), dNo);
}

// A league of sixty clubs fills more than a page: the first page carries both title lines and the
// date line with the Greek letters, later pages one more empty line and the Latin H, M and E.
TEST_F(BaumFormDateTest, ThePrintoutCarriesTheTitlesTheSeasonAndTheDatesOnEveryPage)
{
    const QString big = QStringLiteral("Γ Εθνική");
    QStringList names;
    for (int i = 1; i <= 60; ++i)
        names.append(QStringLiteral("Σύλλογος%1").arg(i));
    const QList<int> teams = AddLeague(20, AddCategory(big), Season, names);
    // Thirty games on 5/9 pair the sixty clubs, so every club has played once in September.
    for (int i = 0; i < 60; i += 2)
        AddGame(20, 1, teams[i], teams[i + 1], QDate(2004, 9, 5), 1, 0);
    const QString pdf = CurrentTestFolders().Root() + QStringLiteral("/dates.pdf");
    Printer().SetOutputFileName(pdf);
    Open(big, Season);
    SetDates(QDate(2004, 9, 1), QDate(2004, 9, 30));

    QTest::mouseClick(form->BBtnPrint, Qt::LeftButton);

    EXPECT_TRUE(form->isEnabled());
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2) << PdfText(pdf).toStdString();
    const QStringList firstDates = WordsOf({"ΕΝΑΡΞΗ ΑΠΟ ΗΜΕΡ. : 01/09/2004 ΕΩΣ ΗΜΕΡ. : 30/09/2004"});
    // Unlike the first page's line, this one also drops the full stop after the second ΗΜΕΡ.
    const QStringList laterDates = WordsOf({"ΕΝΑΡΞΗ ΑΠΟ HMEΡ. : 01/09/2004 ΕΩΣ ΗΜΕΡ : 30/09/2004"});
    const QStringList seasonLine = WordsOf({"ΠΕΡΙΟΔΟΣ 2004-05  ΔΙΟΡΓΑΝΩΣΗ Γ Εθνική"});
    const QStringList titles = WordsOf({"ΣΥΝΟΛΙΚΑ ΕΝΤΟΣ ΕΔΡΑΣ ΕΚΤΟΣ ΕΔΡΑΣ"});
    const QStringList columns{"α/α", "Ομάδα", "ΤΕΡ", "ΔΤ"};
    // Gives the vertical distance from the top of the window caption to the top of the program
    // line, or -1 when either is missing from the page.
    auto gapToProgramLine = [](const PdfPage &page) {
        const qsizetype caption = FindWords(page, WordsOf({"Βαθμολογία με Ημερομηνίες"}));
        const qsizetype program = FindWords(page, WordsOf({"ΠΡΟΓΡΑΜΜΑ Tavrolin"}));
        return caption < 0 || program < 0 ? -1.0
                                          : page.Words[program].Box.top() - page.Words[caption].Box.top();
    };
    // The block captions and the column titles read as themselves, none running into the next.
    const QStringList blockCaptions = BandCaptions(*form->HeaderControl1);
    const QStringList columnTitles = BandCaptions(*form->HeaderControl2);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(TitleLineFaults(pages[page], blockCaptions), QStringList()) << PdfText(pdf).toStdString();
        EXPECT_EQ(TitleLineFaults(pages[page], columnTitles), QStringList()) << PdfText(pdf).toStdString();
        EXPECT_GE(FindWords(pages[page], seasonLine), 0);
        EXPECT_GE(FindWords(pages[page], titles), 0);
        for (const QString &title : columns)
            EXPECT_GE(FindWords(pages[page], {title}), 0) << title.toStdString();
        // The first date line must appear only on page 0, and the later form only on pages after
        // it.
        EXPECT_EQ(FindWords(pages[page], firstDates) >= 0, page == 0);
        EXPECT_EQ(FindWords(pages[page], laterDates) >= 0, page > 0);
    }
    // One extra empty line on later pages makes the caption-to-program gap about twice the first
    // page's, within one point.
    EXPECT_NEAR(gapToProgramLine(pages[1]), 2 * gapToProgramLine(pages[0]), 1.0);
    EXPECT_GE(FindWords(pages[0], WordsOf({"Σύλλογος1"})), 0);
}

} // namespace
