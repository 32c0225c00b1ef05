#include "platform/ui/column_fit.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStringTokenizer>
#include <QTableView>
#include <QTimer>

#include <cmath>

namespace {

// The widest window the program makes room for: a small laptop's screen.
constexpr int kMostWindowWidth = 1366;
const char *const kGrowthPending = "tavrolinGrowthPending";

// What the grid lacks to show every column: the columns' length beside the row titles, the frame
// and the scroll bar it shows, against the grid's own width.
int LackingWidth(const QTableView &grid)
{
    int needed = grid.horizontalHeader()->length() + 2 * grid.frameWidth();
    const QHeaderView *rows = grid.verticalHeader();
    if (!rows->isHidden())
        needed += std::max(rows->width(), rows->sizeHint().width());
    const QScrollBar *scroll = grid.verticalScrollBar();
    const bool scrolls = grid.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                         (grid.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                          rows->length() > grid.viewport()->height());
    if (scrolls)
        needed += scroll->sizeHint().width();
    return needed - grid.width();
}

// The most the grids of the frame lack, among those shown.
int LackingWidthOfGrids(const QWidget &frame)
{
    int lacking = 0;
    for (const QTableView *grid : frame.findChildren<QTableView *>())
        if (grid->isVisible())
            lacking = std::max(lacking, LackingWidth(*grid));
    return lacking;
}

// The frame that the user sizes: the grid's frame in the client area, else its window.
QWidget &FrameOf(QWidget &grid)
{
    for (QWidget *up = grid.parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(up) || up->isWindow())
            return *up;
    return grid;
}

// The room of the frame: its parent's width in the client area, else its screen's width less
// the title bar's borders, and never more than a small laptop's screen.
QRect RoomOf(const QWidget &frame)
{
    if (!frame.isWindow() && frame.parentWidget())
        return frame.parentWidget()->rect();
    const QScreen *screen = frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
    QRect room = screen ? screen->availableGeometry() : QRect(0, 0, kMostWindowWidth, 768);
    room.setWidth(std::min(room.width(), kMostWindowWidth));
    return room;
}

void Grow(QWidget &frame)
{
    if (!frame.isVisible() ||
        (frame.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) ||
        frame.minimumWidth() == frame.maximumWidth())
        return;
    const QRect room = RoomOf(frame);
    const int borders = frame.isWindow() ? frame.frameGeometry().width() - frame.width() : 0;
    const int most = std::min(room.width() - borders, frame.maximumWidth());
    // Grids beside each other share what the window gains: each step grows by what the grids
    // still lack, scaled by what the step before gained them.
    int lacking = LackingWidthOfGrids(frame);
    int step = lacking;
    for (int round = 0; round < 8 && lacking > 0; ++round) {
        const int before = frame.width();
        const int width = std::min(before + step, most);
        if (width <= before)
            break;
        frame.resize(width, frame.height());
        const int left = LackingWidthOfGrids(frame);
        if (left >= lacking) {
            // The grid does not widen with its window: it scrolls at the window's own size.
            frame.resize(before, frame.height());
            break;
        }
        step = (left * (width - before) + (lacking - left) - 1) / (lacking - left);
        lacking = left;
    }
    // A window that grew past the right edge of its room moves back into it.
    const QRect place = frame.isWindow() ? frame.frameGeometry() : frame.geometry();
    if (place.right() > room.right())
        frame.move(frame.pos().x() - std::min(place.right() - room.right(), place.left() - room.left()),
                   frame.pos().y());
}

} // namespace

void TTextWidths::SetFont(const QFont &font, const QWidget &widget)
{
    if (font == font_ && widget.logicalDpiX() == dotsPerInch_)
        return;
    font_ = font;
    dotsPerInch_ = widget.logicalDpiX();
    metrics_ = QFontMetricsF(font, &widget);
    letters_.fill(-1);
    shaped_.clear();
}

int TTextWidths::Width(const QString &text)
{
    int widest = 0;
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        const int letters = LettersWidth(line);
        widest = std::max(widest, letters >= 0 ? letters : ShapedWidth(line));
    }
    return widest;
}

// The advances of the line's letters side by side, which is what shaping gives them less what
// kerning takes, measured without shaping; -1 for letters that combine (surrogate pairs, marks),
// which only shaping measures.
int TTextWidths::LettersWidth(QStringView line)
{
    qreal width = 0;
    for (const QChar letter : line) {
        if (letter.isSurrogate() || letter.isMark())
            return -1;
        const char16_t code = letter.unicode();
        if (code < kKeptLetters) {
            if (letters_[code] < 0)
                letters_[code] = metrics_.horizontalAdvance(letter);
            width += letters_[code];
        } else {
            width += metrics_.horizontalAdvance(letter);
        }
    }
    return int(std::ceil(width - kRoundingSlack));
}

int TTextWidths::ShapedWidth(QStringView line)
{
    constexpr qsizetype kMostKept = 2000;
    const QString text = line.toString();
    const auto known = shaped_.constFind(text);
    if (known != shaped_.cend())
        return *known;
    if (shaped_.size() >= kMostKept)
        shaped_.clear();
    return *shaped_.insert(text, int(std::ceil(metrics_.horizontalAdvance(text) - kRoundingSlack)));
}

void WidenColumnRuns(QList<int> &widths, const QList<TColumnRun> &runs)
{
    for (const TColumnRun &run : runs) {
        const int first = std::max(run.First, 0);
        const int last = std::min(run.Last, int(widths.size()) - 1);
        int total = 0;
        int shown = 0;
        for (int col = first; col <= last; ++col)
            if (widths[col] > 0) {
                total += widths[col];
                ++shown;
            }
        if (shown == 0 || total >= run.Width)
            continue;
        const int share = (run.Width - total) / shown;
        int extra = (run.Width - total) % shown;
        for (int col = first; col <= last; ++col)
            if (widths[col] > 0) {
                widths[col] += share + (extra > 0 ? 1 : 0);
                --extra;
            }
    }
}

void TColumnRunsOwner::SetColumnRuns(const QObject *row, const QList<TColumnRun> &runs)
{
    rows_.removeIf([row](const auto &entry) { return !entry.first || entry.first == row; });
    rows_.append({row, runs});
    ColumnRunsChanged();
}

QList<TColumnRun> TColumnRunsOwner::ColumnRuns() const
{
    QList<TColumnRun> runs;
    for (const auto &[row, rowRuns] : rows_)
        if (row)
            runs += rowRuns;
    return runs;
}

void TPostedCall::Post()
{
    pending_ = true;
    if (posted_)
        return;
    posted_ = true;
    QTimer::singleShot(0, &context_, [this] {
        posted_ = false;
        if (pending_)
            call_();
    });
}

void GrowWindowForGrid(QTableView &grid)
{
    QWidget &frame = FrameOf(grid);
    if (&frame == &grid || frame.property(kGrowthPending).toBool())
        return;
    frame.setProperty(kGrowthPending, true);
    QTimer::singleShot(0, &frame, [target = QPointer<QWidget>(&frame)] {
        if (!target)
            return;
        target->setProperty(kGrowthPending, false);
        Grow(*target);
    });
}
