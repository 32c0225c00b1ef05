/*
 * Shows a coupon file in an editable grid, can shift its kick-off times and odds while loading,
 * and saves or prints the result. The coupon button runs the file picker and then the options
 * dialog. LoadKupGrid applies the chosen shifts as it fills one row per record, and KupFile,
 * DateFrom, DateTo and KupTag keep what was loaded. The save button turns the grid back into
 * numbered rows and writes them to KupFile, and the print button hands the grid to the shared
 * print routine. Typed keys and cell selection are filtered per column.
 */
#include "coupons/ui/view_edit_kup_frm.h"

#include "coupons/kup_file.h"
#include "coupons/ui/grid_title.h"
#include "coupons/ui/kup_grid_print.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/view_edit_opt_dlg.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/rounding.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/window_placement.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>

#include <algorithm>
#include <array>

using namespace tav::coupons;

namespace {

const char *const kViewEditCaption = "ΕΜΦΑΝΙΣΗ-ΑΛΛΑΓΕΣ KΟYΠΟΝΙΟΥ";
const char *const kViewEditCoupon = "KOYΠΟΝΙ ΟΠΑΠ";
const char *const kViewEditPrint = "&ΕΚΤΥΠΩΣΗ";
const char *const kViewEditBack = "&ΕΠΙΣΤΡΟΦΗ";
const char *const kViewEditSave = "ΑΠΟΘΗΚΕΥΣΗ";

// Header and pixel width per column, in the same order as TViewCol, which the rest of the file
// uses as column indexes.
const std::array<TGridTitle, 20> kViewEditColumns{{
    {"ΚΩΔ.", 30},           {"ΔΙΟΡ", 30},   {"Η/Μ", 60},  {"ΩΡΑ", 30},  {"ΓΗΠΕΔΟΥΧΟΣ", 120},
    {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", 120}, {"ΑΠ 1", 30},   {"ΑΠ X", 30}, {"ΑΠ 2", 30}, {"ΔΕ(1X)", 35},
    {"ΔΕ(12)", 35},         {"ΔΕ(X2)", 35}, {"Η/Τ", 30},  {"Α/Σ", 30},  {"ΣΚΟΡ", 30},
    {"ΣΗΜΕΙΟ", 25},         {"Ε/Ε", 20},    {"ΠΓ", 30},   {"ΠΦ", 30},   {"A/A", 30},
}};

// Grid column indexes, from 0 for the code to 19 for the running number.
enum TViewCol
{
    cCode,
    cDiorg,
    cDate,
    cTime,
    cHome,
    cAway,
    cOdd1,
    cOddX,
    cOdd2,
    cDE1X,
    cDE12,
    cDEX2,
    cHT,
    cAS,
    cScore,
    cSign,
    cEE,
    cPG,
    cPF,
    cNumber,
};

// Height of the button strip at the top; the grid starts right below it.
constexpr int kViewEditPanelHeight = 41;

// The nearest cell above that is not blank; blank when there is none.
QString NearestFilledAbove(const TStringGrid &grid, int col, int row)
{
    // Reads the grid itself, so a cell filled down earlier counts as filled; row 0, the header, is
    // never looked at.
    for (int above = row - 1; above >= 1; --above) {
        if (!grid.Cells(col, above).trimmed().isEmpty())
            return grid.Cells(col, above);
    }
    return {};
}

QString ShiftedTime(const QString &text, double hours)
{
    // addSecs wraps past midnight: "23:30" shifted by 1 hour adds 3600 seconds and gives "00:30",
    // and a shift of 1.5 adds 5400 seconds; LoadKupGrid catches EConvertError around this call.
    const QTime time = StrToTime(text.trimmed());
    return time.addSecs(int(Round(hours * 3600.0))).toString(QStringLiteral("hh:mm"));
}

// Odds written with a comma or a point; blank odds show as "1".
QString ShiftedOdds(const QString &text, double shift)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("1");
    // Example: "1,80" with a shift of 0.05 becomes 1.85 as written by FloatToStr; the text is
    // reformatted even when the shift is 0.
    return FloatToStr(StrToFloat(text.trimmed()) + shift);
}

} // namespace

