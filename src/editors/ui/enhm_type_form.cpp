/*
 * Builds the dialog that describes the column layout of a text result file: four groups of start
 * and length boxes (date, home team, away team, score), format lists for the date and the score,
 * and two check boxes. Layout() reads every box into a TResultLayout and SetLayout() writes one
 * back, so the file actions work on that struct rather than on the widgets. Opening starts from
 * the current boxes, lets ReadLayoutFileLines fill what it can, and always puts the result back.
 * Saving turns the current Layout() into lines and writes them. Both file actions report their
 * errors through ShowingErrors, and EnhmTypeForm() hands out one dialog for the whole run.
 */
#include "editors/ui/enhm_type_form.h"

#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/core/text_file.h"
#include "platform/ui/showing_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

using namespace tav::editors;

namespace {

const char kEnhmTypeCaption[] = "Τύπος Ενημέρωσης";
const char kEnhmTypeFilter[] = "Τύποι Ενημέρωσης (*.fte)";
const char kFrom[] = "Από Θέση :";
const char kLength[] = "Μήκος :";
const char kFormat[] = "Μορφή";
const char *const kDateTypes[] = {"ηη/μμ/εεεε", "μμ/ηη/εεεε", "μμμ ηη, εεεε", "ηη gennaio εεεε",
                                  "dddd d mmmm "};
const char *const kScoreTypes[] = {"nn - nn", "[n] - [n]", "n - n"};

// The open and save dialogs share this setup and differ only in mode: open accepts only an
// existing file, while save accepts any name and adds "fte" when the user types no suffix.
TLazyFileDialog::Setup LayoutDialogSetup(QFileDialog::AcceptMode mode)
{
    return [mode](QFileDialog &dialog) {
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setNameFilter(QString::fromUtf8(kEnhmTypeFilter));
        dialog.setDefaultSuffix(QStringLiteral("fte"));
        // Where the program keeps the layout of its own result files.
        dialog.setDirectory(LayoutFolder());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    };
}

// A group of a start box, a length box and, for the date and the score, a format choice.
QGroupBox *Group(const char *caption, QLineEdit *start, QLineEdit *length, QComboBox *format, QWidget *parent)
{
    auto *group = new QGroupBox(QString::fromUtf8(caption), parent);
    auto *form = new QFormLayout(group);
    form->addRow(QString::fromUtf8(kFrom), start);
    form->addRow(QString::fromUtf8(kLength), length);
    // Only the date and score groups get a format row; the home and away groups pass nullptr.
    if (format)
        form->addRow(QString::fromUtf8(kFormat), format);
    return group;
}

} // namespace

