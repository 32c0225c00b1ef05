#pragma once

#include <QTableView>

// The table view under the program's grids. A grid lays out its headers and scroll bars only while
// it is seen: the program makes dozens of hidden windows at start-up, and every column or row
// change of a hidden grid would otherwise measure its header texts again for a layout nobody sees.
// A grid shown or painted (a hidden one may be drawn into a picture) first catches up with the
// changes it missed.
class TGridView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridView(QWidget *parent = nullptr) : QTableView(parent) {}

protected:
    void updateGeometries() override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CatchUpGeometries();

    bool geometriesPending_ = false;
};
