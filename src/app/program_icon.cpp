#include "app/program_icon.h"

#include "platform/core/startup_threads.h"
#include "platform/ui/picture_file.h"

#include <QIconEngine>
#include <QPainter>

#include <future>
#include <optional>
#include <system_error>

namespace tav::app {

namespace {

const char *const kProgramPicture = ":/MYBITMAP.png";

// Every size is drawn from the picture as the picture's own icon draws it; only the sizes listed
// are those of an icon. The picture is taken when an icon is first drawn (as a window is made),
// so that the icon can be set before the picture has been read.
class TProgramIconEngine : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new TProgramIconEngine; }
    QString key() const override { return QStringLiteral("TProgramIconEngine"); }
    bool isNull() override { return Picture().isNull(); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Picture().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }

private:
    const QIcon &Picture()
    {
        if (!picture_)
            picture_ = QIcon(QPixmap::fromImage(ProgramPicture()));
        return *picture_;
    }

    std::optional<QIcon> picture_;
};

std::shared_future<QImage> &Reading()
{
    static std::shared_future<QImage> reading;
    return reading;
}

QImage ReadProgramPicture()
{
    return ReadPicture(QString::fromUtf8(kProgramPicture), "png");
}

} // namespace

void StartReadingProgramPicture()
{
    if (!kStartupHelperThreads)
        return;
    try {
        Reading() = std::async(std::launch::async, ReadProgramPicture).share();
    } catch (const std::system_error &) {
        // Without a thread, the picture is read where it is first needed.
    }
}

QIcon ProgramIcon()
{
    return QIcon(new TProgramIconEngine);
}

const QImage &ProgramPicture()
{
    static const QImage picture = Reading().valid() ? Reading().get() : ReadProgramPicture();
    return picture;
}

} // namespace tav::app
