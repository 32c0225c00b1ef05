// The web download window, the saved-page converter and the browser capture, each driven through
// its buttons the way the user drives it, against a web server of the test's own on the loopback
// address.

#include "editors/result_pages.h"
#include "editors/result_pages_fixture.h"
#include "editors/ui/convert_pr_dlg.h"
#include "editors/ui/get_files_frm.h"
#include "editors/ui/sporting_enhm_frm.h"
#include "editors/web_download.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/up_down_edit.h"
#include "support/data_module_test_base.h"
#include "support/qstring_printer.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tav::editors;
using namespace result_pages;
using tav::report::TResultSpan;

namespace {

// Shorthand for the all-matchdays result folder.
constexpr TResultSpan kAll = TResultSpan::AllMatchdays;

class WebResultsFormsTest : public ProgramDataModuleTest
{
protected:
    // Each test starts with four categories under one country and a loopback server. The server
    // offers a plain-text page, a preformatted page, a frameset and a path that never answers, and
    // the ini ties each category to an address and page type.
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        for (const char *name : {"Α' ΕΘΝΙΚΗ", "ΑΓΓΛΙΑ", "ΑΡΓΗ", "ΕΛΛΑΔΑ"})
            AddCategory(QString::fromUtf8(name), country);
        server_.Serve("/ricu.txt", RicuPage(), "text/plain");
        server_.Serve("/phantis.html", PhantisPage());
        ServeFrameset(server_);
        // Requests for this path get no answer, so a download of it ends only by timeout or
        // cancel.
        server_.Silent("/slow.html");
        // "ΑΓΓΛΙΑ" points at the frameset and has an empty type; the other entries name their page
        // kind.
        WriteIni({{"Α' ΕΘΝΙΚΗ", Address("/ricu.txt"), "RICU"},
                  {"ΑΓΓΛΙΑ", Address("/frames/index.html"), ""},
                  {"ΑΡΓΗ", Address("/slow.html"), ""},
                  {"ΕΛΛΑΔΑ", Address("/phantis.html"), "PHANTIS"}});
    }

    // The server's full URL for a path, as the ini and the expected messages carry it.
    QString Address(const QString &path) const { return server_.Url(path).toString(); }

    // Ticks the categories with the keyboard, the way the user ticks them.
    static void Tick(TGetFilesFrm *form, const QStringList &names)
    {
        // Space toggles the current item's tick, so ticking an already ticked category unticks it.
        for (int row = 0; row < form->DiorgListBox->count(); ++row) {
            if (!names.contains(form->DiorgListBox->item(row)->text()))
                continue;
            form->DiorgListBox->setCurrentRow(row);
            QTest::keyClick(form->DiorgListBox, Qt::Key_Space);
        }
    }

    TestHttpServer server_;
    MessageRecorder messages_;
};