TViewEditKupFrm::TViewEditKupFrm(QWidget *parent)
    : QDialog(parent), Panel1(new QWidget(this)),
      BtnKup(new QPushButton(QString::fromUtf8(kViewEditCoupon), Panel1)),
      BtnPrint(new QPushButton(QString::fromUtf8(kViewEditPrint), Panel1)),
      BtnBack(new QPushButton(QString::fromUtf8(kViewEditBack), Panel1)),
      BtnSave(new QPushButton(QString::fromUtf8(kViewEditSave), Panel1)), SGrd(new TStringGrid(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kViewEditCaption));
    MaximiseWhenShown(*this);
    resize(1000, 600);
    Panel1->setGeometry(0, 0, width(), kViewEditPanelHeight);
    int x = 8;
    // Buttons sit 140 pixels apart from x 8: at 8, 148, 288 and 428.
    for (QPushButton *button : {BtnKup, BtnPrint, BtnBack, BtnSave}) {
        button->setGeometry(x, 6, 130, 29);
        x += 140;
    }
    SGrd->SetColCount(int(kViewEditColumns.size()));
    SGrd->SetFixedCols(0);
    SGrd->SetFixedRows(1);
    SGrd->SetRowCount(2);
    SGrd->SetDefaultRowHeight(19);
    // Unlike the print form, these cells can be edited, and Tab moves between them.
    SGrd->SetOptions({goVertLine, goHorzLine, goEditing, goTabs});
    SGrd->OnSelectCell = [this](int col, int row) { return SGrdSelectCell(col, row); };
    // Runs before a typed character reaches the cell; SGrdKeyPress may blank it.
    SGrd->OnKeyPress = [this](QChar &key) { SGrdKeyPress(key); };
    connect(BtnKup, &QPushButton::clicked, this, &TViewEditKupFrm::BtnKupClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TViewEditKupFrm::BtnPrintClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSave, &QPushButton::clicked, this, &TViewEditKupFrm::BtnSaveClick);
    FormResize();
}

void TViewEditKupFrm::FormShow()
{
    // Rewrites the headers and widths and blanks row 1; later rows from a previous load stay.
    for (int col = 0; col < SGrd->ColCount(); ++col) {
        SGrd->SetCell(col, 1, QString());
        SGrd->SetCell(col, 0, QString::fromUtf8(kViewEditColumns[col].title));
        SGrd->SetColWidth(col, kViewEditColumns[col].width);
    }
    // Resets the ranges the options dialog builds its lists from; with all four at 0, FillSteps
    // gives each box the single step 0, so the chosen shifts come out as 0.
    TViewEditOptDlg &options = *ViewEditOptDlg();
    options.TimeShiftMin = 0.0;
    options.TimeShiftMax = 0.0;
    options.OddsShiftMin = 0.0;
    options.OddsShiftMax = 0.0;
}

void TViewEditKupFrm::FormResize()
{
    Panel1->setGeometry(0, 0, width(), kViewEditPanelHeight);
    SGrd->setGeometry(0, kViewEditPanelHeight, width(), std::max(0, height() - kViewEditPanelHeight - 32));
}

void TViewEditKupFrm::BtnKupClick()
{
    TListDeltiaFrm &picker = *ListDeltiaFrm();
    if (RunModal(picker) != mrOk)
        return;
    TViewEditOptDlg &options = *ViewEditOptDlg();
    // OK takes both shifts from the boxes' texts and any other result zeroes them, so a previous
    // coupon's shifts never carry over.
    if (RunModal(options) == mrOk) {
        options.TimeShift = StrToFloat(options.CmbTime->currentText());
        options.OddsShift = StrToFloat(options.CmbAp->currentText());
    } else {
        options.TimeShift = 0.0;
        options.OddsShift = 0.0;
    }
    // Kept for BtnSaveClick, which writes back to this same path.
    KupFile = picker.KupFilePath;
    LoadKupGrid(KupFile);
    // Replaces the date-range caption that LoadKupGrid has just set.
    setWindowTitle(QString::fromUtf8(kViewEditCaption) + ' ' + picker.SelectedLine());
}

