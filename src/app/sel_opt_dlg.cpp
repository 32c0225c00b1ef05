/*
 * Lets the user pick a category in the combo box, bound through its own data source to the data
 * module's categories, and a season in the list, bound to the data module's competitions. On show,
 * the dialog opens the three tables and takes the last competition's category as the default. It
 * narrows the competitions to that category and selects their last season. A click in the combo
 * box narrows again for the new category. OK finds the competition for the chosen category and
 * season and records it along with the highest matchday. With no competitions at all, OK only
 * clears the filter and closes.
 */
#include "app/sel_opt_dlg.h"

#include "app/help_topic.h"
#include "data/competition_choice.h"
#include "data/data_module.h"
#include "editors/ui/dataset_parts.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/db_lookup_list.h"
#include "platform/ui/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

using namespace tav::app;

using namespace tav::data;

namespace {

const QString kSelOptCaption = QStringLiteral("ΕΠΙΛΟΓΗ ΔΙΟΡΓΑΝΩΣΗΣ - ΠΕΡΙΟΔΟΥ");
const QString kChooseCategory = QStringLiteral("Επιλέξτε Διοργάνωση");
const QString kChooseSeason = QStringLiteral("Επιλέξτε Περίοδο");
const QString kSelOptOk = QStringLiteral("&ΟΚ");
const QString kSelOptHelp = QStringLiteral("&ΒΟΗΘΕΙΑ");
const QString kNoSuchCompetition =
    QStringLiteral("Δεν υπάρχουν στοιχεία για τη διοργάνωση και περίοδο που επιλέξατε!");
const QString kChooseBoth = QStringLiteral("Πρέπει να επιλέξετε διοργάνωση και περίοδο!");
const QString kKatNo = QStringLiteral("KatNo");
const QString kPeriodos = QStringLiteral("Periodos");
// Locate matches these two fields, in this order, against the pair of key values built in
// OKBtnClick.
const QString kPair = QStringLiteral("KatNo;Periodos");
constexpr THelpContext kSelOptHelpContext = THelpContext::Contents;
constexpr int kDropDownRows = 20;

// Narrows the competitions to one category; a category without number matches none.
void FilterOnCategory(TTable &competitions, const QVariant &katNo)
{
    // Example: a category number of 3 gives the filter "KatNo=3"; a null number gives
    // "KatNo=null".
    competitions.SetFilter(kKatNo + QLatin1Char('=') +
                           (katNo.isNull() ? QStringLiteral("null") : QString::number(katNo.toInt())));
    competitions.SetFiltered(true);
}

// The font is taken by value, so the dialog's own font stays regular.
QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

TSelOptDlg::TSelOptDlg(QWidget *parent)
    : QDialog(parent), Bevel1(new QFrame(this)), Label1(new QLabel(kChooseCategory, this)),
      DBLookupComboBox1(new TDBLookupComboBox(this)), Label2(new QLabel(kChooseSeason, this)),
      DBLookupListBox1(new TDBLookupListBox(this)), OKBtn(new QPushButton(kSelOptOk, this)),
      BitBtn1(new QPushButton(kSelOptHelp, this)), DataSource1(new TDataSource(this))
{
    setObjectName(QStringLiteral("SelOptDlg"));
    setWindowTitle(kSelOptCaption);
    // A dialog frame with the minimise and maximise icons and no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    // Wide enough for the whole title; the controls grow with it.
    setFixedSize(std::max(280, TitleBarWidth(*this)), 363);
    // Modal for the whole program, without a loop of its own: the main window shows it at its
    // first showing and goes on without waiting for a result.
    setWindowModality(Qt::ApplicationModal);

    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label1->setFont(Bold(font()));
    DBLookupComboBox1->SetDropDownRows(kDropDownRows);
    Label2->setFont(Bold(font()));
    OKBtn->setDefault(true);
    // Placed after setFixedSize, since every position is worked out from width().
    PlaceControls();

    TTavrolinDM &dm = TavrolinDM();
    DataSource1->SetDataSet(&dm.Kathgories);
    DataSource1->SetAutoEdit(false);
    DBLookupComboBox1->SetListSource(DataSource1);
    DBLookupComboBox1->SetKeyField(kKatNo);
    DBLookupComboBox1->SetListField(QStringLiteral("GrName"));
    DBLookupComboBox1->OnClick = [this] { DBLookupComboBox1Click(); };
    DBLookupListBox1->SetListSource(&dm.dsDiorganvseis);
    DBLookupListBox1->SetKeyField(kPeriodos);
    DBLookupListBox1->SetListField(kPeriodos);

    connect(OKBtn, &QPushButton::clicked, this, &TSelOptDlg::OKBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelOptDlg::BitBtn1Click);
}

void TSelOptDlg::PlaceControls()
{
    // A 16-pixel margin on each side. At a width of 280, inner is 248, and the buttons start at 24
    // and 146: 110 wide each, 12 apart, centred as a pair.
    const int inner = width() - 32;
    Bevel1->setGeometry(8, 8, width() - 16, 306);
    Label1->setGeometry(16, 16, inner, 18);
    DBLookupComboBox1->setGeometry(16, 36, inner, 24);
    Label2->setGeometry(16, 72, inner, 18);
    DBLookupListBox1->setGeometry(16, 92, inner, 212);
    OKBtn->setGeometry(width() / 2 - 116, 324, 110, 28);
    BitBtn1->setGeometry(width() / 2 + 6, 324, 110, 28);
}

void TSelOptDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceControls();
}