TEST_F(WebResultsFormsTest, DownloadFetchesTheTickedCategoriesAndRemembersThem)
{
    // The remembered "α' εθνικη" still ticks "Α' ΕΘΝΙΚΗ", and "ΠΑΛΙΑ", which is not listed, ticks
    // nothing.
    WriteTextLines(ProgramFolder() + "/selDownload.txt", {"α' εθνικη", "ΠΑΛΙΑ"});
    TGetFilesFrm *form = GetFilesFrm();
    form->show();
    QStringList listed;
    for (int row = 0; row < form->DiorgListBox->count(); ++row)
        listed.append(form->DiorgListBox->item(row)->text());
    EXPECT_EQ(listed, QStringList({"Α' ΕΘΝΙΚΗ", "ΑΓΓΛΙΑ", "ΑΡΓΗ", "ΕΛΛΑΔΑ"}));
    EXPECT_EQ(form->Ticked(), QStringList{"Α' ΕΘΝΙΚΗ"});
    Tick(form, {"ΑΓΓΛΙΑ"});
    EXPECT_EQ(form->Ticked(), QStringList({"Α' ΕΘΝΙΚΗ", "ΑΓΓΛΙΑ"}));

    // BitBtn1 runs the whole download before returning. The progress bar ends at 2, matching the
    // two ticked categories, and the pane shows the last category's text.
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('\n').toStdString();
    EXPECT_FALSE(ProgressDlg()->isVisible());
    EXPECT_EQ(ProgressDlg()->ProgBar->Position(), 2);
    // The plain-text page's file holds RicuText. The frameset's file holds the table text, reached
    // through its frames.
    EXPECT_EQ(ReadBytes(ResultTextFile("Α' ΕΘΝΙΚΗ", kAll)), FileBytes(RicuText()));
    EXPECT_EQ(ReadBytes(ResultTextFile("ΑΓΓΛΙΑ", kAll)), FileBytes(TableText()));
    EXPECT_EQ(form->Memo1->toPlainText(), TableText().join('\n'));

    // The user mends a line in the pane and saves: the table page's file takes the pane, the
    // preformatted page is converted again from its stored page.
    form->Memo1->setPlainText("mended");
    // The file is removed first, so finding it afterwards shows BitBtn2 converted the stored page
    // again.
    QFile::remove(ResultTextFile("Α' ΕΘΝΙΚΗ", kAll));
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(ReadTextLines(ResultTextFile("ΑΓΓΛΙΑ", kAll)), QStringList{"mended"});
    EXPECT_EQ(ReadBytes(ResultTextFile("Α' ΕΘΝΙΚΗ", kAll)), FileBytes(RicuText()));

    form->close();
    // Closing the window stores the ticked names in their listed spelling, and "ΠΑΛΙΑ" is gone.
    EXPECT_EQ(ReadTextLines(ProgramFolder() + "/selDownload.txt"), QStringList({"Α' ΕΘΝΙΚΗ", "ΑΓΓΛΙΑ"}));
}

TEST_F(WebResultsFormsTest, APageThatNeverComesIsNamedAtTheEnd)
{
    TGetFilesFrm *form = GetFilesFrm();
    // Long enough for the pages that do come on a loaded machine under the sanitizers.
    form->PageTimeout = 3000;
    form->show();
    Tick(form, {"ΑΡΓΗ", "ΕΛΛΑΔΑ"});
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    // The silent page does not stop the run. The other category is still fetched, and one message
    // at the end lists the failed category with its reason.
    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Texts().constFirst(), "Η λήψη δεν ολοκληρώθηκε για τις κατηγορίες:\nΑΡΓΗ: Η σελίδα " +
                                                  Address("/slow.html") +
                                                  " δεν απάντησε μέσα σε 3 δευτερόλεπτα");
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΑΡΓΗ", kAll)));
    EXPECT_EQ(ReadBytes(ResultTextFile("ΕΛΛΑΔΑ", kAll)), FileBytes(PhantisText()));
    EXPECT_FALSE(ProgressDlg()->isVisible());
    form->close();
}

