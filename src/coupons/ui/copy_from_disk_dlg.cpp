/*
 * A dialog that copies coupon files from drive A: into the program, showing progress on a vertical
 * bar and the current file name in a label. BtnStartClick first checks that drive A: has a disk,
 * then runs CopyKupFromDisk with a callback that updates the bar and label after each step. When
 * the copy ends, the dialog reports either success or the failures it got back. CopyFromDiskDlg
 * returns a single long-lived dialog.
 */
#include "coupons/ui/copy_from_disk_dlg.h"

#include "coupons/kup_download.h"
#include "platform/core/drive.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/progress_bar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::coupons;

namespace {

const char *const kBackground = ":/MYBITMAP.png";
const char *const kNotReady =
    "Δεν είναι δυνατή η πρόσβαση στο Α:\\ (%1)\nΗ συσκευή δεν είναι έτοιμη.Βεβαιωθήτε ότι "
    "έχετε τοποθετήσει δισκέτα στο Α:\\";
const char *const kNoRemovable = "δεν βρέθηκε αφαιρούμενος δίσκος";

} // namespace

TCopyFromDiskDlg::TCopyFromDiskDlg(QWidget *parent)
    : QDialog(parent), Image1(new QLabel(this)), Label1(new QLabel(this)), ProgBar(new TProgressBar(this)),
      BtnStart(new QPushButton(QString::fromUtf8("Ε&ΚΚΙΝΗΣΗ"), this)),
      BtnBack(new QPushButton(QString::fromUtf8("&ΕΠΙΣΤΡΟΦΗ"), this))
{
    setWindowTitle(QString::fromUtf8("ΑΝΤΙΓΡΑΦΗ ΑΠΟ ΔΙΣΚΕΤΑ"));
    // The background picture is read from the application's resources.
    Image1->setPixmap(QPixmap::fromImage(ReadPicture(QString::fromUtf8(kBackground), "png")));
    Image1->setScaledContents(true);
    Image1->setMinimumSize(240, 120);
    ProgBar->setOrientation(Qt::Vertical);
    ProgBar->SetStep(1);

    auto *picture = new QHBoxLayout;
    picture->addWidget(Image1, 1);
    picture->addWidget(ProgBar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnStart);
    buttons->addWidget(BtnBack);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(picture, 1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);

    connect(BtnStart, &QPushButton::clicked, this, &TCopyFromDiskDlg::BtnStartClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopyFromDiskDlg::BtnStartClick()
{
    ProgBar->SetMin(0);
    // A maximum of 0 stays until the first progress step sets the real total.
    ProgBar->SetMax(0);
    ProgBar->SetPosition(0);
    if (!DiskInDrive(QLatin1Char('A'))) {
        // The drive is a folder here: the message says which one was looked at.
        const QString folder = DriveFolder(QLatin1Char('A'));
        // An empty folder means no removable disk was found, and the message says so instead of
        // naming a folder.
        MessageDlg(QString::fromUtf8(kNotReady).arg(folder.isEmpty() ? QString::fromUtf8(kNoRemovable)
                                                                     : QDir::toNativeSeparators(folder)),
                   mtError, {mbOK});
        return;
    }
    // A coupon that could not be copied is reported, with why, instead of being passed over as done.
    const QList<FileCopyFailure> failures = CopyKupFromDisk([this](const TDiskCopyProgress &step) {
        ProgBar->SetMax(step.total);
        ProgBar->SetPosition(step.done);
        Label1->setText(step.file.isEmpty() ? QString()
                                            : QString::fromUtf8("Αντιγραφή του Α:\\") + step.file);
        // repaint draws the label at once, while the copy is still running.
        Label1->repaint();
    });
    Label1->clear();
    if (failures.isEmpty()) {
        MessageDlg(QString::fromUtf8("Η αντιγραφή ολοκληρώθηκε."), mtInformation, {mbOK});
        return;
    }
    // At most ten failures are listed. For example, 13 failures give ten lines plus "και άλλα 3".
    constexpr qsizetype kFailuresShown = 10;
    QString message = QString::fromUtf8("Παρουσιάστηκε σφάλμα.");
    for (qsizetype n = 0; n < std::min(kFailuresShown, failures.size()); ++n)
        message += QLatin1Char('\n') + QDir::toNativeSeparators(failures[n].file) + QStringLiteral(": ") +
                   failures[n].reason;
    if (failures.size() > kFailuresShown)
        message += QLatin1Char('\n') + QString::fromUtf8("και άλλα %1").arg(failures.size() - kFailuresShown);
    MessageDlg(message, mtError, {mbOK});
}

TCopyFromDiskDlg *CopyFromDiskDlg()
{
    // Destroyed only by a test's reset: a window must not outlive the application object.
    static TCopyFromDiskDlg *dialog = nullptr;
    // The static pointer keeps one dialog, made on first use and reused afterwards.
    return LongLived(dialog, [] { return new TCopyFromDiskDlg; });
}
