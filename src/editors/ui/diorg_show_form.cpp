/*
 * A window that sums up the competitions of one season in a read-only grid over the data module's
 * DShowQuery. Each show the program asks for reloads the seasons into PeriodCombo, newest first,
 * selects the remembered season or else the top one, and reruns the summary with it as CurrPeriod;
 * a season the user chooses is recorded as the current choice before the rerun. Double-clicking
 * the grid drops the matches' filter and range and shows the matches editor, and printing copies
 * the grid's captions and cell texts into a page. The window deletes itself on close, after
 * recording the season and clearing what was left on the shared tables.
 */
#include "editors/ui/diorg_show_form.h"

#include "data/competition_choice.h"
#include "data/data_module.h"
#include "editors/ui/agvnes_form1.h"
#include "editors/ui/dataset_parts.h"
#include "editors/ui/diorg_show_print.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/printer.h"
#include "platform/ui/wait_cursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::editors;

namespace {

const QString kDiorgShowCaption = QStringLiteral("Συγκεντρωτικός Πίνακας Διοργανώσεων");
const QString kDiorgShowSeason = QStringLiteral("Περίοδος :");
const QString kDiorgShowPrint = QStringLiteral("ΕΚΤΥΠΩΣΗ");
const QString kGridHint = QStringLiteral("Ενημέρωση με DblClick");
const QString kDiorgShowSeasonsSql =
    QStringLiteral("Select Periodos from Periodos order by Periodos.Periodos desc");
const QString kPrintTitle = QStringLiteral("%1 %2");

struct TDiorgShowColumn
{
    const char *field;
    const char *caption;
    int width;
};
// The grid's columns in display order: a query field, its title and the width handed to the column
// as it stands.
const TDiorgShowColumn kDiorgShowColumns[] = {
    {"grname", "Διοργάνωση", 225},
    {"Agvnistikh", "Αγων.", 44},
    {"Date", "Ημερομηνία", 0},
    {"Omades", "Αρ. Ομάδων", 0},
    {"Rounds", "Γύροι", 41},
    {"Nikh", "ΒΝ", 28},
    {"Isop", "ΒΙ", 23},
    {"Htta", "ΒΗ", 26},
    {"Champions", "Πρωτ.", 44},
    {"OmadesUp", "Προβ.", 41},
    {"OmadesDn", "Υποβ.", 39},
    {"FileName", "Αρχείο", 72},
    {"MaxAgvnistikh", "Τελ. Αγωνιστική", 0},
};

// The open window, if any: the QPointer turns null once the window deletes itself on close.
QPointer<TDiorgShowForm> &OpenDiorgShowForm()
{
    static QPointer<TDiorgShowForm> form;
    return form;
}

} // namespace

TDiorgShowForm::TDiorgShowForm(QWidget *parent)
    : QWidget(parent), Panel1(new QFrame(this)), Label1(new QLabel(kDiorgShowSeason, Panel1)),
      PeriodCombo(new QComboBox(Panel1)), BitBtn1(new QPushButton(kDiorgShowPrint, Panel1)),
      DBGrid1(new TDBGrid(this)), dsDShowQuery(new TDataSource(this))
{
    setObjectName(QStringLiteral("DiorgShowForm"));
    setWindowTitle(kDiorgShowCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Registered here so that DiorgShowForm finds this window while it exists.
    OpenDiorgShowForm() = this;

    auto *bar = new QHBoxLayout(Panel1);
    bar->addWidget(Label1);
    bar->addWidget(PeriodCombo);
    bar->addWidget(BitBtn1);
    bar->addStretch();
    PeriodCombo->setMinimumWidth(100);

    dsDShowQuery->SetDataSet(&TavrolinDM().DShowQuery);
    DBGrid1->SetDataSource(dsDShowQuery);
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect});
    // The grid only shows the summary; changes are made in the matches editor its double-click
    // opens.
    DBGrid1->SetReadOnly(true);
    DBGrid1->setToolTip(kGridHint);
    for (const TDiorgShowColumn &entry : kDiorgShowColumns) {
        TColumn &column = DBGrid1->Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        column.Title.Caption = QString::fromUtf8(entry.caption);
        column.Width = entry.width;
    }
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    // activated fires only on the user's choice, not on the setCurrentIndex in FormShow, so only a
    // user's choice is recorded as the season.
    connect(PeriodCombo, &QComboBox::activated, this, &TDiorgShowForm::PeriodComboChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TDiorgShowForm::BitBtn1Click);
}

