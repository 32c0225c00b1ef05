/*
 * Builds a user coupon from stored matches and saves the rows the user checks. FormShow, run on
 * each programmatic show, fills the season and category check lists, proposes a date window from
 * today's weekday and empties the grid. BBtnMakeClick turns the checked categories and seasons
 * into a filter and fills the grid through QryGridSource and QryOdds. BBtnSaveClick reads the rows
 * back, checks them, asks for a coupon number, writes the coupon file and updates the matches.
 * gameNos_ holds one match number per data row, and GridRows and SetGridRows keep it aligned with
 * grid rows 1 and below.
 */
#include "coupons/ui/make_user_kup_frm.h"

#include "controls/styled/sty_design.h"
#include "controls/styled/sty_group_box.h"
#include "coupons/kup_file.h"
#include "coupons/ui/check_column.h"
#include "coupons/ui/check_list.h"
#include "coupons/ui/grid_title.h"
#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/wait_cursor.h"
#include "shared/dialog_parts.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>

using namespace tav::coupons;

namespace {

const char *const kUserKupCaption = "Κουπόνια Χρήστη";
const char *const kGroupCaption = "Π Α Ρ Α Μ Ε Τ Ρ Ο Ι";
const char *const kSeasons = "Χρονικές Περίοδοι";
const char *const kCategories = "Διοργανώσεις";
const char *const kUserKupFrom = "Από";
const char *const kUserKupTo = "Έως";
const char *const kMake = "&ΔΗΜΙΟΥΡΓΙΑ";
const char *const kUserKupBack = "Ε&ΠΙΣΤΡΟΦΗ";
const char *const kUserKupSave = "&ΑΠΟΘΗΚΕΥΣΗ";
const char *const kSaveCaption = "ΑΠΟΘΗΚΕΥΣΗ";
const char *const kNumberPrompt = "ΔΩΣΤΕ ΑΡΙΘΜΟ ΓΙΑ ΤΟ ΚΟΥΠΟΝΙ";
const char *const kCategoriesSql = "Select GrName from Kathgories order by Kathgories.GrName";
const char *const kSessionName = "Session1_1";
const char *const kDatabaseName = "Tavrolin";

// One title and pixel width per grid column, indexed by column number. FormShow writes these into
// row 0, and the empty first title sits over the check column.
const std::array<TGridTitle, ukColumnCount> kUserKupColumns{{{"", 20},
                                                             {"ΚΩΔ OΠΑΠ", 30},
                                                             {"ΗΜ/ΝΙΑ", 67},
                                                             {"ΩΡΑ", 37},
                                                             {"ΔΙΟΡ", 75},
                                                             {"ΓΗΠΕΔΟΥΧΟΣ", 110},
                                                             {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", 110},
                                                             {"ΣΚΟΡ", 35},
                                                             {"ΣΗΜ", 25},
                                                             {"AΠ1", 30},
                                                             {"ΑΠΧ", 30},
                                                             {"ΑΠ2", 30}}};

// The first and last day offered for today: the coming weekend's matches.
struct TRangeOffsets
{
    // Days added to today to get the first day of the window; negative values reach back.
    int from;
    // Days added to today to get the last day of the window.
    int to;
};
// Indexed by QDate::dayOfWeek() - 1, Monday first.
const std::array<TRangeOffsets, 7> kRanges{{{-3, 0}, {0, 2}, {-1, 1}, {-2, 0}, {0, 3}, {-1, 2}, {-2, 1}}};

// Texts of the checked items in list order. The result is empty when nothing is checked.
// BBtnMakeClick passes these lists to BuildDiorgFilter for both categories and seasons.
QStringList CheckedTexts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->checkState() == Qt::Checked)
            texts.append(list.item(i)->text());
    }
    return texts;
}

} // namespace

