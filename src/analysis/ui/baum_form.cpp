/*
 * Shows a league table, where a competition chooser and two matchday edits drive a standings
 * engine whose table fills a grid. The first ShowForCompetition overload lets the chooser's
 * remembered choice pick the competition; the second shows a given DNo and matchday. A count goes
 * from LoadCompetition, which reloads the engine and sets the start matchday, to ShowLoadedRound,
 * which caps and clamps the matchday, to ComputeStandings, which computes, writes team statistics,
 * fills the grid and warns once per skipped match. Closing hands the chooser lists and matchday
 * text to onClose_. Where the code moves an edit itself, a QSignalBlocker keeps the change
 * handlers from counting a second time.
 */
#include "analysis/ui/baum_form.h"

#include "analysis/standings_rows.h"
#include "analysis/standings_store.h"
#include "analysis/ui/standings_window.h"
#include "data/competition_choice.h"
#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/db_image.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/up_down_edit.h"
#include "platform/ui/wait_cursor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>

using namespace tav::data;

using namespace tav::analysis;

namespace {

const char BaumCaption[] = "Βαθμολογία";
const char Button3Caption[] = "Τρέχον";
const char BaumStartLabelCaption[] = "Εναρξη από Αγων.";
const char BaumAgvnLabelCaption[] = "Αγωνιστική";
const char BaumPrintCaption[] = "ΕΚΤΥΠΩΣΗ";
const char SaveCaption[] = "AΠΟ&ΘΗΚΕΥΣΗ";
const char SkippedMatchMessage[] = "Ο αγώνας %1 - %2 της %3ης αγωνιστικής (%4) δεν μετράει στη βαθμολογία, "
                                   "γιατί μία από τις δύο ομάδες του δεν ανήκει στη διοργάνωση.";

// A matchday edit counts from the first matchday.
TUpDownEdit *NewMatchdayEdit(QWidget *parent)
{
    auto *edit = new TUpDownEdit(parent);
    edit->SetMin(1);
    // Both minimum and start are 1, so a new edit never shows matchday 0.
    edit->SetPosition(1);
    return edit;
}

} // namespace

TBaumForm::TBaumForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QString::fromUtf8(BaumCaption));
    // A hidden or open league table never keeps the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildControls();
    // Connect dereferences the widgets that BuildControls' helpers create, such as OmiloiEdit,
    // GlvsaButtons, SGrd and HeaderControl2, so it must come second.
    Connect();
}

TBaumForm::~TBaumForm() = default;

void TBaumForm::BuildControls()
{
    // The league table's lists of a category's seasons are newest first; a narrowed list keeps
    // the item shown before when the remembered one is not in it.
    Chooser = new tav::shared::CompetitionChooser({true, true}, this);
    PeriodCombo = Chooser->PeriodCombo;
    ChkP = Chooser->ChkP;
    DiorgCombo = Chooser->DiorgCombo;
    ChkD = Chooser->ChkD;
    Button3 = new QPushButton(QString::fromUtf8(Button3Caption), this);
    Label1 = new QLabel(QString::fromUtf8(BaumStartLabelCaption), this);
    EdtStartAgvn = NewMatchdayEdit(this);
    AgvnLabel = new QLabel(QString::fromUtf8(BaumAgvnLabelCaption), this);
    AgvnEdit = NewMatchdayEdit(this);
    AddStandingsChoices(*this);
    BBtnPrint = new QPushButton(QString::fromUtf8(BaumPrintCaption), this);
    BBtnSave = new QPushButton(QString::fromUtf8(SaveCaption), this);
    AddCountryFlag(*this, &TavrolinDM().Krath);

    LayOutStandingsWindow(*this, {Chooser, Button3, Label1, EdtStartAgvn, AgvnLabel, AgvnEdit, Label2,
                                  OmiloiEdit, GlvsaRadio, AgvnButton, BBtnPrint, BBtnSave, DBImage1});
}

