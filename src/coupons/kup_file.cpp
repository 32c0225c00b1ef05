/*
 * Reads, names and writes coupon files: each file is a run of fixed-size records decoded into
 * TKupRecord values, read through a size-checked open of a regular file. Reads report failure
 * through flags and refusal text rather than exceptions, and only the first record's date range
 * and tag matter for ReadKupDateRange. Both writers check first that the target name stays inside
 * its folder. They then write whole records through TKupFileWriter and commit only at the end, so
 * a failure anywhere leaves the previous file untouched. The user sees the outcome through
 * ShowMessage.
 */
#include "coupons/kup_file.h"

#include "platform/core/errors.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/core/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace tav::coupons {

namespace {

const char *const kReadError = "Σφάλμα στην ανάγνωση του αρχείου ";
const char *const kKupSaved = "Η απόθηκευση ολοκληρώθηκε.";
const char *const kKupSaveFailed = "Παρουσιάστηκε σφάλμα στην αποθήκευση του κουπονιού";
const char *const kConfirmCaption = "ΕΠΙΒΕΒΑΙΩΣΗ";
const char *const kConfirmOverwrite =
    "Προσοχή! Η αποθήκευση θα επανεγγράψει το κουπόνι που έχετε φορτώσει! Να συνεχίσω;";

const char *const kLinkOut =
    "Το %1 είναι συμβολικός σύνδεσμος προς αρχείο έξω από τον φάκελό του: δεν γράφεται.";
const char *const kTooManyRows = "Το κουπόνι έχει %1 αγώνες· ένα αρχείο κουπονιού χωράει το πολύ %2.";

// Range length used when the first record has no positive start day: from now to three days later.
constexpr double kDefaultSpanDays = 3.0;

// Writes whole records into a file that replaces the target only when committed.
class TKupFileWriter
{
public:
    // QSaveFile writes to a temporary file; the target is replaced only by Commit, and a writer
    // destroyed uncommitted discards what it wrote.
    explicit TKupFileWriter(const QString &path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly))
            throw EInOutError(file_.errorString());
    }
    void Write(const QByteArray &record)
    {
        // A short write is treated like an error, so a partly written record never gets committed.
        if (file_.write(record) != record.size())
            throw EInOutError(file_.errorString());
    }
    void Commit()
    {
        if (!file_.commit())
            throw EInOutError(file_.errorString());
    }

private:
    QSaveFile file_;
};

bool Blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A blank cell takes the last cell given above it, kept as the rows go down: after the rows above
// took theirs, that is the nearest non-blank cell above.
void FillDown(QString &cell, QString &lastGiven)
{
    // The remembered cell keeps its own untrimmed text. Example: cells "A", "", " ", "B", ""
    // become "A", "A", "A", "B", "B". Blank cells before the first given one stay as they are.
    if (!Blank(cell))
        lastGiven = cell;
    else if (!lastGiven.isEmpty())
        cell = lastGiven;
}

// The coupon's path when writing it stays in its folder: a symbolic link standing there that leads
// out of the folder would have the save write a file elsewhere. Empty, after the message, otherwise.
QString WritableKupPath(const QString &folder, const QString &fileName)
{
    const QString path = FileInFolder(folder, fileName);
    if (path.isEmpty())
        ShowMessage(QString::fromUtf8(kKupSaveFailed) + QLatin1Char('\n') +
                    QString::fromUtf8(kLinkOut).arg(JoinPath(folder, fileName)));
    return path;
}

} // namespace

QString KouponiaFolder()
{
    return ProgramSubfolder(QStringLiteral("Kouponia"));
}

QString MyKouponiaFolder()
{
    return ProgramSubfolder(QStringLiteral("MyKouponia"));
}

// The number and both days as yyyyMMdd, joined by underscores and ending in ".kup".
QString KupFileName(const QString &number, const QDate &first, const QDate &last)
{
    return number + '_' + first.toString(QStringLiteral("yyyyMMdd")) + '_' +
           last.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".kup");
}

