/*
 * Drives one print device through a job. SetOutputFileName chooses between PDF and printer output.
 * BeginDoc starts a painter and a fresh canvas, NewPage and EndDoc continue and finish the job,
 * and Abort cancels it. Outside a job the canvas has no painter and only measures text. FitColumns
 * shrinks a table's type until its columns fit the width, and Printer() holds the one instance.
 */
#include "platform/ui/printer.h"

#include "platform/core/long_lived.h"
#include "platform/ui/print_device.h"

#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>

#include <algorithm>

namespace {

const char *const kAlreadyPrinting = "Η εκτύπωση βρίσκεται ήδη σε εξέλιξη";
const char *const kNotPrinting = "Δεν υπάρχει εκτύπωση σε εξέλιξη";
const char *const kCannotStart = "Δεν είναι δυνατή η έναρξη της εκτύπωσης";
const char *const kCannotAddPage = "Δεν είναι δυνατή η προσθήκη νέας σελίδας στην εκτύπωση";
const char *const kCannotEnd = "Δεν είναι δυνατή η ολοκλήρωση της εκτύπωσης";

// Margins of the PDF page, about what a printer cannot print on.
constexpr qreal kFileMarginMillimetres = 5.0;

} // namespace

// device_ is declared before canvas_, so the device exists when the canvas is built. Without a
// painter, the canvas can measure text on the device but draw nothing until BeginDoc.
TPrinter::TPrinter() : device_(PrintModule().createDevice()), canvas_(nullptr, &device_->PaintDevice()) {}

// Ends a painter left active by a job that was neither ended nor aborted.
TPrinter::~TPrinter()
{
    if (painter_.isActive())
        painter_.end();
}

void TPrinter::SetOutputFileName(const QString &pdfFile)
{
    // The output cannot be switched while a job runs.
    if (printing_)
        throw EPrinter(QString::fromUtf8(kAlreadyPrinting));
    outputFile_ = pdfFile;
    if (pdfFile.isEmpty()) {
        device_->WriteToPrinter();
        return;
    }
    device_->WriteToFile(pdfFile, kFileResolution,
                         QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kFileMarginMillimetres, kFileMarginMillimetres,
                                               kFileMarginMillimetres, kFileMarginMillimetres),
                                     QPageLayout::Millimeter));
}

int TPrinter::Copies() const
{
    return device_->CopyCount();
}

void TPrinter::SetCopies(int copies)
{
    // A count of 0 or below becomes a single copy.
    device_->SetCopyCount(std::max(copies, 1));
}

bool TPrinter::Landscape() const
{
    return device_->Orientation() == QPageLayout::Landscape;
}

