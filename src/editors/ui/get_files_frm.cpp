/*
 * Builds the web download dialog: a checklist of the category names from Kathgories, a radio group
 * choosing all matchdays or the last one, three buttons and a text pane. Each show that the
 * program requests refills the list and restores the ticks from selDownload.txt, and each such
 * hide writes the ticked names back. Download drives the shared progress dialog one step per
 * ticked category, lets its Cancel stop TWebDownload, mirrors each page's lines into the pane and
 * reports failures in one warning. Save hands the pane's lines to TWebDownload.SaveTexts, and View
 * loads a file from HtmlData into the pane.
 */
#include "editors/ui/get_files_frm.h"

#include "editors/web_download.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/name_list.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/ui/application.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/showing_errors.h"
#include "shared/dialog_parts.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::editors;
using tav::report::TResultSpan;

namespace {

QString SelectionFile()
{
    // The ticks file lives in the program folder, so every run of the program reads and writes the
    // same one.
    return ProgramFolder() + QStringLiteral("/selDownload.txt");
}

} // namespace

TGetFilesFrm::TGetFilesFrm(QWidget *parent)
    : QDialog(parent), GroupBox1(new QGroupBox(QString::fromUtf8("ΛΗΨΗ ΑΡΧΕΙΩΝ ΑΠΟ INTERNET"), this)),
      DiorgListBox(new QListWidget(this)), RdGroup(new QButtonGroup(this)),
      BitBtn1(new QPushButton(QString::fromUtf8("ΛΗΨΗ ΑΡΧΕΙΟΥ"), this)),
      BitBtn2(new QPushButton(QString::fromUtf8("ΑΠΟΘΗΚΕΥΣΗ"), this)),
      BitBtn3(new QPushButton(QString::fromUtf8("ΠΡΟΒΟΛΗ ΔΕΛΤΙΟΥ"), this)), Memo1(new QPlainTextEdit(this)),
      OpenDialog1(this, [](QFileDialog &dialog) {
          dialog.setFileMode(QFileDialog::ExistingFile);
          dialog.setOption(QFileDialog::DontUseNativeDialog);
      })
{
    setObjectName(QStringLiteral("GetFilesFrm"));
    setWindowTitle(QString::fromUtf8("ΑΥΤΟΜΑΤΗ ΕΝΗΜΕΡΩΣΗ ΑΠΟ  INTERNET"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFont(QStringLiteral("Arial")));

    auto *options = new QGroupBox(QString::fromUtf8("ΕΠΙΛΟΓΕΣ"), GroupBox1);
    auto *optionsLayout = new QVBoxLayout(options);
    const char *const items[] = {"Όλες οι αγωνιστικές", "Τελευταία αγωνιστική"};
    for (int index = 0; index < 2; ++index) {
        auto *button = new QRadioButton(QString::fromUtf8(items[index]), options);
        RdGroup->addButton(button, index);
        optionsLayout->addWidget(button);
    }
    RdGroup->button(0)->setChecked(true);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {BitBtn1, BitBtn2, BitBtn3})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *top = new QHBoxLayout(GroupBox1);
    top->addWidget(DiorgListBox, 2);
    top->addWidget(options, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Memo1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TGetFilesFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TGetFilesFrm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TGetFilesFrm::BitBtn3Click);
}

void TGetFilesFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window;
    // skipping them keeps the user's unsaved ticks from being overwritten by the file.
    if (!event->spontaneous())
        FormShow();
}

void TGetFilesFrm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void TGetFilesFrm::FormShow()
{
    ShowingErrors([this] {
        FillCategoryList();
        // With no saved file, the list stays exactly as FillCheckList left it.
        if (!QFile::exists(SelectionFile()))
            return;
        QStringList items;
        for (int row = 0; row < DiorgListBox->count(); ++row)
            items.append(DiorgListBox->item(row)->text());
        // Ticks are restored by matching names through ListedRows rather than by row position, so
        // the file stays tied to category names.
        for (const int row : ListedRows(ReadTextLines(SelectionFile()), items))
            DiorgListBox->item(row)->setCheckState(Qt::Checked);
    });
}

