/*
 * Shows a chosen coupon's matches in a string grid, next to the averages looked up for each row,
 * and writes a comparison page and a proposal file from them. Showing the form resets the grid,
 * opens the tables it needs and clears the Omades filter, saving it first. BitBtn1 picks a coupon,
 * loads it, sorts it by Diorg and fills each row's comparison columns through one TBetBrainLookup.
 * BitBtn2 writes the HTML page, and BitBtn4 writes the proposal file for a chosen row range. Every
 * close goes through done, which restores the filters and deletes the form; Instance() holds the
 * one open form.
 */
#include "coupons/ui/betbrain_frm.h"

#include "coupons/betbrain_compare.h"
#include "coupons/kup_file.h"
#include "coupons/ui/betbrain_notes_dlg.h"
#include "coupons/ui/betbrain_prot_range_dlg.h"
#include "coupons/ui/grid_row_sorter.h"
#include "coupons/ui/grid_title.h"
#include "coupons/ui/list_deltia_frm.h"
#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/text_file.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

using namespace tav::coupons;
namespace bb = tav::coupons::betbrain;

namespace {

// Window caption before a coupon is loaded; the loaded caption gets the coupon file name appended
// after it.
const char *const kBetBrainCaption = "ΕΝΗΜΕΡΩΣΗ ΜΕΣΩΝ ΑΠΟΔΟΣΕΩΝ ΑΓΩΝΩΝ ΑΠΟ BETBRAIN";
const char *const kBetBrainLoadedCaption = "ΕΝΗΜΕΡΩΣΗ ΜΕΣΩΝ ΑΠΟΔΟΣΕΩΝ ΑΓΩΝΩΝ ΑΠΟ KΟYΠΟΝΙ ";
// Registry key that SiteFolder reads the site folders from, under the Options section.
const char *const kDirectories = "Software\\Tavrolin\\Directories";
// Value name of the Greek site folder; the next line is the English one.
const char *const kGreekSiteValue = "DeRerUzive";
const char *const kEnglishSiteValue = "VuVavUdova";
const char *const kPageName = "comparisons.htm";
const char *const kTipFileName = "pelvorans.txt";
const char *const kHeaderName = "HeaderBetBrain.txt";

// Title and width of each grid column, in column order, indexed by the bb column constants.
const TGridTitle kBetBrainColumns[bb::ColumnCount] = {
    {"ΚΩΔ", 35},         {"ΔΙΟΡ", 35},           {"Η/Μ", 65},     {"ΩΡΑ", 60},
    {"ΓΗΠΕΔΟΥΧΟΣ", 120}, {"ΦΙΛΟΞΕΝΟΥΜΕΝΗ", 120}, {"ΑΠ 1", 35},    {"ΑΠ Χ", 35},
    {"ΑΠ 2", 35},        {"Μ.ΑΠ.1", 40},         {"Μ.ΑΠ.Χ", 40},  {"Μ.ΑΠ.2", 40},
    {"ΣΚΟΡ", 40},        {"N.Σ.", 40},           {"ΠΡ.", 30},     {"ΑΠΟΚ.1", 45},
    {"ΑΠΟΚ.Χ", 45},      {"ΑΠΟΚ.2", 45},         {"ΓΚ.ΟΠΑΠ", 45}, {"ΓΚ.BOOK", 45},
    {"Α/Α", 35},
};

// A QPointer turns null by itself when the form is destroyed, and the destructor and FormClose
// also clear it, so BETBRAINFrm never returns a deleted form.
QPointer<TBETBRAINFrm> &Instance()
{
    static QPointer<TBETBRAINFrm> form;
    return form;
}

// Returns an empty string when the value is missing; callers trim it and treat empty as not set.
QString SiteFolder(const char *value)
{
    return TRegIniFile(QString::fromUtf8(kDirectories))
        .ReadString(QStringLiteral("Options"), QString::fromUtf8(value), QString());
}

// The odds columns, the averages, the deviations and the margins sort by value.
TRowSortRule BetBrainSortRule()
{
    TRowSortRule rule;
    // The indices follow kBetBrainColumns: 6–11 are the odds and averages, and 15–19 the
    // deviations and margins. Score, N.Σ., the proposal and the run number column 20 are not
    // listed.
    rule.numericColumns = {6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19};
    return rule;
}

// An odds text of the coupon: blank shows "1", the other decimal mark becomes the locale's.
QString OddsCell(const QString &text)
{
    // For example "  " becomes "1".
    if (text.trimmed().isEmpty())
        return QStringLiteral("1");
    const QChar decimal = GreekFormatSettings().DecimalSeparator;
    QString cell = text;
    // With a comma separator, "1.85" becomes "1,85"; with a point separator, "1,85" becomes
    // "1.85".
    return cell.replace(decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), decimal);
}

