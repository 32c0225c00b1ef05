/*
 * Describes and owns the columns of a data grid. Each TColumn finds its field by name in the
 * shared dataset. TDBGridColumns either builds default columns from the visible fields of the open
 * dataset, or keeps columns the program added. Every change is reported through Changed to the
 * owner's callback.
 */
#include "platform/ui/db_grid_columns.h"

#include "platform/db/dataset.h"

void TColumn::SetFieldName(const QString &name)
{
    fieldName_ = name;
    if (changed_)
        changed_();
}

TField *TColumn::Field() const
{
    // A field is looked up only while the dataset is open and a name is set; otherwise the column
    // has no field.
    return dataSet_ && dataSet_->Active() && !fieldName_.isEmpty() ? dataSet_->FindField(fieldName_)
                                                                   : nullptr;
}

QString TColumn::Caption() const
{
    if (!Title.Caption.isEmpty())
        return Title.Caption;
    // A dataset keeps its fields while closed (after a backup or a restore, for one): the title
    // stays the field's label rather than turning into the field's name until the grid reopens.
    const TField *field = dataSet_ && !fieldName_.isEmpty() ? dataSet_->FindField(fieldName_) : nullptr;
    return field ? field->DisplayLabel() : fieldName_;
}

TColumn &TDBGridColumns::Add()
{
    // The first explicit Add drops the default columns. A dataset with three visible fields has
    // three default columns, and after Add it has one.
    if (default_) {
        columns_.clear();
        default_ = false;
    }
    columns_.push_back(std::make_unique<TColumn>());
    TColumn &column = *columns_.back();
    column.dataSet_ = dataSet_;
    // The index is the column's position, read after the push: the first column gets 0.
    column.index_ = Count() - 1;
    // Renaming the column's field reports through the collection, so the owner hears one kind of
    // change.
    column.changed_ = [this]() { Changed(); };
    Changed();
    return column;
}

void TDBGridColumns::Clear()
{
    columns_.clear();
    default_ = true;
    RebuildDefault();
}

TColumn *TDBGridColumns::ColumnOfField(const QString &fieldName) const
{
    for (const auto &column : columns_)
        if (column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

void TDBGridColumns::SetDataSet(TDataSet *dataSet)
{
    dataSet_ = dataSet;
    for (const auto &column : columns_)
        column->dataSet_ = dataSet;
    RebuildDefault();
}

void TDBGridColumns::RebuildDefault()
{
    // Columns the program added are kept as they are when the dataset changes; only the owner is
    // told.
    if (!default_) {
        Changed();
        return;
    }
    columns_.clear();
    if (dataSet_ && dataSet_->Active())
        for (int i = 0; i < dataSet_->FieldCount(); ++i) {
            const TField &field = dataSet_->Fields()[i];
            // Hidden fields get no column, so indexes count only visible fields: fields A, hidden
            // B and C give columns 0 and 1.
            if (!field.Visible())
                continue;
            columns_.push_back(std::make_unique<TColumn>());
            TColumn &column = *columns_.back();
            column.fieldName_ = field.FieldName();
            column.dataSet_ = dataSet_;
            column.index_ = Count() - 1;
        }
    Changed();
}

void TDBGridColumns::Changed()
{
    if (changed_)
        changed_();
}
