/*
 * The base of the statistics options dialog: a filter group that holds an empty radio group for a
 * derived class to fill, plus a caption label, an N edit and an all-matches checkbox, all above OK
 * and Cancel. Every ending (OK, Cancel, Escape or the close button) passes through done, which
 * first writes "0" into the N edit when the checkbox is checked, so callers read 0 for all
 * matches. A click on any radio button calls the virtual RadioGroup1Click.
 */
#include "couponstats/ui/stat_options_dialog.h"

#include "platform/core/modal_result.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kStatOptionsCaption = "ΕΠΙΛΕΞΤΕ";
const char *const kFilter = "ΦΙΛΤΡΟ";
const char *const kAll = "ΟΛΟΙ ΟΙ ΑΓΩΝΕΣ";
const char *const kStatOptionsOk = "OK";
const char *const kStatOptionsCancel = "&ΑΚΥΡΟ";

} // namespace

TStatOptionsDialog::TStatOptionsDialog(QWidget *parent)
    : QDialog(parent), GroupBox1(new QGroupBox(kFilter, this)), RadioGroup1(new QGroupBox(GroupBox1)),
      RadioButtons(new QButtonGroup(this)), Label1(new QLabel(RecentCaption, GroupBox1)),
      EdtParam(new QLineEdit(DefaultParam, GroupBox1)), ChkAll(new QCheckBox(kAll, GroupBox1)),
      BBtnOK(new QPushButton(kStatOptionsOk, this)), BBtnCancel(new QPushButton(kStatOptionsCancel, this))
{
    setWindowTitle(kStatOptionsCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto *param = new QHBoxLayout;
    param->addWidget(Label1);
    param->addWidget(EdtParam);
    param->addWidget(ChkAll);
    param->addStretch();
    auto *filter = new QVBoxLayout(GroupBox1);
    filter->addWidget(RadioGroup1);
    filter->addLayout(param);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BBtnCancel);
    auto *form = new QVBoxLayout(this);
    form->addWidget(GroupBox1);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);

    BBtnOK->setDefault(true);
    connect(BBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // idClicked fires on user clicks but not on setChecked, so code that checks a button itself
    // must call RadioGroup1Click too.
    connect(RadioButtons, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
}

void TStatOptionsDialog::FormClose()
{
    if (ChkAll->isChecked())
        EdtParam->setText(QStringLiteral("0"));
}

int TStatOptionsDialog::ItemIndex() const
{
    return RadioButtons->checkedId();
}

QString TStatOptionsDialog::ItemCaption() const
{
    // checkedButton is null while no button is checked, so this needs one item to be checked.
    return RadioButtons->checkedButton()->text();
}

void TStatOptionsDialog::done(int result)
{
    // FormClose runs before QDialog::done, so the edit already holds 0 when the caller regains
    // control.
    FormClose();
    QDialog::done(result);
}

void TStatOptionsDialog::reject()
{
    done(mrCancel);
}