void TViewEditKupFrm::LoadKupGrid(const QString &path)
{
    // The date range and tag read here stay in the members after the load.
    ReadKupDateRange(path, DateFrom, DateTo, KupTag);
    const QString dayFormat = QStringLiteral("dddd d mmmm yyyy");
    setWindowTitle(QString::fromUtf8(kViewEditCaption) + ' ' + FormatDateTime(dayFormat, DateFrom) + '-' +
                   FormatDateTime(dayFormat, DateTo));
    // Back to the header plus one blank row before the records are added.
    SGrd->SetRowCount(2);
    for (int col = 0; col < SGrd->ColCount(); ++col)
        SGrd->SetCell(col, 1, QString());
    const TKupReadResult read = ReadKupRecords(path);
    const TViewEditOptDlg &options = *ViewEditOptDlg();
    try {
        int row = 0;
        for (const TKupRecord &record : read.records) {
            const TKupRow &values = record.Row;
            ++row;
            SGrd->SetRowCount(row + 1);
            // The number is set first, so a row has it even if a later cell of that row throws.
            SGrd->SetCell(cNumber, row, IntToStr(row));
            // A blank time takes the nearest filled time above it, which has already been shifted,
            // so it is not shifted twice; a filled time is shifted by TimeShift.
            SGrd->SetCell(cTime, row,
                          values.TimeText.trimmed().isEmpty()
                              ? NearestFilledAbove(*SGrd, cTime, row)
                              : ShiftedTime(values.TimeText, options.TimeShift));
            SGrd->SetCell(cDiorg, row,
                          values.Diorg.trimmed().isEmpty() ? NearestFilledAbove(*SGrd, cDiorg, row)
                                                           : values.Diorg);
            SGrd->SetCell(cCode, row, values.Code);
            SGrd->SetCell(cDate, row, FormatDateTime(QStringLiteral("dd/mm/yyyy"), values.MatchDate));
            SGrd->SetCell(cHome, row, values.Home.toUpper());
            SGrd->SetCell(cAway, row, values.Away.toUpper());
            SGrd->SetCell(cOdd1, row, ShiftedOdds(values.Odd1, options.OddsShift));
            SGrd->SetCell(cOddX, row, ShiftedOdds(values.OddX, options.OddsShift));
            SGrd->SetCell(cOdd2, row, ShiftedOdds(values.Odd2, options.OddsShift));
            // The program's decimal mark is the comma, so the double-chance odds show as stored.
            SGrd->SetCell(cDE1X, row, values.DE1X);
            SGrd->SetCell(cDE12, row, values.DE12);
            SGrd->SetCell(cDEX2, row, values.DEX2);
            SGrd->SetCell(cHT, row, values.HT);
            SGrd->SetCell(cAS, row, values.AS);
            SGrd->SetCell(cScore, row, values.Score);
            SGrd->SetCell(cSign, row, values.Sign);
            SGrd->SetCell(cEE, row, values.EE);
            SGrd->SetCell(cPG, row, values.PG);
            SGrd->SetCell(cPF, row, values.PF);
        }
    } catch (const EConvertError &) {
        // A conversion failure stops the load with the rows filled so far, and the read-failure
        // message below is then not shown.
        ShowMessage(KupReadErrorText(path));
        return;
    }
    if (read.failed)
        ShowMessage(read.ErrorText(path));
}

