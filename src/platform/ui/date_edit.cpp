#include "platform/ui/date_edit.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <utility>

namespace {

const int TypedDateLength = 10;

// A date typed whole: day, month and a four-digit year.
QDate TypedDate(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

// Enter, or Tab that leaves the picker.
bool Ends(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Tab ||
           event.key() == Qt::Key_Backtab;
}

bool TypesDate(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.size() != 1 || (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
        return false;
    return text.at(0).isDigit() || text.at(0) == QLatin1Char('/');
}

} // namespace

QString DateFromDigits(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QRegularExpressionMatch match = digits.match(typed.trimmed());
    if (!match.hasMatch())
        return typed;
    return match.captured(1) + QLatin1Char('/') + match.captured(2) + QLatin1Char('/') + match.captured(3);
}

TDateEdit::TDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (TypesDate(*event)) {
        if (typed_.size() < TypedDateLength)
            typed_ += event->text();
        ShowTyped();
        event->accept();
        return;
    }
    if (!typed_.isEmpty() && event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
        if (typed_.isEmpty())
            DropTyped();
        else
            ShowTyped();
        event->accept();
        return;
    }
    if (!typed_.isEmpty() && event->key() == Qt::Key_Escape) {
        DropTyped();
        event->accept();
        return;
    }
    // A text refused keeps the focus here; a date taken lets the key go on (to the next control,
    // or the dialog's default button).
    if (!typed_.isEmpty() && Ends(*event) && !FinishTyped()) {
        event->accept();
        return;
    }
    DropTyped();
    QDateEdit::keyPressEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent *event)
{
    FinishTyped();
    QDateEdit::focusOutEvent(event);
}

QValidator::State TDateEdit::validate(QString &input, int &pos) const
{
    // A date being typed is unfinished until it is whole.
    if (!typed_.isEmpty())
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TDateEdit::ShowTyped()
{
    lineEdit()->setText(typed_);
    const QDate date = TypedDate(DateFromDigits(typed_));
    if (!date.isValid() || date < minimumDate() || date > maximumDate())
        return;
    typed_.clear();
    if (date == this->date())
        ShowDate();
    else
        setDate(date);
}

void TDateEdit::DropTyped()
{
    if (typed_.isEmpty())
        return;
    typed_.clear();
    ShowDate();
}

bool TDateEdit::FinishTyped()
{
    if (typed_.isEmpty())
        return true;
    const QString typed = std::exchange(typed_, QString());
    QDate date;
    try {
        date = StrToDate(DateFromDigits(typed));
    } catch (const EConvertError &) {
        ShowDate();
        // The reason names the text as the user typed it.
        try {
            StrToDate(typed);
        } catch (const EConvertError &error) {
            MessageDlg(error.Message(), mtError, {mbOK});
        }
        return false;
    }
    if (date == this->date())
        ShowDate();
    else
        setDate(date);
    return true;
}

void TDateEdit::ShowDate()
{
    // Setting the date it holds would not redraw the text; the detour is no change of the date for
    // anyone listening.
    const QDate kept = date();
    const QSignalBlocker quiet(this);
    setDate(kept == maximumDate() ? kept.addDays(-1) : kept.addDays(1));
    setDate(kept);
}
