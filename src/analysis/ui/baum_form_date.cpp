#include "analysis/ui/baum_form_date.h"

#include "analysis/ui/standings_window.h"
#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/season_dates.h"
#include "platform/db/data_source.h"
#include "platform/ui/application.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/up_down_edit.h"
#include "platform/ui/wait_cursor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>

using namespace tav::analysis;

namespace {

const char BaumDateCaption[] = "Βαθμολογία κατά Ημερομηνία";
const char BaumDateStartLabelCaption[] = "Εναρξη από";
const char BaumDateAgvnLabelCaption[] = "Εως";
const char BaumDatePrintCaption[] = "ΕΚΤΥΠΩΣΗ";

// The lines of the printout's head.
const char ProgramLine[] = "ΠΡΟΓΡΑΜΜΑ Tavrolin - Βάση δεδομένων ποδοσφαίρου";
const char SeasonLine[] = "ΠΕΡΙΟΔΟΣ %1  ΔΙΟΡΓΑΝΩΣΗ %2";
const char FirstDatesLine[] = "ΕΝΑΡΞΗ ΑΠΟ ΗΜΕΡ. : %1 ΕΩΣ ΗΜΕΡ. : %2";
// Later pages write "HMEΡ" with a Latin H, M and E, and the end label without its full stop.
const char LaterDatesLine[] = "ΕΝΑΡΞΗ ΑΠΟ HMEΡ. : %1 ΕΩΣ ΗΜΕΡ : %2";

} // namespace

TBaumFormDate::TBaumFormDate(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QString::fromUtf8(BaumDateCaption));
    // A hidden or open table never keeps the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    BuildControls();
    Connect();
}

TBaumFormDate::~TBaumFormDate() = default;

void TBaumFormDate::BuildControls()
{
    Chooser =
        new tav::shared::CompetitionChooser(tav::shared::CompetitionChooser::Rules::DateStandings(), this);
    PeriodCombo = Chooser->PeriodCombo;
    ChkP = Chooser->ChkP;
    DiorgCombo = Chooser->DiorgCombo;
    ChkD = Chooser->ChkD;
    Label1 = new QLabel(QString::fromUtf8(BaumDateStartLabelCaption), this);
    EdtStartAgvn = new TDateEdit(this);
    AgvnLabel = new QLabel(QString::fromUtf8(BaumDateAgvnLabelCaption), this);
    AgvnEdit = new TDateEdit(this);
    AddStandingsChoices(*this);
    BBtnPrint = new TStyButton(this);
    BBtnPrint->setText(QString::fromUtf8(BaumDatePrintCaption));
    // The flag's data set is given when the window first opens: the window is made before the
    // data module.
    AddCountryFlag(*this, nullptr);

    LayOutStandingsWindow(*this, {Chooser, Label1, EdtStartAgvn, AgvnLabel, AgvnEdit, Label2, OmiloiEdit,
                                  GlvsaRadio, AgvnButton, BBtnPrint, DBImage1});
}

void TBaumFormDate::Connect()
{
    Chooser->OnCompetitionChosen = [this](QComboBox *) { ShowChosenCompetition(); };
    connect(AgvnEdit, &QDateEdit::dateChanged, this, [this] { AgvnEditChange(); });
    connect(EdtStartAgvn, &QDateEdit::dateChanged, this, [this] { EdtStartAgvnChange(); });
    connect(OmiloiEdit, &TUpDownEdit::Changed, this, [this] { AgvnEditChange(); });
    connect(GlvsaButtons, &QButtonGroup::idClicked, this, [this] { GlvsaRadioClick(); });
    connect(AgvnButton, &QPushButton::clicked, this, [this] { AgvnButtonClick(); });
    BBtnPrint->OnClick = [this](QObject *) { BBtnPrintClick(); };
    connect(HeaderControl2, &TColumnBands::BandClicked, this,
            [this](int section) { HeaderControl2SectionClick(section); });
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) {
        SGrdDrawCell(col, row, rect, state, canvas);
    };
}

// --- opening ---

