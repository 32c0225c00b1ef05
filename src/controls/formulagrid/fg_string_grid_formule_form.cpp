/*
 * A formula editor dialog for one grid cell: clicking an operator or function in the list adds its
 * text to the edit box. Apply writes that text into the cell at Cell in Grid and recalculates, and
 * both Apply and Close set the grid's FormuleMode to false. One editor is kept in a guarded
 * pointer; FgStringGridFormuleF fills it through LongLived, and FgStringGridFormuleFMade checks it
 * without making one.
 */
#include "controls/formulagrid/fg_string_grid_formule_form.h"

#include "controls/formulagrid/fg_string_grid.h"
#include "platform/core/long_lived.h"

#include <QFont>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kFormuleCaption = "Formule Editor";
// Operators carry a blank in front, so that they stand apart in the formula.
const char *const kItems[] = {" +",     " -",     " *",     " /",     " ^",     " (",     " )",
                              " =",     "ABS(",   "ATAN(",  "COS(",   "EXP(",   "LN(",    "ROUND(",
                              "SIN(",   "SQRT(",  "SQR(",   "TRUNC(", "MOD",    "PI",     "SUMROW",
                              "SUMCOL", "AVGROW", "AVGCOL", "MINROW", "MAXROW", "MINCOL", "MAXCOL"};
constexpr int kListHeight = 185;
constexpr int kListColumns = 3;
const QSize kFormuleClientSize(267, 347);

// Becomes null by itself when the editor is deleted, so FgStringGridFormuleFMade can ask about it
// at any time.
QPointer<TfgStringGridFormuleF> editor;

} // namespace

TfgStringGridFormuleF::TfgStringGridFormuleF(QWidget *parent)
    : QDialog(parent), ops(new QListWidget(this)), formule(new QPlainTextEdit(this)),
      btnapply(new QPushButton(QStringLiteral("Apply"), this)),
      btnclose(new QPushButton(QStringLiteral("Close"), this))
{
    setWindowTitle(QString::fromLatin1(kFormuleCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    resize(kFormuleClientSize);
    QFont bold = ops->font();
    bold.setBold(true);
    ops->setFont(bold);
    ops->setFixedHeight(kListHeight);
    ops->setFlow(QListView::TopToBottom);
    ops->setWrapping(true);
    // Cells are (267 - 20) / 3 = 82 pixels wide. With top-to-bottom flow, wrapping and the fixed
    // 185-pixel height, the 28 items fill a column downwards and then move right.
    ops->setGridSize(
        QSize((kFormuleClientSize.width() - 20) / kListColumns, ops->fontMetrics().height() + 4));
    for (const char *item : kItems)
        ops->addItem(QString::fromLatin1(item));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnapply);
    buttons->addWidget(btnclose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ops);
    layout->addWidget(formule);
    layout->addLayout(buttons);
    connect(ops, &QListWidget::itemClicked, this, [this] { opsClick(); });
    connect(btnapply, &QPushButton::clicked, this, [this] { btnapplyClick(); });
    connect(btnclose, &QPushButton::clicked, this, [this] { btncloseClick(); });
}

void TfgStringGridFormuleF::opsClick()
{
    if (!ops->currentItem())
        return;
    // Trimming drops the leading blank that the operators carry in the list, so " +" is inserted
    // as "+".
    formule->insertPlainText(ops->currentItem()->text().trimmed());
    formule->setFocus();
}

void TfgStringGridFormuleF::btnapplyClick()
{
    if (Grid) {
        // With no Grid nothing is written and the dialog only closes, so the typed text is lost.
        Grid->SetCell(Cell.x(), Cell.y(), formule->toPlainText());
        Grid->FormuleMode = false;
        Grid->Recalculate();
    }
    close();
}

void TfgStringGridFormuleF::btncloseClick()
{
    if (Grid)
        Grid->FormuleMode = false;
    close();
}

TfgStringGridFormuleF *FgStringGridFormuleF()
{
    return LongLived(editor, [] { return new TfgStringGridFormuleF; });
}

bool FgStringGridFormuleFMade()
{
    return !editor.isNull();
}