void TSelOptDlg::FormShow()
{
    TTavrolinDM &dm = TavrolinDM();
    OpenIfClosed(dm.Kathgories);
    OpenIfClosed(dm.Periodos);
    OpenIfClosed(dm.Diorganvseis);
    // The default category is the last competition's: KatNo is read at the current record, so Last
    // must come first.
    dm.Diorganvseis.Last();
    // Without any competition there is nothing to narrow: both choices stay empty.
    if (dm.Diorganvseis.IsEmpty())
        return;
    const QVariant katNo = dm.Diorganvseis.FieldByName(kKatNo).Value();
    DBLookupComboBox1->SetKeyValue(katNo);
    // The filter is set only after katNo has been read from the unfiltered last record.
    FilterOnCategory(dm.Diorganvseis, katNo);
    ShowLastSeason();
}

void TSelOptDlg::DBLookupComboBox1Click()
{
    TTavrolinDM &dm = TavrolinDM();
    FilterOnCategory(dm.Diorganvseis, dm.Kathgories.FieldByName(kKatNo).Value());
    ShowLastSeason();
}

void TSelOptDlg::ShowLastSeason()
{
    TTable &competitions = TavrolinDM().Diorganvseis;
    // Last within the filtered set. When the category has no competition, a null key clears the
    // list's selection.
    competitions.Last();
    DBLookupListBox1->SetKeyValue(competitions.IsEmpty() ? QVariant()
                                                         : competitions.FieldByName(kPeriodos).Value());
}

void TSelOptDlg::OKBtnClick()
{
    TTavrolinDM &dm = TavrolinDM();
    TTable &competitions = dm.Diorganvseis;
    const QString category = DBLookupComboBox1->Text();
    const QString season = DBLookupListBox1->SelectedText();
    // Worked out before the checks. When no competition exists, nothing could be chosen, so a
    // missing choice or failed search just closes the dialog instead of showing a message.
    const bool anyCompetition = competitions.Active() && !competitions.IsEmpty();
    if (category.isEmpty() || season.isEmpty()) {
        if (anyCompetition)
            ShowMessage(kChooseBoth);
        else
            Finish();
        return;
    }
    // The order follows kPair: the category key first, then the season.
    const QVariantList pair{DBLookupComboBox1->KeyValue(), DBLookupListBox1->KeyValue()};
    if (!competitions.Locate(kPair, pair)) {
        if (anyCompetition)
            ShowMessage(kNoSuchCompetition);
        else
            Finish();
        return;
    }
    // Taken while the table still stands on the located competition and is still filtered, before
    // ClearFilter and Choose run.
    const int highest = dm.GetMaxAgvnistikh();
    tav::editors::ClearFilter(competitions);
    tav::data::Choose(dm, {category, season});
    tav::data::RememberMatchday(highest);
    done(mrOk);
}

void TSelOptDlg::Finish()
{
    tav::editors::ClearFilter(TavrolinDM().Diorganvseis);
    done(mrOk);
}

void TSelOptDlg::BitBtn1Click()
{
    ShowHelpTopic(kSelOptHelpContext);
}

void TSelOptDlg::reject() {}

void TSelOptDlg::showEvent(QShowEvent *event)
{
    // Only a show the program asks for refills the choices. A spontaneous show, such as the window
    // system restoring the minimised dialog, keeps what the user has already picked.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TSelOptDlg *SelOptDlg()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TSelOptDlg *dialog = nullptr;
    return LongLived(dialog, [] { return new TSelOptDlg; });
}
