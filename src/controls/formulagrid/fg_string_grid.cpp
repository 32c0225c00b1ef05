/*
 * Extends the string grid with display settings, row and column editing at the cursor, rows sized
 * to their text, and keyboard handling. Each setter acts only on a real change and then repaints,
 * remeasures or recalculates. Row heights are cached through rowSized_ flags, which are cleared on
 * text edits, font changes, column-count changes and width restores, so AutoSizeAllRows measures
 * only stale rows; word widths are cached in wordWidths_. DrawCell gets its text from DisplayText,
 * which swaps formulas for their values and reformats numbers. KeyDown runs mapped shortcuts,
 * KeyPress handles Enter, and KeyUp moves the cursor off hidden rows and columns.
 */
#include "controls/formulagrid/fg_string_grid.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace {

const char *const kFontName = "Arial";
constexpr int kFontSize = 8;
constexpr int kTitleColumnWidth = 20;
constexpr int kTextIndent = 2;

bool IsLink(const QString &text)
{
    const QString lower = text.toLower();
    return lower.startsWith(u"mailto:") || lower.startsWith(u"http:");
}

} // namespace

TfgStringGrid::TfgStringGrid(QWidget *parent)
    : TStringGrid(parent), printOptions_(new TPrintOptions(this)), keyMappings_(new TGridKeyMappings(this)),
      numberFormat_(QStringLiteral("%.2f"))
{
    // The parser asks the grid for each variable name through ResolveVariable. A parse error only
    // sets calcError_, which Recalculate checks after each Evaluate.
    parser_.OnGetVar = [this](const QString &name, long double &value, bool &found) {
        ResolveVariable(name, value, found);
    };
    parser_.OnParseError = [this](int) { calcError_ = true; };
    keyMappings_->RowInsert = TextToShortCut(QStringLiteral("Shift+Ins"));
    keyMappings_->RowDelete = TextToShortCut(QStringLiteral("Shift+Del"));
    keyMappings_->ColumnInsert = TextToShortCut(QStringLiteral("Ctrl+Shift+Ins"));
    keyMappings_->ColumnDelete = TextToShortCut(QStringLiteral("Ctrl+Shift+Del"));
    keyMappings_->PrintPreview = TextToShortCut(QStringLiteral("Ctrl+P"));
    keyMappings_->QueryDialog = TextToShortCut(QStringLiteral("Ctrl+Q"));
    keyMappings_->FormuleDialog = TextToShortCut(QStringLiteral("F3"));
    SetColWidth(0, kTitleColumnWidth);
    setFont(QFont(QString::fromLatin1(kFontName), kFontSize));
    // With font size 8, the header is 10 and the footer is 7.
    printOptions_->HeaderSize = kFontSize + 2;
    printOptions_->FooterSize = kFontSize - 1;
    // Column 0 has just been given width 20, but its saved width is the default.
    // RestoreColumnWidths starts at column 1, so the title column keeps its 20.
    savedColWidths_.assign(ColCount(), DefaultColWidth());
    rowSized_.assign(RowCount(), false);
    // Sizes the value table to the starting counts, so CellValue and Recalculate find a slot for
    // every cell.
    PrepareValueTable();
}

TfgStringGrid::~TfgStringGrid() = default;

void TfgStringGrid::Repaint()
{
    // What the cells show may have changed with the setting: values, number format, links.
    RemeasureColumn();
    viewport()->update();
}

void TfgStringGrid::SetNumbersalRight(bool on)
{
    if (on != numbersalRight_) {
        numbersalRight_ = on;
        Repaint();
    }
}

void TfgStringGrid::SetBandsShow(bool on)
{
    if (on != bandsShow_) {
        bandsShow_ = on;
        Repaint();
    }
}

void TfgStringGrid::SetBandsColor(int color)
{
    if (color != bandsColor_) {
        bandsColor_ = color;
        Repaint();
    }
}

void TfgStringGrid::SetBandsInterval(int interval)
{
    if (interval != bandsInterval_) {
        bandsInterval_ = interval;
        Repaint();
    }
}

void TfgStringGrid::SetHighlightURL(bool on)
{
    if (on != highlightURL_) {
        highlightURL_ = on;
        Repaint();
    }
}

