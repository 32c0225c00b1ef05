/*
 * A modal dialog that asks for one of two print kinds: two radio buttons in a button group with
 * ids 0 and 1, the first checked at construction, above OK and Cancel. OK ends the dialog with
 * mrOk, while Cancel, Escape and the close button end it with mrCancel, and the caller then reads
 * the checked id through ItemIndex. PrnOptionsfrm keeps one shared instance in a function-local
 * static pointer handed to LongLived with a factory.
 */
#include "couponstats/ui/prn_options_frm.h"

#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kPrintKindCaption = "ΕΠΙΛΕΞΤΕ ΤΥΠΟ ΕΚΤΥΠΩΣΗΣ";
const char *const kItems[2] = {"ΓΡΑΜΜΩΝ ΚΟΥΠΟΝΙΟΥ", "ΠΡΟΤΑΣΕΙΣ ΚΟΥΠΟΝΙΟΥ"};
const char *const kPrintKindOk = "OK";
const char *const kPrintKindCancel = "&ΑΚΥΡΟ";

} // namespace

TPrnOptionsfrm::TPrnOptionsfrm(QWidget *parent)
    : QDialog(parent), RadioGroup1(new QGroupBox(this)), RadioButtons(new QButtonGroup(this)),
      BBtnOK(new QPushButton(kPrintKindOk, this)), BBtnCancel(new QPushButton(kPrintKindCancel, this))
{
    setWindowTitle(kPrintKindCaption);
    auto *items = new QVBoxLayout(RadioGroup1);
    for (int item = 0; item < 2; ++item) {
        auto *radio = new QRadioButton(kItems[item], RadioGroup1);
        // The loop index becomes the button id, so ItemIndex gives 0 for the first item and 1 for
        // the second.
        RadioButtons->addButton(radio, item);
        items->addWidget(radio);
    }
    // Checking the first item at start keeps ItemIndex from returning -1, which checkedId gives
    // while no button is checked.
    RadioButtons->button(0)->setChecked(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BBtnCancel);
    auto *form = new QVBoxLayout(this);
    form->addWidget(RadioGroup1);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
    BBtnOK->setDefault(true);
    connect(BBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TPrnOptionsfrm::ItemIndex() const
{
    return RadioButtons->checkedId();
}

// Escape and the window's close button come through reject, so they end with the same result as
// the Cancel button instead of QDialog's own rejected code.
void TPrnOptionsfrm::reject()
{
    done(mrCancel);
}

TPrnOptionsfrm *PrnOptionsfrm()
{
    static TPrnOptionsfrm *dialog = nullptr;
    return LongLived(dialog, [] { return new TPrnOptionsfrm; });
}
