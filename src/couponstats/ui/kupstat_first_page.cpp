/*
 * The first analysis page. The user picks a coupon, and its matches are loaded first unfiltered,
 * then again through the period and match filters. PreparePageOne then hands the grid, its checks
 * and the row range to analysis page one. The kind given at construction chooses the column set
 * for every grid operation. Checks holds the rows' check state: SetRows refreshes it, and the sort
 * and mouse handlers receive it. A proposal file can be loaded onto the rows and scored, but only
 * if its coupon number matches the loaded coupon.
 */
#include "couponstats/ui/kupstat_first_page.h"

#include "coupons/kup_file.h"
#include "coupons/proposal_file.h"
#include "coupons/ui/check_column.h"
#include "coupons/ui/filter_kup_frm.h"
#include "coupons/ui/list_deltia_k_frm.h"
#include "coupons/ui/sel_period_frm.h"
#include "couponstats/over_under_columns.h"
#include "couponstats/page_analysis.h"
#include "couponstats/score_columns.h"
#include "couponstats/ui/key_press_filter.h"
#include "couponstats/ui/kup_stat_param_frm.h"
#include "couponstats/ui/kupstat_page.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"
#include "data/data_module.h"
#include "operations/ui/protaseis_grid.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <optional>

using namespace tav::couponstats;