// The format changes the text of every formula value, so values are recalculated (which repaints
// when ShowValues is on) and the column is measured again.
void TfgStringGrid::SetNumberFormat(const QString &format)
{
    if (format != numberFormat_) {
        numberFormat_ = format;
        Recalculate();
        RemeasureColumn();
    }
}

// Turning the setting on recalculates at once, so edits made while it was off show. Turning it off
// leaves the values as they were.
void TfgStringGrid::SetAutoCalculate(bool on)
{
    if (on == autoCalculate_)
        return;
    autoCalculate_ = on;
    if (on)
        Recalculate();
}

// When switched on, values must be fresh, and Recalculate repaints by itself while showValues_ is
// set. When switched off, formulas show as typed, so a repaint is enough.
void TfgStringGrid::SetShowValues(bool on)
{
    if (on == showValues_)
        return;
    showValues_ = on;
    if (on)
        Recalculate();
    else
        Repaint();
}

void TfgStringGrid::SetWordWrap(bool on)
{
    if (on != wordWrap_) {
        wordWrap_ = on;
        Repaint();
    }
}

QStringList TfgStringGrid::ColumnHeaders() const
{
    QStringList headers;
    for (int col = 0; col < ColCount(); ++col)
        headers.append(Cells(col, 0));
    return headers;
}

// Missing titles blank the columns left over, and extra ones are dropped. For example, 2 titles on
// 4 columns clear the titles of columns 2 and 3.
void TfgStringGrid::SetColumnHeaders(const QStringList &headers)
{
    for (int col = 0; col < ColCount(); ++col)
        SetCell(col, 0, col < headers.size() ? headers[col] : QString());
}

bool TfgStringGrid::HasCurrentCell() const
{
    // Only a data cell counts: past the fixed rows and columns and inside the counts.
    return Col() >= FixedCols() && Col() < ColCount() && Row() >= FixedRows() && Row() < RowCount();
}

void TfgStringGrid::InsertRowAtCursor()
{
    if (!HasCurrentCell())
        return;
    const int row = Row();
    SetRowCount(RowCount() + 1);
    // The loop runs from the last old row (RowCount()-2 after growing) up to row, moving each one
    // down. Copying top-down would repeat row's text into every row below it. For example, with
    // row 3 of 5: rows 4 and 3 go to 5 and 4, then row 3 is cleared.
    for (int from = RowCount() - 2; from >= row; --from)
        for (int col = 0; col < ColCount(); ++col)
            SetCell(col, from + 1, Cells(col, from));
    for (int col = 0; col < ColCount(); ++col)
        SetCell(col, row, QString());
    SetRow(row);
}

void TfgStringGrid::DeleteCurrentRow()
{
    if (!HasCurrentCell())
        return;
    const int row = Row();
    // Hidden rows get their height back before the delete.
    ShowAllRows();
    // The grid keeps at least its title row and one data row.
    if (RowCount() <= 2)
        return;
    // The flag is erased before the row itself, so rowSized_ stays aligned with the rows after it.
    // The cursor stays at the same index unless the last row went.
    rowSized_.erase(rowSized_.begin() + row);
    DeleteRow(row);
    if (row < RowCount())
        SetRow(row);
}

void TfgStringGrid::InsertColumnAtCursor()
{
    if (!HasCurrentCell())
        return;
    // Widths are restored first, so the saved widths shifted below are the widths the columns
    // show.
    RestoreColumnWidths();
    const int col = Col();
    SetColCount(ColCount() + 1);
    savedColWidths_.resize(ColCount(), DefaultColWidth());
    // Cells and saved widths move right together from the last old column, for the same reason as
    // in InsertRowAtCursor.
    for (int from = ColCount() - 2; from >= col; --from) {
        for (int row = 0; row < RowCount(); ++row)
            SetCell(from + 1, row, Cells(from, row));
        savedColWidths_[from + 1] = savedColWidths_[from];
    }
    SetColWidth(col, DefaultColWidth());
    savedColWidths_[col] = DefaultColWidth();
    for (int row = 0; row < RowCount(); ++row)
        SetCell(col, row, QString());
    SetCol(col);
}

void TfgStringGrid::DeleteCurrentColumn()
{
    if (!HasCurrentCell())
        return;
    const int col = Col();
    RestoreColumnWidths();
    if (ColCount() <= 2)
        return;
    // The saved width is dropped together with its column, so later columns keep their own widths.
    savedColWidths_.erase(savedColWidths_.begin() + col);
    DeleteColumn(col);
    if (col < ColCount())
        SetCol(col);
}

