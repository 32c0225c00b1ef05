/*
 * Finds the print module's function table through the program's module loader. When the module
 * cannot be loaded, it raises EPrinter with the loader's failure text in its message.
 */
#include "platform/core/program_module.h"
#include "platform/ui/print_device.h"
#include "platform/ui/printer.h"

const TPrintFunctions &PrintModule()
{
    QString failure;
    if (const TPrintFunctions *functions =
            ProgramModuleFunctions<TPrintFunctions>(TAVROLIN_PRINT_MODULE, kPrintModuleEntry, &failure))
        return *functions;
    throw EPrinter(QString::fromUtf8("Η εκτύπωση δεν είναι διαθέσιμη (%1).").arg(failure));
}