// Every child widget is created in the initializer list with this dialog or one of its panels as
// parent. The layouts built below place them and do not create them.
TMakeUserKupFrm::TMakeUserKupFrm(QWidget *parent)
    : QDialog(parent), Today([] { return QDate::currentDate(); }), StyGroupBox1(new TStyGroupBox(this)),
      Label1(new QLabel(QString::fromUtf8(kSeasons), StyGroupBox1)),
      PeriodCombo(new QListWidget(StyGroupBox1)),
      Label2(new QLabel(QString::fromUtf8(kCategories), StyGroupBox1)),
      DiorgListBox(new QListWidget(StyGroupBox1)),
      Label3(new QLabel(QString::fromUtf8(kUserKupFrom), StyGroupBox1)),
      DateFrom(new TDateEdit(StyGroupBox1)), Label4(new QLabel(QString::fromUtf8(kUserKupTo), StyGroupBox1)),
      DateTo(new TDateEdit(StyGroupBox1)), BBtnMake(new QPushButton(QString::fromUtf8(kMake), StyGroupBox1)),
      BtnBack(new QPushButton(QString::fromUtf8(kUserKupBack), StyGroupBox1)), SGrd(new TStringGrid(this)),
      Panel1(new QWidget(this)), BBtnSave(new QPushButton(QString::fromUtf8(kUserKupSave), Panel1))
{
    setWindowTitle(QString::fromUtf8(kUserKupCaption));
    resize(760, 560);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    StyGroupBox1->setFont(arial);
    // ReadDesign applies these name/value pairs to the group box. The caption uses the same
    // 13-pixel Arial as the box's contents.
    tav::styled::ReadDesign(*StyGroupBox1, {{{"Bevel.Mode", "bmStandard"},
                                             {"Bevel.StandardStyle", "lsFrameInset"},
                                             {"Caption", QString::fromUtf8(kGroupCaption)},
                                             {"CaptionFont", arial},
                                             {"CaptionFont3D.LightDepth", 2},
                                             {"CaptionFont3D.Style", "tdRaised"},
                                             {"CaptionParentFont", false}}});
    // Four columns: seasons, categories, the two dates, and the two buttons. The lists span rows 1
    // to 4 so they line up with the From/To labels and edits.
    auto *params = new QGridLayout(StyGroupBox1);
    params->setContentsMargins(10, 24, 10, 10);
    params->addWidget(Label1, 0, 0);
    params->addWidget(PeriodCombo, 1, 0, 4, 1);
    params->addWidget(Label2, 0, 1);
    params->addWidget(DiorgListBox, 1, 1, 4, 1);
    params->addWidget(Label3, 0, 2);
    params->addWidget(DateFrom, 1, 2);
    params->addWidget(Label4, 2, 2);
    params->addWidget(DateTo, 3, 2);
    params->addWidget(BBtnMake, 0, 3);
    params->addWidget(BtnBack, 1, 3);
    PeriodCombo->setFixedHeight(110);
    DiorgListBox->setFixedHeight(110);

    // Both queries use the same session and database, so the grid query and the odds query work
    // against the same data.
    for (TdqQuery *query : {&QryGrid, &QryOdds}) {
        query->SetSessionName(QString::fromUtf8(kSessionName));
        query->SetDatabaseName(QString::fromUtf8(kDatabaseName));
    }
    // QryGrid has its query defined before the data source is bound to it. FillUserKupGrid later
    // reads the matches through that source.
    DefineUserKupQuery(QryGrid);
    QryGridSource.SetDataSet(&QryGrid);

    SGrd->SetColCount(ukColumnCount);
    SGrd->SetFixedCols(0);
    SGrd->SetFixedRows(1);
    SGrd->SetDefaultRowHeight(19);
    SGrd->SetOptions({goVertLine, goHorzLine, goEditing});
    // The grid asks SGrdSelectCell before it moves to a cell. Returning false keeps the selection
    // out of the columns before ukCode.
    SGrd->OnSelectCell = [this](int col, int row) { return SGrdSelectCell(col, row); };
    // Only data cells of the check column get custom painting: the cell is cleared, and
    // DrawCheckCell draws a mark from the cell's text. Titles and other columns keep the grid's
    // default drawing.
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        if (col == ukCheck && row >= SGrd->FixedRows()) {
            canvas.FillRect(rect);
            DrawCheckCell(canvas, rect, SGrd->Cells(col, row));
        }
    };
    // Clicks land on the viewport, not on the grid itself, so the filter must watch the viewport
    // to receive the mouse releases that SGrdMouseUp handles.
    SGrd->viewport()->installEventFilter(this);

    auto *panel = new QHBoxLayout(Panel1);
    panel->addStretch();
    panel->addWidget(BBtnSave);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StyGroupBox1);
    layout->addWidget(SGrd, 1);
    layout->addWidget(Panel1);

    connect(BBtnMake, &QPushButton::clicked, this, &TMakeUserKupFrm::BBtnMakeClick);
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BBtnSave, &QPushButton::clicked, this, &TMakeUserKupFrm::BBtnSaveClick);
}

