/*
 * A small dialog that passes the chosen season to CopySeasonMatches and shows the run's progress
 * on a bar. Each show the program asks for opens the seasons table if it is closed and binds the
 * season combo's list source to it the first time. The start button runs the copy under a wait
 * cursor, reporting each failed match as it happens and any matches left out at the end, and
 * restoring the cursor before each message; an exception from the copy ends the run with its
 * message.
 */
#include "editors/ui/chk_agvn_frm.h"

#include "data/data_module.h"
#include "editors/season_copy.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_placement.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

using namespace tav::editors;

namespace {

const QString kChkAgvnCaption = QStringLiteral("ΜΕΤΑΦΟΡΑ ΕΓΓΡΑΦΩΝ ΣΤΟ ΑΡΧΕΙΟ ΑΓΩΝΩΝ");
const QString kChkAgvnSeason = QStringLiteral("Περίοδος");
const QString kStart = QStringLiteral("ΕΝΑΡΞΗ");
const QString kSeasonKeyField = QStringLiteral("Periodos");
const QString kRowFailed = QStringLiteral("Σφάλμα....");

} // namespace

TChkAgvnFrm::TChkAgvnFrm(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(kChkAgvnSeason, this)), PeriodCombo(new TDBLookupComboBox(this)),
      BitBtn1(new QPushButton(kStart, this)), ProgBar(new QProgressBar(this)),
      dsPeriodos(new TDataSource(this))
{
    setObjectName(QStringLiteral("ChkAgvnFrm"));
    setWindowTitle(kChkAgvnCaption);
    // Wide enough for its title in the title bar, beside the bar's icon and buttons.
    setFixedSize(std::max(360, TitleBarWidth(*this)), 130);

    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(16, 16, 100, 20);
    PeriodCombo->setObjectName(QStringLiteral("PeriodCombo"));
    PeriodCombo->setGeometry(16, 38, 160, 24);
    BitBtn1->setGeometry(236, 36, 108, 28);
    ProgBar->setGeometry(16, 86, 328, 20);
    // A range of 0..1 at value 0 shows an empty bar until the copy reports its real total.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);

    dsPeriodos->SetAutoEdit(false);
    PeriodCombo->SetListSource(dsPeriodos);
    PeriodCombo->SetKeyField(kSeasonKeyField);
    PeriodCombo->SetListField(kSeasonKeyField);

    connect(BitBtn1, &QPushButton::clicked, this, &TChkAgvnFrm::BitBtn1Click);
}

void TChkAgvnFrm::FormShow()
{
    ProgBar->setValue(0);
    TTavrolinDM &dm = TavrolinDM();
    tav::data::OpenIfClosed(dm.Periodos);
    // The list source is given the table only once; later shows only reopen the table if it was
    // closed meanwhile.
    if (!dsPeriodos->DataSet())
        dsPeriodos->SetDataSet(&dm.Periodos);
}

void TChkAgvnFrm::BitBtn1Click()
{
    // The bar is emptied again at the start in case a run before left it with an older total.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    TWaitCursor wait;
    try {
        // The run pumps no events: the dialog is busy until it ends, and the bar repaints itself.
        const TSeasonCopyResult result = CopySeasonMatches(
            TavrolinDM().TavrolinDb, PeriodCombo->KeyValue().toString(),
            [this](int done, int total) {
                // The maximum is set before the value because QProgressBar ignores a value above
                // its maximum, e.g. 40 of 120 right after the 0..1 range.
                ProgBar->setMaximum(total);
                ProgBar->setValue(done);
            },
            [&wait](const TLeftOutMatch &match) {
                // The wait cursor is restored before each message box, so the user answers it with
                // the normal pointer.
                wait.Restore();
                MessageDlg(kRowFailed + QLatin1Char('\n') + match.Match, mtError, {mbOK});
            });
        if (!result.LeftOut.isEmpty()) {
            wait.Restore();
            // Matches left out are gathered by the copy and shown together in one warning after it
            // ends.
            MessageDlg(LeftOutMessage(result.LeftOut), mtWarning, {mbOK});
        }
    } catch (const Exception &error) {
        wait.Restore();
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    // Emptied whether the run ended normally or through the exception handler.
    ProgBar->setValue(0);
}

void TChkAgvnFrm::showEvent(QShowEvent *event)
{
    // Only a show the program asks for reloads; a spontaneous one, such as the window coming back
    // from minimised, keeps its state.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TChkAgvnFrm *ChkAgvnFrm()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TChkAgvnFrm *dialog = nullptr;
    return LongLived(dialog, [] { return new TChkAgvnFrm; });
}
