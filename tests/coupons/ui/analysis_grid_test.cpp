/*
 * Tests the analysis grid's painting on screen, its sorting when a title is clicked, and its
 * printout to PDF. The fixture builds a TStringGrid with the analysis titles and widths and sends
 * every cell draw to DrawAnalysisCell. Each row gets its own team name, "H<row>-A<row>", so it can
 * be found in the grid or in the printed text. Screen tests grab the viewport and sample cell
 * colours. Print tests point the shared printer at a PDF in a temporary folder and read it back as
 * words, as text, or as a rendered first page, and ScriptedModalRunner answers the dialogs of the
 * print command in order.
 */
#include "coupons/analysis_grid.h"
#include "coupons/ui/analysis_grid_paint.h"
#include "coupons/ui/analysis_grid_print.h"
#include "coupons/ui/epiloges_dlg.h"
#include "coupons/ui/print_range_dlg.h"
#include "platform/core/message_recorder.h"
#include "platform/core/modal_result.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"
#include "platform/ui/string_grid.h"
#include "support/pdf_text.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>

using namespace tav::coupons;

namespace {

// Fill colours the grid is expected to paint; ColouredPixels also looks for them on the rendered
// page, within 6 per channel.
const QColor kGreen(155, 241, 153);
const QColor kBlue(153, 241, 255);
const QColor kOrange(247, 179, 105);
const QColor kFavourite(22, 208, 79);
// Printed as the page head; the tests look for its words on every page.
const QString kCaption = QStringLiteral("ΑΝΑΛΥΣΗ ΚΟΥΠΟΝΙΟΥ 5_20040305_20040308.kup");

// Hands the grid's let-go mouse buttons to the analysis grid, as the window does.
class MouseUpForwarder : public QObject
{
public:
    // Parented to the grid, so Qt deletes it together with the grid, and the test that creates it
    // with new needs no delete.
    explicit MouseUpForwarder(TStringGrid &grid) : QObject(&grid), grid_(grid)
    {
        // The filter goes on the viewport because a scroll-area grid receives its mouse events
        // there, not on the grid widget itself.
        grid.viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only button releases are forwarded; presses and clicks reach the grid untouched.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            AnalysisGridMouseUp(grid_, mouse->button(), at.x(), at.y());
        }
        // Returns the base result, which does not consume the event, so the grid's own handling
        // still runs after the analysis grid has seen the release.
        return QObject::eventFilter(watched, event);
    }

private:
    TStringGrid &grid_;
};

class AnalysisGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One fixed title row and no fixed columns: row 0 holds the titles, so data rows start at
        // 1.
        grid->SetColCount(kAnalysisColumns);
        grid->SetFixedCols(0);
        grid->SetFixedRows(1);
        grid->SetDefaultRowHeight(20);
        const QStringList titles = AnalysisTitles(false);
        const QList<int> widths = AnalysisWidths(false);
        for (int col = 0; col < kAnalysisColumns; ++col) {
            grid->SetCell(col, 0, titles[col]);
            grid->SetColWidth(col, widths[col]);
        }
        // Every cell, titles included, is painted by DrawAnalysisCell, so the screen tests see the
        // same painting the window would show.
        grid->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
            DrawAnalysisCell(*grid, col, row, rect, canvas);
        };
        grid->resize(1100, 400);
    }

    // Printer() is shared across tests; clearing the output file keeps a later print from writing
    // into this test's temporary folder, which is removed along with the fixture.
    void TearDown() override { Printer().SetOutputFileName(QString()); }

    // A match row: its time, teams, sign and the cells from the given column on.
    void SetRow(int row, const QString &time, const QString &sign,
                std::initializer_list<std::pair<int, QStringList>> cells = {})
    {
        // Grows the grid only when the row is past the end, so a row count set by SetRows stays as
        // it is when an earlier row is rewritten.
        if (grid->RowCount() <= row)
            grid->SetRowCount(row + 1);
        grid->SetCell(AnDate, row, QStringLiteral("05/03/2004"));
        grid->SetCell(AnTime, row, time);
        grid->SetCell(AnDiorg, row, QStringLiteral("ΑΓΓ"));
        // Team names are unique per row, e.g. row 3 gives "H3-A3", which lets a test find that row
        // in the grid or in the printed text.
        grid->SetCell(AnTeams, row, QStringLiteral("H%1-A%1").arg(row));
        grid->SetCell(AnSign, row, sign);
        grid->SetCell(AnRowNo, row, QString::number(row));
        // Each pair is a first column and the texts that follow it: {6, {"40", "40", "20"}} fills
        // columns 6, 7 and 8.
        for (const auto &[first, texts] : cells) {
            for (qsizetype i = 0; i < texts.size(); ++i)
                grid->SetCell(first + int(i), row, texts[i]);
        }
    }

    // Plain matches with times, rows 1 to count.
    void SetRows(int count)
    {
        // Row 0 is the title row, so count matches need count + 1 rows.
        grid->SetRowCount(count + 1);
        for (int row = 1; row <= count; ++row)
            SetRow(row, QStringLiteral("18:00"), QStringLiteral("?"));
    }

    QColor CellColour(int col, int row)
    {
        // Scrolls first, because a grab shows only the cells inside the viewport and a cell out of
        // view would give the wrong colour.
        grid->scrollTo(grid->model()->index(row, col));
        const QImage image = grid->viewport()->grab().toImage();
        const TRect rect = grid->CellRect(col, row);
        // Samples two pixels inside the cell's bottom-right corner, a point of its fill rather
        // than its border.
        return image.pixelColor(rect.Right - 2, rect.Bottom - 2);
    }

    QPoint CellCentre(int col, int row) const
    {
        const TRect rect = grid->CellRect(col, row);
        // Integer centre of the cell rectangle, used as the click position on the viewport.
        return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }

    QStringList Column(int col) const
    {
        QStringList cells;
        // Skips the title row, so index 0 of the result is row 1.
        for (int row = 1; row < grid->RowCount(); ++row)
            cells.append(grid->Cells(col, row));
        return cells;
    }

    // The first page of the printout as a picture, and how many of its pixels are coloured.
    int ColouredPixels(const QString &pdf, const QColor &near = QColor()) const
    {
        // Renders only page 1 at 60 dpi; with -singlefile, pdftoppm writes to the given prefix
        // plus ".ppm", so the image lands beside the PDF.
        QProcess::execute("pdftoppm", {"-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, pdf});
        const QImage page(pdf + ".ppm");
        EXPECT_FALSE(page.isNull());
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                // A pixel is grey when its channels differ by less than 12, so black text, white
                // paper and grey lines never count; kGreen (155,241,153) has a red-green gap of 86
                // and does count.
                const bool grey =
                    std::abs(pixel.red() - pixel.green()) < 12 && std::abs(pixel.green() - pixel.blue()) < 12;
                const bool close = near.isValid() && std::abs(pixel.red() - near.red()) < 6 &&
                                   std::abs(pixel.green() - near.green()) < 6 &&
                                   std::abs(pixel.blue() - near.blue()) < 6;
                // With a colour given, only its close matches count; without one, every pixel that
                // is not grey counts, so a black-and-white print must give 0.
                if (near.isValid() ? close : !grey)
                    ++coloured;
            }
        }
        return coloured;
    }

    // The title line of a page holds the 24 printed titles, each from its column's left edge (the
    // screen's width on paper, from the page's 5 mm margin) and cut where the next column starts.
    // Titles that meet with no gap read as one word, so every column's edge has a word that starts
    // there or runs across it, and the line reads as the titles in order, each whole or cut short.
    void ExpectTitleColumns(const PdfPage &page) const
    {
        // The date title anchors the title line, and its top is the height the other titles must
        // share.
        const qsizetype title = FindWords(page, {"ΗΜ/ΝΙΑ"});
        ASSERT_GE(title, 0);
        const double top = page.Words[title].Box.top();
        const QList<int> columns = AnalysisPrintedColumns();
        QStringList titles = AnalysisPrintedTitles();
        ASSERT_EQ(titles.size(), 24);
        // The first edge is the 5 mm margin in points: 5 / 25.4 * 72 ≈ 14.17.
        QList<double> edges{5.0 / 25.4 * 72.0};
        for (int col : columns)
            edges.append(edges.last() + std::round(grid->ColWidths(col) * 0.104) * 7.2);
        QList<PdfWord> line;
        // Words whose top lies within 1 point of the title's top count as the same line.
        for (const PdfWord &word : page.Words)
            if (std::abs(word.Box.top() - top) <= 1.0)
                line.append(word);
        // Sorted from left to right, so the joined text reads in column order.
        std::sort(line.begin(), line.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.Box.left() < b.Box.left(); });
        QString read;
        for (const PdfWord &word : std::as_const(line))
            read += word.Text;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // An edge is met by a word that starts within 1 point of it, or by one that begins to
            // its left and runs more than 1 point past it, as titles printed with no gap join into
            // one word.
            const bool met = std::any_of(line.cbegin(), line.cend(), [&](const PdfWord &word) {
                return std::abs(word.Box.left() - edges[i]) < 1.0 ||
                       (word.Box.left() < edges[i] && word.Box.right() > edges[i] + 1.0);
            });
            EXPECT_TRUE(met) << titles[i].toStdString();
        }
        // Spaces are removed because the joined words lose the gaps between them.
        for (QString &text : titles)
            text.remove(' ');
        EXPECT_TRUE(ReadsAsCutTitles(read, titles)) << read.toStdString();
        EXPECT_TRUE(read.endsWith("Α/Α"));
        EXPECT_EQ(TitleLineFaults(page, AnalysisPrintedTitles()), QStringList());
    }

    // Whether the text is the titles in order, each whole or cut short but never empty.
    static bool ReadsAsCutTitles(QStringView text, QStringView titles[], qsizetype count)
    {
        // With no titles left, only empty remaining text counts as a match.
        if (count == 0)
            return text.isEmpty();
        // Tries the longest prefix of the first title first and backtracks to shorter ones. With
        // titles "ΑΒΓ" and "ΔΕ" and text "ΑΒΔΕ", length 3 fails, then "ΑΒ" leaves "ΔΕ", which the
        // second title matches whole. Each title must give at least one character, so an empty
        // title never matches.
        for (qsizetype length = titles[0].size(); length > 0; --length)
            if (text.startsWith(titles[0].left(length)) &&
                ReadsAsCutTitles(text.mid(length), titles + 1, count - 1))
                return true;
        return false;
    }

    static bool ReadsAsCutTitles(const QString &text, const QStringList &titles)
    {
        // Views into the list's strings, which stay alive for the whole call.
        QList<QStringView> views(titles.cbegin(), titles.cend());
        return ReadsAsCutTitles(text, views.data(), views.size());
    }

    void Print(TAnalysisPrintColour colour, int from = -1, int to = -1)
    {
        // Sending the printer to a file turns the printout into a PDF the tests can read back.
        Printer().SetOutputFileName(pdf);
        // With -1 for both, every row up to the first one without a time is printed, as the first
        // case of ThePrintoutEndsAtTheFirstRowWithoutATime expects.
        state.PrnFromRow = from;
        state.PrnToRow = to;
        PrintAnalysisGrid(*grid, kCaption, colour, state, grid.get());
    }

    std::unique_ptr<TStringGrid> grid = std::make_unique<TStringGrid>();
    // Declared before pdf, since members are built in declaration order and pdf takes its path
    // from this folder.
    QTemporaryDir folder;
    QString pdf = folder.filePath("analysis.pdf");
    TGridPrintState state;
    // Collects the messages shown during a test, so a test can read them back through Last().
    MessageRecorder messages;
};

