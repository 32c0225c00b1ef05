// The results import, its layout and alias dialogs, and the saving of matches as text, each driven
// through its buttons the way the user drives it.

#include "data/competition_choice.h"
#include "editors/match_text_save.h"
#include "editors/result_import_fixture.h"
#include "editors/ui/agvn_save_form.h"
#include "editors/ui/auto_enhm_form.h"
#include "editors/ui/enhm_type_form.h"
#include "editors/ui/t_names_form.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "report/export_folders.h"
#include "support/another_tool.h"
#include "support/clipped_grid_columns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tav::editors;

namespace {

// The first matchday's date for the written lines; the season saved in the range test shows the
// later matchdays following a week apart (04/09, 11/09, 18/09, 25/09/2005).
const QDate kFirst(2005, 9, 4);

// Each test starts with four clubs and a four-team competition. "Α' Εθνική" 2005-2006 is chosen as
// the current one and no messages are recorded, so the windows open on that competition.
class ResultFilesFormsTest : public ResultImportTest
{
protected:
    void SetUp() override
    {
        ResultImportTest::SetUp();
        // Each club gets the display name "Ομάδα " plus its short name, and the short name itself
        // as the spelling the result lines use. For example, "Ομάδα PAOK" and "PAOK".
        for (const char *name : {"ARIS", "PAOK", "AEK", "OFI"})
            AddClub(QString("Ομάδα ") + name, name);
        // dNo_ keeps the competition's number for MatchCount and for the queries that filter by
        // it.
        dNo_ = NewCompetition(4);
        tav::data::Choose(TavrolinDM(), {"Α' Εθνική", "2005-2006"});
        // Clears what the setup itself reported, so the message counts the tests check start at
        // zero.
        messages_.Clear();
    }

    // Runs the steps, one after the other, each once the next modal dialog is up.
    static void WhenModal(std::vector<std::function<void(QWidget *)>> steps)
    {
        // An empty list ends the chain; until then one timer is always pending for the steps left.
        if (steps.empty())
            return;
        // A zero-delay timer fires once the event loop turns, which during a modal dialog is that
        // dialog's own loop. The list is copied into the mutable lambda, so each timer drains its
        // own copy.
        QTimer::singleShot(0, [steps]() mutable {
            QWidget *dialog = QApplication::activeModalWidget();
            // No modal dialog is up yet, since the click that opens it may still be on its way.
            // The same steps are tried again on the next turn.
            if (!dialog) {
                WhenModal(steps);
                return;
            }
            // The remaining steps are queued before this one runs, so a timer is already waiting
            // when the step's click ends this dialog and the program goes on to open the next.
            const auto step = steps.front();
            steps.erase(steps.begin());
            WhenModal(steps);
            step(dialog);
        });
    }

    // The layout dialog takes the writer line and OK.
    static std::function<void(QWidget *)> WriterLayout()
    {
        // The dialog pointer goes unused: the layout dialog is reached through EnhmTypeForm(), set
        // to the writer line, and confirmed with BitBtn1.
        return [](QWidget *) {
            TEnhmTypeForm *form = EnhmTypeForm();
            form->SetLayout(TResultLayout::WriterLine(true));
            QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        };
    }

    // The category's file in txtData/All, shown in the import window.
    TAutoEnhmForm *ShowImport(const QStringList &lines)
    {
        // The lines are written under "Α Εθνική.txt" in the all-matchdays result folder before the
        // window opens. That way the window finds them and shows them in its pane.
        const QString folder = tav::report::ResultTextFolder(tav::report::TResultSpan::AllMatchdays);
        WriteTextLines(QDir(folder).filePath("Α Εθνική.txt"), lines);
        TAutoEnhmForm *form = AutoEnhmForm();
        // Ticking ChkAll points the window at the all-matchdays folder, where the file was just
        // written.
        form->ChkAll->setChecked(true);
        form->show();
        return form;
    }

