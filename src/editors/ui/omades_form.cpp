/*
 * Edits the teams table (Omades) one country at a time. Each showing refills the country list from
 * Krath. Choosing a country locates it in Krath and filters Omades on KratosNo equal to that
 * country's RecNo. Filtering is switched on whenever the window becomes active and switched off by
 * FormClose. The D button deletes the current team through DeleteTeam on QryDel and reloads the
 * table. A close that AskToEndPendingEdit allows runs FormClose, which clears the global pointer
 * and schedules the window's deletion, so the next OmadesForm call builds a new one.
 */
#include "editors/ui/omades_form.h"

#include "data/data_module.h"
#include "editors/pending_edit.h"
#include "editors/team_delete.h"
#include "editors/ui/reference_editor_parts.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/db/db_errors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/window_placement.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tav::data;

using namespace tav::editors;

namespace {

const QString OmadesCaption = QStringLiteral("Καταχώρηση-Αλλαγή Ομάδων");
const QString GreekNameTitle = QStringLiteral("Ελληνική Ονομασία");
const QString EnglishNameTitle = QStringLiteral("Αγγλική Ονομασία");
const QString CouponNameTitle = QStringLiteral("Όνομα Κουπονιού");
const QString CountryLabel = QStringLiteral("Κράτος");
const QString DeleteButton = QStringLiteral("D");
const QString DeleteHint = QStringLiteral("Διαγραφή");
const QString ConfirmDelete = QStringLiteral("Επιβεβαιώστε τη διαγραφή");
const QString ConfirmDeleteCaption = QStringLiteral("Διαγραφή");
const QString TeamInCompetition =
    QStringLiteral("Δεν μπορείτε να διαγράψετε την ομάδα.Υπάρχουν καταχωρημένες εγγραφές στις διοργανώσεις.");
const QString SessionName = QStringLiteral("Session1_1");
const QString DatabaseName = QStringLiteral("Tavrolin");

// The QPointer becomes null once the form is destroyed; FormClose also clears it at once, so
// OmadesForm never hands out a window that is already scheduled for deletion.
QPointer<TOmadesForm> &Global()
{
    static QPointer<TOmadesForm> form;
    return form;
}

} // namespace

TOmadesForm::TOmadesForm(QWidget *parent)
    : QDialog(parent), DataSource1(new TDataSource(this)), DBNavigator1(new TDBNavigator(this)),
      DBGrid1(new TDBGrid(this)), Label1(new QLabel(CountryLabel, this)), CmbKrath(new QComboBox(this)),
      SpeedButton1(new QToolButton(this)), ImageList1(NavigatorImageList(*this))
{
    setWindowTitle(OmadesCaption);
    MaximiseWhenShown(*this);
    // The coupon name is the team as the coupon writes it: the update of matches from a coupon and
    // every coupon analysis find the coupon's teams only through it.
    LinkEditor(*DataSource1, TavrolinDM().Omades, *DBNavigator1,
               {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbEdit, nbPost}, *DBGrid1,
               {{QStringLiteral("Name"), GreekNameTitle, 250},
                {QStringLiteral("EnName"), EnglishNameTitle, 250},
                {QStringLiteral("OPAPName"), CouponNameTitle, 250}},
               true);
    CmbKrath->setEditable(false);
    CmbKrath->setMinimumWidth(200);
    // activated fires only on a user's choice, not on the setCurrentIndex in FormShow, which
    // therefore calls ShowTeamsOf itself.
    connect(CmbKrath, &QComboBox::activated, this, &TOmadesForm::CmbKrathChange);
    SpeedButton1->setText(DeleteButton);
    SpeedButton1->setToolTip(DeleteHint);
    connect(SpeedButton1, &QToolButton::clicked, this, &TOmadesForm::SpeedButton1Click);
    // DeleteTeam runs its statements through QryDel, so it must be bound to this session and
    // database before any delete.
    QryDel.SetSessionName(SessionName);
    QryDel.SetDatabaseName(DatabaseName);

    auto *top = new QHBoxLayout;
    top->addWidget(DBNavigator1);
    top->addWidget(SpeedButton1);
    top->addSpacing(24);
    top->addWidget(Label1);
    top->addWidget(CmbKrath);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1);
}

