/*
 * An about box that reads a program file's version each time the program shows it and puts that
 * version on the version line. The version resource is held only while the box is open: FormShow
 * makes it, and done() releases it through FormClose. AboutDlgA keeps one instance for the
 * program's life.
 */
#include "app/about_dlg_a.h"

#include "app/version_info.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"

#include <QLabel>
#include <QShowEvent>

namespace {

const char *const kTavrolinAboutCaption = "Γενικά για το πρόγραμμα";
const char *const kTavrolinProduct = "Tavrolin";
const char *const kTavrolinVersionCaption = "Έκδοση :";
const char *const kTavrolinVersionPrefix = "Έκδοση : ";
const char *const kTavrolinComments = "Βάση δεδομένων και αναλύσεις αποτελεσμάτων ποδοσφαίρου και κουπονιών.";

} // namespace

TAboutDlgA::TAboutDlgA(const QString &programFile, QWidget *parent)
    : TAboutBox(kTavrolinAboutCaption, kTavrolinProduct, kTavrolinVersionCaption, kTavrolinComments, parent),
      programFile_(programFile)
{
}

TAboutDlgA::~TAboutDlgA() = default;

void TAboutDlgA::FormShow()
{
    try {
        verInfo_ = std::make_unique<TVerInfoRes>(programFile_);
    } catch (const EVerInfoError &error) {
        // When the version cannot be read, the version line keeps the caption text given to the
        // base class.
        ApplicationMessageBox(error.Message(), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    Version->setText(kTavrolinVersionPrefix + verInfo_->GetFileVersionText());
    Version->adjustSize();
}

void TAboutDlgA::FormClose()
{
    verInfo_.reset();
}

void TAboutDlgA::done(int result)
{
    // OK, cancel and close all end the dialog here, so the version resource is released before the
    // base class hides the window.
    FormClose();
    TAboutBox::done(result);
}

void TAboutDlgA::showEvent(QShowEvent *event)
{
    // Only shows the program asks for reread the version; a spontaneous show, such as restoring a
    // minimized window, keeps the text already shown.
    if (!event->spontaneous())
        FormShow();
    TAboutBox::showEvent(event);
}

TAboutDlgA *AboutDlgA()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TAboutDlgA *dialog = nullptr;
    return LongLived(dialog, [] { return new TAboutDlgA; });
}
