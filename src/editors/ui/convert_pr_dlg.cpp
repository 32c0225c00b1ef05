/*
 * A dialog that turns a results page saved as an HTM or HTML file into a text file of rows.
 * SpeedButton1Click reads the chosen page, refusing anything that is not a regular file or is
 * larger than kMaxResultPageBytes, decodes it and shows its source text in RichEdit1, where it may
 * be edited. BitBtn1Click proposes a save name from the page picked last and, once a file is
 * chosen, ConvertSavedPage converts the pane's lines as they stand, using the year in UpDown1, and
 * writes them. Both file dialogs are set up by the lambdas given to their TLazyFileDialog.
 */
#include "editors/ui/convert_pr_dlg.h"

#include "editors/result_pages.h"
#include "editors/saved_page_convert.h"
#include "platform/core/errors.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/core/regular_file.h"
#include "platform/core/text_file.h"
#include "platform/net/page_text.h"
#include "platform/ui/up_down_edit.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TConvertPRDlg::TConvertPRDlg(QWidget *parent)
    : QDialog(parent), Edit1(new QLineEdit(this)), SpeedButton1(new QToolButton(this)),
      UpDown1(new TUpDownEdit(this)), Edit2(UpDown1->Edit),
      BitBtn1(new QPushButton(QString::fromUtf8("&ΑΠΟΘΗΚΕΥΣΗ"), this)),
      BitBtn2(new QPushButton(QString::fromUtf8("&ΕΠΙΣΤΡΟΦΗ"), this)), RichEdit1(new QPlainTextEdit(this)),
      OpenDialog1(this,
                  [](QFileDialog &dialog) {
                      // Only a file that already exists can be picked.
                      dialog.setFileMode(QFileDialog::ExistingFile);
                      dialog.setNameFilters({QString::fromUtf8("Αρχεία HTM (*.htm)"),
                                             QString::fromUtf8("Αρχεία Ιστοσελίδων (*.html)")});
                      dialog.setOption(QFileDialog::DontUseNativeDialog);
                  }),
      SaveDialog1(this, [](QFileDialog &dialog) {
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          dialog.setNameFilter(QString::fromUtf8("Αρχεία Κειμένου (*.txt)"));
          dialog.setDefaultSuffix(QStringLiteral("txt"));
          dialog.setOption(QFileDialog::DontUseNativeDialog);
          // The chosen file is replaced without a question, as the command says it is.
          dialog.setOption(QFileDialog::DontConfirmOverwrite);
      })
{
    setObjectName(QStringLiteral("ConvertPRDlg"));
    setWindowTitle(QString::fromUtf8("ΜΕΤΑΤΡΟΠΗ ΑΡΧΕΙΩΝ ΑΓΓΛΙΑΣ , ΣΚΩΤΙΑΣ"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setAutoRaise(true);
    // The year runs from 1990 to 2100, stops at either end rather than wrapping, and starts at
    // 2002.
    UpDown1->SetMin(1990);
    UpDown1->SetMax(2100);
    UpDown1->SetWrap(false);
    UpDown1->SetPosition(2002);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *panel = new QFrame(this);
    auto *top = new QHBoxLayout(panel);
    top->addWidget(new QLabel(QString::fromUtf8("ΕΠΙΛΕΞΤΕ ΑΡΧΕΙΟ"), panel));
    top->addWidget(Edit1, 1);
    top->addWidget(SpeedButton1);
    top->addWidget(new QLabel(QString::fromUtf8("Έτος"), panel));
    top->addWidget(UpDown1);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(RichEdit1, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TConvertPRDlg::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TConvertPRDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TConvertPRDlg::SpeedButton1Click()
{
    // The open dialog starts in the program's folder on every pick, not where the last pick was.
    OpenDialog1->setDirectory(ProgramFolder());
    // A cancelled dialog or an empty selection leaves the path box and the pane as they were.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    const QString path = OpenDialog1->selectedFiles().constFirst();
    // The path box is filled before the read, so it names the file even when it cannot be opened.
    Edit1->setText(path);
    // A saved page is read no further than a page from the web would be, and a FIFO or a device
    // picked by mistake is refused rather than waited on.
    QFile file;
    const TFileOpening opening = OpenRegularFile(file, path, tav::editors::kMaxResultPageBytes);
    if (!opening.Opened()) {
        // An empty reason adds nothing; otherwise it follows the message in brackets, e.g. "… δεν
        // ανοίγει (reason)".
        const QString reason =
            opening.reason.isEmpty() ? QString() : QStringLiteral(" (") + opening.reason + ')';
        MessageDlg(QString::fromUtf8("Το αρχείο %1 δεν ανοίγει").arg(path) + reason, mtError, {mbOK});
        return;
    }
    // The page is read with the same byte limit it was opened with and replaces whatever the pane
    // held.
    RichEdit1->setPlainText(DecodePage(ReadOpenedFile(file, tav::editors::kMaxResultPageBytes), QString()));
}

void TConvertPRDlg::BitBtn1Click()
{
    // The save dialog opens in the folder of the path shown in Edit1.
    SaveDialog1->setDirectory(QFileInfo(Edit1->text()).absolutePath());
    const QStringList chosen = OpenDialog1->selectedFiles();
    // The proposed name comes from the file last picked in the open dialog, not from the text in
    // Edit1.
    const QString proposed = chosen.isEmpty() ? QString() : QFileInfo(chosen.constFirst()).fileName();
    // QString::remove drops every occurrence of ".htm", e.g. a picked "scores.htm" proposes
    // "scores", which the default suffix turns into "scores.txt".
    SaveDialog1->selectFile(QString(proposed).remove(QStringLiteral(".htm")));
    // Conversion runs only when the save dialog is accepted with a file.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        ConvertSavedPage();
}

void TConvertPRDlg::ConvertSavedPage()
{
    const QString path = SaveDialog1->selectedFiles().constFirst();
    // The pane's text, edits included, is split on line breaks; the callback shows the bad-date
    // error each time the converter calls it.
    const QStringList rows = tav::editors::ConvertSavedPage(
        RichEdit1->toPlainText().split(QLatin1Char('\n')), UpDown1->Position(),
        [] { MessageDlg(QString::fromUtf8("Η μορφή ημερομηνίας δεν είναι έγκυρη!"), mtError, {mbOK}); });
    // Only an EInOutError from the write is caught and reported as a file held by another program;
    // any other exception leaves this method.
    try {
        WriteTextLines(path, rows);
    } catch (const EInOutError &) {
        MessageDlg(QString::fromUtf8("Σφάλμα ! Το αρχείο πιθανόν χρησιμοποιείται από άλλη εφαρμογή!"),
                   mtError, {mbOK});
    }
}

TConvertPRDlg *ConvertPRDlg()
{
    static TConvertPRDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TConvertPRDlg; });
}
