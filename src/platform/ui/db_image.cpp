#include "platform/ui/db_image.h"

#include "platform/core/regular_file.h"

#include <QFile>
#include <QPainter>

TDBImage::TDBImage(QWidget *parent) : QWidget(parent)
{
    link_.OnDataChange = [this]() { ShowField(); };
}

void TDBImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TDBImage::SetCenter(bool center)
{
    center_ = center;
    update();
}

void TDBImage::ShowField()
{
    const TField *field = Field();
    picture_ = field && !field->IsNull() ? QImage::fromData(field->Value().toByteArray()) : QImage();
    update();
}

bool TDBImage::LoadPicture(const QString &fileName)
{
    // A picture the user picks is read no further than any flag would need, and a FIFO or a device
    // picked by mistake is refused rather than waited on.
    constexpr qint64 kMaxPictureBytes = qint64(16) << 20;
    QFile file;
    if (!OpenRegularFile(file, fileName, kMaxPictureBytes).Opened())
        return false;
    const QByteArray bytes = ReadOpenedFile(file, kMaxPictureBytes);
    if (QImage::fromData(bytes).isNull() || !link_.Edit())
        return false;
    Field()->SetValue(bytes);
    ShowField();
    return true;
}

void TDBImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.drawImage(rect(), picture_);
        return;
    }
    QRect target(QPoint(0, 0), picture_.size());
    if (center_)
        target.moveCenter(rect().center());
    painter.drawImage(target, picture_);
}
