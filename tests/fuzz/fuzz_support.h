#pragma once

#include "platform/core/message_recorder.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every harness shares. Before the first input (LLVMFuzzerInitialize in fuzz_support.cpp)
// the process gets a temporary program folder, settings and alias store of its own (in /dev/shm
// when TMPDIR names no other place), a Qt application object and recorded message boxes, so no
// input ever reaches the user's folders or waits on a box.

namespace tav::fuzz {

// The process's temporary program folder.
QString FuzzProgramHome();
// A folder of its own for the harness's files, inside the program folder; emptied on each call.
QString FreshWorkFolder();
// Makes the folder when it is missing and removes what it holds: a folder kept from one input to
// the next costs less than one made anew.
void EmptyFolder(const QString &folder);

// The boxes the parsers showed since the last call.
MessageRecorder &FuzzMessages();

QByteArray InputBytes(const std::uint8_t *data, std::size_t size);

// Writes the bytes as the whole file; a file that cannot be written ends the process as a broken
// promise.
void WriteFuzzFile(const QString &path, const QByteArray &bytes);

// The input cut at its first byte of the given value: the part before it and the rest after it
// (all and nothing when the byte is absent).
struct TInputParts
{
    QByteArray First;
    QByteArray Rest;
};
TInputParts SplitInput(const QByteArray &bytes, char separator);

// Ends the process with the broken promise, so that libFuzzer keeps the input that broke it.
[[noreturn]] void FuzzFailure(const char *file, int line, const QString &what);

} // namespace tav::fuzz

#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::tav::fuzz::FuzzFailure(__FILE__, __LINE__,                                                     \
                                     QStringLiteral("%1: %2").arg(QStringLiteral(#condition), (what)));      \
    } while (false)
