/*
 * Collects the choices of a bulk export: a season taken from the database, the competitions of
 * that season as a checkable list, languages, kinds of file, page numbering and content boxes.
 * Each show that is not spontaneous reloads the seasons and competitions through ListTexts and
 * restores the competition ticks from the registry. There the saved names win over the older saved
 * positions. OK writes both forms back and closes with mrOk only if that write succeeded. Changing
 * the season refills the competition list, and the list buttons save or load the ticked names as
 * text files in the lists folder.
 */
#include "shared/mass_save_form.h"

#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/core/name_list.h"
#include "platform/core/registry.h"
#include "platform/core/text_file.h"
#include "platform/ui/showing_errors.h"
#include "report/export_folders.h"
#include "shared/dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

using tav::report::TExportLanguage;
using tav::shared::FillCheckList;
using tav::shared::ListTexts;
using tav::shared::NewCheckBox;
using tav::shared::NewGroup;

namespace {

// The registry key and section under which the competition ticks are kept between runs.
const QString kKey = QStringLiteral("Software\\Tavrolin\\General");
const QString kSection = QStringLiteral("MassSavePedia");
// The ticked positions, as earlier versions kept them, and the ticked names, which pick the same
// competitions even when the list has changed since.
const QString kChecked = QStringLiteral("Checked");
const QString kCheckedNames = QStringLiteral("CheckedNames");
// Names are joined by line breaks, while positions are joined by commas. Empty parts are skipped
// when the names are read back.
const QChar kNameSeparator = QLatin1Char('\n');

const QString kListFilter = QStringLiteral("Αρχεία Κειμένου (*.txt)");

// Returns the setup for a lazily created file dialog. Save mode accepts a new file name and open
// mode only an existing file. Both filter on .txt files and add the txt suffix when none is typed.
TLazyFileDialog::Setup ListDialogSetup(QFileDialog::AcceptMode mode)
{
    return [mode](QFileDialog &dialog) {
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setNameFilter(kListFilter);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        // The program's own dialog, so that it looks the same everywhere and asks before replacing.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    };
}

} // namespace

// The first ticks of the competition list do not come from here, because every show replaces them
// from the registry; the kind, language and content boxes keep these defaults until the user
// changes them.
TMassSaveForm::TMassSaveForm(QWidget *parent)
    : QDialog(parent), PeriodLabel(new QLabel(QString::fromUtf8("Περίοδος :"), this)),
      PeriodCombo(new QComboBox(this)), DiorgLabel(new QLabel(QString::fromUtf8("Διοργανώσεις"), this)),
      DiorgListBox(new QListWidget(this)), CheckBoxTxt(NewCheckBox("Αρχείο Κειμένου", false, this)),
      CheckBoxHtm(NewCheckBox("Σελίδα Internet", true, this)),
      CheckBoxDoc(NewCheckBox("Κείμενο για QXpress", false, this)),
      CheckBoxGR(NewCheckBox("Ελληνικά", true, this)), CheckBoxEn(NewCheckBox("Αγγλικά", true, this)),
      CheckBoxIt(NewCheckBox("Ιταλικά", false, this)), NumberButtons(new QButtonGroup(this)),
      BaumCheckBox(NewCheckBox("Βαθμολογία", true, this)),
      SxaraCheckBox(NewCheckBox("Σχάρα Αποτελεσμάτων", true, this)),
      CurrAgvnCheckBox(NewCheckBox("Τρέχουσα Αγωνιστική", true, this)),
      ProistoriaCheckBox(NewCheckBox("Προϊστορία", true, this)),
      CurrAgvnAnalCheckBox(NewCheckBox("Ανάλυση Τρέχουσας Αγωνιστικής", true, this)),
      ProgramCheckBox(NewCheckBox("Πρόγραμμα Αγωνιστικών", false, this)),
      OddsCheckBox(NewCheckBox("Odds", true, this)), ChkE(NewCheckBox("Ειδικές Βαθμολογίες", false, this)),
      BtnSAve(new QPushButton(QString::fromUtf8("ΑΠΟ&ΘΗΚΕΥΣΗ"), this)),
      BtnLoad(new QPushButton(QString::fromUtf8("&ΦΟΡΤΩΜΑ"), this)),
      BitBtn1(new QPushButton(QString::fromUtf8("&ΟΚ"), this)),
      BitBtn2(new QPushButton(QString::fromUtf8("&ΑΚΥΡΟ"), this)),
      SaveDialog1(this, ListDialogSetup(QFileDialog::AcceptSave)),
      OpenDialog1(this, ListDialogSetup(QFileDialog::AcceptOpen))
{
    setObjectName(QStringLiteral("MassSaveForm"));
    setWindowTitle(QString::fromUtf8("Μαζικό σώσιμο Πρωταθλημάτων"));
    // Editable, so a season missing from the list can be typed, and Season returns whatever text
    // stands in the box.
    PeriodCombo->setEditable(true);
    PeriodLabel->setBuddy(PeriodCombo);
    DiorgLabel->setBuddy(DiorgListBox);
    BitBtn1->setDefault(true);
    BuildLayout();

    // currentTextChanged also fires while a season is typed, so each change of the text refills
    // the competition list for the text as it stands.
    connect(PeriodCombo, &QComboBox::currentTextChanged, this, [this] { PeriodComboChange(); });
    connect(BtnSAve, &QPushButton::clicked, this, [this] { BtnSAveClick(); });
    connect(BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Cancel ends with mrCancel and stores no ticks.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TMassSaveForm::BuildLayout()
{
    KindGroup = NewGroup("Είδος Αρχείου", {CheckBoxTxt, CheckBoxHtm, CheckBoxDoc}, this);
    LanguageGroup = NewGroup("Γλώσσα", {CheckBoxGR, CheckBoxEn, CheckBoxIt}, this);
    auto *byMatchday = new QRadioButton(QString::fromUtf8("Αγωνιστικές"), this);
    auto *byRunningNumber = new QRadioButton(QString::fromUtf8("1, 2, 3"), this);
    // NumberedPages checks ids 0 and 1. The running numbers are the first choice.
    NumberButtons->addButton(byMatchday, 0);
    NumberButtons->addButton(byRunningNumber, 1);
    byRunningNumber->setChecked(true);
    NumberGroup = NewGroup("Αρίθμηση", {byMatchday, byRunningNumber}, this);
    ContentGroup = NewGroup("Επιλογές",
                            {BaumCheckBox, SxaraCheckBox, CurrAgvnCheckBox, ProistoriaCheckBox,
                             CurrAgvnAnalCheckBox, ProgramCheckBox, OddsCheckBox, ChkE},
                            this);

    auto *choices = new QVBoxLayout;
    auto *season = new QHBoxLayout;
    season->addWidget(PeriodLabel);
    season->addWidget(PeriodCombo, 1);
    choices->addLayout(season);
    choices->addWidget(DiorgLabel);
    choices->addWidget(DiorgListBox, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(BtnSAve);
    listButtons->addWidget(BtnLoad);
    choices->addLayout(listButtons);

    auto *options = new QVBoxLayout;
    options->addWidget(KindGroup);
    options->addWidget(LanguageGroup);
    options->addWidget(NumberGroup);
    options->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *columns = new QHBoxLayout;
    columns->addLayout(choices, 1);
    columns->addLayout(options);
    // Aligned to the top, the content group keeps its natural height instead of stretching to the
    // height of the list column.
    columns->addWidget(ContentGroup, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // A fixed dialog border: the dialog keeps the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TMassSaveForm::Season() const
{
    // Not checked against the list, so a typed season that has no competitions simply gives an
    // empty list.
    return PeriodCombo->currentText();
}

QStringList TMassSaveForm::TickedCompetitions() const
{
    QStringList names;
    for (int i = 0; i < DiorgListBox->count(); ++i) {
        if (DiorgListBox->item(i)->checkState() == Qt::Checked)
            names.append(DiorgListBox->item(i)->text());
    }
    return names;
}

bool TMassSaveForm::LanguageTicked(TExportLanguage language) const
{
    return tav::shared::LanguageTicked(language, CheckBoxGR, CheckBoxEn, CheckBoxIt);
}

tav::report::TExportOptions TMassSaveForm::ExportOptions(const QString &fileName) const
{
    tav::report::TExportOptions options = tav::shared::ExportOptions(
        CheckBoxGR, CheckBoxEn, CheckBoxIt, CheckBoxTxt, CheckBoxHtm, CheckBoxDoc, fileName);
    // The numbering is the one choice the shared helper does not cover, so it is set afterwards.
    options.NumberedPages = NumberedPages();
    return options;
}

bool TMassSaveForm::NumberedPages() const
{
    // True only when the "1, 2, 3" button (id 1) is checked. checkedId is -1 when no button is
    // checked, which also gives false.
    return NumberButtons->checkedId() == 1;
}

void TMassSaveForm::FormCreate()
{
    // Taken before the clear, which would otherwise lose the chosen or typed season.
    const QString chosen = PeriodCombo->currentText();
    const QStringList seasons =
        ListTexts({QStringLiteral("Select Periodos from Periodos order by Periodos.Periodos desc")});
    {
        // Blocking the combo's signals stops the clear and refill from running FillCompetitions
        // several times over. The single call below then fills the list once, for the final
        // season.
        const QSignalBlocker quiet(PeriodCombo);
        PeriodCombo->clear();
        PeriodCombo->addItems(seasons);
        // A season chosen or typed before stays; otherwise the newest.
        if (!chosen.isEmpty())
            PeriodCombo->setCurrentText(chosen);
        else if (!seasons.isEmpty())
            PeriodCombo->setCurrentIndex(0);
    }
    // Runs after the blocker is gone and after the season is set, so the competitions match the
    // season shown.
    FillCompetitions();
}

void TMassSaveForm::FillCompetitions()
{
    // The season goes in as a parameter: a typed quote must not change the statement.
    const QStringList names = ListTexts({QStringLiteral("Select GrName from Kathgories, Diorganvseis"),
                                         QStringLiteral("where Diorganvseis.Katno=kathgories.katno and"),
                                         QStringLiteral("diorganvseis.periodos = :Periodos"),
                                         QStringLiteral("order by Kathgories.GrName")},
                                        QStringLiteral("Periodos"), Season());
    // Filled with the default of 0, so every competition starts unticked. Ticks come afterwards
    // from FormShow or LoadList, and changing the season drops the ticks the user set.
    FillCheckList(*DiorgListBox, names);
    // Makes the first competition the current row, so keyboard navigation starts there.
    if (DiorgListBox->count() > 0)
        DiorgListBox->setCurrentRow(0);
}

void TMassSaveForm::PeriodComboChange()
{
    // Errors are shown instead of leaving the signal handler. If the query fails, ListTexts throws
    // before FillCheckList runs, so the list keeps its previous competitions.
    ShowingErrors([this] { FillCompetitions(); });
}

void TMassSaveForm::UntickAll()
{
    for (int i = 0; i < DiorgListBox->count(); ++i)
        DiorgListBox->item(i)->setCheckState(Qt::Unchecked);
}

void TMassSaveForm::FormShow()
{
    // The lists are read afresh at every show, so seasons and competitions added since count.
    ShowingErrors([this] { FormCreate(); });
    // Clears any ticks left from the last showing, for the case where FormCreate failed and the
    // list was not refilled.
    UntickAll();
    const TRegIniFile registry(kKey);
    // The presence of the names entry decides the path. Once that entry exists the positions are
    // ignored, even if none of the names matches the current list.
    if (registry.ValueExists(kSection, kCheckedNames)) {
        const QStringList names =
            registry.ReadString(kSection, kCheckedNames, QString()).split(kNameSeparator, Qt::SkipEmptyParts);
        for (int i = 0; i < DiorgListBox->count(); ++i) {
            if (names.contains(DiorgListBox->item(i)->text()))
                DiorgListBox->item(i)->setCheckState(Qt::Checked);
        }
        // Ends here so that the positions do not add ticks on top of the names.
        return;
    }
    // Ticks kept by position only: whatever stands there now is ticked.
    for (const QString &text : registry.ReadString(kSection, kChecked, QString()).split(QLatin1Char(','))) {
        // A string such as "0, 2,x,7" on a list of five ticks rows 0 and 2. "x" fails toInt and 7
        // is out of range. An absent entry reads as an empty string, which also ticks nothing.
        bool whole = false;
        const int position = text.trimmed().toInt(&whole);
        if (whole && position >= 0 && position < DiorgListBox->count())
            DiorgListBox->item(position)->setCheckState(Qt::Checked);
    }
}

void TMassSaveForm::showEvent(QShowEvent *event)
{
    // A restore after minimising is no new opening.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TMassSaveForm::BitBtn1Click()
{
    // Positions are written alongside the names, keeping the Checked entry in step with the ticks.
    QStringList positions;
    for (int i = 0; i < DiorgListBox->count(); ++i) {
        if (DiorgListBox->item(i)->checkState() == Qt::Checked)
            positions.append(QString::number(i));
    }
    const bool stored = ShowingErrors([&] {
        TRegIniFile registry(kKey);
        registry.WriteString(kSection, kChecked, positions.join(QLatin1Char(',')));
        registry.WriteString(kSection, kCheckedNames, TickedCompetitions().join(kNameSeparator));
    });
    // When writing fails the error is shown and the dialog stays open, so the user can try OK
    // again or cancel.
    if (stored)
        done(mrOk);
}

void TMassSaveForm::reject()
{
    done(mrCancel);
}

void TMassSaveForm::SaveList(const QString &path) const
{
    // Called under ShowingErrors from BtnSAveClick, so errors from writing reach the user there.
    WriteTextLines(path, TickedCompetitions());
}

void TMassSaveForm::LoadList(const QString &path)
{
    const QStringList lines = ReadTextLines(path);
    UntickAll();
    QStringList items;
    for (int i = 0; i < DiorgListBox->count(); ++i)
        items.append(DiorgListBox->item(i)->text());
    // Rows come from matching the file's lines against the item texts now in the list. A line that
    // names no item ticks nothing.
    for (const int row : ListedRows(lines, items))
        DiorgListBox->item(row)->setCheckState(Qt::Checked);
}

void TMassSaveForm::BtnSAveClick()
{
    ShowingErrors([this] {
        // The dialog opens in the lists folder each time. It proposes the name of the list last
        // loaded, and no name before any load.
        SaveDialog1->setDirectory(tav::report::ListsFolder());
        SaveDialog1->selectFile(lastListName_);
        // A dialog that is cancelled, or that picks no file, saves nothing.
        if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
            return;
        SaveList(SaveDialog1->selectedFiles().constFirst());
    });
}

void TMassSaveForm::BtnLoadClick()
{
    ShowingErrors([this] {
        OpenDialog1->setDirectory(tav::report::ListsFolder());
        if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
            return;
        const QString path = OpenDialog1->selectedFiles().constFirst();
        // Only the file name is kept, since the next save opens in ListsFolder anyway.
        lastListName_ = QFileInfo(path).fileName();
        LoadList(path);
    });
}

TMassSaveForm *MassSaveForm()
{
    static TMassSaveForm *form = nullptr;
    // The same single static instance pattern as FileSaveForm: the pointer persists and is handed
    // to LongLived with a factory.
    return LongLived(form, [] { return new TMassSaveForm; });
}
