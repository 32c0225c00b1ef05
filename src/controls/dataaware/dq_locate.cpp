/*
 * Finds the next or first record whose field matches a value, for the locate and search features.
 * dqLocateValue first offers the search to SearchByIndex when the dataset is a table. If that
 * returns nullopt, it scans the stored values in place: numbers by value, memos through their
 * plain text, other kinds through dqRawFieldText. dqTextMatches compares each text against the
 * value, which is folded once per search.
 */
#include "controls/dataaware/dq_locate.h"

#include "controls/dataaware/dq_common.h"
#include "controls/dataaware/dq_rtf.h"
#include "controls/dataaware/dq_table.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/db/greek_collation.h"
#include "platform/db/schema.h"
#include "platform/ui/wait_cursor.h"

#include <optional>

namespace tav::controls {

namespace {

bool IsNumberType(TFieldType type)
{
    // These kinds are compared as numbers by an exact search.
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftBCD;
}

bool IsMemoType(TFieldType type)
{
    // These kinds never take the index path; the scan reads them as text, or rich text as plain.
    return type == TFieldType::ftMemo || type == TFieldType::ftBlob;
}

// For example, "12" gives 12.0, while "abc" gives nullopt, so an exact search for it falls back to
// comparing text.
std::optional<double> AsNumber(const QString &text)
{
    try {
        return StrToFloat(text);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

// The index path: a table ordered on the field finds the value by its key.
std::optional<bool> SearchByIndex(TTable &table, TField &field, bool fromFirst, bool caseSensitive,
                                  TdqMatchType matchType, const QString &value, const QString &folded)
{
    // A TdqTable with a query set, a memo, or a field that is not a data field returns nullopt and
    // leaves the search to the scan.
    auto *dqTable = dynamic_cast<TdqTable *>(&table);
    if (dqTable && !dqTable->Query().isEmpty())
        return std::nullopt;
    if (IsMemoType(field.DataType()) || !field.IsDataField())
        return std::nullopt;
    const QStringList order = table.IndexFieldList();
    // The index path is taken only when the table's first index field is this field; names are
    // compared without case.
    if (order.isEmpty() || order.first().compare(field.FieldName(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const bool text = IsTextType(field.DataType());
    // A text key fits the search when the index is folded and the search ignores case, or when it
    // is unfolded and the search keeps case. A non-text key always fits.
    const bool sameCase = !text || table.IndexFolded() != caseSensitive;
    // When the current record already matches and the search is not fromFirst, a key lookup would
    // return that same record, so such searches fall through to the scan, which starts past it.
    const bool currentMatches =
        !table.IsEmpty() && dqTextMatches(field.AsString(), folded, matchType, caseSensitive);
    // Boolean fields are left out of the key lookup, which returns FindKey's own result.
    if (matchType == dqMatchExact && field.DataType() != TFieldType::ftBoolean && sameCase &&
        (fromFirst || !currentMatches))
        return table.FindKey({value});
    if (matchType == dqMatchStart && text && sameCase && (fromFirst || !currentMatches)) {
        // The nearest key is the first text that may begin with the value; when it does not, the
        // table goes back to the record it was on.
        const TBookmark start = table.GetBookmark();
        table.FindNearest({value});
        if (!table.IsEmpty() && dqTextMatches(field.AsString(), folded, matchType, caseSensitive))
            return true;
        // The saved position is restored only when it is still valid.
        if (table.BookmarkValid(start))
            table.GotoBookmark(start);
        return false;
    }
    return std::nullopt;
}

} // namespace

bool dqTextMatches(const QString &fieldText, const QString &value, TdqMatchType matchType, bool caseSensitive)
{
    // Only the field text is folded here; the caller must pass the value already folded. For
    // example, with caseSensitive false, a field text of "Abc" is folded and compared with the
    // folded "abc".
    const QString text = caseSensitive ? fieldText : FoldForCompare(fieldText);
    switch (matchType) {
    case dqMatchExact:
        return text == value;
    case dqMatchStart:
        return text.startsWith(value);
    // dqMatchAnywhere and any other value use contains.
    default:
        return text.contains(value);
    }
}

QString dqRawFieldText(const QVariant &value, TFieldType type)
{
    // A null value reads as empty text.
    if (value.isNull())
        return QString();
    switch (type) {
    case TFieldType::ftBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return FloatToStr(value.toDouble());
    case TFieldType::ftDate:
        return DateToStr(value.toDate());
    case TFieldType::ftTime:
        return TimeToStr(value.toTime());
    case TFieldType::ftDateTime:
        // Only the date part is compared, so a search on a date-time field ignores the time.
        return DateToStr(value.toDateTime().date());
    default:
        return value.toString();
    }
}

bool dqLocateValue(bool fromFirst, TDataSet &dataSet, const QString &fieldName, bool caseSensitive,
                   TdqMatchType matchType, const QString &value)
{
    dataSet.CheckBrowseMode();
    TField *field = dataSet.FindField(fieldName);
    if (!field) {
        // With an unknown field the dataset is not moved.
        MessageDlg(QStringLiteral("Field ") + fieldName + QStringLiteral(" not found."), mtWarning, {mbOK});
        return false;
    }
    // The value is folded once here, not once per record.
    const QString folded = caseSensitive ? value : FoldForCompare(value);
    if (auto *table = dynamic_cast<TTable *>(&dataSet))
        if (const std::optional<bool> found =
                SearchByIndex(*table, *field, fromFirst, caseSensitive, matchType, value, folded))
            return *found;

    TWaitCursor wait;
    const TFieldType type = field->DataType();
    // Set only for an exact search on a number field whose value parses; otherwise every kind is
    // compared as text.
    const std::optional<double> number =
        matchType == dqMatchExact && IsNumberType(type) ? AsNumber(value) : std::nullopt;
    // Memos are searched by their text: rich text as plain text, marked so or by its start.
    const bool memo = IsMemoType(type);
    const bool markedRich = memo && dqIsRichTextField(*field, false);
    // The records are read where they are, without moving the dataset or redrawing its controls.
    const int row =
        dataSet.ScanFieldValues(fromFirst ? 0 : dataSet.RecNo(), field->Index(), [&](const QVariant &stored) {
            if (number)
                return !stored.isNull() && stored.toDouble() == *number;
            // A memo counts as rich text when the field is marked so, or when its bytes begin with
            // the rich-text header.
            if (memo && (markedRich || stored.toByteArray().startsWith("{\\rtf")))
                return dqTextMatches(dqRichTextToPlain(stored.toByteArray()), folded, matchType,
                                     caseSensitive);
            return dqTextMatches(dqRawFieldText(stored, type), folded, matchType, caseSensitive);
        });
    // No match leaves the dataset on the record it was on.
    if (row < 0)
        return false;
    // The 0-based row becomes the 1-based record number, so a match at row 3 moves the dataset to
    // record 4.
    dataSet.SetRecNo(row + 1);
    return true;
}

} // namespace tav::controls
