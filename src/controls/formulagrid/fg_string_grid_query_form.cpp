/*
 * A query builder dialog for a formula grid. Clicking a field inserts it in square brackets, and
 * clicking an operator inserts it with a blank on each side into the query text. Apply hands that
 * text to Grid->SetFilter, Show All calls ShowAllRows, and Close accepts the dialog.
 */
#include "controls/formulagrid/fg_string_grid_query_form.h"

#include "controls/formulagrid/fg_string_grid.h"

#include <QFrame>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kQueryCaption = "Query Builder";
const char *const kOperators[] = {"=", "<>", ">", "<", "LIKE"};
const QSize kQueryClientSize(586, 229);

} // namespace

TfgStringGridQueryF::TfgStringGridQueryF(QWidget *parent)
    : QDialog(parent), FieldsList(new QListWidget(this)), oplist(new QListWidget(this)),
      querymemo(new QPlainTextEdit(this)), btnApply(new QPushButton(QStringLiteral("&Apply"))),
      btnall(new QPushButton(QStringLiteral("&Show All"), this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)), Shape1(new QFrame(this))
{
    setWindowTitle(QString::fromLatin1(kQueryCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(kQueryClientSize);
    for (const char *op : kOperators)
        oplist->addItem(QString::fromLatin1(op));
    querymemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The red border is drawn by Shape1, the frame around Apply; Apply itself is borderless inside
    // it.
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 1px solid red; }"));
    auto *frameLayout = new QVBoxLayout(Shape1);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(btnApply);
    btnApply->setStyleSheet(QStringLiteral("border: none;"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Shape1);
    buttons->addWidget(btnall);
    buttons->addWidget(btnClose);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(FieldsList, 2);
    layout->addWidget(oplist, 1);
    layout->addWidget(querymemo, 4);
    layout->addLayout(buttons);
    connect(FieldsList, &QListWidget::itemClicked, this, [this] { FieldsListClick(); });
    connect(oplist, &QListWidget::itemClicked, this, [this] { oplistClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnall, &QPushButton::clicked, this, [this] { btnallClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

void TfgStringGridQueryF::FieldsListClick()
{
    if (!FieldsList->currentItem())
        return;
    // A field named Price goes in as "[Price]" at the cursor, and focus returns to the text so
    // typing can go on.
    querymemo->insertPlainText("[" + FieldsList->currentItem()->text() + "]");
    querymemo->setFocus();
}

void TfgStringGridQueryF::oplistClick()
{
    if (!oplist->currentItem())
        return;
    // The blanks keep operators apart from the fields, e.g. "[Price] > ".
    querymemo->insertPlainText(" " + oplist->currentItem()->text() + " ");
    querymemo->setFocus();
}

void TfgStringGridQueryF::btnApplyClick()
{
    if (Grid)
        Grid->SetFilter(querymemo->toPlainText().replace(u'\n', u' '));
}

void TfgStringGridQueryF::btnallClick()
{
    if (Grid)
        Grid->ShowAllRows();
}

void TfgStringGridQueryF::btnCloseClick()
{
    // Close only accepts; nothing is applied.
    accept();
}
