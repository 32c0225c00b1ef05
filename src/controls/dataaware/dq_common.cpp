/*
 * Helpers for data sets that carry extras: per-field picture masks and control types held as
 * string lists, an on-filter enabled option, lookup fields computed from read-only tables, and
 * copying a data set into a new answer table. A picture mask entry is a tab-separated line of
 * field name, mask, and two T/F flags. Lookup and control-type entries are semicolon lists whose
 * first item is the field name. Lookup tables live in the caller's vector and are reused across
 * calls when the database, table name and link text match.
 */
#include "controls/dataaware/dq_common.h"

#include "controls/dataaware/dq_input_hold.h"
#include "controls/dataaware/dq_intl.h"
#include "controls/dataaware/dq_locate.h"
#include "controls/dataaware/dq_pict.h"
#include "controls/dataaware/dq_str.h"
#include "controls/dataaware/dq_table.h"
#include "platform/core/message_service.h"
#include "platform/db/alias_store.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/schema.h"

namespace tav::controls {

namespace {

// A key search takes at most this many values; more keys, or none, count as no record found.
constexpr int MaxLookupKeys = 6;

// The entry of the list whose first item (before the separator) is the field.
int EntryOf(const QStringList &list, const QString &fieldName, QChar separator)
{
    // The first matching entry wins, so a later duplicate is never read; the result is -1 when the
    // list is empty or has no match.
    for (int i = 0; i < list.size(); ++i)
        if (dqSameText(list.at(i).section(separator, 0, 0), fieldName))
            return i;
    return -1;
}

QString Flag(bool value)
{
    // Readers treat any text other than F, including a missing item, as true.
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

} // namespace

QStringList *dqPictureMasksOf(TDataSet *dataSet)
{
    TdqDataSetExtras *extras = dqExtrasOf(dataSet);
    // Null when the data set has no extras, so every caller checks before using the list.
    return extras ? &extras->PictureMasks() : nullptr;
}

QStringList *dqControlTypesOf(TDataSet *dataSet)
{
    TdqDataSetExtras *extras = dqExtrasOf(dataSet);
    return extras ? &extras->ControlType() : nullptr;
}

bool dqFilterEnabled(TDataSet *dataSet)
{
    TdqDataSetExtras *extras = dqExtrasOf(dataSet);
    // A data set without extras never filters.
    return extras && extras->OnFilterOptions().Contains(ofoEnabled);
}

void dqSetFilterEnabled(TDataSet *dataSet, bool enabled)
{
    TdqDataSetExtras *extras = dqExtrasOf(dataSet);
    if (!extras)
        return;
    // Copied, changed and set back, so the change passes through the setter.
    TdqOnFilterOptions options = extras->OnFilterOptions();
    if (enabled)
        options.Include(ofoEnabled);
    else
        options.Exclude(ofoEnabled);
    extras->SetOnFilterOptions(options);
}

bool dqEscapePending(TDataSet &dataSet)
{
    // Escape both answers true and turns off this data set's filter, so the filtering stops.
    if (!TdqInputHold::Instance().EscapePressed())
        return false;
    dqSetFilterEnabled(&dataSet, false);
    return true;
}

bool dqFieldExists(const TDataSet *dataSet, const QString &name)
{
    // A null data set has no fields.
    return dataSet && dataSet->FindField(name);
}

bool dqIsRichTextField(const TField &field, bool checkContent)
{
    // Only memo and blob fields can hold rich text.
    if (field.DataType() != TFieldType::ftMemo && field.DataType() != TFieldType::ftBlob)
        return false;
    if (const QStringList *types = dqControlTypesOf(&field.DataSet()))
        for (const QString &entry : *types)
            if (entry.startsWith(field.FieldName() + QStringLiteral(";RichEdit"), Qt::CaseInsensitive))
                return true;
    if (!checkContent)
        return false;
    const QVariant value = field.Value();
    // Byte values are checked as stored and other values as Latin-1 text; the first five bytes are
    // compared with the RTF header.
    const QByteArray start = value.typeId() == QMetaType::QByteArray ? value.toByteArray().left(5)
                                                                     : value.toString().left(5).toLatin1();
    return start == "{\\rtf";
}

void dqPictureMaskOf(TDataSet &dataSet, const QString &fieldName, bool withTableMasks, bool &flagB,
                     bool &flagA, QString &mask)
{
    mask.clear();
    // Without a stored entry, the mask stays empty and both flags are true.
    flagA = flagB = true;
    if (const QStringList *masks = dqPictureMasksOf(&dataSet)) {
        const int entry = EntryOf(*masks, fieldName, '\t');
        if (entry >= 0) {
            const QStringList items = masks->at(entry).split('\t');
            // value() gives an empty string for a missing item, so a short entry leaves the mask
            // empty and the flags true.
            mask = items.value(1);
            flagA = items.value(2) != QStringLiteral("F");
            flagB = items.value(3) != QStringLiteral("F");
        }
    }
    // The table's own picture is used only when asked for and only for a TdqTable.
    auto *table = dynamic_cast<TdqTable *>(&dataSet);
    if (!withTableMasks || !table)
        return;
    const QString own = table->dqTablePictureOf(fieldName);
    if (own.isEmpty())
        return;
    // A stored entry holding a mask is rewritten to carry the table's own mask, keeping the flags
    // it had.
    if (!mask.isEmpty())
        dqSetPictureMask(dataSet, fieldName, own, false, true, true, flagB, flagA);
    // The table's own picture always wins over the stored one.
    mask = own;
}

void dqSetPictureMask(TDataSet &dataSet, const QString &fieldName, QString mask, bool keepFlagB,
                      bool keepFlagA, bool keepMask, bool flagB, bool flagA)
{
    QStringList *masks = dqPictureMasksOf(&dataSet);
    if (!masks)
        return;
    // A table's own picture replaces any mask passed in, so its field is never stored with another
    // mask.
    if (auto *table = dynamic_cast<TdqTable *>(&dataSet)) {
        const QString own = table->dqTablePictureOf(fieldName);
        if (!own.isEmpty())
            mask = own;
    }
    const int entry = EntryOf(*masks, fieldName, '\t');
    if (entry >= 0) {
        const QStringList items = masks->at(entry).split('\t');
        // A false keep flag takes the value from the existing entry, and a true one keeps the
        // argument; with no entry, the arguments are used as given.
        if (!keepMask)
            mask = items.value(1);
        if (!keepFlagA)
            flagA = items.value(2) != QStringLiteral("F");
        if (!keepFlagB)
            flagB = items.value(3) != QStringLiteral("F");
    }
    const QString line = fieldName + '\t' + mask + '\t' + Flag(flagA) + '\t' + Flag(flagB);
    // An empty mask removes an existing line or adds none.
    if (entry >= 0 && mask.isEmpty())
        masks->removeAt(entry);
    else if (entry >= 0)
        (*masks)[entry] = line;
    else if (!mask.isEmpty())
        masks->append(line);
}

bool dqPictureAccepts(const QString &mask, const QString &value)
{
    // An empty value passes any mask.
    if (value.isEmpty())
        return true;
    TdqPictureValidator validator(mask, false);
    // The validator works on a copy, so the caller's value is left untouched.
    QString copy = value;
    // Only a complete match is accepted; a partly filled picture is rejected.
    return validator.CheckPicture(copy, false) == picComplete;
}

void dqCheckPictureFields(TDataSet &dataSet, const TdqInvalidValueEvent &onInvalidValue)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField &field = dataSet.Fields()[i];
        bool flagA = true;
        bool flagB = true;
        QString mask;
        dqPictureMaskOf(dataSet, field.FieldName(), true, flagB, flagA, mask);
        // Fields without a mask, read-only fields and fields whose value is accepted are skipped.
        if (mask.isEmpty() || field.ReadOnly() || dqPictureAccepts(mask, field.AsString()))
            continue;
        // The handler sees the field before the throw; checking stops at the first bad field.
        if (onInvalidValue)
            onInvalidValue(dataSet, field);
        throw EDatabaseError(dqIntl().UserMessages.PictureValidateError + field.DisplayLabel());
    }
}

