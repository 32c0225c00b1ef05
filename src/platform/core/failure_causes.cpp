/*
 * Turns failures into short Greek causes for the user's messages. A table pairs the errno values
 * that file operations meet with a failure cause, and FailureCauseText gives each cause its
 * phrase. The lookups built on them fall back to the system's own text when the table has no row.
 * FileFailureText works from a device's error string rather than a number, matching it against the
 * system text of each tabled errno.
 */
#include "platform/core/failure_causes.h"

#include <QIODevice>

#include <cerrno>
#include <optional>

namespace {

// One row of the table: an errno value and the cause it is reported as.
struct TErrnoCause
{
    int errnum;
    TFailureCause cause;
};

// The errno values a file operation of the program meets in practice.
constexpr TErrnoCause kErrnoCauses[] = {
    {ENOSPC, TFailureCause::DiskFull},         {EDQUOT, TFailureCause::DiskFull},
    {EROFS, TFailureCause::ReadOnly},          {EACCES, TFailureCause::AccessDenied},
    {EPERM, TFailureCause::AccessDenied},      {ENOENT, TFailureCause::NotFound},
    {ENOTDIR, TFailureCause::NotAFolder},      {EISDIR, TFailureCause::IsAFolder},
    {EEXIST, TFailureCause::AlreadyExists},    {EBUSY, TFailureCause::InUse},
    {ETXTBSY, TFailureCause::InUse},           {EMFILE, TFailureCause::TooManyOpenFiles},
    {ENFILE, TFailureCause::TooManyOpenFiles}, {ENAMETOOLONG, TFailureCause::NameTooLong},
    {ELOOP, TFailureCause::LinkLoop},          {EIO, TFailureCause::DiskError},
    {EXDEV, TFailureCause::OtherDisk},         {ENXIO, TFailureCause::DeviceNotReady},
    {ENODEV, TFailureCause::DeviceNotReady},   {ENOMEDIUM, TFailureCause::DeviceNotReady},
    {EFBIG, TFailureCause::FileTooLarge},      {ENOMEM, TFailureCause::OutOfMemory},
    {EINTR, TFailureCause::Interrupted},
};

// Linear search in table order, where the first row with the value wins; several values may share
// a cause, as ENOSPC and EDQUOT both give DiskFull. A value with no row gives no cause.
std::optional<TFailureCause> CauseOfErrno(int errnum)
{
    for (const TErrnoCause &known : kErrnoCauses)
        if (known.errnum == errnum)
            return known.cause;
    return std::nullopt;
}

} // namespace