void TBaumFormDate::InitForm(const QString &category, const QString &season,
                             const tav::shared::ChooserLists &matchList, ReturnToMatchList onClose)
{
    onClose_ = std::move(onClose);
    ShowingErrors([&] {
        tav::data::OpenIfClosed(TavrolinDM().Krath);
        if (!DataSource1->DataSet())
            DataSource1->SetDataSet(&TavrolinDM().Krath);
        // A match list that has never been shown has no lists to hand over.
        if (!matchList.Categories.isEmpty())
            Chooser->SetLists({matchList.Categories, matchList.Seasons, {category, season}});
        if (!isVisible())
            OpenChosenCompetition();
    });
    showMaximized();
    raise();
    activateWindow();
}

void TBaumFormDate::OpenChosenCompetition()
{
    TTavrolinDM &dm = TavrolinDM();
    Chooser->FillAllSeasons();
    Chooser->FillAllCategories();
    ShowCategoryCountry(tav::data::CategoryKatNo(dm, DiorgCombo->currentText()));
    SetSeasonDates();
    // The table is counted for the competition current once the pair is located: the one it names,
    // or, when it names none, the one current before. A cup has no table.
    tav::data::LocateCompetition(dm, Chooser->Choice());
    if (dm.Diorganvseis.IsEmpty() || dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger() != 0)
        ClearGrid();
    else
        ComputeStandings(dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger());
}

void TBaumFormDate::SetSeasonDates()
{
    QDate first;
    QDate last;
    PeriodToDates(PeriodCombo->currentText(), first, last);
    const QSignalBlocker startBlocker(EdtStartAgvn);
    const QSignalBlocker endBlocker(AgvnEdit);
    EdtStartAgvn->setDate(first);
    AgvnEdit->setDate(last);
}

void TBaumFormDate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TBaumFormDate::FormShow()
{
    // The dates were set from the season before the table was first counted.
    SetStandingsColumnWidths(*SGrd);
}

void TBaumFormDate::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    FormClose();
}

void TBaumFormDate::FormClose()
{
    // Only the names are kept: the current competition stays where the window left it.
    TTavrolinDM &dm = TavrolinDM();
    dm.CurrDiorgName = DiorgCombo->currentText();
    dm.CurrPeriodos = PeriodCombo->currentText();
    ShowingErrors([this] { tav::data::RememberChoice(Chooser->Choice()); });
    if (onClose_)
        onClose_(AgvnButton);
}

void TBaumFormDate::AgvnButtonClick()
{
    close();
}

// --- choices ---

void TBaumFormDate::ChkPClick()
{
    Chooser->ChkPClick();
}

void TBaumFormDate::ChkDClick()
{
    Chooser->ChkDClick();
}

void TBaumFormDate::PeriodComboChange()
{
    Chooser->PeriodComboChange();
}

void TBaumFormDate::DiorgComboChange()
{
    Chooser->DiorgComboChange();
}

// The chooser has made the chosen pair the data module's current competition.
void TBaumFormDate::ShowChosenCompetition()
{
    TTavrolinDM &dm = TavrolinDM();
    ShowingErrors([&] { ShowCategoryCountry(dm.Diorganvseis.FieldByName(QStringLiteral("KatNo")).Value()); });
    const int typos = dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger();
    if (typos == 0) {
        // The table counts the matches of every group.
        Label2->hide();
        OmiloiEdit->hide();
        ComputeStandings(dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger());
    } else if (typos == 1) {
        ClearGrid();
    }
}

// --- dates ---

void TBaumFormDate::AgvnEditChange()
{
    if (isVisible() && shownDNo_)
        ComputeStandings(*shownDNo_);
}

void TBaumFormDate::EdtStartAgvnChange()
{
    AgvnEditChange();
}

// --- table ---

