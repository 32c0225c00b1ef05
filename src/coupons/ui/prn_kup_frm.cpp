/*
 * Shows a coupon file read-only in a grid and prints it. A click on the coupon button runs the
 * file picker modally. On OK, the file's date range goes into the caption and its records fill one
 * grid row each below the header. The rows are then sorted on the date column's text, and the
 * caption is replaced by the picker's selected line. The print button hands the grid and the
 * current caption to the shared print routine. PrnKupFrm hands out a single form, which deletes
 * itself on close.
 */
#include "coupons/ui/prn_kup_frm.h"

#include "coupons/kup_file.h"
#include "coupons/ui/grid_title.h"
#include "coupons/ui/kup_grid_print.h"
#include "coupons/ui/list_deltia_frm.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/window_placement.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <array>

using namespace tav::coupons;

namespace {

const char *const kPrnKupCaption = "ΕΚΤΥΠΩΣΗ KΟYΠΟΝΙΟΥ ΟΠΑΠ";
const char *const kPrnKupChosenCaption = "ΕΚΤΥΠΩΣΗ KΟYΠΟΝΙΟΥ ";
const char *const kPrnKupLoadedCaption = "EΚΤΥΠΩΣΗ ΚΟΥΠΟΝΙΟΥ ";
const char *const kPrnKupCoupon = "KOYΠΟΝΙ ΟΠΑΠ";
const char *const kPrnKupPrint = "&ΕΚΤΥΠΩΣΗ";
const char *const kPrnKupBack = "&ΕΠΙΣΤΡΟΦΗ";

// Header text and pixel width for each grid column, in grid column order; the constructor takes
// the column count from this array's size and FormShow copies both values into row 0.
const std::array<TGridTitle, 12> kPrnKupColumns{{
    {"ΚΩΔ.", 35},
    {"ΔΙΟΡ", 35},
    {"Η/Μ", 65},
    {"ΩΡΑ", 60},
    {"ΓΗΠΕΔΟΥΧΟΣ", 120},
    {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", 120},
    {"ΑΠ 1", 35},
    {"ΑΠ Χ", 35},
    {"ΑΠ 2", 35},
    {"ΣΚΟΡ", 40},
    {"ΣΗΜΕΙΟ", 44},
    {"Α/Α", 40},
}};

// Column 2 holds the match date that the rows are sorted on; column 11 holds the running row
// number.
constexpr int kPrnKupDateColumn = 2;
constexpr int kNumberColumn = 11;
constexpr int kButtonHeight = 29;

// A blank cell takes the nearest cell above that is not blank: the last one kept from the rows
// above, none for the first.
const QString &CellOrFilledDown(QString &kept, const QString &text)
{
    // Whitespace-only text counts as blank. Example: competition texts "A", " ", "B" come out as
    // A, A, B, and a blank first row stays blank because kept starts empty.
    if (!text.trimmed().isEmpty())
        kept = text;
    return kept;
}

// Blank or whitespace-only odds print as "1"; any other text passes through untrimmed.
QString OddsText(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("1") : text;
}

} // namespace

TPrnKupFrm::TPrnKupFrm(QWidget *parent)
    : QDialog(parent), BitBtn1(new QPushButton(QString::fromUtf8(kPrnKupCoupon), this)),
      SGrd(new TStringGrid(this)), BtnPrint(new QPushButton(QString::fromUtf8(kPrnKupPrint), this)),
      BitBtn3(new QPushButton(QString::fromUtf8(kPrnKupBack), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kPrnKupCaption));
    MaximiseWhenShown(*this);
    resize(900, 600);
    SGrd->SetColCount(int(kPrnKupColumns.size()));
    SGrd->SetFixedCols(0);
    SGrd->SetFixedRows(1);
    // Two rows, the fixed header and one empty data row, so the grid has a row to show before any
    // file is loaded.
    SGrd->SetRowCount(2);
    SGrd->SetDefaultRowHeight(19);
    SGrd->SetOptions({goVertLine, goHorzLine});
    SGrd->OnSelectCell = [this](int col, int row) { return SGrdSelectCell(col, row); };
    connect(BitBtn1, &QPushButton::clicked, this, &TPrnKupFrm::BitBtn1Click);
    connect(BtnPrint, &QPushButton::clicked, this, &TPrnKupFrm::BtnPrintClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Places the widgets once now, so they have positions before the first resize event arrives.
    FormResize();
}

void TPrnKupFrm::FormShow()
{
    // Rewrites the headers and widths and blanks row 1; rows after 1 that an earlier load left
    // behind are not touched.
    for (int col = 0; col < SGrd->ColCount(); ++col) {
        SGrd->SetCell(col, 1, QString());
        SGrd->SetCell(col, 0, QString::fromUtf8(kPrnKupColumns[col].title));
        SGrd->SetColWidth(col, kPrnKupColumns[col].width);
    }
}

void TPrnKupFrm::FormResize()
{
    // Example at a height of 600: the grid gets 539 pixels starting at y 37, and buttonsTop is
    // min(569, 576) = 569; the max keeps the height from going negative on a very short window.
    const int gridHeight = std::max(0, height() - kButtonHeight - 32);
    BitBtn1->setGeometry(8, 4, 130, kButtonHeight);
    SGrd->setGeometry(0, kButtonHeight + 8, width(), gridHeight);
    const int buttonsTop = std::min(height() - kButtonHeight - 2, kButtonHeight + 8 + gridHeight);
    BtnPrint->setGeometry(8, buttonsTop, 130, kButtonHeight);
    BitBtn3->setGeometry(148, buttonsTop, 130, kButtonHeight);
}

void TPrnKupFrm::BitBtn1Click()
{
    TListDeltiaFrm &picker = *ListDeltiaFrm();
    if (RunModal(picker) != mrOk)
        return;
    // LoadKupGrid sets a date-range caption, and the line after the sort replaces it, so the order
    // of these steps decides the final caption.
    LoadKupGrid(picker.KupFilePath);
    // Sorts rows 1 to the last on the text of the date column, so the header row stays first.
    SortGridRowsByText(*SGrd, 1, SGrd->RowCount() - 1, kPrnKupDateColumn);
    setWindowTitle(QString::fromUtf8(kPrnKupChosenCaption) + picker.SelectedLine());
}

void TPrnKupFrm::LoadKupGrid(const QString &path)
{
    QDateTime from;
    QDateTime to;
    int tag = 0;
    // Only from and to are used afterwards; tag is read and then dropped.
    ReadKupDateRange(path, from, to, tag);
    const QString dayFormat = QStringLiteral("dddd d mmmm yyyy");
    setWindowTitle(QString::fromUtf8(kPrnKupLoadedCaption) + FormatDateTime(dayFormat, from) + '-' +
                   FormatDateTime(dayFormat, to));
    // Resets to the header plus one blank row so rows of a previously loaded file go away; a file
    // with no records leaves that blank row.
    SGrd->SetRowCount(2);
    for (int col = 0; col < SGrd->ColCount(); ++col)
        SGrd->SetCell(col, 1, QString());
    const TKupReadResult read = ReadKupRecords(path);
    // Fill-down memory for the time and competition columns, carried from record to record within
    // this load only.
    QString time;
    QString diorg;
    int row = 0;
    for (const TKupRecord &record : read.records) {
        const TKupRow &values = record.Row;
        ++row;
        // Grows the grid one row per record; row 0 is the header, so record n lands in row n.
        SGrd->SetRowCount(row + 1);
        SGrd->SetCell(0, row, values.Code);
        SGrd->SetCell(3, row, CellOrFilledDown(time, values.TimeText));
        SGrd->SetCell(1, row, CellOrFilledDown(diorg, values.Diorg));
        SGrd->SetCell(kPrnKupDateColumn, row, FormatDateTime(QStringLiteral("dd/mm/yyyy"), values.MatchDate));
        SGrd->SetCell(4, row, values.Home);
        SGrd->SetCell(5, row, values.Away);
        SGrd->SetCell(6, row, OddsText(values.Odd1));
        SGrd->SetCell(7, row, OddsText(values.OddX));
        SGrd->SetCell(8, row, OddsText(values.Odd2));
        SGrd->SetCell(9, row, values.Score);
        SGrd->SetCell(10, row, values.Sign);
        // Numbers the rows 1, 2, 3 in file order, before the caller's sort reorders them.
        SGrd->SetCell(kNumberColumn, row, IntToStr(row));
    }
    // The error message comes after the rows that were read, and those rows stay in the grid.
    if (read.failed)
        ShowMessage(read.ErrorText(path));
}

void TPrnKupFrm::BtnPrintClick()
{
    TKupGridPrint print;
    print.Caption = windowTitle();
    // Passes the numbering column's index, 11, as Columns.
    print.Columns = kNumberColumn;
    print.Window = this;
    PrintKupGridAsked(*SGrd, print, PrintState);
}

bool TPrnKupFrm::SGrdSelectCell(int col, int row) const
{
    // Returns true only for the second column of the first data row.
    return col == 1 && row == 1;
}

void TPrnKupFrm::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TPrnKupFrm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

TPrnKupFrm *PrnKupFrm()
{
    // The QPointer turns null once the form deletes itself on close.
    static QPointer<TPrnKupFrm> form;
    return LongLived(form, [] { return new TPrnKupFrm; });
}
