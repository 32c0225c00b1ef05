/*
 * Tests the coupon file routines. WriteUserKup builds a new coupon in the user's coupon folder and
 * asks before replacing one. SaveKupGrid rewrites an existing coupon from edited grid rows.
 * ReadKupRecords and ReadKupDateRange read whole fixed-size records back, and FillDownKupRows
 * fills blank cells from the row above. Each save reports through the message recorder: either the
 * saved text alone, or the failure text with any reason on a second line. A failed save leaves the
 * old bytes and no extra file, and each reader refuses, before reading, anything that is not a
 * regular file or is larger than kMaxKupFileBytes.
 */
#include "coupons/kup_file.h"

#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tav::coupons;

namespace {

// The coupon's date range, the same one named by 20040301_20040304 in the file names; the tests
// expect day numbers 38047.0 and 38050.0 in a record to read back as these two days.
const QDate kFirst(2004, 3, 1);
const QDate kLast(2004, 3, 4);
// kSaved is the only message a successful save leaves. kFailed starts each failed save's message,
// and a reason follows on a second line when the save gives one.
const char *const kSaved = "Η απόθηκευση ολοκληρώθηκε.";
const char *const kFailed = "Παρουσιάστηκε σφάλμα στην αποθήκευση του κουπονιού";

// The first row has a 45-letter home name, longer than the field holds, and every odd set,
// including DE1X. The second row has a blank time and competition, and the third falls on kLast.
QList<TKupRow> ThreeRows()
{
    TKupRow first = KupRow("1", kFirst, "20:00", "ΑΓΓ", QString(45, QChar(u'Α')), "Άρσεναλ");
    first.Odd1 = "1,85";
    first.OddX = "3,20";
    first.Odd2 = "4,00";
    first.DE1X = "1,10";
    first.EE = "7";
    return {first, KupRow("2", kFirst, "", "", "Λίβερπουλ", "Τσέλσι"),
            KupRow("3", kLast, "22:15", "ΙΤΑ", "Ίντερ", "Μίλαν")};
}

// The file WriteUserKup is expected to create: the name it is given, inside MyKouponiaFolder.
QString UserKupPath()
{
    return JoinPath(MyKouponiaFolder(), "12_20040301_20040304.kup");
}

// Also true for an empty array, since a count of zero NUL bytes equals a size of zero.
bool AllZero(const QByteArray &bytes)
{
    return bytes.count('\0') == bytes.size();
}

TEST(WriteUserKup, WritesTheCouponFieldByFieldAtItsOffsets)
{
    MessageRecorder messages;
    // The folder must not exist yet, so this test also shows that WriteUserKup creates it.
    ASSERT_FALSE(QFileInfo::exists(MyKouponiaFolder()));

    ASSERT_TRUE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, ThreeRows()));

    const QByteArray file = ReadBytes(UserKupPath());
    // Three records in 1464 bytes make each record 488 bytes, which is where the reserved stretch
    // checked below ends: 314 + 174 = 488.
    ASSERT_EQ(file.size(), 1464);
    // Only the first record carries the header: its leading 8 bytes, and the tag at offset 308,
    // where 0c is the 12 passed as WriteUserKup's first argument.
    EXPECT_EQ(file.mid(0, 8).toHex(' '), "00 00 00 00 e0 93 e2 40");
    EXPECT_EQ(file.mid(308, 4).toHex(' '), "0c 00 00 00");
    // Byte 24 holds a length of 0x28, that is 40: the 45-letter home name was cut to 40 letters,
    // as the read-back below confirms.
    EXPECT_EQ(quint8(file[24]), 0x28);
    // Each text is stored after a length byte, here 4 for the four characters of each odd.
    EXPECT_EQ(file.mid(251, 5), QByteArray("\x04"
                                           "1,85"));
    EXPECT_EQ(file.mid(233, 5), QByteArray("\x04"
                                           "3,20"));
    EXPECT_EQ(file.mid(242, 5), QByteArray("\x04"
                                           "4,00"));
    // DE1X was set to "1,10" in ThreeRows, yet its place is still written as empty.
    EXPECT_EQ(quint8(file[260]), 0) << "double-chance odds are left empty";
    EXPECT_EQ(quint8(file[20]), 0) << "the viewer-only fields are left empty";
    // In every record the two reserved stretches, 278 to 307 and 314 to 487, stay zero. In the
    // second and third records the header places are zero as well.
    for (int record = 0; record < 3; ++record) {
        const QByteArray bytes = file.mid(record * kKupRecordSize, kKupRecordSize);
        EXPECT_TRUE(AllZero(bytes.mid(278, 30))) << record;
        EXPECT_TRUE(AllZero(bytes.mid(314, 174))) << record;
        if (record > 0) {
            EXPECT_TRUE(AllZero(bytes.mid(0, 16))) << record;
            EXPECT_TRUE(AllZero(bytes.mid(308, 4))) << record;
        }
    }
    // Reading back through ReadKupRecords checks that the writer's offsets agree with the
    // reader's.
    const TKupReadResult read = ReadKupRecords(UserKupPath());
    ASSERT_EQ(read.records.size(), 3);
    EXPECT_EQ(read.records[0].Row.Home, QString(40, QChar(u'Α')));
    EXPECT_EQ(read.records[2].Row.Away, "Μίλαν");
    EXPECT_EQ(read.records[2].Row.MatchDate, kLast);
    // Exactly one message: a save that finds no file asks no question.
    EXPECT_EQ(messages.Texts(), QStringList{kSaved});
}