void TBaumFormDate::ComputeStandings(int DNo)
{
    TWaitCursor wait;
    try {
        engine_.ComputeStandings(TavrolinDM(), DNo, EdtStartAgvn->date(), AgvnEdit->date());
    } catch (const Exception &error) {
        wait.Restore();
        ClearGrid();
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    shownDNo_ = DNo;
    setWindowTitle(QString::fromUtf8(DateStandingsCaption));
    FillGrid();
}

void TBaumFormDate::ClearGrid()
{
    engine_.Clear();
    shownDNo_.reset();
    SGrd->SetRowCount(0);
    SGrd->SetRowCount(1);
}

void TBaumFormDate::FillGrid()
{
    const int count = engine_.DateStandingsCount();
    const bool latin = GlvsaButtons->checkedId() == 1;
    // The grid keeps one row, empty when no team played between the dates.
    SGrd->SetRowCount(0);
    SGrd->SetRowCount(std::max(count, 1));
    for (int row = 0; row < count; ++row)
        SetStandingsRow(*SGrd, row, engine_.RowTexts(row, latin));
    SGrd->viewport()->update();
}

void TBaumFormDate::GlvsaRadioClick()
{
    FillGrid();
}

void TBaumFormDate::HeaderControl2SectionClick(int section)
{
    OrderByColumnTitle(*this, engine_, section, [this] { FillGrid(); });
}

void TBaumFormDate::SGrdDrawCell(int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas)
{
    DrawStandingsCell(SGrd->Cells(col, row), col, rect, state, canvas, engine_.RowMark(row));
}

// --- printing ---

void TBaumFormDate::BBtnPrintClick()
{
    PrintState.PrnFromRow = -1;
    PrintState.PrnToRow = -1;
    if (!ExecutePrintDialog(this))
        return;
    PrintTable();
}

void TBaumFormDate::PrintTable()
{
    const QString captionLine = windowTitle() + QStringLiteral("    ") + DateToStr(QDate::currentDate());
    const QString seasonLine =
        QString::fromUtf8(SeasonLine).arg(PeriodCombo->currentText(), DiorgCombo->currentText());
    const QString start = DateToStr(EdtStartAgvn->date());
    const QString end = DateToStr(AgvnEdit->date());
    TGridPageDescription document;
    document.Title = windowTitle();
    document.FirstHead = {captionLine, QString::fromUtf8(ProgramLine), QString(), seasonLine,
                          QString::fromUtf8(FirstDatesLine).arg(start, end)};
    document.LaterHead = {captionLine, QString(),  QString::fromUtf8(ProgramLine),
                          QString(),   seasonLine, QString::fromUtf8(LaterDatesLine).arg(start, end)};

    // The block captions as wide as on screen: the titles under them, each a grid line wider than
    // its column (the place title two).
    auto titleWidth = [this](int col) { return SGrd->ColWidths(col) + (col == 0 ? 2 : 1); };
    TGridLine blocks;
    for (const TColumnBands::TBand &band : HeaderControl1->Bands()) {
        int width = 0;
        for (int col = band.FirstColumn; col <= band.LastColumn; ++col)
            width += titleWidth(col);
        blocks.append({band.Caption, ScreenWidthTenths(width)});
    }
    TGridLine titles;
    for (const TColumnBands::TBand &band : HeaderControl2->Bands())
        titles.append({band.Caption, ScreenWidthTenths(SGrd->ColWidths(band.FirstColumn))});
    document.Header = {blocks, titles};
    for (int row = 0; row < SGrd->RowCount(); ++row) {
        TGridLine line;
        for (int col = 0; col < SGrd->ColCount(); ++col)
            line.append({SGrd->Cells(col, row), ScreenWidthTenths(SGrd->ColWidths(col))});
        document.Rows.append(line);
    }
    document.FixedColumns = SGrd->FixedCols();
    document.EndAtBlankSecondCell = true;
    document.EnableWindow = [this](bool enabled) { setEnabled(enabled); };
    document.BeforeRow = ProcessMessages;
    ShowingErrors([&] { PrintGridPages(Printer(), document, PrintState); });
}

TBaumFormDate &BaumFormDate()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TBaumFormDate *form = nullptr;
    return *LongLived(form, [] { return new TBaumFormDate; });
}
