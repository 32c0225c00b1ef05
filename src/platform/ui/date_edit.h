#pragma once

#include <QDateEdit>

// A date typed as eight digits without separators, day, month and year ("01082024"), as the
// program reads dates ("01/08/2024"); any other text as it is.
QString DateFromDigits(const QString &typed);

// A date picker (calendar drop-down, arrows) that also takes a whole date typed as dd/mm/yyyy
// (day and month with one or two digits) or as eight digits ddmmyyyy. A plain date edit treats
// typing as a change of the section under the cursor, so a date typed over another one lands in
// pieces in the wrong sections. Typing here starts a new text; the date changes once the text is a
// whole valid date. When the user leaves the picker or presses Enter, a text still typed is read as
// the program reads dates (a two-digit year as well), or refused with a message while the picker
// shows the date it holds again; Escape drops it silently.
class TDateEdit : public QDateEdit
{
public:
    explicit TDateEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    void ShowTyped();
    void DropTyped();
    // The typing ends: the text typed becomes the date, or is refused with a message (false).
    bool FinishTyped();
    // Shows the picker's date in its text again.
    void ShowDate();

    // The text typed since the typing began; empty when the user is not typing a date.
    QString typed_;
};
