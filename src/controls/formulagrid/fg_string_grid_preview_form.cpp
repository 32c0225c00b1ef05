/*
 * A print preview dialog for a formula grid: the left panel edits the grid's print options and the
 * scroll area shows one painted page. Header and Margin are shared editors. The row chosen in
 * Headers or Margins decides which option they read and write, by looking up that row's property
 * name in kHeaderItems or kMarginItems. When Live is checked, any change repaints at once through
 * RefreshWhenLive; btnshowClick paints PrintImage for the chosen page. shown_ keeps the picture
 * now on screen, and the zoom steps and Full View rescale it from PrintImage.
 */
#include "controls/formulagrid/fg_string_grid_preview_form.h"

#include "controls/formulagrid/fg_stretch_bitmap.h"
#include "controls/formulagrid/fg_string_grid.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/print_device.h"
#include "platform/ui/printer.h"
#include "platform/ui/standard_icon.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char *const kPreviewCaption = "Preview";
const QSize kFormSize(603, 392);
constexpr int kPanelWidth = 157;
const char *const kPictureFilter = "Bitmap Files (*.bmp)";
const char *const kFullView = "Full View";
const char *const kPagesOf = "of ";
const char *const kLogoItem = "Logo";
constexpr double kZoomStep = 0.8; // a click shows the page 1.25 times wider, up to full size

// The items of the two lists and the print options they edit.
struct Item
{
    const char *text;
    // The name the option is read and written by. The list rows follow the array order, so a row
    // index picks its entry.
    const char *property;
};
const Item kHeaderItems[] = {{"HeaderText", "PageTitle"},
                             {"FooterText", "PageFooter"},
                             {"DateFormat", "DateFormat"},
                             {"TimeFormat", "TimeFormat"},
                             {kLogoItem, "Logo"}};
const Item kMarginItems[] = {{"MarginTop", "MarginTop"},       {"MarginHeader", "PageTitleMargin"},
                             {"MarginLeft", "MarginLeft"},     {"MarginRight", "MarginRight"},
                             {"MarginBottom", "MarginBottom"}, {"PaddingLeft", "Leftpadding"},
                             {"HeaderSize", "HeaderSize"},     {"FooterSize", "FooterSize"}};
constexpr int kSizeItems = 6; // items from here on are font sizes
constexpr int kMaxMargin = 400;
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 72;

QToolButton *Button(QWidget *parent, QStyle::StandardPixmap icon, const QString &hint = {})
{
    auto *button = new QToolButton(parent);
    button->setIcon(StandardIcon(*parent, icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TfgStringGridPreviewF::TfgStringGridPreviewF(QWidget *parent)
    : QDialog(parent), ScrollBox1(new QScrollArea(this)), PreviewImage(new QLabel),
      Header(new QLineEdit(QStringLiteral("Header"))), Headers(new QListWidget), Margin(new QSpinBox),
      ckborders(new QCheckBox(QStringLiteral("Borders"))), Margins(new QListWidget),
      cklive(new QCheckBox(QStringLiteral("Live"))), btnshow(Button(this, QStyle::SP_BrowserReload)),
      btnfull(Button(this, QStyle::SP_TitleBarMaxButton, QString::fromLatin1(kFullView))),
      btnsetup(Button(this, QStyle::SP_FileDialogDetailedView)),
      btnprint(Button(this, QStyle::SP_DialogSaveButton)), btnpic(Button(this, QStyle::SP_DirOpenIcon)),
      previewpage(new QSpinBox), lblpages(new QLabel)
{
    setWindowTitle(QString::fromLatin1(kPreviewCaption));
    resize(kFormSize);
    // The label has no click signal, so mouse releases on it are caught in eventFilter and used to
    // zoom.
    PreviewImage->installEventFilter(this);
    ScrollBox1->setWidget(PreviewImage);
    for (const Item &item : kHeaderItems)
        Headers->addItem(QString::fromLatin1(item.text));
    for (const Item &item : kMarginItems)
        Margins->addItem(QString::fromLatin1(item.text));
    Margin->setRange(0, kMaxMargin);
    ckborders->setChecked(true);
    // Stays 1 to 1 until FormShow counts the pages.
    previewpage->setRange(1, 1);

    auto *panel = new QWidget(this);
    panel->setFixedWidth(kPanelWidth);
    auto *buttons = new QHBoxLayout;
    for (QToolButton *button : {btnshow, btnfull, btnsetup, btnprint, btnpic})
        buttons->addWidget(button);
    auto *pages = new QHBoxLayout;
    pages->addWidget(previewpage);
    pages->addWidget(lblpages);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Header);
    column->addWidget(Headers);
    column->addWidget(Margin);
    column->addWidget(ckborders);
    column->addWidget(Margins);
    column->addWidget(cklive);
    column->addLayout(buttons);
    column->addLayout(pages);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ScrollBox1, 1);

    connect(Header, &QLineEdit::textChanged, this, [this] { HeaderChange(); });
    connect(Headers, &QListWidget::itemClicked, this, [this] { HeadersClick(); });
    connect(Margin, &QSpinBox::valueChanged, this, [this] { MarginChange(); });
    connect(ckborders, &QCheckBox::clicked, this, [this] { ckbordersClick(); });
    connect(Margins, &QListWidget::itemClicked, this, [this] { MarginsClick(); });
    connect(cklive, &QCheckBox::clicked, this, [this] { ckliveClick(); });
    connect(btnshow, &QToolButton::clicked, this, [this] { btnshowClick(); });
    connect(btnfull, &QToolButton::clicked, this, [this] { btnfullClick(); });
    connect(btnsetup, &QToolButton::clicked, this, [this] { btnsetupClick(); });
    connect(btnprint, &QToolButton::clicked, this, [this] { btnprintClick(); });
    connect(btnpic, &QToolButton::clicked, this, [this] { btnpicClick(); });
    connect(previewpage, &QSpinBox::valueChanged, this, [this] { previewpageChange(); });
}

void TfgStringGridPreviewF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
}

