#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Opens a document, folder or web address with the desktop's own program for it (xdg-open, taken
// from the absolute folders of PATH). A local path must exist. When it cannot be opened the user
// is told why in a message box: the file is missing, the desktop has no opener, or what the
// opener's failure means (nothing on the computer opens such a thing, the program that opens it
// failed). The opener runs on its own: its failure is told when it ends, and one still running
// when the program ends is left running.
void OpenDocument(const QString &pathOrUrl);

// Replaces what OpenDocument starts (tests record the pages a window opens instead of starting a
// browser); false from it is told as the opener's failure. An empty function restores the
// desktop's opener; the previous one is returned.
using DocumentOpener = std::function<bool(const QString &pathOrUrl)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// Starts a program by its absolute path, not waiting for it. A relative path is refused (false)
// so that no program is ever picked up from the search path or the working folder.
bool StartProgram(const QString &absolutePath, const QStringList &args = {});