void TfgStringGrid::RestoreColumnWidths()
{
    // Column 0 is skipped, so the title column keeps its width. Row flags are cleared because
    // wrapped heights depend on column widths.
    for (int col = 1; col < ColCount() && col < int(savedColWidths_.size()); ++col)
        SetColWidth(col, savedColWidths_[col]);
    std::fill(rowSized_.begin(), rowSized_.end(), false);
}

void TfgStringGrid::SaveColumnWidths()
{
    // Only widths that are not 0 are recorded, so a hidden column keeps its last visible width.
    // Columns new to the vector start at the default width.
    savedColWidths_.resize(ColCount(), DefaultColWidth());
    for (int col = 0; col < ColCount(); ++col)
        if (ColWidthAsSet(col) != 0)
            savedColWidths_[col] = ColWidthAsSet(col);
}

void TfgStringGrid::AutoSizeRow(int row)
{
    AutoSizeRow(row, QFontMetrics(font()));
}

void TfgStringGrid::AutoSizeRow(int row, const QFontMetrics &metrics)
{
    if (row < 0 || row >= RowCount())
        return;
    int height = DefaultRowHeight();
    for (int col = 0; col < ColCount(); ++col) {
        QString text = Cells(col, row);
        // A formula is measured as its plain value, not in NumberFormat, so its width can differ
        // from the drawn text.
        if (showValues_ && text.startsWith(u'='))
            text = FloatToStr(double(CellValue(col, row)));
        if (text.isEmpty())
            continue;
        // A hidden column (width 0) is measured as 1 pixel wide, which puts every word on its own
        // line.
        const int textHeight = WrappedHeight(text, std::max(ColWidths(col), 1), metrics);
        height = std::max(height, textHeight + 1);
    }
    // This sets a height even on a hidden row, so sizing a row also shows it again.
    if (RowHeights(row) != height)
        SetRowHeight(row, height);
    if (row < int(rowSized_.size()))
        rowSized_[row] = true;
}

int TfgStringGrid::WordWidth(const QString &word, const QFontMetrics &metrics)
{
    // Rows share most of their words, and measuring a word means shaping it: each is measured once.
    constexpr qsizetype kMaxKeptWords = 20000;
    const auto known = wordWidths_.constFind(word);
    if (known != wordWidths_.cend())
        return *known;
    // When the cache reaches its limit it is emptied all at once, which bounds its memory.
    if (wordWidths_.size() >= kMaxKeptWords)
        wordWidths_.clear();
    const int width = metrics.horizontalAdvance(word);
    wordWidths_.insert(word, width);
    return width;
}

// Lines are filled greedily. A word wider than width still takes one line. Each paragraph after a
// newline counts at least one line, even when empty. Example: width 50, space 4 and three words of
// 20 give 20, then 44, then 68 > 50, so 2 lines and 2 * lineSpacing.
int TfgStringGrid::WrappedHeight(const QString &text, int width, const QFontMetrics &metrics)
{
    const int space = WordWidth(QStringLiteral(" "), metrics);
    int lines = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        int lineWidth = -1; // nothing on the line yet
        for (const QString &word : paragraph.split(u' ')) {
            const int wordWidth = WordWidth(word, metrics);
            if (lineWidth < 0) {
                lineWidth = wordWidth;
            } else if (lineWidth + space + wordWidth <= width) {
                lineWidth += space + wordWidth;
            } else {
                ++lines;
                lineWidth = wordWidth;
            }
        }
        ++lines;
    }
    // A single line needs no spacing below it, so it uses the plain font height.
    return lines == 1 ? metrics.height() : lines * metrics.lineSpacing();
}

void TfgStringGrid::AutoSizeAllRows()
{
    // Rows added since the last call start unsized. One metrics object serves every row, and row 0
    // is skipped.
    rowSized_.resize(RowCount(), false);
    const QFontMetrics metrics(font());
    for (int row = 1; row < RowCount(); ++row)
        if (!rowSized_[row])
            AutoSizeRow(row, metrics);
}

void TfgStringGrid::ShowAllRows()
{
    for (int row = 1; row < RowCount(); ++row)
        if (RowHeights(row) == 0)
            AutoSizeRow(row);
}

void TfgStringGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    // Order matters: widths are saved, row flags are dropped when the column count changes, rows
    // are sized and the value table is resized. Only then is the owner told, so it sees a grid
    // that is ready.
    SaveColumnWidths();
    if (ColCount() != oldColCount)
        std::fill(rowSized_.begin(), rowSized_.end(), false);
    AutoSizeAllRows();
    PrepareValueTable();
    if (onSizeChanged)
        onSizeChanged(oldColCount, oldRowCount);
}

void TfgStringGrid::CellTextChanged(int, int row)
{
    // Only the edited row goes stale, and it is measured on the next AutoSizeAllRows.
    if (row < int(rowSized_.size()))
        rowSized_[row] = false;
}

void TfgStringGrid::changeEvent(QEvent *event)
{
    TStringGrid::changeEvent(event);
    // Heights and word widths both belong to the old font, so both caches are dropped.
    if (event->type() == QEvent::FontChange) {
        std::fill(rowSized_.begin(), rowSized_.end(), false);
        wordWidths_.clear();
    }
}

QString TfgStringGrid::FormatValue(long double value) const
{
    try {
        // Format throws Exception when the format does not take a number. The value then shows
        // through FloatToStr.
        return Format(numberFormat_, {double(value)});
    } catch (const Exception &) {
        return FloatToStr(double(value));
    }
}

QString TfgStringGrid::ShownText(int col, int row) const
{
    bool isNumber = false;
    return DisplayText(col, row, isNumber);
}

QString TfgStringGrid::DisplayText(int col, int row, bool &isNumber) const
{
    QString text = Cells(col, row);
    isNumber = false;
    if (showValues_ && text.startsWith(u'=')) {
        text = FormatValue(CellValue(col, row));
        isNumber = numbersalRight_;
    }
    // Plain data texts that read as numbers are reformatted and flagged for right alignment: "3"
    // with "%.2f" shows "3.00". The title row and column keep their text.
    if (numbersalRight_ && !isNumber && row != 0 && col != 0) {
        try {
            text = FormatValue(StrToFloat(text));
            isNumber = true;
        } catch (const Exception &) {
            // A text that is no number is simply not drawn as one.
        }
    }
    return text;
}

void TfgStringGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas)
{
    // The canvas is shared between cells, so style and colour are reset for each one.
    canvas.Font.Style.Exclude(fsBold);
    canvas.Font.Style.Exclude(fsUnderline);
    canvas.Font.Color = clBlack;
    // Bands fall on every bandsInterval_-th data row: with an interval of 2, rows 2, 4 and 6. An
    // interval of 0 or less shows no bands.
    if (bandsShow_ && col != 0 && row != 0 && bandsInterval_ > 0 && row % bandsInterval_ == 0) {
        canvas.Brush.Color = ColorFromNumber(quint32(bandsColor_));
        canvas.FillRect(rect);
    }
    if (showValues_ && Cells(col, row).startsWith(u'='))
        canvas.Font.Color = clRed;
    bool isNumber = false;
    const QString text = DisplayText(col, row, isNumber);
    // The link colour is checked after the formula colour, so a formula whose value looks like a
    // link draws blue.
    if (highlightURL_ && IsLink(text)) {
        canvas.Font.Color = clBlue;
        canvas.Font.Style.Include(fsUnderline);
    }
    const bool titleCell = col == 0 || row == 0;
    if (wordWrap_ && !titleCell)
        canvas.FillRect(rect);
    if (isNumber && !titleCell) {
        // The text is right-aligned: its left edge is the right edge minus the indent minus its
        // width.
        canvas.TextRect(rect, rect.Right - kTextIndent - canvas.TextWidth(text), rect.Top + kTextIndent,
                        text);
    } else if (!OnDrawCell) {
        // With no owner drawing the grid writes plain texts itself, so that it is usable alone.
        canvas.TextRect(rect, rect.Left + kTextIndent, rect.Top + kTextIndent, text);
    }
    // The owner draws after the grid, so it can paint over anything drawn above.
    if (OnDrawCell)
        OnDrawCell(col, row, rect, state, canvas);
}

