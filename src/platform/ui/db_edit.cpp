/*
 * Binds a line edit to a field through link_: a data change shows the field's text, an update-data
 * request writes the text back, and a state change reapplies the mask and the read-only state.
 * Text the user changes marks the link modified and calls OnChange; showing_ suppresses this while
 * the control sets its own text. Keys that would change the text first ask the link to start
 * editing, Escape on a modified link resets it, and leaving the control keeps the focus when
 * writing the record fails.
 */
#include "platform/ui/db_edit.h"

#include "platform/core/errors.h"

#include <QApplication>
#include <QKeyEvent>

#include <optional>

namespace {

// Keys that change the text of a line edit.
bool ChangesText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    // Typed letters, digits and spaces count as changes; arrows and Home produce no printable text
    // and do not.
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    // sizeLimit_ caps the length of the text; UpdateReadOnly sets its size from the field.
    setValidator(&sizeLimit_);
    link_.OnDataChange = [this]() { ShowField(); };
    link_.OnUpdateData = [this]() { WriteField(); };
    link_.OnStateChange = [this]() {
        ApplyMask();
        UpdateReadOnly();
    };
    connect(this, &QLineEdit::textChanged, this, [this]() {
        // showing_ is true while the control writes its own text, so field display and mask
        // changes never mark the record modified.
        if (showing_)
            return;
        link_.Modified();
        if (OnChange)
            OnChange();
    });
    UpdateReadOnly();
}

void TDBEdit::SetEditMask(const QString &mask)
{
    editMask_ = mask;
    ApplyMask();
    ShowField();
}

void TDBEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    UpdateReadOnly();
}

void TDBEdit::ApplyMask()
{
    const TField *field = Field();
    // A mask set on the control wins over the field's own mask.
    const QString mask = !editMask_.isEmpty() ? editMask_ : (field ? field->EditMask() : QString());
    const TEditMask edit(mask);
    // An unchanged mask returns early, because setInputMask rewrites the text.
    if (edit.InputMask() == mask_.InputMask() && edit.SaveLiterals() == mask_.SaveLiterals())
        return;
    mask_ = edit;
    const bool wasShowing = showing_;
    // showing_ is restored rather than cleared, because ApplyMask also runs inside ShowField while
    // showing_ may already be set.
    showing_ = true;
    setInputMask(mask_.InputMask());
    showing_ = wasShowing;
}

void TDBEdit::UpdateReadOnly()
{
    const bool readOnly = readOnly_ || !link_.CanEdit();
    // Setting either property again would drop the user's selection.
    if (isReadOnly() != readOnly)
        setReadOnly(readOnly);
    const TField *field = Field();
    // The length limit comes from the field only for unmasked string fields; every other case
    // passes 0.
    sizeLimit_.SetSize(mask_.IsEmpty() && field && field->DataType() == TFieldType::ftString ? field->Size()
                                                                                             : 0);
}

QString TDBEdit::Text() const
{
    return mask_.IsEmpty() ? text() : mask_.TextFromDisplay(displayText());
}

void TDBEdit::SetText(const QString &text)
{
    setText(text);
}

void TDBEdit::ShowField()
{
    ApplyMask();
    const TField *field = Field();
    QString text;
    // A focused or masked control shows the editable text; otherwise it shows the field's display
    // text.
    if (field)
        text = hasFocus() || !mask_.IsEmpty() ? field->Text() : field->DisplayText();
    showing_ = true;
    setText(text);
    showing_ = false;
    UpdateReadOnly();
}

QString TDBEdit::MaskErrorText()
{
    return QStringLiteral("Μη έγκυρη τιμή. Πατήστε Esc για να εγκαταλείψετε τις αλλαγές");
}

TDBEdit::TMaskErrorReport &TDBEdit::MaskErrorReport()
{
    // The default report beeps and throws EInvalidOperation, so WriteField stops before the field
    // is written. The reference it returns lets callers replace the report program-wide.
    static TMaskErrorReport report = [](QObject *, TField *) {
        QApplication::beep();
        throw EInvalidOperation(MaskErrorText());
    };
    return report;
}

void TDBEdit::WriteField()
{
    TField *field = Field();
    // Only a masked text that is neither blank nor complete is reported; a blank masked text
    // clears the field instead.
    if (!mask_.IsEmpty() && !mask_.IsBlank(displayText()) && !hasAcceptableInput() && MaskErrorReport())
        MaskErrorReport()(this, field);
    const QString text = Text();
    if (mask_.IsEmpty() ? text.isEmpty() : mask_.IsBlank(displayText()))
        field->Clear();
    else
        field->SetAsString(text);
}

void TDBEdit::keyPressEvent(QKeyEvent *event)
{
    QKeyEvent *key = event;
    std::optional<QKeyEvent> replaced;
    // OnKeyPress may swap the typed character, or set it to null to drop the key.
    if (OnKeyPress && !event->text().isEmpty()) {
        QChar typed = event->text().at(0);
        OnKeyPress(typed);
        if (typed.isNull()) {
            event->accept();
            return;
        }
        if (typed != event->text().at(0)) {
            // A replaced character is passed on through a new event built from the same key and
            // modifiers.
            replaced.emplace(event->type(), event->key(), event->modifiers(), QString(typed));
            key = &*replaced;
        }
    }
    // Escape with pending changes reverts them through the link and never reaches the line edit.
    if (key->key() == Qt::Key_Escape && link_.IsModified()) {
        link_.Reset();
        event->accept();
        return;
    }
    // On a writable control, a key that changes the text is dropped when the link cannot start
    // editing.
    if (ChangesText(key) && !isReadOnly() && !link_.Edit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(key);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The base handler runs first; if the record is not updated on exit, focus returns here.
    if (!link_.UpdateRecordOnExit())
        setFocus();
}
