#include "shared/competition_chooser.h"

#include "shared/dialog_parts.h"

#include "data/data_module.h"
#include "platform/core/message_service.h"
#include "platform/ui/showing_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tav::shared {

namespace {

const char *const kAllSeasonsHint = "Τσεκαρισμένο δείχνει όλες τις περιόδους";
const char *const kAllCategoriesHint = "Τσεκαρισμένο δείχνει όλες τις διοργανώσεις";
const char *const kNoCompetition = NoCompetitionWarning;

const QStringList kAllSeasonsSql{
    QStringLiteral("Select Periodos from Periodos order by Periodos.Periodos desc")};
const QStringList kAllCategoriesSql{QStringLiteral("Select GrName from Kathgories"),
                                    QStringLiteral(" order by Kathgories.GrName")};
const QStringList kSeasonCategoriesSql{QStringLiteral("Select GrName from Kathgories, Diorganvseis"),
                                       QStringLiteral("where Diorganvseis.Katno=kathgories.katno and"),
                                       QStringLiteral("diorganvseis.periodos = :Periodos"),
                                       QStringLiteral("order by Kathgories.GrName")};
const QStringList kCategorySeasonsSql{
    QStringLiteral("Select DISTINCT diorganvseis.periodos from Diorganvseis,Kathgories "),
    QStringLiteral("where Diorganvseis.KatNo=:KatNo")};
const QString kOldestFirst = QStringLiteral(" order by diorganvseis.periodos");
const QString kNewestFirst = QStringLiteral(" order by diorganvseis.periodos desc");

// The geometry of the bar: the season combo, its box, the category combo, its box.
constexpr int kPeriodWidth = 110;
constexpr int kDiorgWidth = 260;
constexpr int kBoxWidth = 20;
constexpr int kBoxGap = 4;
constexpr int kPairGap = 8;

// The text a combo last acted on, so that a commit of the same text does not act twice.
const char *const kActedText = "actedText";

int IndexOf(const QComboBox *combo, const QString &text)
{
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The combo's list, with the item of that exact text chosen (none when it is missing).
void SetItems(QComboBox *combo, const QStringList &items, const QString &chosen)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(IndexOf(combo, chosen));
    combo->setProperty(kActedText, combo->currentText());
}

void ChooseIndex(QComboBox *combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
    combo->setProperty(kActedText, combo->currentText());
}

bool Blank(const QComboBox *combo)
{
    return combo->currentText().trimmed().isEmpty();
}

QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

CompetitionChooser::CompetitionChooser(Rules rules, QWidget *parent)
    : QWidget(parent), PeriodCombo(new QComboBox(this)), ChkP(new QCheckBox(this)),
      DiorgCombo(new QComboBox(this)), ChkD(new QCheckBox(this)), rules_(rules)
{
    ChkP->setToolTip(QString::fromUtf8(kAllSeasonsHint));
    ChkD->setToolTip(QString::fromUtf8(kAllCategoriesHint));
    PeriodCombo->setFixedWidth(kPeriodWidth);
    DiorgCombo->setFixedWidth(kDiorgWidth);
    for (QComboBox *combo : {PeriodCombo, DiorgCombo})
        combo->setMaxVisibleItems(20);
    for (QCheckBox *box : {ChkP, ChkD})
        box->setFixedWidth(kBoxWidth);
    // Every control takes the bar's whole height, as the windows always placed them.
    for (QWidget *control : std::initializer_list<QWidget *>{PeriodCombo, ChkP, DiorgCombo, ChkD})
        control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PeriodCombo);
    layout->addSpacing(kBoxGap);
    layout->addWidget(ChkP);
    layout->addSpacing(kPairGap);
    layout->addWidget(DiorgCombo);
    layout->addSpacing(kBoxGap);
    layout->addWidget(ChkD);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    ChkP->setVisible(rules_.CheckBoxes);
    ChkD->setVisible(rules_.CheckBoxes);
    ActOnCommits(PeriodCombo, &CompetitionChooser::PeriodComboChange);
    ActOnCommits(DiorgCombo, &CompetitionChooser::DiorgComboChange);
    connect(ChkP, &QCheckBox::clicked, this, [this] { ChkPClick(); });
    connect(ChkD, &QCheckBox::clicked, this, [this] { ChkDClick(); });
}