namespace {

const char *const kCodesWithoutCategory =
    "Δεν υπάρχουν στοιχεία για τους κωδικούς διοργάνωσης %1 του κουπονιού: καμία κατηγορία δεν τους "
    "έχει ως «Κωδ. Κουπονιού». Δώστε τους στις Κατηγορίες για να βρεθούν οι αγώνες τους.";

// The filter took nothing because none of the coupon's categories has a competition in the
// chosen seasons: without this the page would simply stay empty.
const char *const kNoCompetitionInSeasons =
    "Δεν φορτώθηκε κανένας αγώνας: καμία κατηγορία του κουπονιού δεν έχει διοργάνωση στις περιόδους "
    "%1. Καταχωρήστε τη διοργάνωση της περιόδου ή επιλέξτε άλλη περίοδο.";

// The second button, No, is the default, so pressing Enter answers no.
bool AskYes(const QString &question)
{
    return ApplicationMessageBox(question, QString::fromUtf8("Ενημέρωση"),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

TKupstatFirstPage::TKupstatFirstPage(TFirstPageKind kind, QWidget *parent)
    : QDialog(parent), Panel1(new QWidget(this)),
      BBtnOpen(new QPushButton(QString::fromUtf8("ΕΠΙΛΟΓΗ ΚΟΥΠΟΝΙΟΥ"), Panel1)),
      BBtnBack(new QPushButton(QString::fromUtf8("Ε&ΞΟΔΟΣ"), Panel1)),
      BtnNext(new QPushButton(QString::fromUtf8("&ΕΠΟΜΕΝΗ"), Panel1)),
      EdtApo(NewRangeEdit(Panel1, QStringLiteral("1"))), EdtEos(NewRangeEdit(Panel1, QStringLiteral("2"))),
      EdtAp1(NewRangeEdit(Panel1, QStringLiteral("0"))), EdtAp2(NewRangeEdit(Panel1, QStringLiteral("-1"))),
      EdtApX(NewRangeEdit(Panel1, QStringLiteral("0"))),
      BitBtn1(new QPushButton(QString::fromUtf8("&ΠΑΡΑΜΕΤΡΟΙ"), Panel1)),
      BtnOpen(new QPushButton(QString::fromUtf8("&ΦΟΡΤΩΜΑ ΠΡΟΤΑΣΗΣ"), Panel1)),
      ChkProt(new QCheckBox(QString::fromUtf8("ΠΡΟΤΑΣΕΙΣ ΟΝ"), Panel1)),
      GrpBoxKup(new QGroupBox(QString::fromUtf8("KOYΠONI"), this)), SGrd(new TStringGrid(GrpBoxKup)),
      OpenDialog1(this,
                  [](QFileDialog &dialog) {
                      // The proposal picker accepts only existing .txt files and uses Qt's own
                      // dialog, not the native one.
                      dialog.setFileMode(QFileDialog::ExistingFile);
                      dialog.setNameFilter(QString::fromUtf8("Αρχεία Κειμένου (*.txt)"));
                      dialog.setOption(QFileDialog::DontUseNativeDialog);
                  }),
      kind_(kind)
{
    auto *top = new QHBoxLayout(Panel1);
    for (QWidget *w : std::initializer_list<QWidget *>{BBtnOpen, BBtnBack, BtnNext})
        top->addWidget(w);
    const std::pair<const char *, QLineEdit *> edits[] = {{"Από Γραμμή ", EdtApo},
                                                          {"έως", EdtEos},
                                                          {"ΔΒ1 >= ", EdtAp1},
                                                          {"ΔΒ2 <=", EdtAp2},
                                                          {"ΔΒΧ >= ", EdtApX}};
    for (const auto &[caption, edit] : edits) {
        top->addWidget(new QLabel(QString::fromUtf8(caption), Panel1));
        top->addWidget(edit);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn1, BtnOpen, ChkProt})
        top->addWidget(w);
    LayOutStatWindow(*this, *Panel1, *GrpBoxKup, *SGrd);

    SetUpStatGrid(*SGrd, [this](int col, int row) { SGrdMouseUp(col, row); });
    // A cell takes the cursor only in a column that the current column set lists as editable.
    SGrd->OnSelectCell = [this](int col, int) { return Columns().editableColumns.contains(col); };
    SGrd->OnDrawCell = [this](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        // Only the check column's data cells are custom drawn, and the rect is filled first so the
        // check mark lands on a cleared cell.
        if (col == kCheckColumn && row > 0) {
            canvas.FillRect(rect);
            tav::coupons::DrawCheckCell(canvas, rect, SGrd->Cells(col, row));
        }
    };

    connect(BBtnOpen, &QPushButton::clicked, this, &TKupstatFirstPage::BBtnOpenClick);
    connect(BBtnBack, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn1, &QPushButton::clicked, this, &TKupstatFirstPage::BitBtn1Click);
    connect(BtnOpen, &QPushButton::clicked, this, &TKupstatFirstPage::BtnOpenClick);
    connect(ChkProt, &QCheckBox::clicked, this, &TKupstatFirstPage::ChkProtClick);
}

const TPageColumnSet &TKupstatFirstPage::Columns() const
{
    // Special falls through to FirstPageColumns, as would any value this switch does not list.
    switch (kind_) {
    case TFirstPageKind::Points:
        return PointsFirstPageColumns();
    case TFirstPageKind::OverUnder:
        return OverUnderFirstPageColumns();
    case TFirstPageKind::Score:
        return ScoreFirstPageColumns();
    case TFirstPageKind::Special:
        break;
    }
    return FirstPageColumns();
}

void TKupstatFirstPage::InitGrid()
{
    TTavrolinDM &dm = TavrolinDM();
    // The categories table is opened if needed, because the competition predicate in
    // FilterOfDialog and the category warning both search it.
    if (!dm.Kathgories.Active())
        dm.Kathgories.Open();
    // The coupon name is cleared, so ProposalOfLoadedCoupon refuses every proposal until a coupon
    // is chosen again.
    Checks = QByteArray(1, 0);
    KupFileName.clear();
    MatchFilterKeptNone = false;
    GrpBoxKup->setTitle(QString::fromUtf8("ΚΟΥΠΟΝΙ"));
    SetGridColumns(*SGrd, Columns());
    // The three bound edits are reset and disabled. PreparePageOne does not read them and gives
    // the page the same three texts itself.
    EdtAp1->setText(QStringLiteral("0"));
    EdtAp2->setText(QStringLiteral("-1"));
    EdtApX->setText(QStringLiteral("0"));
    for (QLineEdit *edit : {EdtAp1, EdtAp2, EdtApX})
        edit->setEnabled(false);
}

TPageRows TKupstatFirstPage::Rows() const
{
    return GridRows(*SGrd, SGrd->ColCount());
}

void TKupstatFirstPage::SetRows(const TPageRows &rows)
{
    SetGridRows(*SGrd, rows);
    Checks = ChecksOf(rows);
}

bool TKupstatFirstPage::ChooseCoupon()
{
    TListDeltiaKFrm &picker = *ListDeltiaKFrm();
    // A cancelled picker keeps the previous coupon name and dates, and the questions below still
    // run.
    if (RunModal(picker) != mrCancel) {
        KupDateFrom = picker.KupDateFrom;
        KupDateTo = picker.KupDateTo;
        GrpBoxKup->setTitle(QString::fromUtf8("ΑΝΑΛΥΣΗ ΚΟΥΠΟΝΙΟΥ ") + picker.KupFileName);
        KupFileName = picker.KupFileName;
    }
    // With no coupon chosen the user may still go on, and the update question follows. Answering
    // No to either question returns false with the grid untouched.
    if (KupFileName.trimmed().isEmpty() &&
        !AskYes(QString::fromUtf8("Δεν έχετε επιλέξει κουπονι! Να συνεχίσω;")))
        return false;
    if (!AskYes(QString::fromUtf8("Πρόκειται να κάνετε ανάλυση του κουπονιου ") + KupFileName +
                QString::fromUtf8(". Βεβαιωθήτε ότι έχετε κάνει ενημέρωση του κουπονιού πρώτα.")))
        return false;
    // The grid is emptied only after both answers are yes.
    SetRows({});
    return true;
}

void TKupstatFirstPage::BBtnOpenClick()
{
    if (!ChooseCoupon())
        return;
    // The unfiltered load copies the coupon's dates and file name into the filter dialog. The
    // filtered load replaces the rows only if the period dialog and the filter dialog are both
    // accepted.
    LoadKupFile(false);
    SortPageGrid(Columns().codeColumn, true);
    TFilterKupFrm &filter = *FilterKupFrm();
    // FromMyKouponia is set when the picker was left on its second tab (index 1).
    filter.FromMyKouponia = ListDeltiaKFrm()->PageControl1->currentIndex() == 1;
    TSelPeriodFrm &periods = *SelPeriodFrm();
    if (RunModal(periods) == mrCancel)
        return;
    filter.Periods = periods.Periods;
    if (RunModal(filter) != mrCancel)
        LoadKupFile(true);
}

TKupLoadFilter TKupstatFirstPage::FilterOfDialog() const
{
    const TFilterKupFrm &dialog = *FilterKupFrm();
    TKupLoadFilter filter;
    filter.dateFrom = dialog.DateFrom->date();
    filter.dateTo = dialog.DateTo->date();
    // These texts are parsed on each filtered load. If parsing throws, SetRows({}) in LoadKupFile
    // has already run, so the grid is left empty.
    filter.codeFrom = StrToInt(dialog.EdtKvdApo->text());
    filter.codeTo = StrToInt(dialog.EdtKvdEos->text());
    filter.odd1From = StrToFloat(dialog.EdtAp1From->text());
    filter.odd1To = StrToFloat(dialog.EdtAp1To->text());
    filter.oddXFrom = StrToFloat(dialog.EdtApXFrom->text());
    filter.oddXTo = StrToFloat(dialog.EdtApXTo->text());
    filter.odd2From = StrToFloat(dialog.EdtAp2From->text());
    filter.odd2To = StrToFloat(dialog.EdtAp2To->text());
    // Checked names are trimmed so they compare equal to a category's trimmed GrName.
    QSet<QString> checked;
    for (int i = 0; i < dialog.ChkLstDior->count(); ++i) {
        if (dialog.ChkLstDior->item(i)->checkState() == Qt::Checked)
            checked.insert(dialog.ChkLstDior->item(i)->text().trimmed());
    }
    // The checked set is captured by value, so later changes to the dialog do not affect this
    // predicate. A competition passes only when a category carries it and that category's GrName
    // is checked. With nothing checked, no competition passes.
    filter.competitionTaken = [checked](const QString &diorg) {
        TTable &categories = TavrolinDM().Kathgories;
        return categories.Locate(QStringLiteral("OPAP"), {diorg}) &&
               checked.contains(categories.FieldByName(QStringLiteral("GrName")).AsString().trimmed());
    };
    return filter;
}

void TKupstatFirstPage::LoadKupFile(bool filtered)
{
    const QString path = ListDeltiaKFrm()->KupDir + KupFileName;
    ShowingErrors([&] {
        int tag = 0;
        tav::coupons::ReadKupDateRange(path, KupDateFrom, KupDateTo, tag);
        std::optional<TKupLoadFilter> filter;
        if (filtered) {
            SetRows({});
            filter = FilterOfDialog();
        } else {
            // An unfiltered load seeds the filter dialog with this coupon's dates and file name.
            FilterKupFrm()->DateFrom->setDate(KupDateFrom.date());
            FilterKupFrm()->DateTo->setDate(KupDateTo.date());
            FilterKupFrm()->KupFileName = KupFileName;
        }
        const TKupLoadResult loaded = LoadKupRows(path, filter ? &*filter : nullptr, kind_);
        // The flag is set only for a filtered load that read the file and kept no row;
        // PreparePageOne passes it on to the page.
        MatchFilterKeptNone = filtered && !loaded.failed && loaded.rows.isEmpty();
        // A filter that takes nothing leaves the one blank, unchecked row of an empty grid.
        SetRows(loaded.rows.isEmpty() ? TPageRows{BlankRow(Columns())} : loaded.rows);
        EdtApo->setText(QStringLiteral("1"));
        // EdtEos gets the loaded count, so an empty load gives the range 1 to 0 while one blank
        // row is shown.
        EdtEos->setText(QString::number(loaded.rows.size()));
        // A read failure is shown with its refusal. The season hint is shown only for a filtered,
        // successful, empty load.
        if (loaded.failed)
            ShowMessage(tav::coupons::KupReadErrorText(path, loaded.refusal));
        else if (filtered && loaded.rows.isEmpty() && NoCompetitionTookTheMatches(path, *filter))
            ShowMessage(QString::fromUtf8(kNoCompetitionInSeasons)
                            .arg(FilterKupFrm()->Periods.join(QStringLiteral(", "))));
    });
}

bool TKupstatFirstPage::NoCompetitionTookTheMatches(const QString &path, TKupLoadFilter filter) const
{
    // The filter is re-run only when the competition list is empty. On that run every competition
    // passes, and a non-empty result means the other filter steps would have kept matches. The
    // filter is a copy, so the caller's predicate is unchanged.
    if (FilterKupFrm()->ChkLstDior->count() > 0)
        return false;
    // Matches the rest of the filter takes were left out for want of a competition alone.
    filter.competitionTaken = [](const QString &) { return true; };
    return !LoadKupRows(path, &filter, kind_).rows.isEmpty();
}

void TKupstatFirstPage::BtnOpenClick()
{
    const QString path = ChosenProposalFile(*OpenDialog1);
    if (!path.isEmpty())
        LoadProposalFile(path);
}

void TKupstatFirstPage::LoadProposalFile(const QString &path)
{
    ShowingErrors([&] {
        const tav::coupons::TProposalFile proposal = tav::coupons::ReadProposalFile(path);
        if (!ProposalOfLoadedCoupon(proposal.couponNumber))
            return;
        TPageRows rows = Rows();
        // The proposal is applied to a copy of the rows. After the copy is written back, the
        // cursor goes to row 1 and every data row, 1 to RowCount - 1, is scored.
        LoadProposalRows(rows, proposal);
        SetRows(rows);
        SGrd->SetRow(1);
        tav::operations::ScoreProtaseis(1, SGrd->RowCount() - 1, 12, kSignColumn, kOdd1Column, kOddXColumn,
                                        kOdd2Column, *SGrd);
    });
}

bool TKupstatFirstPage::ProposalOfLoadedCoupon(const QString &number) const
{
    // Some pages write the number with the "_" that follows it in the coupon's name. A file
    // without a number names no coupon: "_*.kup" would match whatever happens to start so. The
    // number is looked for among the downloaded coupons only: a proposal names no coupon of the
    // user's own.
    const QString bare = number.endsWith(QChar('_')) ? number.chopped(1) : number;
    // A blank number, or no loaded coupon, always fails. Otherwise the coupon file found must
    // equal KupFileName exactly.
    if (!bare.trimmed().isEmpty() && !KupFileName.isEmpty() &&
        tav::coupons::FindCouponFile(tav::coupons::KouponiaFolder(), bare) == KupFileName)
        return true;
    ShowProposalMismatch(number);
    return false;
}

void TKupstatFirstPage::WarnOfCodesWithoutCategory()
{
    // A single warning lists all such codes, comma separated, and it appears only when there are
    // any.
    const QStringList codes = CodesWithoutCategory(TavrolinDM(), Rows(), Checks, Columns().diorgColumn);
    if (!codes.isEmpty())
        MessageDlg(QString::fromUtf8(kCodesWithoutCategory).arg(codes.join(QStringLiteral(", "))), mtWarning,
                   {mbOK});
}

bool TKupstatFirstPage::PreparePageOne(TKupstatPage &page, TStatOptionsFormaBFrm &options, int &N,
                                       const TPageColumnSet &sourceColumns)
{
    // This runs first, before the grid is sorted or any field of the page is set.
    CheckWholeNumbers({EdtApo, EdtEos});
    TTavrolinDM &dm = TavrolinDM();
    if (!dm.Agvnes.Active())
        dm.Agvnes.Open();
    // Rows are sorted by competition, without renumbering, before the category warning and the
    // options dialog.
    SortPageGrid(Columns().diorgColumn, false);
    WarnOfCodesWithoutCategory();
    page.Periods = FilterKupFrm()->Periods;
    // If the options dialog is declined, Periods is the only page field this call has set.
    if (!options.Ask(N))
        return false;
    // Checks is copied into the page, but SourceGrid and SourceColumns are pointers. The grid and
    // sourceColumns must therefore outlive the page's use of them.
    page.SourceChecks = Checks;
    page.SourceGrid = SGrd;
    page.SourceColumns = &sourceColumns;
    page.CouponName = KupFileName;
    page.MatchFilterKeptNone = MatchFilterKeptNone;
    const QString from = EdtApo->text().trimmed();
    const QString to = EdtEos->text().trimmed();
    // Blank edits mean the whole grid, 1 to RowCount - 1. For example, a title row plus 9 rows
    // gives 1 to 9.
    page.RowFrom = from.isEmpty() ? 1 : StrToInt(from);
    page.RowTo = to.isEmpty() ? SGrd->RowCount() - 1 : StrToInt(to);
    page.Bounds = {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("0")};
    page.PageNo = 1;
    return true;
}

void TKupstatFirstPage::BitBtn1Click()
{
    // The result of the parameters dialog is not looked at here.
    RunModal(*kup_StatParamFrm());
}

void TKupstatFirstPage::ChkProtClick()
{
    TPageRows rows = Rows();
    // The proposal check is set on the rows for this kind, and the viewport is repainted so the
    // check column redraws.
    CheckProposalRows(rows, ChkProt->isChecked(), kind_);
    SetRows(rows);
    SGrd->viewport()->update();
}

void TKupstatFirstPage::SortPageGrid(int column, bool renumber)
{
    // Sorting and title-row clicks both use this kind's column set and pass Checks along.
    SortStatGrid(*SGrd, Columns(), column, renumber, Checks);
}

void TKupstatFirstPage::SGrdMouseUp(int col, int row)
{
    StatGridMouseUp(*SGrd, Columns(), col, row, Checks);
}