TEST(WriteUserKup, AsksBeforeReplacingACouponAndNoKeepsIt)
{
    MessageRecorder messages;
    ASSERT_TRUE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, ThreeRows()));
    const QByteArray before = ReadBytes(UserKupPath());
    // Clearing drops the first save's message, so the count below sees only the replace question,
    // which the queued No answers.
    messages.Clear();
    messages.QueueAnswer(mrNo);

    EXPECT_FALSE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, ThreeRows().mid(0, 1)));

    // The question is the only message; a No adds no failure text.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().caption, "ΕΠΙΒΕΒΑΙΩΣΗ");
    // No is the default button, so confirming without choosing keeps the old coupon.
    EXPECT_EQ(messages.Last().defaultButton, mbNo);
    EXPECT_EQ(ReadBytes(UserKupPath()), before);

    messages.QueueAnswer(mrYes);
    // Answered Yes, the one-row coupon replaces the three-row one, leaving a file exactly one
    // record long.
    EXPECT_TRUE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, ThreeRows().mid(0, 1)));
    EXPECT_EQ(ReadBytes(UserKupPath()).size(), kKupRecordSize);
}

TEST(WriteUserKup, AFailureKeepsTheCouponThatWasThere)
{
    MessageRecorder messages;
    // Any question not answered by the queue gets Yes.
    messages.SetDefaultAnswer(mrYes);
    ASSERT_TRUE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, ThreeRows()));
    const QByteArray before = ReadBytes(UserKupPath());
    QList<TKupRow> bad = ThreeRows();
    // An invalid date in the second row makes the save fail after the replace question has been
    // answered Yes.
    bad[1].MatchDate = QDate();
    messages.Clear();
    messages.QueueAnswer(mrYes);

    EXPECT_FALSE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, bad));

    EXPECT_EQ(messages.Texts().last(), QString::fromUtf8(kFailed));
    EXPECT_EQ(ReadBytes(UserKupPath()), before);
    // The folder holds only the coupon, so the failed save left no partly written file beside it.
    EXPECT_EQ(QDir(MyKouponiaFolder()).entryList(QDir::Files), QStringList{"12_20040301_20040304.kup"});
}

