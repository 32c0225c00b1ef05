#pragma once

#include <QString>

class QIODevice;

// Why something failed, in the user's words. The operating system, the storage engine and the
// network library name their failures in English; each layer maps its own codes onto these causes
// (errno values here, the storage engine's result codes in platform/db, the network's errors in
// platform/net), so one cause reads the same wherever it is shown. Only a failure none of them
// foresaw keeps the library's own text as its detail.

enum class TFailureCause
{
    // files and disks
    DiskFull,
    ReadOnly,
    AccessDenied,
    NotFound,
    NotAFolder,
    IsAFolder,
    AlreadyExists,
    InUse,
    TooManyOpenFiles,
    NameTooLong,
    LinkLoop,
    DiskError,
    OtherDisk,
    DeviceNotReady,
    FileTooLarge,
    OutOfMemory,
    Interrupted,
    // databases
    DatabaseLocked,
    DatabaseDamaged,
    DatabaseNotOpened,
    // the network
    ConnectionRefused,
    ConnectionClosed,
    HostNotFound,
    NoTimelyAnswer,
    ConnectionStopped,
    TooManyRedirects,
    InsecureRedirect,
    UnknownProtocol,
    SecureConnectionFailed,
    NetworkUnavailable,
    ProxyFailed,
    UnreadableContent,
    InvalidAnswer,
    ServerFailed,
    NetworkFailed,
};

// A short text in lower case, to stand after a colon or inside parentheses.
QString FailureCauseText(TFailureCause cause);

// The text of a known errno value; empty for any other.
QString ErrnoCauseText(int errnum);

// The text of any errno value: in Greek when it is a known one, else the system's own text.
QString SystemCauseText(int errnum);

// The text of a file's (or another device's) last failure: in Greek when it is the system's text
// of a known errno value (as Qt reports a failed open, read or write), else the device's own text.
QString FileFailureText(const QIODevice &file);
