/*
 * Inspects a test's window and the program's stored data, returning each finding as a line of
 * text. Shown skips widgets that are hidden or that lie inside a scroll area, and Describe labels
 * a finding by class name and quoted text. FitProblems resizes the window's frame to
 * kSmallScreenArea and leaves it that size, so any text or column checks made afterwards see the
 * window at the small size. StoredData lists every table's rows and the bytes of the other files
 * in the program folder, so two snapshots can be compared.
 */
#include "window_inspection.h"

#include "data/data_module.h"
#include "platform/core/paths.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/window_placement.h"
#include "support/clipped_grid_columns.h"
#include "support/test_database.h"
#include "support/window_frame.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace {

// Gives the class name and then the text in quotes, for example QLabel "Name".
QString Describe(const QWidget &widget, const QString &text)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget.metaObject()->className()), text);
}

// Inside a grid or a scrolled pane a text may lie beyond what shows: the pane scrolls to it.
bool InScrolledPane(const QWidget &widget, const QWidget &window)
{
    for (const QWidget *up = widget.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    return false;
}

// isVisibleTo counts the widget as shown if it would be visible while the window is; widgets
// inside a scroll area are left out, because scrolling can bring them into view.
bool Shown(const QWidget &widget, const QWidget &window)
{
    return widget.isVisibleTo(&window) && !InScrolledPane(widget, window);
}

// Multi-line text is as wide as its widest line: "ab\nabcd" measures as "abcd".
int WidestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

// Makes three checks: the least size the frame asks for, the size the frame actually takes when it
// is resized to kSmallScreenArea, and whether each shown button lies inside that area.
QStringList FitProblems(QWidget &window)
{
    QWidget &frame = WindowFrame(window);
    QStringList problems;
    // The larger of the size-hint minimum and the explicit minimum, taken for each dimension
    // separately.
    const QSize least = frame.minimumSizeHint().expandedTo(frame.minimumSize());
    if (least.width() > kSmallScreenArea.width() || least.height() > kSmallScreenArea.height())
        problems.append(QStringLiteral("needs at least %1×%2").arg(least.width()).arg(least.height()));
    // Maximized and full-screen are cleared first so that the window state does not hold the frame
    // at another size when it is resized below.
    frame.setWindowState(frame.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    QCoreApplication::processEvents();
    frame.resize(kSmallScreenArea);
    if (frame.layout())
        frame.layout()->activate();
    QCoreApplication::processEvents();
    // A layout whose minimum is larger than the area keeps the frame bigger than requested; that
    // is reported as the size it stays at.
    if (frame.width() > kSmallScreenArea.width() || frame.height() > kSmallScreenArea.height())
        problems.append(QStringLiteral("stays %1×%2").arg(frame.width()).arg(frame.height()));
    const QRect room(QPoint(0, 0), kSmallScreenArea);
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!Shown(*button, window))
            continue;
        // The button's rectangle in the frame's coordinates, compared with the area at 0,0, so a
        // button pushed past the right or bottom edge is reported with its position.
        const QRect place(button->mapTo(&frame, QPoint(0, 0)), button->size());
        if (!room.contains(place))
            problems.append(Describe(*button, button->text()) +
                            QStringLiteral(" lies outside at %1,%2 of %3×%4")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(frame.width())
                                .arg(frame.height()));
    }
    return problems;
}

