/*
 * A window for entering match results in the data module's shared Agvnes table. On showing, it
 * sets default dates and score boxes from today, clears any filter and range on the table, closes
 * it, and fills the season and category lists. Build stores any result being typed, opens the
 * tables it needs, and filters Agvnes by the dates, competitions and score state chosen. The grid
 * edits the filtered rows, with Enter stepping through the goal columns. Print lays the grid's
 * rows out on pages. Hiding or closing ends any pending edit and removes the filter, so other
 * users of the table see it unfiltered.
 */
#include "editors/ui/agvn_enhm_form.h"

#include "data/data_module.h"
#include "editors/pending_edit.h"
#include "editors/ui/dataset_parts.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/paged_print.h"
#include "platform/ui/printer.h"
#include "platform/ui/wait_cursor.h"
#include "shared/dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>

using namespace tav::data;

using namespace tav::editors;

namespace {

const char *const kAgvnEnhmCaption = "Ενημέρωση Αποτελεσμάτων";
const char *const kFromLabel = "Από Ημερομηνία :";
const char *const kToLabel = "Έως Ημερομηνία :";
const char *const kAgvnEnhmSeasonLabel = "Περίοδος:";
const char *const kCompetitions = "Διοργανώσεις";
const char *const kWithScore = "Αγώνες με σκορ";
const char *const kWithoutScore = "Αγώνες χωρίς σκορ";
const char *const kBuild = "Δημιουργία";
const char *const kAgvnEnhmPrint = "Εκτύπωση";
// Newest season first, so the first entry FillCombos selects is the latest season.
const char *const kAgvnEnhmSeasonsSql = "Select Periodos from Periodos order by Periodos.Periodos desc";
const char *const kCategoriesSql = "Select GrName from Kathgories order by Kathgories.GrName";

struct AgvnEnhmGridColumn
{
    const char *field;
    const char *title;
    int width; // 0: the field's own width
};
// This order is the grid's column order and the printout's.
const AgvnEnhmGridColumn kAgvnEnhmColumns[] = {{"Date", "Ημερομηνία", 0},        {"Time", "Ώρα", 51},
                                               {"DiorgName", "Διοργάνωση", 100}, {"Omades", "Ομάδες", 280},
                                               {"Agvnistikh", "Αγωνιστική", 0},  {"Omilos", "Όμιλος", 40},
                                               {"HmGGoals", "ΤΓ (Ημ)", 40},      {"HmFGoals", "ΤΦ (Ημ)", 42},
                                               {"TelGGoals", "ΤΓ", 26},          {"TelFGoals", "ΤΦ", 26}};

// The single column of every row of a scratch query.
QStringList ColumnOfQuery(TQuery &query, const QString &sql)
{
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(sql);
    query.Open();
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values.append(query.Fields()[0].AsString());
    query.Close();
    return values;
}

void ShowError(const Exception &error)
{
    MessageDlg(error.Message(), mtError, {mbOK});
}

} // namespace