void TMakeUserKupFrm::FormShow()
{
    TTavrolinDM &dm = TavrolinDM();
    // The competitions table is opened only when closed, so a repeated show does not reopen it.
    if (!dm.Diorganvseis.Active())
        dm.Diorganvseis.Open();
    const QDate today = Today();
    // The weekday picks the window, Monday first. Friday to Monday give Friday to the next Monday,
    // and Tuesday to Thursday give Tuesday to Thursday. For example, on a Wednesday {-1, 1} yields
    // Tuesday to Thursday; on a Sunday {-2, 1} yields Friday to Monday.
    const TRangeOffsets range = kRanges[today.dayOfWeek() - 1];
    DateFrom->setDate(today.addDays(range.from));
    DateTo->setDate(today.addDays(range.to));
    FillSeasonCheckList(*PeriodCombo);
    // The categories come from the Kathgories query, sorted by GrName, and each becomes a
    // checkable item.
    tav::shared::FillCheckList(*DiorgListBox, tav::shared::ListTexts({QString::fromUtf8(kCategoriesSql)}));
    // The first category becomes current only if the query returned any rows. On an empty list
    // there is no row 0 to select.
    if (DiorgListBox->count() > 0)
        DiorgListBox->setCurrentRow(0);
    for (int col = 0; col < ukColumnCount; ++col) {
        SGrd->SetCell(col, 0, QString::fromUtf8(kUserKupColumns[col].title));
        SGrd->SetColWidth(col, kUserKupColumns[col].width);
    }
    ClearGrid();
}

// SetGridRows with no rows empties gameNos_ and leaves only the title row. The row count is then
// raised to 2 with blank cells, so one empty data row shows that has no match behind it.
void TMakeUserKupFrm::ClearGrid()
{
    SetGridRows({});
    SGrd->SetRowCount(2);
    for (int col = 0; col < ukColumnCount; ++col)
        SGrd->SetCell(col, 1, QString());
}

void TMakeUserKupFrm::BBtnMakeClick()
{
    TTavrolinDM &dm = TavrolinDM();
    // Checked categories and seasons may each be empty. What filter BuildDiorgFilter builds in
    // that case is up to that function.
    const QString filter = BuildDiorgFilter(dm, CheckedTexts(*DiorgListBox), CheckedTexts(*PeriodCombo));
    // The grid shows exactly what FillUserKupGrid returns for the chosen dates and filter. Any
    // earlier rows and their match numbers are replaced.
    SetGridRows(FillUserKupGrid(QryGridSource, QryOdds, DateFrom->date(), DateTo->date(), filter));
}

void TMakeUserKupFrm::BBtnSaveClick()
{
    const QList<TUserKupRow> rows = GridRows();
    const QString problem = CheckUserKupRows(rows);
    // CheckUserKupRows returns an empty string when the rows may be saved. Otherwise its text is
    // shown, and no file or match is touched.
    if (!problem.isEmpty()) {
        ShowMessage(problem);
        return;
    }
    const QString number =
        InputBox(QString::fromUtf8(kSaveCaption), QString::fromUtf8(kNumberPrompt), QString());
    int kupTag = 0;
    // Text that is not an integer, including an empty answer, ends the save with nothing written.
    // The number becomes the coupon's tag and is also part of the file name, together with both
    // dates.
    if (!TryStrToInt(number, kupTag))
        return;
    WriteUserKup(kupTag, KupFileName(number, DateFrom->date(), DateTo->date()), DateFrom->date(),
                 DateTo->date(), UserKupFileRows(rows));
    // The matches take the codes and odds even when an older coupon of that name was kept.
    UpdateMatchesFromUserKup(TavrolinDM(), rows);
}