// Row 1's 40/40/20 in columns 6 to 8 is painted green, blue and orange, while 20/40/40 in columns
// 9 to 11 keeps the usual colour. Row 2's odds in columns 23 to 25 mark columns 21 and 24 as
// favourite, and row 3's column 27 turns green.
TEST_F(AnalysisGridTest, TheMarksArePaintedOnTheGrid)
{
    SetRows(3);
    SetRow(1, "18:00", "?", {{6, {"40", "40", "20"}}, {9, {"20", "40", "40"}}});
    SetRow(2, "18:00", "X", {{6, {"30", "30", "40"}}, {23, {"2,10", "2,10", "3,00"}}});
    SetRow(3, "18:00", "1", {{6, {"40", "", "20"}}, {27, {"1"}}});
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));

    // The teams cell of a row gives the grid's usual background to compare against.
    const QColor usual = CellColour(AnTeams, 2);
    EXPECT_EQ(CellColour(6, 1), kGreen);
    EXPECT_EQ(CellColour(7, 1), kBlue);
    EXPECT_EQ(CellColour(8, 1), kOrange);
    for (int col : {9, 10, 11})
        EXPECT_EQ(CellColour(col, 1), usual) << col;
    EXPECT_EQ(CellColour(6, 2), usual);
    EXPECT_EQ(CellColour(7, 2), kOrange);
    EXPECT_EQ(CellColour(8, 2), usual);
    EXPECT_EQ(CellColour(24, 2), kFavourite);
    EXPECT_EQ(CellColour(21, 2), kFavourite);
    EXPECT_EQ(CellColour(23, 2), usual);
    EXPECT_EQ(CellColour(27, 3), kGreen);
    EXPECT_EQ(CellColour(6, 0), CellColour(7, 0)); // titles as the grid paints them
}