class KupReadTest : public testing::Test
{
protected:
    // The read tests place their coupon in ProgramFolder, under a name of the same pattern.
    QString Path() const { return JoinPath(ProgramFolder(), "1_20040301_20040304.kup"); }
};

TEST_F(KupReadTest, ReadsWholeRecordsOnly)
{
    const QByteArray one = KupBytes(KupRow("1", kFirst, "20:00", "ΑΓΓ", "Α", "Β"), 38047.0, 38050.0, 1);
    const QByteArray two = KupBytes(KupRow("2", kFirst, "", "", "Γ", "Δ"));
    // Twenty-four stray bytes follow two whole records.
    WriteBytes(Path(), one + two + QByteArray(24, 'x'));

    const TKupReadResult read = ReadKupRecords(Path());

    // A short tail is not an error; it is simply left out of the records.
    EXPECT_FALSE(read.failed);
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records[1].Row.Code, "2");
}

TEST_F(KupReadTest, DateRangeOfTheFirstRecord)
{
    QDateTime from(QDate(1999, 1, 1), QTime(0, 0));
    QDateTime to = from;
    int tag = -1;
    // A zero-length file and a missing one (the path with an extra "x") both return false and
    // leave from, to and tag as the caller set them.
    WriteBytes(Path(), QByteArray());
    EXPECT_FALSE(ReadKupDateRange(Path(), from, to, tag));
    EXPECT_EQ(from.date(), QDate(1999, 1, 1)) << "an empty file leaves the caller's range";
    EXPECT_EQ(tag, -1);
    EXPECT_FALSE(ReadKupDateRange(Path() + "x", from, to, tag));

    // The tag and the two day numbers come from the first record; 38047.0 and 38050.0 give
    // midnight of kFirst and kLast.
    WriteBytes(Path(), KupBytes(KupRow("1", kFirst, "", "", "", ""), 38047.0, 38050.0, 77));
    ASSERT_TRUE(ReadKupDateRange(Path(), from, to, tag));
    EXPECT_EQ(from, QDateTime(kFirst, QTime(0, 0)));
    EXPECT_EQ(to, QDateTime(kLast, QTime(0, 0)));
    EXPECT_EQ(tag, 77);

    // A start day of 0.0 makes the range start at the current time: from lands within 2 seconds of
    // now, and to follows it by 3 days, the same span as 38047 to 38050.
    WriteBytes(Path(), KupBytes(KupRow("1", kFirst, "", "", "", ""), 0.0, 38050.0, 5));
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(ReadKupDateRange(Path(), from, to, tag));
    EXPECT_LE(qAbs(before.secsTo(from)), 2);
    EXPECT_LE(qAbs(from.addDays(3).secsTo(to)), 1);
    EXPECT_EQ(tag, 5);
}

