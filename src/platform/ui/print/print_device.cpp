/*
 * Implements the print device over Qt's QPrinter and exports the module's function table. The
 * table's functions create the device and ask whether the system has a printer. The program's
 * printer owns the device and switches it between PDF file output and the system printer.
 */
#include "platform/ui/print_device.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class TQtPrintDevice : public TPrintDevice
{
public:
    QPaintDevice &PaintDevice() override { return printer_; }

    void WriteToFile(const QString &pdfFile, int resolution, const QPageLayout &layout) override
    {
        // The output format is set before the file name; the resolution and page layout follow.
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(pdfFile);
        printer_.setResolution(resolution);
        printer_.setPageLayout(layout);
    }

    // Clears the file name and goes back to the system's native print format.
    void WriteToPrinter() override
    {
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
    }

    int CopyCount() const override { return printer_.copyCount(); }
    void SetCopyCount(int copies) override { printer_.setCopyCount(copies); }
    QPageLayout::Orientation Orientation() const override { return printer_.pageLayout().orientation(); }
    void SetOrientation(QPageLayout::Orientation orientation) override
    {
        printer_.setPageOrientation(orientation);
    }
    void SetDocumentName(const QString &name) override { printer_.setDocName(name); }
    bool NewPage() override { return printer_.newPage(); }
    void Abort() override { printer_.abort(); }

    // Both dialogs work on this device's own QPrinter, so what the user chooses applies to the
    // device directly.
    std::unique_ptr<QDialog> PrintDialog(QWidget *parent) override
    {
        return std::make_unique<QPrintDialog>(&printer_, parent);
    }
    std::unique_ptr<QDialog> PageSetupDialog(QWidget *parent) override
    {
        return std::make_unique<QPageSetupDialog>(&printer_, parent);
    }

private:
    // High resolution, so pages are drawn in the printer's device pixels.
    QPrinter printer_{QPrinter::HighResolution};
};

// The caller owns the returned device; TPrinter keeps it in a unique_ptr.
TPrintDevice *CreateDevice()
{
    return new TQtPrintDevice;
}

bool SystemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace

// Exported under C linkage so that the loader can find it by the unmangled name kPrintModuleEntry.
// The table is built once, at the first call, and every call returns the same address.
extern "C" Q_DECL_EXPORT const TPrintFunctions *TavrolinPrintFunctions()
{
    static const TPrintFunctions functions{CreateDevice, SystemHasPrinter};
    return &functions;
}