// DrawAnalysisCell is called straight onto a painter over a QImage, so the font and brush can be
// read from the canvas after each call.
TEST_F(AnalysisGridTest, MarkedCellsAreWrittenBoldAndATripleWithAnEmptyCellIsNot)
{
    SetRows(2);
    SetRow(1, "18:00", "?", {{9, {"20", "40", "40"}}});
    SetRow(2, "18:00", "?", {{6, {"40", "", "20"}}});
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    const TRect rect{0, 0, 30, 20};
    struct
    {
        int col;
        int row;
        bool bold;
    } cases[] = {{9, 1, true}, {11, 1, true}, {6, 2, false}, {8, 2, false}, {3, 1, false}, {9, 0, false}};
    // Each case gets a new canvas, so a bold font from one cell cannot carry over into the next.
    for (const auto &c : cases) {
        TCanvas canvas(&painter);
        DrawAnalysisCell(*grid, c.col, c.row, rect, canvas);
        EXPECT_EQ(canvas.Font.Style.Contains(fsBold), c.bold) << c.col << "," << c.row;
        // The brush is white for all these cells, marked or not, when they are drawn this way.
        EXPECT_EQ(canvas.Brush.Color, clWhite) << c.col << "," << c.row;
    }
}

// A right click on a title and a left click on a data cell leave the order alone. A left click on
// a title sorts by that column and renumbers AnRowNo from 1, even though every row started at 7.
TEST_F(AnalysisGridTest, ALeftClickOnATitleSortsAndNumbersTheRows)
{
    SetRows(4);
    const QStringList estimates{"20", "", "50", "x"};
    for (int row = 1; row <= 4; ++row) {
        grid->SetCell(6, row, estimates[row - 1]);
        grid->SetCell(23, row, QStringList{"2,5", "", "1,5", "3"}[row - 1]);
        grid->SetCell(AnRowNo, row, QStringLiteral("7"));
    }
    // Owned by the grid through its QObject parent.
    new MouseUpForwarder(*grid);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));

    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellCentre(6, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(6, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(AnTeams, 0));
    EXPECT_EQ(Column(AnTeams), QStringList({"H1-A1", "H2-A2", "H3-A3", "H4-A4"}));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(6, 0));
    // Column 6 sorts as empty, then "x", then 50 and 20; column 23 below sorts 1,5, 2,5 and 3,
    // with the empty cell last.
    EXPECT_EQ(Column(6), QStringList({"", "x", "50", "20"}));
    EXPECT_EQ(Column(AnTeams), QStringList({"H2-A2", "H4-A4", "H3-A3", "H1-A1"}));
    EXPECT_EQ(Column(AnRowNo), QStringList({"1", "2", "3", "4"}));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(23, 0));
    EXPECT_EQ(Column(23), QStringList({"1,5", "2,5", "3", ""}));
    EXPECT_EQ(grid->Cells(6, 0), "AN 1");
}

