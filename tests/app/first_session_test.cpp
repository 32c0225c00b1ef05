// A new user's first session, from the first start on a fresh program folder to the deletion of the
// competition, through the windows the menu opens and their handlers. Every message box is
// answered by the recorder.

#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "app/user_steps.h"
#include "support/qstring_printer.h"

#include "analysis/ui/baum_form.h"
#include "analysis/ui/baum_form_date.h"
#include "editors/ui/agvnes_form.h"
#include "editors/ui/agvnes_form1.h"
#include "editors/ui/diorg_show_form.h"
#include "editors/ui/diorganvsh_form.h"
#include "editors/ui/kat_edit_form.h"
#include "editors/ui/krath_form.h"
#include "editors/ui/omades_form.h"
#include "editors/ui/period_form.h"
#include "platform/core/registry.h"
#include "platform/db/database.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/db_lookup_list.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/up_down_edit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace tav::app;

namespace {

// Names typed during the session and then looked up in combos and queries. The team editor starts
// on Country, and Cyprus is the item one step below it.
const QString Country = QStringLiteral("Ελλάδα");
const QString Category = QStringLiteral("Α' ΕΘΝΙΚΗ");
const QString Season = QStringLiteral("2005-06");
const QString Cyprus = QStringLiteral("Κύπρος");
// These texts are compared exactly with what the recorder captured. Any change of wording or
// punctuation in the program's messages must be copied here, including the space before the comma
// in TeamLimitReached.
const QString EnglishNameRequired = QStringLiteral("Πρέπει να καταχωρήσετε και το αγγλικό όνομα.");
const QString TeamExists = QStringLiteral("Η Ομάδα αυτή υπάρχει!");
const QString TeamLimitReached =
    QStringLiteral("Δεν μπορείτε να καταχωρήσετε άλλη ομάδα ,έχετε καλύψει τον αριθμό ομάδων που δηλώσατε.");
const QString ConfirmSave = QStringLiteral("Θέλετε να αποθηκεύσετε τις αλλαγές;");
const QString ConfirmDelete = QStringLiteral("ΝΑ ΔΙΑΓΡΑΨΩ ΤΗΝ ΔΙΟΡΓΑΝΩΣΗ;");

// Clicks the grid's cell, opens its editor with F2 and the editor's drop-down list with a click,
// goes down the list to the item showing the text and takes it with Return, and writes the choice
// into the cell with Return. The texts the list offered come back.
QStringList PickFromDropDown(TDBGrid *grid, int column, const QString &text)
{
    // The click goes to the centre of the cell in the grid's current row. It moves the current
    // index to the wanted column without leaving the row being inserted.
    const QRect cell = grid->visualRect(grid->model()->index(grid->Row(), column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(grid, Qt::Key_F2);
    QComboBox *editor = nullptr;
    // The last visible combo box is taken as the editor. Hidden ones are skipped in case a closed
    // editor is still a child of the viewport.
    for (QComboBox *shown : grid->viewport()->findChildren<QComboBox *>())
        if (shown->isVisible())
            editor = shown;
    if (!editor) {
        ADD_FAILURE() << "no drop-down list in column " << column;
        return {};
    }
    QStringList offered;
    for (int item = 0; item < editor->count(); ++item)
        offered.append(editor->itemText(item));
    QTest::mouseClick(editor, Qt::LeftButton);
    QAbstractItemView *list = editor->view();
    EXPECT_TRUE(list->isVisible()) << "the list drops down";
    const int row = editor->findText(text);
    EXPECT_GE(row, 0) << text.toStdString() << " is offered";
    // Each Down moves the list's current item one row. The loop stops once it reaches the wanted
    // row, after at most row+1 presses. Example: current 0 and target 2 take two presses, and the
    // third pass stops.
    for (int step = 0; step <= row && list->currentIndex().row() != row; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(editor->currentText(), text);
    // The first Return only took the item and closed the list. This second one commits the combo's
    // text into the cell and ends the edit.
    QTest::keyClick(editor, Qt::Key_Return);
    // Posted events from the commit are delivered before the edit mode is checked. Otherwise the
    // check could run before the grid has acted on them.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(grid->EditorMode()) << "Return ends the edit of the cell";
    // Pending deferred deletions are flushed, so an editor scheduled for deletion is gone before
    // the next call searches the viewport.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return offered;
}

// The key where the start-up selection remembers the competition. NameD, NameP and Agvnistikh sit
// in its "Options" section.
TRegIniFile Options()
{
    return TRegIniFile(QStringLiteral("Software\\Tavrolin\\Diorganvsh"));
}

class FirstSessionTest : public MainWindowTest
{
protected:
    static TTavrolinDM &Dm() { return TavrolinDM(); }

    // Runs the SQL on the program database, binding values to ?1, ?2 and so on.
    static QList<QVariantList> Rows(const QString &sql, const QVariantList &values = {})
    {
        return ::Rows(Dm().TavrolinDb, sql, values);
    }

    static int Count(const QString &sql, const QVariantList &values = {})
    {
        // Takes the first column of the first row. With no rows, value(0) yields an empty list and
        // then a null variant, so the count comes out 0.
        return Rows(sql, values).value(0).value(0).toInt();
    }

    void EnterCountry(const QString &country = Country)
    {
        // Opens the country window from the menu and types the name. Exactly one stored row with
        // that name shows it was posted once.
        QDialog *opened = EnterName(main->Item("N11"), KrathForm, country);
        EXPECT_EQ(opened, KrathForm());
        EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Krath" WHERE "Name" = ?1)", {country}), 1);
    }

    void EnterCategory()
    {
        // The fields are set by column index in the category grid. Column 3 ties the category to
        // Country, so EnterCountry must run first. The stored row expects Typos 0 for the type
        // chosen here.
        QDialog *opened = InModalWindow(main->Item("N9"), [] {
            TKatEditForm *form = KatEditForm();
            form->DBNavigator1->Button(nbInsert)->click();
            form->DBGrid1->Model().SetCellText(0, Category);
            form->DBGrid1->Model().SetCellText(1, QStringLiteral("Super League"));
            form->DBGrid1->Model().SetCellText(3, Country);
            form->DBGrid1->Model().SetCellText(7, QStringLiteral("Πρωτάθλημα"));
            form->DBNavigator1->Button(nbPost)->click();
        });
        EXPECT_EQ(opened, KatEditForm());
        EXPECT_EQ(Rows(R"(SELECT "K"."EnName", "K"."Typos", "C"."Name" FROM "Kathgories" "K" )"
                       R"(JOIN "Krath" "C" ON "C"."RecNo" = "K"."Kratos" WHERE "K"."GrName" = ?1)",
                       {Category}),
                  (QList<QVariantList>{{QStringLiteral("Super League"), 0, Country}}));
    }

    void EnterSeason()
    {
        QDialog *opened = EnterName(main->Item("N5"), PeriodForm, Season);
        EXPECT_EQ(opened, PeriodForm());
        EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Periodos" WHERE "Periodos" = ?1)", {Season}), 1);
    }