TEnhmTypeForm::TEnhmTypeForm(QWidget *parent)
    : QDialog(parent), DateStart(new QLineEdit(this)), DateLen(new QLineEdit(this)),
      DateType(new QComboBox(this)),
      DateDivision(new QCheckBox(QString::fromUtf8("Χωρίζει Αγωνιστικές"), this)),
      GhpStart(new QLineEdit(this)), GhpLen(new QLineEdit(this)), FilStart(new QLineEdit(this)),
      FilLen(new QLineEdit(this)), ScoreStart(new QLineEdit(this)), ScoreLen(new QLineEdit(this)),
      ScoreType(new QComboBox(this)),
      LineDivision(new QCheckBox(QString::fromUtf8("Αγωνιστικές χωρίζονται με γραμμή"), this)),
      Button1(new QPushButton(QString::fromUtf8("Άνοιγμα"), this)),
      Button2(new QPushButton(QString::fromUtf8("Σώσιμο"), this)),
      BitBtn1(new QPushButton(QString::fromUtf8("OK"), this)),
      BitBtn2(new QPushButton(QString::fromUtf8("Άκυρο"), this)),
      OpenDialog(this, LayoutDialogSetup(QFileDialog::AcceptOpen)),
      SaveDialog(this, LayoutDialogSetup(QFileDialog::AcceptSave))
{
    setObjectName(QStringLiteral("EnhmTypeForm"));
    setWindowTitle(QString::fromUtf8(kEnhmTypeCaption));
    for (const char *caption : kDateTypes)
        DateType->addItem(QString::fromUtf8(caption));
    for (const char *caption : kScoreTypes)
        ScoreType->addItem(QString::fromUtf8(caption));
    // With no item selected, Layout() reports -1 for the format until the user or a loaded layout
    // picks one.
    DateType->setCurrentIndex(-1);
    ScoreType->setCurrentIndex(-1);

    QGroupBox *date = Group("Ημερομηνία", DateStart, DateLen, DateType, this);
    // Group always gives the box a QFormLayout, so this cast holds; the check box becomes a
    // full-width row under the date format.
    static_cast<QFormLayout *>(date->layout())->addRow(DateDivision);
    auto *groups = new QHBoxLayout;
    groups->addWidget(date);
    groups->addWidget(Group("Γηπεδούχος", GhpStart, GhpLen, nullptr, this));
    groups->addWidget(Group("Φιλοξενούμενη", FilStart, FilLen, nullptr, this));
    groups->addWidget(Group("Σκόρ", ScoreStart, ScoreLen, ScoreType, this));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LineDivision);
    bottom->addStretch(1);
    for (QPushButton *button : {Button1, Button2, BitBtn1, BitBtn2})
        bottom->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    BitBtn1->setDefault(true);

    // The size is fixed first so that rect() gives the final size when the dialog is centred; with
    // no primary screen it keeps its default position.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(Button1, &QPushButton::clicked, this, &TEnhmTypeForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEnhmTypeForm::Button2Click);
    // The dialog's result is the mrOk or mrCancel code, not QDialog::Accepted or Rejected.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TResultLayout TEnhmTypeForm::Layout() const
{
    TResultLayout layout;
    layout.DateStart = DateStart->text();
    layout.DateLen = DateLen->text();
    layout.GhpStart = GhpStart->text();
    layout.GhpLen = GhpLen->text();
    layout.FilStart = FilStart->text();
    layout.FilLen = FilLen->text();
    layout.ScoreStart = ScoreStart->text();
    layout.ScoreLen = ScoreLen->text();
    // The format is stored as the position in kDateTypes or kScoreTypes, so changing the order of
    // those arrays changes the meaning of stored layouts.
    layout.DateType = DateType->currentIndex();
    layout.ScoreType = ScoreType->currentIndex();
    layout.DateDivision = DateDivision->isChecked();
    layout.LineDivision = LineDivision->isChecked();
    return layout;
}

void TEnhmTypeForm::SetLayout(const TResultLayout &layout)
{
    DateStart->setText(layout.DateStart);
    DateLen->setText(layout.DateLen);
    GhpStart->setText(layout.GhpStart);
    GhpLen->setText(layout.GhpLen);
    FilStart->setText(layout.FilStart);
    FilLen->setText(layout.FilLen);
    ScoreStart->setText(layout.ScoreStart);
    ScoreLen->setText(layout.ScoreLen);
    DateType->setCurrentIndex(layout.DateType);
    ScoreType->setCurrentIndex(layout.ScoreType);
    DateDivision->setChecked(layout.DateDivision);
    LineDivision->setChecked(layout.LineDivision);
}

void TEnhmTypeForm::Button1Click()
{
    // If the dialog is cancelled or nothing is selected, the caption and the boxes stay as they
    // were.
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return;
    const QString path = OpenDialog->selectedFiles().constFirst();
    // A read failure becomes a message box here instead of leaving the click handler.
    ShowingErrors([&] { OpenLayoutFile(path); });
}

void TEnhmTypeForm::Button2Click()
{
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    const QString path = SaveDialog->selectedFiles().constFirst();
    ShowingErrors([&] { SaveLayoutFile(path); });
}

// The boxes read before a line that is no number keep their new values.
void TEnhmTypeForm::OpenLayoutFile(const QString &path)
{
    // The caption changes before reading, so it shows the path even when the file cannot be read.
    setWindowTitle(path);
    // Starting from the current boxes means any field the file does not reach keeps its value on
    // screen.
    TResultLayout layout = Layout();
    // The guard runs on a normal return and on an exception alike. For example, if the third line
    // fails to parse, the values from the first two lines still reach the boxes.
    const auto show = qScopeGuard([&] { SetLayout(layout); });
    ReadLayoutFileLines(ReadTextLines(path), layout);
}

void TEnhmTypeForm::SaveLayoutFile(const QString &path)
{
    setWindowTitle(path);
    // The caption is set before writing, so it names the path even when the write fails.
    WriteTextLines(path, LayoutFileLines(Layout()));
}

TEnhmTypeForm *EnhmTypeForm()
{
    // LongLived creates the dialog on the first call and returns the same one afterwards.
    static TEnhmTypeForm *form = nullptr;
    return LongLived(form, [] { return new TEnhmTypeForm; });
}
