/*
 * Matches a team name, shown read-only in Edit1, to a known team of the current competition's
 * country, or stores it as a new team of that country. ResolveTeamName returns mrCancel without
 * showing anything when the name is already known. Otherwise it gives the single form the country
 * and the name and runs it modally. The result is mrOk after a store, mrCancel from Άκυρο, or
 * mrAbort from Έξοδος, Escape or the close button. Two lists of Greek and English names stay on
 * the same index, and the new-team button opens a second panel for a name to store.
 */
#include "editors/ui/t_names_form.h"

#include "data/data_module.h"
#include "editors/team_name_aliases.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/showing_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::editors;

namespace {

const char kTNamesCaption[] = "Ονόματα Ομάδων";
const char kNotStored[] = "Προσοχή!Δεν καταχωρήθηκε η ομάδα!";
// How many entries each drop-down list shows before it scrolls.
const int kTNamesDropRows = 20;

} // namespace

TTNamesForm::TTNamesForm(QWidget *parent)
    : QDialog(parent), DefaultPanel(new QWidget(this)), Edit1(new QLineEdit(DefaultPanel)),
      ComboBox1(new QComboBox(DefaultPanel)), ComboBox2(new QComboBox(DefaultPanel)),
      Button1(new QPushButton(QString::fromUtf8("Νέα Ομάδα"), DefaultPanel)),
      BitBtn1(new QPushButton(QString::fromUtf8("ΟΚ"), this)),
      BitBtn2(new QPushButton(QString::fromUtf8("Άκυρο"), this)),
      BitBtn3(new QPushButton(QString::fromUtf8("Έξοδος"), this)), NewPanel(new QWidget(this)),
      Label3(new QLabel(QString::fromUtf8("Όνομα νέας ομάδας"), NewPanel)), Edit2(new QLineEdit(NewPanel)),
      Label4(new QLabel(NewPanel)), Button2(new QPushButton(QString::fromUtf8("Σώσιμο"), NewPanel)),
      Button3(new QPushButton(QString::fromUtf8("Ακύρωση"), NewPanel))
{
    setObjectName(QStringLiteral("TNamesForm"));
    setWindowTitle(QString::fromUtf8(kTNamesCaption));
    Edit1->setReadOnly(true);
    for (QComboBox *list : {ComboBox1, ComboBox2})
        list->setMaxVisibleItems(kTNamesDropRows);
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);

    auto *fields = new QFormLayout(DefaultPanel);
    fields->addRow(QString::fromUtf8("Όνομα:"), Edit1);
    fields->addRow(QString::fromUtf8("Ομάδα :"), ComboBox1);
    fields->addRow(QString(), ComboBox2);
    fields->addRow(QString(), Button1);
    auto *newTeam = new QFormLayout(NewPanel);
    newTeam->addRow(Label3, Edit2);
    newTeam->addRow(QString(), Label4);
    auto *newButtons = new QHBoxLayout;
    newButtons->addWidget(Button2);
    newButtons->addWidget(Button3);
    newTeam->addRow(newButtons);
    NewPanel->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {BitBtn1, BitBtn2, BitBtn3})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DefaultPanel);
    layout->addWidget(NewPanel);
    layout->addLayout(buttons);

    // Sized first so that rect() holds the final size when the dialog is centred on the primary
    // screen.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ComboBox1, &QComboBox::activated, this, &TTNamesForm::ComboBox1Click);
    connect(ComboBox2, &QComboBox::activated, this, &TTNamesForm::ComboBox2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TTNamesForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TTNamesForm::BitBtn2Click);
    // Έξοδος gives mrAbort, which differs from Άκυρο's mrCancel.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(Button1, &QPushButton::clicked, this, &TTNamesForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TTNamesForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TTNamesForm::Button3Click);
}

void TTNamesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
}

