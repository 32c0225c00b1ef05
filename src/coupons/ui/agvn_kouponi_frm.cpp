/*
 * Builds and runs the coupon analysis window, which has a top panel of dates, proposal buttons,
 * score boxes and commands over a string grid with a progress bar. Each button click runs its
 * handler through RunGuarded. Both analysis buttons end in AnalyseWith, which gathers the match
 * filter's fields and the screen's boxes into one input and runs the analysis, reporting progress
 * to the bar. It writes the result rows into the grid, then appends the grid as neural input and
 * scores it. Saving, loading, export and scoring read the grid through GridRows, and those that
 * change it write it back through SetGridRows. Each hide and close releases the filter on the
 * shared matches table, and there is one long-lived window, made by AgvnKouponiFrm.
 */
#include "coupons/ui/agvn_kouponi_frm.h"

#include "analysis/match_analysis.h"
#include "coupons/analysis_export.h"
#include "coupons/analysis_grid.h"
#include "coupons/analysis_proposal.h"
#include "coupons/coupon_analysis.h"
#include "coupons/neural_score.h"
#include "coupons/ui/analysis_grid_paint.h"
#include "coupons/ui/analysis_grid_print.h"
#include "coupons/ui/filter_kup_frm.h"
#include "coupons/ui/list_deltia_k_frm.h"
#include "coupons/ui/sel_period_frm.h"
#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/command_guard.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tav::coupons;

