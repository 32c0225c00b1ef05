// The column titles of both printing engines, printed to PDF at 600 dots per inch and read by
// their word boxes: a title wider than its column is set smaller, then ended in "…", always within
// its column and with room before the next title, so that no two titles run together whatever the
// layout; and a column wider than the page ends its texts at the paper's edge.
#include "platform/ui/paged_print.h"
#include "platform/ui/printer.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace {

// Titles of the program's printouts that ran together on paper.
const QStringList kTitles{"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", "ΑΠ 1", "ΓΗΠΕΔΟΥΧΟΣ", "ΑΠ Χ", "ΚΩΔ. ΟΠΑΠ",
                          "ΣΗΜ",           "GN",   "GA",         "ΔB",   "ΠΡΤΑ-1"};
constexpr int kPixelsPerTenth = TPrinter::kFileResolution / 10;

// How a title's column is sized against the title's own width in the titles' type.
enum TTitleFit
{
    tfRoomy,    // a tenth of an inch more than the title needs
    tfTight,    // the tenths the title fills, less than it needs: set smaller to fit
    tfHopeless, // two tenths: ended in "…" even in the smallest type
    tfSliver,   // a tenth: room for no more than the mark, set smaller
};

class PrintedTitlesTest : public testing::Test
{
protected:
    PrintedTitlesTest() : pdf(CurrentTestFolders().Root() + "/titles.pdf")
    {
        Printer().SetOutputFileName(pdf);
    }
    ~PrintedTitlesTest() override { Printer().SetOutputFileName(QString()); }

    // The width of a title in the type the engines start a job with, in the given style.
    static int TitleWidth(const QString &title, TFontStyles style)
    {
        TCanvas canvas = Printer().Canvas();
        canvas.SetPainter(nullptr);
        canvas.Font = TFont();
        canvas.Font.Style = style;
        return canvas.TextWidth(title);
    }

    // The tenths of an inch of a title's column.
    static int Tenths(const QString &title, TTitleFit fit)
    {
        const int needed = TitleWidth(title, {fsBold, fsUnderline});
        switch (fit) {
        case tfRoomy:
            return needed / kPixelsPerTenth + 1;
        case tfTight:
            return std::max(1, needed / kPixelsPerTenth);
        case tfHopeless:
            return 2;
        case tfSliver:
            break;
        }
        return 1;
    }

    // The titles over and over, count of them, their columns sized in turn roomy, tight and tight
    // again, with the fourth of every seven a sliver and the seventh hopeless.
    static QList<std::pair<QString, int>> Columns(int count)
    {
        QList<std::pair<QString, int>> columns;
        for (int col = 0; col < count; ++col) {
            const QString &title = kTitles.at(col % kTitles.size());
            const TTitleFit fit = col % 7 == 6   ? tfHopeless
                                  : col % 7 == 3 ? tfSliver
                                  : col % 3 == 0 ? tfRoomy
                                                 : tfTight;
            columns.append({title, Tenths(title, fit)});
        }
        return columns;
    }

    QString pdf;
};

// The titles of a grid printout, in one line over their columns and in a line over pairs of
// columns above it, on a page as wide as the screen's columns and narrowed to the page, in each
// layout.
TEST_F(PrintedTitlesTest, GridTitlesNeverRunTogether)
{
    const struct
    {
        int columns;
        TGridLayout layout;
        bool pairs; // a line of titles over pairs of columns
    } cases[] = {{10, glPlain, false},
                 {10, glCrossTable, true},
                 {10, glRuledRows, true},
                 {20, glRuledCells, true},
                 {21, glPlain, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns, layout " << c.layout);
        const QList<std::pair<QString, int>> columns = Columns(c.columns);
        TGridPageDescription document;
        document.FirstHead = {"ΕΚΤΥΠΩΣΗ ΚΟΥΠΟΝΙΟΥ"};
        document.Layout = c.layout;
        TGridLine titles;
        TGridLine cells;
        QStringList titleTexts;
        for (const auto &[title, tenths] : columns) {
            titles.append({title, tenths});
            cells.append({"1", tenths});
            titleTexts.append(title);
        }
        document.Header = {titles};
        QStringList pairTexts;
        if (c.pairs) {
            TGridLine pairs;
            for (qsizetype col = 0; col + 1 < columns.size(); col += 2) {
                pairTexts.append(columns.at(col).first + " " + columns.at(col + 1).first);
                pairs.append({pairTexts.last(), columns.at(col).second + columns.at(col + 1).second});
            }
            document.Header.prepend(pairs);
        }
        document.Rows = {cells};
        TGridPrintState state;
        PrintGridPages(Printer(), document, state);

        const QList<PdfPage> pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1) << "narrowed, not in runs";
        EXPECT_EQ(TitleLineFaults(pages.first(), titleTexts), QStringList()) << PdfText(pdf).toStdString();
        EXPECT_EQ(TitleLineFaults(pages.first(), pairTexts), QStringList()) << PdfText(pdf).toStdString();
    }
}

