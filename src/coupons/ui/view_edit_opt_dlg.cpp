/*
 * Modal dialog offering a kick-off time shift and an odds shift, each picked from a combo box.
 * Each programmatic show rebuilds both lists from TimeShiftMin/Max and OddsShiftMin/Max, in steps
 * of 1 and 0.05, so the caller sets those fields before showing it. OK closes with mrOk; Cancel or
 * Escape closes with mrCancel. The caller reads the boxes' texts afterwards.
 */
#include "coupons/ui/view_edit_opt_dlg.h"

#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/core/rounding.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

namespace {

const char *const kViewEditOptCaption = "ΕΠΙΛΕΞΤΕ";
const char *const kTime = "Μεταβολή Ώρας";
const char *const kViewEditOptOdds = "Μεταβολή Αποδόσεων";
const char *const kViewEditOptOk = "&ΟΚ";
const char *const kViewEditOptCancel = "ΑΚΥΡΟ";

void FillSteps(QComboBox *list, double low, double high, double step)
{
    list->clear();
    // Each item is computed as low plus i steps rather than by adding step again and again.
    // Example: low -3, high 3 and step 1 give count 6 and the items -3 to 3; low equal to high
    // gives one item.
    const auto count = Round(std::abs(high - low) / step);
    for (std::int64_t i = 0; i <= count; ++i)
        list->addItem(FloatToStr(low + double(i) * step));
    // Selects the item reading "0"; when none does, findText gives -1 and the box has no current
    // item.
    list->setCurrentIndex(list->findText(QStringLiteral("0")));
}

} // namespace

TViewEditOptDlg::TViewEditOptDlg(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(QString::fromUtf8(kTime), this)),
      Label2(new QLabel(QString::fromUtf8(kViewEditOptOdds), this)), CmbTime(new QComboBox(this)),
      CmbAp(new QComboBox(this)), BtnOK(new QPushButton(QString::fromUtf8(kViewEditOptOk), this)),
      BtnCancel(new QPushButton(QString::fromUtf8(kViewEditOptCancel), this))
{
    setWindowTitle(QString::fromUtf8(kViewEditOptCaption));
    setFixedSize(300, 130);
    Label1->setGeometry(12, 14, 150, 20);
    CmbTime->setGeometry(170, 12, 110, 24);
    Label2->setGeometry(12, 48, 150, 20);
    CmbAp->setGeometry(170, 46, 110, 24);
    BtnOK->setGeometry(50, 88, 90, 30);
    BtnCancel->setGeometry(160, 88, 90, 30);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, &TViewEditOptDlg::reject);
}

void TViewEditOptDlg::FormShow()
{
    // Rebuilding drops any earlier choice and selects 0 again.
    FillSteps(CmbTime, TimeShiftMin, TimeShiftMax, 1.0);
    FillSteps(CmbAp, OddsShiftMin, OddsShiftMax, 0.05);
}

void TViewEditOptDlg::reject()
{
    done(mrCancel);
}

void TViewEditOptDlg::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TViewEditOptDlg *ViewEditOptDlg()
{
    static TViewEditOptDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TViewEditOptDlg; });
}