// A blank time or competition takes the cell above. Blank cells before the first cell given stay as
// they are, and a cell given is copied as written, spaces and all, past any number of blank rows.
TEST(FillDownKupRows, BlankTimesAndCompetitionsTakeTheCellAbove)
{
    // Each case gives, per row, the times and competitions before the fill and what they must be
    // after it.
    struct Case
    {
        QStringList times;
        QStringList diorgs;
        QStringList filledTimes;
        QStringList filledDiorgs;
    };
    // In the first case the " " time in row four counts as blank and takes "20:00". In the second
    // case the leading " " and "" stay as written, " 20:00 " is copied with its spaces over four
    // rows, and "ΑΓΓ " runs to the end.
    const Case cases[] = {
        {{"", "20:00", "", " ", "22:15"},
         {"ΑΓΓ", "", "ΙΤΑ", "", ""},
         {"", "20:00", "20:00", "20:00", "22:15"},
         {"ΑΓΓ", "ΑΓΓ", "ΙΤΑ", "ΙΤΑ", "ΙΤΑ"}},
        {{" ", "", "", " 20:00 ", "", " ", "", "22:15"},
         {"", " ", "ΑΓΓ ", "", "", "", " ", ""},
         {" ", "", "", " 20:00 ", " 20:00 ", " 20:00 ", " 20:00 ", "22:15"},
         {"", " ", "ΑΓΓ ", "ΑΓΓ ", "ΑΓΓ ", "ΑΓΓ ", "ΑΓΓ ", "ΑΓΓ "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.times.join('|').toStdString());
        QList<TKupRow> rows;
        for (int row = 0; row < c.times.size(); ++row)
            rows.append(KupRow(QString::number(row + 1), kFirst, c.times[row], c.diorgs[row], "", ""));

        FillDownKupRows(rows);

        QStringList filledTimes;
        QStringList filledDiorgs;
        for (const TKupRow &row : rows) {
            filledTimes.append(row.TimeText);
            filledDiorgs.append(row.Diorg);
        }
        EXPECT_EQ(filledTimes, c.filledTimes);
        EXPECT_EQ(filledDiorgs, c.filledDiorgs);
    }
}

// Whatever lies in a coupon folder under a coupon's name is read only when it is a regular file no
// larger than a coupon can be: a link to an endless device, a FIFO, a folder and a file of
// gigabytes are refused before a byte is read, with a message that names the file.
TEST_F(KupReadTest, WhatIsNoRegularFileOrLargerThanACouponIsRefusedUnread)
{
    const QString notRegular = QString::fromUtf8("δεν είναι κανονικό αρχείο");
    // Builds the expected reason, with the size written with dots between thousands, for example
    // 2.147.483.648.
    const auto tooLarge = [](const char *size) {
        return QString::fromUtf8("έχει μέγεθος %1 bytes, περισσότερα από τα 4.880.000 bytes που δέχεται το "
                                 "πρόγραμμα")
            .arg(QString::fromLatin1(size));
    };
    // Makes a regular file of the given length by resizing it, without writing its contents.
    const auto sized = [this](qint64 size) {
        QFile file(Path());
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    };
    const struct
    {
        const char *name;
        std::function<bool()> make;
        QString reason;
    } cases[] = {
        {"a link to /dev/zero", [this] { return QFile::link("/dev/zero", Path()); }, notRegular},
        {"a FIFO", [this] { return ::mkfifo(QFile::encodeName(Path()).constData(), 0600) == 0; }, notRegular},
        {"a folder", [this] { return QDir().mkpath(Path()); }, notRegular},
        {"two gigabytes", [&] { return sized(qint64(2) << 30); }, tooLarge("2.147.483.648")},
        {"one byte too many", [&] { return sized(kMaxKupFileBytes + 1); }, tooLarge("4.880.001")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may leave a folder or a link under the name, so both removals clear it
        // before the next case is made.
        QDir(Path()).removeRecursively();
        QFile::remove(Path());
        ASSERT_TRUE(c.make());
        const TKupReadResult read = ReadKupRecords(Path());
        EXPECT_TRUE(read.failed);
        EXPECT_TRUE(read.records.isEmpty());
        EXPECT_EQ(read.refusal, c.reason);
        // ErrorText puts the path into the read-error sentence, followed by the reason in
        // parentheses.
        EXPECT_EQ(read.ErrorText(Path()),
                  QString::fromUtf8("Σφάλμα στην ανάγνωση του αρχείου ") + Path() + " (" + c.reason + ")");
        QDateTime from(QDate(1999, 1, 1), QTime(0, 0));
        QDateTime to = from;
        int tag = -1;
        // ReadKupDateRange refuses the same files and leaves its arguments untouched.
        EXPECT_FALSE(ReadKupDateRange(Path(), from, to, tag));
        EXPECT_EQ(from.date(), QDate(1999, 1, 1));
        EXPECT_EQ(tag, -1);
    }

    // The largest coupon there can be is read whole.
    QFile::remove(Path());
    // 4,880,000 bytes is 10000 records of 488 bytes, so the largest file allowed reads as
    // kMaxKupRecords records with no tail.
    ASSERT_TRUE(sized(kMaxKupFileBytes));
    const TKupReadResult largest = ReadKupRecords(Path());
    EXPECT_FALSE(largest.failed);
    EXPECT_EQ(largest.records.size(), kMaxKupRecords);
}

// A coupon's name in its folder that is a symbolic link leading out of the folder is never written
// through: the save is refused, and the file it leads to, or the place a dangling link names, stays
// as it was.
TEST(KupWrite, ALinkOutOfTheCouponFolderIsNotWrittenThrough)
{
    MessageRecorder messages;
    // Yes is the default, so the replace question cannot be what stops these saves.
    messages.SetDefaultAnswer(mrYes);
    // outside is an existing file with known bytes; dangling names a file that is never created.
    const QString outside = JoinPath(ProgramFolder(), "outside.txt");
    WriteBytes(outside, "precious");
    const QString dangling = JoinPath(ProgramFolder(), "never-made.txt");
    ASSERT_TRUE(QDir().mkpath(MyKouponiaFolder()));
    const QString refused =
        QString::fromUtf8(kFailed) + '\n' +
        QString::fromUtf8("Το %1 είναι συμβολικός σύνδεσμος προς αρχείο έξω από τον φάκελό "
                          "του: δεν γράφεται.")
            .arg(UserKupPath());
    // One link leads to an existing file, the other to nothing; both are refused the same way.
    for (const QString &target : {outside, dangling}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(UserKupPath());
        ASSERT_TRUE(QFile::link(target, UserKupPath()));
        messages.Clear();
        EXPECT_FALSE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, ThreeRows()));
        EXPECT_EQ(messages.Texts(), QStringList{refused});
        messages.Clear();
        // SaveKupGrid, given one grid row paired with record 0, refuses the link with the same
        // message.
        EXPECT_FALSE(SaveKupGrid(UserKupPath(), {{0, ThreeRows()[0]}}));
        EXPECT_EQ(messages.Texts(), QStringList{refused});
        EXPECT_EQ(ReadBytes(outside), "precious");
        EXPECT_FALSE(QFileInfo::exists(dangling));
    }
}