// Copies over an existing file; a failed copy leaves things as they were.
void CopyReplacing(const QString &from, const QString &to)
{
    // When both names point at one file, removing the target would delete the source before the
    // copy.
    if (QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
        return;
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(to);
    QFile::copy(from, to);
}

} // namespace

// The grid starts with ColumnCount columns, one fixed header row and one empty data row.
TBETBRAINFrm::TBETBRAINFrm(QWidget *parent)
    : QDialog(parent), SGrd(new TStringGrid(this)), Label1(new QLabel(this)),
      BitBtn1(new QPushButton(QStringLiteral("KOYΠΟΝΙ ΟΠΑΠ"), this)),
      BitBtn2(new QPushButton(QStringLiteral("ΔΗΜΙΟΥΡΓΙΑ ΗΤΜ"), this)),
      BitBtn4(new QPushButton(QStringLiteral("ΑΠΟΘΗΚΕΥΣΗ ΠΡΟΤΑΣΗΣ"), this)),
      BitBtn3(new QPushButton(QStringLiteral("&ΕΠΙΣΤΡΟΦΗ"), this))
{
    setObjectName(QStringLiteral("BETBRAINFrm"));
    setWindowTitle(QString::fromUtf8(kBetBrainCaption));
    resize(1000, 560);
    SGrd->SetColCount(bb::ColumnCount);
    SGrd->SetRowCount(2);
    SGrd->SetFixedCols(0);
    SGrd->SetFixedRows(1);
    SGrd->SetDefaultRowHeight(19);
    SGrd->SetOptions({goVertLine, goHorzLine});
    // Mouse releases on the viewport reach eventFilter, which sorts by the clicked header column.
    SGrd->viewport()->installEventFilter(this);
    // Answers true only for the header row 0.
    SGrd->OnSelectCell = [](int, int row) { return row == 0; };
    // Custom drawing applies only to the Proposal column below the header. A non-empty proposal
    // equal to the same row's Sign cell gets a green background; any other proposal cell is filled
    // with the canvas's current brush.
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        if (col != bb::Proposal || row == 0)
            return;
        const QString mark = SGrd->Cells(col, row).trimmed();
        if (!mark.isEmpty() && mark == SGrd->Cells(bb::Sign, row).trimmed())
            canvas.Brush.Color = QColor(155, 241, 153);
        canvas.FillRect(rect);
        canvas.TextOut(rect.Left + 2, rect.Top + 2, SGrd->Cells(col, row));
    };
    connect(BitBtn1, &QPushButton::clicked, this, &TBETBRAINFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TBETBRAINFrm::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TBETBRAINFrm::BitBtn4Click);
    // Going through done also runs FormClose, which frees the form.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TBETBRAINFrm::~TBETBRAINFrm()
{
    // Clears the slot only if it still holds this form, so a newer form registered there is kept.
    if (Instance() == this)
        Instance() = nullptr;
}

void TBETBRAINFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
}

void TBETBRAINFrm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