void dqPruneFieldEntries(TDataSet &dataSet, QStringList &lookupFields, QStringList &lookupLinks,
                         QStringList &controlType)
{
    // Walked backwards so removeAt does not shift entries still to be visited; lookupLinks runs
    // parallel by index and may be shorter.
    for (int i = int(lookupFields.size()) - 1; i >= 0; --i)
        if (!dqFieldExists(&dataSet, lookupFields.at(i).section(';', 0, 0))) {
            lookupFields.removeAt(i);
            if (i < lookupLinks.size())
                lookupLinks.removeAt(i);
        }
    for (int i = int(controlType.size()) - 1; i >= 0; --i)
        if (!dqFieldExists(&dataSet, controlType.at(i).section(';', 0, 0)))
            controlType.removeAt(i);
}

void dqCalcLookupFields(TDataSet &dataSet, const QStringList &lookupFields, const QStringList &lookupLinks,
                        std::vector<std::unique_ptr<TdqTable>> &tables)
{
    // Reset on every call, so each cached table is searched at most once per calculation.
    for (const auto &table : tables)
        table->LookupSearched = false;
    for (int i = 0; i < lookupFields.size(); ++i) {
        const QStringList items = dqSplitList(lookupFields.at(i), ';');
        const QString links = lookupLinks.value(i);
        // With at least six items and a last item of N, the table name is cut at its first dot, so
        // teams.db becomes teams.
        const bool shortName = items.size() >= 6 && items.last() == QStringLiteral("N");
        const QString tableName = shortName ? items.value(2).section('.', 0, 0) : items.value(2);
        TdqTable *table = nullptr;
        // The loop does not break, so the last matching table is used.
        for (const auto &candidate : tables)
            if (candidate->DatabaseName() == items.value(1) && candidate->TableName() == tableName &&
                dqSameText(candidate->LookupLinksText, links))
                table = candidate.get();
        if (!table) {
            auto made = std::make_unique<TdqTable>();
            made->SetSessionName(dataSet.SessionName());
            made->SetDatabaseName(items.value(1));
            made->SetTableName(tableName);
            // With five items or fewer, item 4 is the index name. Otherwise the items from 5 to
            // just before the last are the key fields: eight items join items 5 and 6 as A;B.
            if (items.size() <= 5) {
                made->SetIndexName(items.value(4));
            } else {
                const QString fields =
                    items.size() <= 7 ? items.value(5) : items.mid(5, items.size() - 6).join(';');
                const QString index = made->dqIndexForFields(fields);
                // A result of ? means no index fits, and the table keeps its default order.
                if (index != QStringLiteral("?"))
                    made->SetIndexName(index);
            }
            made->SetReadOnly(true);
            made->LookupLinksText = links;
            made->Open();
            table = made.get();
            // The vector owns the table, so it stays open for later calls.
            tables.push_back(std::move(made));
        } else if (!table->Active()) {
            table->Open();
        }
        const QStringList pairs = dqSplitList(links, ';');
        TField &shown = dataSet.FieldByName(items.value(0));
        // Links alternate between a data-set field and a table field. A missing data-set field
        // hides the shown field and ends the whole calculation, so later lookup fields are not
        // computed.
        for (int p = 0; p < pairs.size(); p += 2)
            if (!dqFieldExists(&dataSet, pairs.at(p))) {
                shown.SetVisible(false);
                return;
            }
        // A second lookup field on the same table with the same links reuses the found result.
        if (!table->LookupSearched) {
            // A table changed since its records were read is read again: the record it stands on
            // may hold the keys under an old text.
            if (table->ViewSeenOutdated())
                table->Refresh();
            // The in-lookup mark is cleared whether the search succeeds or throws.
            table->InLookup = true;
            try {
                table->LookupFound = dqFindLookupRecord(*table, dataSet, links);
            } catch (...) {
                table->InLookup = false;
                throw;
            }
            table->InLookup = false;
        }
        table->LookupSearched = true;
        // When no record was found, the field is set to empty text.
        shown.SetAsString(table->LookupFound ? table->FieldByName(items.value(3)).DisplayText() : QString());
    }
}

