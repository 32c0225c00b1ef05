/*
 * Builds a row of ten tool buttons, one per TNavigateBtn, that act on the data source's dataset.
 * The data source's state and data signals re-run UpdateButtons, which enables each button only
 * when its action fits the dataset's state. A click runs Pressed, which calls BtnClick and shows
 * any dataset error in a message box. After an insert or edit, the focus moves to the first data
 * editor in tab order that accepts it.
 */
#include "platform/ui/db_navigator.h"

#include "platform/core/message_service.h"
#include "platform/db/db_errors.h"
#include "platform/ui/record_delete_question.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

const QStringList DefaultHints = {
    QStringLiteral("Πρώτη εγγραφή"),   QStringLiteral("Προηγούμενη εγγραφή"),
    QStringLiteral("Επόμενη εγγραφή"), QStringLiteral("Τελευταία εγγραφή"),
    QStringLiteral("Νέα εγγραφή"),     QStringLiteral("Διαγραφή εγγραφής"),
    QStringLiteral("Αλλαγή εγγραφής"), QStringLiteral("Καταχώρηση"),
    QStringLiteral("Ακύρωση"),         QStringLiteral("Ανανέωση"),
};

// The faces of the buttons, in the order of TNavigateBtn.
const char *const Glyphs[] = {"|◀", "◀", "▶", "▶|", "+", "−", "▲", "✔", "✖", "↻"};

} // namespace

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent), hints_(DefaultHints)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Button i stands for TNavigateBtn(i); its face and default hint come from the same position
    // in Glyphs and DefaultHints.
    for (int i = 0; i < int(buttons_.size()); ++i) {
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf8(Glyphs[i]));
        button->setAutoRaise(false);
        layout->addWidget(button);
        buttons_[size_t(i)] = button;
        // i is captured by value, so each button keeps its own TNavigateBtn.
        connect(button, &QToolButton::clicked, this, [this, i]() { Pressed(TNavigateBtn(i)); });
    }
    ApplyHints();
    UpdateButtons();
}

void TDBNavigator::SetDataSource(TDataSource *source)
{
    if (!source_.Switch(source))
        return;
    if (source)
        source_ << connect(source, &TDataSource::StateChanged, this, &TDBNavigator::UpdateButtons)
                << connect(source, &TDataSource::DataChanged, this, &TDBNavigator::UpdateButtons)
                << connect(source, &QObject::destroyed, this, &TDBNavigator::UpdateButtons,
                           Qt::QueuedConnection);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TButtonSet buttons)
{
    visible_ = buttons;
    for (int i = 0; i < int(buttons_.size()); ++i)
        buttons_[size_t(i)]->setVisible(visible_.Contains(TNavigateBtn(i)));
}

void TDBNavigator::SetHints(const QStringList &hints)
{
    hints_ = hints;
    ApplyHints();
}

void TDBNavigator::SetShowHint(bool show)
{
    showHint_ = show;
    ApplyHints();
}

void TDBNavigator::ApplyHints()
{
    for (int i = 0; i < int(buttons_.size()); ++i) {
        // Missing hints fall back to the defaults. A list of three hints covers buttons 0 to 2,
        // and buttons 3 to 9 keep their default texts.
        const QString hint = i < hints_.size() ? hints_.at(i) : DefaultHints.at(i);
        buttons_[size_t(i)]->setToolTip(showHint_ ? hint : QString());
        // The accessible name is set even when tooltips are off, so the button is still named.
        buttons_[size_t(i)]->setAccessibleName(hint);
    }
}

void TDBNavigator::UpdateButtons()
{
    TDataSet *data = DataSource() ? DataSource()->DataSet() : nullptr;
    const bool active = data && data->Active() && DataSource()->Enabled();
    const bool editing =
        active && (data->State() == TDataSetState::dsEdit || data->State() == TDataSetState::dsInsert);
    const bool canModify = active && data->CanModify();
    // An open dataset with no records is both Bof and Eof, so delete is disabled for it.
    const bool empty = active && data->Bof() && data->Eof();
    const bool up = active && !data->Bof();
    const bool down = active && !data->Eof();
    // The order here must match TNavigateBtn, since entry i enables button i.
    const bool enabled[] = {up,
                            up,
                            down,
                            down,
                            canModify,
                            canModify && !empty,
                            canModify && !editing,
                            editing,
                            editing,
                            active && !editing};
    for (int i = 0; i < int(buttons_.size()); ++i)
        buttons_[size_t(i)]->setEnabled(isEnabled() && enabled[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    TDataSet *data = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!data)
        return;
    if (BeforeAction) {
        try {
            // Abort from BeforeAction stops both the action and OnClick.
            BeforeAction(button);
        } catch (const EAbort &) {
            return;
        }
    }
    switch (button) {
    case nbFirst:
        data->First();
        break;
    case nbPrior:
        data->Prior();
        break;
    case nbNext:
        data->Next();
        break;
    case nbLast:
        data->Last();
        break;
    case nbInsert:
        if (insertAppends_)
            data->Append();
        else
            data->Insert();
        break;
    case nbDelete:
        // A delete answered No returns before OnClick runs.
        if (confirmDelete_ && !ConfirmRecordDelete())
            return;
        data->Delete();
        break;
    case nbEdit:
        data->Edit();
        break;
    case nbPost:
        data->Post();
        break;
    case nbCancel:
        data->Cancel();
        break;
    case nbRefresh:
        data->Refresh();
        break;
    }
    if (OnClick)
        OnClick(button);
}

void TDBNavigator::Pressed(TNavigateBtn button)
{
    try {
        BtnClick(button);
        // The focus moves only after the action succeeded; an error skips it.
        if (button == nbInsert || button == nbEdit)
            FocusEditor();
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        // Errors other than Abort are shown here rather than passed on, so a click never throws
        // into the event loop.
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    // The buttons are updated after an error or abort too, so they match whatever state the
    // dataset is left in.
    UpdateButtons();
}

void TDBNavigator::FocusEditor()
{
    QWidget *top = window();
    // Walks the window's focus chain once, stopping when it returns to the window. The first
    // editor whose FocusToEdit accepts this data source keeps the focus.
    for (QWidget *widget = top->nextInFocusChain(); widget && widget != top;
         widget = widget->nextInFocusChain())
        if (auto *editor = dynamic_cast<TDataEditor *>(widget); editor && editor->FocusToEdit(DataSource()))
            return;
}
