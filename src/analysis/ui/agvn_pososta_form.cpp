/*
 * The prediction window: a control panel above a 12-column string grid of the listed matches, with
 * row k of the grid showing Analysis.AnalysisRows[k]. Prepare opens the data it needs and runs the
 * recent-results method. Every method goes through RunMethod, which reads the recent count from
 * AgBack and re-reads the listed matches from Agvnes. It runs the method into Analysis, classifies
 * the signs and refills the grid with a header row, the match rows and a totals row. Button1 takes
 * hand-edited percentages back into Analysis. A double click opens the match detail window, and
 * the draw handler colours the hits of played matches.
 */
#include "analysis/ui/agvn_pososta_form.h"

#include "analysis/prediction_runs.h"
#include "analysis/prediction_store.h"
#include "analysis/ui/agvn_pososta_analysh_form.h"
#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/db_text.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_placement.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::analysis;

namespace {

const char *const kPosostaCaption = "Ανάλυση Αγώνων";
// %1 takes the matchday text given to Prepare.
const char *const kPosostaMatchdayLabel = "Αγωνιστική %1η";
const char *const kPercentages = "Ποσοστά";
const char *const kOdds = "Odds";
const char *const kCompute = "Υπολογισμός";
const char *const kPosostaSave = "Σώσιμο";
const char *const kPosostaPrint = "Εκτύπωση";
const char *const kSaveNor = "Σώσιμο Nor";
const char *const kOk = "OK";
const char *const kCancel = "Άκυρο";
const char *const kConditionsFilter = "Αρχεία Όρων Ν2 (*.nor)";
// Shown by RecentCount when AgBack does not hold a whole number.
const char *const kRecentNotWhole = "Ο αριθμός των προηγούμενων αγώνων πρέπει να είναι ακέραιος αριθμός.";
// %1 takes the grid row (match number) whose percentages were rejected.
const char *const kPercentNotWhole =
    "Τα ποσοστά της γραμμής %1 πρέπει να είναι ακέραιοι αριθμοί από 0 έως 100.";
// %1 takes the number of matches RunStrength reports as skipped.
const char *const kStrengthSkipped =
    "Η ισχύς δεν έδωσε αριθμό σε %1 από τους προηγούμενους αγώνες· υπολογίστηκαν χωρίς αυτούς.";
// Columns: 0 row number, 1 date, 2 teams, 3 to 5 the 1/X/2 cells, 6 to 9 the base, probable, full
// and surprise signs, 10 score and 11 result sign. FillAnalysisGrid and the draw handler use this
// same layout.
const char *const kHeaders[12] = {"",   "Ημ/νία", "Ομάδες", "1",     "X",    "2",
                                  "ΒΣ", "Πιθ.",   "Πλήρ.",  "Εκπλ.", "Σκόρ", "ΝΣ"};
// A width of 0 keeps the grid's default width, because BuildGrid skips those columns.
const int kPosostaWidths[12] = {30, 70, 150, 35, 35, 35, 0, 0, 0, 0, 35, 35};
// The longest teams text of a prediction row.
constexpr int kTeamsLength = 50;
// The captions of Button2 to Button7, in order.
const char *const kMethodCaptions[6] = {"Α1", "Α2", "Α3", "Α4", "Α5", "Α6"};
// The sign of each of the columns 3 to 5.
const char *const kColumnSigns[3] = {"1", "X", "2"};

// The background of the result column: green for a home win, orange for an away win, light blue
// for a draw and for a match not played.
QColor ResultColour(const QString &sign)
{
    if (sign == QLatin1String("1"))
        return QColor(155, 241, 153);
    if (sign == QLatin1String("2"))
        return QColor(247, 179, 105);
    // Reached for "X" and for the empty sign of a match not yet played.
    return QColor(153, 241, 255);
}

} // namespace

