/*
 * Shared editor helpers. NavigatorImageList builds icons from the window's style,
 * SetNavigatorGlyphs gives them to the navigator's buttons by index, and LinkEditor wires source,
 * navigator and grid to one table. In LinkEditor the source gets its table first, then navigator
 * and grid are put on the source and the grid gets its columns and an Enter handler.
 */
#include "editors/ui/reference_editor_parts.h"

#include "editors/pending_edit.h"
#include "platform/db/data_source.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/standard_icon.h"

#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace tav::editors {

QList<QIcon> NavigatorImageList(const QWidget &window)
{
    QList<QIcon> images;
    // SetNavigatorGlyphs pairs picture i with button i, so this order must follow the navigator's
    // button order.
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
          QStyle::SP_MediaSkipForward, QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon,
          QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton,
          QStyle::SP_BrowserReload})
        images.append(StandardIcon(window, picture));
    return images;
}

void SetNavigatorGlyphs(TDBNavigator &navigator, const QList<QIcon> &images)
{
    // The loop stops at nbRefresh or at the end of the list, whichever comes first; a shorter list
    // leaves the later buttons without pictures.
    for (int i = 0; i <= int(nbRefresh) && i < images.size(); ++i)
        navigator.Button(TNavigateBtn(i))->setIcon(images.at(i));
}

void LinkEditor(TDataSource &source, TDataSet &table, TDBNavigator &navigator, TButtonSet buttons,
                TDBGrid &grid, const QList<TEditorColumn> &columns, bool confirmDelete)
{
    source.SetDataSet(&table);
    navigator.SetDataSource(&source);
    navigator.SetVisibleButtons(buttons);
    // dgConfirmDelete is the only option that differs between editors, so it is added separately.
    TDBGridOptions options{dgEditing,  dgTitles,   dgIndicator, dgColumnResize,
                           dgColLines, dgRowLines, dgTabs,      dgCancelOnExit};
    if (confirmDelete)
        options.Include(dgConfirmDelete);
    grid.SetOptions(options);
    for (const TEditorColumn &editorColumn : columns) {
        TColumn &column = grid.Columns().Add();
        column.SetFieldName(editorColumn.field);
        column.Title.Caption = editorColumn.caption;
        // A width of 0 leaves the field's own width in use.
        column.Width = editorColumn.width;
    }
    grid.SetDataSource(&source);
    // Enter in the last column ends the row: it is stored, as leaving it would store it.
    grid.OnKeyPress = [&grid](QChar &key) {
        TDataSet *data = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
        if (key != QLatin1Char('\r') || !data || !Editing(*data) ||
            grid.SelectedIndex() != grid.Columns().Count() - 1)
            return;
        // CheckBrowseMode ends the edit by storing the row. Running it inside ShowingErrors means
        // a refused row is reported from the key handler.
        ShowingErrors([data] { data->CheckBrowseMode(); });
    };
}

} // namespace tav::editors
