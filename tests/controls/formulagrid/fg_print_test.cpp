/*
 * Prints a filled grid to a PDF file and reads back each page's words and their boxes to check
 * footers, titles, page breaks and column bands. Fill sets both the cells and a FromRow to ToRow
 * range that covers every data row. Find locates a text as a run of words on one page. Each test
 * prints with PrintGrid and then reads the file through PdfPages or PdfText; some tests also
 * compare against the preview's page count. The destructor clears the printer's output name.
 */
#include "controls/formulagrid/fg_string_grid.h"
#include "platform/core/format.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/printer.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QFile>
#include <QImage>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GridPrintTest : public testing::Test
{
protected:
    GridPrintTest() : pdf(CurrentTestFolders().Root() + "/grid.pdf") { Printer().SetOutputFileName(pdf); }
    ~GridPrintTest() override { Printer().SetOutputFileName(QString()); }

    // The grid's cells, and a print range of every data row.
    void Fill(int cols, int rows)
    {
        // Row 0 holds the titles, so the data range runs from 1 to rows - 1; for example, Fill(4,
        // 150) prints rows 1 to 149.
        grid.PrintOptions()->FromRow = 1;
        grid.PrintOptions()->ToRow = rows - 1;
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        // Column 0 gets no text, and columns 1 to cols - 1 get titles T1 and up.
        for (int col = 1; col < cols; ++col) {
            grid.SetCell(col, 0, QString("T%1").arg(col));
            for (int row = 1; row < rows; ++row)
                grid.SetCell(col, row, QString("r%1c%2").arg(row).arg(col));
        }
    }

    // The first word of the words found in order on the page, or nullptr.
    static const PdfWord *Find(const PdfPage &page, const QString &text)
    {
        // WordsOf splits the text into the words that FindWords looks for in sequence; a negative
        // index means there was no match.
        const qsizetype at = FindWords(page, WordsOf({text}));
        return at < 0 ? nullptr : &page.Words[at];
    }

    MessageRecorder messages;
    QString pdf;
    TfgStringGrid grid;
};

TEST_F(GridPrintTest, TheDefaultFooterShowsDateTimeAndPage)
{
    Fill(4, 150);
    // The time is read both before and after printing, because the minute may change while
    // printing; the footer time has to match one of the two.
    const QDateTime before = QDateTime::currentDateTime();
    grid.PrintGrid();
    const QDateTime after = QDateTime::currentDateTime();
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(grid.PageCount(), pages.size());
    const PdfPage &second = pages[1];
    const double width = second.Size.width();
    // The default footer date|time|page puts the date in the left third of the width, the time in
    // the middle third and "Page N" in the right third.
    const PdfWord *date = Find(second, FormatDateTime("d-mmm-yyyy", after));
    ASSERT_TRUE(date);
    EXPECT_LT(date->Box.right(), width / 3);
    const PdfWord *time = Find(second, FormatDateTime("h:nn am/pm", before));
    if (!time)
        time = Find(second, FormatDateTime("h:nn am/pm", after));
    ASSERT_TRUE(time);
    EXPECT_GT(time->Box.left(), width / 3);
    EXPECT_LT(time->Box.right(), 2 * width / 3);
    const PdfWord *label = Find(second, "Page 2");
    ASSERT_TRUE(label);
    EXPECT_GT(label->Box.left(), 2 * width / 3);
    // With a single column band, page labels carry no suffix such as 2-1.
    EXPECT_FALSE(PdfText(pdf).contains("Page 2-"));
    // Every data row of the range prints once, under the titles of every page.
    const QString text = PdfText(pdf);
    // T1 appears once per page because the title row heads each page.
    EXPECT_EQ(text.count("T1"), pages.size());
    // \b counts only whole words, so r1c1 inside a longer cell text is not counted.
    EXPECT_EQ(text.count(QRegularExpression("\\br1c1\\b")), 1);
    EXPECT_EQ(text.count(QRegularExpression("\\br149c3\\b")), 1);
}