    // Counts only the matches of this fixture's competition, bound through ?1.
    int MatchCount() { return Count("SELECT COUNT(*) FROM Agvnes WHERE DiorgNo = ?1", {dNo_}); }

    int dNo_ = 0;
};

TEST_F(ResultFilesFormsTest, NewCompetitionAfterAnUnknownSpellingBecomesAnAlias)
{
    // Two first-matchday matches, the second unplayed. "Paok Salonika" matches no stored club's
    // short name, so the import must ask for an alias.
    QStringList lines = WriterLines({{{"ARIS", "Paok Salonika", "2", "1"}, {"AEK", "OFI", "", ""}}}, kFirst);
    TAutoEnhmForm *form = ShowImport(lines);
    EXPECT_EQ(
        form->Edit1->text(),
        QDir(tav::report::ResultTextFolder(tav::report::TResultSpan::AllMatchdays)).filePath("Α Εθνική.txt"));
    EXPECT_EQ(form->RichEdit1->toPlainText().split('\n'), lines);
    EXPECT_EQ(form->DiorgCombo->currentText(), "Α' Εθνική");

    // Queued before the click, because the import button opens the layout dialog and then the
    // alias dialog as modal loops. The click returns only after both have closed.
    WhenModal({WriterLayout(), [](QWidget *) {
                   TTNamesForm *names = TNamesForm();
                   // The alias dialog shows the unknown spelling upper-cased.
                   EXPECT_EQ(names->Edit1->text(), "PAOK SALONIKA");
                   const int paok = names->ComboBox2->findText("PAOK");
                   ASSERT_GE(paok, 0);
                   names->ComboBox2->setCurrentIndex(paok);
                   // setCurrentIndex does not emit activated, which Qt sends only for user
                   // choices. The signal is emitted by hand so the dialog fills in the club's
                   // Greek name.
                   emit names->ComboBox2->activated(paok);
                   EXPECT_EQ(names->ComboBox1->currentText(), "Ομάδα PAOK");
                   QTest::mouseClick(names->BitBtn1, Qt::LeftButton);
               }});
    QTest::mouseClick(form->Type1Button, Qt::LeftButton);

    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('\n').toStdString();
    EXPECT_EQ(MatchCount(), 2);
    // The query selects TelGGoals rather than counting rows. So the 2 compared is the goal value
    // stored for the match linked through PerOmades to the team whose English name is 'PAOK
    // SALONIKA'.
    EXPECT_EQ(Count("SELECT TelGGoals FROM Agvnes a JOIN PerOmades f ON f.RecNo = a.Filojenoymenh "
                    "WHERE f.TeamNo = (SELECT TeamNo FROM Omades WHERE EnName = 'PAOK SALONIKA')"),
              2);
    form->close();
}

// A competition's name becomes a file name of the ticked folder only as a plain name: one that Qt
// would read as a resource (":") or that holds a control character is refused in Greek.
TEST_F(ResultFilesFormsTest, ACompetitionNameThatIsNoFileNameIsRefusedInGreek)
{
    // One name starts with ":" and the other holds a tab; each gets its own competition and its
    // own window.
    for (const QString &category : {QStringLiteral(":Κύπελλο"), QStringLiteral("Κύπελλο\tΑ")}) {
        AddCompetition(AddCategory(category, country_), "2005-2006", 4);
        TAutoEnhmForm *form = ShowImport({"Α' Εθνική"});
        messages_.Clear();
        // Changing the index by code does not run the window's handler, so DiorgComboChange is
        // called directly. The expected text names the would-be file, e.g. ":Κύπελλο.txt".
        form->DiorgCombo->setCurrentIndex(form->DiorgCombo->findText(category));
        ASSERT_EQ(form->DiorgCombo->currentText(), category);
        form->DiorgComboChange();
        EXPECT_EQ(messages_.Texts(),
                  QStringList{"Το όνομα '" + category + ".txt' δεν μπορεί να γίνει όνομα αρχείου"});
        form->close();
    }
}

TEST_F(ResultFilesFormsTest, ExitInTheAliasDialogWritesNothing)
{
    // "NOBODY" matches no club, so the alias dialog opens, and BitBtn3 leaves it.
    TAutoEnhmForm *form =
        ShowImport(WriterLines({{{"ARIS", "PAOK", "2", "1"}, {"AEK", "NOBODY", "", ""}}}, kFirst));
    WhenModal({WriterLayout(), [](QWidget *) { QTest::mouseClick(TNamesForm()->BitBtn3, Qt::LeftButton); }});
    QTest::mouseClick(form->Type1Button, Qt::LeftButton);
    EXPECT_EQ(MatchCount(), 0);
    // No team entries of the competition are written either, so leaving the alias dialog stops the
    // import before anything is stored.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PerOmades WHERE DiorNo = ?1", {dNo_}), 0);
    form->close();
}

TEST_F(ResultFilesFormsTest, AFailingLineIsReportedAndNothingIsKept)
{
    QStringList lines = WriterLines({{{"ARIS", "PAOK", "2", "1"}}}, kFirst);
    // 30 February is no date, so this second line fails, and the valid first line must not be kept
    // either.
    lines.append(ResultLine("30/02/2005", "AEK", "OFI", "1", "1"));
    TAutoEnhmForm *form = ShowImport(lines);
    WhenModal({WriterLayout()});
    QTest::mouseClick(form->Type1Button, Qt::LeftButton);
    ASSERT_EQ(messages_.Count(), 1);
    // The message names the failing line by its 1-based number, here the last one, lines.size().
    EXPECT_TRUE(messages_.Last().text.contains(QString("γραμμή %1").arg(lines.size())))
        << messages_.Last().text.toStdString();
    EXPECT_EQ(MatchCount(), 0);
    form->close();
}

// Another tool gave the matches a column whose constraint replaces rows, and the program opened the
// database again: an import that wrote every match would keep one and report all of them. It stores
// none and says which constraint stops it and what mends it.
TEST_F(ResultFilesFormsTest, AnImportIntoMatchesThatReplaceRowsStoresNothingAndSaysWhy)
{
    // Every table and the database are closed and opened again so that the program reads the
    // changed table definition, as a fresh start would.
    AddColumnAsAnotherToolDoes(Dm().TavrolinDb.Handle(), "Agvnes",
                               "z INTEGER DEFAULT 1 UNIQUE ON CONFLICT REPLACE");
    for (TTable *table : Tables())
        table->Close();
    Dm().TavrolinDb.Close();
    for (TTable *table : Tables())
        table->Open();
    // The choice is made again on the reopened tables. The single message their opening gives is
    // checked and cleared.
    tav::data::Choose(TavrolinDM(), {"Α' Εθνική", "2005-2006"});
    ASSERT_EQ(messages_.Count(), 1) << "the opening names the constraint";
    messages_.Clear();

    // Three matches over two matchdays. With z defaulting to 1 and replacing on conflict, each
    // stored row would push out the one before.
    TAutoEnhmForm *form = ShowImport(WriterLines(
        {{{"ARIS", "PAOK", "2", "1"}, {"AEK", "OFI", "0", "0"}}, {{"PAOK", "AEK", "1", "1"}}}, kFirst));
    WhenModal({WriterLayout()});
    QTest::mouseClick(form->Type1Button, Qt::LeftButton);
    ASSERT_EQ(messages_.Count(), 1) << messages_.Texts().join('\n').toStdString();
    EXPECT_TRUE(messages_.Last().text.contains(
        "Το πρόγραμμα δεν γράφει στον πίνακα Agvnes της βάσης δεδομένων, γιατί δεν είναι όπως τον δημιουργεί "
        "το πρόγραμμα: περιορισμός «UNIQUE ON CONFLICT REPLACE» της στήλης z του πίνακα Agvnes."))
        << messages_.Last().text.toStdString();
    EXPECT_EQ(MatchCount(), 0);
    form->close();
}

TEST_F(ResultFilesFormsTest, ConvertsTheSemicolonFileOfTheTempFolder)
{
    // The empty file is written only so the window proposes its target path. The semicolon file
    // then goes, under the same name, into a temp folder beside it.
    TAutoEnhmForm *form = ShowImport({});
    const QFileInfo target(form->Edit1->text());
    QDir(target.absolutePath()).mkpath("temp");
    WriteTextLines(target.absolutePath() + "/temp/" + target.fileName(),
                   {"1η ΑΓΩΝΙΣΤΙΚΗ", "ARIS;2;-;1;PAOK;04/09/2005"});
    // The convert button still gives one message, saying the file must also be in the temp folder,
    // and the target is filled with the converted lines.
    QTest::mouseClick(form->BtnConvert, Qt::LeftButton);
    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Last().text,
              "Το αρχείο πρεπει να βρισκεται ΚΑΙ στον φακελο " + target.absolutePath() + "/temp");
    // Worked example: the heading "1η ΑΓΩΝΙΣΤΙΚΗ" becomes 32 dashes followed by the matchday
    // number 1. The line "ARIS;2;-;1;PAOK;04/09/2005" becomes a date-first line with padded team
    // names and "2- 1".
    EXPECT_EQ(
        ReadTextLines(target.filePath()),
        QStringList({QString(32, '-') + "1", "04/09/2005 ARIS                -PAOK                 2- 1"}));
    form->close();
}