void TBaumForm::Connect()
{
    Chooser->OnCompetitionChosen = [this](QComboBox *) { ShowChosenCompetition(); };
    connect(AgvnEdit, &TUpDownEdit::Changed, this, [this] { AgvnEditChange(); });
    // A change in the group edit recounts the same way as a matchday change.
    connect(OmiloiEdit, &TUpDownEdit::Changed, this, [this] { AgvnEditChange(); });
    connect(EdtStartAgvn, &TUpDownEdit::Changed, this, [this] { EdtStartAgvnChange(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(GlvsaButtons, &QButtonGroup::idClicked, this, [this] { GlvsaRadioClick(); });
    connect(AgvnButton, &QPushButton::clicked, this, [this] { AgvnButtonClick(); });
    connect(BBtnPrint, &QPushButton::clicked, this, [this] { BBtnPrintClick(); });
    // The save button runs Button1Click.
    connect(BBtnSave, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(HeaderControl2, &TColumnBands::BandClicked, this,
            [this](int section) { HeaderControl2SectionClick(section); });
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) {
        SGrdDrawCell(col, row, rect, state, canvas);
    };
}

void TBaumForm::SetColumnWidths()
{
    SetStandingsColumnWidths(*SGrd);
}

void TBaumForm::SetMatchday(int matchday)
{
    // Blocked so that moving the edit here does not start AgvnEditChange and a second count.
    const QSignalBlocker blocker(AgvnEdit);
    AgvnEdit->SetPosition(matchday);
}

// --- opening ---

void TBaumForm::ShowForCompetition(tav::shared::ReturnToCaller onClose)
{
    // onClose_ is replaced on every call. A window already visible keeps its table and choices and
    // is only brought to the front.
    onClose_ = std::move(onClose);
    if (!isVisible()) {
        ShowingErrors([this] {
            TTavrolinDM &dm = TavrolinDM();
            OpenIfClosed(dm.Krath);
            Chooser->FillAllSeasons();
            Chooser->FillAllCategories();
            ShowCategoryCountry(tav::data::CategoryKatNo(dm, DiorgCombo->currentText()));
            // The remembered choice decides; a choice that names no competition shows no table.
            if (!Chooser->ChooseShown()) {
                ClearGrid();
                return;
            }
            // Only Typos 0 gets a counted table, at the current matchday; any other value clears
            // the grid.
            if (dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger() == 0)
                ShowRound(dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger(),
                          dm.GetCurrAgvnistikh());
            else
                ClearGrid();
        });
    }
    ShowWindow();
}

void TBaumForm::ShowForCompetition(const tav::shared::ChooserLists &lists, int DNo, int matchday,
                                   tav::shared::ReturnToCaller onClose)
{
    // This overload recounts even when the window is already open, then sets the chooser lists to
    // the caller's.
    onClose_ = std::move(onClose);
    ShowRound(DNo, matchday);
    Chooser->SetLists(lists);
    ShowWindow();
}

void TBaumForm::ShowWindow()
{
    // Opened for a competition, the table counts from the first matchday again.
    if (!isVisible()) {
        const QSignalBlocker blocker(EdtStartAgvn);
        EdtStartAgvn->SetPosition(1);
    }
    showMaximized();
    raise();
    activateWindow();
}

void TBaumForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TBaumForm::FormShow()
{
    const QSignalBlocker blocker(EdtStartAgvn);
    // Every program-made show starts counting from matchday 1 and resets the column widths.
    EdtStartAgvn->SetPosition(1);
    SetColumnWidths();
}

void TBaumForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    FormClose();
}

void TBaumForm::FormClose()
{
    // The chooser's choice is applied again before the caller receives its lists and the matchday
    // text.
    ShowingErrors([this] { Chooser->ChooseShown(); });
    if (onClose_)
        onClose_(AgvnButton, {Chooser->Lists(), AgvnEdit->Text()});
}

void TBaumForm::AgvnButtonClick()
{
    // Closing runs FormClose through closeEvent, so the caller is told.
    close();
}

// --- choices ---

void TBaumForm::ChkPClick()
{
    // These handlers only forward to the chooser, which owns the choice logic.
    Chooser->ChkPClick();
}

void TBaumForm::ChkDClick()
{
    Chooser->ChkDClick();
}

void TBaumForm::PeriodComboChange()
{
    Chooser->PeriodComboChange();
}

void TBaumForm::DiorgComboChange()
{
    Chooser->DiorgComboChange();
}

// The chooser has made the chosen pair the data module's current competition.
void TBaumForm::ShowChosenCompetition()
{
    TTavrolinDM &dm = TavrolinDM();
    // Typos 0 hides the group label and edit and counts at the current matchday; Typos 1 clears.
    // Any other value leaves the grid as it was.
    const int typos = dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger();
    if (typos == 0) {
        ShowCategoryCountry(dm.Diorganvseis.FieldByName(QStringLiteral("KatNo")).Value());
        AgvnLabel->setText(QString::fromUtf8(BaumAgvnLabelCaption));
        Label2->hide();
        OmiloiEdit->hide();
        ShowRound(dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger(), dm.GetCurrAgvnistikh());
    } else if (typos == 1) {
        ClearGrid();
    }
}

// --- matchdays ---

void TBaumForm::AgvnEditChange()
{
    // Changes are ignored while the window is hidden or either combo is blank, so edits moved
    // during opening do not count.
    if (!isVisible() || DiorgCombo->currentText().trimmed().isEmpty() ||
        PeriodCombo->currentText().trimmed().isEmpty())
        return;
    ShowingErrors([this] {
        TTable &competitions = TavrolinDM().Diorganvseis;
        OpenIfClosed(competitions);
        // The engine is reloaded from the current Diorganvseis row on each change; a matchday the
        // engine lacks clears the grid.
        LoadCompetition(competitions.FieldByName(QStringLiteral("DNo")).AsInteger());
        if (engine_.HasMatchday(AgvnEdit->Position()))
            ShowLoadedRound(AgvnEdit->Position());
        else
            ClearGrid();
    });
}

void TBaumForm::EdtStartAgvnChange()
{
    // A new start matchday recounts at the matchday already shown.
    AgvnEditChange();
}

void TBaumForm::Button3Click()
{
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        OpenIfClosed(dm.Diorganvseis);
        // Unlike SetMatchday, this is not blocked, so the edit's Changed signal starts the
        // recount.
        AgvnEdit->SetPosition(dm.GetCurrAgvnistikh());
    });
}

