/*
 * Asks whether to print in colour or in black and white, using two radio buttons in one exclusive
 * button group with ids 0 and 1. Black and white is checked when the dialog is built. The OK
 * button ends the dialog with mrOk, while the cancel button and Escape both go through reject and
 * end it with mrCancel. The caller reads the answer afterwards with ItemIndex. EpilogesDlg hands
 * out the instance held in its static pointer.
 */
#include "coupons/ui/epiloges_dlg.h"

#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kEpilogesCaption = "ΕΠΙΛΕΞΤΕ";
const char *const kGroup = "ΧΡΩΜΑ ΕΚΤΥΠΩΣΗΣ";
const char *const kItems[] = {"ΕΓΧΡΩΜΗ", "ΑΣΠΡΟΜΑΥΡΗ"};
const char *const kEpilogesOk = "&ΟΚ";
const char *const kEpilogesCancel = "&ΑΚΥΡΟ";
const QColor kEpilogesColour(215, 207, 179);
constexpr int kBlackAndWhite = 1;

} // namespace

TEpilogesDlg::TEpilogesDlg(QWidget *parent)
    : QDialog(parent), RadioGroup1(new QGroupBox(QString::fromUtf8(kGroup), this)),
      RadioItems(new QButtonGroup(this)), BitBtn1(new QPushButton(QString::fromUtf8(kEpilogesOk), this)),
      BitBtn2(new QPushButton(QString::fromUtf8(kEpilogesCancel), this))
{
    setWindowTitle(QString::fromUtf8(kEpilogesCaption));
    setFixedSize(260, 150);
    RadioGroup1->setGeometry(12, 8, 236, 90);
    auto *layout = new QVBoxLayout(RadioGroup1);
    for (int index = 0; index < 2; ++index) {
        auto *item = new QRadioButton(QString::fromUtf8(kItems[index]), RadioGroup1);
        layout->addWidget(item);
        // The loop index becomes the button's id, so ItemIndex and SetItemIndex both use 0 for
        // colour and 1 for black and white.
        RadioItems->addButton(item, index);
    }
    SetItemIndex(kBlackAndWhite);
    BitBtn1->setGeometry(20, 108, 100, 30);
    BitBtn1->setDefault(true);
    BitBtn2->setGeometry(140, 108, 100, 30);
    // OK calls done(mrOk) rather than accept(), so both buttons report their result in the same
    // modal-result terms.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, &TEpilogesDlg::reject);
    FormCreate();
}

void TEpilogesDlg::FormCreate()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kEpilogesColour);
    setPalette(colours);
    setAutoFillBackground(true);
}

int TEpilogesDlg::ItemIndex() const
{
    // checkedId gives -1 only when no button is checked. One button is checked from construction
    // and the group is exclusive, so in practice this is 0 or 1.
    return RadioItems->checkedId();
}

void TEpilogesDlg::SetItemIndex(int index)
{
    // An index with no button, such as -1 or 2, leaves the current choice as it is.
    if (QAbstractButton *item = RadioItems->button(index))
        item->setChecked(true);
}

void TEpilogesDlg::reject()
{
    // Escape reaches this override too, so every way of cancelling ends with mrCancel.
    done(mrCancel);
}

TEpilogesDlg *EpilogesDlg()
{
    static TEpilogesDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TEpilogesDlg; });
}