TEST(KupWrite, NoCouponOfMoreRowsThanACouponFileHoldsIsWritten)
{
    MessageRecorder messages;
    // 10001 copies of one row, one more than kMaxKupRecords.
    const QList<TKupRow> rows(kMaxKupRecords + 1, ThreeRows()[0]);
    EXPECT_FALSE(WriteUserKup(12, "12_20040301_20040304.kup", kFirst, kLast, rows));
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8(kFailed) + '\n' +
                          QString::fromUtf8("Το κουπόνι έχει 10001 αγώνες· ένα αρχείο κουπονιού "
                                            "χωράει το πολύ 10000.")});
    // The refusal comes before the file is made.
    EXPECT_FALSE(QFileInfo::exists(UserKupPath()));
}

class SaveKupGridTest : public KupReadTest
{
protected:
    // The first two records share code "5", so the tests can tell twins apart. Bytes 36, 290 and
    // 400 get stray values so the tests can check that a save copies unedited bytes from the old
    // records.
    void SetUp() override
    {
        // Odd bytes after texts and in the reserved places, as files from elsewhere carry them.
        QByteArray first =
            KupBytes(KupRow("5", kFirst, "20:00", "ΑΓΓ", "Άρσεναλ", "Τσέλσι"), 38047.0, 38050.0, 9);
        first[26 + 10] = 'z';
        first[400] = 'r';
        QByteArray second = KupBytes(KupRow("5", kFirst, "", "", "Λίβερπουλ", "Έβερτον"));
        second[290] = 'q';
        const QByteArray third = KupBytes(KupRow("7", kLast, "18:00", "ΙΤΑ", "Ίντερ", "Μίλαν"));
        original_ = first + second + third;
        WriteBytes(Path(), original_);
    }