// Today is a member, so the default dates come from whatever it returns rather than from the clock
// directly. The score boxes' initial states are overwritten by FormShow on every non-spontaneous
// showing.
TAgvnEnhmForm::TAgvnEnhmForm(QWidget *parent)
    : QWidget(parent, Qt::Window), Today([] { return QDate::currentDate(); }), Panel1(new QFrame(this)),
      Label1(new QLabel(kFromLabel, Panel1)), DateFrom(new TDateEdit(Panel1)),
      Label2(new QLabel(kToLabel, Panel1)), DateTo(new TDateEdit(Panel1)),
      Label3(new QLabel(kAgvnEnhmSeasonLabel, Panel1)), PeriodCombo(new QComboBox(Panel1)),
      DiorgListBox(new QListWidget(Panel1)), DCheckBox(new QCheckBox(kCompetitions, Panel1)),
      Chkskor(new QCheckBox(kWithScore, Panel1)), ChkxSkor(new QCheckBox(kWithoutScore, Panel1)),
      Button2(new QPushButton(kBuild, Panel1)), Button1(new QPushButton(kAgvnEnhmPrint, Panel1)),
      Panel2(new QFrame(this)), DataSource1(new TDataSource(this)), DBGrid1(new TDBGrid(Panel2)),
      StatusBar1(new QStatusBar(this))
{
    setWindowTitle(kAgvnEnhmCaption);
    DCheckBox->setChecked(true);
    Chkskor->setChecked(true);
    DiorgListBox->setMaximumHeight(110);

    auto *dates = new QVBoxLayout;
    for (QWidget *widget : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(DateFrom),
                            static_cast<QWidget *>(Label2), static_cast<QWidget *>(DateTo)})
        dates->addWidget(widget);
    auto *season = new QVBoxLayout;
    season->addWidget(Label3);
    season->addWidget(PeriodCombo);
    season->addStretch();
    auto *boxes = new QVBoxLayout;
    for (QWidget *widget : {static_cast<QWidget *>(DCheckBox), static_cast<QWidget *>(Chkskor),
                            static_cast<QWidget *>(ChkxSkor)})
        boxes->addWidget(widget);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addStretch();
    auto *top = new QHBoxLayout(Panel1);
    top->addLayout(dates);
    top->addLayout(season);
    top->addWidget(DiorgListBox, 1);
    top->addLayout(boxes);
    top->addLayout(buttons);
    auto *gridLayout = new QVBoxLayout(Panel2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(DBGrid1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Panel1);
    main->addWidget(Panel2, 1);
    main->addWidget(StatusBar1);

    // The grid shows the data module's Agvnes table, the same table that the filter, pending-edit
    // and range calls below act on.
    DataSource1->SetDataSet(&TavrolinDM().Agvnes);
    DBGrid1->SetDataSource(DataSource1);
    BuildColumns();
    // Hooks for the grid's own key and click events, which keep entry within the goal columns.
    DBGrid1->OnKeyPress = [this](QChar &key) { DBGrid1KeyPress(key); };
    DBGrid1->OnCellClick = [this](TColumn &column) { DBGrid1CellClick(column); };
    connect(Button2, &QPushButton::clicked, this, &TAgvnEnhmForm::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TAgvnEnhmForm::Button1Click);
}

TAgvnEnhmForm::~TAgvnEnhmForm() = default;

void TAgvnEnhmForm::BuildColumns()
{
    for (const AgvnEnhmGridColumn &entry : kAgvnEnhmColumns) {
        TColumn &column = DBGrid1->Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        column.Title.Caption = QString::fromUtf8(entry.title);
        column.Width = entry.width;
    }
}

void TAgvnEnhmForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window is no new showing.
    if (!event->spontaneous())
        FormShow();
}

// Minimising is a spontaneous hide, so it neither ends the edit nor removes the filter.
void TAgvnEnhmForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormHide();
    QWidget::hideEvent(event);
}

void TAgvnEnhmForm::closeEvent(QCloseEvent *event)
{
    // The user may keep the window for a change left in it, or for the correction of a match
    // the table refuses.
    if (!AskToEndPendingEdit(TavrolinDM().Agvnes)) {
        event->ignore();
        return;
    }
    // Runs only once the close is accepted, so a kept window keeps its filter.
    FormClose();
    QWidget::closeEvent(event);
}

void TAgvnEnhmForm::FormShow()
{
    const QDate today = Today();
    const TEnhmDates dates = EnhmDefaultDates(today);
    DateFrom->setDate(dates.From);
    DateTo->setDate(dates.To);
    // The two score boxes are set opposite: dates in the future select matches without a score,
    // otherwise matches with one. The table is then closed, so the grid stays empty until Build is
    // pressed. Errors are shown rather than thrown out of the showing.
    const bool ahead = EnhmDatesAhead(dates, today);
    ChkxSkor->setChecked(ahead);
    Chkskor->setChecked(!ahead);
    try {
        TTable &agvnes = TavrolinDM().Agvnes;
        ClearFilter(agvnes);
        if (agvnes.Active())
            agvnes.CancelRange();
        agvnes.Close();
        FillCombos();
    } catch (const Exception &error) {
        ShowError(error);
    }
}

