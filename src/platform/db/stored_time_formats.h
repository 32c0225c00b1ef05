#pragma once

#include <QString>

// The texts of stored times and date-times (see TFieldType), as QTime and QDateTime formats.
inline const QString StoredTimeFormat = QStringLiteral("HH:mm:ss");
inline const QString StoredDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
