/*
 * Dialogs that ask for a range of grid rows through From and To edits and a checkbox for all rows,
 * shared by a clear variant and a calculate variant that differ only in caption and checkbox text.
 * RunOverRows drives each use: Prepare resets the edits to 1 and the row count, RunModal shows the
 * dialog, and unless it ends with mrCancel the chosen pair goes to the command inside
 * ShowingErrors. A key filter on both edits lets through only digits and a few control keys. Each
 * variant keeps one instance in its own function-local static.
 */
#include "couponstats/ui/range_dlg.h"

#include "couponstats/ui/key_press_filter.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/showing_errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tav::couponstats;

namespace {

const char *const kFromRow = "Από γραμμή";
const char *const kToRow = "Έως γραμμή";
const char *const kRangeOk = "&ΟΚ";
const char *const kClearCaption = "ΠΕΡΙΟΧΗ ΚΑΘΑΡΙΣΜΟΥ";
const char *const kClearAll = "Καθαρισμός Όλων των γραμμών";
const char *const kCalcCaption = "ΠΕΡΙΟΧΗ ΥΠΟΛΟΓΙΣΜΟΥ";
const char *const kCalcAll = "Υπολογισμός Όλων των γραμμών";

} // namespace

TRangeDlg::TRangeDlg(const char *caption, const char *allRows, QWidget *parent)
    : QDialog(parent), Label1(new QLabel(kFromRow, this)), Edit1(new QLineEdit(QStringLiteral("1"), this)),
      Label2(new QLabel(kToRow, this)), Edit2(new QLineEdit(QStringLiteral("10"), this)),
      ChkAll(new QCheckBox(allRows, this)), BtnOK(new QPushButton(kRangeOk, this))
{
    setWindowTitle(caption);
    // CustomizeWindowHint with only the title and close hints leaves the other title-bar buttons
    // out; together with the fixed-size hint and SetFixedSize below, the dialog cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto *form = new QGridLayout(this);
    form->addWidget(Label1, 0, 0);
    form->addWidget(Edit1, 0, 1);
    form->addWidget(Label2, 1, 0);
    form->addWidget(Edit2, 1, 1);
    form->addWidget(ChkAll, 2, 0, 1, 2);
    form->addWidget(BtnOK, 3, 1, Qt::AlignRight);
    form->setSizeConstraint(QLayout::SetFixedSize);
    for (QLineEdit *edit : {Edit1, Edit2})
        SetKeyPress(edit, [this](QChar &key) { Edit1KeyPress(key); });
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TRangeDlg::Edit1KeyPress(QChar &key)
{
    // Backspace, Tab and Enter stay allowed so that editing, moving focus and the default OK
    // button keep working; any other key that is not a digit becomes a null QChar.
    const bool passes = key == QLatin1Char('\b') || key == QLatin1Char('\t') || key == QLatin1Char('\r') ||
                        (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    if (!passes)
        key = QChar();
}

void TRangeDlg::Prepare(int rowCount)
{
    Edit1->setText(QStringLiteral("1"));
    Edit2->setText(QString::number(rowCount));
    ChkAll->setChecked(false);
}

std::pair<int, int> TRangeDlg::Rows(int rowCount) const
{
    // With the checkbox checked the edits are ignored: for rowCount 25 the range is 1 to 25,
    // whatever was typed.
    if (ChkAll->isChecked())
        return {1, rowCount};
    return {StrToInt(Edit1->text()), StrToInt(Edit2->text())};
}

void TRangeDlg::RunOverRows(int rowCount, const std::function<void(int fromRow, int toRow)> &command)
{
    Prepare(rowCount);
    // Only mrCancel stops here; any other ending, such as OK, goes on to run the command.
    if (RunModal(*this) == mrCancel)
        return;
    ShowingErrors([&] {
        const auto [from, to] = Rows(rowCount);
        // The rows are read inside ShowingErrors, so reading them and the command both run under
        // its handling.
        command(from, to);
    });
}

void TRangeDlg::reject()
{
    done(mrCancel);
}

TClearRangeDlg::TClearRangeDlg(QWidget *parent) : TRangeDlg(kClearCaption, kClearAll, parent) {}

TCalcRangeDlg::TCalcRangeDlg(QWidget *parent) : TRangeDlg(kCalcCaption, kCalcAll, parent) {}

TClearRangeDlg *ClearRangeDlg()
{
    static TClearRangeDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TClearRangeDlg; });
}

TCalcRangeDlg *CalcRangeDlg()
{
    static TCalcRangeDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TCalcRangeDlg; });
}