// Columns 12 to 14 and 27 hold text that must not reach the paper, and "ΠΛ" must not appear
// either.
TEST_F(AnalysisGridTest, ThePrintoutHasTheTwentyFourTitlesAndLeavesOutTheOtherColumns)
{
    SetRows(2);
    SetRow(1, "18:00", "?", {{6, {"40", "40", "20"}}, {12, {"71", "72", "73"}}, {27, {"PROP"}}});
    Print(apBlackAndWhite);

    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    ExpectTitleColumns(pages[0]);
    // The line is wider than the upright page: the page is turned for the job and back after it.
    EXPECT_GT(pages[0].Size.width(), pages[0].Size.height());
    EXPECT_EQ(WordsOutsidePage(pages[0], 0, pages[0].Words.size()), QStringList());
    EXPECT_FALSE(Printer().Landscape());
    EXPECT_GE(FindWords(pages[0], {"ΑΝΑΛΥΣΗ", "ΚΟΥΠΟΝΙΟΥ", "5_20040305_20040308.kup"}), 0);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("H2-A2"));
    for (const char *absent : {"71", "72", "73", "PROP", "ΠΛ"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    // A black-and-white print leaves no pixel outside the grey band on page 1.
    EXPECT_EQ(ColouredPixels(pdf), 0);
}

// Row 1 gives the three colours of the marks and row 2's odds give the favourite colour; each must
// show on the rendered first page.
TEST_F(AnalysisGridTest, InColourTheMarksAreFilledAsOnScreen)
{
    SetRows(2);
    SetRow(1, "18:00", "?", {{6, {"40", "40", "20"}}});
    SetRow(2, "18:00", "1", {{23, {"1,50", "3,20", "5,00"}}});
    Print(apColour);

    EXPECT_GT(ColouredPixels(pdf, kGreen), 0);
    EXPECT_GT(ColouredPixels(pdf, kBlue), 0);
    EXPECT_GT(ColouredPixels(pdf, kOrange), 0);
    EXPECT_GT(ColouredPixels(pdf, kFavourite), 0);
    EXPECT_TRUE(PdfText(pdf).contains("H2-A2"));
}

// Row 4 loses its time, so printing stops after row 3 whatever the range: 1 to 6 still prints
// three rows, 2 to 2 prints only row 2, and 4 to 6 prints none, while the titles always print.
TEST_F(AnalysisGridTest, ThePrintoutEndsAtTheFirstRowWithoutATime)
{
    SetRows(5);
    grid->SetCell(AnTime, 4, QString());
    struct
    {
        int from;
        int to;
        QStringList printed;
    } cases[] = {{-1, -1, {"H1-A1", "H2-A2", "H3-A3"}},
                 {1, 6, {"H1-A1", "H2-A2", "H3-A3"}},
                 {2, 2, {"H2-A2"}},
                 {4, 6, {}}};
    for (const auto &c : cases) {
        Print(apBlackAndWhite, c.from, c.to);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("ΗΜ/ΝΙΑ")) << c.from;
        for (int row = 1; row <= 5; ++row) {
            const QString teams = QStringLiteral("H%1-A%1").arg(row);
            EXPECT_EQ(text.contains(teams), c.printed.contains(teams)) << c.from << " " << row;
        }
    }
}

