/*
 * Edits the seasons table (Periodos) in a fixed-size dialog with a one-column grid and a navigator
 * that can delete. Both the navigator and the grid ask before deleting. Showing opens the table if
 * it is closed. Closing waits for AskToEndPendingEdit to accept the pending change. PeriodForm
 * keeps a single instance.
 */
#include "editors/ui/period_form.h"

#include "data/data_module.h"
#include "editors/pending_edit.h"
#include "editors/ui/reference_editor_parts.h"
#include "platform/core/long_lived.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"

#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::editors;

namespace {

const QString PeriodCaption = QStringLiteral("Περίοδος");
const QString SeasonTitle = QStringLiteral("Αγωνιστική Περίοδος");

} // namespace

// The flags leave out a maximise button, which matches the fixed 260 by 300 size set below.
TPeriodForm::TPeriodForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      DataSource1(new TDataSource(this)), DBNavigator1(new TDBNavigator(this)), DBGrid1(new TDBGrid(this)),
      ImageList1(NavigatorImageList(*this))
{
    setWindowTitle(PeriodCaption);
    LinkEditor(*DataSource1, TavrolinDM().Periodos, *DBNavigator1,
               {nbPrior, nbNext, nbInsert, nbDelete, nbPost, nbCancel}, *DBGrid1,
               {{QStringLiteral("Periodos"), SeasonTitle, 185}}, true);
    // The navigator's own confirmation; the grid's comes from the true passed to LinkEditor.
    DBNavigator1->SetConfirmDelete(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    layout->addWidget(DBGrid1);
    setFixedSize(260, 300);
}

void TPeriodForm::FormShow()
{
    TTable &periodos = TavrolinDM().Periodos;
    if (!periodos.Active())
        periodos.Open();
    SetNavigatorGlyphs(*DBNavigator1, ImageList1);
}

void TPeriodForm::done(int result)
{
    if (AskToEndPendingEdit(TavrolinDM().Periodos))
        QDialog::done(result);
}

void TPeriodForm::showEvent(QShowEvent *event)
{
    // A restore after minimising is spontaneous and does not run FormShow again.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TPeriodForm *PeriodForm()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TPeriodForm *form = nullptr;
    return LongLived(form, [] { return new TPeriodForm; });
}