void TPrinter::SetLandscape(bool landscape)
{
    device_->SetOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TPrinter::HasPrinter() const
{
    // With an output file set, the module is not asked about system printers.
    return !outputFile_.isEmpty() || PrintModule().systemHasPrinter();
}

void TPrinter::BeginDoc()
{
    if (printing_)
        throw EPrinter(QString::fromUtf8(kAlreadyPrinting));
    device_->SetDocumentName(title_);
    if (!painter_.begin(&device_->PaintDevice()))
        throw EPrinter(QString::fromUtf8(kCannotStart));
    // Each job gets a new canvas, so fonts or brushes left by the last job do not carry over.
    canvas_ = TCanvas(&painter_, &device_->PaintDevice());
    printing_ = true;
    // Clears an earlier abort so that NewPage and EndDoc work again in this job.
    aborted_ = false;
    pageNumber_ = 1;
}

void TPrinter::NewPage()
{
    // After Abort, the caller's remaining NewPage and EndDoc calls do nothing instead of raising.
    if (aborted_)
        return;
    if (!printing_)
        throw EPrinter(QString::fromUtf8(kNotPrinting));
    if (!device_->NewPage())
        throw EPrinter(QString::fromUtf8(kCannotAddPage));
    ++pageNumber_;
}

void TPrinter::EndDoc()
{
    if (aborted_)
        return;
    if (!printing_)
        throw EPrinter(QString::fromUtf8(kNotPrinting));
    // The job counts as over, and the canvas stops drawing, even when ending the painter then
    // fails.
    printing_ = false;
    canvas_.SetPainter(nullptr);
    if (!painter_.end())
        throw EPrinter(QString::fromUtf8(kCannotEnd));
}

void TPrinter::Abort()
{
    // Without a job this does nothing, so a second Abort is harmless.
    if (!printing_)
        return;
    device_->Abort();
    painter_.end();
    canvas_.SetPainter(nullptr);
    printing_ = false;
    aborted_ = true;
    // A PDF writer cannot take back what it wrote; an aborted job must not leave a file that
    // looks like a finished print.
    if (!outputFile_.isEmpty())
        QFile::remove(outputFile_);
}

int TPrinter::PageWidth() const
{
    return device_->PaintDevice().width();
}

int TPrinter::PageHeight() const
{
    return device_->PaintDevice().height();
}

int TPrinter::PixelsPerInchX() const
{
    return device_->PaintDevice().logicalDpiX();
}

int TPrinter::PixelsPerInchY() const
{
    return device_->PaintDevice().logicalDpiY();
}

namespace {

// Returns column lefts plus the end of the last column. For example, askedWidths {100, 200}, scale
// 0.5 and left 10 give widths 50 and 100. A first title 80 wide with gap 10 widens the first
// column to 90, so the lefts are {10, 100, 200}.
QList<int> ColumnLefts(TCanvas &canvas, const QList<int> &askedWidths, const QStringList &titles,
                       const QList<QStringList> &cells, TFontStyles titleStyle, int left, int gap,
                       qreal scale)
{
    // Cell texts past this count are ignored, as the cell loop stops at columnCount.
    const auto columnCount = std::max(askedWidths.size(), titles.size());
    QList<int> widths(columnCount, 0);
    for (qsizetype column = 0; column < askedWidths.size(); ++column)
        widths[column] = int(askedWidths.at(column) * scale);
    // Titles are measured in their own style. The style is then set plain for the cells and left
    // plain for the caller.
    canvas.Font.Style = titleStyle;
    for (qsizetype column = 0; column < titles.size(); ++column)
        widths[column] = std::max(widths[column], canvas.TextWidth(titles.at(column)) + gap);
    canvas.Font.Style = {};
    for (const QStringList &row : cells)
        for (qsizetype column = 0; column < row.size() && column < columnCount; ++column)
            widths[column] = std::max(widths[column], canvas.TextWidth(row.at(column)) + gap);
    QList<int> lefts;
    for (const int width : std::as_const(widths)) {
        lefts.append(left);
        left += width;
    }
    lefts.append(left);
    return lefts;
}

} // namespace

QList<int> FitColumns(TCanvas &canvas, const QList<int> &askedWidths, const QStringList &titles,
                      const QList<QStringList> &cells, TFontStyles titleStyle, int left, int gap,
                      int maxWidth)
{
    // The scale is measured against the starting size. Starting at 10 points, at 8 points the
    // asked widths shrink to 0.8 of their value.
    const int size = canvas.Font.Size;
    QList<int> lefts = ColumnLefts(canvas, askedWidths, titles, cells, titleStyle, left, gap, 1.0);
    // The loop stops at kSmallestPrintSize even when the table is still too wide, and returns
    // those wider lefts.
    while (lefts.last() - left > maxWidth && canvas.Font.Size > kSmallestPrintSize) {
        --canvas.Font.Size;
        lefts = ColumnLefts(canvas, askedWidths, titles, cells, titleStyle, left, gap,
                            qreal(canvas.Font.Size) / size);
    }
    return lefts;
}

int PrintedTitleRoom(const TCanvas &canvas)
{
    return canvas.TextWidth(QStringLiteral(" "));
}

TPrinter &Printer()
{
    // Destroyed only by a test's reset: the printer must not outlive the application object in a destructor.
    static TPrinter *printer = nullptr;
    return *LongLived(printer, [] { return new TPrinter; });
}

bool ExecutePrintDialog(QWidget *parent)
{
    TPrinter &printer = Printer();
    // PDF output runs without asking the user anything.
    if (!printer.OutputFileName().isEmpty())
        return true;
    // Only an accepted dialog counts; the dialog is destroyed when this statement ends.
    return printer.Device().PrintDialog(parent)->exec() == QDialog::Accepted;
}