bool TfgStringGrid::RunKeyMapping(int key, Qt::KeyboardModifiers shift)
{
    const TShortCut pressed = ShortCutOf(key, shift);
    // A key with no shortcut runs nothing, even when some mapping is 0 (unset).
    if (pressed == 0)
        return false;
    // The table is built on each call, so it reads the mappings as they are now. When two actions
    // share a shortcut, only the earlier one runs.
    const std::pair<int, std::function<void()>> actions[] = {
        {keyMappings_->RowInsert, [this] { InsertRowAtCursor(); }},
        {keyMappings_->RowDelete, [this] { DeleteCurrentRow(); }},
        {keyMappings_->ColumnInsert, [this] { InsertColumnAtCursor(); }},
        {keyMappings_->ColumnDelete, [this] { DeleteCurrentColumn(); }},
        {keyMappings_->PrintPreview, [this] { ShowPrintPreview(); }},
        {keyMappings_->QueryDialog, [this] { ShowQueryDialog(); }},
        {keyMappings_->FormuleDialog, [this] { ShowFormulaDialog(); }},
    };
    for (const auto &[shortCut, action] : actions) {
        if (shortCut == pressed) {
            action();
            return true;
        }
    }
    return false;
}

void TfgStringGrid::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (KeyMappingsEnabled && RunKeyMapping(key, shift)) {
        TStringGrid::KeyDown(key, shift);
        key = 0; // the shortcut has acted; the grid does not move on it as well
        return;
    }
    TStringGrid::KeyDown(key, shift);
}

void TfgStringGrid::KeyPress(QChar &key)
{
    // Enter recalculates (when AutoCalculate is on), resizes only visible rows so that filtered
    // rows stay hidden, then advances. Going right wraps to column 1 of the next row, and going
    // down wraps to row 1 of the next column. At the last cell the cursor stays, and with none it
    // does not move.
    const bool enter = key == u'\r';
    if (enter) {
        if (autoCalculate_)
            Recalculate();
        for (int row = 1; row < RowCount(); ++row)
            if (RowHeights(row) != 0)
                AutoSizeRow(row);
        if (AdvanceDirection == right) {
            if (Col() < ColCount() - 1) {
                SetCol(Col() + 1);
            } else if (Row() < RowCount() - 1) {
                SetCol(1);
                SetRow(Row() + 1);
            }
        } else if (AdvanceDirection == down) {
            if (Row() < RowCount() - 1) {
                SetRow(Row() + 1);
            } else if (Col() < ColCount() - 1) {
                SetRow(1);
                SetCol(Col() + 1);
            }
        }
    }
    // The base grid still gets the Enter key before it is cleared for the caller.
    TStringGrid::KeyPress(key);
    if (enter)
        key = QChar(); // Enter has done its work here
}

void TfgStringGrid::MoveOffHiddenRow(int key)
{
    const int row = Row();
    if (row < 0 || RowHeights(row) != 0)
        return;
    // The search runs in the key's direction first, then the other way. Row 0 is never chosen. For
    // example, Up on row 5 with rows 3 to 5 hidden lands on 2. When no row is visible the cursor
    // stays.
    const auto firstVisible = [this](int from, int step) {
        for (int r = from; r >= 1 && r < RowCount(); r += step)
            if (RowHeights(r) != 0)
                return r;
        return -1;
    };
    const int step = key == Qt::Key_Up ? -1 : 1;
    int target = firstVisible(row, step);
    if (target < 0)
        target = firstVisible(row, -step);
    if (target >= 0)
        SetRow(target);
}

void TfgStringGrid::MoveOffHiddenColumn(int key)
{
    const int col = Col();
    if (col < 0 || ColWidths(col) != 0)
        return;
    // Same search as for rows, over columns, and it never lands on column 0.
    const auto firstVisible = [this](int from, int step) {
        for (int c = from; c >= 1 && c < ColCount(); c += step)
            if (ColWidths(c) != 0)
                return c;
        return -1;
    };
    const int step = key == Qt::Key_Left ? -1 : 1;
    int target = firstVisible(col, step);
    if (target < 0)
        target = firstVisible(col, -step);
    if (target >= 0)
        SetCol(target);
}

void TfgStringGrid::KeyUp(int key, Qt::KeyboardModifiers shift)
{
    // The check runs on key release, once the cursor has moved onto a row or column that may be
    // hidden.
    if (key == Qt::Key_Down || key == Qt::Key_Up)
        MoveOffHiddenRow(key);
    if (key == Qt::Key_Right || key == Qt::Key_Left)
        MoveOffHiddenColumn(key);
    TStringGrid::KeyUp(key, shift);
}