void TMakeUserKupFrm::SGrdMouseUp(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    int col = -1;
    int row = -1;
    SGrd->MouseToCell(x, y, col, row);
    if (col < 0 || row < 0)
        return;
    // A click on the check column's title inverts each row's mark separately rather than setting
    // them all alike. With rows A checked and B unchecked, A becomes unchecked and B checked.
    if (row == 0 && col == ukCheck) {
        for (int r = 1; r < SGrd->RowCount(); ++r)
            SGrd->SetCell(ukCheck, r, CheckText(!IsChecked(SGrd->Cells(ukCheck, r))));
    } else if (row == 0) {
        // A click on any other title sorts by that column.
        SortUserKupGrid(col);
    } else if (col == ukCheck && row - 1 < gameNos_.size()) {
        SGrd->SetCell(ukCheck, row, CheckText(!IsChecked(SGrd->Cells(ukCheck, row))));
    }
    // Cell text changed without a repaint of the check cells, so the viewport is redrawn by hand.
    SGrd->viewport()->update();
}

bool TMakeUserKupFrm::SGrdSelectCell(int col, int)
{
    return col >= ukCode && col < ukColumnCount;
}

void TMakeUserKupFrm::SortUserKupGrid(int column)
{
    // The wait cursor lasts for the whole round trip. The rows are read out with their match
    // numbers, sorted, and written back, so gameNos_ is reordered together with the cells.
    TWaitCursor wait;
    QList<TUserKupRow> rows = GridRows();
    tav::coupons::SortUserKupGrid(rows, column);
    SetGridRows(rows);
}

QList<TUserKupRow> TMakeUserKupFrm::GridRows() const
{
    QList<TUserKupRow> rows;
    // Grid row i + 1 pairs with gameNos_[i]. The count comes from gameNos_, so the blank row after
    // ClearGrid yields no row.
    for (int i = 0; i < gameNos_.size(); ++i) {
        TUserKupRow row;
        row.gameNo = gameNos_[i];
        for (int col = 0; col < ukColumnCount; ++col)
            row.cells.append(SGrd->Cells(col, i + 1));
        rows.append(row);
    }
    return rows;
}

void TMakeUserKupFrm::SetGridRows(const QList<TUserKupRow> &rows)
{
    gameNos_.clear();
    // One title row plus one row per match. The row count is set before the cells so that every
    // row index written exists.
    SGrd->SetRowCount(1 + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        gameNos_.append(rows[i].gameNo);
        for (int col = 0; col < ukColumnCount; ++col)
            SGrd->SetCell(col, i + 1, rows[i].cells.value(col));
    }
    // Row 1 becomes current only when there is one; with no data rows, only the fixed title row
    // remains.
    if (!rows.isEmpty())
        SGrd->SetRow(1);
}

void TMakeUserKupFrm::showEvent(QShowEvent *event)
{
    // Only shows caused by the program run FormShow. Shows from the window system, such as
    // restoring a minimized window, keep the grid and dates as they are.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

bool TMakeUserKupFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SGrd->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Viewport coordinates are passed on, and MouseToCell maps them to a cell.
        SGrdMouseUp(mouse->button(), mouse->position().toPoint().x(), mouse->position().toPoint().y());
    }
    // The release is not consumed, so the grid still gets its normal handling after SGrdMouseUp.
    return QDialog::eventFilter(watched, event);
}

TMakeUserKupFrm *MakeUserKupFrm()
{
    static TMakeUserKupFrm *form = nullptr;
    // LongLived is given the static pointer and a factory; this is the only place the dialog is
    // created with new.
    return LongLived(form, [] { return new TMakeUserKupFrm; });
}
