#pragma once

#include <QLabel>

// A label whose picture fills it (its contents scaled), drawn stretched as it is painted. The label
// itself would scale the whole picture anew for every size it is given, with a filter made for
// shrinking photographs: for a small picture blown up to a maximised window that costs more than
// the rest of the window's first painting. It paints every pixel of its own, so nothing below it
// is painted first.
class TStretchedPicture : public QLabel
{
public:
    explicit TStretchedPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