    // The five clubs, with a forgotten English name and a club typed twice on the way.
    void EnterTeams()
    {
        // An ASSERT inside the lambda only leaves the lambda, not the test. The team editor must
        // already point at Country, or the clubs would go to another country.
        InModalWindow(main->Item("N3"), [this] {
            TOmadesForm *form = OmadesForm();
            ASSERT_EQ(form->CmbKrath->currentText(), Country);
            auto enter = [form](const QString &name, const QString &enName) {
                form->DBNavigator1->Button(nbInsert)->click();
                form->DBGrid1->Model().SetCellText(0, name);
                form->DBGrid1->Model().SetCellText(1, enName);
                form->DBNavigator1->Button(nbPost)->click();
            };
            enter("Ολυμπιακός", "Olympiakos");
            enter("Παναθηναϊκός", "Panathinaikos");

            messages.Clear();
            enter("ΑΕΚ", "");
            EXPECT_EQ(messages.Texts(), QStringList{EnglishNameRequired});
            // An English name is required: the post is refused with a message and the dataset
            // stays in insert. Filling column 1 and posting again stores the row.
            ASSERT_EQ(Dm().Omades.State(), TDataSetState::dsInsert) << "the typed name waits for its partner";
            form->DBGrid1->Model().SetCellText(1, "AEK");
            form->DBNavigator1->Button(nbPost)->click();

            messages.Clear();
            enter("Ολυμπιακός", "Olympiakos");
            EXPECT_EQ(messages.Texts(), QStringList{TeamExists});
            ASSERT_EQ(Dm().Omades.State(), TDataSetState::dsInsert);
            // The duplicate is refused the same way. Escape drops the pending insert so the next
            // club starts a clean row.
            Key(form->DBGrid1, Qt::Key_Escape);

            enter("Άρης", "Aris");
            enter("ΠΑΟΚ", "PAOK");
        });
        // TeamNo follows the order in which clubs were stored. The refused duplicate takes no
        // number, so PAOK is 5.
        EXPECT_EQ(Rows(R"(SELECT "Name", "TeamNo" FROM "Omades" ORDER BY "TeamNo")"),
                  (QList<QVariantList>{
                      {"Ολυμπιακός", 1}, {"Παναθηναϊκός", 2}, {"ΑΕΚ", 3}, {"Άρης", 4}, {"ΠΑΟΚ", 5}}));
    }