// The titles and the titles over runs of columns of a paged printout, in columns as wide as their
// titles need with no gap asked between them, and in columns narrowed to the page.
TEST_F(PrintedTitlesTest, PagedTitlesNeverRunTogether)
{
    for (const int count : {10, 60}) {
        SCOPED_TRACE(testing::Message() << count << " columns");
        TPrintDocument document;
        document.FirstHead = {"ΒΑΘΜΟΛΟΓΙΑ"};
        QStringList titleTexts;
        QStringList cells;
        for (int col = 0; col < count; ++col) {
            titleTexts.append(kTitles.at(col % kTitles.size()));
            document.Columns.append({titleTexts.last()});
            cells.append("1");
        }
        QStringList bandTexts;
        for (int col = 0; col + 1 < count; col += 2) {
            bandTexts.append(titleTexts.at(col) + " " + titleTexts.at(col + 1));
            document.Bands.append({bandTexts.last(), col, col + 1});
        }
        document.Rows = {cells};
        PrintPages(Printer(), document);

        const QList<PdfPage> pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(TitleLineFaults(pages.first(), titleTexts), QStringList()) << PdfText(pdf).toStdString();
        EXPECT_EQ(TitleLineFaults(pages.first(), bandTexts), QStringList()) << PdfText(pdf).toStdString();
    }
}

// A grid column wider than the page prints alone in its run of columns, its title and its cells
// ended in "…" at the paper's edge; the columns beside it print whole on their own pages.
TEST_F(PrintedTitlesTest, AColumnWiderThanThePageEndsItsTextsAtTheEdge)
{
    const QString longText = QStringList(40, "ΦΙΛΟΞΕΝΟΥΜΕΝΗ").join(' ');
    const int wideTenths = TitleWidth(longText, {fsBold, fsUnderline}) / kPixelsPerTenth + 10;
    ASSERT_GT(wideTenths * kPixelsPerTenth, 2 * Printer().PageWidth());
    TGridPageDescription document;
    document.FirstHead = {"ΕΚΤΥΠΩΣΗ"};
    document.Header = {{{"ΚΩΔ.", 10}, {longText, wideTenths}, {"ΣΚΟΡ", 10}}};
    document.Rows = {{{"1", 10}, {longText, wideTenths}, {"2-1", 10}}};
    TGridPrintState state;
    PrintGridPages(Printer(), document, state);

    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3) << PdfText(pdf).toStdString();
    EXPECT_EQ(TitleLineFaults(pages[0], {"ΚΩΔ."}), QStringList());
    EXPECT_EQ(TitleLineFaults(pages[2], {"ΣΚΟΡ"}), QStringList());
    const PdfPage &wide = pages[1];
    QList<PdfWord> marked;
    for (const PdfWord &word : wide.Words)
        if (word.Text.endsWith(QChar(0x2026)))
            marked.append(word);
    ASSERT_EQ(marked.size(), 2) << "the title and the cell" << PdfText(pdf).toStdString();
    EXPECT_EQ(WordsOutsidePage(wide, 0, wide.Words.size()), QStringList());
    // The lines start at the printable area's left edge; the marks end within a letter of its
    // right edge.
    const qreal left = wide.Words.at(FindWords(wide, {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ"})).Box.left();
    const qreal edge = left + Printer().PageWidth() * 72.0 / TPrinter::kFileResolution;
    for (const PdfWord &word : marked) {
        EXPECT_LE(word.Box.right(), edge + 0.1) << word.Text.toStdString();
        EXPECT_GT(word.Box.right(), edge - word.Box.height()) << word.Text.toStdString();
    }
    EXPECT_EQ(TitleLineFaults(wide, {longText}), QStringList());
}

} // namespace
