/*
 * Prints the league table of TBaumForm. PrintTable copies the window title, today's date, the
 * season and competition names, the two matchday texts, the band captions, the column widths and
 * the table rows into a TLeagueTablePrintPage. PrintLeagueTable turns that page into a
 * TPrintDocument measured in printer dots and hands it to PrintPages. Widths pass between the two
 * steps in tenths of an inch, and LeagueTablePageHead builds the one head that every page repeats.
 */
#include "analysis/ui/baum_form_print.h"

#include "analysis/ui/baum_form.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/core/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/paged_print.h"
#include "platform/ui/printer.h"
#include "platform/ui/up_down_edit.h"

#include <QComboBox>

namespace tav::analysis {

namespace {

const char *const kPrintCaptionDateGap = "    ";
const char *const kPrintProgramLine = "Tavrolin - Βάση δεδομένων ποδοσφαίρου";
const char *const kPrintSeasonLabel = "ΠΕΡΙΟΔΟΣ ";
const char *const kPrintCategoryLabel = "  ΔΙΟΡΓΑΝΩΣΗ ";
const char *const kPrintStartLabel = "ΕΝΑΡΞΗ ΑΠΟ ΑΓΩΝ. : ";
const char *const kPrintMatchdayLabel = " ΑΓΩΝΙΣΤΙΚΗ : ";
// The least room between two printed columns, so that a place never touches its team's name: a
// twentieth of an inch.
const int kColumnGapsPerInch = 20;

} // namespace

int LeagueTablePrintWidth(int screenPixels)
{
    // Converts a screen width to tenths of an inch, the unit PrintLeagueTable expects: 100 pixels
    // gives Round(10.4), which is 10 tenths, one printed inch.
    return int(Round(screenPixels * 0.104));
}

QStringList LeagueTablePageHead(const TLeagueTablePrintPage &page)
{
    // Five lines: the caption with today's date, the program line, a blank line, the season with
    // the competition, and the starting and current matchdays.
    return {page.Caption + QString::fromUtf8(kPrintCaptionDateGap) +
                FormatDateTime(QStringLiteral("dd/mm/yyyy"), page.Today),
            QString::fromUtf8(kPrintProgramLine), QString(),
            QString::fromUtf8(kPrintSeasonLabel) + page.Season + QString::fromUtf8(kPrintCategoryLabel) +
                page.Category,
            QString::fromUtf8(kPrintStartLabel) + page.StartMatchday +
                QString::fromUtf8(kPrintMatchdayLabel) + page.Matchday};
}

void PrintLeagueTable(TPrinter &printer, const TLeagueTablePrintPage &page)
{
    TPrintDocument document;
    document.Title = page.Caption;
    document.FirstHead = LeagueTablePageHead(page);
    document.LaterHead = document.FirstHead;
    document.HeadFont = page.HeadFont;
    document.HeadCentred = true;
    const int dotsPerInch = printer.PixelsPerInchX();
    for (const TLeagueTablePrintColumn &column : page.Columns)
        document.Columns.append(
            {column.Title, int(Round(dotsPerInch * column.Width * 0.1)), column.Alignment});
    for (const TLeagueTablePrintBlock &block : page.Blocks)
        document.Bands.append({block.Title, block.FirstColumn, block.LastColumn});
    document.TitleStyle = TFontStyles{fsBold};
    // Integer division: at 600 dots per inch the gap is 30 dots.
    document.ColumnGap = dotsPerInch / kColumnGapsPerInch;
    document.Rows = page.Rows;
    document.BeforeRow = page.BeforeRow;
    PrintPages(printer, document);
}

} // namespace tav::analysis

namespace {

// The goals columns are centred, the names left-aligned and the figures right-aligned, as on the
// screen.
TAlignment ColumnAlignment(int col)
{
    // PrintTable passes each band's first grid column, so a band takes the alignment of that
    // column.
    if (col == 1)
        return taLeftJustify;
    if (col == 7 || col == 14 || col == 21)
        return taCenter;
    return taRightJustify;
}

} // namespace

void TBaumForm::BBtnPrintClick()
{
    // Nothing is printed when the grid has no team in its first row, or when the print dialog is
    // cancelled.
    if (!ShowsTable() || !ExecutePrintDialog(this))
        return;
    PrintTable();
}

void TBaumForm::PrintTable()
{
    using namespace tav::analysis;
    TLeagueTablePrintPage page;
    page.Caption = windowTitle();
    page.Today = QDate::currentDate();
    page.Season = PeriodCombo->currentText();
    page.Category = DiorgCombo->currentText();
    page.StartMatchday = EdtStartAgvn->Text();
    page.Matchday = AgvnEdit->Text();
    // The head lines are set in a twelve-point copy of the printer's type.
    page.HeadFont.Size = 12;
    page.BeforeRow = ProcessMessages;
    for (const TColumnBands::TBand &band : HeaderControl1->Bands())
        page.Blocks.append({band.Caption, band.FirstColumn, band.LastColumn});
    // Each title band becomes one printed column, sized from the screen width of its first grid
    // column.
    for (const TColumnBands::TBand &band : HeaderControl2->Bands())
        page.Columns.append({band.Caption, LeagueTablePrintWidth(SGrd->ColWidths(band.FirstColumn)),
                             ColumnAlignment(band.FirstColumn)});
    // Rows stop at the first grid row whose name cell is empty.
    page.Rows = ReadTableRows().Rows;
    // The window stays disabled while the pages are sent; an Exception from printing is shown in a
    // message box before the window is enabled again.
    setEnabled(false);
    try {
        PrintLeagueTable(Printer(), page);
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    setEnabled(true);
}
