/*
 * Gathers the filter for analysing matches: a date range, a range of codes, from/to bounds for the
 * 1, X and 2 odds, and which competitions to include. Each non-spontaneous show runs FormShow.
 * FormShow reloads the dates, codes and competition list from the current coupon file through the
 * library's LoadFilterKup, then resets the odds bounds to fixed defaults and checks every
 * competition. The dialog ends with mrOk from the analyse button or mrCancel, and the caller then
 * reads the edits and CheckedDiorg.
 */
#include "coupons/ui/filter_kup_frm.h"

#include "coupons/kup_file.h"
#include "coupons/kup_filter.h"
#include "coupons/ui/key_filter.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/ui/date_edit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::coupons;

namespace {

const char *const kFilterCaption = "ΦΙΛΤΡΑΡΙΣΜΑ ΑΓΩΝΩΝ";
const char *const kDates = "ΗΜΕΡΟΜΗΝΙΕΣ";
const char *const kFilterFrom = "Από  :";
const char *const kFilterTo = "Έως :";
const char *const kCodes = "ΚΩΔΙΚΟΙ";
const char *const kFilterOdds = "AΠΟΔΟΣΕΙΣ 1,Χ,2";
const char *const kOddRows[] = {"1", "Χ", "2"};
const char *const kCompetitions = "ΔΙΟΡΓΑΝΩΣΕΙΣ";
const char *const kFilterAll = "Επιλογή Όλων";
const char *const kAnalyse = "ΑΝΑΛΥΣΗ";
const char *const kFilterCancel = "ΑΚΥΡΟ";
const char *const kHelp = "Εφόσον θέλετε φιλτράρισμα των αγώνων \r\nΕπιλέξτε Ημερομηνίες , Κωδικούς, \r\n"
                          "Αποδοσεις για Άσσους,Χι,Διπλά\r\nπου θέλετε για Ανάλυση.\r\n"
                          "Για να ακυρώστε κάποια διοργάνωση \r\nπατήστε κλικ πάνω στη  διοργάνωση \r\n"
                          "που δε θέλετε να γίνει Ανάλυση";
// The upper bound written into each of the three "to" odds edits on every show.
const char *const kTopOdds = "30";

} // namespace

TFilterKupFrm::TFilterKupFrm(QWidget *parent)
    : QDialog(parent), GrpDates(new QGroupBox(QString::fromUtf8(kDates), this)),
      DateFrom(new TDateEdit(GrpDates)), DateTo(new TDateEdit(GrpDates)),
      GrpCodes(new QGroupBox(QString::fromUtf8(kCodes), this)), EdtKvdApo(new QLineEdit(GrpCodes)),
      EdtKvdEos(new QLineEdit(GrpCodes)), GrpOdds(new QGroupBox(QString::fromUtf8(kFilterOdds), this)),
      EdtAp1From(new QLineEdit(GrpOdds)), EdtAp1To(new QLineEdit(GrpOdds)),
      EdtApXFrom(new QLineEdit(GrpOdds)), EdtApXTo(new QLineEdit(GrpOdds)),
      EdtAp2From(new QLineEdit(GrpOdds)), EdtAp2To(new QLineEdit(GrpOdds)),
      GrpDior(new QGroupBox(QString::fromUtf8(kCompetitions), this)), ChkLstDior(new QListWidget(GrpDior)),
      ChkAll(new QCheckBox(QString::fromUtf8(kFilterAll), this)),
      LblHelp(new QLabel(QString::fromUtf8(kHelp), this)),
      BBtnOK(new QPushButton(QString::fromUtf8(kAnalyse), this)),
      BitBtn1(new QPushButton(QString::fromUtf8(kFilterCancel), this))
{
    setWindowTitle(QString::fromUtf8(kFilterCaption));
    auto *dates = new QFormLayout(GrpDates);
    dates->addRow(QString::fromUtf8(kFilterFrom), DateFrom);
    dates->addRow(QString::fromUtf8(kFilterTo), DateTo);
    auto *codes = new QHBoxLayout(GrpCodes);
    codes->addWidget(EdtKvdApo);
    codes->addWidget(EdtKvdEos);
    auto *odds = new QGridLayout(GrpOdds);
    // The table exists only so the loop can walk the 1, X and 2 rows with their from/to pair. The
    // widgets themselves are non-const members, so the const_cast below hands back usable
    // pointers.
    const QLineEdit *const oddEdits[3][2] = {
        {EdtAp1From, EdtAp1To}, {EdtApXFrom, EdtApXTo}, {EdtAp2From, EdtAp2To}};
    for (int row = 0; row < 3; ++row) {
        odds->addWidget(new QLabel(QString::fromUtf8(kOddRows[row]), GrpOdds), row, 0);
        for (int col = 0; col < 2; ++col) {
            auto *edit = const_cast<QLineEdit *>(oddEdits[row][col]);
            odds->addWidget(edit, row, col + 1);
            AcceptDecimal(edit);
        }
    }
    AcceptDigits(EdtKvdApo);
    AcceptDigits(EdtKvdEos);
    auto *competitions = new QVBoxLayout(GrpDior);
    competitions->addWidget(ChkLstDior);

    auto *left = new QVBoxLayout;
    left->addWidget(GrpDates);
    left->addWidget(GrpCodes);
    left->addWidget(GrpOdds);
    left->addWidget(LblHelp);
    auto *right = new QVBoxLayout;
    right->addWidget(GrpDior, 1);
    right->addWidget(ChkAll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BitBtn1);
    right->addLayout(buttons);
    auto *whole = new QHBoxLayout(this);
    whole->addLayout(left);
    whole->addLayout(right, 1);
    resize(640, 460);

    // This is only the starting state; FormShow checks the box again and applies it to the freshly
    // loaded list.
    ChkAll->setChecked(true);
    BBtnOK->setDefault(true);
    connect(ChkAll, &QCheckBox::clicked, this, &TFilterKupFrm::ChkAllClick);
    connect(BBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFilterKupFrm::reject);
}

