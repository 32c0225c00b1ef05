/*
 * Holds the conversions between a field's values, its texts and its stored form. Convert checks a
 * value given for a field against the field's type, size and range. It returns the typed QVariant,
 * or throws EInvalidFieldValue or EDatabaseError. The As… readers take the value of the active
 * record from the dataset; integer fields are read through integerAt with no QVariant conversion.
 * ValueToText and FieldValueToStorage turn typed values into shown and stored text. TextToDate and
 * the StoredDateTimeFormat parse in Convert read that stored text back. RoundBcd rounds BCD values
 * half to even on their decimal digits.
 */
#include "platform/db/field.h"

#include "platform/core/format.h"
#include "platform/db/dataset.h"
#include "platform/db/db_errors.h"
#include "platform/db/stored_time_formats.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A value of a field that holds no plain integer (a real, a text, a flag) as an integer. Kept out
// of AsInteger, whose integers (most reads) then cost no set-up of this conversion.
[[gnu::noinline]] int IntegerOf(const QVariant &value, const QString &fieldName)
{
    // A null reads as 0, and a double is rounded half away from zero, so 2.5 gives 3 and -2.5
    // gives -3.
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::Double)
        return int(std::lround(value.toDouble()));
    // Text is parsed with TryStrToInt, and text that is no integer throws EInvalidFieldValue
    // naming this field.
    if (value.typeId() == QMetaType::QString) {
        int number = 0;
        if (!TryStrToInt(value.toString(), number))
            throw EInvalidFieldValue(value.toString(), fieldName);
        return number;
    }
    return value.toInt();
}

// The day the platform's date-times count from; a time alone is a date-time on that day.
// Date-times are plain calendar values (the platform's had no time zone), kept in UTC so that
// no time-zone rules are consulted.
const QDate ZeroDate(1899, 12, 30);

// Bool counts as a number, so true converts to 1 in an integer field and to 1.0 in a float field.
bool IsNumericVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

QDate TextToDate(const QString &text, bool &ok)
{
    ok = true;
    // Text that begins with a ten-character yyyy-MM-dd date (the stored form) is taken as ISO. Any
    // other text goes through StrToDate on its first word only, so a trailing time is ignored.
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    if (iso.isValid() && text.size() >= 10 && text.at(4) == '-')
        return iso;
    try {
        return StrToDate(text.trimmed().section(' ', 0, 0));
    } catch (const EConvertError &) {
        ok = false;
        return QDate();
    }
}

QTime TextToTime(const QString &text, bool &ok)
{
    ok = true;
    try {
        // A text StrToTime rejects sets ok to false and gives an invalid QTime rather than
        // throwing.
        return StrToTime(text.trimmed());
    } catch (const EConvertError &) {
        ok = false;
        return QTime();
    }
}

} // namespace

TField::TField(TDataSet &dataSet, const QString &fieldName, TFieldType dataType, int size, TFieldKind kind)
    : dataSet_(&dataSet), fieldName_(fieldName), dataType_(dataType), size_(size), kind_(kind)
{
    // Auto-increment fields start read-only.
    readOnly_ = dataType == TFieldType::ftAutoInc;
}

int TField::DisplayWidth() const
{
    // A width set on the field wins. Otherwise a string field shows as many characters as its
    // size, or 20 when it has no size.
    if (displayWidth_ > 0)
        return displayWidth_;
    switch (dataType_) {
    case TFieldType::ftString:
        return size_ > 0 ? size_ : 20;
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
        return 6;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
        return 10;
    case TFieldType::ftDateTime:
        return 18;
    case TFieldType::ftBoolean:
        return 5;
    default:
        return 10;
    }
}

void TField::SetLookupResultField(const QString &field)
{
    // Setting the same result field does nothing. A change makes the dataset recalculate its
    // calculated fields, so lookups show the new field.
    if (lookupResultField_ == field)
        return;
    lookupResultField_ = field;
    dataSet_->InvalidateCalculatedFields();
}

QList<TLookupItem> TField::LookupList() const
{
    return dataSet_->LookupList(*this);
}

QVariant TField::Value() const
{
    // A field with a negative index reads as a null value.
    return index_ < 0 ? QVariant() : dataSet_->ActiveValue(index_);
}

void TField::SetValue(const QVariant &value)
{
    dataSet_->SetFieldValue(*this, value);
}

bool TField::IsNull() const
{
    if (index_ < 0)
        return true;
    const TRecordValues &values = dataSet_->ActiveValues(index_);
    qint64 number = 0;
    bool empty = false;
    // When integerAt answers, its empty flag is the answer; only other values are checked as a
    // QVariant.
    if (values.integerAt(index_, number, empty))
        return empty;
    return values.value(index_).isNull();
}

QString TField::AsString() const
{
    return ValueToText(Value(), dataType_);
}