void TOmadesForm::FormShow()
{
    TTavrolinDM &dm = TavrolinDM();
    OpenIfClosed(dm.Omades);
    dm.Omades.First();
    SetNavigatorGlyphs(*DBNavigator1, ImageList1);
    OpenIfClosed(dm.Krath);
    dm.Krath.First();
    CmbKrath->clear();
    // The name column's index is looked up once and then read row by row, so combo entry i is the
    // name in row i of Krath.
    const int name = dm.Krath.FieldByName(QStringLiteral("Name")).Index();
    const int count = dm.Krath.RecordCount();
    for (int row = 0; row < count; ++row)
        CmbKrath->addItem(dm.Krath.ValueAt(row, name).toString());
    // With no countries the combo stays empty and Omades keeps whatever filter it already had.
    if (CmbKrath->count() > 0) {
        CmbKrath->setCurrentIndex(0);
        // Choosing index 0 in code emits no activated signal, so the first country's teams are
        // shown by this direct call.
        ShowTeamsOf(CmbKrath->currentText());
    }
}

void TOmadesForm::FormActivate()
{
    // ShowTeamsOf sets the filter text and this switches filtering on. It runs on every activation
    // because FormClose switches it off.
    TavrolinDM().Omades.SetFiltered(true);
}

void TOmadesForm::CmbKrathChange()
{
    try {
        ShowTeamsOf(CmbKrath->currentText());
    } catch (const Exception &error) {
        // The team being typed could not be stored before the list changed: it stays as typed.
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

bool TOmadesForm::ShowTeamsOf(const QString &countryName)
{
    TTavrolinDM &dm = TavrolinDM();
    // If the country is not found, the previous filter stays and the grid keeps showing the
    // earlier country's teams.
    if (!dm.Krath.Locate(QStringLiteral("Name"), {countryName}))
        return false;
    // For a country whose RecNo is 7, the filter is "KratosNo = 7". Krath's cursor is left on that
    // country.
    dm.Omades.SetFilter(QStringLiteral("KratosNo = ") +
                        dm.Krath.FieldByName(QStringLiteral("RecNo")).AsString());
    // Repaints the grid at once so the newly filtered rows are drawn.
    DBGrid1->viewport()->update();
    return true;
}

void TOmadesForm::SpeedButton1Click()
{
    TTable &omades = TavrolinDM().Omades;
    // Read before Cancel, because Cancel changes the state that tells a new row from a stored one.
    const bool inserting = omades.State() == TDataSetState::dsInsert;
    // There is nothing to delete when the table is closed or empty. The one exception is a new row
    // typed into an empty list, which can still be dropped.
    if (!omades.Active() || (omades.IsEmpty() && !inserting))
        return;
    // MB_DEFBUTTON2 makes No the default, so a stray Enter does not delete.
    if (ApplicationMessageBox(ConfirmDelete, ConfirmDeleteCaption,
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // A team not stored yet is simply dropped; an edit is dropped and the stored team deleted.
    if (inserting || omades.State() == TDataSetState::dsEdit)
        omades.Cancel();
    // After an insert is cancelled, the cursor rests on some stored team, which must not be
    // deleted by this click.
    if (inserting)
        return;
    try {
        // The fields are read after Cancel, so DeleteTeam gets the stored names rather than
        // unsaved edits.
        if (DeleteTeam(QryDel, omades.FieldByName(QStringLiteral("TeamNo")).Value(),
                       omades.FieldByName(QStringLiteral("Name")).Value(),
                       omades.FieldByName(QStringLiteral("EnName")).Value()) ==
            TTeamDeleteResult::PlaysInCompetition) {
            // No row was removed, so the table is left as it is.
            ShowMessage(TeamInCompetition);
            return;
        }
    } catch (const EDatabaseError &error) {
        // On a database error the table is not reloaded, and the team stays in view.
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    // Closing and reopening reloads the rows, so the deleted team leaves the grid.
    omades.Close();
    omades.Open();
}

void TOmadesForm::FormClose()
{
    // Switched off so that Omades shows every team to the rest of the program once this window is
    // gone.
    TavrolinDM().Omades.SetFiltered(false);
    if (Global() == this)
        Global() = nullptr;
    // deleteLater, because this runs from inside done on this same object.
    deleteLater();
}

void TOmadesForm::done(int result)
{
    // A refused change keeps the window open without FormClose, so filtering and the global
    // pointer stay as they were.
    if (!AskToEndPendingEdit(TavrolinDM().Omades))
        return;
    FormClose();
    QDialog::done(result);
}

void TOmadesForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TOmadesForm::changeEvent(QEvent *event)
{
    // ActivationChange arrives both when the window gains focus and when it loses it; only gaining
    // focus restores the filtering.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}

TOmadesForm *OmadesForm()
{
    // A new form is created here whenever FormClose has cleared Global.
    return LongLived(Global(), [] { return new TOmadesForm; });
}