namespace {

// The window's captions and messages; an & in a button text marks its keyboard shortcut letter.
const QString kAnalysisCaption = QStringLiteral("ΑΝΑΛΥΣΗ ΚΟΥΠΟΝΙΟΥ");
const QString kFromLabel = QStringLiteral("Από Ημερομηνία :");
const QString kToLabel = QStringLiteral("Έως Ημερομηνία :");
const QString kAnalysisDate = QStringLiteral("ΑΝΑΛΥΣΗ &ΗΜ/ΝΙΩΝ");
const QString kAnalysis = QStringLiteral("&ΑΝΑΛΥΣΗ ΚΟΥΠΟΝΙΟΥ");
const QString kSaveProposal = QStringLiteral("ΑΠΟΘΗΚΕΥΣΗ &ΠΡΟΤΑΣΗΣ");
const QString kLoadProposal = QStringLiteral("&ΦΟΡΤΩΜΑ ΠΡΟΤΑΣΗΣ");
const QString kExport = QStringLiteral("S_acs");
const QString kWithScore = QStringLiteral("Αγώνες με σκορ");
const QString kWithoutScore = QStringLiteral("Αγώνες χωρίς σκορ");
const QString kExtra = QStringLiteral("Εκτίμηση από βαθμολογία");
const QString kNeural = QStringLiteral("ΝΕΥΡΩΝΙΚΑ");
const QString kAnalysisPrint = QStringLiteral("&ΕΚΤΥΠΩΣΗ");
const QString kAnalysisBack = QStringLiteral("Ε&ΠΙΣΤΡΟΦΗ");
const QString kQuestionCaption = QStringLiteral("Ενημέρωση");
const QString kNoCoupon = QStringLiteral("Δεν έχετε επιλέξει κουπονι! Να συνεχίσω;");
const QString kAnalyseCoupon = QStringLiteral("Πρόκειται να κάνετε ανάλυση του κουπονιου %1. Βεβαιωθήτε ότι "
                                              "έχετε κάνει ενημέρωση του κουπονιού πρώτα.");
const QString kTextFiles = QStringLiteral("Αρχεία Κειμένου (*.txt)");
// Pixel heights of the top panel, the progress bar and a grid row; the grid's rows before any
// analysis (the title row plus one empty row); and the bar's maximum when an analysis starts,
// until the analysis reports its own.
constexpr int kAnalysisPanelHeight = 89;
constexpr int kProgressHeight = 16;
constexpr int kRowHeight = 20;
constexpr int kDesignRows = 2;
constexpr int kAnalysisSteps = 10;

// A setup callback for a dialog built on first use: both kinds filter text files and use Qt's own
// dialog. A save dialog adds ".txt" when the typed name has no suffix, and an open dialog accepts
// only an existing file.
TLazyFileDialog::Setup KouponiFileDialogSetup(QFileDialog::AcceptMode mode)
{
    return [mode](QFileDialog &dialog) {
        dialog.setAcceptMode(mode);
        dialog.setNameFilter(kTextFiles);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (mode == QFileDialog::AcceptSave)
            dialog.setDefaultSuffix(QStringLiteral("txt"));
        else
            dialog.setFileMode(QFileDialog::ExistingFile);
    };
}

// Dates the program sets are no choice of the user's: they do not run the change handler.
void SetPickerDate(QDateEdit *picker, const QDate &date)
{
    // The blocker restores the picker's signals when it leaves scope, so dateChanged is not
    // emitted for this date.
    const QSignalBlocker quiet(picker);
    picker->setDate(date);
}

// The chosen file of a file dialog run through the modal runner; empty when it was cancelled.
QString ChosenFile(QFileDialog &dialog)
{
    // The list is checked before constFirst, which must not be called on an empty list.
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Each widget is made with its parent, so Qt deletes it with the window. An empty today falls back
// to the system date, and FormCreate takes the opening range from it.
TAgvnKouponiFrm::TAgvnKouponiFrm(std::function<QDate()> today, QWidget *parent)
    : QWidget(parent, Qt::Window), Panel1(new QFrame(this)), GroupBox1(new QGroupBox(Panel1)),
      Label1(new QLabel(kFromLabel, GroupBox1)), DateFrom(new TDateEdit(GroupBox1)),
      Label2(new QLabel(kToLabel, GroupBox1)), DateTo(new TDateEdit(GroupBox1)),
      BtnAnalysisDate(new QPushButton(kAnalysisDate, GroupBox1)),
      BtnAnalysis(new QPushButton(kAnalysis, Panel1)), BitBtn4(new QPushButton(kSaveProposal, Panel1)),
      BtnOpen(new QPushButton(kLoadProposal, Panel1)), BitBtn1(new QPushButton(kExport, Panel1)),
      Chkskor(new QCheckBox(kWithScore, Panel1)), ChkxSkor(new QCheckBox(kWithoutScore, Panel1)),
      ChkExtra(new QCheckBox(kExtra, Panel1)), BtnNeural(new QPushButton(kNeural, Panel1)),
      BtnPrint(new QPushButton(kAnalysisPrint, Panel1)), BtnBack(new QPushButton(kAnalysisBack, Panel1)),
      Panel2(new QFrame(this)), SGrd1(new TStringGrid(Panel2)), ProgBar(new TProgressBar(Panel2)),
      SaveDialog1(this, KouponiFileDialogSetup(QFileDialog::AcceptSave)),
      OpenDialog1(this, KouponiFileDialogSetup(QFileDialog::AcceptOpen)),
      Today(today ? std::move(today) : [] { return QDate::currentDate(); })
{
    setWindowTitle(kAnalysisCaption);
    resize(788, 478);
    BuildPanel();

    // The marked estimates are drawn bold.
    SGrd1->SetTextsBold(true);
    // Row 0 is the fixed title row. Editing is switched on for the whole grid, but SGrd1SelectCell
    // decides which cells may become current.
    SGrd1->SetFixedCols(0);
    SGrd1->SetFixedRows(1);
    SGrd1->SetDefaultRowHeight(kRowHeight);
    SGrd1->SetColCount(kAnalysisColumns);
    SGrd1->SetRowCount(kDesignRows);
    SGrd1->SetOptions({goVertLine, goHorzLine, goEditing});
    SGrd1->OnSelectCell = [this](int col, int row) { return SGrd1SelectCell(col, row); };
    SGrd1->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) {
        SGrd1DrawCell(col, row, rect, state, canvas);
    };
    // Mouse releases over the grid's viewport reach eventFilter, which hands them to SGrd1MouseUp.
    SGrd1->viewport()->installEventFilter(this);
    ProgBar->setFixedHeight(kProgressHeight);
    ProgBar->SetMin(0);
    ProgBar->SetMax(100);
    ProgBar->setTextVisible(false);

    // One entry per button; every click runs its handler inside RunGuarded.
    const std::pair<QPushButton *, void (TAgvnKouponiFrm::*)()> handlers[] = {
        {BtnAnalysisDate, &TAgvnKouponiFrm::BtnAnalysisDateClick},
        {BtnAnalysis, &TAgvnKouponiFrm::BtnAnalysisClick},
        {BitBtn4, &TAgvnKouponiFrm::BitBtn4Click},
        {BtnOpen, &TAgvnKouponiFrm::BtnOpenClick},
        {BitBtn1, &TAgvnKouponiFrm::BitBtn1Click},
        {BtnNeural, &TAgvnKouponiFrm::BtnNeuralClick},
        {BtnPrint, &TAgvnKouponiFrm::BtnPrintClick},
        {BtnBack, &TAgvnKouponiFrm::BtnBackClick},
    };
    for (const auto &entry : handlers) {
        // The member pointer is copied into the lambda, so each connection keeps its own handler
        // after the loop ends.
        const auto handler = entry.second;
        connect(entry.first, &QPushButton::clicked, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    }
    // FormCreate sets the opening dates before DateFrom's change handler is connected.
    FormCreate();
    connect(DateFrom, &QDateEdit::dateChanged, this, &TAgvnKouponiFrm::DateFromChange);
}

TAgvnKouponiFrm::~TAgvnKouponiFrm() = default;

// The date group sits on the left, with the analysis-by-dates button spanning both of its rows.
// The stretch pushes the command column to the right edge, and the grid panel takes all the height
// left, with the bar under the grid.
void TAgvnKouponiFrm::BuildPanel()
{
    Panel1->setFixedHeight(kAnalysisPanelHeight);
    auto *dates = new QGridLayout(GroupBox1);
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(DateFrom, 0, 1);
    dates->addWidget(Label2, 1, 0);
    dates->addWidget(DateTo, 1, 1);
    dates->addWidget(BtnAnalysisDate, 0, 2, 2, 1);
    auto *proposals = new QVBoxLayout;
    proposals->addWidget(BtnAnalysis);
    proposals->addWidget(BitBtn4);
    proposals->addWidget(BtnOpen);
    auto *boxes = new QVBoxLayout;
    for (QCheckBox *box : {Chkskor, ChkxSkor, ChkExtra})
        boxes->addWidget(box);
    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {BtnPrint, BtnBack, BitBtn1, BtnNeural})
        commands->addWidget(button);
    auto *panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->addWidget(GroupBox1);
    panel->addLayout(proposals);
    panel->addLayout(boxes);
    panel->addStretch(1);
    panel->addLayout(commands);

    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *grid = new QVBoxLayout(Panel2);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(0);
    grid->addWidget(SGrd1, 1);
    grid->addWidget(ProgBar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
}

// Checks all three boxes and hides the network button. The opening dates come from
// DefaultAnalysisDays(Today()), and the categories table is opened if it is closed. The title row
// and widths use false, the argument RunCouponAnalysis later takes from ChkExtra.
void TAgvnKouponiFrm::FormCreate()
{
    ChkExtra->setVisible(true);
    ChkExtra->setChecked(true);
    const tav::analysis::TAnalysisDays days = tav::analysis::DefaultAnalysisDays(Today());
    SetPickerDate(DateFrom, days.From);
    SetPickerDate(DateTo, days.To);
    Chkskor->setChecked(true);
    ChkxSkor->setChecked(true);
    BtnNeural->setVisible(false);
    // The analysis reads the matches through its own queries; the shared table is only released
    // from any filter, and left open for the windows that show it.
    ReleaseMatchesFilter();
    TTavrolinDM &dm = TavrolinDM();
    if (!dm.Kathgories.Active())
        dm.Kathgories.Open();
    const QStringList titles = AnalysisTitles(false);
    const QList<int> widths = AnalysisWidths(false);
    // titles and widths must hold at least kAnalysisColumns entries each.
    for (int col = 0; col < kAnalysisColumns; ++col) {
        SGrd1->SetCell(col, 0, titles[col]);
        SGrd1->SetColWidth(col, widths[col]);
    }
}

void TAgvnKouponiFrm::ShowAnalysis()
{
    showMaximized();
    raise();
    activateWindow();
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window; only a show the program asks for resets the progress bar.
void TAgvnKouponiFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TAgvnKouponiFrm::FormShow()
{
    ProgBar->SetMin(0);
    ProgBar->SetPosition(0);
    BitBtn1->setVisible(true);
}

void TAgvnKouponiFrm::hideEvent(QHideEvent *event)
{
    ReleaseMatchesFilter();
    QWidget::hideEvent(event);
}

void TAgvnKouponiFrm::closeEvent(QCloseEvent *event)
{
    ReleaseMatchesFilter();
    QWidget::closeEvent(event);
}

void TAgvnKouponiFrm::ReleaseMatchesFilter()
{
    TTavrolinDM &dm = TavrolinDM();
    dm.Agvnes.SetFiltered(false);
    dm.Agvnes.SetFilter(QString());
}

void TAgvnKouponiFrm::BtnBackClick()
{
    close();
}

bool TAgvnKouponiFrm::SGrd1SelectCell(int col, int row)
{
    // Row 0 holds the titles, so it never becomes current.
    return row > 0 && (col == AnProposal || col == AnExtProposal);
}

bool TAgvnKouponiFrm::ConfirmCouponAnalysis()
{
    // A cancelled picker leaves KupFileName as it was. A name of spaces only counts as no coupon,
    // so "  " asks the no-coupon question, whose default button is No.
    ChooseKupForAnalysis();
    if (QString(KupFileName).remove(QLatin1Char(' ')).isEmpty() &&
        ApplicationMessageBox(kNoCoupon, kQuestionCaption, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    // Asked even after a yes to the no-coupon question; the %1 is then empty.
    if (ApplicationMessageBox(kAnalyseCoupon.arg(KupFileName), kQuestionCaption, MB_YESNO | MB_DEFBUTTON2) !=
        IDYES)
        return false;
    // Empties only the cells below the titles; the row count stays.
    ClearMatchRows();
    return true;
}

void TAgvnKouponiFrm::ChooseKupForAnalysis()
{
    // On OK, the picker's dates go quietly into the screen's pickers and into the match filter.
    // The picker's full name titles the window and the group box.
    TListDeltiaKFrm &picker = *ListDeltiaKFrm();
    if (RunModal(picker) != mrOk)
        return;
    SetPickerDate(DateFrom, picker.KupDateFrom.date());
    SetPickerDate(DateTo, picker.KupDateTo.date());
    setWindowTitle(kAnalysisCaption + QLatin1Char(' ') + picker.KupFileName);
    GroupBox1->setTitle(picker.KupFileName);
    TFilterKupFrm &filter = *FilterKupFrm();
    filter.DateFrom->setDate(DateFrom->date());
    filter.DateTo->setDate(DateTo->date());
    filter.KupFileName = picker.KupFileName;
    // fileName drops the folder; BtnAnalysisClick puts the picker's KupDir back in front.
    KupFileName = QFileInfo(picker.KupFileName).fileName();
}

void TAgvnKouponiFrm::BtnAnalysisClick()
{
    ResetProgress(kAnalysisSteps);
    TFilterKupFrm &filter = *FilterKupFrm();
    // Earlier seasons are dropped before the questions, so a run cancelled at any step leaves the
    // filter with none.
    filter.Periods.clear();
    if (!ConfirmCouponAnalysis())
        return;
    TSelPeriodFrm &seasons = *SelPeriodFrm();
    if (RunModal(seasons) != mrOk)
        return;
    // The filter is told whether the picker's second tab was showing.
    filter.FromMyKouponia = ListDeltiaKFrm()->PageControl1->currentIndex() == 1;
    filter.Periods = seasons.Periods;
    if (RunModal(filter) != mrOk)
        return;
    const TListDeltiaKFrm &picker = *ListDeltiaKFrm();
    // KupDir is joined by plain concatenation, so it has to end in a separator. With no coupon
    // chosen the path is empty, which is the dates-only case.
    AnalyseWith(BtnAnalysis, KupFileName.isEmpty() ? QString() : picker.KupDir + KupFileName);
}

// The range is the one on the screen: it goes to the match filter, whose other settings (codes,
// odds, competitions) stay as last left.
void TAgvnKouponiFrm::BtnAnalysisDateClick()
{
    ResetProgress(kAnalysisSteps);
    TFilterKupFrm &filter = *FilterKupFrm();
    filter.DateFrom->setDate(DateFrom->date());
    filter.DateTo->setDate(DateTo->date());
    // No coupon path: the matches are selected by the filter alone.
    AnalyseWith(BtnAnalysisDate);
}

void TAgvnKouponiFrm::AnalyseWith(QPushButton *button, const QString &couponPath)
{
    // The button stays disabled for the whole run. Any std::exception from the analysis, the
    // training lines or the scoring is dropped, and the button is then enabled again.
    button->setEnabled(false);
    try {
        // Training lines and scores come only from a grid this run filled, never again from an
        // earlier one left standing.
        if (RunCouponAnalysis(couponPath)) {
            // Appends the grid, titles included, before it is scored.
            AppendNeuralInput(GridRows());
            BtnNeuralClick();
        }
    } catch (const std::exception &) {
        // The training file and the weights are the user's own optional files: without them the
        // analysis stands as it is, unscored.
    }
    button->setEnabled(true);
}

bool TAgvnKouponiFrm::RunCouponAnalysis(const QString &couponPath)
{
    // The filter's code and odds fields go in as typed text; the checked competitions and the
    // seasons come with them.
    const TFilterKupFrm &filter = *FilterKupFrm();
    TCouponAnalysisInput input;
    input.DateFrom = filter.DateFrom->date();
    input.DateTo = filter.DateTo->date();
    input.EdtKvdApo = filter.EdtKvdApo->text();
    input.EdtKvdEos = filter.EdtKvdEos->text();
    input.EdtAp1From = filter.EdtAp1From->text();
    input.EdtAp1To = filter.EdtAp1To->text();
    input.EdtApXFrom = filter.EdtApXFrom->text();
    input.EdtApXTo = filter.EdtApXTo->text();
    input.EdtAp2From = filter.EdtAp2From->text();
    input.EdtAp2To = filter.EdtAp2To->text();
    input.Competitions = filter.CheckedDiorg();
    input.Chkskor = Chkskor->isChecked();
    input.ChkxSkor = ChkxSkor->isChecked();
    input.ChkExtra = ChkExtra->isChecked();
    input.CouponPath = couponPath;
    input.Seasons = filter.Periods;

    TCouponAnalysisResult result;
    {
        // The busy cursor covers only the analysis and is gone before any message. Each progress
        // report sets the maximum first, then the position.
        TWaitCursor busy(BusyCursor());
        result = tav::coupons::RunCouponAnalysis(TavrolinDM(), input, [this](int position, int maximum) {
            ProgBar->SetMax(maximum);
            ProgBar->SetPosition(position);
        });
    }
    // Returns before the dates are written back, so the screen keeps its own dates.
    if (result.status == TCouponAnalysisStatus::NoResultKind) {
        ShowMessage(result.message);
        return false;
    }
    SetPickerDate(DateFrom, input.DateFrom);
    SetPickerDate(DateTo, input.DateTo);
    // Failed leaves the grid as it was; NoMatch empties its match rows.
    switch (result.status) {
    case TCouponAnalysisStatus::Failed:
        MessageDlg(result.message, mtError, {mbOK});
        return false;
    case TCouponAnalysisStatus::NoMatch:
        ClearMatchRows();
        ShowMessage(result.message);
        return false;
    default:
        break;
    }
    // The grid takes the result's size. Only as many columns as AnalysisWidths returns get a new
    // width.
    SetGridRows(result.rows);
    const QList<int> widths = AnalysisWidths(input.ChkExtra);
    for (int col = 0; col < widths.size(); ++col)
        SGrd1->SetColWidth(col, widths[col]);
    // A message that comes with a filled grid is shown as a warning.
    if (!result.message.isEmpty())
        MessageDlg(result.message, mtWarning, {mbOK});
    return true;
}

void TAgvnKouponiFrm::ResetProgress(int maximum)
{
    ProgBar->SetMin(0);
    ProgBar->SetMax(maximum);
    ProgBar->SetPosition(0);
}

void TAgvnKouponiFrm::ClearMatchRows()
{
    // The title row, and the row and column counts, stay as they are.
    for (int row = 1; row < SGrd1->RowCount(); ++row)
        for (int col = 0; col < SGrd1->ColCount(); ++col)
            SGrd1->SetCell(col, row, QString());
}

// One list per grid row, title row included, with one string per column.
QList<QStringList> TAgvnKouponiFrm::GridRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < SGrd1->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < SGrd1->ColCount(); ++col)
            cells.append(SGrd1->Cells(col, row));
        rows.append(cells);
    }
    return rows;
}

// Row 0 of the rows is the titles; the grid takes their size.
void TAgvnKouponiFrm::SetGridRows(const QList<QStringList> &rows)
{
    // An empty list leaves the grid untouched. The first row sets the column count; a shorter row
    // gets empty cells, and cells past that count are dropped.
    if (rows.isEmpty())
        return;
    SGrd1->SetColCount(int(rows.first().size()));
    SGrd1->SetRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < SGrd1->ColCount(); ++col)
            SGrd1->SetCell(col, row, rows[row].value(col));
}

// Whatever the new first date, both kinds of match are asked for again.
void TAgvnKouponiFrm::DateFromChange()
{
    // The box states change; the dates themselves are not touched.
    Chkskor->setChecked(true);
    ChkxSkor->setChecked(true);
}

void TAgvnKouponiFrm::SGrd1DrawCell(int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas)
{
    DrawAnalysisCell(*SGrd1, col, row, rect, canvas);
}

// x and y are in the viewport's coordinates.
void TAgvnKouponiFrm::SGrd1MouseUp(Qt::MouseButton button, int x, int y)
{
    AnalysisGridMouseUp(*SGrd1, button, x, y);
}

bool TAgvnKouponiFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Always passes on to the base filter, so the grid itself still gets the release.
    if (watched == SGrd1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // position() is fractional; toPoint rounds it to whole pixels.
        const QPoint at = mouse->position().toPoint();
        SGrd1MouseUp(mouse->button(), at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}

void TAgvnKouponiFrm::BitBtn4Click()
{
    // The dialog opens in ProposalDialogFolder every time. A cancel saves nothing; otherwise the
    // whole grid, titles included, is saved with the coupon's name.
    SaveDialog1->setDirectory(ProposalDialogFolder());
    const QString path = ChosenFile(*SaveDialog1);
    if (!path.isEmpty())
        SaveProposal(path, GridRows(), KupFileName);
}

void TAgvnKouponiFrm::BtnOpenClick()
{
    OpenDialog1->setDirectory(ProposalDialogFolder());
    const QString path = ChosenFile(*OpenDialog1);
    if (path.isEmpty())
        return;
    // LoadProposal fills a copy of the current rows; on false the grid stays as it was. After a
    // load, focus goes to the proposal column of the first data row.
    QList<QStringList> rows = GridRows();
    if (!LoadProposal(path, rows, KupFileName))
        return;
    SetGridRows(rows);
    SGrd1->FocusCell(ProposalColumn(SGrd1->ColCount()), 1);
}

void TAgvnKouponiFrm::BtnNeuralClick()
{
    // Scoring edits a copy, which is written back on both paths. The catch rethrows, so the caller
    // still gets the error.
    TWaitCursor hourglass;
    QList<QStringList> rows = GridRows();
    try {
        RunNeuralScoring(rows);
    } catch (...) {
        SetGridRows(rows);
        throw;
    }
    SetGridRows(rows);
}

void TAgvnKouponiFrm::BitBtn1Click()
{
    // The group box title is the chosen coupon's full name, or empty before one is chosen.
    ExportAnalysisGrid(GroupBox1->title(), GridRows());
}

void TAgvnKouponiFrm::BtnPrintClick()
{
    // PrintState keeps its settings from one print to the next.
    PrintAnalysisGridAsked(*SGrd1, windowTitle(), PrintState, this);
}

TAgvnKouponiFrm &AgvnKouponiFrm()
{
    // Destroyed only by a test's reset: the screen lives to the end of the program.
    static TAgvnKouponiFrm *form = nullptr;
    return *LongLived(form, [] { return new TAgvnKouponiFrm; });
}
