// The grid's pages: one run serves printing, the preview page and counting the pages.

#include "controls/formulagrid/fg_stretch_bitmap.h"
#include "controls/formulagrid/fg_string_grid.h"
#include "controls/formulagrid/fg_string_grid_preview_form.h"

#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const char *const kNoPrinter = "No Printer is installed";
const char *const kNoRows =
    "Δεν υπάρχουν γραμμές για εκτύπωση: η πρώτη γραμμή (%1) είναι μετά την τελευταία (%2).";
const char *const kPageLabel = "Page ";
// Room kept above the footer, and the gap of the right footer part from the edge, in screen pixels.
constexpr int kFooterGap = 20;
constexpr int kRightFooterGap = 10;
constexpr int kFooterParts = 3;
constexpr double kInchesPerMetre = 1 / 0.0254;

// A column title: one that is wider than its column is set smaller and then ended in "…", within
// the column and the paper and with room before the next title, so that two titles never run
// together.
void PaintTitle(TCanvas &canvas, const TRect &rect, int pageWidth, const QString &text, bool isNumber)
{
    // When the column, cut at the paper edge and less the room for the next title, leaves no
    // width, no title is drawn.
    const int right = std::min(rect.Right, pageWidth) - PrintedTitleRoom(canvas);
    if (right > rect.Left)
        canvas.TextOutFitted(rect.Left, rect.Top, right - rect.Left, text, kSmallestPrintSize,
                             isNumber ? taRightJustify : taLeftJustify);
}

} // namespace

// The state of one page run.
class TfgStringGrid::PageRun
{
public:
    // Count runs have no canvas and never draw; they only advance pageCount_ and Y.
    TPaintMode Mode = TPaintMode::Count;
    TCanvas *Canvas = nullptr;
    TCanvas Measure; // measures texts at screen resolution
    // The page size in the run's own units: printer pixels when printing or counting, screen
    // pixels for a preview image.
    int PageW = 0;
    int PageH = 0;
    double RatioX = 1; // printer pixels per screen pixel
    double RatioY = 1;
    // The column band being laid out; column 0 never starts a band.
    int FirstCol = 0;
    int LastCol = 0;
    // Band counts column bands from 1 and PageInBand counts the pages within the current band;
    // both go into the page label.
    int Band = 0;
    int PageInBand = 0;
    int Y = 0;
    // True only on pages that are really painted: every page when printing, and only page
    // PreviewPage for a preview.
    bool Draw = false;
    // The footer's text height for the current page, measured at screen resolution, so rows stop
    // above it.
    int FooterHeight = 0;
    QImage Logo;
    QImage ScaledLogo;

    // A preview image is already in screen pixels, so only printing and counting scale. At 600 dpi
    // on a 96 dpi screen, RatioX is 6.25 and 100 becomes 625.
    int ScaleX(int v) const { return Mode == TPaintMode::Preview ? v : int(std::lround(RatioX * v)); }
    int ScaleY(int v) const { return Mode == TPaintMode::Preview ? v : int(std::lround(RatioY * v)); }
};