int TField::AsInteger() const
{
    if (index_ < 0)
        return 0;
    // Most reads are of integer fields: their number is taken as it is.
    const TRecordValues &values = dataSet_->ActiveValues(index_);
    qint64 number = 0;
    bool empty = false;
    // A plain integer is returned as stored. Any other value goes through IntegerOf, which rounds
    // reals and parses text.
    if (values.integerAt(index_, number, empty))
        return int(number);
    return IntegerOf(values.value(index_), fieldName_);
}

double TField::AsFloat() const
{
    const QVariant value = Value();
    if (value.isNull())
        return 0;
    // Text is read with StrToFloat, and a text that is no number throws EInvalidFieldValue naming
    // the field.
    if (value.typeId() == QMetaType::QString) {
        try {
            return StrToFloat(value.toString());
        } catch (const EConvertError &) {
            throw EInvalidFieldValue(value.toString(), fieldName_);
        }
    }
    return value.toDouble();
}

QDateTime TField::AsDateTime() const
{
    const QVariant value = Value();
    // A value read back as stored text ("18:00:00") is the date or time the field's type makes of it.
    const QVariant typed = value.typeId() == QMetaType::QString ? Convert(value) : value;
    switch (typed.typeId()) {
    case QMetaType::QDate:
        // A date becomes midnight UTC, a time is set on ZeroDate, and any other value gives an
        // invalid QDateTime.
        return QDateTime(typed.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QTime:
        return QDateTime(ZeroDate, typed.toTime(), Qt::UTC);
    case QMetaType::QDateTime:
        return typed.toDateTime();
    default:
        return QDateTime();
    }
}

bool TField::AsBoolean() const
{
    const QVariant value = Value();
    if (value.typeId() == QMetaType::QString) {
        // Text starting with T, or exactly "1", is true after trimming and upper-casing; so "t"
        // and "TRUE" are true, and "YES" and "0" are false.
        const QString text = value.toString().trimmed().toUpper();
        return text.startsWith('T') || text == QLatin1String("1");
    }
    // A null value is false.
    return !value.isNull() && value.toBool();
}

QString TField::DisplayText() const
{
    QString text;
    const QVariant value = Value();
    // A display format is used only for non-null date, time and number values; integer types are
    // formatted as floats through FormatFloat.
    if (!displayFormat_.isEmpty() && !value.isNull()) {
        switch (dataType_) {
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime:
            text = FormatDateTime(displayFormat_, AsDateTime());
            break;
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftBCD:
        case TFieldType::ftInteger:
        case TFieldType::ftSmallint:
        case TFieldType::ftWord:
        case TFieldType::ftAutoInc:
            text = FormatFloat(displayFormat_, AsFloat());
            break;
        default:
            text = AsString();
        }
    } else {
        text = AsString();
    }
    // OnGetText receives true here for display text, and false in Text, so one handler can serve
    // both.
    if (OnGetText)
        OnGetText(const_cast<TField &>(*this), text, true);
    return text;
}

QString TField::Text() const
{
    QString text = AsString();
    if (OnGetText)
        OnGetText(const_cast<TField &>(*this), text, false);
    return text;
}

QString TField::ValueToText(const QVariant &value, TFieldType type)
{
    // The QVariant's own type chooses the form. The field type matters only for a QDateTime, shown
    // as a time alone in a time field, as a date alone at midnight, and otherwise as date and
    // time.
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return FloatToStr(value.toDouble());
    case QMetaType::QDate:
        return DateToStr(value.toDate());
    case QMetaType::QTime:
        return TimeToStr(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (type == TFieldType::ftTime)
            return TimeToStr(dateTime.time());
        if (dateTime.time() == QTime(0, 0))
            return DateToStr(dateTime.date());
        return DateToStr(dateTime.date()) + ' ' + TimeToStr(dateTime.time());
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString TField::TableLabel() const
{
    return dataSet_->DisplayTableName();
}

void TField::RaiseInvalid(const QVariant &value) const
{
    // The message shows the value as ValueToText would show it, and this never returns.
    throw EInvalidFieldValue(ValueToText(value, dataType_), fieldName_);
}

QVariant TField::Convert(const QVariant &value) const
{
    // Missing and null values stay null under every field type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // An empty text empties a field that holds no text.
    if (isText && dataType_ != TFieldType::ftString && dataType_ != TFieldType::ftMemo &&
        text.trimmed().isEmpty())
        return QVariant();
    auto tooLarge = [&]() {
        throw EDatabaseError(QStringLiteral("Η τιμή είναι πολύ μεγάλη για το πεδίο '%1' του πίνακα %2")
                                 .arg(fieldName_, TableLabel()));
    };
    switch (dataType_) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord: {
        qint64 number = 0;
        // A number given as an int (SetAsInteger, most imports) is taken without a conversion.
        if (value.typeId() == QMetaType::Int) {
            number = *static_cast<const int *>(value.constData());
        } else if (isText) {
            int parsed = 0;
            if (!TryStrToInt(text, parsed))
                RaiseInvalid(value);
            number = parsed;
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double real = value.toDouble();
            // Reals that are not finite, or beyond about 9.2e18, are rejected before llround,
            // which keeps the rounding within qint64. Reals are rounded half away from zero, so
            // 2.5 gives 3.
            if (!std::isfinite(real) || std::fabs(real) > 9.2e18)
                tooLarge();
            number = std::llround(real);
        } else if (IsNumericVariant(value)) {
            number = value.toLongLong();
        } else {
            RaiseInvalid(value);
        }
        // The range depends on the type: Smallint holds -32768..32767, Word holds 0..65535, and
        // the others hold int32. For example, 70000 in a Word field throws the too-large error.
        qint64 low = std::numeric_limits<qint32>::min();
        qint64 high = std::numeric_limits<qint32>::max();
        if (dataType_ == TFieldType::ftSmallint) {
            low = -32768;
            high = 32767;
        } else if (dataType_ == TFieldType::ftWord) {
            low = 0;
            high = 65535;
        }
        if (number < low || number > high)
            tooLarge();
        return QVariant(int(number));
    }
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: {
        if (isText) {
            try {
                // A text that is no number reaches RaiseInvalid, which throws, so the checks below
                // never see text.
                return QVariant(StrToFloat(text));
            } catch (const EConvertError &) {
                RaiseInvalid(value);
            }
        }
        if (!IsNumericVariant(value))
            RaiseInvalid(value);
        return QVariant(value.toDouble());
    }
    case TFieldType::ftBCD: {
        double number = 0;
        if (isText) {
            try {
                number = StrToFloat(text);
            } catch (const EConvertError &) {
                RaiseInvalid(value);
            }
        } else if (IsNumericVariant(value)) {
            number = value.toDouble();
        } else {
            RaiseInvalid(value);
        }
        // The field's size is its number of decimals, clamped to 0..MaxBcdDigits. The value is
        // rounded to that many decimals first, and it must keep fewer than MaxBcdDigits - scale
        // whole digits. With scale 2, the bound is 10 to the power MaxBcdDigits - 2.
        const int scale = std::clamp(size_, 0, MaxBcdDigits);
        const double rounded = RoundBcd(number, scale);
        if (!std::isfinite(rounded) || std::fabs(rounded) >= std::pow(10.0, MaxBcdDigits - scale))
            tooLarge();
        return QVariant(rounded);
    }
    case TFieldType::ftBoolean: {
        if (isText) {
            // Only TRUE, T, 1, FALSE, F and 0 are accepted, in any case and with spaces trimmed;
            // other text is invalid. A number is true when non-zero.
            const QString upper = text.trimmed().toUpper();
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("T") || upper == QLatin1String("1"))
                return QVariant(true);
            if (upper == QLatin1String("FALSE") || upper == QLatin1String("F") || upper == QLatin1String("0"))
                return QVariant(false);
            RaiseInvalid(value);
        }
        if (!IsNumericVariant(value))
            RaiseInvalid(value);
        return QVariant(value.toBool());
    }
    case TFieldType::ftDate: {
        QDate date;
        if (isText) {
            bool ok = false;
            // TextToDate reads stored ISO text and the platform's date text; a date-time value
            // gives its date.
            date = TextToDate(text, ok);
            if (!ok)
                RaiseInvalid(value);
        } else if (value.typeId() == QMetaType::QDate) {
            date = value.toDate();
        } else if (value.typeId() == QMetaType::QDateTime) {
            date = value.toDateTime().date();
        } else {
            RaiseInvalid(value);
        }
        if (!date.isValid())
            RaiseInvalid(value);
        return QVariant(date);
    }
    case TFieldType::ftTime: {
        QTime time;
        if (isText) {
            bool ok = false;
            time = TextToTime(text, ok);
            if (!ok)
                RaiseInvalid(value);
        } else if (value.typeId() == QMetaType::QTime) {
            time = value.toTime();
        } else if (value.typeId() == QMetaType::QDateTime) {
            time = value.toDateTime().time();
        } else {
            RaiseInvalid(value);
        }
        if (!time.isValid())
            RaiseInvalid(value);
        return QVariant(time);
    }
    case TFieldType::ftDateTime: {
        QDateTime dateTime;
        if (isText) {
            // The stored form is tried first and then marked UTC, since date-times are plain
            // calendar values. Other text is split at its first space into a date and an optional
            // time, and with no time the value is midnight.
            dateTime = QDateTime::fromString(text.trimmed(), StoredDateTimeFormat);
            dateTime.setTimeSpec(Qt::UTC);
            if (!dateTime.isValid()) {
                bool dateOk = false;
                bool timeOk = true;
                const QString trimmed = text.trimmed();
                const QDate date = TextToDate(trimmed.section(' ', 0, 0), dateOk);
                const QString timeText = trimmed.section(' ', 1).trimmed();
                const QTime time = timeText.isEmpty() ? QTime(0, 0) : TextToTime(timeText, timeOk);
                if (!dateOk || !timeOk)
                    RaiseInvalid(value);
                dateTime = QDateTime(date, time, Qt::UTC);
            }
        } else if (value.typeId() == QMetaType::QDateTime) {
            dateTime = value.toDateTime();
        } else if (value.typeId() == QMetaType::QDate) {
            // A date alone becomes midnight UTC; a QDateTime given as is keeps its own time spec.
            dateTime = QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        } else {
            RaiseInvalid(value);
        }
        if (!dateTime.isValid())
            RaiseInvalid(value);
        return QVariant(dateTime);
    }
    case TFieldType::ftString:
    case TFieldType::ftMemo: {
        // Non-text values become their shown text. Only ftString with a positive size has a length
        // limit, counted in QString units, and a longer value throws rather than being cut.
        const QString converted = isText ? text : ValueToText(value, dataType_);
        if (dataType_ == TFieldType::ftString && size_ > 0 && converted.size() > size_)
            tooLarge();
        return QVariant(converted);
    }
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
        // Blob values keep their bytes; any other value is stored as its text in UTF-8.
        return QVariant(value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                : value.toString().toUtf8());
    case TFieldType::ftUnknown:
        break;
    }
    // A field of unknown type takes the value unchanged.
    return value;
}

double RoundBcd(double value, int scale)
{
    if (!std::isfinite(value))
        return value;
    scale = std::clamp(scale, 0, MaxBcdDigits);
    // The shortest digits that read back as this value: the decimal the value was made from.
    const QString digits = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf('.');
    // A value with no more decimals than the scale is returned as it is.
    if (point < 0 || digits.size() - point - 1 <= scale)
        return value;
    QString kept = digits.left(point) + digits.mid(point + 1, scale);
    const QString dropped = digits.mid(point + 1 + scale);
    // Dropped digits above half round up, and exactly half rounds to the even digit. With scale 2,
    // 2.345 keeps 2.34, 2.355 gives 2.36, and 2.3451 gives 2.35.
    const bool restIsZero =
        std::all_of(dropped.begin() + 1, dropped.end(), [](QChar digit) { return digit == '0'; });
    const bool beyondHalf = dropped.at(0) > '5' || (dropped.at(0) == '5' && !restIsZero);
    const bool half = dropped.at(0) == '5' && restIsZero;
    if (beyondHalf || (half && (kept.back().unicode() - '0') % 2 != 0)) {
        qsizetype at = kept.size() - 1;
        // A carry turns trailing nines to zeros and may add a digit. 9.995 at scale 2 keeps "999",
        // rounds to "1000" and reads as 10.00.
        while (at >= 0 && kept.at(at) == '9')
            kept[at--] = '0';
        if (at < 0)
            kept.prepend('1');
        else
            kept[at] = QChar(kept.at(at).unicode() + 1);
    }
    if (scale > 0)
        kept.insert(kept.size() - scale, '.');
    const double magnitude = kept.toDouble();
    // No negative zero: -0.001 kept to two decimals is 0.
    return magnitude == 0 ? 0.0 : (value < 0 ? -magnitude : magnitude);
}

QString TextCutToSize(const QString &text, int size)
{
    if (size <= 0 || text.size() <= size)
        return text;
    // The cut never splits a character the user sees. If position size falls inside a cluster,
    // such as an emoji's surrogate pair, the cut moves back to the cluster's start, so the result
    // can be shorter than size.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(size);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(characters.position());
}

QVariant FieldValueToStorage(const QVariant &value, TFieldType type)
{
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Flags are stored as the integers 1 and 0.
        return QVariant(qint64(value.toBool() ? 1 : 0));
    case QMetaType::QDate:
        return QVariant(value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(value.toTime().toString(StoredTimeFormat));
    case QMetaType::QDateTime:
        // A date-time is stored in the field's form: the ISO date alone for a date field, the time
        // alone for a time field, and StoredDateTimeFormat otherwise. Convert reads each of these
        // back.
        if (type == TFieldType::ftDate)
            return QVariant(value.toDateTime().date().toString(Qt::ISODate));
        if (type == TFieldType::ftTime)
            return QVariant(value.toDateTime().time().toString(StoredTimeFormat));
        return QVariant(value.toDateTime().toString(StoredDateTimeFormat));
    default:
        return value;
    }
}