void TAgvnEnhmForm::FillCombos()
{
    TTavrolinDM &dm = TavrolinDM();
    PeriodCombo->clear();
    PeriodCombo->addItems(ColumnOfQuery(dm.ComboQuery, QString::fromUtf8(kAgvnEnhmSeasonsSql)));
    // Selects the first entry when there is one, and no entry when the list is empty.
    PeriodCombo->setCurrentIndex(PeriodCombo->count() > 0 ? 0 : -1);
    tav::shared::FillCheckList(*DiorgListBox,
                               ColumnOfQuery(dm.ComboQuery, QString::fromUtf8(kCategoriesSql)));
    DiorgListBox->setCurrentRow(DiorgListBox->count() > 0 ? 0 : -1);
    OpenIfClosed(dm.Kathgories);
}

void TAgvnEnhmForm::FormClose()
{
    RemoveFilter();
}

void TAgvnEnhmForm::FormHide()
{
    // Hidden by other means than closing, the window cannot stay for a correction.
    TTable &agvnes = TavrolinDM().Agvnes;
    // When the pending edit cannot be stored it is cancelled, discarding what was typed.
    if (!EndPendingEdit(agvnes))
        agvnes.Cancel();
    RemoveFilter();
}

void TAgvnEnhmForm::RemoveFilter()
{
    TTable &agvnes = TavrolinDM().Agvnes;
    try {
        // Filtering is switched off before its text is cleared. Errors are shown, not thrown, as
        // this runs from hide and close.
        agvnes.SetFiltered(false);
        agvnes.SetFilter(QString());
    } catch (const Exception &error) {
        ShowError(error);
    }
}

QStringList TAgvnEnhmForm::CheckedCategories() const
{
    QStringList names;
    // Category texts of the checked items, in list order; none checked gives an empty list.
    for (int row = 0; row < DiorgListBox->count(); ++row)
        if (DiorgListBox->item(row)->checkState() == Qt::Checked)
            names.append(DiorgListBox->item(row)->text());
    return names;
}

TEnhmChoice TAgvnEnhmForm::Choice() const
{
    TEnhmChoice choice;
    choice.From = DateFrom->date();
    choice.To = DateTo->date();
    choice.RestrictToCompetitions = DCheckBox->isChecked();
    // Competitions are looked up only when restricting, using the season combo's current text,
    // which is empty when there are no seasons.
    if (choice.RestrictToCompetitions)
        choice.Competitions =
            EnhmCompetitions(TavrolinDM().TavrolinDb, CheckedCategories(), PeriodCombo->currentText());
    choice.WithScore = Chkskor->isChecked();
    choice.WithoutScore = ChkxSkor->isChecked();
    return choice;
}

void TAgvnEnhmForm::Button2Click()
{
    TTavrolinDM &dm = TavrolinDM();
    // The new choice lists the stored matches: a result being typed is stored first.
    if (dm.Agvnes.Active() && !StorePendingEdit(dm.Agvnes))
        return;
    TWaitCursor wait;
    try {
        OpenIfClosed(dm.Agvnes);
        OpenIfClosed(dm.Omades);
        OpenIfClosed(dm.POmades);
        // The filter text is set before filtering is switched on, so the table is never filtered
        // with the old text.
        const QString filter = EnhmFilterText(Choice());
        dm.Agvnes.SetFilter(filter);
        dm.Agvnes.SetFiltered(true);
    } catch (const Exception &error) {
        // The cursor is restored before the message box, so the error is not shown under a busy
        // cursor.
        wait.Restore();
        ShowError(error);
    }
}