// The window opens wide enough to show a long competition name whole, and every caption and
// button with it, yet still fits a 1366×768 screen less its task bar (the test's screen is
// narrower still).
TEST_F(ResultFilesFormsTest, OpensWideEnoughForALongCompetitionNameAndFitsASmallScreen)
{
    const QString league = "Σούπερ Λίγκα Ελλάδας";
    AddCompetition(AddCategory(league, country_), "2005-2006", 4);
    tav::data::Choose(TavrolinDM(), {league, "2005-2006"});
    TAutoEnhmForm *form = AutoEnhmForm();
    form->show();
    // Waiting for exposure and processing events lets the layout settle before any width is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QCoreApplication::processEvents();

    ASSERT_EQ(form->DiorgCombo->currentText(), league);
    // A line edit keeps two pixels either side of its text and one for the cursor.
    const QLineEdit *edit = form->DiorgCombo->lineEdit();
    EXPECT_GE(edit->contentsRect().width() - 2 * 2 - 1, edit->fontMetrics().horizontalAdvance(league));
    // Every visible label except HeaderControl1 must be wide enough for its own text in its own
    // font.
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        if (label->isVisible() && label != form->HeaderControl1) {
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
    }
    for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        if (button->isVisible()) {
            // Buttons are held to their size hint, which covers their text and frame.
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    // 768 less a 40-pixel task bar. Both the opened size and the smallest size the layout allows
    // must fit.
    const QSize smallScreen(1366, 728);
    EXPECT_LE(form->width(), smallScreen.width());
    EXPECT_LE(form->height(), smallScreen.height());
    EXPECT_LE(form->minimumSizeHint().width(), smallScreen.width());
    EXPECT_LE(form->minimumSizeHint().height(), smallScreen.height());
    form->close();
}

TEST_F(ResultFilesFormsTest, LayoutFileSavedAndOpenedThroughTheDialogs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("writer.fte");
    TEnhmTypeForm *form = EnhmTypeForm();
    form->SetLayout(TResultLayout::WriterLine(true));
    // QFileDialog's accept is protected, so the dialog is cast to QDialog, whose public accept
    // reaches it virtually. The timer, tied to the form, runs inside the save dialog's loop that
    // Button2 starts.
    QTimer::singleShot(0, form, [form, path] {
        form->SaveDialog->selectFile(path);
        static_cast<QDialog *>(form->SaveDialog)->accept();
    });
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // After saving, the window title carries the saved file's path.
    EXPECT_EQ(form->windowTitle(), path);
    EXPECT_EQ(ReadTextLines(path), LayoutFileLines(TResultLayout::WriterLine(true)));

    // An empty layout is set first, so what the dialog holds afterwards can only come from the
    // opened file.
    form->SetLayout(TResultLayout());
    QTimer::singleShot(0, form, [form, path] {
        form->OpenDialog->selectFile(path);
        static_cast<QDialog *>(form->OpenDialog)->accept();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(LayoutFileLines(form->Layout()), LayoutFileLines(TResultLayout::WriterLine(true)));
    EXPECT_EQ(form->DateType->currentText(), "ηη/μμ/εεεε");
}

// A competition saved as text by the program's own writer is read back into a new competition
// through the layout file the program brings along, opened in the layout dialog as the help says:
// "Άνοιγμα", the file in the folder the dialog starts in, OK.
TEST_F(ResultFilesFormsTest, TheProgramsOwnTextFileComesBackThroughTheShippedLayout)
{
    // Four matches over two matchdays, one unplayed, are imported straight into the fixture's
    // competition. They are then written as text by the program's own writer for matchdays 1 to 2.
    TResultImport(TavrolinDM())
        .Run(WriterLines({{{"ARIS", "PAOK", "2", "1"}, {"AEK", "OFI", "0", "0"}},
                          {{"PAOK", "AEK", "1", "3"}, {"OFI", "ARIS", "", ""}}},
                         kFirst),
             TResultLayout::WriterLine(true), TImportKind::NewCompetition);
    const QList<QVariantList> saved = Matches(dNo_);
    ASSERT_EQ(saved.size(), 4);
    const QStringList written = MatchTextLines(ReadMatchRange(TavrolinDM(), dNo_, 1, 2), false);

    ASSERT_TRUE(InstallWriterLayoutFile());
    // A second four-team competition, of 2006-2007, is the one the text is read back into.
    const int next = NewCompetition(4, 2, "2006-2007");
    tav::data::Choose(TavrolinDM(), {"Α' Εθνική", "2006-2007"});
    TAutoEnhmForm *form = ShowImport(written);
    ASSERT_EQ(form->PeriodCombo->currentText(), "2006-2007");
    // The dialog as a new user first meets it: no column is known yet.
    EnhmTypeForm()->SetLayout(TResultLayout());
    messages_.Clear();
    QString startFolder;
    // startFolder is captured by reference and read only after the import click has returned, by
    // which time every nested dialog has run.
    WhenModal({[&startFolder](QWidget *) {
        TEnhmTypeForm *layout = EnhmTypeForm();
        // Inside the layout dialog's loop, a second timer waits for the open dialog that Button1
        // starts. It records the open dialog's folder, picks the shipped file and accepts; BitBtn1
        // then confirms the layout.
        QTimer::singleShot(0, layout, [layout, &startFolder] {
            startFolder = layout->OpenDialog->directory().absolutePath();
            layout->OpenDialog->selectFile(WriterLayoutFile());
            static_cast<QDialog *>(layout->OpenDialog)->accept();
        });
        QTest::mouseClick(layout->Button1, Qt::LeftButton);
        QTest::mouseClick(layout->BitBtn1, Qt::LeftButton);
    }});
    QTest::mouseClick(form->Type1Button, Qt::LeftButton);

    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('\n').toStdString();
    // The open dialog must start in the layout folder, where the shipped file was installed.
    EXPECT_EQ(startFolder, QDir(LayoutFolder()).absolutePath());
    EXPECT_EQ(EnhmTypeForm()->windowTitle(), WriterLayoutFile());
    // Read back, the new competition's matches equal, field for field, those first imported.
    EXPECT_EQ(Matches(next), saved);
    form->close();
}

TEST_F(ResultFilesFormsTest, SavesAListedRangeWithItsSecondRound)
{
    // One match on each of two matchdays, the second unplayed.
    TResultImport(TavrolinDM())
        .Run(WriterLines({{{"ARIS", "PAOK", "2", "1"}}, {{"AEK", "ARIS", "", ""}}}, kFirst),
             TResultLayout::WriterLine(true), TImportKind::NewCompetition);
    TAgvnSaveForm *form = AgvnSaveForm();
    form->show();
    EXPECT_EQ(form->DiorgCombo->currentText(), "Α' Εθνική");
    EXPECT_EQ(form->PeriodCombo->currentText(), "2005-2006");
    // Emitting activated, as a user's choice would, fills the range fields, which both start at
    // matchday 1.
    emit form->DiorgCombo->activated(form->DiorgCombo->currentIndex());
    EXPECT_EQ(form->Edit1->text(), "1");
    EXPECT_EQ(form->Edit2->text(), "1");
    // Widening the range to 1–2 lists both matches; the second row's third column holds AEK.
    form->Edit2->setText("2");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(form->DBGrid1->item(1, 2)->text(), "AEK");
    // With the second round ticked, each listed match is saved again with its teams swapped, on
    // the matchdays that follow.
    form->chk2ndround->setChecked(true);

    QTemporaryDir folder;
    const QString path = folder.filePath("season.txt");
    QString startFolder;
    QTimer::singleShot(0, form, [form, path, &startFolder] {
        startFolder = form->SaveDialog->directory().absolutePath();
        form->SaveDialog->selectFile(path);
        static_cast<QDialog *>(form->SaveDialog)->accept();
    });
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    // The save dialog starts in the program's folder.
    EXPECT_EQ(startFolder, QDir(ProgramFolder()).absolutePath());
    // Worked example: matchday 3 holds PAOK–ARIS on 18/09/2005 and matchday 4 holds ARIS–AEK on
    // 25/09. These lines carry no score and end after the padded second team.
    const QString dashes(44, '-');
    EXPECT_EQ(ReadTextLines(path),
              QStringList({dashes + "1", ResultLine("04/09/2005", "ARIS", "PAOK", "2", "1"), dashes + "2",
                           ResultLine("11/09/2005", "AEK", "ARIS", "", ""), dashes + "3",
                           "18/09/2005 PAOK                -ARIS                ", dashes + "4",
                           "25/09/2005 ARIS                -AEK                 "}));
    form->close();
}

} // namespace

// Long team names show whole in the listed matches, in the window's own font and in a larger one
// the main window may give it: each column is as wide as its title and its widest text need.
TEST_F(ResultFilesFormsTest, ListedMatchesShowTheirTeamNamesWhole)
{
    AddClub("Παναθηναϊκός", "PANATHINAIKOS ATHENS");
    AddClub("Ολυμπιακός", "OLYMPIAKOS PIRAEUS");
    TResultImport(TavrolinDM())
        .Run(WriterLines(
                 {{{"PANATHINAIKOS ATHENS", "OLYMPIAKOS PIRAEUS", "2", "1"}, {"ARIS", "PAOK", "", ""}}},
                 kFirst),
             TResultLayout::WriterLine(true), TImportKind::NewCompetition);
    TAgvnSaveForm *form = AgvnSaveForm();
    const QFont original = form->font();
    // A size of 0 keeps the window's own font; 14 points stands for a larger font the main window
    // may pass on.
    for (const int pointSize : {0, 14}) {
        SCOPED_TRACE(pointSize);
        if (pointSize > 0) {
            QFont larger = original;
            larger.setPointSize(pointSize);
            form->setFont(larger);
        }
        form->show();
        // The same activated emission and list button as in the range test fill the grid for each
        // font.
        emit form->DiorgCombo->activated(form->DiorgCombo->currentIndex());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_EQ(form->DBGrid1->rowCount(), 2);
        EXPECT_EQ(form->DBGrid1->item(0, 2)->text(), "PANATHINAIKOS ATHENS");
        // An empty list means no column cuts off its title or any of its texts.
        EXPECT_EQ(ClippedGridColumns(*form->DBGrid1), QStringList());
        form->close();
    }
    // The window's own font is put back once both sizes are checked.
    form->setFont(original);
}
