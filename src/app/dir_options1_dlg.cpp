/*
 * Shows a fixed-layout dialog of six folder rows, each with an icon, a label, an edit and a browse
 * button. Every non-spontaneous showing reloads the first three edits from the registry section,
 * so text typed but not confirmed is replaced. OK writes those three edits as typed and closes
 * with the OK result. The browse buttons fill any row's edit, but the last three rows are neither
 * read nor written.
 */
#include "app/dir_options1_dlg.h"

#include "app/help_topic.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/ui/standard_icon.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

using namespace tav::app;

namespace {

const char *const kDirOptionsCaption = "ΚΑΤΑΛΟΓΟΙ ΕΦΑΡΜΟΓΩΝ";
const char *const kDirOptionsOk = "&ΟΚ";
const char *const kCancel = "ΑΚΥΡΟ";
const char *const kDirOptionsHelp = "ΒΟΗ&ΘΕΙΑ";
const char *const kPickerTitle = "Επιλέξτε κατάλογο";
const char *const kDirectoriesKey = "Software\\Tavrolin\\Directories";
const char *const kDirectoriesSection = "Options";
const char *const kDrumlane = "Drumlane";
const char *const kTavrolin = "Tavrolin";
const char *const kVelmistor = "Velmistor";
// One label per row, in the same order as Edits() and SpeedButtons; the last three rows carry only
// a dash.
const char *const kRowLabels[TDirOptions1Dlg::RowCount] = {
    "Drumlane.exe", "Tavrolin.exe", "Velmistor.exe", "-", "-", "-"};
const QColor kDirOptionsColour(215, 207, 179);

} // namespace

TDirOptions1Dlg::TDirOptions1Dlg(QWidget *parent)
    : QDialog(parent), GroupBox1(new QGroupBox(this)), Edit1(new QLineEdit(GroupBox1)),
      Edit2(new QLineEdit(GroupBox1)), Edit3(new QLineEdit(GroupBox1)), Edit4(new QLineEdit(GroupBox1)),
      Edit5(new QLineEdit(GroupBox1)), Edit6(new QLineEdit(GroupBox1)),
      BtnOk(new QPushButton(kDirOptionsOk, this)), BtnCancel(new QPushButton(this)),
      BtnHelp(new QPushButton(this))
{
    setFixedSize(443, 375);
    GroupBox1->setGeometry(8, 8, 427, 317);
    const QIcon rowIcon = StandardIcon(*this, QStyle::SP_DirIcon);
    const QIcon browseIcon = StandardIcon(*this, QStyle::SP_DirOpenIcon);
    const std::array<QLineEdit *, RowCount> edits = Edits();
    for (int row = 0; row < RowCount; ++row) {
        // Rows are 48 pixels apart: row 2 gives top 124, its label at 120, and its edit and browse
        // button at 136.
        const int top = 28 + row * 48;
        auto *icon = new QLabel(GroupBox1);
        icon->setGeometry(12, top, 24, 24);
        icon->setPixmap(rowIcon.pixmap(24, 24));
        Labels[row] = new QLabel(kRowLabels[row], GroupBox1);
        Labels[row]->setGeometry(44, top - 4, 360, 16);
        edits[row]->setGeometry(44, top + 12, 340, 22);
        SpeedButtons[row] = new QToolButton(GroupBox1);
        SpeedButtons[row]->setIcon(browseIcon);
        SpeedButtons[row]->setGeometry(390, top + 12, 24, 22);
        // Each button captures its own row index, so one handler serves all six rows.
        connect(SpeedButtons[row], &QToolButton::clicked, this, [this, row] { SpeedButtonClick(row); });
    }
    // Only the OK caption is set at construction; the cancel and help captions are set on each
    // showing in FormShow.
    BtnOk->setGeometry(112, 336, 100, 28);
    // As the default button it is pressed by Enter in an edit, so Enter confirms the dialog.
    BtnOk->setDefault(true);
    BtnCancel->setGeometry(220, 336, 100, 28);
    BtnHelp->setGeometry(328, 336, 100, 28);
    connect(BtnOk, &QPushButton::clicked, this, &TDirOptions1Dlg::OKBtnClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TDirOptions1Dlg::reject);
    connect(BtnHelp, &QPushButton::clicked, this, &TDirOptions1Dlg::BtnHelpClick);
}

std::array<QLineEdit *, TDirOptions1Dlg::RowCount> TDirOptions1Dlg::Edits() const
{
    // Index n is the edit of row n, matching kRowLabels and SpeedButtons.
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
}

void TDirOptions1Dlg::FormShow()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kDirOptionsColour);
    setPalette(colours);
    setAutoFillBackground(true);
    setWindowTitle(kDirOptionsCaption);
    GroupBox1->setTitle(kDirOptionsCaption);
    BtnCancel->setText(kCancel);
    BtnHelp->setText(kDirOptionsHelp);

    const TRegIniFile registry(kDirectoriesKey);
    Edit1->setText(registry.ReadString(kDirectoriesSection, kDrumlane, QString()));
    // Only this value gets a non-empty default, the program folder with native separators; the
    // other two default to empty.
    Edit2->setText(
        registry.ReadString(kDirectoriesSection, kTavrolin, QDir::toNativeSeparators(ProgramFolder())));
    Edit3->setText(registry.ReadString(kDirectoriesSection, kVelmistor, QString()));
}

void TDirOptions1Dlg::OKBtnClick()
{
    TRegIniFile registry(kDirectoriesKey);
    registry.WriteString(kDirectoriesSection, kDrumlane, Edit1->text());
    registry.WriteString(kDirectoriesSection, kTavrolin, Edit2->text());
    registry.WriteString(kDirectoriesSection, kVelmistor, Edit3->text());
    done(mrOk);
}

void TDirOptions1Dlg::SpeedButtonClick(int row)
{
    // The picker always opens on the desktop, not on the row's current folder; a cancelled picker
    // returns an empty string, which leaves the edit unchanged.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = QFileDialog::getExistingDirectory(this, kPickerTitle, desktop);
    if (!folder.isEmpty())
        Edits()[row]->setText(QDir::toNativeSeparators(folder));
}

void TDirOptions1Dlg::reject()
{
    done(mrCancel);
}

void TDirOptions1Dlg::BtnHelpClick()
{
    ShowHelpTopic(HelpContext);
}

void TDirOptions1Dlg::showEvent(QShowEvent *event)
{
    // Spontaneous shows, such as the window system restoring the dialog, keep what the user typed;
    // shows from show() or exec() reload from the registry.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TDirOptions1Dlg *DirOptions1Dlg()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TDirOptions1Dlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TDirOptions1Dlg; });
}