void TDiorgShowForm::FormShow()
{
    TQuery &seasons = TavrolinDM().ComboQuery;
    PeriodCombo->clear();
    try {
        // ComboQuery is shared, so its SQL is replaced every time and it is closed again once the
        // seasons are read.
        seasons.Close();
        seasons.SQL().Clear();
        seasons.SQL().Add(kDiorgShowSeasonsSql);
        seasons.Open();
        for (seasons.First(); !seasons.Eof(); seasons.Next())
            PeriodCombo->addItem(seasons.FieldByName(QStringLiteral("Periodos")).AsString());
        seasons.Close();
    } catch (const Exception &error) {
        // On a failure the combo keeps the seasons added before it, and the choice below still
        // runs.
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    // The season remembered, else the newest.
    const int remembered = PeriodCombo->findText(tav::data::CurrentChoice().Season);
    // With no seasons at all, index 0 on the empty combo leaves nothing chosen, and the summary
    // runs with an empty season.
    PeriodCombo->setCurrentIndex(remembered >= 0 ? remembered : 0);
    RunSummary();
}

void TDiorgShowForm::RunSummary()
{
    TQuery &summary = TavrolinDM().DShowQuery;
    TWaitCursor wait;
    try {
        summary.Close();
        summary.Prepare();
        // The season text shown in the combo is the query's CurrPeriod.
        summary.ParamByName(QStringLiteral("CurrPeriod")).SetAsString(PeriodCombo->currentText());
        summary.Open();
    } catch (const Exception &error) {
        // The cursor is restored before the message; a failed query leaves the grid empty.
        wait.Restore();
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorgShowForm::PeriodComboChange()
{
    tav::data::ChooseSeason(TavrolinDM(), PeriodCombo->currentText());
    RunSummary();
}

void TDiorgShowForm::DBGrid1DblClick()
{
    TTavrolinDM &dm = TavrolinDM();
    try {
        // The matches editor opens on all matches: any filter and range another window left are
        // dropped first, and if that fails the editor is not shown.
        if (!dm.Agvnes.Active())
            dm.Agvnes.Open();
        ClearFilter(dm.Agvnes);
        dm.Agvnes.CancelRange();
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    AgvnesForm1()->show();
}

void TDiorgShowForm::BitBtn1Click()
{
    TQuery &summary = TavrolinDM().DShowQuery;
    // Nothing prints while the summary is closed or when the print dialog is cancelled.
    if (!summary.Active() || !ExecutePrintDialog(this))
        return;
    TCompetitionsSummaryPage page;
    page.Title = kPrintTitle.arg(kDiorgShowCaption, PeriodCombo->currentText());
    const int columns = DBGrid1->Columns().Count();
    for (int column = 0; column < columns; ++column)
        page.Titles.append(DBGrid1->Columns()[column].Caption());
    // Cells are taken as the grid shows them, row by row up to the query's record count.
    const int rows = summary.RecordCount();
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(DBGrid1->CellText(row, column));
        page.Rows.append(cells);
    }
    TWaitCursor wait;
    try {
        PrintCompetitionsSummary(Printer(), page);
    } catch (const Exception &error) {
        wait.Restore();
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorgShowForm::FormClose()
{
    tav::data::ChooseSeason(TavrolinDM(), PeriodCombo->currentText());
    // Whatever the other windows left on the matches, competitions and teams goes with it. The
    // teams come last: every move of the competitions narrows them again.
    TTavrolinDM &dm = TavrolinDM();
    ClearFilter(dm.Agvnes);
    // CancelRange is only called on an open table; the filters are cleared either way.
    if (dm.Agvnes.Active())
        dm.Agvnes.CancelRange();
    ClearFilter(dm.Diorganvseis);
    ClearFilter(dm.Omades);
    emit Closed();
}

void TDiorgShowForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TDiorgShowForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

TDiorgShowForm *DiorgShowForm()
{
    // Null when no summary window is open.
    return OpenDiorgShowForm();
}