void TGetFilesFrm::FormClose()
{
    // A failed write shows a message instead of escaping from hideEvent.
    ShowingErrors([this] { WriteTextLines(SelectionFile(), Ticked()); });
}

void TGetFilesFrm::FillCategoryList()
{
    tav::shared::FillCheckList(
        *DiorgListBox,
        tav::shared::ListTexts({QStringLiteral("Select GrName from Kathgories order by Kathgories.GrName")}));
    DiorgListBox->setCurrentRow(0);
}

QStringList TGetFilesFrm::Ticked() const
{
    QStringList ticked;
    for (int row = 0; row < DiorgListBox->count(); ++row) {
        if (DiorgListBox->item(row)->checkState() == Qt::Checked)
            ticked.append(DiorgListBox->item(row)->text());
    }
    return ticked;
}

TResultSpan TGetFilesFrm::Span() const
{
    // Any id other than 1 means all matchdays; the constructor checks button 0.
    return RdGroup->checkedId() == 1 ? TResultSpan::LastMatchday : TResultSpan::AllMatchdays;
}

void TGetFilesFrm::BitBtn1Click()
{
    const QStringList ticked = Ticked();
    TProgressDlg *progress = ProgressDlg();
    // The progress dialog is shared, so a Cancel left over from an earlier run is cleared;
    // otherwise Cancelled would report true immediately.
    progress->SetModalResult(mrNone);
    progress->setWindowTitle(windowTitle());
    progress->ProgBar->SetMin(0);
    // The maximum equals the number of ticked categories, and OnCategory steps once per category:
    // with three ticked, the bar runs from 0 to 3.
    progress->ProgBar->SetMax(int(ticked.size()));
    progress->ProgBar->SetPosition(0);
    progress->show();

    TWebDownload download(Span(), PageTimeout);
    download.OnCategory = [progress](const QString &name) {
        progress->ProgBar->StepBy(1);
        progress->Label1->setText(QString::fromUtf8("Λήψη ") + name);
        progress->Label1->repaint();
        // Pumping events lets the label repaint and lets the progress dialog's Cancel be clicked
        // while the download runs.
        ProcessMessages();
    };
    download.Cancelled = [progress] { return progress->ModalResult() == mrCancel; };
    download.OnPane = [this](const QStringList &lines) {
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    };
    TDownloadResult result;
    // If Run throws, ran is false, the error has already been shown, and no failure list follows.
    const bool ran = ShowingErrors([&] { result = download.Run(ticked); });
    // The progress dialog is hidden whether or not Run succeeded, before any warning appears.
    progress->hide();
    if (ran && !result.Failures.isEmpty())
        MessageDlg(DownloadFailureMessage(result.Failures), mtWarning, {mbOK});
}

void TGetFilesFrm::BitBtn2Click()
{
    ShowingErrors([this] {
        // The pane's current text is split into lines, so any edits made in the pane are what get
        // saved.
        TWebDownload(Span(), PageTimeout).SaveTexts(Ticked(), Memo1->toPlainText().split(QLatin1Char('\n')));
    });
}

void TGetFilesFrm::BitBtn3Click()
{
    // The folder is set again on every click, so the dialog always opens in HtmlData.
    OpenDialog1->setDirectory(ProgramFolder() + QStringLiteral("/HtmlData"));
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    const QString path = OpenDialog1->selectedFiles().constFirst();
    ShowingErrors([&] { Memo1->setPlainText(ReadTextLines(path).join(QLatin1Char('\n'))); });
}

TGetFilesFrm *GetFilesFrm()
{
    static TGetFilesFrm *form = nullptr;
    return LongLived(form, [] { return new TGetFilesFrm; });
}
