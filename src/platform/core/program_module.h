#pragma once

#include <QString>
#include <QStringList>

// Parts of the program that need a large library of their own (the fetches over Qt Network, the
// printing over Qt Print Support) are modules loaded at their first use: loaded with the program,
// those libraries and the ones they bring cost every start milliseconds before its first line runs.

// Where a module is looked for: beside the program, then where the build made it (the tests' and
// tools' programs lie elsewhere).
QStringList ProgramModulePlaces(const QString &builtModule);

// The address of the entry of the first of the places that holds the module; nullptr, with the
// reason in the user's words, when none does.
void *ProgramModuleEntry(const QStringList &places, const char *entry, QString *failure);

// The functions a module's entry gives, the module loaded at the first call (one module for each
// kind of functions); nullptr, with the reason in the user's words, when it does not load.
template <typename TFunctions>
const TFunctions *ProgramModuleFunctions(const char *builtModule, const char *entry, QString *failure)
{
    static QString reason;
    static const TFunctions *const functions = [&] {
        using TEntry = const TFunctions *(*)();
        const auto found = reinterpret_cast<TEntry>(
            ProgramModuleEntry(ProgramModulePlaces(QString::fromUtf8(builtModule)), entry, &reason));
        return found ? found() : nullptr;
    }();
    if (failure)
        *failure = reason;
    return functions;
}
