/*
 * A small tool window for editing the Greek and English site folders that are kept under
 * kKey/Options in the registry. Each time it opens, FormShow reads both values into the edit
 * boxes. The browse buttons fill an edit from a folder chooser, and OK writes both edits back and
 * closes with mrOk. F1 opens the window's help topic, and DirOptionsDlg returns one long-lived
 * instance.
 */
#include "coupons/ui/dir_options_dlg.h"

#include "platform/core/help_topic.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/core/registry.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/standard_icon.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

namespace {

const char *const kDirOptionsCaption = "Κατάλογοι Εφαρμογών";
const char *const kHint = "Με F1 Βοήθεια";
const char *const kGreekSiteLabel = "Site (Ελληνικά)";
const char *const kEnglishSiteLabel = "Site (Αγγλικά)";
const char *const kDirOptionsOk = "&ΟΚ";
const char *const kDirOptionsCancel = "&ΑΚΥΡΟ";
const char *const kPickerTitle = "Επιλέξτε κατάλογο";
const char *const kKey = "Software\\TAVROLIN\\Directories";
const char *const kSection = "Options";
// Registry value names for the Greek and the English site folder.
const char *const kGreekValue = "DeRerUzive";
const char *const kEnglishValue = "VuVavUdova";
const QColor kDirOptionsColour(215, 207, 179);

} // namespace

// Qt::Tool makes this a tool window.
TDirOptionsDlg::TDirOptionsDlg(QWidget *parent)
    : QDialog(parent, Qt::Tool), GroupBox1(new QGroupBox(QString::fromUtf8(kDirOptionsCaption), this)),
      Label1(new QLabel(QString::fromUtf8(kGreekSiteLabel), GroupBox1)), Edit1(new QLineEdit(GroupBox1)),
      SpeedButton1(new QToolButton(GroupBox1)),
      Label2(new QLabel(QString::fromUtf8(kEnglishSiteLabel), GroupBox1)), Edit2(new QLineEdit(GroupBox1)),
      SpeedButton2(new QToolButton(GroupBox1)),
      BitBtn1(new QPushButton(QString::fromUtf8(kDirOptionsOk), this)),
      BitBtn2(new QPushButton(QString::fromUtf8(kDirOptionsCancel), this))
{
    setWindowTitle(QString::fromUtf8(kDirOptionsCaption));
    setToolTip(QString::fromUtf8(kHint));
    setFixedSize(420, 190);
    GroupBox1->setGeometry(8, 8, 404, 130);
    const QIcon browse = StandardIcon(*this, QStyle::SP_DirOpenIcon);
    Label1->setGeometry(12, 24, 360, 16);
    Edit1->setGeometry(12, 42, 346, 22);
    SpeedButton1->setGeometry(364, 42, 26, 22);
    Label2->setGeometry(12, 74, 360, 16);
    Edit2->setGeometry(12, 92, 346, 22);
    SpeedButton2->setGeometry(364, 92, 26, 22);
    for (QToolButton *button : {SpeedButton1, SpeedButton2})
        button->setIcon(browse);
    BitBtn1->setGeometry(100, 150, 100, 30);
    BitBtn1->setDefault(true);
    BitBtn2->setGeometry(220, 150, 100, 30);
    connect(SpeedButton1, &QToolButton::clicked, this, &TDirOptionsDlg::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TDirOptionsDlg::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TDirOptionsDlg::OKBtnClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TDirOptionsDlg::reject);
}

void TDirOptionsDlg::keyPressEvent(QKeyEvent *event)
{
    // Only a bare F1 opens help; every other key, Escape included, goes to QDialog's handling.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDirOptionsDlg::FormShow()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kDirOptionsColour);
    setPalette(colours);
    setAutoFillBackground(true);
    // A missing value reads as an empty string, which leaves the edit blank.
    const TRegIniFile registry(QString::fromUtf8(kKey));
    Edit1->setText(
        registry.ReadString(QString::fromUtf8(kSection), QString::fromUtf8(kGreekValue), QString()));
    Edit2->setText(
        registry.ReadString(QString::fromUtf8(kSection), QString::fromUtf8(kEnglishValue), QString()));
}

// Both values are written every time, even when unchanged, and an empty edit stores an empty
// string.
void TDirOptionsDlg::OKBtnClick()
{
    TRegIniFile registry(QString::fromUtf8(kKey));
    registry.WriteString(QString::fromUtf8(kSection), QString::fromUtf8(kGreekValue), Edit1->text());
    registry.WriteString(QString::fromUtf8(kSection), QString::fromUtf8(kEnglishValue), Edit2->text());
    done(mrOk);
}

void TDirOptionsDlg::SpeedButton1Click()
{
    Browse(Edit1);
}

void TDirOptionsDlg::SpeedButton2Click()
{
    Browse(Edit2);
}

void TDirOptionsDlg::Browse(QLineEdit *edit)
{
    QFileDialog chooser(this, QString::fromUtf8(kPickerTitle));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling the chooser, or choosing nothing, leaves the edit as it was.
    if (RunModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // The folder is stored with the platform's native separators.
    edit->setText(QDir::toNativeSeparators(chooser.selectedFiles().first()));
}

void TDirOptionsDlg::reject()
{
    // Closes with mrCancel instead of QDialog's Rejected code, so Escape and the cancel button
    // give the same result.
    done(mrCancel);
}

void TDirOptionsDlg::showEvent(QShowEvent *event)
{
    // A spontaneous show, such as a restore, does not reload the edits and so keeps unsaved
    // typing.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TDirOptionsDlg *DirOptionsDlg()
{
    // The static pointer keeps one dialog, made on first use and reused afterwards.
    static TDirOptionsDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TDirOptionsDlg; });
}
