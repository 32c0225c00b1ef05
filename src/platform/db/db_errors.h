#pragma once

#include "platform/core/errors.h"

// An error of a dataset operation the user can understand: a key violation, a required field
// left empty, a value that does not fit its field, a filter that does not parse.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// A value its field cannot hold (a text that is no number or no date): the value as typed and the
// name the field goes by, so that a window can name the field as it shows it to the user.
class EInvalidFieldValue : public EDatabaseError
{
public:
    EInvalidFieldValue(const QString &value, const QString &fieldName)
        : EDatabaseError(
              QStringLiteral("'%1' δεν είναι έγκυρη τιμή για το πεδίο '%2'").arg(value, fieldName)),
          value_(value)
    {
    }
    const QString &Value() const { return value_; }

private:
    QString value_;
};

// An error reported by the storage engine itself (a file that cannot be opened, a statement
// SQLite rejects): the message tells the user what happened and what to do; the result code and
// the detail (SQLite's own text and the statement or file it concerns) are for the log and for
// code that words the error anew.
class EDBEngineError : public EDatabaseError
{
public:
    EDBEngineError(const QString &message, int errorCode, const QString &detail = QString())
        : EDatabaseError(message), errorCode_(errorCode), detail_(detail)
    {
    }
    int ErrorCode() const { return errorCode_; }
    const QString &Detail() const { return detail_; }

private:
    int errorCode_;
    QString detail_;
};
