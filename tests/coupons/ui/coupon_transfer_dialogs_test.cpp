/*
 * Drives the coupon download dialog and the copy-from-diskette dialog through their buttons, then
 * checks the messages shown, the label and progress bar, and which files land in the coupon
 * folder. GetKupDlgTest writes a local TestHttpServer's base URL into the registry as the coupon
 * server before each test. It also records every message box through MessageRecorder and captures
 * pages through OpenedPages instead of starting a browser. The download tests vary which listed
 * coupons the server serves, leaves unserved or never answers. The copy tests point drive A at a
 * folder under the test root through the registry, so a missing folder plays the part of a missing
 * diskette.
 */
#include "coupons/kup_download.h"
#include "coupons/ui/copy_from_disk_dlg.h"
#include "coupons/ui/get_kup_dlg.h"

#include "platform/core/message_recorder.h"
#include "platform/core/registry.h"
#include "platform/core/shell.h"
#include "platform/net/test_http_server.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/progress_dialog.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tav::coupons;

namespace {

// Records the pages the dialogs open instead of starting a browser.
class OpenedPages
{
public:
    // Installs a recording opener and keeps the one SetDocumentOpener hands back, which the
    // destructor puts back in place. The lambda captures this, so the object must outlive every
    // page opened while it is installed.
    OpenedPages()
        : previous_(SetDocumentOpener([this](const QString &page) {
              pages.append(page);
              return true;
          }))
    {
    }
    ~OpenedPages() { SetDocumentOpener(previous_); }

    QStringList pages;

private:
    // The opener that was in place before construction; restoring it keeps one test's recorder
    // from leaking into the next.
    DocumentOpener previous_;
};

class GetKupDlgTest : public testing::Test
{
protected:
    // The server's URL for an empty path becomes CouponServer under the General key, so every page
    // the dialog fetches, the welcome page included, comes from the test server.
    void SetUp() override
    {
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\General"))
            .WriteString(QString(), QStringLiteral("CouponServer"), server.Url(QString()).toString());
    }

    TestHttpServer server;
    MessageRecorder messages;
    // Declared last, so it is destroyed first and the earlier opener is back before the server
    // goes away.
    OpenedPages opened;
};

// Writes the folder as the A value of the Drives section; the copy dialog's drive message quotes
// it as the place of A:\.
void MapDriveA(const QString &folder)
{
    TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
        .WriteString(QStringLiteral("Drives"), QStringLiteral("A"), folder);
}

} // namespace

TEST_F(GetKupDlgTest, StartFetchesTheCouponsShowsTheBytesAndOpensTheWelcomePage)
{
    // An odd size makes the byte count checkable: the label must read 1464 of 1464 once the single
    // coupon is in.
    const QByteArray coupon(1464, 'k');
    server.Serve("/Coupon/Kouponia.html", "<a href=\"7_20040305_20040308.kup\">7</a><a href=\"end\">e</a>");
    server.Serve("/Coupon/7_20040305_20040308.kup", coupon, "application/octet-stream");
    TGetKupDlg &dialog = *GetKupDlg();
    dialog.show();
    // Before Start the label is empty, the coupon box is checked and the update box is disabled.
    EXPECT_TRUE(dialog.Label1->text().isEmpty());
    EXPECT_TRUE(dialog.ChkKup->isChecked());
    EXPECT_FALSE(dialog.ChkUpdate->isEnabled());

    // The checks below assume the whole run has finished by the time the click returns.
    QTest::mouseClick(dialog.BtnStart, Qt::LeftButton);

    EXPECT_EQ(messages.Last().text, "Ολοκληρώθηκε η λήψη των κουπονιών. Καλή περιήγηση...");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Label1->text(), "Έχουν ληφθεί 1464 bytes από 1464");
    EXPECT_EQ(dialog.ProgBar->Position(), dialog.ProgBar->Max());
    EXPECT_EQ(opened.pages, QStringList({server.Url("/count-tavrolin.html").toString()}));
    EXPECT_TRUE(QFile::exists(QDir(KouponiaFolder()).filePath("7_20040305_20040308.kup")));
    EXPECT_TRUE(dialog.BtnStart->isEnabled());
}