// A value with no case here falls past the switch and gives an empty string. The phrases start in
// lower case and end without a full stop. The causes from DatabaseLocked on have no row in the
// errno table, so only callers that name the cause directly get them.
QString FailureCauseText(TFailureCause cause)
{
    switch (cause) {
    case TFailureCause::DiskFull:
        return QString::fromUtf8("ο δίσκος είναι γεμάτος");
    case TFailureCause::ReadOnly:
        return QString::fromUtf8("ο δίσκος ή ο φάκελος επιτρέπει μόνο ανάγνωση");
    case TFailureCause::AccessDenied:
        return QString::fromUtf8("δεν υπάρχει δικαίωμα πρόσβασης");
    case TFailureCause::NotFound:
        return QString::fromUtf8("το αρχείο ή ο φάκελος δεν υπάρχει");
    case TFailureCause::NotAFolder:
        return QString::fromUtf8("μέρος της διαδρομής δεν είναι φάκελος");
    case TFailureCause::IsAFolder:
        return QString::fromUtf8("είναι φάκελος και όχι αρχείο");
    case TFailureCause::AlreadyExists:
        return QString::fromUtf8("υπάρχει ήδη");
    case TFailureCause::InUse:
        return QString::fromUtf8("χρησιμοποιείται από άλλο πρόγραμμα");
    case TFailureCause::TooManyOpenFiles:
        return QString::fromUtf8("είναι ανοιχτά πάρα πολλά αρχεία");
    case TFailureCause::NameTooLong:
        return QString::fromUtf8("το όνομα ή η διαδρομή είναι πολύ μεγάλα");
    case TFailureCause::LinkLoop:
        return QString::fromUtf8("η διαδρομή περνά από συμβολικό σύνδεσμο που δεν ακολουθείται");
    case TFailureCause::DiskError:
        return QString::fromUtf8("σφάλμα ανάγνωσης ή εγγραφής του δίσκου");
    case TFailureCause::OtherDisk:
        return QString::fromUtf8("ο προορισμός βρίσκεται σε άλλο δίσκο");
    case TFailureCause::DeviceNotReady:
        return QString::fromUtf8("η συσκευή δεν είναι έτοιμη");
    case TFailureCause::FileTooLarge:
        return QString::fromUtf8("το αρχείο είναι πολύ μεγάλο");
    case TFailureCause::OutOfMemory:
        return QString::fromUtf8("δεν υπάρχει αρκετή μνήμη");
    case TFailureCause::Interrupted:
        return QString::fromUtf8("η εργασία διακόπηκε");
    case TFailureCause::DatabaseLocked:
        return QString::fromUtf8("η βάση δεδομένων είναι κλειδωμένη από άλλο πρόγραμμα");
    case TFailureCause::DatabaseDamaged:
        return QString::fromUtf8("το αρχείο είναι κατεστραμμένο ή δεν είναι βάση δεδομένων");
    case TFailureCause::DatabaseNotOpened:
        return QString::fromUtf8("το αρχείο της βάσης δεδομένων δεν ανοίγει");
    case TFailureCause::ConnectionRefused:
        return QString::fromUtf8("ο διακομιστής αρνήθηκε τη σύνδεση");
    case TFailureCause::ConnectionClosed:
        return QString::fromUtf8("ο διακομιστής έκλεισε τη σύνδεση");
    case TFailureCause::HostNotFound:
        return QString::fromUtf8("ο διακομιστής δεν βρέθηκε");
    case TFailureCause::NoTimelyAnswer:
        return QString::fromUtf8("η σύνδεση δεν απάντησε εγκαίρως");
    case TFailureCause::ConnectionStopped:
        return QString::fromUtf8("η σύνδεση διακόπηκε");
    case TFailureCause::TooManyRedirects:
        return QString::fromUtf8("πάρα πολλές ανακατευθύνσεις");
    case TFailureCause::InsecureRedirect:
        return QString::fromUtf8("ανακατεύθυνση σε μη ασφαλή διεύθυνση");
    case TFailureCause::UnknownProtocol:
        return QString::fromUtf8("άγνωστο πρωτόκολλο");
    case TFailureCause::SecureConnectionFailed:
        return QString::fromUtf8("η ασφαλής σύνδεση (SSL) απέτυχε");
    case TFailureCause::NetworkUnavailable:
        return QString::fromUtf8("το δίκτυο δεν είναι διαθέσιμο");
    case TFailureCause::ProxyFailed:
        return QString::fromUtf8("σφάλμα του διακομιστή μεσολάβησης");
    case TFailureCause::UnreadableContent:
        return QString::fromUtf8("η απάντηση ήρθε συμπιεσμένη και δεν αποσυμπιέζεται");
    case TFailureCause::InvalidAnswer:
        return QString::fromUtf8("η απάντηση του διακομιστή δεν είναι έγκυρη");
    case TFailureCause::ServerFailed:
        return QString::fromUtf8("σφάλμα του διακομιστή");
    case TFailureCause::NetworkFailed:
        return QString::fromUtf8("σφάλμα δικτύου");
    }
    return QString();
}

// Empty for an errno the table lacks, so a caller can tell a known cause from an unknown one; for
// example, ENOSPC gives the full-disk phrase, while an errno with no row gives an empty string.
QString ErrnoCauseText(int errnum)
{
    const std::optional<TFailureCause> cause = CauseOfErrno(errnum);
    return cause ? FailureCauseText(*cause) : QString();
}

// Gives the table's phrase when there is one, otherwise qt_error_string's system text for the
// number, so an errno outside the table still yields a message.
QString SystemCauseText(int errnum)
{
    const QString known = ErrnoCauseText(errnum);
    return known.isEmpty() ? qt_error_string(errnum) : known;
}

// A device keeps no errno, only its error string. When that string equals the system text of a
// tabled errno, the table's phrase replaces it. Otherwise, including a string that merely contains
// such a text, the device's own string comes back unchanged.
QString FileFailureText(const QIODevice &file)
{
    const QString detail = file.errorString();
    // The comparison is exact and follows the table's order, so the first errno whose text matches
    // decides the cause.
    for (const TErrnoCause &known : kErrnoCauses)
        if (detail == qt_error_string(known.errnum))
            return FailureCauseText(known.cause);
    return detail;
}