// 90 rows need at least two pages, and each page repeats the caption and the full title line.
TEST_F(AnalysisGridTest, EveryPageRepeatsTheHeadAndTheTitles)
{
    SetRows(90);
    Print(apColour);

    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (const PdfPage &page : pages) {
        EXPECT_GE(FindWords(page, {"ΑΝΑΛΥΣΗ", "ΚΟΥΠΟΝΙΟΥ"}), 0);
        ExpectTitleColumns(page);
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("H1-A1"));
    EXPECT_TRUE(text.contains("H90-A90"));
}

// Cancelling the colour dialog ends the command after one dialog and writes no file. The second
// run checks that the colour dialog opens on black and white and switches it to colour. It then
// sees the range dialog offer 1 to 4 and changes the start to 2, so row 1 is missing from the PDF.
TEST_F(AnalysisGridTest, ThePrintCommandAsksForTheColourTheRowsAndThePrinter)
{
    SetRows(3);
    SetRow(1, "18:00", "?", {{6, {"40", "40", "20"}}});
    Printer().SetOutputFileName(pdf);
    {
        // This runner lives only inside the block, so the second run gets its own script and
        // count.
        ScriptedModalRunner cancel([](QDialog &dialog) -> int {
            EXPECT_NE(dynamic_cast<TEpilogesDlg *>(&dialog), nullptr);
            return mrCancel;
        });
        PrintAnalysisGridAsked(*grid, kCaption, state, grid.get());
        EXPECT_EQ(cancel.RunCount(), 1);
    }
    EXPECT_FALSE(QFile::exists(pdf));

    ScriptedModalRunner runner([](QDialog &dialog) -> int {
        if (auto *colours = dynamic_cast<TEpilogesDlg *>(&dialog)) {
            EXPECT_EQ(colours->ItemIndex(), apBlackAndWhite);
            colours->SetItemIndex(apColour);
            // Clicking the button lets the dialog set its own result, which the runner then
            // returns.
            QTest::mouseClick(colours->BitBtn1, Qt::LeftButton);
            return colours->result();
        }
        auto &range = dynamic_cast<TPrintRangeDlg &>(dialog);
        EXPECT_EQ(range.Edit1->text(), "1");
        EXPECT_EQ(range.Edit2->text(), "4");
        range.Edit1->setText("2");
        QTest::mouseClick(range.BtnOK, Qt::LeftButton);
        return range.result();
    });
    PrintAnalysisGridAsked(*grid, kCaption, state, grid.get());
    EXPECT_EQ(runner.RunCount(), 2);
    const QString text = PdfText(pdf);
    EXPECT_FALSE(text.contains("H1-A1"));
    EXPECT_TRUE(text.contains("H3-A3"));
    // The grid is left enabled once the command ends.
    EXPECT_TRUE(grid->isEnabled());
}

// A range end that is not an integer is reported through the message recorder and stops the print
// before any file is written.
TEST_F(AnalysisGridTest, ARangeThatIsNoNumberPrintsNothing)
{
    SetRows(2);
    Printer().SetOutputFileName(pdf);
    ScriptedModalRunner runner([](QDialog &dialog) -> int {
        if (dynamic_cast<TEpilogesDlg *>(&dialog))
            return mrOk;
        auto &range = dynamic_cast<TPrintRangeDlg &>(dialog);
        range.Edit2->setText("z");
        return mrOk;
    });
    PrintAnalysisGridAsked(*grid, kCaption, state, grid.get());
    EXPECT_EQ(messages.Last().text, "'z' δεν είναι έγκυρος ακέραιος");
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
