/*
 * The statistics dialog has a competition chooser and buttons above a grey panel split into two
 * halves: the older season on the left and the chosen one on the right. Each half has text labels
 * and two six-column string grids under banded headings. Showing the dialog empties both halves,
 * opens the tables it reads and fills the chooser. The view button passes the chosen category and
 * season to the analysis and writes both halves. Hiding the dialog lets the chooser take its shown
 * choice. All these steps run inside ShowingErrors, and every grid cell is painted by
 * SGrd1DrawCell.
 */
#include "analysis/ui/stat_frm.h"

#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/column_bands.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tav::analysis;

namespace {

const char StatCaption[] = "ΣΤΑΤΙΣΤΙΚΑ";
const char ViewCaption[] = "ΠΡΟΒΟΛΗ";
const char ViewHint[] = "Προβολή Στατιστικών";
const char ExitCaption[] = "ΕΞΟΔΟΣ";
const char HelpCaption[] = "ΒΟΗΘΕΙΑ";
const char SeasonTitle[] = "ΠΕΡΙΟΔΟΣ : ";
const char PlayedTitle[] = "ΑΓΩΝΕΣ :";
const char FullTimeTitle[] = "ΤΕΛΙΚΑ ΑΠΟΤΕΛΕΣΜΑΤΑ";
const char HalfTimeTitle[] = "ΑΠΟΤΕΛΕΣΜΑΤΑ ΗΜΙΧΡΟΝΩΝ";
const char HalfFullHeading[] = "ΗΜΙΧΡΟΝΟ-ΤΕΛΙΚΟ";
const char ScoresHeading[] = "ΤΕΛΙΚΟ   ΣΚΟΡ";
constexpr int StatColumns = 6;
constexpr int StatColumnWidth = 30;
constexpr int StatRowHeight = 19;
const QColor PanelColor{192, 192, 192};

// Panel labels use white bold text so they read against the grey panel.
QLabel *NewPanelLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QToolButton *NewPictureButton(const char *caption, QStyle::StandardPixmap picture, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setIcon(StandardIcon(*parent, picture));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

// Both dimensions come from the type, so one function writes the half-time/full-time table and the
// scores table alike.
template <std::size_t Rows> void WriteGrid(TStringGrid &grid, const TStatisticsGrid<Rows> &cells)
{
    grid.SetRowCount(0);
    grid.SetRowCount(int(Rows));
    for (std::size_t row = 0; row < Rows; ++row)
        for (int col = 0; col < StatColumns; ++col)
            grid.SetCell(col, int(row), cells[row][std::size_t(col)]);
}

} // namespace

TStatFrm::TStatFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StatFrm"));
    setWindowTitle(QString::fromUtf8(StatCaption));
    // The chooser owns the combos and check boxes; the form keeps its own pointers to them for its
    // other methods.
    Chooser = new tav::shared::CompetitionChooser(tav::shared::CompetitionChooser::Rules::Statistics(), this);
    PeriodCombo = Chooser->PeriodCombo;
    ChkP = Chooser->ChkP;
    DiorgCombo = Chooser->DiorgCombo;
    ChkD = Chooser->ChkD;
    BitBtn1 = new QPushButton(QString::fromUtf8(ViewCaption), this);
    BitBtn1->setToolTip(QString::fromUtf8(ViewHint));
    dxfPictureButton1 = NewPictureButton(ExitCaption, QStyle::SP_DialogCloseButton, this);
    dxfPictureButton2 = NewPictureButton(HelpCaption, QStyle::SP_DialogHelpButton, this);
    // The help button of the design leads nowhere.
    dxfPictureButton2->setEnabled(false);