// --- computation ---

void TBaumForm::ShowRound(int DNo, int matchday)
{
    ShowingErrors([this, DNo, matchday] {
        // While hidden, the start goes back to 1 before loading, so the engine counts from the
        // first matchday.
        if (!isVisible()) {
            const QSignalBlocker blocker(EdtStartAgvn);
            EdtStartAgvn->SetPosition(1);
        }
        LoadCompetition(DNo);
        ShowLoadedRound(matchday);
    });
}

void TBaumForm::LoadCompetition(int DNo)
{
    // Read afresh every time: results entered in the match list since the last table count.
    LoadStandingsEngine(engine_, TavrolinDM(), DNo);
    // ComputeStandings sets the start again, so a later edit change is still picked up.
    engine_.SetStartMatchday(EdtStartAgvn->Position());
}

void TBaumForm::ShowLoadedRound(int matchday)
{
    const int highest = engine_.HighestMatchday();
    // The edit's maximum follows the loaded competition even when a Typos 1 competition then
    // clears the grid.
    AgvnEdit->SetMax(highest);
    if (engine_.Competition().Typos == 1) {
        ClearGrid();
        return;
    }
    // With highest 30, matchday 0 shows 1 and 34 shows 30.
    const int shown = std::clamp(matchday, 1, highest);
    SetMatchday(shown);
    ComputeStandings(shown);
}

void TBaumForm::ComputeStandings(int matchday)
{
    TWaitCursor wait;
    engine_.SetStartMatchday(EdtStartAgvn->Position());
    engine_.ComputeStandings(matchday);
    WriteTeamStat(TavrolinDM(), engine_.TeamStatRows());
    // A new computation is in the normal order, whatever ordering the last one was shown in.
    setWindowTitle(QString::fromUtf8(BaumCaption));
    FillGrid();
    // The cursor is restored before the warning so the message box does not appear under the wait
    // cursor.
    wait.Restore();
    ReportSkippedMatches();
}

void TBaumForm::ReportSkippedMatches()
{
    TTavrolinDM &dm = TavrolinDM();
    auto teamName = [&dm](int recNo) {
        const QString name = CompetitionTeamName(dm, recNo);
        // A team without a name is shown by its record number.
        return name.isEmpty() ? QString::number(recNo) : name;
    };
    QStringList lines;
    for (const TStandingsMatch &match : engine_.SkippedMatches()) {
        // reportedSkipped_ is never cleared in this window, so each GameNo warns only once while
        // the program runs, however often the table is recounted.
        if (!reportedSkipped_.insert(match.GameNo).second)
            continue;
        lines.append(QString::fromUtf8(SkippedMatchMessage)
                         .arg(teamName(match.Ghpedoyxos), teamName(match.Filojenoymenh))
                         .arg(match.Agvnistikh)
                         .arg(match.Date.isValid() ? DateToStr(match.Date) : QString()));
    }
    if (!lines.isEmpty())
        MessageDlg(lines.join(QLatin1Char('\n')), mtWarning, {mbOK});
}

// --- grid ---

void TBaumForm::ClearGrid()
{
    setWindowTitle(QString::fromUtf8(BaumCaption));
    // Dropping to zero rows and back leaves a single row, the same as an empty table.
    SGrd->SetRowCount(0);
    SGrd->SetRowCount(1);
}

void TBaumForm::FillGrid()
{
    const TStandingsTable &table = engine_.StandingsTable();
    if (table.empty()) {
        ClearGrid();
        return;
    }
    // Button id 1 picks the Latin names and any other picks the Greek; a team the engine cannot
    // find gets an empty name. row + 1 is the place.
    const bool latin = GlvsaButtons->checkedId() == 1;
    SGrd->SetRowCount(int(table.size()));
    for (int row = 0; row < int(table.size()); ++row) {
        const TStandingsEntry &e = table[row];
        const TStandingsTeam *team = engine_.FindTeam(e.TeamKey);
        SetStandingsRow(
            *SGrd, row,
            StandingsRowTexts(e, row + 1, team ? (latin ? team->EnName : team->GrName) : QString()));
    }
    SGrd->viewport()->update();
}

void TBaumForm::GlvsaRadioClick()
{
    FillGrid();
}

void TBaumForm::HeaderControl2SectionClick(int section)
{
    // The engine is reordered by the clicked column title, then the grid is refilled from it.
    OrderByColumnTitle(*this, engine_, section, [this] { FillGrid(); });
}

void TBaumForm::SGrdDrawCell(int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas)
{
    // The place mark takes the 1-based place of the row.
    DrawStandingsCell(SGrd->Cells(col, row), col, rect, state, canvas,
                      PlaceMark(engine_.Competition(), row + 1));
}

TBaumForm &BaumForm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TBaumForm *form = nullptr;
    // Returns a reference, so callers never test for null.
    return *LongLived(form, [] { return new TBaumForm; });
}
