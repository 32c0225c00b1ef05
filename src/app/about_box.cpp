#include "app/about_box.h"

#include "app/link_label.h"
#include "app/maker_info.h"
#include "platform/core/modal_result.h"
#include "platform/core/shell.h"
#include "platform/ui/standard_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace tav::app;

namespace {

const char *const kAboutOk = "OK";
const char *const kMailPrefix = "mailto:";
const char *const kSubject = "?Subject=";
const char *const kBody = "&Body=";

QLabel *AboutLabel(QWidget *parent, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

// product_ keeps the product name for the mail subject. It is the last member in the initialiser
// list and is set after all the widgets.
TAboutBox::TAboutBox(const QString &caption, const QString &product, const QString &versionText,
                     const QString &comments, QWidget *parent)
    : QDialog(parent), ProgramIcon(new QLabel(this)), ProductName(AboutLabel(this, 88, 16, product)),
      Version(AboutLabel(this, 88, 40, versionText)),
      Copyright(AboutLabel(this, 88, 64, QStringLiteral("© %1. %2").arg(MakerName, MakerRights))),
      Comments(AboutLabel(this, 16, 96, comments)),
      Label4(new TLinkLabel(QString::fromUtf8(MakerPageCaption), this)),
      Label5(new TLinkLabel(MakerMailAddress, this)), OKButton(new QPushButton(kAboutOk, this)),
      product_(product)
{
    setWindowTitle(caption);
    setFixedSize(360, 230);
    ProgramIcon->setGeometry(16, 16, 48, 48);
    ShowIconWhenShown(*ProgramIcon, StandardIcon(*this, QStyle::SP_ComputerIcon), QSize(48, 48));
    QFont nameFont = ProductName->font();
    nameFont.setBold(true);
    ProductName->setFont(nameFont);
    ProductName->adjustSize();
    Copyright->setGeometry(88, 60, 264, 32);
    Copyright->setWordWrap(true);
    Comments->setGeometry(16, 96, 328, 36);
    Comments->setWordWrap(true);
    Label4->move(16, 140);
    Label4->adjustSize();
    Label5->move(16, 162);
    Label5->adjustSize();
    // With the fixed width of 360, the button's left edge is (360 − 80) / 2 = 140.
    OKButton->setGeometry((width() - 80) / 2, 192, 80, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Label4, &TLinkLabel::clicked, this, &TAboutBox::Label4Click);
    connect(Label5, &TLinkLabel::clicked, this, &TAboutBox::Label5Click);
}

void TAboutBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A resize re-centres the button horizontally and keeps its vertical position.
    OKButton->move((width() - OKButton->width()) / 2, OKButton->y());
}

QString TAboutBox::WebAddress() const
{
    return HelpTopicFile(MakerPage);
}

QString TAboutBox::MailCommand() const
{
    // The command is built from the label's own text. Example: for address a and product P it is
    // "mailto:a?Subject=P&Body=", with the body left empty.
    return kMailPrefix + Label5->text() + kSubject + product_ + kBody;
}

void TAboutBox::reject()
{
    // Escape and the close button end the dialog with mrCancel instead of the default rejected
    // code.
    done(mrCancel);
}

void TAboutBox::Label4Click()
{
    OpenDocument(WebAddress());
}

void TAboutBox::Label5Click()
{
    OpenDocument(MailCommand());
}