void TTNamesForm::FormShow()
{
    // Cleared before filling, so a failed lookup does not leave another country's teams in the
    // lists.
    ComboBox1->clear();
    ComboBox2->clear();
    ShowingErrors([this] {
        // Both lists are filled from the same loop, so entry i of each is the same team;
        // ComboBox1Click and ComboBox2Click rely on this.
        for (const TCountryTeamName &team : CountryTeamNames(TavrolinDM(), country_)) {
            ComboBox1->addItem(team.Name);
            ComboBox2->addItem(team.EnName);
        }
    });
    // Nothing is preselected, so OK without a choice passes ComboBox1's empty text.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
}

void TTNamesForm::ComboBox1Click()
{
    // Keeps the Greek and English lists on the same team.
    ComboBox2->setCurrentIndex(ComboBox1->currentIndex());
}

void TTNamesForm::ComboBox2Click()
{
    ComboBox1->setCurrentIndex(ComboBox2->currentIndex());
}

// The dialog closes with OK whatever became of the store; a refusal has said why.
void TTNamesForm::BitBtn1Click()
{
    ShowingErrors([this] {
        // Stores Edit1's name as an alias of the Greek name chosen in ComboBox1. A NoTeam answer
        // gets the warning.
        if (StoreTeamAlias(TavrolinDM(), country_, Edit1->text(), ComboBox1->currentText()) ==
            TAliasStore::NoTeam)
            ShowMessage(QString::fromUtf8(kNotStored));
    });
    done(mrOk);
}

void TTNamesForm::BitBtn2Click()
{
    done(mrCancel);
}

void TTNamesForm::Button1Click()
{
    NewPanel->show();
    // The lists stay disabled while the new-team panel is open; ShowDefaultPanel enables them
    // again.
    ComboBox1->setEnabled(false);
    ComboBox2->setEnabled(false);
    TTavrolinDM &dm = TavrolinDM();
    ShowingErrors([&] {
        // Krath is opened if needed and located by RecNo equal to the dialog's country. If none
        // matches, Label4 keeps its previous text.
        tav::data::OpenIfClosed(dm.Krath);
        if (dm.Krath.Locate(QStringLiteral("RecNo"), {country_}))
            Label4->setText(dm.Krath.FieldByName(QStringLiteral("Name")).AsString());
    });
}

// A refused team keeps the dialog open on the new-team panel.
void TTNamesForm::Button2Click()
{
    // Starts as Refused, so an error raised inside ShowingErrors also keeps the dialog open.
    TAliasStore stored = TAliasStore::Refused;
    ShowingErrors([&] { stored = StoreNewTeam(TavrolinDM(), country_, Edit1->text(), Edit2->text()); });
    if (stored != TAliasStore::Stored)
        return;
    // The panels are reset before closing, so the next opening starts on the default panel.
    ShowDefaultPanel();
    done(mrOk);
}

void TTNamesForm::Button3Click()
{
    ShowDefaultPanel();
}

void TTNamesForm::reject()
{
    // Escape and the close button end with mrAbort, the same result as Έξοδος.
    done(mrAbort);
}

void TTNamesForm::ShowDefaultPanel()
{
    ComboBox1->setEnabled(true);
    ComboBox2->setEnabled(true);
    NewPanel->hide();
    DefaultPanel->show();
    // Clears Edit2 so the next new team starts blank.
    Edit2->clear();
}

TTNamesForm *TNamesForm()
{
    static TTNamesForm *form = nullptr;
    return LongLived(form, [] { return new TTNamesForm; });
}

int ResolveTeamName(const QString &name)
{
    TTavrolinDM &dm = TavrolinDM();
    const QVariant country = CurrentCompetitionCountry(dm);
    // The name is checked in upper case. A known name gives mrCancel without showing the dialog.
    if (IsKnownTeamName(dm, country, name.toUpper()))
        return mrCancel;
    TTNamesForm *form = TNamesForm();
    // The country is set before exec, because FormShow runs at the showing and lists that
    // country's teams.
    form->SetCountry(country);
    form->Edit1->setText(name);
    return form->exec();
}
