#include "app/about_vantoril_dlg.h"

#include "platform/core/long_lived.h"

namespace {

const char *const kVantorilAboutCaption = "About Vantoril";
const char *const kVantorilProduct = "Vantoril";
const char *const kVantorilVersion = "Έκδοση : 2.4";
const char *const kVantorilComments = "Συστήματα και αναπτύγματα στηλών για τα κουπόνια του ΟΠΑΠ.";

} // namespace

TAboutVantorilDlg::TAboutVantorilDlg(QWidget *parent)
    : TAboutBox(kVantorilAboutCaption, kVantorilProduct, kVantorilVersion, kVantorilComments, parent)
{
}

TAboutVantorilDlg *AboutVantorilDlg()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TAboutVantorilDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TAboutVantorilDlg; });
}