TEST_F(GetKupDlgTest, AFailedDownloadNamesItsCauseAndNeverReportsSuccess)
{
    // 7_x.kup is listed but never served, so its fetch fails.
    server.Serve("/Coupon/Kouponia.html", "<a href=\"7_x.kup\">7</a><a href=\"end\">e</a>");
    TGetKupDlg &dialog = *GetKupDlg();
    dialog.show();
    dialog.BtnStartClick();

    const QStringList texts = messages.Texts();
    ASSERT_GE(texts.size(), 2);
    // On failure, the last two messages are the per-file error naming 7_x.kup, then the general
    // error; all messages are printed to help diagnose.
    EXPECT_TRUE(texts.at(texts.size() - 2).contains("7_x.kup")) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.last(), "Παρουσιάστηκε σφάλμα στη λήψη κουπονιών");
    EXPECT_FALSE(texts.join('\n').contains("Ολοκληρώθηκε"));
    EXPECT_TRUE(opened.pages.isEmpty());
    // A failed run leaves the dialog open rather than accepted, and no file of the failed name is
    // kept.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.BtnStart->isEnabled());
    EXPECT_FALSE(QFile::exists(QDir(KouponiaFolder()).filePath("7_x.kup")));
}

TEST_F(GetKupDlgTest, RefusedNamesAreNamedAndTheLandedCouponsCounted)
{
    // The colon name comes first, so the refusal must not stop the valid coupon after it.
    server.Serve("/Coupon/Kouponia.html",
                 "<a href=\":evil.kup\">x</a><a href=\"7_x.kup\">7</a><a href=\"end\">e</a>");
    server.Serve("/Coupon/7_x.kup", QByteArray(100, 'k'), "application/octet-stream");
    server.Serve("/Coupon/:evil.kup", QByteArray(100, 'e'), "application/octet-stream");
    TGetKupDlg &dialog = *GetKupDlg();
    dialog.show();
    QTest::mouseClick(dialog.BtnStart, Qt::LeftButton);

    const QString all = messages.Texts().join('\n');
    EXPECT_FALSE(all.contains("Ολοκληρώθηκε")) << all.toStdString();
    // A single warning both quotes the refused name and counts the one coupon that did land.
    EXPECT_TRUE(messages.Last().text.contains("\":evil.kup\"")) << all.toStdString();
    EXPECT_TRUE(messages.Last().text.endsWith("Ελήφθησαν 1 κουπόνια.")) << all.toStdString();
    EXPECT_EQ(messages.Last().icon, mtWarning);
    EXPECT_TRUE(QFile::exists(QDir(KouponiaFolder()).filePath("7_x.kup")));
    // The refused name is neither fetched nor written anywhere, not even under the current
    // directory.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/:evil.kup"));
    EXPECT_FALSE(server.Requested().contains("/Coupon/:evil.kup"));
}