bool TfgStringGridPreviewF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PreviewImage && event->type() == QEvent::MouseButtonRelease)
        PreviewImageClick();
    // The event is passed on, not consumed, so the label still handles it.
    return QDialog::eventFilter(watched, event);
}

void TfgStringGridPreviewF::ShowImage(const QImage &image)
{
    // A deep copy, so later repaints of PrintImage don't change shown_; its width is what
    // PreviewImageClick zooms from.
    shown_ = image.copy();
    PreviewImage->setPixmap(QPixmap::fromImage(shown_));
    PreviewImage->resize(shown_.size());
}

void TfgStringGridPreviewF::RefreshWhenLive()
{
    // Clicking btnshow runs btnshowClick, which repaints the page with the current options.
    if (cklive->isChecked())
        btnshow->click();
}

const char *TfgStringGridPreviewF::HeaderProperty() const
{
    const int row = Headers->currentRow();
    // A row of -1, meaning no row is current, gives nullptr, which the callers treat as nothing to
    // edit.
    return row < 0 ? nullptr : kHeaderItems[row].property;
}

const char *TfgStringGridPreviewF::MarginProperty() const
{
    const int row = Margins->currentRow();
    return row < 0 ? nullptr : kMarginItems[row].property;
}

void TfgStringGridPreviewF::FormShow()
{
    if (!Grid)
        return;
    // On the first showing no list row is current yet, so the setText and setValue calls below
    // reach HeaderChange and MarginChange with no property and write nothing back.
    TPrintOptions &options = *Grid->PrintOptions();
    Header->setText(options.PageTitle);
    Margin->setValue(options.MarginTop);
    Margins->setCurrentRow(0);
    const int pages = Grid->CountPreviewPages();
    // The maximum is at least 1, so the spin box keeps a valid range when there is nothing to
    // print; the label still shows the real count, e.g. "of 0".
    previewpage->setMaximum(std::max(pages, 1));
    lblpages->setText(QString::fromLatin1(kPagesOf) + QString::number(pages));
    // Set directly as well, since setValue(1) emits no change when the spin box already shows 1.
    options.PreviewPage = 1;
    previewpage->setValue(1);
    ckborders->setChecked(options.BorderStyle == TPrintOptions::bsSingle);
    Header->setText(options.PageTitle);
    // Selected last, so from here on edits in Header go to PageTitle.
    Headers->setCurrentRow(0);
}

void TfgStringGridPreviewF::HeadersClick()
{
    if (Grid && !!HeaderProperty())
        Header->setText(Grid->PrintOptions()->property(HeaderProperty()).toString());
}

void TfgStringGridPreviewF::HeaderChange()
{
    if (!Grid || !HeaderProperty())
        return;
    Grid->PrintOptions()->setProperty(HeaderProperty(), Header->text());
    RefreshWhenLive();
}