bool TBETBRAINFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SGrd->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Row 0 is the fixed row, so a point above its height is a click on a header.
        if (at.y() < SGrd->RowHeights(0)) {
            int col = -1;
            int row = -1;
            SGrd->MouseToCell(at.x(), at.y(), col, row);
            // MouseToCell can leave col at -1, for example for a point right of the last column;
            // such a click does not sort.
            if (col >= 0)
                SortBetBrainGrid(col);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBETBRAINFrm::FormResize()
{
    const int buttonHeight = 30;
    // For example, a height of 560 gives a grid of 560 − 30 − 32 = 498 pixels, with the buttons at
    // y = 506.
    const int gridHeight = std::max(0, height() - buttonHeight - 32);
    SGrd->setGeometry(0, 0, width(), gridHeight);
    int x = 8;
    // Four buttons, each 160 wide, placed every 168 pixels: x = 8, 176, 344 and 512. The label
    // then starts at 680 and takes the rest of the width minus 8.
    for (QPushButton *button : {BitBtn1, BitBtn2, BitBtn4, BitBtn3}) {
        button->setGeometry(x, gridHeight + 8, 160, buttonHeight);
        x += 168;
    }
    Label1->setGeometry(x, gridHeight + 8, std::max(0, width() - x - 8), buttonHeight);
}

void TBETBRAINFrm::FormShow()
{
    InitBetBrainGrid();
}

void TBETBRAINFrm::InitBetBrainGrid()
{
    // Blanks every cell, including rows left over from an earlier coupon, before the titles are
    // written back into row 0.
    for (int r = 0; r < SGrd->RowCount(); ++r)
        for (int c = 0; c < SGrd->ColCount(); ++c)
            SGrd->SetCell(c, r, QString());
    for (int c = 0; c < bb::ColumnCount; ++c) {
        SGrd->SetCell(c, 0, QString::fromUtf8(kBetBrainColumns[c].title));
        SGrd->SetColWidth(c, kBetBrainColumns[c].width);
    }
    TTavrolinDM &dm = TavrolinDM();
    // Only tables that are closed get opened, so an already open table keeps its position.
    for (TTable *table : {&dm.Agvnes, &dm.Kathgories, &dm.Periodos, &dm.Diorganvseis})
        if (!table->Active())
            table->Open();
    // FormClose puts this filter back; while the form is open, Omades is unfiltered.
    SavedOmadesFilter = dm.Omades.Filter();
    dm.Omades.SetFilter(QString());
    dm.Omades.SetFiltered(false);
    Label1->clear();
}

// Clears the Agvnes filter and restores the saved Omades filter. Filtering is switched back on
// even when the saved filter text is empty. The form is then unregistered and deleted once control
// returns to the event loop.
void TBETBRAINFrm::FormClose()
{
    TTavrolinDM &dm = TavrolinDM();
    dm.Agvnes.SetFilter(QString());
    dm.Agvnes.SetFiltered(false);
    dm.Omades.SetFilter(SavedOmadesFilter);
    dm.Omades.SetFiltered(true);
    Instance() = nullptr;
    deleteLater();
}

// QDialog::reject also calls done, so Escape, BitBtn3 and any other close all reach FormClose.
void TBETBRAINFrm::done(int result)
{
    QDialog::done(result);
    FormClose();
}

void TBETBRAINFrm::ClearDataRows()
{
    // Row 0 keeps its column titles.
    for (int r = 1; r < SGrd->RowCount(); ++r)
        for (int c = 0; c < SGrd->ColCount(); ++c)
            SGrd->SetCell(c, r, QString());
}

QStringList TBETBRAINFrm::GridRow(int row) const
{
    QStringList cells;
    for (int c = 0; c < SGrd->ColCount(); ++c)
        cells << SGrd->Cells(c, row);
    return cells;
}

void TBETBRAINFrm::SetGridRow(int row, const QStringList &cells)
{
    // QStringList::value gives an empty string past the list's end, so a short list blanks the
    // remaining cells.
    for (int c = 0; c < SGrd->ColCount(); ++c)
        SGrd->SetCell(c, row, cells.value(c));
}

QList<QStringList> TBETBRAINFrm::DataRows() const
{
    QList<QStringList> rows;
    for (int r = 1; r < SGrd->RowCount(); ++r)
        rows << GridRow(r);
    return rows;
}

void TBETBRAINFrm::BitBtn1Click()
{
    // The rows are cleared before the picker opens, so a cancel leaves an empty grid.
    ClearDataRows();
    TListDeltiaFrm *picker = ListDeltiaFrm();
    if (RunModal(*picker) == mrCancel)
        return;
    KupFilePath = picker->KupFilePath;
    KupFileName = QFileInfo(picker->KupFilePath).fileName();
    LoadKupGrid(KupFilePath);
    // Sorting also renumbers the run number column to match the new order.
    SortBetBrainGrid(bb::Diorg);
    setWindowTitle(QString::fromUtf8(kBetBrainLoadedCaption) + picker->KupFileName);
    // One lookup is used for every row. A throw from any row leaves the loop, so the later rows
    // stay uncompared, while the score still gets its own ShowingErrors call.
    ShowingErrors([this] {
        TBetBrainLookup lookup(TavrolinDM());
        for (int r = 1; r < SGrd->RowCount(); ++r)
            CompareRowOdds(r, lookup);
    });
    ShowingErrors([this] { ShowProposalScore(); });
}

void TBETBRAINFrm::LoadKupGrid(const QString &path)
{
    // On a read failure, read.records holds the records read before the failure.
    const TKupReadResult read = ReadKupRecords(path);
    QList<TKupRow> values;
    for (const TKupRecord &record : read.records)
        values << record.Row;
    FillDownKupRows(values);
    // At least two rows are kept so a data row sits below the fixed header: 0 matches give 2 rows,
    // and 14 matches give 15.
    SGrd->SetRowCount(std::max(2, int(values.size()) + 1));
    for (int i = 0; i < values.size(); ++i) {
        const TKupRow &v = values.at(i);
        QStringList row(bb::ColumnCount);
        row[bb::RunNo] = QString::number(i + 1);
        row[bb::Time] = v.TimeText;
        row[bb::Diorg] = v.Diorg;
        row[bb::Code] = v.Code;
        row[bb::Date] = FormatDateTime(QStringLiteral("dd/mm/yyyy"), v.MatchDate);
        row[bb::Home] = v.Home;
        row[bb::Away] = v.Away;
        row[bb::Odd1] = OddsCell(v.Odd1);
        row[bb::OddX] = OddsCell(v.OddX);
        row[bb::Odd2] = OddsCell(v.Odd2);
        row[bb::Score] = v.Score;
        row[bb::Sign] = v.Sign;
        SetGridRow(i + 1, row);
    }
    // The message comes after the grid is filled, so the rows read so far are already shown.
    if (read.failed)
        ShowMessage(read.ErrorText(path));
}

void TBETBRAINFrm::CompareRowOdds(int row, TBetBrainLookup &lookup)
{
    // The row is compared on a copy and written back only when the lookup finds averages for it.
    QStringList cells = GridRow(row);
    if (const auto averages = lookup.FindRow(cells)) {
        CompareRow(cells, *averages);
        SetGridRow(row, cells);
    }
}

void TBETBRAINFrm::ShowProposalScore()
{
    Label1->setText(ProposalScoreText(DataRows()));
}

void TBETBRAINFrm::SortBetBrainGrid(int column)
{
    SortGridRows(*SGrd, column, BetBrainSortRule());
    // After sorting, the run number is the row's position: row 1 shows "1".
    for (int r = 1; r < SGrd->RowCount(); ++r)
        SGrd->SetCell(bb::RunNo, r, QString::number(r));
}

void TBETBRAINFrm::BitBtn2Click()
{
    // When no Greek site folder is set, the page goes into the program's htm folder, which is
    // created if needed.
    QString folder = SiteFolder(kGreekSiteValue).trimmed();
    if (folder.isEmpty()) {
        folder = JoinPath(ProgramFolder(), QStringLiteral("htm"));
        EnsureFolder(folder);
    }
    if (ApplicationMessageBox(QStringLiteral("Να ταξινομήσω το κουπόνι κατά κωδικό πριν την αποθήκευση;"),
                              QStringLiteral("Επιβεβαίωση"), MB_YESNO | MB_ICONQUESTION) == IDYES)
        SortBetBrainGrid(bb::Code);
    const QString page = JoinPath(folder, QString::fromUtf8(kPageName));
    TProgressDlg *progress = ProgressDlg();
    // A throw skips the cleanup at the end of WriteComparisonPage, so the catch hides the progress
    // dialog and re-enables the button itself.
    try {
        WriteComparisonPage(page);
    } catch (const Exception &) {
        progress->hide();
        progress->SetModalResult(mrNone);
        BitBtn2->setEnabled(true);
        ShowMessage(QStringLiteral("Η ενημέρωση παρουσίασε σφάλμα!"));
        return;
    }
    const QString htm = JoinPath(ProgramFolder(), QStringLiteral("htm"));
    EnsureFolder(htm);
    // The page is also kept in the program's htm folder under a name with the coupon's prefix. If
    // that is the same file, CopyReplacing does nothing.
    CopyReplacing(page, JoinPath(htm, KupPrefix(KupFileName) + QString::fromUtf8(kPageName)));
    ShowMessage(QStringLiteral("Η ενημέρωση ολοκληρώθηκε."));
}

void TBETBRAINFrm::WriteComparisonPage(const QString &path)
{
    // Header lines are copied first. A missing header only shows a message, and the page is still
    // written without it.
    TextFileWriter page(path);
    const QString header = JoinPath(ProgramFolder(), QString::fromUtf8(kHeaderName));
    if (QFileInfo::exists(header)) {
        for (const QString &line : ReadTextLines(header))
            page.WriteLine(line);
    } else {
        ShowMessage(QStringLiteral("Δεν βρέθηκε το αρχείο HeaderBetBrain.txt στον φάκελο ") +
                    ProgramFolder());
    }
    BitBtn2->setEnabled(false);
    TProgressDlg *progress = ProgressDlg();
    progress->SetModalResult(mrNone);
    progress->ProgBar->SetMin(0);
    progress->ProgBar->SetPosition(0);
    // The maximum equals RowCount: one step per data row plus one after the footer. For example,
    // 15 rows give 14 + 1 = 15 steps when nothing is cancelled.
    progress->ProgBar->SetMax(SGrd->RowCount());
    progress->Label1->setText(QStringLiteral("ΕΝΗΜΕΡΩΣΗ "));
    progress->show();
    for (int r = 1; r < SGrd->RowCount(); ++r) {
        const QStringList row = GridRow(r);
        progress->Label1->setText(QStringLiteral("ΕΝΗΜΕΡΩΣΗ ") + row.value(bb::Diorg).trimmed());
        progress->raise();
        // Lets the progress dialog handle input, so a cancel there can set its ModalResult before
        // the check below.
        ProcessMessages();
        // Events are processed between rows: each row's look-ups have a read transaction of their own.
        TBetBrainLookup lookup(TavrolinDM());
        for (const QString &line : ComparisonPageRow(row, lookup.FindRow(row)))
            page.WriteLine(line);
        progress->ProgBar->StepBy(1);
        // The cancel is checked after the row is written; the closing tags are still written
        // afterwards.
        if (progress->ModalResult() == mrCancel)
            break;
    }
    for (const char *line : {"</table>", "</body>", "</html>"})
        page.WriteLine(QString::fromLatin1(line));
    progress->ProgBar->StepBy(1);
    progress->hide();
    progress->SetModalResult(mrNone);
    BitBtn2->setEnabled(true);
    page.Close();
}

void TBETBRAINFrm::BitBtn4Click()
{
    // Sorts by code first, so the row numbers of the range refer to code order.
    SortBetBrainGrid(bb::Code);
    const QString folder = SiteFolder(kGreekSiteValue).trimmed();
    if (folder.isEmpty()) {
        ShowMessage(
            QStringLiteral("Παρακαλώ δηλώστε στους ΚΑΤΑΛΟΓΟΥΣ ΕΝΗΜΕΡΩΣΗΣ το Site(Ελληνικό και αγγλικό)"));
        return;
    }
    TProtRangeDlg *range = ProtRangeDlg();
    range->Edit1->setText(QStringLiteral("1"));
    // The default upper bound is RowCount, one past the last data row; the loop bound r < RowCount
    // caps it.
    range->Edit2->setText(QString::number(SGrd->RowCount()));
    range->ChkAll->setChecked(false);
    RunModal(*range);
    // StrToInt can throw on text that is not a number. When ranged is false, the method returns
    // before any file is touched.
    const bool ranged = ShowingErrors([this, range] {
        if (range->ChkAll->isChecked()) {
            RangeFrom = 1;
            RangeTo = SGrd->RowCount() - 1;
        } else {
            RangeFrom = StrToInt(range->Edit1->text());
            RangeTo = StrToInt(range->Edit2->text());
        }
    });
    if (!ranged)
        return;
    const QString path = JoinPath(folder, QString::fromUtf8(kTipFileName));
    if (QFileInfo::exists(path) &&
        MessageDlg(QStringLiteral("Το αρχείο pelvorans.txt υπάρχει!Να το επανεγγράψω;"), mtWarning,
                   {mbYes, mbNo}) != mrYes)
        return;
    QList<QStringList> proposed;
    // For example, a range of 0..50 over 15 rows walks rows 1..14. Only rows with a non-empty
    // proposal go to the notes dialog.
    for (int r = std::max(1, RangeFrom); r <= RangeTo && r < SGrd->RowCount(); ++r)
        if (!SGrd->Cells(bb::Proposal, r).trimmed().isEmpty())
            proposed << GridRow(r);
    TNotesDlg *notes = NotesDlg();
    // Row 0 is passed so the notes dialog gets the column titles.
    notes->FillRows(GridRow(0), proposed);
    RunModal(*notes);
    // The file is written after the notes dialog closes, whatever it returned. The writer gets all
    // data rows along with the range bounds.
    if (WriteBetBrainProposal(path))
        ShowMessage(QStringLiteral("Η αποθήκευση ολοκληρώθηκε!"));
}

bool TBETBRAINFrm::WriteBetBrainProposal(const QString &path)
{
    // Read before writing; an empty value means no copy into an English folder.
    const QString english = SiteFolder(kEnglishSiteValue).trimmed();
    try {
        // The qualified name calls the namespace function, not this member of the same name.
        tav::coupons::WriteBetBrainProposal(path, KupFileName, DataRows(), RangeFrom, RangeTo,
                                            NotesDlg()->Notes());
    } catch (const Exception &error) {
        ShowMessage(QStringLiteral("Η αποθήκευση του αρχείου pelvorans.txt απέτυχε.\n") + error.Message());
        return false;
    }
    if (!english.isEmpty())
        CopyReplacing(path, JoinPath(english, QFileInfo(path).fileName()));
    return true;
}

TBETBRAINFrm *BETBRAINFrm()
{
    return Instance();
}

TBETBRAINFrm *CreateBETBRAINFrm()
{
    // LongLived gets the Instance() slot and the factory, so a form made here is the one
    // BETBRAINFrm returns.
    return LongLived(Instance(), [] { return new TBETBRAINFrm; });
}
