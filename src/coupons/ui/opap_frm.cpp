/*
 * Loads a coupon file into a grid and updates the stored matches from it. BBtnKupClick picks a
 * file through ListDeltiaFrm, loads it with LoadKupGrid and sorts the rows. BBtnEnhmClick runs
 * TOpapUpdate over the grid rows with the checked seasons. That update reports progress and cancel
 * through ProgressDlg, and asks about ambiguous matches and scores through SelRoundsFrm and
 * EdtSCORDlg. done defers any close until the update ends. When the window does close, it clears
 * the Agvnes filter and frees itself.
 */
#include "coupons/ui/opap_frm.h"

#include "coupons/kup_file.h"
#include "coupons/opap_update.h"
#include "coupons/ui/check_list.h"
#include "coupons/ui/grid_title.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/opap_edt_scor_dlg.h"
#include "coupons/ui/opap_sel_rounds_frm.h"
#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>

#include <algorithm>
#include <utility>

using namespace tav::coupons;

namespace {

const char *const kOpapCaption = "ΕΝΗΜΕΡΩΣΗ ΑΓΩΝΩΝ ΑΠΟ KΟYΠΟΝΙ";
const char *const kOpapCoupon = "KOYΠΟΝΙ";
const char *const kEnhm = "ΕΝΗΜΕΡΩΣΗ ΑΓΩΝΩΝ";
const char *const kOpapBack = "&ΕΠΙΣΤΡΟΦΗ";
const char *const kOpapSeason = "Περίοδος";
const char *const kChooseSeason = "Πρέπει να επιλέξετε μία περίοδο!";
const char *const kOtherSeason = "Το κουπόνι είναι του %1, που δεν ανήκει σε καμία από τις περιόδους που "
                                 "επιλέξατε (%2). Επιλέξτε την περίοδο του κουπονιού.";
const char *const kUpdating = "ΕΝΗΜΕΡΩΣΗ ";
const char *const kFinished =
    "Η ενημέρωση ολοκληρώθηκε , τώρα μπορείτε να κάνετε Ανάλυση Κουπονιού και πολλά άλλα.";
const char *const kUpdatedCount = "Αγώνες που ενημερώθηκαν: %1 από %2 του κουπονιού.";
const char *const kNothingUpdated = "Δεν ενημερώθηκε κανένας αγώνας του κουπονιού.";
const char *const kNoCouponLoaded = "Δεν ενημερώθηκε κανένας αγώνας: δεν έχετε επιλέξει κουπόνι.";
const char *const kFailed = "Η ενημέρωση παρουσίασε σφάλμα! ";
const char *const kNoCouponRows = "δεν έχει αγώνες";

const TGridTitle kOpapTitles[kOpapColumnCount] = {
    {"A/A", 35},  {"ΔΙΟΡ", 35}, {"Η/Μ", 65},  {"ΩΡΑ", 60},  {"ΓΗΠΕΔΟΥΧΟΣ", 120}, {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", 120},
    {"ΑΠ 1", 35}, {"ΑΠ Χ", 35}, {"ΑΠ 2", 35}, {"ΣΚΟΡ", 40},
};

// Data rows only, starting below the title row, with every one of the grid's columns.
QList<QStringList> GridRows(const TStringGrid &grid)
{
    QList<QStringList> rows;
    for (int row = 1; row < grid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < kOpapColumnCount; ++col)
            cells.append(grid.Cells(col, row));
        rows.append(cells);
    }
    return rows;
}

// Writes from row 1 down without changing the row count, so the caller must size the grid first.
// Missing cells become empty strings.
void PutRows(TStringGrid &grid, const QList<QStringList> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        for (int col = 0; col < kOpapColumnCount; ++col)
            grid.SetCell(col, i + 1, rows[i].value(col));
    }
}

