#include "app/program_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

namespace tav::app {

namespace {

const char *const kProgramPicture = ":/MYBITMAP.png";

// Every size is drawn from the picture as the picture's own icon draws it; only the sizes listed
// are those of an icon.
class TProgramIconEngine : public QIconEngine
{
public:
    explicit TProgramIconEngine(QIcon picture) : picture_(std::move(picture)) {}

    QIconEngine *clone() const override { return new TProgramIconEngine(picture_); }
    QString key() const override { return QStringLiteral("TProgramIconEngine"); }
    bool isNull() override { return picture_.isNull(); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        picture_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture_.pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }

private:
    QIcon picture_;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new TProgramIconEngine(QIcon(QPixmap::fromImage(ProgramPicture()))));
}

const QImage &ProgramPicture()
{
    static const QImage picture = [] {
        // Read as the PNG it is: asked to find the format itself, the reader would first load every
        // picture format plugin of the system to ask each of them.
        QImageReader reader(QString::fromUtf8(kProgramPicture), "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    return picture;
}

} // namespace tav::app