bool dqFindLookupRecord(TdqTable &table, TDataSet &dataSet, const QString &links)
{
    const QStringList pairs = dqSplitList(links, ';');
    // With an index, the keys are the data-set fields in the even positions: links
    // Team;Code;Season;Year give the values of Team and Season. A trailing unpaired item is
    // ignored.
    if (!table.IndexFieldList().isEmpty()) {
        QVariantList keys;
        for (int p = 0; p + 1 < pairs.size(); p += 2)
            keys.append(dataSet.FieldByName(pairs.at(p)).AsString());
        if (keys.isEmpty() || keys.size() > MaxLookupKeys)
            return false;
        return table.dqLookupKeySearch(keys);
    }
    // Without an index, only the first pair is used, and the current record is checked before
    // searching.
    if (pairs.size() < 2)
        return false;
    const QString wanted = dataSet.FieldByName(pairs.at(0)).AsString();
    if (!table.IsEmpty() && dqSameText(table.FieldByName(pairs.at(1)).AsString(), wanted))
        return true;
    return dqLocateValue(true, table, pairs.at(1), false, dqMatchExact, wanted);
}

QString dqAliasPath(const QString &alias)
{
    // An unknown alias, or one whose parameters cannot be read, gives an empty path.
    const std::optional<AliasDefinition> definition = AliasStore().Find(alias);
    if (!definition)
        return QString();
    try {
        return AliasParams(*definition).value(QStringLiteral("PATH"));
    } catch (const EDatabaseError &) {
        return QString();
    }
}