// Cancel on anything but OK. Otherwise the answer is Coupon when ChkOPAP is checked and Stored
// when it is not.
TOpapScoreAnswer AskScore(const TOpapScoreQuestion &question)
{
    TEdtSCORDlg &dialog = *EdtSCORDlg();
    dialog.GroupBox1->setTitle(question.match);
    dialog.ChkOPAP->setText(question.coupon);
    dialog.ChkTavrolin->setText(question.stored);
    if (RunModal(dialog) != mrOk)
        return TOpapScoreAnswer::Cancel;
    return dialog.ChkOPAP->isChecked() ? TOpapScoreAnswer::Coupon : TOpapScoreAnswer::Stored;
}

// What the update did: the count of the matches written, and what kept the others from theirs.
QString UpdateSummary(const TCouponLinkReport &report)
{
    // A report with no coupon lines means no coupon was loaded, and that message alone is
    // returned.
    if (report.lines == 0)
        return QString::fromUtf8(kNoCouponLoaded);
    QStringList lines;
    // For example, linked 8 of 10 lines gives the finished text, then "8 από 10", then any causes,
    // joined by newlines.
    if (report.linked > 0) {
        lines.append(QString::fromUtf8(kFinished));
        lines.append(QString::fromUtf8(kUpdatedCount).arg(report.linked).arg(report.lines));
    } else {
        lines.append(QString::fromUtf8(kNothingUpdated));
    }
    const QString causes = CouponLinkCauses(report);
    if (!causes.isEmpty())
        lines.append(causes);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TOPAPFrm::TOPAPFrm(QWidget *parent)
    : QDialog(parent), Panel1(new QFrame(this)),
      BBtnKup(new QPushButton(QString::fromUtf8(kOpapCoupon), Panel1)),
      BBtnEnhm(new QPushButton(QString::fromUtf8(kEnhm), Panel1)),
      BBtnBack(new QPushButton(QString::fromUtf8(kOpapBack), Panel1)),
      Label1(new QLabel(QString::fromUtf8(kOpapSeason), Panel1)), PeriodCombo(new QListWidget(Panel1)),
      SGrd(new TStringGrid(this))
{
    setWindowTitle(QString::fromUtf8(kOpapCaption));
    resize(640, 480);
    BBtnKup->setGeometry(8, 16, 120, 30);
    BBtnEnhm->setGeometry(136, 16, 160, 30);
    BBtnBack->setGeometry(304, 16, 120, 30);
    Label1->setGeometry(436, 22, 60, 16);
    PeriodCombo->setGeometry(500, 4, 130, 54);
    SGrd->SetColCount(kOpapColumnCount);
    SGrd->SetRowCount(2);
    SGrd->SetFixedRows(1);
    SGrd->SetFixedCols(0);
    SGrd->SetDefaultRowHeight(19);
    // Only the cell at column 1, row 1 may be selected.
    SGrd->OnSelectCell = [](int col, int row) { return col == 1 && row == 1; };
    connect(BBtnKup, &QPushButton::clicked, this, &TOPAPFrm::BBtnKupClick);
    connect(BBtnEnhm, &QPushButton::clicked, this, &TOPAPFrm::BBtnEnhmClick);
    connect(BBtnBack, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Sets the panel and grid geometry for the initial size; later sizes go through resizeEvent.
    FormResize();
}

void TOPAPFrm::FormShow()
{
    InitOpapGrid();
}

void TOPAPFrm::InitOpapGrid()
{
    // Every cell of the current row count is blanked, including rows left by an earlier coupon.
    // The row count itself stays as it was.
    for (int row = 0; row < SGrd->RowCount(); ++row) {
        for (int col = 0; col < kOpapColumnCount; ++col)
            SGrd->SetCell(col, row, QString());
    }
    for (int col = 0; col < kOpapColumnCount; ++col) {
        SGrd->SetCell(col, 0, QString::fromUtf8(kOpapTitles[col].title));
        SGrd->SetColWidth(col, kOpapTitles[col].width);
    }
    TTavrolinDM &dm = TavrolinDM();
    // Each table the update needs is opened only if closed.
    for (TDataSet *table : {static_cast<TDataSet *>(&dm.Agvnes), static_cast<TDataSet *>(&dm.Kathgories),
                            static_cast<TDataSet *>(&dm.Periodos), static_cast<TDataSet *>(&dm.Diorganvseis),
                            static_cast<TDataSet *>(&dm.POmades)})
        tav::data::OpenIfClosed(*table);
    FillPeriodCombo();
}

void TOPAPFrm::FillPeriodCombo()
{
    FillSeasonCheckList(*PeriodCombo);
}

void TOPAPFrm::BBtnKupClick()
{
    // The picker is a shared form. Its KupFilePath and KupFileName hold the choice after OK.
    TListDeltiaFrm &picker = *ListDeltiaFrm();
    if (RunModal(picker) == mrCancel)
        return;
    // A file that gives no row leaves the window on the coupon its grid holds, caption and all.
    if (!LoadKupGrid(picker.KupFilePath))
        return;
    QList<QStringList> rows = GridRows(*SGrd);
    // Rows are sorted by the OpapDiorg column and written back in place; the row count does not
    // change.
    SortGridRows(rows, OpapDiorg);
    PutRows(*SGrd, rows);
    setWindowTitle(QString::fromUtf8(kOpapCaption) + QLatin1Char(' ') + picker.KupFileName);
}

bool TOPAPFrm::LoadKupGrid(const QString &path)
{
    const TOpapLoad load = tav::coupons::LoadKupGrid(path);
    // Success means at least one row. Path, dates and grid change only then; otherwise the
    // previous coupon stays fully intact.
    const bool loaded = !load.rows.isEmpty();
    if (loaded) {
        KupFilePath = path;
        // The dates are replaced only when the file gave them. Otherwise the previous coupon's
        // dates stay and are passed on to the update.
        if (load.rangeRead) {
            KupDateFrom = load.dateFrom;
            KupDateTo = load.dateTo;
        }
        SGrd->SetRowCount(int(load.rows.size()) + 1);
        PutRows(*SGrd, load.rows);
    }
    // A read failure is reported even when some rows were loaded. An empty but readable file gets
    // its own message.
    if (load.failed)
        ShowMessage(KupReadErrorText(QFileInfo(path).fileName(), load.refusal));
    else if (!loaded)
        ShowMessage(KupReadErrorText(QFileInfo(path).fileName(), QString::fromUtf8(kNoCouponRows)));
    return loaded;
}

void TOPAPFrm::BBtnEnhmClick()
{
    // The update lets events run at each step and writes its rows into the grid as it ends.
    updating_ = true;
    BBtnKup->setEnabled(false);
    // The guard runs on every exit from RunUpdate. It clears the flag, re-enables the button, then
    // carries out a close asked for meanwhile. exchange empties closeAsked_ before done runs, so
    // that call closes instead of deferring again.
    const auto ended = qScopeGuard([this] {
        updating_ = false;
        BBtnKup->setEnabled(true);
        if (closeAsked_)
            done(*std::exchange(closeAsked_, std::nullopt));
    });
    RunUpdate();
}

void TOPAPFrm::RunUpdate()
{
    // Each exit path below re-enables this button, so a second update cannot start while one runs.
    BBtnEnhm->setEnabled(false);
    QStringList seasons;
    for (int index = 0; index < PeriodCombo->count(); ++index) {
        if (PeriodCombo->item(index)->checkState() == Qt::Checked)
            seasons.append(PeriodCombo->item(index)->text());
    }
    TProgressDlg &progress = *ProgressDlg();
    TOpapCallbacks callbacks;
    // Each start resets the progress window's result, so a cancel left from an earlier run does
    // not stop this one at once.
    callbacks.started = [&progress](int maximum, const QString &code) {
        progress.SetModalResult(mrNone);
        progress.ProgBar->SetMin(0);
        progress.ProgBar->SetPosition(0);
        progress.ProgBar->SetMax(maximum);
        progress.Label1->setText(QString::fromUtf8(kUpdating) + code);
        progress.show();
    };
    callbacks.groupStarted = [&progress](const QString &code) {
        progress.Label1->setText(QString::fromUtf8(kUpdating) + code);
        progress.raise();
    };
    // Steps the bar and lets events run; that is where a cancel click or a deferred close sets
    // mrCancel. true tells the update to stop.
    callbacks.stepped = [&progress] {
        progress.ProgBar->StepBy(1);
        ProcessMessages();
        return progress.ModalResult() == mrCancel;
    };
    callbacks.cancelled = [&progress] {
        ProcessMessages();
        return progress.ModalResult() == mrCancel;
    };
    callbacks.chooseMatch = [](TQuery &candidates, const QString &caption) {
        return SelRoundsFrm()->Choose(candidates, caption);
    };
    callbacks.chooseScore = AskScore;

    // The update edits a copy of the grid rows. That copy is written back right after, whatever
    // the outcome.
    QList<QStringList> rows = GridRows(*SGrd);
    TOpapUpdate update(TavrolinDM(), callbacks);
    const TOpapResult result = update.Run(rows, seasons, KupDateFrom);
    PutRows(*SGrd, rows);
    // No checked season: the update does nothing useful, and the button is re-enabled so the user
    // can pick one and retry.
    if (result.outcome == TOpapOutcome::NoSeason) {
        BBtnEnhm->setEnabled(true);
        ShowMessage(QString::fromUtf8(kChooseSeason));
        return;
    }
    if (result.outcome == TOpapOutcome::OtherSeason) {
        BBtnEnhm->setEnabled(true);
        // The coupon's year comes from KupDateFrom, and the chosen seasons are listed
        // comma-separated.
        MessageDlg(QString::fromUtf8(kOtherSeason)
                       .arg(KupDateFrom.date().year())
                       .arg(seasons.join(QStringLiteral(", "))),
                   mtWarning, {mbOK});
        return;
    }
    progress.hide();
    progress.SetModalResult(mrNone);
    BBtnEnhm->setEnabled(true);
    if (result.outcome == TOpapOutcome::Failed)
        ShowMessage(QString::fromUtf8(kFailed) + result.error);
    else if (result.report.linked == 0)
        MessageDlg(UpdateSummary(result.report), mtWarning, {mbOK});
    else
        ShowMessage(UpdateSummary(result.report));
}

void TOPAPFrm::FormClose()
{
    TTable &matches = TavrolinDM().Agvnes;
    // Clears any filter the update left on Agvnes, so later users of the table see every match.
    matches.SetFilter(QString());
    matches.SetFiltered(false);
}

void TOPAPFrm::FormResize()
{
    // The panel above holds one row of buttons with a margin of 16 pixels above and below.
    const int gridHeight = std::max(0, height() - BBtnKup->height() - 32);
    Panel1->setGeometry(0, 0, width(), height() - gridHeight);
    SGrd->setGeometry(0, height() - gridHeight, width(), gridHeight);
}

void TOPAPFrm::done(int result)
{
    // While the update runs, the close is stored and the update is told to cancel at its next
    // step. BBtnEnhmClick's guard then calls done again.
    if (updating_) {
        closeAsked_ = result;
        ProgressDlg()->SetModalResult(mrCancel);
        return;
    }
    QDialog::done(result);
    FormClose();
    // deleteLater frees the form; OPAPFrm's QPointer then reads null, and the next call builds a
    // new form.
    deleteLater();
}

void TOPAPFrm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TOPAPFrm::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so height() and width() already give the new size.
    QDialog::resizeEvent(event);
    FormResize();
}

TOPAPFrm *OPAPFrm()
{
    static QPointer<TOPAPFrm> form;
    return LongLived(form, [] { return new TOPAPFrm; });
}
