/*
 * Tests the match-analysis window through its controls. The tests cover its opening choices, which
 * depend on the date the window is given as today, and the question and refusals a run can raise.
 * Further tests cover the ticked categories it saves in a file and reads back, a run with coloured
 * cells and sorting by a heading, typed dates, a PDF printout and column widths that fit their
 * texts. MessageRecorder catches each message box and supplies queued answers, so no dialog waits
 * for a user. Window builds the form with a clock that always returns the given date, which fixes
 * the default date range and the checks against today.
 */
#include "analysis/match_analysis.h"
#include "analysis/match_analysis_fixture.h"
#include "analysis/ui/agvn_analysis_frm.h"
#include "platform/core/codepage.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/printer.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tav::analysis;

namespace {

// A Wednesday and a Monday in the week after the weekend of 4 to 7 March 2005.
const QDate kWednesday(2005, 3, 9);
const QDate kMonday(2005, 3, 7);

// The columns of the grid too narrow for a text they hold, headings included: a text needs its
// width in the grid's font made bold (as the figures are drawn) and two pixels either side.
QStringList ClippedColumns(const TStringGrid &grid)
{
    // Bold, because the grid draws its figures in bold.
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QStringList clipped;
    for (int col = 0; col < grid.ColCount(); ++col)
        for (int row = 0; row < grid.RowCount(); ++row) {
            // Four pixels beyond the text's advance: two on either side.
            const int needed = metrics.horizontalAdvance(grid.Cells(col, row)) + 4;
            if (grid.ColWidths(col) < needed)
                clipped.append(QStringLiteral("%1,%2 \"%3\" %4<%5")
                                   .arg(col)
                                   .arg(row)
                                   .arg(grid.Cells(col, row))
                                   .arg(grid.ColWidths(col))
                                   .arg(needed));
        }
    return clipped;
}

class AgvnAnalysisFrmTest : public MatchAnalysisTest
{
protected:
    // Two matches of the weekend of 4 to 7 March 2005 in the league, one in the cup.
    void AddWeekend()
    {
        AddTeam(1, "Ολυμπιακός");
        AddTeam(2, "Παναθηναϊκός");
        AddTeam(3, "ΑΕΚ");
        AddHistory(1, true, friday, {{1, 0}, {2, 0}, {3, 0}}, 100);
        // Only the first match, on the Friday, has a score; the cup match has no odds.
        Add({1, 2, friday, 2, 0, 0, kLeague, {1.5, 3.8, 6.0}, QString("18:00:00"), 4});
        Add({3, 1, friday.addDays(1), {}, {}, 0, kLeague, {2.1, 3.0, 3.3}, QString("20:00:00"), 9});
        Add({2, 3, friday.addDays(2), {}, {}, 0, kCup, {}, QString("19:00:00"), 1});
    }

    std::unique_ptr<TAgvnAnalysisFrm> Window(const QDate &today)
    {
        // The window's today is always the given date, whatever the clock says.
        return std::make_unique<TAgvnAnalysisFrm>([today] { return today; });
    }

    static QStringList Texts(const QListWidget *list, bool checkedOnly)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            if (!checkedOnly || list->item(row)->checkState() == Qt::Checked)
                texts.append(list->item(row)->text());
        return texts;
    }

