/*
 * Edits the countries table (Krath) in a grid and navigator wired by LinkEditor, with a picture
 * control bound to the same record's Flag field and a button that loads a flag from a picture
 * file. Each non-spontaneous showing opens the table if it is closed and locks the grid again.
 * Pressing the navigator's edit or insert button unlocks it. Closing goes through done, which lets
 * the dialog close only when AskToEndPendingEdit accepts the table's pending change. KrathForm
 * hands out one instance, made on its first call.
 */
#include "editors/ui/krath_form.h"

#include "data/data_module.h"
#include "editors/pending_edit.h"
#include "editors/ui/reference_editor_parts.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_image.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/window_placement.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QShowEvent>
#include <QToolButton>

using namespace tav::editors;

namespace {

const QString KrathCaption = QStringLiteral("Εισαγωγή Κρατών");
const QString NameTitle = QStringLiteral("Όνομα Κράτους");
const QString CodeTitle = QStringLiteral("Κωδικός");
const QString CurrencyTitle = QStringLiteral("Νόμισμα");
const QString FlagButtonHint = QStringLiteral("Σημαία");
// Metafiles stay in the list so that a user who has one is told why it does not load.
const QString PictureFilter =
    QStringLiteral("All (*.bmp *.ico *.png *.jpg *.jpeg *.emf *.wmf);;"
                   "Bitmaps (*.bmp);;Icons (*.ico);;PNG (*.png);;JPEG (*.jpg *.jpeg);;"
                   "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");
// The %s is filled with the chosen file name by Format in LoadFlagPicture.
const QString UnreadablePicture =
    QStringLiteral("Το αρχείο %s δεν περιέχει εικόνα που μπορεί να διαβάσει το πρόγραμμα.\n"
                   "Η σημαία φορτώνεται από αρχεία BMP, ICO, PNG ή JPEG.");

} // namespace

TKrathForm::TKrathForm(QWidget *parent)
    : QDialog(parent), DataSource1(new TDataSource(this)), DBNavigator1(new TDBNavigator(this)),
      DBGrid1(new TDBGrid(this)), DBImage1(new TDBImage(this)), SpeedButton1(new QToolButton(this)),
      OpenPictureDialog1(this,
                         [](QFileDialog &dialog) {
                             // Only a file that exists can be chosen, so LoadFlagPicture is handed
                             // a real path and a refusal there means the content could not be
                             // read.
                             dialog.setFileMode(QFileDialog::ExistingFile);
                             dialog.setNameFilter(PictureFilter);
                         }),
      ImageList1(NavigatorImageList(*this))
{
    setWindowTitle(KrathCaption);
    MaximiseWhenShown(*this);
    // The navigator set has no delete button, and false leaves the grid without dgConfirmDelete.
    LinkEditor(*DataSource1, TavrolinDM().Krath, *DBNavigator1,
               {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbEdit, nbPost, nbCancel, nbRefresh}, *DBGrid1,
               {{QStringLiteral("Name"), NameTitle},
                {QStringLiteral("Kode"), CodeTitle},
                {QStringLiteral("Nomisma"), CurrencyTitle}},
               false);
    // Routes every navigator click to DBNavigatorClick, which is where the grid's read-only lock
    // is lifted.
    DBNavigator1->OnClick = [this](TNavigateBtn button) { DBNavigatorClick(button); };
    // The image follows DataSource1, so moving to another country in the grid shows that country's
    // flag.
    DBImage1->SetDataSource(DataSource1);
    DBImage1->SetDataField(QStringLiteral("Flag"));
    // Stretch scales any flag to the fixed 160 by 100 box, whatever the picture's own size.
    DBImage1->SetStretch(true);
    DBImage1->setFixedSize(160, 100);
    SpeedButton1->setIcon(StandardIcon(*this, QStyle::SP_DialogOpenButton));
    SpeedButton1->setToolTip(FlagButtonHint);
    connect(SpeedButton1, &QToolButton::clicked, this, &TKrathForm::SpeedButton1Click);

    // The grid spans rows 1 to 3 of column 0; the image and the button sit in rows 1 and 2 of
    // column 1. Stretching column 0 and row 3 gives all spare room to the grid and keeps the flag
    // at the top right.
    auto *layout = new QGridLayout(this);
    layout->addWidget(DBNavigator1, 0, 0, Qt::AlignLeft);
    layout->addWidget(DBGrid1, 1, 0, 3, 1);
    layout->addWidget(DBImage1, 1, 1);
    layout->addWidget(SpeedButton1, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);
}

void TKrathForm::FormShow()
{
    TTable &krath = TavrolinDM().Krath;
    // Opened only when closed, so a later showing keeps the cursor where the user left it.
    if (!krath.Active())
        krath.Open();
    // Each showing takes typing only after the edit button.
    DBGrid1->SetReadOnly(true);
    SetNavigatorGlyphs(*DBNavigator1, ImageList1);
}

void TKrathForm::DBNavigatorClick(TNavigateBtn Button)
{
    // The grid guards the stored countries against stray typing; a new country is typed in it.
    if (Button == nbEdit || Button == nbInsert)
        DBGrid1->SetReadOnly(false);
}

void TKrathForm::SpeedButton1Click()
{
    // A cancelled dialog or an empty selection leaves the flag untouched.
    if (OpenPictureDialog1->exec() != QDialog::Accepted || OpenPictureDialog1->selectedFiles().isEmpty())
        return;
    LoadFlagPicture(OpenPictureDialog1->selectedFiles().constFirst());
}

bool TKrathForm::LoadFlagPicture(const QString &fileName)
{
    // On success the caller gets true. On failure the message names the file and the stored flag
    // is not changed.
    if (DBImage1->LoadPicture(fileName))
        return true;
    MessageDlg(Format(UnreadablePicture, {fileName}), mtError, {mbOK});
    return false;
}

void TKrathForm::done(int result)
{
    // When AskToEndPendingEdit returns false, the dialog stays open with the change still in the
    // table.
    if (AskToEndPendingEdit(TavrolinDM().Krath))
        QDialog::done(result);
}

void TKrathForm::showEvent(QShowEvent *event)
{
    // Spontaneous show events, such as a restore after minimising, skip FormShow, so the grid
    // keeps the unlocked state it had.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TKrathForm *KrathForm()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TKrathForm *form = nullptr;
    return LongLived(form, [] { return new TKrathForm; });
}