    // A club of Cyprus, entered with the team editor's country choice moved to Cyprus.
    void EnterCypriotClub()
    {
        InModalWindow(main->Item("N3"), [] {
            TOmadesForm *form = OmadesForm();
            // Down moves the country choice one item on. The next line asserts that this lands on
            // Cyprus, so the order of countries matters here.
            QTest::keyClick(form->CmbKrath, Qt::Key_Down);
            ASSERT_EQ(form->CmbKrath->currentText(), Cyprus);
            form->DBNavigator1->Button(nbInsert)->click();
            form->DBGrid1->Model().SetCellText(0, "ΑΠΟΕΛ");
            form->DBGrid1->Model().SetCellText(1, "APOEL");
            form->DBNavigator1->Button(nbPost)->click();
        });
        EXPECT_EQ(
            Rows(R"(SELECT "C"."Name" FROM "Omades" "O" JOIN "Krath" "C" ON "C"."RecNo" = "O"."KratosNo" )"
                 R"(WHERE "O"."Name" = 'ΑΠΟΕΛ')"),
            (QList<QVariantList>{{Cyprus}}));
    }

    // A league of four clubs; the fifth is refused.
    void EnterCompetition()
    {
        // The competitions editor opens as a child of the main window. The main panel stays hidden
        // while it is open and shows again once it closes.
        main->Item("N22")->trigger();
        TDiorganvshForm *form = DiorganvshForm();
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(main->Panel1->isVisible());
        EnterLeague(form);

        for (const char *club : {"Ολυμπιακός", "Παναθηναϊκός", "ΑΕΚ", "Άρης"}) {
            form->DBNavigator1->Button(nbInsert)->click();
            form->DBGrid1->Model().SetCellText(0, QString::fromUtf8(club));
            form->DBNavigator1->Button(nbPost)->click();
            EXPECT_EQ(Dm().POmades.State(), TDataSetState::dsBrowse) << club;
        }
        // The limit applies at the Insert click, before anything is typed. Four clubs were
        // declared in EnterLeague and four are in, so no new row starts.
        messages.Clear();
        form->DBNavigator1->Button(nbInsert)->click();
        EXPECT_EQ(messages.Texts(), QStringList{TeamLimitReached});
        EXPECT_EQ(Dm().POmades.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(LeagueClubs(), (QList<QVariantList>{{"Ολυμπιακός", "Olympiakos"},
                                                      {"Παναθηναϊκός", "Panathinaikos"},
                                                      {"ΑΕΚ", "AEK"},
                                                      {"Άρης", "Aris"}}));
        CloseChild(form);
        EXPECT_EQ(DiorganvshForm(), nullptr);
        EXPECT_TRUE(main->Panel1->isVisible());
    }

    // The league of four clubs, typed into the competition editor's fields.
    void EnterLeague(TDiorganvshForm *form)
    {
        // The clubs count "4" is what later limits the league to four clubs. The stored row shows
        // 4 clubs and 2 rounds for these inputs.
        TypeLeague(*form, Category, Season, "4", "1");
        messages.Clear();
        form->DBNavigator->Button(nbPost)->click();
        ASSERT_EQ(Dm().Diorganvseis.State(), TDataSetState::dsBrowse)
            << messages.Texts().join('\n').toStdString();
        EXPECT_EQ(messages.Texts(), QStringList{ConfirmSave});
        // dNo is read from the record just posted. Every later query of this fixture filters by
        // it.
        dNo = Dm().Diorganvseis.FieldByName("DNo").AsInteger();
        EXPECT_EQ(
            Rows(R"(SELECT "Typos", "Omades", "Rounds", "FileName" FROM "Diorganvseis" WHERE "DNo" = ?1)",
                 {dNo}),
            (QList<QVariantList>{{0, 4, 2, "greece"}}));
    }

    // The league's clubs in the order they were entered, by their names.
    QList<QVariantList> LeagueClubs()
    {
        return Rows(R"(SELECT "GrName", "EnName" FROM "PerOmades" WHERE "DiorNo" = ?1 ORDER BY "RecNo")",
                    {dNo});
    }

    // The start-up selection offers the one competition; OK remembers it.
    void ChooseAtStartUp()
    {
        // After a restart the selection should show the single stored competition and season
        // already chosen. OK writes them, with matchday 0, and leaves the competitions dataset
        // unfiltered and on dNo.
        TSelOptDlg *dialog = SelOptDlg();
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->DBLookupComboBox1->Text(), Category);
        EXPECT_EQ(dialog->DBLookupListBox1->SelectedText(), Season);
        dialog->OKBtnClick();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Options().ReadString("Options", "NameD", "<none>"), Category);
        EXPECT_EQ(Options().ReadString("Options", "NameP", "<none>"), Season);
        EXPECT_EQ(Options().ReadInteger("Options", "Agvnistikh", -1), 0);
        EXPECT_FALSE(Dm().Diorganvseis.Filtered());
        EXPECT_TRUE(Dm().Diorganvseis.Filter().isEmpty());
        EXPECT_EQ(Dm().Diorganvseis.FieldByName("DNo").AsInteger(), dNo);
    }

    // The summary's row of the competition: name, current matchday, its date, highest matchday.
    QStringList SummaryRow()
    {
        // Returns an empty list unless the summary is open with exactly one row, so a wrong
        // summary fails the comparison instead of returning some other row.
        TDiorgShowForm *form = DiorgShowForm();
        if (!form || form->DBGrid1->Model().rowCount() != 1)
            return {};
        // The highest matchday is in the last column, wherever the grid puts it.
        const int last = form->DBGrid1->Columns().Count() - 1;
        return {form->DBGrid1->CellText(0, 0), form->DBGrid1->CellText(0, 1), form->DBGrid1->CellText(0, 2),
                form->DBGrid1->CellText(0, last)};
    }

    // The match list on the remembered competition, at its current matchday.
    TAgvnesForm *ShowMatchList()
    {
        // The match list should open on the competition remembered at start-up. Its two combos are
        // checked against what ChooseAtStartUp stored.
        main->Item("N19")->trigger();
        TAgvnesForm *form = AgvnesForm();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->DiorgCombo->currentText(), Category);
        EXPECT_EQ(form->PeriodCombo->currentText(), Season);
        return form;
    }

    // Types the matches of the matchday into new rows of the match list.
    void EnterFixtures(TAgvnesForm *form, int matchday, const QString &date,
                       const QList<std::pair<const char *, const char *>> &pairs)
    {
        // Matchday, date and time are set in the header fields before inserting. The summary later
        // shows 17/09/2005 as matchday 1's date, so new rows take them.
        form->AgvnEdit->SetText(QString::number(matchday));
        form->EditDate->setText(date);
        form->TimeEdit->setText("17:00");
        for (const auto &[home, away] : pairs) {
            // Pressing Insert while a row is still new stores that row first, as the final list of
            // matches shows. Only the last row is left for the Up key.
            Key(form->DBGrid1, Qt::Key_Insert);
            ASSERT_EQ(Dm().Agvnes.State(), TDataSetState::dsInsert);
            form->DBGrid1->Model().SetCellText(2, QString::fromUtf8(home));
            form->DBGrid1->Model().SetCellText(3, QString::fromUtf8(away));
        }
        // Leaving the new row stores it.
        Key(form->DBGrid1, Qt::Key_Up);
        EXPECT_EQ(Dm().Agvnes.State(), TDataSetState::dsBrowse);
    }

    // The full-time score typed into the listed match of the home club.
    void EnterResult(TDBGrid *grid, int homeColumn, int goalColumn, const char *home, int homeGoals,
                     int awayGoals)
    {
        // Searches the grid for the home club's row, then makes it the current row so Row()
        // follows. The two goals go into goalColumn and the column after it, home then away.
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            if (grid->CellText(row, homeColumn) == QString::fromUtf8(home)) {
                grid->selectRow(row);
                grid->setCurrentIndex(grid->model()->index(row, goalColumn));
                ASSERT_EQ(grid->CellText(grid->Row(), homeColumn), QString::fromUtf8(home));
                grid->Model().SetCellText(goalColumn, QString::number(homeGoals));
                grid->Model().SetCellText(goalColumn + 1, QString::number(awayGoals));
                return;
            }
        ADD_FAILURE() << "no match of " << home;
    }

    // The stored full-time scores of the competition's matches, by matchday and home club.
    QList<QVariantList> Scores()
    {
        // Unplayed matches have null goals, which compare equal to the empty QVariant entries in
        // the expected lists.
        return Rows(
            R"(SELECT "A"."Agvnistikh", "P"."GrName", "A"."TelGGoals", "A"."TelFGoals" FROM "Agvnes" "A" )"
            R"(JOIN "PerOmades" "P" ON "P"."RecNo" = "A"."Ghpedoyxos" WHERE "A"."DiorgNo" = ?1 )"
            R"(ORDER BY "A"."Agvnistikh", "P"."RecNo")",
            {dNo});
    }

    // 0 until EnterLeague stores the competition.
    int dNo = 0;
};

