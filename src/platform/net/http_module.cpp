/*
 * Hands out the function table of the separately loaded HTTP module; when none is obtained, the
 * failure text becomes an ENetError of kind Failed.
 */
#include "platform/net/http_module.h"

#include "platform/core/program_module.h"

const THttpFunctions &HttpModule()
{
    QString failure;
    if (const THttpFunctions *functions =
            ProgramModuleFunctions<THttpFunctions>(TAVROLIN_HTTP_MODULE, kHttpModuleEntry, &failure))
        return *functions;
    throw ENetError(ENetError::TKind::Failed,
                    QString::fromUtf8("Οι λήψεις από το Internet δεν είναι διαθέσιμες (%1).").arg(failure));
}
