#pragma once

// How the columns of every grid take their widths: a column is at least as wide as the window
// gives it and as its title and its widest text need in the font they are written in; a run of
// columns under a caption of a row of labels over the grid is at least as wide together as the
// caption needs; and a window whose grid became wider than itself grows, up to its screen, before
// the grid scrolls.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

class QObject;
class QTableView;
class QWidget;

// A cell's text starts 2 pixels in from its edge and keeps as much room before the next cell,
// with 2 more to spare for a text drawn in a slightly wider face.
inline constexpr int kGridCellTextRoom = 2 + 2 + 2;

// Measures texts in one font for one widget's screen, by the advances of their letters (each
// letter measured once) so that filling a grid shapes no text; a text of several lines is as wide
// as its widest line.
class TTextWidths
{
public:
    TTextWidths() { letters_.fill(-1); }

    void SetFont(const QFont &font, const QWidget &widget);
    int Width(const QString &text);
    // The width a text written upright takes: a line's height.
    int UprightWidth() const { return int(std::ceil(metrics_.height())); }

private:
    // Letters of the Latin, Greek and Cyrillic blocks are kept by their code.
    static constexpr char16_t kKeptLetters = 0x0500;
    // A width a hair above a whole pixel is that pixel, not the next.
    static constexpr qreal kRoundingSlack = 0.01;

    int LettersWidth(QStringView line);
    int ShapedWidth(QStringView line);

    QFont font_;
    int dotsPerInch_ = 0;
    QFontMetricsF metrics_{QFont()};
    std::array<qreal, kKeptLetters> letters_;
    QHash<QString, int> shaped_;
};

// The width a column needs for the texts of its rows, each as wide as widthOfRow(0 .. rows-1)
// says: the widest and the cell's room around it.
template <typename WidthOfRow> int FittedColumnWidth(int rows, WidthOfRow widthOfRow)
{
    int widest = 0;
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, widthOfRow(row));
    return widest + kGridCellTextRoom;
}

// A run of a grid's columns, First to Last, and the width its caption needs over them.
struct TColumnRun
{
    int First = 0;
    int Last = 0;
    int Width = 0;
};

// Widens the columns of every run that is narrower together than its caption needs: the
// shortfall is shared among the run's shown columns (width above 0), the first ones taking a
// pixel more when it does not share evenly.
void WidenColumnRuns(QList<int> &widths, const QList<TColumnRun> &runs);

// A grid that the rows of captions over its columns tell which runs of columns they need; the
// grid takes the runs into its column widths.
class TColumnRunsOwner
{
public:
    virtual ~TColumnRunsOwner() = default;

    // The runs that the captions of one row need, replacing what the row told before.
    void SetColumnRuns(const QObject *row, const QList<TColumnRun> &runs);

protected:
    // The runs of every row still there.
    QList<TColumnRun> ColumnRuns() const;
    virtual void ColumnRunsChanged() = 0;

private:
    QList<std::pair<QPointer<const QObject>, QList<TColumnRun>>> rows_;
};

// A call made once the events waiting now have been handled, however often it is asked for
// meanwhile, as a grid measures its columns once for many changes; a call made directly in
// between, which tells it Done, leaves the posted one nothing to do.
class TPostedCall
{
public:
    TPostedCall(QObject &context, std::function<void()> call) : context_(context), call_(std::move(call)) {}

    void Post();
    bool Pending() const { return pending_; }
    void Done() { pending_ = false; }

private:
    QObject &context_;
    std::function<void()> call_;
    bool pending_ = false;
    // One posted call waits at a time.
    bool posted_ = false;
};

// Grows the window of the grid (or its frame in the main window's client area), once the events
// waiting now have been handled, as far as the grid needs to show all its columns without
// scrolling, up to the room of its screen and never above 1366 pixels. A maximised, minimised or
// fixed-width window keeps its size, and so does one whose grid does not widen with it.
void GrowWindowForGrid(QTableView &grid);
