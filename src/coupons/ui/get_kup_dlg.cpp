/*
 * Downloads the coupon files from the server and shows progress in two places. This dialog's bar
 * counts the bytes of the current transfer, and the shared progress window counts files and offers
 * the cancel. BtnStartClick drives a whole run through DownloadKupFiles, giving it callbacks for
 * each file, each packet and the stop check. It then turns the result into a report of anything
 * left undone. Only a run that finishes without an error or a stop closes the dialog and opens the
 * counter page.
 */
#include "coupons/ui/get_kup_dlg.h"

#include "coupons/kup_download.h"
#include "platform/core/errors.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/shell.h"
#include "platform/ui/application.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/progress_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

using namespace tav::coupons;

namespace {

int ClampToInt(qint64 value)
{
    // Progress bars take int, so byte counts saturate and a negative total becomes 0. For example,
    // 3000000000 gives 2147483647.
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

// A name as the server sent it may hold anything: it is shown short and with its control
// characters made visible.
QString ShownKupName(const QString &name)
{
    // A 75-character name shows its first 60 characters followed by an ellipsis; a name of 60 or
    // fewer is shown whole.
    constexpr qsizetype kShownLength = 60;
    QString shown = name.left(kShownLength);
    // Tabs, newlines and other control characters each become '?', so a name cannot break the
    // lines of the message.
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return name.size() > kShownLength ? shown + QStringLiteral("…") : shown;
}

// What a run that did not bring every coupon of the index says; empty when it brought them all.
QString KupDownloadShortfall(const TKupDownloadResult &result, const TKupDownloadLimits &limits)
{
    // At most ten refused names are listed. For example, 13 refusals list ten names followed by
    // "and 3 others".
    constexpr qsizetype kNamesShown = 10;
    QStringList lines;
    if (result.Stopped)
        lines.append(QString::fromUtf8("Η λήψη των κουπονιών διακόπηκε."));
    if (!result.Refused.isEmpty()) {
        QStringList names;
        for (qsizetype n = 0; n < std::min(kNamesShown, result.Refused.size()); ++n)
            names.append(QLatin1Char('"') + ShownKupName(result.Refused.at(n)) + QLatin1Char('"'));
        if (result.Refused.size() > kNamesShown)
            names.append(QString::fromUtf8("και άλλα %1").arg(result.Refused.size() - kNamesShown));
        lines.append(QString::fromUtf8("Δεν αποθηκεύτηκαν κουπόνια με μη αποδεκτό όνομα αρχείου: ") +
                     names.join(QString::fromUtf8(", ")));
    }
    if (result.LeftOut > 0)
        lines.append(
            QString::fromUtf8("Το ευρετήριο έχει περισσότερα από %1 κουπόνια: τα υπόλοιπα %2 δεν ελήφθησαν.")
                .arg(limits.Coupons)
                .arg(result.LeftOut));
    // The limit is shown in whole megabytes, rounded down; for example, 5242880 bytes shows as 5.
    if (result.IndexCut)
        lines.append(QString::fromUtf8("Το ευρετήριο ξεπερνά τα %1 MB: το υπόλοιπό του δεν διαβάστηκε.")
                         .arg(limits.IndexBytes / (1024 * 1024)));
    // With no line added the run was complete. The received count is appended only to a report
    // that already has content.
    if (lines.isEmpty())
        return QString();
    lines.append(QString::fromUtf8("Ελήφθησαν %1 κουπόνια.").arg(result.Landed));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TGetKupDlg::TGetKupDlg(QWidget *parent)
    : QDialog(parent), GroupBox1(new QGroupBox(QString::fromUtf8("ΕΛΕΓΧΟΣ ΓΙΑ"), this)),
      ChkKup(new QCheckBox(QString::fromUtf8("Νέα Κουπόνια"), GroupBox1)),
      ChkUpdate(new QCheckBox(QString::fromUtf8("Αναβαθμίσεις του προγράμματος"), GroupBox1)),
      ProgBar(new TProgressBar(this)), Label1(new QLabel(this)),
      BtnStart(new QPushButton(QString::fromUtf8("Ε&ΚΚΙΝΗΣΗ"), this)),
      BitBtn1(new QPushButton(QString::fromUtf8("&ΕΠΙΣΤΡΟΦΗ"), this))
{
    setWindowTitle(QString::fromUtf8("ΛΗΨΗ ΚΟΥΠΟΝΙΩΝ ΑΠΟ ΤΟ INTERNET"));
    ChkKup->setChecked(true);
    ChkUpdate->setEnabled(false);
    auto *checks = new QVBoxLayout(GroupBox1);
    checks->addWidget(ChkKup);
    checks->addWidget(ChkUpdate);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnStart);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProgBar);
    layout->addWidget(Label1);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    connect(BtnStart, &QPushButton::clicked, this, &TGetKupDlg::BtnStartClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TGetKupDlg::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TGetKupDlg::FormShow()
{
    // Each opening starts with an empty label and a 0..1 bar, so no figures remain from the
    // previous run.
    Label1->clear();
    ProgBar->SetMin(0);
    ProgBar->SetMax(1);
    ProgBar->SetPosition(0);
}

void TGetKupDlg::NMHTTP1PacketRecvd(qint64 received, qint64 total)
{
    ProgBar->SetMin(0);
    // The maximum is kept at least 1, so an unknown or zero total still gives a valid range. The
    // label likewise shows a negative total as 0.
    ProgBar->SetMax(std::max(1, ClampToInt(total)));
    ProgBar->SetPosition(ClampToInt(received));
    Label1->setText(
        QString::fromUtf8("Έχουν ληφθεί %1 bytes από %2").arg(received).arg(std::max<qint64>(total, 0)));
}

void TGetKupDlg::BtnStartClick()
{
    // The check only informs: the download goes ahead after the message either way.
    if (!IsDialUpConnected())
        MessageDlg(QString::fromUtf8("Παρακαλώ βεαιωθήτε ότι είστε συνδεδεμένος με το Internet"),
                   mtInformation, {mbOK});
    // Disabled so that a second click cannot start a nested run while events are processed during
    // the download.
    BtnStart->setEnabled(false);
    TProgressDlg *progress = ProgressDlg();
    // The guard runs on every exit below, including the error and stopped returns. It hides the
    // progress window and enables Start again.
    const auto restore = qScopeGuard([this, progress] {
        progress->hide();
        BtnStart->setEnabled(true);
    });
    // Reset so that a cancel left over from the previous run does not stop this one at once, since
    // the stop callback reads this result.
    progress->SetModalResult(mrNone);
    progress->setWindowTitle(windowTitle());
    progress->ProgBar->SetMin(0);
    progress->ProgBar->SetMax(1);
    progress->ProgBar->SetPosition(0);
    progress->Label1->clear();
    progress->show();
    TKupDownloadResult result;
    try {
        result =
            DownloadKupFiles({[this, progress](const QString &name, int done, int total) {
                                  // Each new file resets this dialog's byte bar. The progress
                                  // window's bar counts files, with its maximum kept at least 1.
                                  ProgBar->SetPosition(0);
                                  progress->ProgBar->SetMax(std::max(1, total));
                                  progress->ProgBar->SetPosition(done);
                                  progress->Label1->setText(QString::fromUtf8("Λήψη ") + ShownKupName(name));
                                  // Pending events are processed so both windows repaint and a
                                  // click on the progress window's cancel can register.
                                  ProcessMessages();
                              },
                              [this](qint64 received, qint64 total) { NMHTTP1PacketRecvd(received, total); },
                              [progress] { return progress->ModalResult() == mrCancel; }});
    } catch (const Exception &error) {
        // An error ends the run with two messages and leaves this dialog open, without any
        // shortfall report.
        MessageDlg(error.Message(), mtError, {mbOK});
        MessageDlg(QString::fromUtf8("Παρουσιάστηκε σφάλμα στη λήψη κουπονιών"), mtError, {mbOK});
        return;
    }
    const QString shortfall = KupDownloadShortfall(result, TKupDownloadLimits());
    // A stopped run always has a non-empty shortfall, because its first line says so. It is shown
    // as a warning, and the dialog stays open without opening any page.
    if (result.Stopped) {
        MessageDlg(shortfall, mtWarning, {mbOK});
        return;
    }
    if (!shortfall.isEmpty())
        MessageDlg(shortfall, mtWarning, {mbOK});
    else
        MessageDlg(QString::fromUtf8("Ολοκληρώθηκε η λήψη των κουπονιών. Καλή περιήγηση..."), mtInformation,
                   {mbOK});
    // Reached only by a run that was neither stopped nor failed, with or without a shortfall
    // warning.
    accept();
    OpenDocument(CouponServerAddress(QStringLiteral("/count-tavrolin.html")).toString());
}

TGetKupDlg *GetKupDlg()
{
    // Destroyed only by a test's reset: a window must not outlive the application object.
    static TGetKupDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TGetKupDlg; });
}