// The start-up creates the long-lived windows that exist, hidden, in their fixed order (those the
// splash had no time for once the start-up selection shows), and leaves the competitions editor and
// summary to the commands that first open them.
TEST_F(FirstSessionTest, StartUpCreatesTheLongLivedWindowsHiddenInTheirOrder)
{
    // Compares windows by the names in the start-up lists, so a failure shows which window moved
    // or went missing.
    auto names = [](const std::vector<TStartupWindow> &windows) {
        QStringList list;
        for (const TStartupWindow &window : windows)
            list.append(QString::fromUtf8(window.name));
        return list;
    };
    EXPECT_EQ(names(WindowsBehindSplash()), (QStringList{"AutoBaumForm",
                                                         "GetFilesFrm",
                                                         "ProgressDlg",
                                                         "AboutVantorilDlg",
                                                         "AboutSecondSisterDlg",
                                                         "OPAPFrm",
                                                         "EdtSCORDlg",
                                                         "ChkAgvnFrm",
                                                         "ListDeltiaFrm",
                                                         "GetKupDlg",
                                                         "ListDeltiaKFrm",
                                                         "EpilogesDlg",
                                                         "ConvertPRDlg",
                                                         "TipsDlg",
                                                         "PrintRangeDlg",
                                                         "PrnKupFrm",
                                                         "BETBRAINFrm",
                                                         "SportingEnhmFrm",
                                                         "DirOptionsDlg",
                                                         "NotesDlg",
                                                         "CopyFromDiskDlg",
                                                         "ProtRangeDlg",
                                                         "DirOptions1Dlg",
                                                         "ViewEditKupFrm",
                                                         "ViewEditOptDlg",
                                                         "KupstatFrm",
                                                         "StatOptionsFrm",
                                                         "Kupstat_NextFrm",
                                                         "FilterKupFrm",
                                                         "SelRoundsFrm",
                                                         "KupStatAllFrm",
                                                         "PrnOptionsfrm",
                                                         "kup_StatParamFrm",
                                                         "KupstatFormaBFrm",
                                                         "StatOptionsFormaBFrm",
                                                         "Kupstat_NextFormaBFrm",
                                                         "ClearRangeDlg",
                                                         "CalcRangeDlg",
                                                         "SelPeriodFrm",
                                                         "ScorOptionsFrm",
                                                         "ScorStatFormaFrm",
                                                         "Scorstat_NextFormaFrm",
                                                         "MakeUserKupFrm",
                                                         "BaumFormDate",
                                                         "Kupstat_NextFormaOFrm",
                                                         "KupstatFormaOFrm"}));
    EXPECT_EQ(names(WindowsAfterMainWindow()),
              (QStringList{
                  "PeriodForm",   "KatEditForm",    "KrathForm",    "OmadesForm",         "AgvnesForm1",
                  "PlegmaAForm",  "ProistoriaForm", "MassSaveForm", "AgvnProistoriaForm", "AgvnPosostaForm",
                  "AgvnEnhmForm", "AgvnSaveForm",   "AboutDlgA",    "BaumForm",           "FileSaveForm",
                  "BrDateForm",   "AutoEnhmForm",   "EnhmTypeForm", "TNamesForm",         "AgvnesForm",
                  "PinForm",      "StatFrm"}));

    // The start-up selection takes input before the last of them is made.
    const auto made = [](const char *className) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [className](QWidget *window) { return window->inherits(className); });
    };
    // StatFrm, the last window in the after-main list, does not exist yet while the selection is
    // already showing. So the selection takes input before start-up has finished making windows.
    EXPECT_TRUE(SelOptDlg()->isVisible());
    EXPECT_FALSE(made("TStatFrm"));
    WaitForStartupWindows();
    EXPECT_TRUE(made("TStatFrm"));

    const QWidgetList existing = QApplication::topLevelWidgets();
    std::vector<TStartupWindow> all = WindowsBehindSplash();
    // Joins both start-up lists and adds the selection dialog. Each getter must return a window
    // that already existed, or the containment check fails.
    all.insert(all.end(), WindowsAfterMainWindow().begin(), WindowsAfterMainWindow().end());
    all.push_back({"SelOptDlg", [] { return static_cast<QWidget *>(SelOptDlg()); }});
    for (const TStartupWindow &window : all) {
        SCOPED_TRACE(window.name);
        QWidget *created = window.create();
        EXPECT_TRUE(existing.contains(created)) << "created at start-up";
        EXPECT_EQ(created->isVisible(), created == SelOptDlg()) << "only the start-up choice is shown";
    }
    // These two are made by the first command that opens them, not at start-up.
    EXPECT_EQ(DiorganvshForm(), nullptr);
    EXPECT_EQ(DiorgShowForm(), nullptr);
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    SelOptDlg()->OKBtnClick();
}