void TFilterKupFrm::FormShow()
{
    // Loading comes first because it refills the dates, codes and competitions. The lines below
    // then overwrite the odds with defaults, whatever was typed before.
    LoadFilterKup();
    // The defaults are built with the Greek format's decimal separator so they match how odds are
    // typed. For example, with ',' the from edits read 1,01 for 1 and 1,00 for X and 2, each up to
    // 30.
    const QString separator(GreekFormatSettings().DecimalSeparator);
    EdtAp1From->setText(QStringLiteral("1") + separator + QStringLiteral("01"));
    EdtApXFrom->setText(QStringLiteral("1") + separator + QStringLiteral("00"));
    EdtAp2From->setText(QStringLiteral("1") + separator + QStringLiteral("00"));
    for (QLineEdit *edit : {EdtAp1To, EdtApXTo, EdtAp2To})
        edit->setText(QString::fromUtf8(kTopOdds));
    // setChecked does not emit clicked, so ChkAllClick is called directly to give every newly
    // loaded competition its checked state.
    ChkAll->setChecked(true);
    ChkAllClick();
}

void TFilterKupFrm::LoadFilterKup()
{
    // The coupon file comes from the personal folder when FromMyKouponia is set, and from the
    // shared folder otherwise.
    const QString path = JoinPath(FromMyKouponia ? MyKouponiaFolder() : KouponiaFolder(), KupFileName);
    // Cleared before loading so that showing the dialog again does not append the competitions a
    // second time.
    ChkLstDior->clear();
    const TKupFilterData data =
        tav::coupons::LoadFilterKup(path, Periods, DateFrom->dateTime(), DateTo->dateTime());
    DateFrom->setDate(data.dateFrom.date());
    DateTo->setDate(data.dateTo.date());
    for (const TFilterCompetition &competition : data.competitions) {
        auto *item = new QListWidgetItem(competition.name, ChkLstDior);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The competition's dno is stored under Qt::UserRole so that CheckedDiorg reports ids, not
        // list positions.
        item->setData(Qt::UserRole, competition.dno);
    }
    EdtKvdApo->setText(QString::number(data.codeFrom));
    EdtKvdEos->setText(QString::number(data.codeTo));
    // The controls are filled from whatever the loader returned even when reading failed. The
    // failure is only reported afterwards, with the path and the loader's refusal.
    if (data.readFailed)
        ShowMessage(KupReadErrorText(path, data.readRefusal));
}

void TFilterKupFrm::ChkAllClick()
{
    // Applies the box's state to every item, overriding any competitions the user checked or
    // unchecked one by one.
    const Qt::CheckState state = ChkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int index = 0; index < ChkLstDior->count(); ++index)
        ChkLstDior->item(index)->setCheckState(state);
}

QList<int> TFilterKupFrm::CheckedDiorg() const
{
    // Collects the dno of each fully checked competition in list order. The result is empty when
    // the list is empty or nothing is checked.
    QList<int> checked;
    for (int index = 0; index < ChkLstDior->count(); ++index) {
        if (ChkLstDior->item(index)->checkState() == Qt::Checked)
            checked.append(ChkLstDior->item(index)->data(Qt::UserRole).toInt());
    }
    return checked;
}

void TFilterKupFrm::reject()
{
    done(mrCancel);
}

void TFilterKupFrm::showEvent(QShowEvent *event)
{
    // Only a non-spontaneous show reloads, so restoring a minimised window keeps the user's edits.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

TFilterKupFrm *FilterKupFrm()
{
    static TFilterKupFrm *form = nullptr;
    return LongLived(form, [] { return new TFilterKupFrm; });
}
