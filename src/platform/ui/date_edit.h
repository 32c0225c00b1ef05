#pragma once

#include <QDateEdit>

// A date picker (calendar drop-down, arrows) that also takes a whole date typed as dd/mm/yyyy
// (day and month with one or two digits). A plain date edit treats typing as a change of the
// section under the cursor, so a date typed over another one lands in pieces in the wrong
// sections. Typing here starts a new text; the date changes once the text is a whole valid date.
// A text left unfinished when the picker loses the focus or Escape is pressed gives way to the
// date it holds.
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
    // Shows the picker's date in its text again.
    void ShowDate();

    // The text typed since the typing began; empty when the user is not typing a date.
    QString typed_;
};