TEST_F(GridPrintTest, RowsZeroToZeroPrintTheTitlesTwice)
{
    Fill(4, 150);
    // A range of 0 to 0 prints only the title row under the page's own title row, so T1 appears
    // twice on one page and no data appears at all.
    grid.PrintOptions()->FromRow = 0;
    grid.PrintOptions()->ToRow = 0;
    grid.PrintGrid();
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.count("T1"), 2);
    EXPECT_FALSE(text.contains("r1c1"));
}

TEST_F(GridPrintTest, ColumnBandsNumberTheirPagesAndFootersFillEachPart)
{
    // Twenty-four titled columns are too wide for one page, so the rows print in several column
    // bands.
    Fill(25, 4);
    // With two page items the footer has two parts; the checks below find the first inside the
    // left third and the second starting past it.
    grid.PrintOptions()->PageFooter = "page|page";
    grid.PrintGrid();
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    const double width = pages[0].Size.width();
    // The first page carries 1-1 and the second carries 1-2, the next band of the same rows.
    const qsizetype first = FindWords(pages[0], {"Page", "1-1"});
    ASSERT_GE(first, 0);
    EXPECT_LT(pages[0].Words[first].Box.right(), width / 3);
    const qsizetype again = FindWords(pages[0], {"Page", "1-1", "Page", "1-1"});
    ASSERT_GE(again, 0);
    // The word at again + 2 is the second "Page", the one the second footer part prints.
    EXPECT_GT(pages[0].Words[again + 2].Box.left(), width / 3);
    EXPECT_GE(FindWords(pages[1], {"Page", "1-2"}), 0);
    EXPECT_TRUE(PdfText(pdf).contains("T24"));
}

TEST_F(GridPrintTest, FilteredRowsPrintButThePreviewSkipsThem)
{
    Fill(3, 150);
    const int allPages = grid.CountPreviewPages();
    // The filter keeps only the row whose T1 cell is r7c1, so the preview fits on one page.
    grid.SetFilter("[T1] = \"r7c1\"");
    EXPECT_EQ(grid.CountPreviewPages(), 1);
    EXPECT_GT(allPages, 1);
    // PrintGrid prints every row despite the filter, as r120c1 shows, and afterwards the preview
    // counts every page again.
    grid.PrintGrid();
    EXPECT_TRUE(PdfText(pdf).contains("r120c1"));
    EXPECT_EQ(grid.CountPreviewPages(), allPages); // printing showed every row again
}

TEST_F(GridPrintTest, ARowTallerThanAPageGoesAloneOnItsPage)
{
    Fill(3, 5);
    // Row 3 is taller than a page, so rows 1 and 2 fill page 1, row 3 is alone on page 2, and row
    // 4 goes to page 3.
    grid.SetRowHeight(3, 5000);
    grid.PrintGrid();
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_GE(FindWords(pages[0], {"r2c1"}), 0);
    EXPECT_GE(FindWords(pages[1], {"r3c1"}), 0);
    EXPECT_LT(FindWords(pages[1], {"r4c1"}), 0);
    EXPECT_GE(FindWords(pages[2], {"r4c1"}), 0);
    EXPECT_EQ(grid.CountPreviewPages(), 3);
}