TEST_F(FirstSessionTest, FromAnEmptyProgramFolderToALeagueTableAndBack)
{
    // The first start: nothing to choose yet, so OK lets the user in and remembers nothing.
    ASSERT_TRUE(SelOptDlg()->isVisible());
    SelOptDlg()->OKBtnClick();
    EXPECT_FALSE(SelOptDlg()->isVisible());
    EXPECT_EQ(Options().ReadString("Options", "NameD", "<none>"), "<none>");
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();

    EnterCountry();
    EnterCategory();
    EnterSeason();
    EnterTeams();
    EnterCompetition();
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Diorganvseis")"), 1);

    // The next start offers the competition.
    Restart();
    // The restart must offer the competition stored in the previous run.
    ChooseAtStartUp();

    main->Item("N21")->trigger();
    ASSERT_NE(DiorgShowForm(), nullptr);
    // No matches yet: the current matchday is 1 with no date, and the highest matchday is 0.
    EXPECT_EQ(SummaryRow(), (QStringList{Category, "1", "", "0"}));
    CloseChild(DiorgShowForm());

    // The fixtures of the first two matchdays.
    TAgvnesForm *list = ShowMatchList();
    EXPECT_EQ(list->AgvnEdit->Text(), "1");
    messages.Clear();
    EnterFixtures(list, 1, "17/09/2005", {{"Ολυμπιακός", "ΑΕΚ"}, {"Παναθηναϊκός", "Άρης"}});
    EnterFixtures(list, 2, "24/09/2005", {{"ΑΕΚ", "Παναθηναϊκός"}, {"Άρης", "Ολυμπιακός"}});
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(Scores(), (QList<QVariantList>{{1, "Ολυμπιακός", {}, {}},
                                             {1, "Παναθηναϊκός", {}, {}},
                                             {2, "ΑΕΚ", {}, {}},
                                             {2, "Άρης", {}, {}}}));
    list->BtnBackClick();

    // The summary counts them; a double click lists the first matchday's unplayed matches.
    main->Item("N21")->trigger();
    // Four fixtures over two matchdays. The current matchday stays 1 with its date, and the
    // highest matchday becomes 2.
    EXPECT_EQ(SummaryRow(), (QStringList{Category, "1", "17/09/2005", "2"}));
    // The double click lists the current matchday's unplayed matches. Each posted score takes a
    // match off the list, so the two posts leave it empty.
    DiorgShowForm()->DBGrid1DblClick();
    TAgvnesForm1 *unplayed = AgvnesForm1();
    ASSERT_TRUE(unplayed->isVisible());
    ASSERT_EQ(unplayed->DBGrid1->Model().rowCount(), 2);
    // In this grid the home club is column 4 and home goals column 8. In the match list they are
    // columns 2 and 6.
    EnterResult(unplayed->DBGrid1, 4, 8, "Ολυμπιακός", 2, 1);
    unplayed->DBNavigator1->Button(nbPost)->click();
    EnterResult(unplayed->DBGrid1, 4, 8, "Παναθηναϊκός", 0, 0);
    unplayed->DBNavigator1->Button(nbPost)->click();
    EXPECT_EQ(unplayed->DBGrid1->Model().rowCount(), 0) << "both are played now";
    unplayed->close();
    CloseChild(DiorgShowForm());

    // The second matchday's results go into the match list.
    list = ShowMatchList();
    // The match list still opens at matchday 1, because matchday 2 has no goals yet, so the
    // matchday is switched by hand.
    EXPECT_EQ(list->AgvnEdit->Text(), "1") << "no goal has been scored on matchday 2 yet";
    list->AgvnEdit->SetText("2");
    ASSERT_EQ(list->DBGrid1->Model().rowCount(), 2);
    EnterResult(list->DBGrid1, 2, 6, "ΑΕΚ", 1, 1);
    EnterResult(list->DBGrid1, 2, 6, "Άρης", 0, 3);
    // Selecting the second row stored the first edit. Up stores the second, so both scores are in
    // the database.
    Key(list->DBGrid1, Qt::Key_Up);
    EXPECT_EQ(Scores(),
              (QList<QVariantList>{
                  {1, "Ολυμπιακός", 2, 1}, {1, "Παναθηναϊκός", 0, 0}, {2, "ΑΕΚ", 1, 1}, {2, "Άρης", 0, 3}}));
    list->BtnBackClick();
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();

    main->Item("N21")->trigger();
    // Once matchday 2 has scores, the summary moves its current matchday to 2 with that matchday's
    // date.
    EXPECT_EQ(SummaryRow(), (QStringList{Category, "2", "24/09/2005", "2"}));
    CloseChild(DiorgShowForm());

    // The league table at the current matchday stores the teams' statistics of that matchday.
    main->Item("N68")->trigger();
    TBaumForm &table = BaumForm();
    ASSERT_TRUE(table.isVisible());
    // The matchday control opens on the current matchday, 2.
    EXPECT_EQ(table.AgvnEdit->Position(), 2);
    QStringList order;
    for (int row = 0; row < table.SGrd->RowCount(); ++row)
        order.append(table.SGrd->Cells(1, row));
    // Olympiakos won twice and Panathinaikos drew twice. AEK (goals 2–3) and Aris (0–3) each have
    // a draw and a loss, so the order puts AEK above Aris on goals.
    EXPECT_EQ(order, (QStringList{"Ολυμπιακός", "Παναθηναϊκός", "ΑΕΚ", "Άρης"}));
    EXPECT_EQ(Rows(R"(SELECT "P"."GrName", "S"."Position" FROM "TeamStat" "S" JOIN "PerOmades" "P" )"
                   R"(ON "P"."RecNo" = "S"."TeamNo" WHERE "S"."Agvnistikh" = 2 ORDER BY "S"."Position")"),
              (QList<QVariantList>{{"Ολυμπιακός", 1}, {"Παναθηναϊκός", 2}, {"ΑΕΚ", 3}, {"Άρης", 4}}));
    table.close();
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();

    // The table between the season's first and last day counts the same matches; leaving it
    // brings the match list back.
    main->Item("N69")->trigger();
    TBaumFormDate &byDate = BaumFormDate();
    ASSERT_TRUE(byDate.isVisible());
    // The four league clubs give four rows, with the same leader as the table by matchday.
    EXPECT_EQ(byDate.SGrd->RowCount(), 4);
    EXPECT_EQ(byDate.SGrd->Cells(1, 0), "Ολυμπιακός");
    // This button hides the table and shows the match list again.
    QTest::mouseClick(byDate.AgvnButton, Qt::LeftButton);
    EXPECT_FALSE(byDate.isVisible());
    EXPECT_TRUE(AgvnesForm()->isVisible());
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();

    // The competition goes with its teams, matches and statistics; the clubs stay.
    main->Item("N22")->trigger();
    TDiorganvshForm *editor = DiorganvshForm();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Dm().Diorganvseis.FieldByName("DNo").AsInteger(), dNo);
    // The answer is queued before the click, so the delete confirmation gets Yes.
    messages.QueueAnswer(mrYes);
    editor->BitBtn1Click();
    EXPECT_EQ(messages.Last().text, ConfirmDelete);
    // Deleting the competition also removes its league clubs, matches and statistics. The five
    // clubs in Omades remain.
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Diorganvseis")"), 0);
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "PerOmades")"), 0);
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Agvnes")"), 0);
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "TeamStat")"), 0);
    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Omades")"), 5);
    CloseChild(editor);
    EXPECT_TRUE(main->Panel1->isVisible());
}