void CompetitionChooser::LabelCombos(const QString &periodLabel, const QString &diorgLabel)
{
    auto *bar = static_cast<QHBoxLayout *>(layout());
    for (const auto &[text, combo] : {std::pair{periodLabel, PeriodCombo}, {diorgLabel, DiorgCombo}}) {
        auto *label = new QLabel(text, this);
        label->setBuddy(combo);
        const int at = bar->indexOf(combo);
        bar->insertWidget(at, label);
        bar->insertSpacing(at + 1, kBoxGap);
    }
}

// A pick from the list acts at once; a typed text when Enter commits it or the focus leaves the
// combo, and only when it differs from the text last acted on.
void CompetitionChooser::ActOnCommits(QComboBox *combo, void (CompetitionChooser::*handler)())
{
    connect(combo, &QComboBox::activated, this, [this, combo, handler] {
        combo->setProperty(kActedText, combo->currentText());
        (this->*handler)();
    });
    if (!rules_.Editable)
        return;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo, handler] {
        if (combo->currentText() == combo->property(kActedText).toString())
            return;
        combo->setProperty(kActedText, combo->currentText());
        (this->*handler)();
    });
}

data::CompetitionChoice CompetitionChooser::Choice() const
{
    return {DiorgCombo->currentText(), PeriodCombo->currentText()};
}

ChooserLists CompetitionChooser::Lists() const
{
    return {Items(DiorgCombo), Items(PeriodCombo), Choice()};
}

void CompetitionChooser::SetLists(const ChooserLists &lists)
{
    SetItems(DiorgCombo, lists.Categories, lists.Chosen.Category);
    SetItems(PeriodCombo, lists.Seasons, lists.Chosen.Season);
}

// --- fills ---

void CompetitionChooser::FillAllSeasons()
{
    Complete(PeriodCombo, ListTexts(kAllSeasonsSql), data::CurrentChoice().Season);
}

void CompetitionChooser::FillCategorySeasons()
{
    const QVariant katNo = data::CategoryKatNo(TavrolinDM(), DiorgCombo->currentText());
    const QStringList sql = QStringList(kCategorySeasonsSql)
                            << (rules_.CategorySeasonsNewestFirst ? kNewestFirst : kOldestFirst);
    Narrow(PeriodCombo, ListTexts(sql, QStringLiteral("KatNo"), katNo));
}

void CompetitionChooser::FillAllCategories()
{
    Complete(DiorgCombo, ListTexts(kAllCategoriesSql), data::CurrentChoice().Category);
}

void CompetitionChooser::FillSeasonCategories()
{
    Narrow(DiorgCombo,
           ListTexts(kSeasonCategoriesSql, QStringLiteral("Periodos"), PeriodCombo->currentText()));
}

void CompetitionChooser::Complete(QComboBox *combo, const QStringList &items, const QString &remembered)
{
    SetItems(combo, items, remembered);
    if (rules_.CompleteTakesFirst && combo->currentIndex() < 0 && combo->count() > 0)
        ChooseIndex(combo, 0);
}

// A window that chooses later keeps the item shown (blank when the list lost it). The standings
// between dates take their own remembered name, which another window's choice does not move: a
// blank one takes the text shown. The others take the choice any window remembered last, else by
// their rules.
void CompetitionChooser::Narrow(QComboBox *combo, const QStringList &items)
{
    const QString previous = combo->currentText();
    if (rules_.OnPick == PickAction::NarrowOnly) {
        SetItems(combo, items, previous);
        return;
    }
    if (rules_.PickStoresName) {
        TTavrolinDM &dm = TavrolinDM();
        QString &name = combo == PeriodCombo ? dm.CurrPeriodos : dm.CurrDiorgName;
        if (name.trimmed().isEmpty())
            name = previous;
        SetItems(combo, items, name);
        return;
    }
    const data::CompetitionChoice remembered = data::CurrentChoice();
    SetItems(combo, items, combo == PeriodCombo ? remembered.Season : remembered.Category);
    if (combo->currentIndex() >= 0 || combo->count() == 0)
        return;
    ChooseIndex(combo, rules_.NarrowedKeepsPreviousText ? IndexOf(combo, previous) : 0);
}