    static void Check(QListWidget *list, const QString &text)
    {
        // The text must be in the list: first() on an empty result is undefined.
        list->findItems(text, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    }

    static QStringList Column(const TAgvnAnalysisFrm &form, int col)
    {
        QStringList cells;
        // Starts from row 1, skipping the headings.
        for (int row = 1; row < form.SGrd1->RowCount(); ++row)
            cells.append(form.SGrd1->Cells(col, row));
        return cells;
    }

    static QPoint CellCentre(const TAgvnAnalysisFrm &form, int col, int row)
    {
        const TRect rect = form.SGrd1->CellRect(col, row);
        return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }

    // The colour of a cell away from its text.
    static QColor CellColour(TAgvnAnalysisFrm &form, int col, int row)
    {
        const QImage image = form.SGrd1->viewport()->grab().toImage();
        const TRect rect = form.SGrd1->CellRect(col, row);
        // Two pixels in from the cell's bottom right corner, clear of any text.
        return image.pixelColor(rect.Right - 2, rect.Bottom - 2);
    }

    MessageRecorder messages_;
};

TEST_F(AgvnAnalysisFrmTest, OpensOnTheWeekendWithBothKindsOfMatchAndTheNewestSeasons)
{
    AddWeekend();
    const struct
    {
        QDate today;
        QDate from;
    } cases[] = {{kWednesday, QDate(2005, 3, 11)}, {kMonday, QDate(2005, 3, 4)}};
    for (const auto &c : cases) {
        auto form = Window(c.today);
        EXPECT_EQ(form->DateFrom->date(), c.from);
        EXPECT_EQ(form->DateTo->date(), c.from.addDays(3));
        EXPECT_TRUE(form->Chkskor->isChecked());
        EXPECT_TRUE(form->ChkxSkor->isChecked());
        EXPECT_TRUE(form->DCheckBox->isChecked());
        EXPECT_FALSE(form->ChkExtra->isChecked());
    }
    auto form = Window(kMonday);
    EXPECT_EQ(form->windowTitle(), QString("Ανάλυση Αγώνων"));
    // Three seasons are listed and the two newest are ticked.
    EXPECT_EQ(Texts(form->PeriodCombo, false), QStringList({"2004-05", "2003-04", "2002-03"}));
    EXPECT_EQ(Texts(form->PeriodCombo, true), QStringList({"2004-05", "2003-04"}));
    // The competitions come from the weekend's matches; none is ticked until the user or the saved
    // file ticks it.
    EXPECT_EQ(Texts(form->DiorgListBox, false), QStringList({"Α Εθνική", "Κύπελλο"}));
    EXPECT_TRUE(Texts(form->DiorgListBox, true).isEmpty());
    ASSERT_EQ(form->SGrd1->ColCount(), kMatchAnalysisColumns);
    EXPECT_EQ(form->SGrd1->Cells(macCouponNumber, 0), QString("A/A OΠΑΠ"));
    EXPECT_EQ(form->SGrd1->Cells(macFormX, 0), QString("Χ"));
    // Even the empty grid's headings fit their columns.
    EXPECT_EQ(ClippedColumns(*form->SGrd1), QStringList());
}

TEST_F(AgvnAnalysisFrmTest, AStartAfterTodayAsksForMatchesWithoutScore)
{
    auto form = Window(kMonday);
    // A start after today unticks Chkskor and ticks ChkxSkor; setting the start back to today
    // swaps them again.
    form->DateFrom->setDate(kMonday.addDays(1));
    EXPECT_FALSE(form->Chkskor->isChecked());
    EXPECT_TRUE(form->ChkxSkor->isChecked());
    form->DateFrom->setDate(kMonday);
    EXPECT_TRUE(form->Chkskor->isChecked());
    EXPECT_FALSE(form->ChkxSkor->isChecked());
}

TEST_F(AgvnAnalysisFrmTest, MatchesWithScoreAfterTodayAreAskedForFirst)
{
    AddWeekend();
    auto form = Window(QDate(2005, 3, 1));
    form->DCheckBox->setChecked(false);
    form->Chkskor->setChecked(true);
    // The first run is answered "No", so it stops and leaves the grid empty.
    messages_.QueueAnswer(IDNO);
    form->Button2Click();
    ASSERT_EQ(messages_.Calls().size(), 1);
    const MessageRequest &question = messages_.Calls().first();
    EXPECT_EQ(question.kind, MessageKind::MessageBox);
    EXPECT_EQ(question.caption, QString("Ενημέρωση"));
    EXPECT_EQ(question.text,
              QString("Προσοχή!Έχετε επιλέξει ημερομηνία μεταγενέστερη από σήμερα ,πιθανόν δεν "
                      "υπάρχουν αγώνες με σκορ ,να συνεχίσω; "));
    EXPECT_EQ(question.buttons, QList<TMsgDlgBtn>({mbYes, mbNo}));
    EXPECT_EQ(question.defaultButton, mbNo);
    EXPECT_EQ(question.icon, mtCustom);
    // A single empty cell: the grid holds no matches.
    EXPECT_EQ(Column(*form, macTeams), QStringList({""}));

    messages_.QueueAnswer(IDYES);
    form->Button2Click();
    // With DCheckBox unticked, the run takes all three weekend matches, the cup match included,
    // although no competition is ticked.
    EXPECT_EQ(Column(*form, macTeams).size(), 3);
}

TEST_F(AgvnAnalysisFrmTest, BadChoicesSayWhyAndLeaveTheRows)
{
    AddWeekend();
    auto form = Window(kMonday);
    form->DCheckBox->setChecked(false);
    form->Button2Click();
    const QStringList rows = Column(*form, macTeams);
    ASSERT_EQ(rows.size(), 3);

    form->Chkskor->setChecked(false);
    form->ChkxSkor->setChecked(false);
    form->Button2Click();
    EXPECT_EQ(messages_.Texts(), QStringList({"Δεν έχετε επιλέξει αγώνες με σκορ ή χωρίς σκορ"}));
    // The rejected run leaves the earlier rows as they were.
    EXPECT_EQ(Column(*form, macTeams), rows);

    // Nothing ticked: no competition.
    form->Chkskor->setChecked(true);
    form->DCheckBox->setChecked(true);
    form->Button2Click();
    EXPECT_EQ(messages_.Texts().last(), QString("Δεν υπάρχουν στοιχεία για τις διοργανώσεις που επιλέξατε."));
    // The rows are emptied but their number stays at three.
    EXPECT_EQ(Column(*form, macTeams), QStringList({"", "", ""}));
}

TEST_F(AgvnAnalysisFrmTest, TickedCategoriesAreRememberedBetweenRuns)
{
    // The selection file lives in the program's folder.
    const QString file = JoinPath(ProgramFolder(), MatchAnalysisSelectionFile);
    auto form = Window(kMonday);
    form->show();
    EXPECT_TRUE(Texts(form->DiorgListBox, true).isEmpty()); // no file yet
    Check(form->DiorgListBox, "Κύπελλο");
    // Closing the window writes the ticked categories to the file.
    form->close();
    EXPECT_FALSE(form->isVisible());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // One name per line, ended by CR LF, in code page 1253.
    EXPECT_EQ(saved.readAll(), ToCodePage(QString("Κύπελλο\r\n"), CodePage::Windows1253));
    saved.close();

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    // Names in another order, one of them a category the list does not have.
    written.write(ToCodePage(QString("Β Εθνική\r\nΑ Εθνική\r\n"), CodePage::Windows1253));
    written.close();
    form->show();
    // The unknown name is dropped, and the ticks follow the list's order rather than the file's.
    EXPECT_EQ(Texts(form->DiorgListBox, true), QStringList({"Α Εθνική", "Κύπελλο"}));
    form->close();
    // A new window reads the same file on showing.
    auto next = Window(kMonday);
    next->show();
    EXPECT_EQ(Texts(next->DiorgListBox, true), QStringList({"Α Εθνική", "Κύπελλο"}));
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

// The main path through the window's own controls: a run of the ticked league, coloured cells, and
// a heading clicked twice.
TEST_F(AgvnAnalysisFrmTest, ARunThroughTheControlsFillsColoursAndSortsTheRows)
{
    AddWeekend();
    auto form = Window(kMonday);
    form->resize(1000, 400);
    form->show();
    // The window must be exposed before the clicks, so that the widgets have real geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Check(form->DiorgListBox, "Α Εθνική");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(messages_.Calls().isEmpty()) << messages_.Texts().join('|').toStdString();
    ASSERT_EQ(form->SGrd1->RowCount(), 3);
    EXPECT_EQ(Column(*form, macTeams), QStringList({"Ολυμπιακός-Παναθηναϊκός", "ΑΕΚ-Ολυμπιακός"}));
    // The first match was won at home, as its form and its lowest odds said.
    EXPECT_EQ(Column(*form, macSign), QStringList({"1", "?"}));
    // Each checked colour is read from the first match's row.
    EXPECT_EQ(CellColour(*form, macForm1, 1), QColor(0, 255, 0));
    EXPECT_EQ(CellColour(*form, macOdds1, 1), QColor(0, 128, 0));
    EXPECT_EQ(CellColour(*form, macOdds1Percent, 1), QColor(0, 128, 0));
    // The X odds cell keeps the grid's own colour.
    EXPECT_EQ(CellColour(*form, macOddsX, 1), form->SGrd1->Color());

    const QStringList before = Column(*form, macTeams);
    // Two clicks on the running-number heading leave the order as it was; a third puts
    // ΑΕΚ-Ολυμπιακός first.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(form->SGrd1->viewport(), Qt::LeftButton, {}, CellCentre(*form, macRowNumber, 0));
    EXPECT_EQ(Column(*form, macTeams), before);
    QTest::mouseClick(form->SGrd1->viewport(), Qt::LeftButton, {}, CellCentre(*form, macRowNumber, 0));
    EXPECT_EQ(Column(*form, macTeams), QStringList({"ΑΕΚ-Ολυμπιακός", "Ολυμπιακός-Παναθηναϊκός"}));
    // The running numbers are renumbered 1 and 2 after the sort.
    EXPECT_EQ(Column(*form, macRowNumber), QStringList({"1", "2"}));
}

// Dates typed into the pickers choose the matches, as the arrows and the calendar do.
TEST_F(AgvnAnalysisFrmTest, TypedDatesChooseTheMatches)
{
    AddWeekend();
    auto form = Window(kWednesday);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Check(form->DiorgListBox, "Α Εθνική");
    for (QDateEdit *picker : {form->DateFrom, form->DateTo}) {
        picker->setFocus();
        // Ctrl+A selects the whole date, so the typed text replaces it.
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, picker == form->DateFrom ? "04/03/2005" : "07/03/2005");
    }
    EXPECT_EQ(form->DateFrom->date(), QDate(2005, 3, 4));
    EXPECT_EQ(form->DateTo->date(), QDate(2005, 3, 7));
    // A window before today asks for the matches with a score.
    EXPECT_TRUE(form->Chkskor->isChecked());
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(messages_.Calls().isEmpty()) << messages_.Texts().join('|').toStdString();
    // Only the match with a score is listed: the weekend's other league match has none.
    EXPECT_EQ(Column(*form, macTeams), QStringList({"Ολυμπιακός-Παναθηναϊκός"}));
}

TEST_F(AgvnAnalysisFrmTest, ThePrintoutHasEighteenColumnsInGreekLetters)
{
    AddWeekend();
    const QString pdf = CurrentTestFolders().Root() + "/analysis.pdf";
    // Printing goes to a PDF file, and the output name is cleared afterwards so that later tests
    // print normally.
    Printer().SetOutputFileName(pdf);
    auto form = Window(kMonday);
    form->DCheckBox->setChecked(false);
    form->ChkExtra->setChecked(true);
    form->Button2Click();
    // Ticking ChkExtra widens the grid with the extra estimate's columns.
    ASSERT_EQ(form->SGrd1->ColCount(), kMatchAnalysisExtraColumns);
    EXPECT_EQ(form->SGrd1->Cells(macExtra1, 0), QString("Τ-1"));
    form->BtnPrintClick();
    Printer().SetOutputFileName(QString());
    // The window is enabled again once printing ends.
    EXPECT_TRUE(form->isEnabled());

    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const PdfPage &page = pages.first();
    // Each title reads as itself, whole or ended in "…", none running into the next.
    EXPECT_EQ(TitleLineFaults(page, {"ΗΜ/ΝΙΑ", "ΩΡΑ", "ΔΙΟΡ.", "ΟΜΑΔΕΣ", "Τελ.Φ", "Τελ.Γ", "1", "Χ", "2",
                                     "ΣΗΜ", "ΚΩΔ. ΟΠΑΠ", "Π1", "ΠΧ", "Π2", "ΑΠ 1", "ΑΠ Χ", "ΑΠ 2", "Α/Α"}),
              QStringList())
        << PdfText(pdf).toStdString();
    QStringList words;
    for (const PdfWord &word : page.Words)
        words.append(word.Text);
    for (const char *title : {"Ανάλυση", "Αγώνων", "07/03/2005"})
        EXPECT_TRUE(words.contains(QString(title))) << title;
    // The lines under the title, top to bottom, each its words left to right.
    QMap<int, QList<PdfWord>> lines;
    // Words are grouped by their rounded vertical centre into lines, and QMap keeps the lines in
    // top-to-bottom order.
    for (const PdfWord &word : page.Words)
        if (!word.Text.startsWith("Ανάλυση") && !word.Text.startsWith("Αγώνων") && word.Text != "07/03/2005")
            lines[qRound(word.Box.center().y())].append(word);
    QList<QStringList> texts;
    for (QList<PdfWord> &line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.Box.left() < b.Box.left(); });
        texts.append(QStringList());
        for (const PdfWord &word : line)
            texts.last().append(word.Text);
    }
    // The heading line and one line for each of the three matches.
    ASSERT_EQ(texts.size(), 4) << texts.size();
    // The header in Greek letters only (narrow columns cut their texts), ending with "Α/Α".
    const QRegularExpression latin("[A-Za-z]");
    EXPECT_TRUE(texts[0].contains("ΟΜΑΔΕΣ")) << texts[0].join(' ').toStdString();
    for (const QString &word : texts[0])
        EXPECT_FALSE(word.contains(latin)) << word.toStdString();
    // The last heading may be cut short, so it only has to be a prefix of "Α/Α".
    EXPECT_TRUE(QString("Α/Α").startsWith(texts[0].last()));
    // Each row ends with its running number: the extra estimate is not printed.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(texts[row].last(), QString::number(row)) << texts[row].join(' ').toStdString();
}