void TViewEditKupFrm::BtnSaveClick()
{
    // Asks only when the file already exists; a refusal leaves the file untouched.
    if (QFile::exists(KupFile) && !ConfirmKupOverwrite())
        return;
    QList<TKupGridRow> rows;
    try {
        // Rows with a blank number cell, such as the empty row 1 of an unloaded grid, are skipped.
        for (int row = 1; row < SGrd->RowCount(); ++row) {
            if (SGrd->Cells(cNumber, row).isEmpty())
                continue;
            TKupGridRow line;
            // The running number is one-based and the record index zero-based, so row number 3
            // maps to record 2.
            line.record = StrToInt(SGrd->Cells(cNumber, row)) - 1;
            TKupRow &values = line.values;
            values.Code = SGrd->Cells(cCode, row);
            values.Diorg = SGrd->Cells(cDiorg, row);
            // StrToInt and StrToDate can throw EConvertError; the catch then shows a message and
            // nothing is written.
            values.MatchDate = StrToDate(SGrd->Cells(cDate, row));
            // The grid's texts are saved as shown, so shifted times and odds and upper-cased team
            // names replace what the file held.
            values.TimeText = SGrd->Cells(cTime, row);
            values.Home = SGrd->Cells(cHome, row);
            values.Away = SGrd->Cells(cAway, row);
            values.Odd1 = SGrd->Cells(cOdd1, row);
            values.OddX = SGrd->Cells(cOddX, row);
            values.Odd2 = SGrd->Cells(cOdd2, row);
            values.DE1X = SGrd->Cells(cDE1X, row);
            values.DE12 = SGrd->Cells(cDE12, row);
            values.DEX2 = SGrd->Cells(cDEX2, row);
            values.HT = SGrd->Cells(cHT, row);
            values.AS = SGrd->Cells(cAS, row);
            values.Score = SGrd->Cells(cScore, row);
            values.Sign = SGrd->Cells(cSign, row);
            values.EE = SGrd->Cells(cEE, row);
            values.PG = SGrd->Cells(cPG, row);
            values.PF = SGrd->Cells(cPF, row);
            rows.append(line);
        }
    } catch (const EConvertError &) {
        ShowMessage(KupSaveErrorText());
        return;
    }
    SaveKupGrid(KupFile, rows);
}

void TViewEditKupFrm::BtnPrintClick()
{
    TKupGridPrint print;
    print.Caption = windowTitle();
    // Passes the numbering column's index, 19, as Columns, together with the ruled-cell layout.
    print.Columns = cNumber;
    print.Layout = glRuledCells;
    print.Window = this;
    PrintKupGridAsked(*SGrd, print, PrintState);
}

bool TViewEditKupFrm::SGrdSelectCell(int col, int row) const
{
    // Rows from 1 on and columns from the competition up to PF can be selected; the code column 0
    // and the number column 19 cannot.
    return row >= 1 && col >= cDiorg && col <= cPF;
}

void TViewEditKupFrm::SGrdKeyPress(QChar &key) const
{
    // Backspace, Tab and Enter always pass, so editing and moving between cells still work.
    const bool control = key == u'\b' || key == u'\t' || key == u'\r';
    const int col = SGrd->Col();
    // The odds and double-chance columns take digits and the decimal separator of the Greek format
    // settings. The sign column takes 1, 2 or X, and the column after it takes 1, 2 or 3. Other
    // columns take any key, and a rejected key becomes a null QChar.
    if (col >= cOdd1 && col <= cDEX2) {
        if (!key.isDigit() && !control && key != GreekFormatSettings().DecimalSeparator)
            key = QChar();
    } else if (col == cSign) {
        if (!control && key != u'1' && key != u'2' && key != u'X')
            key = QChar();
    } else if (col == cEE) {
        if (!control && key != u'1' && key != u'2' && key != u'3')
            key = QChar();
    }
}

void TViewEditKupFrm::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TViewEditKupFrm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

TViewEditKupFrm *ViewEditKupFrm()
{
    // The QPointer turns null once the form deletes itself on close.
    static QPointer<TViewEditKupFrm> form;
    return LongLived(form, [] { return new TViewEditKupFrm; });
}