// The progress window's stop button ends the run while a coupon is on its way.
TEST_F(GetKupDlgTest, TheProgressWindowsStopButtonEndsTheRun)
{
    server.Serve("/Coupon/Kouponia.html", "<a href=\"1_a.kup\">1</a><a href=\"2_b.kup\">2</a>"
                                          "<a href=\"3_c.kup\">3</a><a href=\"end\">e</a>");
    server.Serve("/Coupon/1_a.kup", QByteArray(100, 'a'), "application/octet-stream");
    // Silent makes the server never answer 2_b.kup, so the run is left waiting on it.
    server.Silent("/Coupon/2_b.kup");
    server.OnRequest([](const QString &path) {
        if (path == "/Coupon/2_b.kup")
            QTimer::singleShot(0, [] { QTest::mouseClick(ProgressDlg()->BitBtn1, Qt::LeftButton); });
    });
    TGetKupDlg &dialog = *GetKupDlg();
    dialog.show();
    QTest::mouseClick(dialog.BtnStart, Qt::LeftButton);

    // The stop message counts only 1_a.kup; 3_c.kup is never asked for and no partial 2_b.kup
    // remains.
    EXPECT_EQ(messages.Last().text, "Η λήψη των κουπονιών διακόπηκε.\nΕλήφθησαν 1 κουπόνια.");
    EXPECT_FALSE(server.Requested().contains("/Coupon/3_c.kup"));
    EXPECT_FALSE(QFile::exists(QDir(KouponiaFolder()).filePath("2_b.kup")));
    EXPECT_TRUE(opened.pages.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    // The progress window is hidden after the stop, while the dialog stays open with Start enabled
    // again.
    EXPECT_FALSE(ProgressDlg()->isVisible());
    EXPECT_TRUE(dialog.BtnStart->isEnabled());
}

TEST(CopyFromDiskDlg, WithoutADiskTheDriveMessageIsShownAndNothingCopied)
{
    MessageRecorder messages;
    // The folder is never created, so drive A has nothing behind it.
    const QString absent = CurrentTestFolders().Root() + "/absent";
    MapDriveA(absent);
    CopyFromDiskDlg()->BtnStartClick();
    EXPECT_EQ(messages.Last().text, "Δεν είναι δυνατή η πρόσβαση στο Α:\\ (" +
                                        QDir::toNativeSeparators(absent) +
                                        ")\nΗ συσκευή δεν είναι έτοιμη.Βεβαιωθήτε "
                                        "ότι έχετε τοποθετήσει δισκέτα στο Α:\\");
    // Failing on the drive must not even create the coupon folder.
    EXPECT_FALSE(QDir(KouponiaFolder()).exists());
}

TEST(CopyFromDiskDlg, AnEmptyDisketteCopiesNothingAndIsDone)
{
    MessageRecorder messages;
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    MapDriveA(floppy);
    CopyFromDiskDlg()->BtnStartClick();
    // An empty diskette yields exactly one message, the completion, and an empty coupon folder.
    EXPECT_EQ(messages.Texts(), QStringList{"Η αντιγραφή ολοκληρώθηκε."});
    EXPECT_TRUE(QDir(KouponiaFolder()).entryList(QDir::Files).isEmpty());
}

TEST(CopyFromDiskDlg, StartCopiesTheDiskettesCouponsStepByStep)
{
    MessageRecorder messages;
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    MapDriveA(floppy);
    for (const char *name : {"1_a.kup", "2_b.kup", "3_c.kup"}) {
        QFile file(floppy + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("coupon");
    }
    TCopyFromDiskDlg &dialog = *CopyFromDiskDlg();
    dialog.show();
    QTest::mouseClick(dialog.BtnStart, Qt::LeftButton);

    EXPECT_EQ(messages.Last().text, "Η αντιγραφή ολοκληρώθηκε.");
    // One progress step per copied file: three files give a maximum and a final position of 3.
    EXPECT_EQ(dialog.ProgBar->Max(), 3);
    EXPECT_EQ(dialog.ProgBar->Position(), 3);
    EXPECT_TRUE(dialog.Label1->text().isEmpty());
    EXPECT_EQ(QDir(KouponiaFolder()).entryList(QDir::Files).size(), 3);
}

TEST(CopyFromDiskDlg, ACouponThatCannotBeCopiedIsReported)
{
    MessageRecorder messages;
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    MapDriveA(floppy);
    QFile file(floppy + "/1_a.kup");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("coupon");
    file.close();
    // A plain file where the coupon folder should be: nothing can be copied into it.
    QDir().mkpath(QFileInfo(KouponiaFolder()).path());
    QFile blocker(KouponiaFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    CopyFromDiskDlg()->BtnStartClick();
    // The error names the coupon folder in native separators, not the coupon being copied.
    EXPECT_EQ(messages.Last().text,
              QString::fromUtf8("Παρουσιάστηκε σφάλμα.\n%1: Δεν είναι δυνατή η δημιουργία του φακέλου "
                                "προορισμού")
                  .arg(QDir::toNativeSeparators(KouponiaFolder())));
}

// A FIFO named like a coupon would never end: it is left alone and named with why, and the start
// button answers at once.
TEST(CopyFromDiskDlg, AFifoNamedLikeACouponIsNamedAndNotWaitedOn)
{
    MessageRecorder messages;
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    MapDriveA(floppy);
    // Opening a FIFO for reading waits for a writer that never comes, so reading it would hang the
    // click.
    ASSERT_EQ(::mkfifo(QFile::encodeName(floppy + "/1_a.kup").constData(), 0600), 0);
    TCopyFromDiskDlg &dialog = *CopyFromDiskDlg();
    dialog.show();
    QTest::mouseClick(dialog.BtnStart, Qt::LeftButton);
    EXPECT_EQ(
        messages.Last().text,
        QString::fromUtf8("Παρουσιάστηκε σφάλμα.\n%1: Δεν είναι δυνατή η ανάγνωση του αρχείου (δεν είναι "
                          "κανονικό αρχείο)")
            .arg(QDir::toNativeSeparators(floppy + "/1_a.kup")));
    // QDir::System also lists special files, so this proves not even a FIFO reached the coupon
    // folder.
    EXPECT_TRUE(QDir(KouponiaFolder()).entryList(QDir::Files | QDir::System).isEmpty());
}