void TfgStringGridPreviewF::MarginsClick()
{
    if (!Grid || !MarginProperty())
        return;
    // Only showing the setting: nothing is written back while the range and value change.
    const QSignalBlocker blocker(Margin);
    // Rows 0 to 5 are margins in 0..400; rows 6 and 7, HeaderSize and FooterSize, are font sizes
    // in 6..72.
    if (Margins->currentRow() < kSizeItems)
        Margin->setRange(0, kMaxMargin);
    else
        Margin->setRange(kMinFontSize, kMaxFontSize);
    // QSpinBox clamps the value to the new range. A stored size of 4 therefore shows as 6, but
    // with signals blocked it stays 4 in the options.
    Margin->setValue(Grid->PrintOptions()->property(MarginProperty()).toInt());
}

void TfgStringGridPreviewF::MarginChange()
{
    if (!Grid || !MarginProperty())
        return;
    // Writes to the option of the current Margins row, so that row decides what the spin box
    // edits.
    Grid->PrintOptions()->setProperty(MarginProperty(), Margin->value());
    RefreshWhenLive();
}

void TfgStringGridPreviewF::ckbordersClick()
{
    if (!Grid)
        return;
    Grid->PrintOptions()->BorderStyle =
        ckborders->isChecked() ? TPrintOptions::bsSingle : TPrintOptions::bsNone;
    RefreshWhenLive();
}

void TfgStringGridPreviewF::previewpageChange()
{
    if (!Grid)
        return;
    Grid->PrintOptions()->PreviewPage =
        std::clamp(previewpage->value(), previewpage->minimum(), previewpage->maximum());
    RefreshWhenLive();
}

void TfgStringGridPreviewF::ckliveClick()
{
    RefreshWhenLive();
}

void TfgStringGridPreviewF::btnsetupClick()
{
    const std::unique_ptr<QDialog> dialog = Printer().Device().PageSetupDialog(this);
    // Only an accepted setup changes anything; the orientation is then read back from the printer
    // into the options.
    if (RunModal(*dialog) != QDialog::Accepted || !Grid)
        return;
    Grid->PrintOptions()->Orientation =
        Printer().Landscape() ? TPrintOptions::poLandscape : TPrintOptions::poPortrait;
    RefreshWhenLive();
}

void TfgStringGridPreviewF::btnpicClick()
{
    QFileDialog dialog(this);
    dialog.setNameFilter(QString::fromLatin1(kPictureFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty() || !Grid)
        return;
    // A picture is taken only while the Logo row is current; otherwise the chosen file is dropped.
    if (!Headers->currentItem() || Headers->currentItem()->text() != QLatin1String(kLogoItem))
        return;
    const QString file = dialog.selectedFiles().first();
    // With the Logo row current, this setText also reaches HeaderChange, which writes the path
    // through the row's property name and refreshes when Live is checked.
    Header->setText(file);
    Grid->PrintOptions()->Logo = file;
}

void TfgStringGridPreviewF::btnshowClick()
{
    if (!Grid)
        return;
    // Paints the page selected by PreviewPage at screen resolution and shows it at full size,
    // which resets any zoom.
    Grid->PaintPreviewPage(PrintImage);
    ShowImage(PrintImage);
}

void TfgStringGridPreviewF::btnprintClick()
{
    if (Grid)
        Grid->PrintGrid();
}

void TfgStringGridPreviewF::StretchShown(int width)
{
    if (width <= 0 || PrintImage.isNull())
        return;
    // Keeps the page's proportions: for an 800 by 1100 image and a width of 400, the height is
    // 550, and it is never below 1 pixel.
    const int height = int(std::lround(double(width) * PrintImage.height() / PrintImage.width()));
    QImage scaled(width, std::max(height, 1), QImage::Format_RGB888);
    StretchBitmap(PrintImage, scaled);
    ShowImage(scaled);
}

void TfgStringGridPreviewF::btnfullClick()
{
    // Fits the page to the visible width of the scroll area.
    StretchShown(ScrollBox1->viewport()->width());
}

void TfgStringGridPreviewF::PreviewImageClick()
{
    if (PrintImage.isNull())
        return;
    // Once the shown width is past 80 % of full width, the next click returns to full size instead
    // of stepping.
    if (shown_.width() > std::lround(PrintImage.width() * kZoomStep)) {
        ShowImage(PrintImage);
        return;
    }
    // Grows the shown width by 1 / 0.8: for a page 800 wide, 400 becomes 500, then 625, then 781.
    // Since 781 is over 640, the next click shows 800.
    const double f = double(shown_.width()) / PrintImage.width() / kZoomStep;
    StretchShown(int(std::lround(PrintImage.width() * f)));
}