// AgBack starts at 9 earlier matches.
TAgvnPosostaForm::TAgvnPosostaForm(QWidget *parent)
    : QWidget(parent, Qt::Window), Panel1(new QFrame(this)), DBText1(new TDBText(Panel1)),
      AgvnLabel(new QLabel(Panel1)), RadioGroup1(new QGroupBox(Panel1)), RadioButtons(new QButtonGroup(this)),
      AgBack(new QLineEdit(QStringLiteral("9"), Panel1)),
      Button1(new QPushButton(QString::fromUtf8(kCompute), Panel1)),
      Button2(new QPushButton(QString::fromUtf8(kMethodCaptions[0]), Panel1)),
      Button3(new QPushButton(QString::fromUtf8(kMethodCaptions[1]), Panel1)),
      Button4(new QPushButton(QString::fromUtf8(kMethodCaptions[2]), Panel1)),
      Button5(new QPushButton(QString::fromUtf8(kMethodCaptions[3]), Panel1)),
      Button6(new QPushButton(QString::fromUtf8(kMethodCaptions[4]), Panel1)),
      Button7(new QPushButton(QString::fromUtf8(kMethodCaptions[5]), Panel1)),
      SaveButton(new QPushButton(QString::fromUtf8(kPosostaSave), Panel1)),
      PrintButton(new QPushButton(QString::fromUtf8(kPosostaPrint), Panel1)),
      BitBtn1(new QPushButton(QString::fromUtf8(kSaveNor), Panel1)),
      OkBtn(new QPushButton(QString::fromUtf8(kOk), Panel1)),
      CancelBtn(new QPushButton(QString::fromUtf8(kCancel), Panel1)), AnalyshGrid(new TStringGrid(this)),
      SaveDialog1(this, [](QFileDialog &dialog) {
          // The save dialog is set up for choosing a conditions file to write.
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          dialog.setNameFilter(QString::fromUtf8(kConditionsFilter));
          // Qt appends "nor" when the typed name has no suffix.
          dialog.setDefaultSuffix(QStringLiteral("nor"));
          dialog.setOption(QFileDialog::DontUseNativeDialog);
          // A file of the name chosen is replaced without asking.
          dialog.setOption(QFileDialog::DontConfirmOverwrite);
      })
{
    setWindowTitle(QString::fromUtf8(kPosostaCaption));
    BuildPanel1();
    BuildGrid();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(AnalyshGrid, 1);
    resize(900, 600);
    MaximiseWhenShown(*this);
}

TAgvnPosostaForm::~TAgvnPosostaForm() = default;

// Lays out the panel's controls at fixed positions and connects every button to its handler.
void TAgvnPosostaForm::BuildPanel1()
{
    Panel1->setFixedHeight(92);
    DBText1->setGeometry(8, 6, 320, 22);
    DBText1->SetDataSource(&TavrolinDM().dsDiorganvseis);
    DBText1->SetDataField(QStringLiteral("Onomasia"));
    AgvnLabel->setGeometry(8, 32, 200, 22);
    RadioGroup1->setGeometry(340, 4, 120, 80);
    auto *radios = new QVBoxLayout(RadioGroup1);
    for (const char *item : {kPercentages, kOdds}) {
        auto *radio = new QRadioButton(QString::fromUtf8(item), RadioGroup1);
        // Ids follow insertion order, so Percentages gets 0 and Odds gets 1, the values
        // DisplayMode returns.
        RadioButtons->addButton(radio, RadioButtons->buttons().size());
        radios->addWidget(radio);
    }
    // Percentages is checked from the start, so DisplayMode reads 0 until the user picks Odds.
    RadioButtons->button(0)->setChecked(true);
    AgBack->setGeometry(8, 60, 40, 24);
    const QList<QPushButton *> methods{Button1, Button2, Button3, Button4, Button5, Button6, Button7};
    // Each method's button is as wide as its caption needs, at least the design's 60 pixels.
    int left = 470;
    // For example, a caption 50 pixels wide gives max(60, 50 + 16) = 66, and the next button then
    // starts at 470 + 66 + 4 = 540.
    for (QPushButton *method : methods) {
        const int width = std::max(60, method->fontMetrics().horizontalAdvance(method->text()) + 16);
        method->setGeometry(left, 8, width, 28);
        left += width + 4;
    }
    const QList<QPushButton *> files{SaveButton, PrintButton, BitBtn1, OkBtn, CancelBtn};
    // The save, print, conditions, OK and Cancel buttons sit on a second row, 100 pixels apart
    // from x = 470.
    for (int i = 0; i < files.size(); ++i)
        files.at(i)->setGeometry(470 + i * 100, 50, 96, 28);
    // OK and Cancel appear only after PrepareAnalysis.
    OkBtn->hide();
    CancelBtn->hide();
    // Button2 to Button5 stay disabled until Prepare enables them; Button1, Button6 and Button7
    // are enabled from the start.
    for (QPushButton *button : {Button2, Button3, Button4, Button5})
        button->setEnabled(false);

    connect(Button1, &QPushButton::clicked, this, &TAgvnPosostaForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAgvnPosostaForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TAgvnPosostaForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TAgvnPosostaForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TAgvnPosostaForm::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TAgvnPosostaForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TAgvnPosostaForm::Button7Click);
    connect(RadioButtons, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(PrintButton, &QPushButton::clicked, this, &TAgvnPosostaForm::PrintButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TAgvnPosostaForm::SaveButtonClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TAgvnPosostaForm::BitBtn1Click);
    // OK and Cancel both just hide the window.
    connect(OkBtn, &QPushButton::clicked, this, &QWidget::hide);
    connect(CancelBtn, &QPushButton::clicked, this, &QWidget::hide);
}

void TAgvnPosostaForm::BuildGrid()
{
    // The result column is drawn bold.
    AnalyshGrid->SetTextsBold(true);
    AnalyshGrid->SetDefaultRowHeight(20);
    AnalyshGrid->SetColCount(12);
    // Row 0 is the header and row 1 the totals row until a method has run.
    AnalyshGrid->SetRowCount(2);
    for (int col = 0; col < 12; ++col) {
        AnalyshGrid->SetCell(col, 0, QString::fromUtf8(kHeaders[col]));
        if (kPosostaWidths[col] > 0)
            AnalyshGrid->SetColWidth(col, kPosostaWidths[col]);
    }
    AnalyshGrid->OnDblClick = [this] { AnalyshGridDblClick(); };
    AnalyshGrid->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState state,
                                     TCanvas &canvas) { AnalyshGridDrawCell(col, row, rect, state, canvas); };
}