    Panel1 = new QFrame(this);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, PanelColor);
    Panel1->setPalette(palette);
    Older = NewHalf(Panel1);
    Chosen = NewHalf(Panel1);
    auto *halves = new QHBoxLayout(Panel1);
    // Older is laid out first so it sits on the left. Each half is an eight-row grid: the season
    // across both columns, the played count, two title-and-summary pairs, the headings, then the
    // grids, whose row takes the spare height.
    for (const THalf *half : {&Older, &Chosen}) {
        auto *column = new QGridLayout;
        column->addWidget(half->Season, 0, 0, 1, 2);
        column->addWidget(NewPanelLabel(QString::fromUtf8(PlayedTitle), Panel1), 1, 0);
        column->addWidget(half->Played, 1, 1);
        column->addWidget(NewPanelLabel(QString::fromUtf8(FullTimeTitle), Panel1), 2, 0, 1, 2);
        column->addWidget(half->FullTime, 3, 0, 1, 2);
        column->addWidget(NewPanelLabel(QString::fromUtf8(HalfTimeTitle), Panel1), 4, 0, 1, 2);
        column->addWidget(half->HalfTime, 5, 0, 1, 2);
        column->addWidget(half->HalfFullHeading, 6, 0);
        column->addWidget(half->ScoresHeading, 6, 1);
        column->addWidget(half->HalfFull, 7, 0);
        column->addWidget(half->Scores, 7, 1);
        column->setRowStretch(7, 1);
        halves->addLayout(column);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(Chooser);
    for (QWidget *button : std::initializer_list<QWidget *>{BitBtn1, dxfPictureButton1, dxfPictureButton2})
        top->addWidget(button);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Panel1, 1);
    resize(760, 560);

    // Only the view and exit buttons are connected; the disabled help button has no handler.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(dxfPictureButton1, &QToolButton::clicked, this, [this] { dxfPictureButton1Click(); });
}

TStatFrm::THalf TStatFrm::NewHalf(QWidget *parent)
{
    THalf half;
    half.Season = NewPanelLabel(QString(), parent);
    half.Played = NewPanelLabel(QString(), parent);
    half.FullTime = NewPanelLabel(QString(), parent);
    half.HalfTime = NewPanelLabel(QString(), parent);
    // Both grids of a half get the same setup through pointers to their fields.
    for (TStringGrid **grid : {&half.HalfFull, &half.Scores}) {
        *grid = new TStringGrid(parent);
        (*grid)->SetColCount(StatColumns);
        (*grid)->SetFixedCols(0);
        (*grid)->SetFixedRows(0);
        (*grid)->SetDefaultColWidth(StatColumnWidth);
        (*grid)->SetDefaultRowHeight(StatRowHeight);
        (*grid)->SetDefaultDrawing(false);
        // The labels of the outcomes are drawn bold.
        (*grid)->SetTextsBold(true);
        (*grid)->setMinimumWidth(StatColumns * (StatColumnWidth + 1) + 4);
        // The lambda captures the grid pointer itself, not the address of the field in this local
        // half, which is copied out on return.
        TStringGrid *drawn = *grid;
        drawn->OnDrawCell = [this, drawn](int col, int row, const TRect &rect, TGridDrawState,
                                          TCanvas &canvas) { SGrd1DrawCell(drawn, col, row, rect, canvas); };
    }
    half.HalfFullHeading = new TColumnBands(half.HalfFull, parent);
    half.HalfFullHeading->SetBands({{QString::fromUtf8(HalfFullHeading), 0, StatColumns - 1}});
    half.ScoresHeading = new TColumnBands(half.Scores, parent);
    half.ScoresHeading->SetBands({{QString::fromUtf8(ScoresHeading), 0, StatColumns - 1}});
    return half;
}

void TStatFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only non-spontaneous events, caused by the program calling show or hide, run FormShow and
    // FormClose; events from the window system, such as minimising, do not.
    if (!event->spontaneous())
        FormShow();
}

void TStatFrm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void TStatFrm::FormShow()
{
    // The halves are emptied before any table is opened, so a failure while opening still leaves
    // blank halves with their headings.
    ShowSeason(Chosen, std::nullopt);
    ShowSeason(Older, std::nullopt);
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        for (TTable *table :
             {&dm.Diorganvseis, &dm.Agvnes, &dm.POmades, &dm.Krath, &dm.Kathgories, &dm.Periodos})
            tav::data::OpenIfClosed(*table);
        // The tables must be open before the chooser fills its lists, and the category change
        // comes last so that the seasons match the remembered category.
        Chooser->FillAllSeasons();
        Chooser->FillAllCategories();
        // The seasons follow the remembered category, as after a pick of it.
        Chooser->DiorgComboChange();
    });
}

