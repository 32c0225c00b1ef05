#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QDialog;
class QPaintDevice;
class QWidget;

// The printing over Qt Print Support lives in a module of its own, loaded as the program's printer
// is first used (see platform/core/program_module.h): Qt Print Support would otherwise load with
// every start.

// A printer of the system or a PDF file, as the program's printer uses it.
class TPrintDevice
{
public:
    virtual ~TPrintDevice() = default;

    // What a painter draws the pages on.
    virtual QPaintDevice &PaintDevice() = 0;
    virtual void WriteToFile(const QString &pdfFile, int resolution, const QPageLayout &layout) = 0;
    virtual void WriteToPrinter() = 0;
    virtual int CopyCount() const = 0;
    virtual void SetCopyCount(int copies) = 0;
    virtual QPageLayout::Orientation Orientation() const = 0;
    virtual void SetOrientation(QPageLayout::Orientation orientation) = 0;
    virtual void SetDocumentName(const QString &name) = 0;
    virtual bool NewPage() = 0;
    virtual void Abort() = 0;
    // The system's dialogs over this device, for the caller to run.
    virtual std::unique_ptr<QDialog> PrintDialog(QWidget *parent) = 0;
    virtual std::unique_ptr<QDialog> PageSetupDialog(QWidget *parent) = 0;
};

// What the module offers.
struct TPrintFunctions
{
    TPrintDevice *(*createDevice)();
    // Whether the system has a printer.
    bool (*systemHasPrinter)();
};

// The module's one entry: its functions.
inline constexpr char kPrintModuleEntry[] = "TavrolinPrintFunctions";

// The module's functions, the module loaded at the first call. Raises EPrinter when it does not
// load.
const TPrintFunctions &PrintModule();
