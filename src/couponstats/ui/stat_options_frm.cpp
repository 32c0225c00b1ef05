/*
 * The statistics options dialog proper: it fills the base dialog's radio group with thirteen
 * kinds, seven to a column, and on each kind choice sets the N label, its default value and the
 * checkbox's visibility from the kKinds table. At construction it reads the AUTO list, keeping
 * only steps whose kind is in range and warning about overflow and unknown kinds. TakeAutoStep
 * then replays those steps one at a time, moving AutoCursor forward and setting AutoMode.
 * StatOptionsFrm keeps one shared instance.
 */
#include "couponstats/ui/stat_options_frm.h"

#include "platform/core/errors.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace tav::couponstats;

namespace {

const char *const kRecent = TStatOptionsDialog::RecentCaption;
const char *const kLast = "Tελευταίων"; // the first letter is a Latin T, as the window always showed it
const char *const kTooManySteps =
    "Το αρχείο %1 δίνει %2 βήματα AUTO. Κρατήθηκαν μόνο τα πρώτα %3, όσα χωρά η λίστα.";
const char *const kUnknownKinds =
    "Το αρχείο %1 δίνει %2 βήματα AUTO με είδος στατιστικού που δεν υπάρχει (έγκυρα είδη 0 έως %3). "
    "Τα βήματα αυτά παραλείπονται.";

// What choosing a kind sets; a null caption leaves all three controls as the previous kind set them.
struct TKind
{
    const char *caption;
    const char *label;
    const char *param;
    bool allShown;
};

// The table is indexed by kind, which is also the radio button id; kinds 6 to 12 have no label, so
// they keep the previous kind's label, N and checkbox.
const TKind kKinds[TStatOptionsFrm::KindCount] = {
    {"ΒΑΘΜΟΛΟΓΙΑ", kRecent, "2", true},
    {"ΦΟΡΜΑ ΟΜΑΔΩΝ", kRecent, "6", true},
    {"ΠΡΟΙΣΤΟΡΙΑ", kLast, "5", false},
    {"ΔΙΑΦΟΡΑ ΤΕΡΜΑΤΩΝ (ΕΝΤΟΣ,ΕΚΤΟΣ)", kRecent, "2", true},
    {"ΔΙΑΦΟΡΑ ΤΕΡΜΑΤΩΝ (ΕΝΤΟΣ+ΕΚΤΟΣ)", kRecent, "2", true},
    {"ΕΙΔΙΚΟΙ ΒΑΘΜΟΙ", kRecent, "2", true},
    {"ΘΕΣΗ ΟΜΑΔΩΝ", nullptr, nullptr, false},
    {"ΘΕΣΗ ΟΜΑΔΩΝ ΕΝΤΟΣ,ΕΚΤΟΣ", nullptr, nullptr, false},
    {"ΣΥΝΟΛΟ ΓΚΟΛ", nullptr, nullptr, false},
    {"ΣΥΝΟΛΟ ΓΚΟΛ ΕΝΤΟΣ,ΕΚΤΟΣ", nullptr, nullptr, false},
    {"ΓΚΟΛ ΠΡΟΙΣΤΟΡΙΑΣ", nullptr, nullptr, false},
    {"ΔΥΝΑΜΗ ΟΜΑΔΩΝ", nullptr, nullptr, false},
    {"ΔΥΝΑΜΗ ΟΜΑΔΩΝ ΕΝΤΟΣ,ΕΚΤΟΣ", nullptr, nullptr, false},
};

} // namespace

TStatOptionsFrm::TStatOptionsFrm(QWidget *parent) : TStatOptionsDialog(parent)
{
    auto *kinds = new QGridLayout(RadioGroup1);
    for (int kind = 0; kind < KindCount; ++kind) {
        auto *radio = new QRadioButton(KindCaption(kind), RadioGroup1);
        RadioButtons->addButton(radio, kind);
        // Row kind % 7 and column kind / 7: kinds 0 to 6 fill the first column and kinds 7 to 12
        // the second.
        kinds->addWidget(radio, kind % 7, kind / 7);
    }
    FormCreate();
}

void TStatOptionsFrm::FormCreate()
{
    RadioButtons->button(0)->setChecked(true);
    AutoSteps.clear();
    // The steps and cursor are reset before reading, so the list starts again from its first step.
    AutoCursor = 0;
    ReadAutoList();
    AutoMode = false;
}

void TStatOptionsFrm::ReadAutoList()
{
    try {
        const TAutoListText list = tav::couponstats::ReadAutoList();
        const QString file = QString::fromLatin1(kAutoListFileName);
        // Overflow only warns, and reading goes on with the steps the list returned.
        if (list.Overflowed())
            MessageDlg(QString::fromUtf8(kTooManySteps).arg(file).arg(list.given).arg(kMaxAutoSteps),
                       mtWarning, {mbOK});
        int unknown = 0;
        for (const TAutoStep &step : list.steps) {
            // Kinds out of range are dropped here, so TakeAutoStep can index kKinds and the button
            // group without a check.
            if (step.kind >= 0 && step.kind < KindCount)
                AutoSteps.append(step);
            else
                ++unknown;
        }
        if (unknown > 0)
            MessageDlg(QString::fromUtf8(kUnknownKinds).arg(file).arg(unknown).arg(KindCount - 1), mtWarning,
                       {mbOK});
    } catch (const EInOutError &error) {
        // The program goes on without an AUTO list; AUTO then does nothing.
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TStatOptionsFrm::RadioGroup1Click()
{
    const TKind &kind = kKinds[ItemIndex()];
    // A kind without a label returns early and leaves the controls as they were: choosing kind 2
    // and then kind 8 keeps kind 2's label and its N of 5.
    if (!kind.label)
        return;
    Label1->setText(kind.label);
    EdtParam->setText(kind.param);
    ChkAll->setVisible(kind.allShown);
    // The checkbox is unchecked on every kind change, so a hidden checkbox cannot force N to 0
    // through FormClose.
    ChkAll->setChecked(false);
}

void TStatOptionsFrm::SetItemIndex(int kind)
{
    RadioButtons->button(kind)->setChecked(true);
    // The handler is called directly because checking a button in code does not emit idClicked.
    RadioGroup1Click();
}

QString TStatOptionsFrm::KindCaption(int kind)
{
    return QString::fromUtf8(kKinds[kind].caption);
}

bool TStatOptionsFrm::TakeAutoStep()
{
    // Once the cursor reaches the count, the chain ends: with 3 steps, the fourth call clears
    // AutoMode and returns false.
    if (AutoCursor >= AutoCount()) {
        AutoMode = false;
        return false;
    }
    AutoMode = true;
    const TAutoStep &step = AutoSteps.at(AutoCursor++);
    SetItemIndex(step.kind);
    // N is written after SetItemIndex, so the step's N replaces the default that the kind set.
    EdtParam->setText(QString::number(step.n));
    ChkAll->setChecked(false);
    return true;
}

TStatOptionsFrm *StatOptionsFrm()
{
    static TStatOptionsFrm *dialog = nullptr;
    return LongLived(dialog, [] { return new TStatOptionsFrm; });
}
