/*
 * An editor for competitions and their teams, working on the data module's shared tables: the
 * search bar and navigator move dsDiorganvseis, the middle panel edits the current competition's
 * fields, and the grid edits POmades. While it is open it sets CompetitionEditorOpen, and every
 * scroll or reload of the competitions makes FollowCompetition move the category, season and
 * country lists to the competition's values. Choosing a country narrows Omades and Kathgories by
 * filter and reopens POmades; ShowAllCategories takes the category filter off again. Closing asks
 * whether to store pending edits, cancels what is left, and the window deletes itself.
 */
#include "editors/ui/diorganvsh_form.h"

#include "data/competition_choice.h"
#include "data/data_module.h"
#include "editors/diorganvsh_delete.h"
#include "editors/pending_edit.h"
#include "editors/ui/dataset_parts.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/db_radio_group.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace tav::data;

using namespace tav::editors;

namespace {

const QString kDiorganvshCaption = QStringLiteral("Διοργανώσεις");
const QString kSearch = QStringLiteral("Αναζήτηση :");
const QString kDeleteButton = QStringLiteral("Διαγραφή Διοργάνωσης");
const QString kDeleteQuestion = QStringLiteral("ΝΑ ΔΙΑΓΡΑΨΩ ΤΗΝ ΔΙΟΡΓΑΝΩΣΗ;");
const QString kDeleteCaption = QStringLiteral("ΕΠΙΒΕΒΑΙΩΣΗ");
const QString kCategory = QStringLiteral("Κατηγορία");
const QString kTeamCount = QStringLiteral("Αρ. Ομάδων :");
const QString kWinPoints = QStringLiteral("Βαθμοί Νίκης");
const QString kDrawPoints = QStringLiteral("Βαθμοί Ισοπαλίας");
const QString kLossPoints = QStringLiteral("Βαθμοί Ήττας");
const QString kDiorganvshSeason = QStringLiteral("Περίοδος");
const QString kPromoted = QStringLiteral("Προβιβάζονται :");
const QString kRelegated = QStringLiteral("Υποβιβάζονται :");
const QString kFileName = QStringLiteral("Όνομα αρχείου :");
const QString kRounds = QStringLiteral("Αρ. Γύρων :");
const QString kChampions = QStringLiteral("Πρωταθλητές :");
const QString kCountry = QStringLiteral("Κράτος");
const QString kType = QStringLiteral("Τύπος Διοργάνωσης");
const QString kLeague = QStringLiteral("Πρωτάθλημα");
const QString kCup = QStringLiteral("Κύπελο");
const QString kEnglishName = QStringLiteral("Λατινική Ονομασία");
const QString kConfirmSave = QStringLiteral("Θέλετε να αποθηκεύσετε τις αλλαγές;");

struct TDiorganvshColumn
{
    const char *field;
    const char *caption;
    int width;
};
const TDiorganvshColumn kTeamColumns[] = {
    {"TeamName", "Ομάδες", 220},
    {"GrName", "Ελληνική Ονομασία", 150},
    {"EnName", "Λατινική Ονομασία", 150},
    {"Timvria", "Τιμωρία", 56},
    {"Isxys", "Ισχύς", 0},
};

const QString kDNo = QStringLiteral("DNo");
const QString kKatNo = QStringLiteral("KatNo");
const QString kKratos = QStringLiteral("Kratos");
const QString kKratosNo = QStringLiteral("KratosNo");
const QString kPeriodos = QStringLiteral("Periodos");
const QString kTeamNo = QStringLiteral("TeamNo");
const QString kTeamColumn = QStringLiteral("TeamName");
const QString kEnName = QStringLiteral("EnName");
const QString kRecNo = QStringLiteral("RecNo");

// Radio item indices, matching the values "0" and "1" stored in Typos.
constexpr int kLeagueItem = 0;
constexpr int kCupItem = 1;
// A league's rounds are kept from 2 to 4; a cup's are not checked.
constexpr int kFewestLeagueRounds = 2;
constexpr int kMostLeagueRounds = 4;

// Neither navigator has a delete button: competitions are deleted only through BitBtn1, with its
// question.
const TButtonSet kNavigatorButtons{nbFirst, nbPrior, nbNext,   nbLast,   nbInsert,
                                   nbEdit,  nbPost,  nbCancel, nbRefresh};

// The open window, if any: the QPointer turns null once the window deletes itself on close.
QPointer<TDiorganvshForm> &OpenDiorganvshForm()
{
    static QPointer<TDiorganvshForm> form;
    return form;
}

// "Field=value" for an integer field; a record without the value matches no record.
QString IntegerFilter(const QString &name, const TDataSet &dataSet, const QString &field)
{
    const TField *source = dataSet.Active() ? dataSet.FindField(field) : nullptr;
    const bool known = source && !source->IsNull();
    // e.g. name "KratosNo" with 7 in the record's field gives "KratosNo=7"; a closed table, a
    // missing field or a null value gives "KratosNo=null".
    return name + QLatin1Char('=') + (known ? QString::number(source->AsInteger()) : QStringLiteral("null"));
}

void SetFilter(TDataSet &dataSet, const QString &filter)
{
    dataSet.SetFilter(filter);
    dataSet.SetFiltered(true);
}

// A closed list is reopened so that it reads its records again.
void Reopen(TDataSet &dataSet)
{
    if (dataSet.Active())
        dataSet.Close();
    dataSet.Open();
}

// Moves a list to the record whose key equals the value, when there is one.
void LocateValue(TDataSet &list, const QString &key, const QVariant &value)
{
    // A closed list or a null value leaves the list where it is; a Locate that finds nothing is
    // not reported.
    if (list.Active() && !value.isNull())
        list.Locate(key, {value});
}

TDBEdit *FieldEdit(QWidget *parent, TDataSource *source, const char *field)
{
    auto *edit = new TDBEdit(parent);
    edit->SetDataSource(source);
    edit->SetDataField(QString::fromUtf8(field));
    return edit;
}

TDBLookupComboBox *LookupCombo(QWidget *parent, TDataSource *list, const QString &key, const QString &shown,
                               TDataSource *data, const QString &field)
{
    auto *combo = new TDBLookupComboBox(parent);
    combo->SetListSource(list);
    combo->SetKeyField(key);
    combo->SetListField(shown);
    combo->SetDataSource(data);
    combo->SetDataField(field);
    return combo;
}

TDBNavigator *Navigator(QWidget *parent, TDataSource *source)
{
    auto *navigator = new TDBNavigator(parent);
    navigator->SetDataSource(source);
    navigator->SetVisibleButtons(kNavigatorButtons);
    navigator->SetShowHint(true);
    return navigator;
}

void AddRow(QGridLayout *grid, int row, int column, const QString &caption, QWidget *control)
{
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, column);
    grid->addWidget(control, row, column + 1);
}

} // namespace

