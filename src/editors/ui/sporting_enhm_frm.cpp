/*
 * Loads one web page chosen from an editable address list, turns it into text lines with
 * TPageWalker, and shows them in a plain-text editor where they can be changed and saved as a .txt
 * file. Each non-spontaneous showing refills the addresses from SportingLinks.txt in the program
 * folder. GO! clears the text and loads the page under a wait cursor. The save button writes the
 * text into a chosen file. File reading, loading and saving each run inside ShowingErrors.
 */
#include "editors/ui/sporting_enhm_frm.h"

#include "editors/result_pages.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/net/html_document.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/wait_cursor.h"
#include "report/export_folders.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::editors;

TSportingEnhmFrm::TSportingEnhmFrm(QWidget *parent)
    : QDialog(parent), EdtURL(new QComboBox(this)), BitBtn1(new QPushButton(QStringLiteral("GO!"), this)),
      RichEdit1(new QPlainTextEdit(this)), BitBtn2(new QPushButton(QString::fromUtf8("ΑΠΟΘΗΚΕΥΣΗ"), this)),
      BitBtn3(new QPushButton(QString::fromUtf8("Ε&πιστροφή"), this)),
      SaveDialog1(this, [](QFileDialog &dialog) {
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          dialog.setNameFilter(QString::fromUtf8("Αρχεία κειμένου (*.txt)"));
          dialog.setDefaultSuffix(QStringLiteral("txt"));
          dialog.setOption(QFileDialog::DontUseNativeDialog);
          // The chosen file is replaced without a question, as the command says it is.
          dialog.setOption(QFileDialog::DontConfirmOverwrite);
      })
{
    setObjectName(QStringLiteral("SportingEnhmFrm"));
    setWindowTitle(QString::fromUtf8("Ενημέρωση Αρχείων ΑΓΓΛΙΑΣ, ΣΚΩΤΙΑΣ,ΕΛΛΑΔΑΣ"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    EdtURL->setEditable(true);
    // NoInsert: a typed address is used for the load but is not added to the list.
    EdtURL->setInsertPolicy(QComboBox::NoInsert);
    // No wrapping, so each result line stays one screen line, as it will be one line of the saved
    // file.
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("URL"), this));
    top->addWidget(EdtURL, 1);
    top->addWidget(BitBtn1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn2);
    bottom->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(bottom);

    connect(BitBtn1, &QPushButton::clicked, this, &TSportingEnhmFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSportingEnhmFrm::BitBtn2Click);
    // The return button simply accepts the dialog.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
}

void TSportingEnhmFrm::showEvent(QShowEvent *event)
{
    // Here the base handler runs before FormShow.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSportingEnhmFrm::FormShow()
{
    const QString links = ProgramFolder() + QStringLiteral("/SportingLinks.txt");
    // Without the links file the list keeps what it had, which on the first showing is nothing.
    if (QFile::exists(links)) {
        ShowingErrors([&] {
            const QStringList addresses = ReadTextLines(links);
            EdtURL->clear();
            EdtURL->addItems(addresses);
        });
    }
    // Preselects the first address so GO! works without a choice.
    if (EdtURL->count() > 0)
        EdtURL->setCurrentIndex(0);
}

void TSportingEnhmFrm::BitBtn1Click()
{
    // The reminder is shown on every click, before the address is checked.
    ShowMessage(QString::fromUtf8("Παρακαλώ βεβαιώσου ότι είσαι συνδεδεμένος στο Internet!"));
    const QString address = EdtURL->currentText().trimmed();
    if (address.isEmpty()) {
        ShowMessage(QString::fromUtf8("Παρακαλώ επιλέξτε μία διεύθυνση!"));
        return;
    }
    // Cleared before loading, so a failed load leaves the editor empty rather than showing the
    // previous page.
    RichEdit1->clear();
    ShowingErrors([&] {
        TWaitCursor wait;
        // QUrl::fromUserInput also accepts an address typed without a scheme. The load is bounded
        // by PageTimeout milliseconds and kMaxResultPageBytes.
        const THtmlDocument document =
            LoadHtmlDocument(QUrl::fromUserInput(address), PageTimeout, kMaxResultPageBytes);
        // The walker gets the current year and reports its messages through ShowMessage.
        TPageWalker walker(TPageKind::Table, QDate::currentDate().year(),
                           [](const QString &message) { ShowMessage(message); });
        RichEdit1->setPlainText(walker.Walk(document).join(QLatin1Char('\n')));
    });
}

void TSportingEnhmFrm::BitBtn2Click()
{
    ShowingErrors([this] {
        // The folder is set again on every save, so each save dialog starts among the
        // last-matchday result files.
        SaveDialog1->setDirectory(tav::report::ResultTextFolder(tav::report::TResultSpan::LastMatchday));
        if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
            return;
        // One line of the editor becomes one line of the file.
        WriteTextLines(SaveDialog1->selectedFiles().constFirst(),
                       RichEdit1->toPlainText().split(QLatin1Char('\n')));
    });
}

TSportingEnhmFrm *SportingEnhmFrm()
{
    static TSportingEnhmFrm *form = nullptr;
    return LongLived(form, [] { return new TSportingEnhmFrm; });
}