TEST_F(WebResultsFormsTest, TheProgressWindowsCancelStopsTheRun)
{
    TGetFilesFrm *form = GetFilesFrm();
    form->show();
    // The second choice of the group selects the last-matchday download, whose file the end checks
    // for. That download reads the URL_LAT and TYPOS_LAT keys of the ini rewritten just after.
    form->RdGroup->button(1)->click();
    WriteTextLines(ProgramIniFileName(), {"[ΑΡΓΗ]", "URL_LAT=" + Address("/slow.html"), "[ΕΛΛΑΔΑ]",
                                          "URL_LAT=" + Address("/phantis.html"), "TYPOS_LAT=PHANTIS"});
    Tick(form, {"ΑΡΓΗ", "ΕΛΛΑΔΑ"});
    // The progress window's cancel is clicked while the silent page is being requested. The run
    // stops before "ΕΛΛΑΔΑ" is asked for, and no message is given.
    server_.OnRequest([](const QString &path) {
        if (path == "/slow.html")
            QTest::mouseClick(ProgressDlg()->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('\n').toStdString();
    EXPECT_EQ(server_.Requested(), QStringList{"/slow.html"});
    EXPECT_FALSE(QFile::exists(ResultTextFile("ΕΛΛΑΔΑ", TResultSpan::LastMatchday)));
    EXPECT_FALSE(ProgressDlg()->isVisible());
    form->close();
}

// A Tavrolin.ini that is no file to read (here a FIFO that no one writes) stops the download with
// the reason, in Greek: its categories do not silently go without pages.
TEST_F(WebResultsFormsTest, AnIniThatIsNoFileToReadIsNamedWithItsReason)
{
    TGetFilesFrm *form = GetFilesFrm();
    form->show();
    // The ini is replaced by a FIFO. Reading one that no one writes would wait forever, so the
    // download must refuse it as not a regular file.
    QFile::remove(ProgramIniFileName());
    ASSERT_EQ(::mkfifo(QFile::encodeName(ProgramIniFileName()).constData(), 0600), 0);
    Tick(form, {"ΑΓΓΛΙΑ"});
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages_.Texts(), QStringList{"Δεν είναι δυνατό το άνοιγμα του αρχείου " +
                                             ProgramIniFileName() + " (δεν είναι κανονικό αρχείο)"});
    // No page is requested once the ini cannot be read.
    EXPECT_TRUE(server_.Requested().isEmpty());
    EXPECT_FALSE(ProgressDlg()->isVisible());
    form->close();
}

TEST_F(WebResultsFormsTest, SavedPageBecomesRowsOfTheChosenYear)
{
    QTemporaryDir folder;
    const QString page = folder.filePath("premier.htm");
    const QString cell = "<TD align=left>%1</TD>";
    // A page in windows-1253 with two date headings, of which "Sunday 32 August" is no date. The
    // first row has a "v" cell between its two teams.
    WriteTextLines(page, {"<HTML><HEAD><META content=\"text/html; charset=windows-1253\"></HEAD><TABLE>",
                          "<TH class=body_bg_1 align=middle colSpan=4>", "Saturday 18 August</TH>", "<TR>",
                          cell.arg("Ολυμπιακός"), "<TD align=left>v</TD>", cell.arg("ΑΕΚ"), "</TR>",
                          "<TH class=body_bg_1 align=middle colSpan=4>", "Sunday 32 August</TH>", "<TR>",
                          cell.arg("Άρης"), cell.arg("ΠΑΟΚ"), "</TR>", "</TABLE></HTML>"});
    TConvertPRDlg *dialog = ConvertPRDlg();
    dialog->show();
    // The year starts at 2002; the Up key in the field steps the spin control to 2003, the year
    // given to the rows.
    EXPECT_EQ(dialog->Edit2->text(), "2002");
    QTimer::singleShot(0, dialog, [dialog, page] {
        dialog->OpenDialog1->selectFile(page);
        static_cast<QDialog *>(dialog->OpenDialog1)->accept();
    });
    QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(dialog->Edit1->text(), page);
    EXPECT_TRUE(dialog->RichEdit1->toPlainText().contains("Ολυμπιακός"));

    QTest::keyClick(dialog->Edit2, Qt::Key_Up);
    EXPECT_EQ(dialog->UpDown1->Position(), 2003);
    const QString rows = folder.filePath("premier.txt");
    QString proposed;
    // selectedFiles is read before the choice is made, to catch the name the dialog proposes.
    QTimer::singleShot(0, dialog, [dialog, rows, &proposed] {
        proposed = dialog->SaveDialog1->selectedFiles().value(0);
        dialog->SaveDialog1->selectFile(rows);
        static_cast<QDialog *>(dialog->SaveDialog1)->accept();
    });
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    // The open page's name without ".htm", in the page's folder; the dialog adds ".txt".
    EXPECT_EQ(proposed, rows);
    // The bad heading is reported once, and its rows keep the last valid date, 18/08/2003, while
    // the "v" cell is dropped.
    EXPECT_EQ(messages_.Texts(), QStringList{"Η μορφή ημερομηνίας δεν είναι έγκυρη!"});
    // Each row is the date, two spaces and both names padded to 20. The file ends with 49 dashes,
    // a space and the next group's number, 2.
    const QString group = QString(49, '-') + " ";
    EXPECT_EQ(ReadBytes(rows), FileBytes({"18/08/2003  " + QString("Ολυμπιακός").leftJustified(20) +
                                              QString("ΑΕΚ").leftJustified(20),
                                          "18/08/2003  " + QString("Άρης").leftJustified(20) +
                                              QString("ΠΑΟΚ").leftJustified(20),
                                          group + "2"}));
    // BitBtn2 closes the dialog as rejected.
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// A saved page picked by mistake, far larger than any page, is refused with its reason and leaves
// the pane as it was, instead of filling the memory.
TEST_F(WebResultsFormsTest, ASavedPageLargerThanAnyPageIsRefusedWithItsReason)
{
    QTemporaryDir folder;
    const QString huge = folder.filePath("huge.htm");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing an empty file to one byte over the page limit makes it that large without
        // writing its bytes.
        ASSERT_TRUE(file.resize(kMaxResultPageBytes + 1));
    }
    TConvertPRDlg *dialog = ConvertPRDlg();
    dialog->show();
    dialog->RichEdit1->setPlainText("earlier page");
    QTimer::singleShot(0, dialog, [dialog, huge] {
        dialog->OpenDialog1->selectFile(huge);
        static_cast<QDialog *>(dialog->OpenDialog1)->accept();
    });
    QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(messages_.Count(), 1);
    // Only the part before the reason's " (" is compared exactly; the reason itself must say the
    // file holds more than the limit.
    EXPECT_EQ(messages_.Texts().constFirst().section(" (", 0, 0), "Το αρχείο " + huge + " δεν ανοίγει");
    EXPECT_TRUE(messages_.Texts().constFirst().contains("περισσότερα από τα"));
    // The pane keeps its earlier text.
    EXPECT_EQ(dialog->RichEdit1->toPlainText(), "earlier page");
    dialog->close();
}

TEST_F(WebResultsFormsTest, CaptureReadsAPageThroughItsFramesAndSavesTheLines)
{
    // SportingLinks.txt fills the address list in its order, and the first address is shown.
    WriteTextLines(ProgramFolder() + "/SportingLinks.txt",
                   {Address("/frames/index.html"), Address("/missing.html")});
    TSportingEnhmFrm *form = SportingEnhmFrm();
    form->show();
    ASSERT_EQ(form->EdtURL->count(), 2);
    EXPECT_EQ(form->EdtURL->currentText(), Address("/frames/index.html"));

    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    // The connection reminder comes as a message here even though the page loads.
    EXPECT_EQ(messages_.Texts(), QStringList{"Παρακαλώ βεβαιώσου ότι είσαι συνδεδεμένος στο Internet!"});
    // Through the frameset, the capture reaches the table frame and shows its text.
    EXPECT_EQ(form->RichEdit1->toPlainText(), TableText().join('\n'));

    // Saved among the last-matchday files, twice under one name: the second replaces the first.
    const QString path = ResultTextFile("ΑΓΓΛΙΑ", TResultSpan::LastMatchday);
    // The save dialog's starting folder must be the folder of the chosen last-matchday path. The
    // second save replaces the first.
    for (const QString &text : {QString("first"), TableText().join('\n')}) {
        form->RichEdit1->setPlainText(text);
        QString folder;
        QTimer::singleShot(0, form, [form, path, &folder] {
            folder = form->SaveDialog1->directory().absolutePath();
            form->SaveDialog1->selectFile(path);
            static_cast<QDialog *>(form->SaveDialog1)->accept();
        });
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        EXPECT_EQ(folder, QFileInfo(path).absolutePath());
    }
    EXPECT_EQ(ReadBytes(path), FileBytes(TableText()));

    messages_.Clear();
    form->EdtURL->setCurrentIndex(1);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    // The reminder comes first, then the 404 the server gives for an unknown path.
    ASSERT_EQ(messages_.Count(), 2);
    EXPECT_EQ(messages_.Texts()[1], "Η σελίδα " + Address("/missing.html") + " δεν φορτώθηκε (απάντηση 404)");

    messages_.Clear();
    // An empty address gets the reminder and then a request to pick one.
    form->EdtURL->setEditText("");
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages_.Texts(), QStringList({"Παρακαλώ βεβαιώσου ότι είσαι συνδεδεμένος στο Internet!",
                                              "Παρακαλώ επιλέξτε μία διεύθυνση!"}));
    // BitBtn3 closes the window as accepted.
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

} // namespace