// --- showing ------------------------------------------------------------------------------------

void TAgvnPosostaForm::ShowAnalysis(const QString &matchday, const QString &group)
{
    // Stored before Prepare so that ExportView's Group picks it up.
    group_ = group;
    // When the computation fails, the window is not shown.
    if (!Prepare(matchday))
        return;
    // Brings back the buttons that PrepareAnalysis hides.
    SaveButton->show();
    PrintButton->show();
    BitBtn1->show();
    OkBtn->hide();
    CancelBtn->hide();
    showMaximized();
    raise();
    activateWindow();
}

// Runs the same preparation as ShowAnalysis but leaves the window hidden, and switches the panel
// to OK and Cancel in place of save and print.
bool TAgvnPosostaForm::PrepareAnalysis(const QString &matchday)
{
    Prepare(matchday);
    SaveButton->hide();
    PrintButton->hide();
    BitBtn1->hide();
    OkBtn->show();
    CancelBtn->show();
    return true;
}

// Resets both matchday texts, which undoes a numbered page matchday from an earlier bulk export.
// It enables the further methods and runs the recent-results method with Combine set, as Button3
// does. The dates and teams are written only when that run succeeded, while the matchday label is
// set either way.
bool TAgvnPosostaForm::Prepare(const QString &matchday)
{
    matchday_ = matchday;
    pageMatchday_ = matchday;
    for (QPushButton *button : {Button2, Button3, Button4, Button5})
        button->setEnabled(true);
    // The && short-circuits: the method runs only when POmades was opened without error.
    const bool computed = ShowingErrors([] {
                              if (!TavrolinDM().POmades.Active())
                                  TavrolinDM().POmades.Open();
                          }) &&
                          PredictFromRecentResults(true);
    if (computed)
        FillDatesAndTeams();
    AgvnLabel->setText(QString::fromUtf8(kPosostaMatchdayLabel).arg(matchday));
    return computed;
}

// Reads the recent count from AgBack after trimming. For example, " 9 " gives 9, while "" and
// "9.5" fail and show kRecentNotWhole.
bool TAgvnPosostaForm::RecentCount(int &recent)
{
    bool whole = false;
    recent = AgBack->text().trimmed().toInt(&whole);
    if (!whole)
        MessageDlg(QString::fromUtf8(kRecentNotWhole), mtError, {mbOK});
    return whole;
}

// Does nothing when the recent count is not a whole number. The listed matches are re-read from
// Agvnes on every run. The grid is refilled only when ShowingErrors reports that the read and the
// method both completed.
bool TAgvnPosostaForm::RunMethod(
    const std::function<void(const std::vector<TListedMatch> &, int recent)> &method)
{
    int recent = 0;
    if (!RecentCount(recent))
        return false;
    TWaitCursor wait;
    const bool ran = ShowingErrors([&] {
        listed_ = ReadListedMatches(TavrolinDM().Agvnes);
        method(listed_, recent);
    });
    wait.Restore();
    if (ran)
        ShowResult();
    return ran;
}

// Sizes the grid to AnalysisCount + 2 rows. For example, 10 matches give 12 rows: the header at
// row 0, the matches at rows 1 to 10 and the totals at row 11.
void TAgvnPosostaForm::ShowResult()
{
    ClassifySigns();
    AnalyshGrid->SetRowCount(Analysis.AnalysisCount + 2);
    FillAnalysisGrid();
}

