/*
 * Modal dialog in which the user checks one or more seasons in a check list, which it hands back.
 * Each programmatic show refills the list through FillSeasonCheckList. OK gathers the texts of the
 * checked items into Periods and closes with mrOk only when at least one is checked. Cancel,
 * Escape and the window close end with mrCancel.
 */
#include "coupons/ui/sel_period_frm.h"

#include "coupons/ui/check_list.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace {

const char *const kSelPeriodCaption = "ΕΠΙΛΟΓΗ ΠΕΡΙΟΔΟΥ";
const char *const kSelPeriodSeason = "Περίοδος";
const char *const kSelPeriodOk = "&OK";
const char *const kSelPeriodCancel = "ΑΚΥΡΟ";
const char *const kSelPeriodChooseOne = "Πρέπει να επιλέξετε μία περίοδο!";

} // namespace

TSelPeriodFrm::TSelPeriodFrm(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(QString::fromUtf8(kSelPeriodSeason), this)),
      PeriodCombo(new QListWidget(this)), BBtnOK(new QPushButton(QString::fromUtf8(kSelPeriodOk), this)),
      BitBtn1(new QPushButton(QString::fromUtf8(kSelPeriodCancel), this))
{
    setWindowTitle(QString::fromUtf8(kSelPeriodCaption));
    setFixedSize(260, 300);
    Label1->setGeometry(12, 8, 236, 18);
    PeriodCombo->setGeometry(12, 28, 236, 220);
    BBtnOK->setGeometry(24, 258, 100, 30);
    BBtnOK->setDefault(true);
    BitBtn1->setGeometry(136, 258, 100, 30);
    connect(BBtnOK, &QPushButton::clicked, this, &TSelPeriodFrm::BBtnOKClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelPeriodFrm::reject);
}

void TSelPeriodFrm::FormShow()
{
    FillPeriodList();
}

void TSelPeriodFrm::FillPeriodList()
{
    tav::coupons::FillSeasonCheckList(*PeriodCombo);
}

void TSelPeriodFrm::BBtnOKClick()
{
    // Periods is rebuilt on each OK, in list order, so it never mixes in an earlier choice.
    Periods.clear();
    for (int index = 0; index < PeriodCombo->count(); ++index) {
        if (PeriodCombo->item(index)->checkState() == Qt::Checked)
            Periods.append(PeriodCombo->item(index)->text());
    }
    // With nothing checked, the dialog stays open after the message.
    if (Periods.isEmpty()) {
        ShowMessage(QString::fromUtf8(kSelPeriodChooseOne));
        return;
    }
    done(mrOk);
}

// Overrides QDialog::reject, which Escape and the window close also call, so every way out except
// OK returns mrCancel.
void TSelPeriodFrm::reject()
{
    done(mrCancel);
}

void TSelPeriodFrm::showEvent(QShowEvent *event)
{
    // Only a programmatic show refills the list; a restore from minimised keeps the user's checks.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TSelPeriodFrm *SelPeriodFrm()
{
    static TSelPeriodFrm *form = nullptr;
    return LongLived(form, [] { return new TSelPeriodFrm; });
}
