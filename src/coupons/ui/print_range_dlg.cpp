/*
 * A fixed-size dialog that asks for a print range: all lines, or a From and a To line number
 * entered as digits. The fields start at 1 and 10. OK ends with mrOk, while Escape or closing the
 * window ends with mrCancel through reject.
 */
#include "coupons/ui/print_range_dlg.h"

#include "coupons/ui/key_filter.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const kPrintRangeCaption = "ΠΕΡΙΟΧΗ ΕΚΤΥΠΩΣΗΣ";
const char *const kPrintRangeAll = "Εκτύπωση Όλων των γραμμών";
const char *const kPrintRangeFrom = "Από γραμμή";
const char *const kPrintRangeTo = "Έως γραμμή";
const char *const kPrintRangeOk = "&ΟΚ";

} // namespace

TPrintRangeDlg::TPrintRangeDlg(QWidget *parent)
    : QDialog(parent), ChkAll(new QCheckBox(QString::fromUtf8(kPrintRangeAll), this)),
      Label1(new QLabel(QString::fromUtf8(kPrintRangeFrom), this)),
      Edit1(new QLineEdit(QStringLiteral("1"), this)),
      Label2(new QLabel(QString::fromUtf8(kPrintRangeTo), this)),
      Edit2(new QLineEdit(QStringLiteral("10"), this)),
      BtnOK(new QPushButton(QString::fromUtf8(kPrintRangeOk), this))
{
    setWindowTitle(QString::fromUtf8(kPrintRangeCaption));
    setFixedSize(280, 160);
    ChkAll->setGeometry(12, 10, 256, 22);
    Label1->setGeometry(12, 44, 120, 20);
    Edit1->setGeometry(140, 42, 80, 24);
    Label2->setGeometry(12, 76, 120, 20);
    Edit2->setGeometry(140, 74, 80, 24);
    BtnOK->setGeometry(90, 118, 100, 30);
    BtnOK->setDefault(true);
    // AcceptDigits is applied to both edits, so the two line numbers are limited to digits.
    tav::coupons::AcceptDigits(Edit1);
    tav::coupons::AcceptDigits(Edit2);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Qt routes Escape and the window's close button to reject, so they end with mrCancel, as the
// other dialogs' cancel buttons do.
void TPrintRangeDlg::reject()
{
    done(mrCancel);
}

TPrintRangeDlg *PrintRangeDlg()
{
    static TPrintRangeDlg *dialog = nullptr;
    // One shared dialog is reused, so the checkbox and both numbers keep their last values between
    // uses.
    return LongLived(dialog, [] { return new TPrintRangeDlg; });
}