TDiorganvshForm::TDiorganvshForm(QWidget *parent)
    : QWidget(parent), Panel1(new QFrame(this)), Label1(new QLabel(kSearch, Panel1)),
      DBLookupComboBox3(nullptr), DBNavigator(nullptr), BitBtn1(new QPushButton(kDeleteButton, Panel1)),
      Panel2(new QFrame(this)), Panel3(new QFrame(this)), DBGrid1(new TDBGrid(Panel3)),
      N1(new QAction(kEnglishName, this)), DBNavigator1(nullptr)
{
    setObjectName(QStringLiteral("DiorganvshForm"));
    setWindowTitle(kDiorganvshCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    OpenDiorganvshForm() = this;

    TTavrolinDM &dm = TavrolinDM();
    dsKathgories = ListSource(this, dm.Kathgories);
    dsPeriodos = ListSource(this, dm.Periodos);
    DataSource1 = ListSource(this, dm.Krath);
    // Not made through ListSource, so SetAutoEdit(false) is not applied: the team grid edits rows
    // through this source.
    dsPOmades = new TDataSource(this);
    dsPOmades->SetDataSet(&dm.POmades);

    // The panels are built only after the data sources exist, because their controls bind to them.
    BuildSearchBar();
    BuildCompetitionPanel();
    BuildTeamsPanel();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(Panel3, 1);

    // Both a move and a reload of the competitions bring the lists into line with the competition
    // shown; a changed field of a team row goes to FollowTeam.
    connect(&dm.dsDiorganvseis, &TDataSource::Scrolled, this, &TDiorganvshForm::FollowCompetition);
    connect(&dm.dsDiorganvseis, &TDataSource::DataSetChanged, this, &TDiorganvshForm::FollowCompetition);
    connect(dsPOmades, &TDataSource::DataChanged, this, &TDiorganvshForm::FollowTeam);
}

TDiorganvshForm::~TDiorganvshForm()
{
    // Also runs when the window is deleted without a close event, so the flag is cleared and the
    // category filter dropped even then.
    TavrolinDM().CompetitionEditorOpen = false;
    ShowAllCategories();
}

void TDiorganvshForm::BuildSearchBar()
{
    TTavrolinDM &dm = TavrolinDM();
    // The search box keeps its own choice: choosing moves the competitions to it.
    DBLookupComboBox3 =
        LookupCombo(Panel1, &dm.dsDiorganvseis, kDNo, QStringLiteral("Onomasia"), nullptr, {});
    DBLookupComboBox3->setMinimumWidth(260);
    DBNavigator = Navigator(Panel1, &dm.dsDiorganvseis);
    // Every navigator click is passed on; DBNavigatorClick acts only on moves, Post and Cancel.
    DBNavigator->OnClick = [this](TNavigateBtn button) { DBNavigatorClick(button); };
    auto *bar = new QHBoxLayout(Panel1);
    bar->addWidget(Label1);
    bar->addWidget(DBLookupComboBox3);
    bar->addWidget(DBNavigator);
    bar->addWidget(BitBtn1);
    bar->addStretch();
    connect(BitBtn1, &QPushButton::clicked, this, &TDiorganvshForm::BitBtn1Click);
}

void TDiorganvshForm::BuildCompetitionPanel()
{
    TDataSource *competition = &TavrolinDM().dsDiorganvseis;
    DBLookupComboBox1 =
        LookupCombo(Panel2, dsKathgories, kKatNo, QStringLiteral("GrName"), competition, kKatNo);
    EditOmadesNo = FieldEdit(Panel2, competition, "Omades");
    EditBauNikhs = FieldEdit(Panel2, competition, "Nikh");
    EditBauIsop = FieldEdit(Panel2, competition, "Isop");
    EditBauHttas = FieldEdit(Panel2, competition, "Htta");
    // The season combo is keyed and shown by Periodos, and writes it into the competition's
    // Periodos.
    DBLookupComboBox2 = LookupCombo(Panel2, dsPeriodos, kPeriodos, kPeriodos, competition, kPeriodos);
    DBEdit1 = FieldEdit(Panel2, competition, "OmadesUp");
    DBEdit2 = FieldEdit(Panel2, competition, "OmadesDn");
    DBEdit3 = FieldEdit(Panel2, competition, "FileName");
    DBEdit4 = FieldEdit(Panel2, competition, "Rounds");
    DBEdit5 = FieldEdit(Panel2, competition, "Champions");
    DBLookupComboBox4 =
        LookupCombo(Panel2, DataSource1, kRecNo, QStringLiteral("Name"), competition, kKratosNo);
    DBRadioGroup1 = new TDBRadioGroup(Panel2);
    DBRadioGroup1->setTitle(kType);
    DBRadioGroup1->SetItems({kLeague, kCup});
    // The radio group stores "0" for a league and "1" for a cup in the competition's Typos.
    DBRadioGroup1->SetValues({QStringLiteral("0"), QStringLiteral("1")});
    DBRadioGroup1->SetColumns(2);
    DBRadioGroup1->SetDataSource(competition);
    DBRadioGroup1->SetDataField(QStringLiteral("Typos"));

    auto *grid = new QGridLayout(Panel2);
    AddRow(grid, 0, 0, kCategory, DBLookupComboBox1);
    AddRow(grid, 1, 0, kTeamCount, EditOmadesNo);
    AddRow(grid, 2, 0, kWinPoints, EditBauNikhs);
    AddRow(grid, 3, 0, kDrawPoints, EditBauIsop);
    AddRow(grid, 4, 0, kLossPoints, EditBauHttas);
    AddRow(grid, 5, 0, kDiorganvshSeason, DBLookupComboBox2);
    AddRow(grid, 0, 2, kPromoted, DBEdit1);
    AddRow(grid, 1, 2, kRelegated, DBEdit2);
    AddRow(grid, 2, 2, kFileName, DBEdit3);
    AddRow(grid, 3, 2, kRounds, DBEdit4);
    AddRow(grid, 4, 2, kChampions, DBEdit5);
    AddRow(grid, 5, 2, kCountry, DBLookupComboBox4);
    grid->addWidget(DBRadioGroup1, 6, 0, 1, 4);
    grid->setColumnStretch(4, 1);

    // These count fields take digits and backspace only; the draw and loss points, the file name
    // and the country are not in the list.
    for (TDBEdit *digits : {EditOmadesNo, EditBauNikhs, DBEdit1, DBEdit2, DBEdit4, DBEdit5})
        digits->OnKeyPress = [this](QChar &key) { DBEdit4KeyPress(key); };
    DBEdit4->OnChange = [this] { DBEdit4Change(); };
    DBLookupComboBox1->OnClick = [this] { DBLookupComboBox1Click(); };
    DBLookupComboBox4->OnClick = [this] { DBLookupComboBox4Click(); };
    DBRadioGroup1->OnChange = [this] { DBRadioGroup1Change(); };
    // The competition the window opens on may already be shown: the country box follows its type
    // from the start, not only from the first change.
    DBRadioGroup1Change();
}

void TDiorganvshForm::BuildTeamsPanel()
{
    DBGrid1->SetDataSource(dsPOmades);
    for (const TDiorganvshColumn &entry : kTeamColumns) {
        TColumn &column = DBGrid1->Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        column.Title.Caption = QString::fromUtf8(entry.caption);
        column.Width = entry.width;
    }
    DBGrid1->OnCellClick = [this](TColumn &column) { DBGrid1CellClick(column); };
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(N1);
    connect(N1, &QAction::triggered, this, &TDiorganvshForm::N1Click);
    DBNavigator1 = Navigator(Panel3, dsPOmades);
    // The teams show in the order they were entered: a new one is typed in at the end.
    DBNavigator1->SetInsertAppends(true);
    auto *layout = new QVBoxLayout(Panel3);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
}

void TDiorganvshForm::FormShow()
{
    TTavrolinDM &dm = TavrolinDM();
    // Set before the tables open; FormClose and the destructor clear it again.
    dm.CompetitionEditorOpen = true;
    try {
        for (TDataSet *table : std::initializer_list<TDataSet *>{&dm.Omades, &dm.Krath, &dm.Kathgories,
                                                                 &dm.Periodos, &dm.Diorganvseis})
            OpenIfClosed(*table);
        dm.Diorganvseis.EnableControls();
        // POmades is ordered by the index "diar" before it is opened.
        dm.POmades.SetIndexName(QStringLiteral("diar"));
        OpenIfClosed(dm.POmades);
        dm.POmades.EnableControls();
        OpenIfClosed(dm.Agvnes);
        // The window opens on the competition chosen last, when it still exists.
        tav::data::Choose(dm, tav::data::CurrentChoice());
        FollowCompetition();
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorganvshForm::FollowCompetition()
{
    TTavrolinDM &dm = TavrolinDM();
    TTable &competition = dm.Diorganvseis;
    // Only a browsed competition is followed: while one is inserted or edited, the lists keep what
    // the user picked.
    if (!competition.Active() || competition.State() != TDataSetState::dsBrowse)
        return;
    // The country's categories were offered while the competition was edited; the competition
    // now shown has its category among all of them.
    ShowAllCategories();
    // With no competition, the lists stay where they were.
    if (competition.IsEmpty())
        return;
    LocateValue(dm.Kathgories, kKatNo, competition.FieldByName(kKatNo).Value());
    LocateValue(dm.Periodos, kPeriodos, competition.FieldByName(kPeriodos).Value());
    LocateValue(dm.Krath, kRecNo, competition.FieldByName(kKratosNo).Value());
}

void TDiorganvshForm::ShowAllCategories()
{
    TTable &categories = TavrolinDM().Kathgories;
    // Nothing to undo when there is no filter text and filtering is off.
    if (categories.Filter().isEmpty() && !categories.Filtered())
        return;
    try {
        // Filtering is switched off before the text is cleared.
        categories.SetFiltered(false);
        categories.SetFilter(QString());
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorganvshForm::FollowTeam(TField *field)
{
    // Only a change of TeamNo matters; a call with no field or for another field does nothing.
    if (!field || field->FieldName().compare(kTeamNo, Qt::CaseInsensitive) != 0)
        return;
    TTavrolinDM &dm = TavrolinDM();
    try {
        // The team list is moved to the chosen team before the data module's handler runs on the
        // team row.
        LocateValue(dm.Omades, kTeamNo, field->Value());
        dm.POmadesTeamChosen(dm.POmades);
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorganvshForm::DBLookupComboBox1Click()
{
    TTavrolinDM &dm = TavrolinDM();
    // Only while a new competition is typed in does a category preset the type, from the current
    // category record's Typos; a null Typos gives -1, no choice.
    if (dm.Diorganvseis.State() != TDataSetState::dsInsert)
        return;
    const TField &typos = dm.Kathgories.FieldByName(QStringLiteral("Typos"));
    DBRadioGroup1->SetItemIndex(typos.IsNull() ? -1 : typos.AsInteger());
}

void TDiorganvshForm::DBLookupComboBox4Click()
{
    TTavrolinDM &dm = TavrolinDM();
    try {
        // The teams are filtered by the country of the category still current, before the category
        // list is narrowed to the chosen country.
        SetFilter(dm.Omades, IntegerFilter(kKratosNo, dm.Kathgories, kKratos));
        // The category list offers only the chosen country's categories.
        SetFilter(dm.Kathgories, IntegerFilter(kKratos, dm.Krath, kRecNo));
        Reopen(dm.POmades);
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorganvshForm::DBNavigatorClick(TNavigateBtn Button)
{
    TTavrolinDM &dm = TavrolinDM();
    // Moves are the four cursor buttons; Insert, Edit and Refresh do nothing here.
    const bool moved = Button == nbFirst || Button == nbPrior || Button == nbNext || Button == nbLast;
    // A new competition narrows the teams to none while it is typed in; once it is stored (or
    // given up) the competition shown gets its own teams again, as a move gives them.
    const bool settled = (Button == nbPost || Button == nbCancel) &&
                         dm.Diorganvseis.State() == TDataSetState::dsBrowse && !dm.Diorganvseis.IsEmpty();
    if (!moved && !settled)
        return;
    try {
        if (settled) {
            dm.DiorganvseisAfterScroll(dm.Diorganvseis);
            FollowCompetition();
        }
        ShowCompetitionTeams();
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorganvshForm::ShowCompetitionTeams()
{
    TTavrolinDM &dm = TavrolinDM();
    // e.g. a category with Kratos 3 leaves only teams with KratosNo=3; with no category every team
    // is filtered out.
    SetFilter(dm.Omades, IntegerFilter(kKratosNo, dm.Kathgories, kKratos));
    Reopen(dm.POmades);
}

void TDiorganvshForm::DBRadioGroup1Change()
{
    // The country is open only for a cup (item 1); a league or no choice (-1) disables it.
    DBLookupComboBox4->setEnabled(DBRadioGroup1->ItemIndex() == kCupItem);
}

void TDiorganvshForm::DBEdit4Change()
{
    // Rounds are checked only for a league: e.g. "7" or "1" becomes "2", "3" stays, and text that
    // is not a number is emptied.
    if (DBRadioGroup1->ItemIndex() != kLeagueItem)
        return;
    const QString text = DBEdit4->Text();
    bool number = false;
    const int rounds = text.toInt(&number);
    if (!number) {
        if (!text.isEmpty())
            DBEdit4->SetText(QString());
        return;
    }
    if (rounds < kFewestLeagueRounds || rounds > kMostLeagueRounds)
        DBEdit4->SetText(QString::number(kFewestLeagueRounds));
}

void TDiorganvshForm::DBEdit4KeyPress(QChar &Key)
{
    // Backspace and 0 to 9 pass; any other key is set to a null QChar.
    if (Key != QLatin1Char('\b') && (Key < QLatin1Char('0') || Key > QLatin1Char('9')))
        Key = QChar();
}

void TDiorganvshForm::DBGrid1CellClick(TColumn &column)
{
    TTavrolinDM &dm = TavrolinDM();
    if (!dm.POmades.Active())
        return;
    // A row still without its team, refused for that, is clicked to pick the team: the team list
    // opens on the click.
    const bool editing =
        dm.POmades.State() == TDataSetState::dsInsert || dm.POmades.State() == TDataSetState::dsEdit;
    // All three must hold: the row is being inserted or edited, its TeamNo is still null, and the
    // click is in the TeamName column.
    if (editing && dm.POmades.FieldByName(kTeamNo).IsNull() &&
        column.FieldName().compare(kTeamColumn, Qt::CaseInsensitive) == 0) {
        DBGrid1->DropDownEditor();
        return;
    }
    // Otherwise the team list follows the clicked row's team.
    if (!dm.POmades.IsEmpty())
        LocateValue(dm.Omades, kTeamNo, dm.POmades.FieldByName(kTeamNo).Value());
}

void TDiorganvshForm::N1Click()
{
    TTavrolinDM &dm = TavrolinDM();
    try {
        OpenIfClosed(dm.Omades);
        // Copies the current team's EnName from Omades into the team row; it stops without a
        // message when there is no row, the team is not in Omades, or Edit fails.
        if (!dm.POmades.Active() || dm.POmades.IsEmpty())
            return;
        if (!dm.Omades.Locate(kTeamNo, {dm.POmades.FieldByName(kTeamNo).Value()}))
            return;
        if (!dm.POmades.Edit())
            return;
        // The row is left in editing, to be stored with the navigator or on close.
        dm.POmades.FieldByName(kEnName).SetValue(dm.Omades.FieldByName(kEnName).Value());
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

void TDiorganvshForm::BitBtn1Click()
{
    TTavrolinDM &dm = TavrolinDM();
    TTable &competitions = dm.Diorganvseis;
    const bool inserting = competitions.State() == TDataSetState::dsInsert;
    // Nothing to delete with a closed table, or an empty one unless a new competition is being
    // typed in.
    if (!competitions.Active() || (competitions.IsEmpty() && !inserting))
        return;
    // The second button, No, is the default, so Enter does not delete.
    if (ApplicationMessageBox(kDeleteQuestion, kDeleteCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    // The competition on the screen is the one deleted. One being typed in is not stored yet: it
    // is dropped, and the competition the cursor goes back to stays.
    if (Editing(competitions))
        competitions.Cancel();
    if (inserting) {
        try {
            // After the cancel the cursor is on a stored competition, whose lists and teams are
            // refreshed as after a move.
            dm.DiorganvseisAfterScroll(competitions);
            FollowCompetition();
            ShowCompetitionTeams();
        } catch (const Exception &error) {
            MessageDlg(error.Message(), mtError, {mbOK});
        }
        return;
    }
    // Read after any edit was cancelled, so this is the stored record's key; a null key deletes
    // nothing.
    const QVariant dNo = competitions.FieldByName(kDNo).Value();
    if (dNo.isNull())
        return;
    try {
        DeleteCompetition(TavrolinDM(), dNo);
        // The competitions are read again so the deleted one leaves the list.
        competitions.Refresh();
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
}

bool TDiorganvshForm::FormCloseQuery()
{
    TTavrolinDM &dm = TavrolinDM();
    const QList<TDataSet *> tables{&dm.POmades, &dm.Diorganvseis};
    bool changed = false;
    try {
        for (TDataSet *table : tables) {
            table->UpdateRecord();
            changed = changed || (Editing(*table) && table->Modified());
        }
        // With nothing changed no question is asked and No is taken, which cancels any editing;
        // Cancel or closing the message keeps the window open.
        const int answer = changed ? MessageDlg(kConfirmSave, mtConfirmation, mbYesNoCancel) : mrNo;
        if (answer != mrYes && answer != mrNo)
            return false;
        const bool store = answer == mrYes;
        // The teams are handled before the competition, in the order of the list above.
        for (TDataSet *table : tables) {
            if (!Editing(*table))
                continue;
            if (!store || !table->Modified())
                table->Cancel();
            // A record that cannot be stored stays as typed, with the window, for correction.
            else if (!dm.PostConfirmed(*table))
                return false;
        }
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return false;
    }
    return true;
}

void TDiorganvshForm::FormClose()
{
    TTavrolinDM &dm = TavrolinDM();
    // Nobody could store what is left half typed once the window is gone.
    for (TDataSet *table : std::initializer_list<TDataSet *>{&dm.POmades, &dm.Diorganvseis})
        if (Editing(*table))
            table->Cancel();
    ShowAllCategories();
    dm.CompetitionEditorOpen = false;
    emit Closed();
}

void TDiorganvshForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TDiorganvshForm::closeEvent(QCloseEvent *event)
{
    // A refused close keeps the window open with its edits.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

TDiorganvshForm *DiorganvshForm()
{
    // Null when no competitions editor is open.
    return OpenDiorganvshForm();
}
