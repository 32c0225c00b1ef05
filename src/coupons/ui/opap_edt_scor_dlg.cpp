/*
 * A dialog that asks which of two scores to keep, one per check box. The two click handlers keep
 * the boxes opposite after any user click, so OK always leaves exactly one of them checked once
 * either has been clicked. AskScore in opap_frm.cpp sets the group title and the box texts, then
 * reads ChkOPAP.
 */
#include "coupons/ui/opap_edt_scor_dlg.h"

#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kEdtScorCaption = "ΔΙΑΦΟΡΑ ΣΚΟΡ";
const char *const kEdtScorOk = "&ΟΚ";
const char *const kEdtScorCancel = "&ΑΚΥΡΟ";

} // namespace

TEdtSCORDlg::TEdtSCORDlg(QWidget *parent)
    : QDialog(parent), GroupBox1(new QGroupBox(this)), ChkOPAP(new QCheckBox(GroupBox1)),
      ChkTavrolin(new QCheckBox(GroupBox1)), OKBtn(new QPushButton(QString::fromUtf8(kEdtScorOk), this)),
      CancelBtn(new QPushButton(QString::fromUtf8(kEdtScorCancel), this))
{
    setWindowTitle(QString::fromUtf8(kEdtScorCaption));
    QFont bold = ChkOPAP->font();
    bold.setBold(true);
    ChkOPAP->setFont(bold);
    ChkTavrolin->setFont(bold);
    auto *boxes = new QVBoxLayout(GroupBox1);
    boxes->addWidget(ChkOPAP);
    boxes->addWidget(ChkTavrolin);
    OKBtn->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // clicked fires only on user clicks, not on setChecked. The handlers therefore do not trigger
    // each other.
    connect(ChkOPAP, &QCheckBox::clicked, this, &TEdtSCORDlg::ChkOPAPClick);
    connect(ChkTavrolin, &QCheckBox::clicked, this, &TEdtSCORDlg::ChkTavrolinClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TEdtSCORDlg::ChkOPAPClick()
{
    // Unchecking ChkOPAP checks the other box, so the user cannot end up with both boxes cleared
    // by clicking.
    ChkTavrolin->setChecked(!ChkOPAP->isChecked());
}

void TEdtSCORDlg::ChkTavrolinClick()
{
    ChkOPAP->setChecked(!ChkTavrolin->isChecked());
}

TEdtSCORDlg *EdtSCORDlg()
{
    static TEdtSCORDlg *dialog = nullptr;
    // A single dialog is reused, so check states persist from one question to the next.
    return LongLived(dialog, [] { return new TEdtSCORDlg; });
}