void dqCopyAsNewTable(TDataSet &dataSet, TDatabase &target, const QString &tableName, bool temporary)
{
    // A table of that name stays as it is: the answer never replaces stored data.
    if (target.TableExists(tableName))
        throw EDatabaseError(tableName);
    TTableDef def{tableName, {}, {}};
    QList<int> columns;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField &field = dataSet.Fields()[i];
        // Only data fields are copied; columns records each one's source index, in the order of
        // the table definition.
        if (!field.IsDataField())
            continue;
        columns.append(i);
        // An auto-increment field becomes a plain integer column holding the source numbers as
        // values.
        const TFieldType type =
            field.DataType() == TFieldType::ftAutoInc ? TFieldType::ftInteger : field.DataType();
        def.Fields.append({field.FieldName(), type, field.Size(), false});
    }
    // The table and its records are made together or not at all.
    target.StartTransaction();
    try {
        CreateTable(target.Handle(), def, temporary);
        TTable answer;
        answer.SetDatabase(&target);
        answer.SetTableName(tableName);
        answer.Open();
        const int count = dataSet.RecordCount();
        for (int row = 0; row < count; ++row) {
            answer.Append();
            for (int c = 0; c < columns.size(); ++c)
                answer.Fields()[c].SetValue(dataSet.ValueAt(row, columns.at(c)));
            answer.Post();
        }
        answer.Close();
        target.Commit();
    } catch (...) {
        target.Rollback();
        throw;
    }
}

bool dqKeepAnswerTable(TDataSet &dataSet, const QString &name)
{
    // An empty name asks for nothing and shows no message.
    if (name.isEmpty())
        return false;
    QString tableName = name;
    QString alias;
    // The form :alias:table names another database: :WORK:answer gives alias WORK and table
    // answer, and the table part keeps any further colons.
    if (name.startsWith(':')) {
        alias = name.section(':', 1, 1);
        tableName = name.section(':', 2);
        if (dqAliasPath(alias).isEmpty()) {
            MessageDlg(QStringLiteral("Invalid Alias in QBE"), mtError, {mbOK});
            return false;
        }
    }
    try {
        TDatabase &target =
            alias.isEmpty() ? dataSet.Database() : TSession::DefaultSession().OpenDatabase(alias);
        dqCopyAsNewTable(dataSet, target, tableName);
        return true;
    } catch (const Exception &) {
        MessageDlg(QStringLiteral("Unable to create answer table ") + name, mtWarning, {mbOK});
        return false;
    }
}

} // namespace tav::controls