// Compares the width each shown text needs with the width its control gives it, covering labels,
// buttons, combo boxes and group box titles. Each finding reads as the class name, the text and
// then needed>room.
QStringList ElidedControlTexts(QWidget &window)
{
    QStringList elided;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const QString text = label->text();
        // Labels that wrap, labels with rich text (set as such, or AutoText that looks rich) and
        // empty labels are skipped, because plain width measuring does not apply to them.
        if (!Shown(*label, window) || text.isEmpty() || label->wordWrap() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            continue;
        // The room is the contents width less the margin on both sides and the indent; a negative
        // indent counts as zero here.
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        const int needed = WidestLine(label->fontMetrics(), DrawnCaption(text));
        if (needed > room)
            elided.append(Describe(*label, text) + QStringLiteral(" %1>%2").arg(needed).arg(room));
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        const QString text = DrawnCaption(button->text());
        if (!Shown(*button, window) || text.isEmpty())
            continue;
        // A tool button, a tick box and a choice measure themselves: picture, mark and text.
        const bool selfMeasured = qobject_cast<QToolButton *>(button) || qobject_cast<QCheckBox *>(button) ||
                                  qobject_cast<QRadioButton *>(button);
        // For other buttons the need is the text width, plus the icon width and 4 when there is an
        // icon, plus 4. For example, text of 60 px with a 16 px icon needs 60+20+4 = 84.
        const int needed = selfMeasured
                               ? button->sizeHint().width()
                               : WidestLine(button->fontMetrics(), text) +
                                     (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 4;
        if (needed > button->width())
            elided.append(Describe(*button, text) +
                          QStringLiteral(" %1>%2").arg(needed).arg(button->width()));
    }
    // A combo box shows its choice in its field: an editable one scrolls a longer text out of
    // sight (two pixels either side and the cursor), another cuts it short.
    for (QComboBox *combo : window.findChildren<QComboBox *>()) {
        const QString text = combo->currentText();
        if (!Shown(*combo, window) || text.isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        // An editable combo box loses 5 px of its line edit (2 on each side and 1 for the cursor):
        // a contents width of 100 leaves 95. Other combo boxes use the edit field the style gives
        // them.
        const int room = combo->lineEdit() ? combo->lineEdit()->contentsRect().width() - 2 * 2 - 1
                                           : combo->style()
                                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                                  QStyle::SC_ComboBoxEditField, combo)
                                                 .width();
        const int needed = combo->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            elided.append(Describe(*combo, text) + QStringLiteral(" %1>%2").arg(needed).arg(room));
    }
    for (QGroupBox *box : window.findChildren<QGroupBox *>()) {
        // The title needs its text width plus 16 px within the box.
        if (Shown(*box, window) && box->fontMetrics().horizontalAdvance(box->title()) + 16 > box->width())
            elided.append(Describe(*box, box->title()));
    }
    return elided;
}

QStringList ElidedTexts(QWidget &window)
{
    QStringList elided = ElidedControlTexts(window);
    // The title bar keeps room for the window's icon and its three buttons.
    QWidget &frame = WindowFrame(window);
    // TitleBarWidth gives the width the title bar needs, and a narrower frame is reported with its
    // title and width.
    if (frame.width() < TitleBarWidth(frame))
        elided.append(QStringLiteral("title \"%1\" in %2 px").arg(frame.windowTitle()).arg(frame.width()));
    return elided;
}

QStringList ClippedColumns(QWidget &window)
{
    QStringList clipped;
    // The prefix is the class name, then the object name when the widget has one, then a space, so
    // findings from several grids can be told apart.
    const auto name = [](const QWidget &widget) {
        const QString objectName = widget.objectName();
        return QString::fromLatin1(widget.metaObject()->className()) +
               (objectName.isEmpty() ? QString() : QLatin1Char(' ') + objectName) + QLatin1Char(' ');
    };
    for (QTableView *grid : window.findChildren<QTableView *>())
        if (grid->isVisibleTo(&window))
            for (const QString &column : ClippedGridColumns(*grid))
                clipped.append(name(*grid) + column);
    for (TColumnBands *bands : window.findChildren<TColumnBands *>())
        if (bands->isVisibleTo(&window))
            for (const QString &band : ClippedBands(*bands))
                clipped.append(name(*bands) + band);
    return clipped;
}

// Lists everything the window holds, hidden widgets included because findChildren finds them all.
// Each item view adds its cells row by row, followed by "|"; then come each combo box's current
// text and items, the line edit texts, the plain texts, and ☑ or ☐ for each checkable button.
QStringList ShownContents(const QWidget &window)
{
    constexpr int kMostCells = 20000;
    QStringList shown;
    for (const QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (!model)
            continue;
        int cells = 0;
        // The limit is only checked when a row starts, so a row that has begun is finished: with 3
        // columns, row 6666 starts at 19998 cells and ends at 20001.
        for (int row = 0; row < model->rowCount() && cells < kMostCells; ++row)
            for (int col = 0; col < model->columnCount(); ++col, ++cells)
                shown.append(model->index(row, col).data().toString());
        shown.append(QStringLiteral("|"));
    }
    for (const QComboBox *combo : window.findChildren<QComboBox *>()) {
        shown.append(combo->currentText());
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
    }
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>())
        shown.append(edit->text());
    for (const QPlainTextEdit *edit : window.findChildren<QPlainTextEdit *>())
        shown.append(edit->toPlainText());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->isCheckable())
            shown.append(button->isChecked() ? QStringLiteral("☑") : QStringLiteral("☐"));
    return shown;
}

// Gives a snapshot of the data: when the database is connected, each table name in name order
// followed by its rows in rowid order (values tab-separated, nulls as <null>). Then comes each
// other file under the program folder as path=hex of its bytes.
QStringList StoredData()
{
    QStringList stored;
    TTavrolinDM &dm = TavrolinDM();
    if (dm.TavrolinDb.Connected()) {
        const QList<QVariantList> tables =
            Rows(dm.TavrolinDb,
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (const QVariantList &table : tables) {
            const QString name = table.value(0).toString();
            stored.append(name);
            for (const QVariantList &row :
                 Rows(dm.TavrolinDb, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
                QStringList values;
                for (const QVariant &value : row)
                    values.append(value.isNull() ? QStringLiteral("<null>") : value.toString());
                stored.append(values.join(QLatin1Char('\t')));
            }
        }
    }
    QStringList files;
    QDirIterator found(ProgramFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        // The database is compared by its rows above; its file and journal change with SQLite's pages.
        if (path.contains(QStringLiteral(".sqlite")))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.append(path + QLatin1Char('=') + QString::fromLatin1(file.readAll().toHex()));
    }
    // Sorting makes the result independent of the order in which the directory iterator finds the
    // files.
    files.sort();
    return stored + files;
}