// Dates, kick-off times, long pairings and every heading show whole after a run through the
// controls, with and without the extra estimate, in the window's font.
TEST_F(AgvnAnalysisFrmTest, EveryColumnShowsItsTextsWhole)
{
    AddTeam(1, "Παναθηναϊκός Αθηνών");
    AddTeam(2, "Ολυμπιακός Πειραιώς");
    // A Saturday; the window's today is the Monday two days later.
    const QDate saturday(2025, 8, 23);
    Add({1, 2, saturday, 2, 0, 0, kLeague, {1.5, 3.8, 6.0}, QString("18:00:00"), 104});
    Add({2, 1, saturday.addDays(1), {}, {}, 0, kLeague, {2.1, 3.0, 3.3}, QString("21:30:00"), 212});
    // Texts must fit at a small and at a large point size.
    for (const int pointSize : {9, 14}) {
        SCOPED_TRACE(pointSize);
        auto form = Window(saturday.addDays(2));
        QFont font = form->font();
        font.setPointSize(pointSize);
        form->setFont(font);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Headings fit before any run.
        EXPECT_EQ(ClippedColumns(*form->SGrd1), QStringList()) << "empty";
        form->DCheckBox->setChecked(false);
        for (const bool extra : {false, true}) {
            // Clicked only when its state differs, since a click toggles it.
            if (form->ChkExtra->isChecked() != extra)
                QTest::mouseClick(form->ChkExtra, Qt::LeftButton);
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            EXPECT_TRUE(messages_.Calls().isEmpty()) << messages_.Texts().join('|').toStdString();
            ASSERT_EQ(form->SGrd1->RowCount(), 3);
            // The date is shown in full as day/month/year, and the kick-off time as hours and
            // minutes without seconds.
            EXPECT_EQ(form->SGrd1->Cells(macDate, 1), "23/08/2025");
            EXPECT_EQ(form->SGrd1->Cells(macTime, 1), "18:00");
            EXPECT_EQ(ClippedColumns(*form->SGrd1), QStringList()) << extra;
        }
        form->close();
    }
}

} // namespace
