/*
 * Checks the shared match table for matches whose team names disagree, and lets the user narrow
 * the list to one competition. A read-only grid shows dm.Agvnes through dsAgvnes. The check button
 * adds the competitions found by CompetitionsWithMismatchedNames to the table's filter. Picking a
 * category in the first lookup combo, with a season taken from the second, filters the table to
 * that one competition. The filter lives on the shared table and is cleared when the window
 * closes. The open window is tracked through a QPointer that becomes null once the window deletes
 * itself on close.
 */
#include "editors/ui/agvn_util_frm.h"

#include "data/data_module.h"
#include "editors/agvn_util_engine.h"
#include "editors/ui/dataset_parts.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/wait_cursor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::data;
using namespace tav::editors;

namespace {

const QString kAgvnUtilCaption = QStringLiteral("Ελεγχός αρχείου Αγώνων");
const QString kCheck = QStringLiteral("ΕΛΕΓΧΟΣ");
const QString kExit = QStringLiteral("ΕΞΟΔΟΣ");
const QString kChooseSeason = QStringLiteral("Παρακαλώ επιλέξτε μία περίοδο");

// One grid column: the field it shows, its title and its width.
struct TAgvnUtilColumn
{
    const char *field;
    // nullptr: the field's own label.
    const char *caption;
    // 0: the grid's default width.
    int width;
};
const TAgvnUtilColumn kAgvnUtilColumns[] = {
    {"GName", nullptr, 120},
    {"FName", "Φιλοξενούμενη", 120},
    {"OmadGName", "Γηπ. (Ομάδες)", 120},
    {"OmadFName", "Φιλ. (Ομάδες)", 120},
    {"Agvnistikh", "Αγωνιστ.", 50},
    {"Date", "Ημ/νία", 70},
    {"DiorgName", "Διοργάνωση", 0},
};

// Because QPointer resets when its object is deleted, this reads null once the self-deleting
// window has closed.
QPointer<TAgvnUtilFrm> &OpenAgvnUtilFrm()
{
    static QPointer<TAgvnUtilFrm> form;
    return form;
}

void ShowMatches(TTable &matches, const QString &filter)
{
    // The filter is set and then turned on, and the cursor moves to the first matching match.
    matches.SetFilter(filter);
    matches.SetFiltered(true);
    matches.First();
}

} // namespace

TAgvnUtilFrm::TAgvnUtilFrm(QWidget *parent)
    : QWidget(parent), DBGrid1(new TDBGrid(this)), Panel1(new QFrame(this)),
      BitBtn1(new QPushButton(kCheck, Panel1)), BitBtn2(new QPushButton(kExit, Panel1)),
      DBLookupComboBox1(new TDBLookupComboBox(Panel1)), DBLookupComboBox2(new TDBLookupComboBox(Panel1))
{
    setObjectName(QStringLiteral("AgvnUtilFrm"));
    setWindowTitle(kAgvnUtilCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window registers itself at construction so that AgvnUtilFrm can return it.
    OpenAgvnUtilFrm() = this;

    TTavrolinDM &dm = TavrolinDM();
    dsAgvnes = ListSource(this, dm.Agvnes);
    dsKathgories = ListSource(this, dm.Kathgories);
    dsPeriodos = ListSource(this, dm.Periodos);

    DBGrid1->SetDataSource(dsAgvnes);
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect});
    DBGrid1->SetReadOnly(true);
    for (const TAgvnUtilColumn &entry : kAgvnUtilColumns) {
        TColumn &column = DBGrid1->Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        if (entry.caption)
            column.Title.Caption = QString::fromUtf8(entry.caption);
        column.Width = entry.width;
    }

    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetListSource(dsKathgories);
    DBLookupComboBox1->SetKeyField(QStringLiteral("KatNo"));
    DBLookupComboBox1->SetListField(QStringLiteral("GrName"));
    DBLookupComboBox1->setMinimumWidth(200);
    // Only a click on the category combo applies a filter, so the season should be chosen before
    // the category.
    DBLookupComboBox1->OnClick = [this] { DBLookupComboBox1CloseUp(); };
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->SetListSource(dsPeriodos);
    DBLookupComboBox2->SetKeyField(QStringLiteral("Periodos"));
    DBLookupComboBox2->SetListField(QStringLiteral("Periodos"));
    DBLookupComboBox2->setMinimumWidth(100);

    auto *bar = new QHBoxLayout(Panel1);
    bar->addWidget(BitBtn1);
    bar->addWidget(BitBtn2);
    bar->addStretch();
    bar->addWidget(DBLookupComboBox1);
    bar->addWidget(DBLookupComboBox2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);

    connect(BitBtn1, &QPushButton::clicked, this, &TAgvnUtilFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TAgvnUtilFrm::BitBtn2Click);
}

void TAgvnUtilFrm::FormShow()
{
    TTavrolinDM &dm = TavrolinDM();
    // The tables are opened on every show, but the view on Agvnes is reset only on the first show,
    // so a later show keeps the user's filter.
    for (TTable *table : {&dm.Kathgories, &dm.Periodos, &dm.Diorganvseis, &dm.Agvnes})
        OpenIfClosed(*table);
    if (started_)
        return;
    started_ = true;
    // The list starts from every match, whatever view another window left on the shared table.
    dm.Agvnes.CancelRange();
    ClearFilter(dm.Agvnes);
    dm.Agvnes.First();
}

void TAgvnUtilFrm::BitBtn1Click()
{
    TTavrolinDM &dm = TavrolinDM();
    TWaitCursor wait;
    const QList<int> found = CompetitionsWithMismatchedNames(dm.TavrolinDb);
    // The found competitions are combined with the table's current filter by
    // AddCompetitionsToFilter, not put in its place.
    ShowMatches(dm.Agvnes, AddCompetitionsToFilter(dm.Agvnes.Filter(), found));
}

void TAgvnUtilFrm::BitBtn2Click()
{
    // The frame goes with the window.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void TAgvnUtilFrm::DBLookupComboBox1CloseUp()
{
    const QVariant season = DBLookupComboBox2->KeyValue();
    // The message does not end the method; the lookup still runs, with the empty text of the null
    // season.
    if (season.isNull())
        ShowMessage(kChooseSeason);
    TTavrolinDM &dm = TavrolinDM();
    const std::optional<int> dNo =
        CompetitionOf(dm.TavrolinDb, DBLookupComboBox1->KeyValue(), season.toString());
    // When no competition is found, the current filter stays as it was.
    if (dNo)
        ShowMatches(dm.Agvnes, CompetitionFilter(*dNo));
}

void TAgvnUtilFrm::FormClose()
{
    // Clearing the filter on close leaves the shared table unfiltered for other windows.
    ClearFilter(TavrolinDM().Agvnes);
    emit Closed();
}

void TAgvnUtilFrm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TAgvnUtilFrm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

TAgvnUtilFrm *AgvnUtilFrm()
{
    return OpenAgvnUtilFrm();
}