void TfgStringGrid::PrintGrid()
{
    ShowAllRows();
    TPrinter &printer = Printer();
    if (!printer.HasPrinter()) {
        MessageDlg(QString::fromLatin1(kNoPrinter), mtError, {mbOK});
        return;
    }
    const TPrintOptions &options = *printOptions_;
    // The range is taken as it is: rows 0 to 0 print the titles under the page's own titles.
    const int first = std::max(options.FromRow, 0);
    // The range is clipped to the grid: FromRow -3 and ToRow 99 on a 10-row grid print rows 0 to
    // 9.
    const int last = std::min(options.ToRow, RowCount() - 1);
    if (first > last) {
        // The message shows the options as entered, not the clipped values.
        ShowMessage(QString::fromUtf8(kNoRows).arg(options.FromRow).arg(options.ToRow));
        return;
    }
    printer.SetTitle(options.JobTitle);
    printer.SetCopies(options.Copies);
    printer.SetLandscape(options.Orientation == TPrintOptions::poLandscape);
    // A failure between BeginDoc and EndDoc aborts the job and the exception goes on to the
    // caller, so a half-printed document is never ended normally.
    printer.BeginDoc();
    try {
        PaintPages(TPaintMode::Print, first, last);
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

void TfgStringGrid::ShowPrintPreview()
{
    // pageCount_ is the running page number that PaintPages compares with PreviewPage, so it must
    // start at 0 for each run.
    pageCount_ = 0;
    TfgStringGridPreviewF dialog;
    dialog.Grid = this;
    // The first picture is painted with the page chosen at the end of the last preview: none (a
    // white page) before the first; the dialog then selects page 1 for its next painting.
    PaintPages(TPaintMode::Preview, 1, RowCount() - 1, &dialog.PrintImage);
    dialog.ShowImage(dialog.PrintImage);
    RunModal(dialog);
}

void TfgStringGrid::PaintPreviewPage(QImage &image)
{
    pageCount_ = 0;
    // Row 0 is left out of the range because PaintPageHeader puts the title row on every page.
    PaintPages(TPaintMode::Preview, 1, RowCount() - 1, &image);
}

int TfgStringGrid::CountPreviewPages()
{
    pageCount_ = 0;
    PaintPages(TPaintMode::Count, 1, RowCount() - 1);
    return pageCount_;
}

void TfgStringGrid::PaintPages(TPaintMode mode, int firstRow, int lastRow, QImage *preview)
{
    TPrinter &printer = Printer();
    const TPrintOptions &options = *printOptions_;
    if (!printer.Printing())
        printer.SetLandscape(options.Orientation == TPrintOptions::poLandscape);
    PageRun run;
    run.Mode = mode;
    run.Measure = TCanvas(nullptr, this);
    run.PageW = printer.PageWidth();
    run.PageH = printer.PageHeight();
    run.RatioX = double(printer.PixelsPerInchX()) / logicalDpiX();
    run.RatioY = double(printer.PixelsPerInchY()) / logicalDpiY();
    QPainter painter;
    std::unique_ptr<TCanvas> previewCanvas;
    if (mode == TPaintMode::Preview && preview) {
        // The preview page is the printer page in screen pixels: 4960 printer pixels at a ratio of
        // 6.25 gives 794.
        run.PageW = int(std::lround(run.PageW / run.RatioX));
        run.PageH = int(std::lround(run.PageH / run.RatioY));
        *preview = QImage(run.PageW, run.PageH, QImage::Format_RGB888);
        preview->setDotsPerMeterX(int(std::lround(logicalDpiX() * kInchesPerMetre)));
        preview->setDotsPerMeterY(int(std::lround(logicalDpiY() * kInchesPerMetre)));
        preview->fill(Qt::white);
        painter.begin(preview);
        previewCanvas = std::make_unique<TCanvas>(&painter, preview);
        run.Canvas = previewCanvas.get();
    } else if (mode == TPaintMode::Print) {
        run.Canvas = &printer.Canvas();
    }
    // Checked after the preview image is made, so an empty range or a grid without data columns
    // gives a blank white page.
    if (firstRow > lastRow || ColCount() < 2)
        return;
    if (!options.Logo.isEmpty() && QFileInfo::exists(options.Logo)) {
        run.Logo = QImage(options.Logo).convertToFormat(QImage::Format_RGB888);
        if (!run.Logo.isNull()) {
            run.ScaledLogo =
                QImage(run.ScaleX(run.Logo.width()), run.ScaleY(run.Logo.height()), QImage::Format_RGB888);
            StretchBitmap(run.Logo, run.ScaledLogo);
        }
    }
    if (run.Canvas) {
        run.Canvas->Font = TFont::FromQFont(font(), clBlack, logicalDpiY());
        run.Canvas->Brush.Style = bsClear;
    }

    run.LastCol = 0;
    do {
        // Each band starts after the last column of the previous one and holds at least that one
        // column, even if it is wider than the page.
        run.FirstCol = run.LastCol + 1;
        run.LastCol = run.LastCol + 1;
        int x = options.MarginLeft;
        // Takes the last column whose right edge stays left of the right margin. In a preview with
        // left margin 20, page 500, right margin 20 and widths of 100, the edges are 121, 222,
        // 323, 424 and 525, so columns 1 to 4 fit.
        for (int col = run.FirstCol; col < ColCount(); ++col) {
            x += run.ScaleX(ColWidths(col) + 1);
            if (x < run.PageW - options.MarginRight)
                run.LastCol = col;
        }
        const auto startPage = [&] {
            ++pageCount_;
            run.Draw = mode == TPaintMode::Print ||
                       (mode == TPaintMode::Preview && pageCount_ == options.PreviewPage);
            PaintPageHeader(run);
        };
        run.PageInBand = 1;
        ++run.Band;
        startPage();
        bool pageHasRows = false;
        for (int row = firstRow; row <= lastRow;) {
            const int height = run.ScaleY(RowHeights(row));
            const bool fits = run.Y + height <=
                              run.PageH - run.ScaleY(options.MarginBottom + kFooterGap + run.FooterHeight);
            // A row taller than a whole page goes on a page of its own, cut at the page's end.
            if (fits || !pageHasRows) {
                // Zero-height rows are passed over without drawing and don't count as rows on the
                // page.
                if (height != 0) {
                    PaintGridRow(run, row);
                    pageHasRows = true;
                }
                ++row;
                continue;
            }
            // A preview stops as soon as its one painted page is full, since nothing after it
            // would be drawn.
            if (mode == TPaintMode::Preview && run.Draw)
                return;
            if (mode == TPaintMode::Print)
                printer.NewPage();
            ++run.PageInBand;
            startPage();
            pageHasRows = false;
        }
        // After the last row, more columns mean a new band on a new page; the first page of that
        // band then comes from startPage at the top of the loop.
        if (run.LastCol < ColCount() - 1) {
            if (mode == TPaintMode::Preview && run.Draw)
                return;
            if (mode == TPaintMode::Print)
                printer.NewPage();
        }
    } while (run.LastCol < ColCount() - 1);
}

void TfgStringGrid::PaintPageHeader(PageRun &run)
{
    const TPrintOptions &options = *printOptions_;
    const TFont gridFont = TFont::FromQFont(font(), clBlack, logicalDpiY());
    TFont headerFont = gridFont;
    headerFont.Size = options.HeaderSize;
    run.Measure.Font = headerFont;
    if (run.Draw)
        run.Canvas->Font = headerFont;
    run.Y = run.ScaleY(options.MarginTop);
    int titleHeight = run.Measure.TextHeight(options.PageTitle);
    // The title line is as tall as the unscaled logo when the logo is taller than the title text.
    if (!run.Logo.isNull() && run.Logo.height() > titleHeight)
        titleHeight = run.Logo.height();
    if (run.Draw) {
        if (!run.ScaledLogo.isNull())
            run.Canvas->Draw(run.ScaleX(options.MarginLeft), run.Y, run.ScaledLogo);
        run.Canvas->TextOut(run.PageW / 2 - run.ScaleX(run.Measure.TextWidth(options.PageTitle) / 2), run.Y,
                            options.PageTitle);
    }
    run.Y += run.ScaleY(titleHeight);

    QString label = QString::fromLatin1(kPageLabel) + QString::number(run.PageInBand);
    // The band number is added whenever the grid needs more than one band: page 3 of band 2 reads
    // "Page 3-2", while a grid that fits one band shows "Page 3".
    if (run.LastCol < ColCount() - 1 || run.Band > 1)
        label += "-" + QString::number(run.Band);
    run.FooterHeight = 0;
    if (!options.PageFooter.isEmpty()) {
        TFont footerFont = gridFont;
        footerFont.Size = options.FooterSize;
        run.Measure.Font = footerFont;
        run.FooterHeight = run.Measure.TextHeight(options.PageFooter);
        if (run.Draw) {
            run.Canvas->Font = footerFont;
            // The footer is split at '|' into left, centre and right parts; missing parts are
            // empty and any part after the third is ignored.
            QStringList parts = options.PageFooter.split(u'|');
            while (parts.size() < kFooterParts)
                parts.append(QString());
            const QDateTime now = QDateTime::currentDateTime();
            for (int i = 0; i < kFooterParts; ++i) {
                QString part = parts[i];
                // Only the first occurrence of each token is replaced, so "page of page" becomes
                // "Page 2 of page".
                const auto replaceFirst = [&part](const QString &token, const QString &text) {
                    const qsizetype at = part.indexOf(token);
                    if (at >= 0)
                        part.replace(at, token.size(), text);
                };
                replaceFirst("date", FormatDateTime(options.DateFormat, now));
                replaceFirst("time", FormatDateTime(options.TimeFormat, now));
                replaceFirst("page", label);
                if (part.isEmpty())
                    continue;
                const int width = run.Measure.TextWidth(part);
                const int y = run.PageH - run.ScaleY(run.Measure.TextHeight(part) + options.MarginBottom);
                // The left part starts at the left margin, the centre part is centred, and the
                // right part ends 10 screen pixels inside the right margin.
                const int x = i == 0 ? run.ScaleX(options.MarginLeft)
                              : i == 1
                                  ? run.PageW / 2 - run.ScaleX(width) / 2
                                  : run.PageW - run.ScaleX(width + options.MarginRight + kRightFooterGap);
                run.Canvas->TextOut(x, y, part);
            }
        }
    }
    run.Measure.Font = gridFont;
    if (run.Draw)
        run.Canvas->Font = gridFont;
    run.Y += run.ScaleY(options.PageTitleMargin);
    PaintGridRow(run, 0);
}

void TfgStringGrid::PaintGridRow(PageRun &run, int row)
{
    const TPrintOptions &options = *printOptions_;
    // The row's height counts even when it isn't drawn, so counting runs and skipped preview pages
    // fill up exactly like painted ones.
    const int height = run.ScaleY(RowHeights(row));
    int x = run.ScaleX(options.MarginLeft);
    for (int col = run.FirstCol; col <= run.LastCol; ++col) {
        const int width = ColWidths(col);
        // Zero-width columns draw nothing but still move x on by one scaled pixel.
        if (width != 0 && run.Draw) {
            TRect rect{x, run.Y, x + run.ScaleX(width), run.Y + height};
            TCanvas &canvas = *run.Canvas;
            canvas.Brush.Style = bsClear;
            // The border reaches 2 pixels right of and 1 pixel below the cell, scaled, so the
            // lines of neighbouring cells overlap.
            if (options.BorderStyle == TPrintOptions::bsSingle)
                canvas.Rectangle(rect.Left, rect.Top, rect.Right + run.ScaleX(2),
                                 rect.Bottom + run.ScaleY(1));
            bool isNumber = false;
            const QString text = DisplayText(col, row, isNumber);
            // Other rows clear bold again, since the canvas font carries over from cell to cell.
            if (row == 0)
                canvas.Font.Style.Include(fsBold);
            else
                canvas.Font.Style.Exclude(fsBold);
            rect.Left += run.ScaleX(options.Leftpadding);
            if (row == 0) {
                PaintTitle(canvas, rect, run.PageW, text, isNumber);
            } else {
                const QStringList lines =
                    wordWrap_ ? canvas.WrapText(text, std::max(rect.Width(), 1)) : QStringList{text};
                int y = rect.Top;
                for (const QString &line : lines) {
                    // Numbers end at the cell's right edge; other text starts at the padded left
                    // edge.
                    const int lineX = isNumber ? rect.Right - canvas.TextWidth(line) : rect.Left;
                    canvas.TextRect(rect, lineX, y, line);
                    y += canvas.TextHeight(line);
                }
            }
        }
        x += run.ScaleX(width + 1);
    }
    run.Y += height;
}
