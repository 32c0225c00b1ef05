#include "fuzz_support.h"

#include "coupons/kup_file.h"
#include "coupons/kup_record.h"
#include "platform/core/codepage.h"

#include <QDir>
#include <QFile>

#include <iterator>

// Coupon files (.kup): the input is a coupon file of 488-byte records. Every whole record is read
// and a part at the end is not; a record written back with its own values keeps every byte; a
// record given other values reads back with them (cut to their fields); a rewrite of the file from
// its rows either replaces it with records that read back as the rows, or leaves it as it was, and
// leaves no other file behind.

using namespace tav::fuzz;
using namespace tav::coupons;

namespace {

using TTextMember = QString TKupRow::*;

struct TFieldCapacity
{
    TTextMember member;
    int capacity;
};

const TFieldCapacity kCapacities[] = {
    {&TKupRow::Code, 3},      {&TKupRow::EE, 3},     {&TKupRow::Home, 40}, {&TKupRow::Away, 40},
    {&TKupRow::TimeText, 40}, {&TKupRow::Diorg, 10}, {&TKupRow::HT, 10},   {&TKupRow::AS, 10},
    {&TKupRow::Score, 10},    {&TKupRow::PG, 10},    {&TKupRow::PF, 10},   {&TKupRow::DE12, 8},
    {&TKupRow::OddX, 8},      {&TKupRow::Odd2, 8},   {&TKupRow::Odd1, 8},  {&TKupRow::DE1X, 8},
    {&TKupRow::DEX2, 8},      {&TKupRow::Sign, 1},
};

// The texts of the row moved one field on, so that each lands in a field of another size.
TKupRow ShiftedRow(const TKupRow &row)
{
    TKupRow shifted = row;
    const int count = int(std::size(kCapacities));
    for (int i = 0; i < count; ++i)
        shifted.*kCapacities[(i + 1) % count].member = row.*kCapacities[i].member;
    shifted.MatchDate = row.MatchDate.isValid() ? row.MatchDate.addDays(1) : QDate(2004, 3, 5);
    return shifted;
}

void CheckRecord(const QByteArray &bytes)
{
    const TKupRecord record = DecodeKupRecord(bytes);
    FUZZ_CHECK(record.Bytes == bytes, QStringLiteral("a record keeps its bytes"));
    if (record.Row.MatchDate.isValid())
        FUZZ_CHECK(EncodeKupRecord(record, record.Row) == bytes,
                   QStringLiteral("an unchanged record keeps its bytes"));

    const TKupRow shifted = ShiftedRow(record.Row);
    const TKupRecord written = DecodeKupRecord(EncodeKupRecord(record, shifted));
    for (const TFieldCapacity &field : kCapacities) {
        const QString expected = (shifted.*field.member).left(field.capacity);
        if (FitsCodePage(expected, CodePage::Windows1253))
            FUZZ_CHECK(written.Row.*field.member == expected, expected);
    }
    FUZZ_CHECK(written.Row.MatchDate == shifted.MatchDate, QStringLiteral("the match date is written"));
    FUZZ_CHECK(written.KupTag == record.KupTag && written.Bytes.mid(312 + 2) == bytes.mid(312 + 2),
               QStringLiteral("the number and the reserved bytes stay"));
}

void CheckRewrite(const QString &folder, const QByteArray &bytes)
{
    const QString path = folder + "/1_20040305_20040308.kup";
    WriteFuzzFile(path, bytes);

    const TKupReadResult read = ReadKupRecords(path);
    FUZZ_CHECK(!read.failed && read.records.size() == bytes.size() / kKupRecordSize,
               QStringLiteral("every whole record is read"));
    QList<TKupGridRow> rows;
    for (int i = 0; i < read.records.size(); ++i) {
        FUZZ_CHECK(read.records.at(i).Bytes == bytes.mid(i * kKupRecordSize, kKupRecordSize),
                   QString::number(i));
        if (i % 3 != 1)
            rows.append({i, read.records.at(i).Row});
    }
    QDateTime from;
    QDateTime to;
    int kupTag = -1;
    FUZZ_CHECK(ReadKupDateRange(path, from, to, kupTag) == !read.records.isEmpty(),
               QStringLiteral("date range"));

    FuzzMessages();
    if (SaveKupGrid(path, rows)) {
        const TKupReadResult again = ReadKupRecords(path);
        FUZZ_CHECK(again.records.size() == rows.size(), QStringLiteral("a record for each row"));
        for (int i = 0; i < rows.size(); ++i)
            FUZZ_CHECK(again.records.at(i).Bytes == read.records.at(rows.at(i).record).Bytes,
                       QStringLiteral("a rewritten record keeps its bytes"));
    } else {
        QFile kept(path);
        FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes,
                   QStringLiteral("a failed save keeps"));
    }
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    FUZZ_CHECK(files == QStringList{QFileInfo(path).fileName()}, files.join(QStringLiteral(", ")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    for (qsizetype at = 0; at + kKupRecordSize <= bytes.size(); at += kKupRecordSize)
        CheckRecord(bytes.mid(at, kKupRecordSize));
    CheckRewrite(FreshWorkFolder(), bytes);
    return 0;
}
