/*
 * A modal dialog that asks which languages and kinds of file to create, and under which file name.
 * The constructor creates the boxes with their first ticks, groups them with NewGroup, and lays
 * out the two groups, the name row and the buttons. ExecuteSave fills in the proposed name, runs
 * the dialog and returns mrOk or mrCancel. Afterwards callers read the ticks through
 * LanguageTicked and ExportOptions, which hand the boxes to the shared helpers. FileSaveForm keeps
 * one instance in a static pointer.
 */
#include "shared/file_save_form.h"

#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "shared/dialog_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::shared::NewCheckBox;
using tav::shared::NewGroup;

namespace {

const char *const kCaption = "Επιλογή Δημιουργίας Αρχείων";
const char *const kLanguage = "Γλώσσα";
const char *const kGreek = "Ελληνικά";
const char *const kEnglish = "Αγγλικά";
const char *const kItalian = "Ιταλικά";
const char *const kKind = "Είδος Αρχείου";
const char *const kText = "Αρχείο Κειμένου";
const char *const kPage = "Σελίδα Internet";
const char *const kQXpress = "Κείμενο για QXpress";
const char *const kName = "Όνομα Αρχείου :";
const char *const kOk = "&OK";
const char *const kCancel = "&Άκυρο";

} // namespace

// Greek, English, Italian and the page kind start ticked, while the text and QXpress kinds start
// unticked. Later ExecuteSave calls only set the name, so ticks the user changed stay for the next
// run.
TFileSaveForm::TFileSaveForm(QWidget *parent)
    : QDialog(parent), CheckBoxGR(NewCheckBox(kGreek, true, this)),
      CheckBoxEn(NewCheckBox(kEnglish, true, this)), CheckBoxIt(NewCheckBox(kItalian, true, this)),
      CheckBoxTxt(NewCheckBox(kText, false, this)), CheckBoxHtm(NewCheckBox(kPage, true, this)),
      CheckBoxDoc(NewCheckBox(kQXpress, false, this)), NameLabel(new QLabel(QString::fromUtf8(kName), this)),
      FNameEdit(new QLineEdit(this)), OkBtn(new QPushButton(QString::fromUtf8(kOk), this)),
      CancelBtn(new QPushButton(QString::fromUtf8(kCancel), this))
{
    setObjectName(QStringLiteral("FileSaveForm"));
    setWindowTitle(QString::fromUtf8(kCaption));
    LanguageGroup = NewGroup(kLanguage, {CheckBoxGR, CheckBoxEn, CheckBoxIt}, this);
    KindGroup = NewGroup(kKind, {CheckBoxTxt, CheckBoxHtm, CheckBoxDoc}, this);
    NameLabel->setBuddy(FNameEdit);
    // As the default button, OK is what Enter presses from the name field, so Enter ends the
    // dialog with mrOk.
    OkBtn->setDefault(true);

    auto *groups = new QHBoxLayout;
    groups->addWidget(LanguageGroup);
    groups->addWidget(KindGroup);
    auto *name = new QHBoxLayout;
    name->addWidget(NameLabel);
    name->addWidget(FNameEdit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(name);
    layout->addLayout(buttons);
    // A fixed dialog border: the dialog keeps the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Ending with mrOk and mrCancel instead of accept and reject makes exec return the modal
    // result codes that callers compare against.
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TFileSaveForm::ExecuteSave(const QString &FileName)
{
    FNameEdit->setText(FileName);
    FNameEdit->setFocus();
    return exec();
}

void TFileSaveForm::reject()
{
    // Escape and the window's close button go through reject, so they also end with mrCancel
    // rather than QDialog::Rejected.
    done(mrCancel);
}

TFileSaveForm *FileSaveForm()
{
    static TFileSaveForm *form = nullptr;
    // The static pointer persists between calls, and it is handed to LongLived together with a
    // factory that builds the form.
    return LongLived(form, [] { return new TFileSaveForm; });
}

bool TFileSaveForm::LanguageTicked(tav::report::TExportLanguage language) const
{
    return tav::shared::LanguageTicked(language, CheckBoxGR, CheckBoxEn, CheckBoxIt);
}

tav::report::TExportOptions TFileSaveForm::ExportOptions() const
{
    // The name field is read at call time, so a name the user edited in the dialog is the one that
    // goes into the options.
    return tav::shared::ExportOptions(CheckBoxGR, CheckBoxEn, CheckBoxIt, CheckBoxTxt, CheckBoxHtm,
                                      CheckBoxDoc, FNameEdit->text());
}