// The titles print bold in columns measured to the screen's texts: each stays within its column,
// set smaller or ended in "…" where it needs, with room before the next, so that no two run
// together; a column wider than the page ends its title in "…" at the paper's edge.
TEST_F(GridPrintTest, TitlesNeverRunTogetherNorPassThePaper)
{
    // Ten titles, each in a column only 1 wide, so every one has to be set smaller or cut.
    const QStringList titles{"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", "ΑΠ 1", "ΓΗΠΕΔΟΥΧΟΣ", "ΑΠ Χ", "ΚΩΔ. ΟΠΑΠ",
                             "ΣΗΜ",           "GN",   "GA",         "ΔB",   "ΠΡΤΑ-1"};
    // Forty copies joined by blanks make a title wider than a page, and its column goes onto a
    // second page.
    const QString wide = QStringList(40, "ΦΙΛΟΞΕΝΟΥΜΕΝΗ").join(' ');
    // Twelve columns: column 0 is empty, the ten titles go in columns 1 to 10, and the wide title
    // goes in column 11.
    Fill(int(titles.size()) + 2, 3);
    for (qsizetype col = 0; col < titles.size(); ++col) {
        grid.SetCell(int(col) + 1, 0, titles.at(col));
        grid.SetColWidth(int(col) + 1, 1);
    }
    grid.SetCell(int(titles.size()) + 1, 0, wide);
    grid.PrintGrid();
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << PdfText(pdf).toStdString();
    EXPECT_EQ(TitleLineFaults(pages[0], titles), QStringList()) << PdfText(pdf).toStdString();
    EXPECT_EQ(TitleLineFaults(pages[1], {wide}), QStringList()) << PdfText(pdf).toStdString();
    const qsizetype first = FindWords(pages[1], {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ"});
    ASSERT_GE(first, 0);
    qsizetype last = first;
    // Walks from the wide title's first word to the first word that ends in U+2026, the ellipsis
    // where the cut title stops.
    while (last + 1 < pages[1].Words.size() && !pages[1].Words[last].Text.endsWith(QChar(0x2026)))
        ++last;
    EXPECT_TRUE(pages[1].Words[last].Text.endsWith(QChar(0x2026))) << PdfText(pdf).toStdString();
    EXPECT_EQ(WordsOutsidePage(pages[1], first, last - first + 1), QStringList());
}

TEST_F(GridPrintTest, EmptyRangesPrintNothing)
{
    Fill(3, 5);
    grid.PrintOptions()->FromRow = 4;
    grid.PrintOptions()->ToRow = 2;
    grid.PrintGrid();
    // Because nothing is printed, the PDF file is never created; instead one message reports both
    // row numbers.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(
        messages.Texts(),
        QStringList{"Δεν υπάρχουν γραμμές για εκτύπωση: η πρώτη γραμμή (4) είναι μετά την τελευταία (2)."});
    // With only the title row left, the preview counts no pages, yet PaintPreviewPage still fills
    // the image rather than leaving it null.
    grid.SetRowCount(1);
    EXPECT_EQ(grid.CountPreviewPages(), 0);
    QImage page;
    grid.PaintPreviewPage(page);
    EXPECT_FALSE(page.isNull());
}

TEST_F(GridPrintTest, WithoutAPrinterNothingPrints)
{
    // With no output file, printing would go to a real printer, so the test runs only on machines
    // that have none installed.
    Printer().SetOutputFileName(QString());
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    Fill(3, 5);
    grid.PrintGrid();
    // The failure is reported by one error box that has only an OK button.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, "No Printer is installed");
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_EQ(messages.Last().buttons, QList<TMsgDlgBtn>{mbOK});
}

// The longest run of dark pixels down one column of the picture.
int DarkRun(const QImage &image, int x)
{
    int best = 0;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        // A gray value below 128 counts as dark, and any lighter pixel resets the run; for
        // example, dark, dark, white, dark gives 2.
        run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST_F(GridPrintTest, ThePreviewPageIsAtScreenResolutionAndFramesTitlesToo)
{
    Fill(3, 4);
    TPrintOptions &options = *grid.PrintOptions();
    // Column x = 10 is where the checks look for the frame's left line; without borders, that
    // column has no dark pixels at all.
    options.MarginLeft = 10;
    options.Leftpadding = 5;
    options.PreviewPage = 1;
    QImage page;
    grid.PaintPreviewPage(page);
    // The printer's dots per inch over the grid's screen dpi: for example, 600 / 96 gives 6.25, so
    // a page width of 4960 dots becomes 794 preview pixels.
    const double ratio = double(Printer().PixelsPerInchX()) / grid.logicalDpiX();
    EXPECT_EQ(page.width(), std::lround(Printer().PageWidth() / ratio));
    EXPECT_EQ(page.format(), QImage::Format_RGB888);
    EXPECT_EQ(DarkRun(page, 10), 0);
    options.BorderStyle = TPrintOptions::bsSingle;
    grid.PaintPreviewPage(page);
    // The sum covers every row, including the title row, so a line at least this long shows that
    // the titles are framed too.
    int rows = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
        rows += grid.RowHeights(row);
    EXPECT_GE(DarkRun(page, 10), rows);
}

} // namespace