// --- methods ------------------------------------------------------------------------------------

bool TAgvnPosostaForm::PredictFromRecentResults(bool Combine)
{
    return RunMethod([this, Combine](const auto &matches, int recent) {
        RunRecentResults(TavrolinDM(), Analysis, matches, recent, Combine);
    });
}

void TAgvnPosostaForm::PredictByRankGap()
{
    RunMethod(
        [this](const auto &matches, int recent) { RunRankGap(TavrolinDM(), Analysis, matches, recent); });
}

void TAgvnPosostaForm::PredictByOpponentRank()
{
    RunMethod([this](const auto &matches, int recent) {
        RunOpponentRank(TavrolinDM(), Analysis, matches, recent);
    });
}

// skipped keeps 0 when the method did not run, so the warning appears only after a completed run
// that left some matches out.
void TAgvnPosostaForm::PredictByStrength()
{
    int skipped = 0;
    RunMethod([&](const auto &matches, int recent) {
        skipped = RunStrength(TavrolinDM(), Analysis, matches, recent);
    });
    if (skipped > 0)
        MessageDlg(QString::fromUtf8(kStrengthSkipped).arg(skipped), mtWarning, {mbOK});
}

// The points-rate method ignores the recent count, but RunMethod still requires AgBack to hold a
// whole number.
void TAgvnPosostaForm::PredictByPointsRate()
{
    RunMethod([this](const auto &matches, int) { RunPointsRate(TavrolinDM(), Analysis, matches); });
}

void TAgvnPosostaForm::ClassifySigns()
{
    tav::analysis::ClassifySigns(Analysis);
}

// Writes every match row and the totals row. Mode 1 gives odds, and any other value, including -1
// when no radio is checked, gives percentages. Column 1 is left alone; FillDatesAndTeams writes
// the dates. In the totals row only columns 2 to 11 are written.
void TAgvnPosostaForm::FillAnalysisGrid()
{
    const TDisplayMode mode = DisplayMode() == 1 ? TDisplayMode::Odds : TDisplayMode::Percentages;
    for (int k = 1; k <= Analysis.AnalysisCount; ++k) {
        const TAnalysisRow &row = Analysis.AnalysisRows[k];
        AnalyshGrid->SetCell(0, k, QString::number(k));
        AnalyshGrid->SetCell(2, k, row.Teams);
        const std::array<QString, 3> percent = PercentCells(row, mode);
        for (int i = 0; i < 3; ++i)
            AnalyshGrid->SetCell(3 + i, k, percent[i]);
        const QString signs[6] = {row.BaseSigns,     row.ProbableSigns, row.FullSigns,
                                  row.SurpriseSigns, row.Score,         row.ResultSign};
        for (int i = 0; i < 6; ++i)
            AnalyshGrid->SetCell(6 + i, k, signs[i]);
    }
    const std::array<QString, 12> totals = TotalsRow(Analysis);
    for (int col = 2; col < 12; ++col)
        AnalyshGrid->SetCell(col, Analysis.AnalysisCount + 1, totals[col]);
}

// Re-reads the listed matches and copies each one's teams (cut to kTeamsLength characters) and
// date into the matching row. When Analysis has more rows than there are listed matches, the extra
// rows keep their earlier teams text and get no date.
void TAgvnPosostaForm::FillDatesAndTeams()
{
    listed_ = ReadListedMatches(TavrolinDM().Agvnes);
    const int count = std::min<int>(Analysis.AnalysisCount, int(listed_.size()));
    for (int k = 1; k <= count; ++k) {
        Analysis.AnalysisRows[k].Teams = listed_[k - 1].Teams.left(kTeamsLength);
        AnalyshGrid->SetCell(1, k, DateToStr(listed_[k - 1].Date));
    }
    // All match rows are rewritten, including those not updated from listed_ above.
    for (int k = 1; k <= Analysis.AnalysisCount; ++k)
        AnalyshGrid->SetCell(2, k, Analysis.AnalysisRows[k].Teams);
}

// --- handlers -----------------------------------------------------------------------------------