bool CompetitionChooser::ChooseShown()
{
    if (!rules_.LeavesNames)
        return data::Choose(TavrolinDM(), Choice());
    data::RememberChoice(Choice());
    return data::LocateCompetition(TavrolinDM(), Choice());
}

// --- handlers ---

void CompetitionChooser::PeriodComboChange()
{
    Picked(PeriodCombo);
}

void CompetitionChooser::DiorgComboChange()
{
    Picked(DiorgCombo);
}

void CompetitionChooser::Picked(QComboBox *picked)
{
    switch (rules_.OnPick) {
    case PickAction::NarrowAndChoose:
        NarrowAndChoose(picked);
        break;
    case PickAction::NarrowOnly:
        NarrowOther(picked);
        break;
    case PickAction::LocateOnly:
        LocateShown(picked);
        break;
    }
}

// A pick narrows the other list by its box and chooses the pair; a pair that names no competition
// is remembered all the same, after the warning. A pick needs the other combo chosen, or (the
// standings between dates) a competition: that window stores the picked text in its remembered
// name at once, and after a competition pick locates only with a season.
void CompetitionChooser::NarrowAndChoose(QComboBox *picked)
{
    QComboBox *other = picked == DiorgCombo ? PeriodCombo : DiorgCombo;
    if (rules_.PickStoresName ? Blank(DiorgCombo) : Blank(other))
        return;
    ShowingErrors([this, picked, other] {
        TTavrolinDM &dm = TavrolinDM();
        if (rules_.PickStoresName)
            (picked == DiorgCombo ? dm.CurrDiorgName : dm.CurrPeriodos) = picked->currentText();
        if (picked == DiorgCombo)
            ChkP->isChecked() ? FillAllSeasons() : FillCategorySeasons();
        else
            ChkD->isChecked() ? FillAllCategories() : FillSeasonCategories();
        const bool locates =
            rules_.PickStoresName ? !(picked == DiorgCombo && Blank(PeriodCombo)) : !Blank(other);
        if (!locates) {
            data::RememberChoice(Choice());
            return;
        }
        bool found = false;
        if (rules_.PickStoresName) {
            data::RememberChoice(Choice());
            found = data::LocateCompetition(dm, Choice());
        } else {
            found = ChooseShown();
        }
        if (!found) {
            MessageDlg(QString::fromUtf8(kNoCompetition), mtWarning, {mbOK});
            return;
        }
        if (OnCompetitionChosen)
            OnCompetitionChosen(picked);
    });
}

// The other list narrows to what goes with the pick, whatever its box shows.
void CompetitionChooser::NarrowOther(QComboBox *picked)
{
    if (Blank(picked))
        return;
    ShowingErrors([this, picked] { picked == PeriodCombo ? FillSeasonCategories() : FillCategorySeasons(); });
}

// The pair as shown, blank or not, becomes the current competition; nothing is remembered.
void CompetitionChooser::LocateShown(QComboBox *picked)
{
    ShowingErrors([this, picked] {
        if (!data::LocateCompetition(TavrolinDM(), Choice())) {
            MessageDlg(QString::fromUtf8(kNoCompetition), mtWarning, {mbOK});
            return;
        }
        if (OnCompetitionChosen)
            OnCompetitionChosen(picked);
    });
}

void CompetitionChooser::ChkPClick()
{
    ShowingErrors([this] { ChkP->isChecked() ? FillAllSeasons() : FillCategorySeasons(); });
}

void CompetitionChooser::ChkDClick()
{
    ShowingErrors([this] { ChkD->isChecked() ? FillAllCategories() : FillSeasonCategories(); });
}

} // namespace tav::shared