void TStatFrm::FormClose()
{
    // The chooser's choice is taken inside ShowingErrors, so a failure there is reported and does
    // not escape the hide event.
    ShowingErrors([this] { Chooser->ChooseShown(); });
}

void TStatFrm::BitBtn1Click()
{
    ShowStatistics();
}

void TStatFrm::dxfPictureButton1Click()
{
    // The exit button closes the dialog with mrOk.
    done(mrOk);
}

void TStatFrm::ShowStatistics()
{
    const QString category = DiorgCombo->currentText().trimmed();
    const QString season = PeriodCombo->currentText().trimmed();
    // The trimmed texts are used only for this blank check; the analysis receives the combo texts
    // as they are.
    if (category.isEmpty() || season.isEmpty())
        return;
    TWaitCursor wait;
    ShowingErrors([&] {
        // Every season in the combo's order is passed, so the analysis can pick the older season
        // of the category.
        QStringList seasons;
        for (int i = 0; i < PeriodCombo->count(); ++i)
            seasons.append(PeriodCombo->itemText(i));
        const TCompetitionStatistics statistics = tav::analysis::ShowStatistics(
            TavrolinDM(), DiorgCombo->currentText(), PeriodCombo->currentText(), seasons);
        ShowSeason(Chosen, statistics.Chosen);
        ShowSeason(Older, statistics.Older);
        // Both halves are written first, so the chosen half is already emptied when the warning
        // appears; the cursor is restored so the box does not show under a wait cursor.
        if (!statistics.Chosen) {
            wait.Restore();
            MessageDlg(QString::fromUtf8(tav::shared::NoCompetitionWarning), mtWarning, {mbOK});
        }
    });
}

void TStatFrm::ShowSeason(THalf &half, const std::optional<TSeasonHalf> &season)
{
    if (!season) {
        for (QLabel *label : {half.Season, half.Played, half.FullTime, half.HalfTime})
            label->clear();
        // The headings stay over the emptied tables.
        const QStringList headings = StatisticsHeadings();
        // An emptied grid keeps one row of headings from StatisticsHeadings. value() gives an
        // empty cell for any column past the end of that list.
        for (TStringGrid *grid : {half.HalfFull, half.Scores}) {
            grid->SetRowCount(0);
            grid->SetRowCount(1);
            for (int col = 0; col < StatColumns; ++col)
                grid->SetCell(col, 0, headings.value(col));
        }
        return;
    }
    const TSeasonStatistics &statistics = season->Statistics;
    half.Season->setText(QString::fromUtf8(SeasonTitle) + season->Season);
    half.Played->setText(QString::number(statistics.Played));
    half.FullTime->setText(statistics.FullTimeSummary);
    half.HalfTime->setText(statistics.HalfTimeSummary);
    WriteGrid(*half.HalfFull, statistics.HalfFullTable);
    WriteGrid(*half.Scores, statistics.ScoreTable);
}

void TStatFrm::SGrd1DrawCell(TStringGrid *grid, int col, int row, const TRect &rect, TCanvas &canvas)
{
    const QString text = grid->Cells(col, row);
    // The labels of the outcomes are bold, their counts plain.
    canvas.Font.Style = col % 2 == 0 ? TFontStyles{fsBold} : TFontStyles{};
    canvas.FillRect(rect);
    // Text is centred in the cell and then shifted 2 pixels left, 2 pixels below the top.
    canvas.TextOut(rect.Left + rect.Width() / 2 - canvas.TextWidth(text) / 2 - 2, rect.Top + 2, text);
}

TStatFrm *StatFrm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TStatFrm *form = nullptr;
    return LongLived(form, [] { return new TStatFrm; });
}