void TAgvnPosostaForm::Button1Click()
{
    // Only percentages can be typed back; the odds cells hold no percentages.
    if (DisplayMode() != 0)
        return;
    // Every percentage is read before any is taken, so a wrong cell changes nothing.
    std::vector<std::array<std::uint8_t, 3>> read;
    for (int k = 1; k <= Analysis.AnalysisCount; ++k) {
        std::array<std::uint8_t, 3> percent{};
        for (int i = 0; i < 3; ++i) {
            bool whole = false;
            // For example, "55", "25" and "20" are accepted, while "", "101" or "-1" stop the
            // whole read with that row's number.
            const int value = AnalyshGrid->Cells(3 + i, k).trimmed().toInt(&whole);
            if (!whole || value < 0 || value > 100) {
                MessageDlg(QString::fromUtf8(kPercentNotWhole).arg(k), mtError, {mbOK});
                return;
            }
            percent[i] = std::uint8_t(value);
        }
        read.push_back(percent);
    }
    for (int k = 1; k <= Analysis.AnalysisCount; ++k) {
        auto &percent = Analysis.AnalysisRows[k].Percent;
        percent[Percent1] = read[k - 1][0];
        percent[PercentX] = read[k - 1][1];
        percent[Percent2] = read[k - 1][2];
    }
    // The grid keeps its row count, because the number of matches is unchanged.
    ClassifySigns();
    FillAnalysisGrid();
}

void TAgvnPosostaForm::Button2Click()
{
    PredictFromRecentResults(false);
}

void TAgvnPosostaForm::Button3Click()
{
    PredictFromRecentResults(true);
}

void TAgvnPosostaForm::Button4Click()
{
    PredictByRankGap();
}

void TAgvnPosostaForm::Button5Click()
{
    PredictByOpponentRank();
}

void TAgvnPosostaForm::Button6Click()
{
    PredictByStrength();
}

void TAgvnPosostaForm::Button7Click()
{
    PredictByPointsRate();
}

void TAgvnPosostaForm::RadioGroup1Click()
{
    FillAnalysisGrid();
}

// Opens the detail window on the match of the selected grid row, looked up through that row's
// GameNo.
void TAgvnPosostaForm::AnalyshGridDblClick()
{
    const int row = AnalyshGrid->Row();
    // The rows below the matches hold the totals: no match to show.
    if (row < 1 || row > Analysis.AnalysisCount)
        return;
    ShowMatchDetail(*AgvnPosostaAnalyshForm(), Analysis.AnalysisRows[row].GameNo);
}

// Paints cells that show a hit or a result, and leaves every other cell to the grid's own drawing.
// Fixed cells and the header row are never painted here, while the totals row is filled aqua in
// every column. In a match row with result "X", column 4 ("X") turns lime, and so does column 7
// when ProbableSigns is "1X".
void TAgvnPosostaForm::AnalyshGridDrawCell(int col, int row, const TRect &rect, TGridDrawState state,
                                           TCanvas &canvas)
{
    if (state.Contains(gdFixed) || row < 1)
        return;
    if (row > Analysis.AnalysisCount) {
        canvas.Brush.Color = clAqua;
    } else {
        const QString &sign = Analysis.AnalysisRows[row].ResultSign;
        const TAnalysisRow &match = Analysis.AnalysisRows[row];
        const QString *signs[4] = {&match.BaseSigns, &match.ProbableSigns, &match.FullSigns,
                                   &match.SurpriseSigns};
        // Also works for an unplayed match: its empty sign matches none of "1", "X" or "2".
        if (col >= 3 && col <= 5 && sign == QLatin1String(kColumnSigns[col - 3]))
            canvas.Brush.Color = clLime;
        else if (col >= 6 && col <= 9 && !sign.isEmpty() && signs[col - 6]->contains(sign))
            canvas.Brush.Color = clLime;
        else if (col == 11) {
            canvas.Brush.Color = ResultColour(sign);
            canvas.Font.Style = {fsBold};
        } else
            return;
    }
    canvas.FillRect(rect);
    canvas.TextOut(rect.Left + 2, rect.Top + 2, AnalyshGrid->Cells(col, row));
}

// The filter is cleared under ShowingErrors, so an error is reported but the window still closes.
void TAgvnPosostaForm::closeEvent(QCloseEvent *event)
{
    ShowingErrors([] {
        TDataSet &matches = TavrolinDM().Agvnes;
        matches.SetFilter(QString());
        matches.SetFiltered(false);
    });
    QWidget::closeEvent(event);
}

int TAgvnPosostaForm::DisplayMode() const
{
    // QButtonGroup gives -1 when no button is checked.
    return RadioButtons->checkedId();
}

// An index with no button, anything other than 0 or 1, is ignored. Checking a button from code
// does not emit idClicked, so the grid is not refilled here; ExportAll refills it itself.
void TAgvnPosostaForm::SetDisplayMode(int index)
{
    if (QAbstractButton *button = RadioButtons->button(index))
        button->setChecked(true);
}

TAgvnPosostaForm *AgvnPosostaForm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TAgvnPosostaForm *form = nullptr;
    return LongLived(form, [] { return new TAgvnPosostaForm; });
}
