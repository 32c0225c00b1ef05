#pragma once

#include <QImage>
#include <QString>

// A picture read in the format it is known to have. Left to confirm the format itself, the image
// reader would first load every picture-format plugin of the system to ask each of them, which
// costs milliseconds wherever a window is made.
QImage ReadPicture(const QString &fileName, const char *format);

// Loads every picture-format plugin of the system. A picture whose format the reader must find
// itself (a style's standard icon, for one) has it load them all; loaded before, on a thread of
// their own, they are not loaded while a window waits.
void LoadPictureFormatPlugins();