void TAgvnEnhmForm::Button1Click()
{
    TDataSet *matches = DataSource1->DataSet();
    // Stops silently when there is no dataset, it is closed, a pending edit cannot be stored, or
    // the print dialog is cancelled.
    if (!matches || !matches->Active() || !StorePendingEdit(*matches) || !ExecutePrintDialog(this))
        return;
    // The window is disabled while printing and re-enabled after the catch, so it comes back even
    // when an error is shown.
    setEnabled(false);
    try {
        PrintList();
    } catch (const Exception &error) {
        ShowError(error);
    }
    setEnabled(true);
}

QString TAgvnEnhmForm::PrintHeadText() const
{
    QString text = QString::fromUtf8(kAgvnEnhmCaption) + "   " + kFromLabel + ' ' +
                   DateToStr(DateFrom->date()) + "   " + kToLabel + ' ' + DateToStr(DateTo->date());
    // The season is added only when the list is restricted to competitions, the only case where
    // the season shapes which matches are listed.
    if (DCheckBox->isChecked())
        text += QStringLiteral("   ") + kAgvnEnhmSeasonLabel + ' ' + PeriodCombo->currentText();
    return text;
}

// One line per listed match, the grid's columns side by side at the grid's proportions, each at
// least as wide as its title; the page head and the column titles, ruled off, repeat on every page.
void TAgvnEnhmForm::PrintList()
{
    TPrinter &printer = Printer();
    TPrintDocument document;
    document.Title = QString::fromUtf8(kAgvnEnhmCaption);
    document.FirstHead = {PrintHeadText()};
    document.LaterHead = document.FirstHead;
    document.HeadFont.Style = {fsBold};
    // Converts screen pixels to printer pixels. At 600 printer dpi and 96 screen dpi the scale is
    // 6.25, so a 100-pixel grid column prints 625 pixels wide.
    const double scale = double(printer.PixelsPerInchX()) / logicalDpiX();
    for (int column = 0; column < DBGrid1->Columns().Count(); ++column)
        document.Columns.append(
            {DBGrid1->Columns()[column].Caption(), int(std::lround(DBGrid1->columnWidth(column) * scale))});
    const TDBGridModel &model = DBGrid1->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        // The grid's insert row is skipped, so it never reaches the printout.
        if (row == model.InsertRow())
            continue;
        QStringList cells;
        for (int column = 0; column < DBGrid1->Columns().Count(); ++column)
            cells.append(DBGrid1->CellText(row, column));
        document.Rows.append(cells);
    }
    // The top margin is a tenth of an inch and the gap between columns is a twentieth, both in the
    // printer's own pixels.
    document.Margins.Top = printer.PixelsPerInchY() / 10;
    document.ColumnGap = printer.PixelsPerInchX() / 20;
    document.Rules = prUnderTitles;
    PrintPages(printer, document);
}

void TAgvnEnhmForm::DBGrid1KeyPress(QChar &key)
{
    // Only Enter is handled; any other key goes to the grid unchanged.
    if (key != QChar('\r'))
        return;
    const int column = DBGrid1->SelectedIndex();
    // Inside the goal columns Enter moves one column right. On the last goal column it wraps to
    // the first and moves to the next match. Clearing the key keeps the grid from also acting on
    // Enter. In columns outside this span Enter reaches the grid as usual.
    if (column >= FirstGoalColumn && column < LastGoalColumn) {
        DBGrid1->SetSelectedIndex(column + 1);
        key = QChar();
    } else if (column == LastGoalColumn) {
        DBGrid1->SetSelectedIndex(FirstGoalColumn);
        if (TDataSet *matches = DataSource1->DataSet(); matches && matches->Active())
            matches->Next();
        key = QChar();
    }
}

void TAgvnEnhmForm::DBGrid1CellClick(TColumn &column)
{
    // A click left of the goal columns puts the selection on the first goal column, so typing
    // starts on a score.
    if (column.Index() < FirstGoalColumn)
        DBGrid1->SetSelectedIndex(FirstGoalColumn);
}

TAgvnEnhmForm *AgvnEnhmForm()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TAgvnEnhmForm *form = nullptr;
    // LongLived creates the window on the first call; later calls return the same window.
    return LongLived(form, [] { return new TAgvnEnhmForm; });
}