// Everything stored in one run is offered at once, without a restart: the clubs stored in the
// team editor are the competition editor's choices, the competition's clubs the match list's; each
// list offers only what may be chosen there, in Greek order, and is picked from by mouse and keys.
TEST_F(FirstSessionTest, ClubsStoredInTheRunAreOfferedByTheDropDownListsOfTheSameRun)
{
    SelOptDlg()->OKBtnClick();
    EnterCountry();
    EnterCountry(Cyprus);
    EnterCategory();
    EnterSeason();
    EnterTeams();
    EnterCypriotClub();

    main->Item("N22")->trigger();
    TDiorganvshForm *editor = DiorganvshForm();
    ASSERT_NE(editor, nullptr);
    EnterLeague(editor);
    // The competition editor's list offers only Greek clubs, sorted. The Cypriot club is left out,
    // and clubs already in the league stay on offer for each pick.
    const QStringList greekClubs{"ΑΕΚ", "Άρης", "Ολυμπιακός", "Παναθηναϊκός", "ΠΑΟΚ"};
    for (const char *club : {"Ολυμπιακός", "Παναθηναϊκός", "ΑΕΚ", "Άρης"}) {
        editor->DBNavigator1->Button(nbInsert)->click();
        ASSERT_EQ(Dm().POmades.State(), TDataSetState::dsInsert) << club;
        EXPECT_EQ(PickFromDropDown(editor->DBGrid1, 0, QString::fromUtf8(club)), greekClubs) << club;
        editor->DBNavigator1->Button(nbPost)->click();
        EXPECT_EQ(Dm().POmades.State(), TDataSetState::dsBrowse) << club;
    }
    EXPECT_EQ(LeagueClubs(), (QList<QVariantList>{{"Ολυμπιακός", "Olympiakos"},
                                                  {"Παναθηναϊκός", "Panathinaikos"},
                                                  {"ΑΕΚ", "AEK"},
                                                  {"Άρης", "Aris"}}));
    CloseChild(editor);

    messages.Clear();
    // The match list was made at start-up and kept hidden. The pointer taken before the menu
    // command is the same window the command shows.
    TAgvnesForm *list = AgvnesForm();
    main->Item("N19")->trigger();
    ASSERT_TRUE(list->isVisible());
    // Down moves each combo onto the season and competition stored earlier in this run. The
    // asserts confirm this, and no restart was needed to offer them.
    QTest::keyClick(list->PeriodCombo, Qt::Key_Down);
    QTest::keyClick(list->DiorgCombo, Qt::Key_Down);
    ASSERT_EQ(list->DiorgCombo->currentText(), Category);
    ASSERT_EQ(list->PeriodCombo->currentText(), Season);
    EXPECT_EQ(list->AgvnEdit->Text(), "1");
    list->EditDate->setText("17/09/2005");
    // The match list offers only the competition's four clubs, so PAOK, stored but not in the
    // league, is absent.
    const QStringList leagueClubs{"ΑΕΚ", "Άρης", "Ολυμπιακός", "Παναθηναϊκός"};
    for (const auto &[home, away] : {std::pair{"Ολυμπιακός", "ΑΕΚ"}, {"Άρης", "Παναθηναϊκός"}}) {
        QTest::keyClick(list->DBGrid1, Qt::Key_Insert);
        ASSERT_EQ(Dm().Agvnes.State(), TDataSetState::dsInsert);
        EXPECT_EQ(PickFromDropDown(list->DBGrid1, 2, QString::fromUtf8(home)), leagueClubs);
        EXPECT_EQ(PickFromDropDown(list->DBGrid1, 3, QString::fromUtf8(away)), leagueClubs);
    }
    // Leaving the new row stores it.
    QTest::keyClick(list->DBGrid1, Qt::Key_Up);
    EXPECT_EQ(Dm().Agvnes.State(), TDataSetState::dsBrowse);
    // Both clubs are joined by RecNo and by the competition, so each stored home and away number
    // must point at a club of this league.
    EXPECT_EQ(
        Rows(R"(SELECT "A"."Agvnistikh", "H"."GrName", "F"."GrName" FROM "Agvnes" "A" )"
             R"(JOIN "PerOmades" "H" ON "H"."RecNo" = "A"."Ghpedoyxos" AND "H"."DiorNo" = "A"."DiorgNo" )"
             R"(JOIN "PerOmades" "F" ON "F"."RecNo" = "A"."Filojenoymenh" AND "F"."DiorNo" = "A"."DiorgNo" )"
             R"(WHERE "A"."DiorgNo" = ?1 ORDER BY "A"."GameNo")",
             {dNo}),
        (QList<QVariantList>{{1, "Ολυμπιακός", "ΑΕΚ"}, {1, "Άρης", "Παναθηναϊκός"}}));
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    list->BtnBackClick();
}

} // namespace
