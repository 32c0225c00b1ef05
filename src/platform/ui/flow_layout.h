#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out left to right and starts a new row where the next one would not fit, so a
// panel of buttons and choices stays whole on a narrow screen instead of pushing the window wider.
// The layout is as high as its rows at the width it is given.
class TFlowLayout : public QLayout
{
public:
    explicit TFlowLayout(QWidget *parent = nullptr, int spacing = 6);
    ~TFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    // The widget placed before the item at the index (after every item for the count).
    void insertWidget(int index, QWidget *widget);
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rows inside the rectangle (or only measures them); the height used.
    int Arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> items_;
    int spacing_;
};