    // Pairs each record's index with the row read from it, as a grid loaded from the file would
    // hold them.
    QList<TKupGridRow> LoadedRows() const
    {
        QList<TKupGridRow> rows;
        const TKupReadResult read = ReadKupRecords(Path());
        for (int record = 0; record < read.records.size(); ++record)
            rows.append({record, read.records[record].Row});
        return rows;
    }

    // The exact bytes written in SetUp, for byte-for-byte comparison after a save.
    QByteArray original_;
    MessageRecorder messages_;
};

TEST_F(SaveKupGridTest, AnUnchangedGridKeepsTheFileByteForByte)
{
    // Saving the rows unchanged must reproduce every byte, including the stray ones set in SetUp.
    ASSERT_TRUE(SaveKupGrid(Path(), LoadedRows()));
    EXPECT_EQ(ReadBytes(Path()), original_);
    EXPECT_EQ(messages_.Texts(), QStringList{kSaved});
}

TEST_F(SaveKupGridTest, EachRecordTakesTheRowLoadedFromItEvenWithTwinCodes)
{
    QList<TKupGridRow> rows = LoadedRows();
    std::swap(rows[0], rows[1]); // a sorted grid: the second twin shown first
    // rows[0] now holds the row read from record 1, and rows[1] the row from record 0.
    rows[0].values.Score = "2-1";
    rows[1].values.Odd1 = "1,50";

    ASSERT_TRUE(SaveKupGrid(Path(), rows));

    const TKupReadResult read = ReadKupRecords(Path());
    ASSERT_EQ(read.records.size(), 3);
    // Record 0 takes the odd edited in the row shown second, and record 1 takes the score, so a
    // row goes back to its own record index, not to its grid position or code.
    EXPECT_EQ(read.records[0].Row.Home, "Άρσεναλ");
    EXPECT_EQ(read.records[0].Row.Odd1, "1,50");
    EXPECT_EQ(read.records[0].Row.Score, "");
    EXPECT_EQ(read.records[1].Row.Home, "Λίβερπουλ");
    EXPECT_EQ(read.records[1].Row.Score, "2-1");
    // Record 0's tag, start day and reserved byte survive the rewrite.
    EXPECT_EQ(read.records[0].KupTag, 9);
    EXPECT_EQ(read.records[0].DateFrom, 38047.0);
    EXPECT_EQ(read.records[0].Bytes[400], 'r') << "reserved bytes stay";
}

TEST_F(SaveKupGridTest, ARecordWithoutARowIsDropped)
{
    QList<TKupGridRow> rows = LoadedRows();
    // Removes the row read from record 1.
    rows.removeAt(1);
    ASSERT_TRUE(SaveKupGrid(Path(), rows));
    const QByteArray saved = ReadBytes(Path());
    // The first and third records remain, in order and unchanged.
    EXPECT_EQ(saved, original_.left(kKupRecordSize) + original_.right(kKupRecordSize));
}

TEST_F(SaveKupGridTest, AFailureHalfwayLeavesTheOldBytes)
{
    QList<TKupGridRow> rows = LoadedRows();
    // A valid edit on row 0 comes before the invalid date on row 2, and the file must show
    // neither.
    rows[0].values.Score = "1-0";
    rows[2].values.MatchDate = QDate();

    EXPECT_FALSE(SaveKupGrid(Path(), rows));

    EXPECT_EQ(ReadBytes(Path()), original_);
    EXPECT_EQ(messages_.Texts(), QStringList{kFailed});
    // ProgramFolder holds only the coupon afterwards, so no partly written file remains.
    EXPECT_EQ(QDir(ProgramFolder()).entryList(QDir::Files), QStringList{QFileInfo(Path()).fileName()});
}

} // namespace
