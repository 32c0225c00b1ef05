#include "app/splash_form.h"

#include "app/ani_cursor.h"
#include "app/link_label.h"
#include "app/maker_info.h"
#include "app/program_icon.h"
#include "app/version_info.h"
#include "platform/core/end_request.h"
#include "platform/core/message_service.h"
#include "platform/ui/application.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace tav::app;

namespace {

const char *const kCursorNotLoaded = "Cursor not loaded";
const char *const kSplashVersionCaption = "Έκδοση :";
const char *const kSplashVersionPrefix = "Έκδοση : ";
const char *const kDescription = "Ποδοσφαιρικές αναλύσεις";
const char *const kCopyrightWord = "Copyright";
const char *const kCopyrightSign = "©";
const char *const kCopyrightYears = "2002-2024";
const char *const kEponimia = "Tavrolin";
// The designed narrow face, then narrow faces found on Linux desktops: the positions of the
// labels leave room for narrow letters only.
const QStringList kNarrowFamilies = {"Arial Narrow", "Liberation Sans Narrow", "DejaVu Sans Condensed"};
constexpr int kCloseDelayMs = 6000;
const QColor kSplashColour(233, 233, 233);

QLabel *SplashLabel(QWidget *parent, int left, int top, const QFont &font, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QFont DesignFont(const QStringList &families, int pixelHeight, bool bold = true, bool italic = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The family the narrow faces come down to on this machine, found once: a font asked for by the
// whole list looks for each missing family again, at a cost that shows in the start-up.
const QStringList &NarrowFamily()
{
    static const QStringList family{QFontInfo(DesignFont(kNarrowFamilies, 24)).family()};
    return family;
}

} // namespace

TSplash::TSplash(const QString &programFile, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
      Timer1(new QTimer(this))
{
    // A borderless picture for a few seconds, placed by the program itself: the window manager is
    // left out, so it neither frames nor unframes it while the program starts behind it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(529, 348);
    // Centred on the screen by the program itself: without a window manager nothing else would.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kSplashColour);
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(DesignFont({QStringLiteral("MS Sans Serif")}, 11, false));

    const QStringList &narrow = NarrowFamily();
    LblTitle = SplashLabel(this, 240, 24, DesignFont(narrow, 24));
    LblDescr = SplashLabel(this, 256, 56, DesignFont(narrow, 19, true, true), kDescription);
    LblVersion = SplashLabel(this, 256, 104, DesignFont(narrow, 15), kSplashVersionCaption);
    Label2 = SplashLabel(this, 256, 144, DesignFont(narrow, 15), kCopyrightWord);
    Label3 = SplashLabel(this, 328, 144, DesignFont({QStringLiteral("System")}, 15), kCopyrightSign);
    LblCpr = SplashLabel(this, 344, 144, DesignFont(narrow, 15), kCopyrightYears);
    LblEponimia = SplashLabel(this, 424, 144, DesignFont(narrow, 15), kEponimia);
    // The parts of the rights line follow one another a blank apart, however wide their font draws.
    for (auto [before, after] :
         {std::pair{Label2, Label3}, std::pair{Label3, LblCpr}, std::pair{LblCpr, LblEponimia}}) {
        const int blank = before->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        after->move(std::max(after->x(), before->geometry().right() + 1 + blank), after->y());
    }
    Label4 = new TLinkLabel(QString::fromUtf8(MakerPageCaption), this);
    QFont linkFont = DesignFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 13);
    linkFont.setUnderline(true);
    Label4->setFont(linkFont);
    Label4->move(256, 184);
    Label4->adjustSize();
    LblDesign = SplashLabel(this, 256, 272, DesignFont(narrow, 13));
    Image1 = new QFrame(this);
    Image1->setFrameShape(QFrame::HLine);
    Image1->setFrameShadow(QFrame::Sunken);
    Image1->setGeometry(-8, 296, 536, 4);
    connect(Label4, &TLinkLabel::clicked, this, &TSplash::Label4Click);

    LoadBusyCursor();
    // A circle of diameter 599 from (1, 1): the corners of the rectangle are cut away.
    setMask(QRegion(QRect(1, 1, 599, 599), QRegion::Ellipse));
    bitmap_ = QPixmap::fromImage(ProgramPicture());
    LblTitle->setText(ApplicationTitle());
    LblTitle->adjustSize();
    ShowVersion(programFile);
    closeFlag_ = false;

    Timer1->setInterval(kCloseDelayMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TSplash::Timer1Timer);
    Timer1->start();
}

TSplash::~TSplash() = default;

void TSplash::LoadBusyCursor()
{
    const std::optional<QCursor> cursor = LoadAniCursor(BusyCursorFile());
    if (!cursor) {
        ShowMessage(kCursorNotLoaded);
        return;
    }
    SetBusyCursor(*cursor);
    setCursor(*cursor);
}

void TSplash::ShowVersion(const QString &programFile)
{
    try {
        verInfo_ = std::make_unique<TVerInfoRes>(programFile);
    } catch (const EVerInfoError &error) {
        ApplicationMessageBox(error.Message(), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    LblVersion->setText(kSplashVersionPrefix + verInfo_->GetFileVersionText());
    LblVersion->adjustSize();
    QString design = verInfo_->GetOSText();
    if (!verInfo_->Flags().isEmpty())
        design += QStringLiteral(" ,") + verInfo_->Flags().first();
    LblDesign->setText(design);
    LblDesign->adjustSize();
}

void TSplash::Timer1Timer()
{
    closeFlag_ = true;
}

void TSplash::FormClick()
{
    closeFlag_ = true;
}

void TSplash::FormKeyPress(QChar key)
{
    if (key == QChar(13))
        closeFlag_ = true;
}

void TSplash::Label4Click()
{
    // A click ends the splash, on its link too. It leaves the screen before the page opens: kept
    // above every other window, it would hide a box telling why the page cannot be opened until
    // its time is up, and its time waits for that box. The start-up loop frees it.
    FormClick();
    hide();
    ShowHelpTopic(MakerPage);
}

void TSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // No window manager gives it the keyboard: it takes it, so that Enter reaches it.
    activateWindow();
}

void TSplash::paintEvent(QPaintEvent *)
{
    if (bitmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, LblTitle->x() - 16, Image1->y() - 4), bitmap_);
}

void TSplash::mousePressEvent(QMouseEvent *event)
{
    FormClick();
    QWidget::mousePressEvent(event);
}

void TSplash::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        FormKeyPress(QChar(13));
    else
        QWidget::keyPressEvent(event);
}

void TSplash::closeEvent(QCloseEvent *event)
{
    if (closeFlag_)
        event->accept();
    else
        event->ignore();
}

void RunSplash(TSplash *splash, const std::function<void()> &whileShowing)
{
    QPointer<TSplash> window(splash);
    bool firstShow = true;
    while (window) {
        window->show();
        if (std::exchange(firstShow, false) && whileShowing)
            whileShowing();
        if (!window)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // A program asked to end does not wait for the splash's time.
        if (window && (window->FormCloseQuery() || EndRequested()))
            break;
    }
    delete window.data();
}