bool ConfirmKupOverwrite()
{
    return ApplicationMessageBox(QString::fromUtf8(kConfirmOverwrite), QString::fromUtf8(kConfirmCaption),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

QString KupSaveErrorText()
{
    return QString::fromUtf8(kKupSaveFailed);
}

QString KupReadErrorText(const QString &path, const QString &refusal)
{
    const QString text = QString::fromUtf8(kReadError) + path;
    // The refusal, when there is one, follows the path in parentheses.
    return refusal.isEmpty() ? text : text + QStringLiteral(" (") + refusal + QLatin1Char(')');
}

QString TKupReadResult::ErrorText(const QString &path) const
{
    return KupReadErrorText(path, refusal);
}

bool ReadKupDateRange(const QString &path, QDateTime &from, QDateTime &to, int &kupTag)
{
    QFile file;
    if (!OpenRegularFile(file, path, kMaxKupFileBytes).Opened())
        return false;
    const QByteArray bytes = file.read(kKupRecordSize);
    // A file shorter than one record yields false and leaves all three outputs as they were.
    if (bytes.size() < kKupRecordSize)
        return false;
    const TKupRecord first = DecodeKupRecord(bytes);
    // A positive start day means the coupon carries its own range. Otherwise the range is built in
    // kup day units from the current time.
    if (first.DateFrom > 0.0) {
        from = KupDaysToDateTime(first.DateFrom);
        to = KupDaysToDateTime(first.DateTo);
    } else {
        from = QDateTime::currentDateTime();
        to = KupDaysToDateTime(DateTimeToKupDays(from) + kDefaultSpanDays);
    }
    // The tag is taken from the first record even when its dates were unset.
    kupTag = first.KupTag;
    return true;
}

TKupReadResult ReadKupRecords(const QString &path)
{
    TKupReadResult result;
    QFile file;
    const TFileOpening opening = OpenRegularFile(file, path, kMaxKupFileBytes);
    if (!opening.Opened()) {
        result.failed = true;
        if (opening.outcome == TFileOpening::TOutcome::Refused)
            result.refusal = opening.reason;
        return result;
    }
    // The size was tested as the file opened; a file that grows meanwhile is read no further.
    while (result.records.size() < kMaxKupRecords) {
        const QByteArray bytes = file.read(kKupRecordSize);
        if (bytes.size() < kKupRecordSize) {
            // Reaching the end, even in the middle of a record, is not a failure; only a device
            // error is. Trailing partial bytes are dropped.
            result.failed = file.error() != QFileDevice::NoError;
            return result;
        }
        result.records.append(DecodeKupRecord(bytes));
    }
    // One more full record past the limit marks the read as failed but keeps the records already
    // decoded. Callers testing failed therefore reject such a file.
    if (file.read(kKupRecordSize).size() == kKupRecordSize) {
        result.failed = true;
        result.refusal = QString::fromUtf8("έχει περισσότερους από %1 αγώνες").arg(kMaxKupRecords);
    }
    return result;
}

void FillDownKupRows(QList<TKupRow> &rows)
{
    // Time and competition code fill down independently, each from its own last given cell.
    QString time;
    QString diorg;
    for (TKupRow &row : rows) {
        FillDown(row.TimeText, time);
        FillDown(row.Diorg, diorg);
    }
}

bool WriteUserKup(int number, const QString &fileName, const QDate &first, const QDate &last,
                  const QList<TKupRow> &rows)
{
    // Checked before the path or overwrite prompt, so an oversized coupon never asks the user
    // anything.
    if (rows.size() > kMaxKupRecords) {
        ShowMessage(QString::fromUtf8(kKupSaveFailed) + QLatin1Char('\n') +
                    QString::fromUtf8(kTooManyRows).arg(rows.size()).arg(kMaxKupRecords));
        return false;
    }
    const QString folder = MyKouponiaFolder();
    const QString path = WritableKupPath(folder, fileName);
    if (path.isEmpty())
        return false;
    // The user is asked before the folder is created or anything is written; declining leaves the
    // file untouched.
    if (QFileInfo::exists(path) && !ConfirmKupOverwrite())
        return false;
    try {
        if (!EnsureFolder(folder))
            throw EInOutError(folder);
        TKupFileWriter writer(path);
        for (int row = 0; row < rows.size(); ++row) {
            TKupRecord record;
            // Only the first record carries the date range and number, matching what
            // ReadKupDateRange reads back.
            if (row == 0) {
                record.DateFrom = DateToKupDays(first);
                record.DateTo = DateToKupDays(last);
                record.KupTag = number;
            }
            // A copy is cleared so the caller's rows keep these fields; only the remaining fields
            // are written.
            TKupRow values = rows[row];
            values.DE1X.clear();
            values.DE12.clear();
            values.DEX2.clear();
            values.HT.clear();
            values.AS.clear();
            values.EE.clear();
            values.PG.clear();
            values.PF.clear();
            writer.Write(EncodeKupRecord(record, values));
        }
        writer.Commit();
    } catch (const Exception &) {
        ShowMessage(QString::fromUtf8(kKupSaveFailed));
        return false;
    }
    ShowMessage(QString::fromUtf8(kKupSaved));
    return true;
}

bool SaveKupGrid(const QString &path, const QList<TKupGridRow> &rows)
{
    const QFileInfo info(path);
    if (WritableKupPath(info.path(), info.fileName()).isEmpty())
        return false;
    try {
        // The stored records are read first because each rewritten record keeps its stored part,
        // with the row's values encoded over it.
        const TKupReadResult read = ReadKupRecords(path);
        if (read.failed)
            throw EInOutError(KupReadErrorText(path));
        // The first row of each record, found once rather than by a walk over the rows per record.
        QHash<int, const TKupGridRow *> rowOfRecord;
        // When several grid rows name the same record, the first one in the list is used and later
        // ones are ignored.
        for (const TKupGridRow &row : rows)
            if (!rowOfRecord.contains(row.record))
                rowOfRecord.insert(row.record, &row);
        // Opened after the read; the old file stays readable until Commit replaces it.
        TKupFileWriter writer(path);
        for (int index = 0; index < read.records.size(); ++index) {
            // A record with no grid row is not written back, so the saved file holds only the
            // records the grid still shows, in their stored order.
            if (const TKupGridRow *row = rowOfRecord.value(index))
                writer.Write(EncodeKupRecord(read.records[index], row->values));
        }
        writer.Commit();
    } catch (const Exception &) {
        ShowMessage(QString::fromUtf8(kKupSaveFailed));
        return false;
    }
    ShowMessage(QString::fromUtf8(kKupSaved));
    return true;
}

} // namespace tav::coupons
