/*
 * Drives the coupon analysis form through its buttons, grid and dialogs against a small database.
 * The fixture stores one league with four teams and two matches of coupon 13, writes that coupon's
 * file into Kouponia, and builds the form with a fixed clock. Dialogs are answered by the function
 * handed to ScriptedModalRunner. Message boxes are answered by replies queued in the
 * MessageRecorder before the click that raises them. Each test then checks grid cells, recorded
 * messages, or the files the form writes.
 */
#include "controls/styled/sty_button.h"
#include "coupons/analysis_grid.h"
#include "coupons/kup_file.h"
#include "coupons/ui/agvn_kouponi_frm.h"
#include "coupons/ui/epiloges_dlg.h"
#include "coupons/ui/filter_kup_frm.h"
#include "coupons/ui/list_deltia_k_frm.h"
#include "coupons/ui/print_range_dlg.h"
#include "coupons/ui/sel_period_frm.h"
#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/db/sqlite_statement.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"
#include "support/clipped_grid_columns.h"
#include "support/data_module_test_base.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/string_grid_cells.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tav::coupons;

namespace {

// The coupon the fixture writes; the tests expect its name in the form's title, its group box and
// the printed page.
const char *const kCouponFile = "13_20040305_20040308.kup";
// The question asked when no coupon was picked, as happens when the picker is cancelled; answering
// no ends the analysis.
const char *const kNoCoupon = "Δεν έχετε επιλέξει κουπονι! Να συνεχίσω;";
// The confirmation, carrying the picked file's name; when no file is picked the name is empty, as
// in the second confirmation case.
const char *const kConfirm = "Πρόκειται να κάνετε ανάλυση του κουπονιου 13_20040305_20040308.kup. "
                             "Βεβαιωθήτε ότι έχετε κάνει ενημέρωση του κουπονιού πρώτα.";
// Shown when the analysis finds no match; the tests expect it followed by a line saying why.
const char *const kNoMatch = "Δεν υπάρχουν στοιχεία για τις διοργανώσεις που επιλέξατε.";
const QDate kCouponDay(2004, 3, 5);

// The pixel centre of a cell for QTest mouse clicks, found as the midpoints of its rectangle's
// edges by integer division.
QPoint CellCentre(const TStringGrid &grid, int col, int row)
{
    const TRect rect = grid.CellRect(col, row);
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// A league of the coupon's season with two matches of coupon 13 on its first day: code 47 played
// and the favourite's, code 3 not yet played and the coupon file itself in Kouponia.
class AgvnKouponiFrmTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        const int premier = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        // league is kept for Game and for the filter test.
        league = AddCompetition(premier, "2003-04", 4);
        QList<int> entries;
        // entries holds the competition entries, which Game takes as home and away.
        for (int i = 1; i <= 4; ++i)
            entries.append(AddCompetitionTeam(league, AddTeam(country, QStringLiteral("Ομάδα %1").arg(i),
                                                              QStringLiteral("Team %1").arg(i))));
        // Match 47 ends 2-1, with odds 1.5, 4.0 and 6.0.
        Game(entries[0], entries[1], 47, 2, 1, 1.5, 4.0, 6.0);
        Game(entries[2], entries[3], 3, {}, {}, 2.0, 3.2, 3.6);
        // The folder must exist before WriteBytes writes into it.
        ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
        // Two KupBytes blocks: the first, with the extra arguments, holds match 3, and the second
        // holds match 47.
        WriteBytes(JoinPath(KouponiaFolder(), kCouponFile),
                   KupBytes(KupRow("3", kCouponDay, "", "ΑΓΓ", "", ""), 38051.0, 38054.0, 13) +
                       KupBytes(KupRow("47", kCouponDay, "", "ΑΓΓ", "", "")));
        // A fixed day keeps the dates the form opens with the same on every run.
        form = std::make_unique<TAgvnKouponiFrm>([] { return QDate(2004, 3, 9); });
        form->resize(1200, 500);
        messages.Clear(); // the confirmations of entering the reference data
    }

    void TearDown() override
    {
        // The form is destroyed before the base class tears down. The printer's output file is
        // cleared so no later test prints into this test's PDF.
        form.reset();
        Printer().SetOutputFileName(QString());
        ProgramDataModuleTest::TearDown();
    }

    void Game(int home, int away, int code, const QVariant &homeGoals, const QVariant &awayGoals, double odd1,
              double oddX, double odd2)
    {
        // home and away are competition entries, and the subselects turn each into its team number
        // through PerOmades.RecNo. Parameters ?1 to ?10 follow the BindAll list: league, home,
        // away, the two goal counts, the day, the code and the three odds. Agvnistikh, Omilos and
        // the time are fixed values.
        SqliteStatement statement(
            Dm().TavrolinDb.Handle(),
            "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, TelGGoals, "
            "TelFGoals,"
            " \"Date\", \"Time\", GTeamNo, FTeamNo, OPAPAr, AP1, APX, AP2) VALUES (?1, 1, ?2, ?3, 0, ?4, ?5,"
            " ?6, '20:30:00', (SELECT TeamNo FROM PerOmades WHERE RecNo = ?2),"
            " (SELECT TeamNo FROM PerOmades WHERE RecNo = ?3), ?7, ?8, ?9, ?10)");
        statement.BindAll({league, home, away, homeGoals, awayGoals, kCouponDay.toString(Qt::ISODate), code,
                           odd1, oddX, odd2});
        statement.Execute();
    }

    // Answers the coupon picker with the first coupon, the seasons and the match filter with OK,
    // each through its buttons.
    static int AnswerDialogs(QDialog &dialog)
    {
        if (auto *picker = qobject_cast<TListDeltiaKFrm *>(&dialog)) {
            // The picker takes its first row.
            picker->List1->setCurrentRow(0);
            QTest::mouseClick(picker->BBtnOK, Qt::LeftButton);
        } else if (auto *seasons = qobject_cast<TSelPeriodFrm *>(&dialog)) {
            QTest::mouseClick(seasons->BBtnOK, Qt::LeftButton);
        } else if (auto *filter = qobject_cast<TFilterKupFrm *>(&dialog)) {
            QTest::mouseClick(filter->BBtnOK, Qt::LeftButton);
        } else {
            // Any other dialog fails the test and is cancelled.
            ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
            return mrCancel;
        }
        // The OK click has set the dialog's result, which the runner hands back as the modal
        // result.
        return dialog.result();
    }

    // The coupon analysis through the button, every dialog and question answered yes.
    void AnalyseCoupon()
    {
        // The runner answers the picker, the seasons and the filter in turn, hence three runs; the
        // queued yes answers the confirmation.
        ScriptedModalRunner runner(&AgvnKouponiFrmTest::AnswerDialogs);
        messages.QueueAnswer(mrYes);
        QTest::mouseClick(form->BtnAnalysis, Qt::LeftButton);
        EXPECT_EQ(runner.RunCount(), 3);
    }

    QString TextFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll())
                                              : QStringLiteral("<none>");
    }

    // The competition key from SetUp, bound into each match and into the filter test.
    int league = 0;
    MessageRecorder messages;
    std::unique_ptr<TAgvnKouponiFrm> form;
};

TEST_F(AgvnKouponiFrmTest, OpensOnTheFridayToMondayOfToday)
{
    // The Sunday case, 10 March, falls inside its own Friday-to-Monday range of 8 to 11 March.
    const struct
    {
        QDate today, from, to;
    } cases[] = {
        {QDate(2024, 3, 4), QDate(2024, 3, 1), QDate(2024, 3, 4)},  // Monday: the weekend just gone
        {QDate(2024, 3, 5), QDate(2024, 3, 8), QDate(2024, 3, 11)}, // Tuesday: the coming one
        {QDate(2024, 3, 10), QDate(2024, 3, 8), QDate(2024, 3, 11)},
    };
    for (const auto &c : cases) {
        // Each screen gets its own clock; the fixture's form is checked after the loop for the
        // grid titles.
        TAgvnKouponiFrm screen([&c] { return c.today; });
        EXPECT_EQ(screen.DateFrom->date(), c.from) << c.today.toString().toStdString();
        EXPECT_EQ(screen.DateTo->date(), c.to) << c.today.toString().toStdString();
        EXPECT_TRUE(screen.Chkskor->isChecked());
        EXPECT_TRUE(screen.ChkxSkor->isChecked());
        EXPECT_TRUE(screen.ChkExtra->isChecked());
        EXPECT_TRUE(screen.BtnNeural->isHidden());
        EXPECT_FALSE(screen.ChkExtra->isHidden());
    }
    // Before any analysis the grid has the plain layout, with the titles of AnalysisTitles(false).
    ASSERT_EQ(form->SGrd1->ColCount(), kAnalysisColumns);
    QStringList titles;
    for (int col = 0; col < kAnalysisColumns; ++col)
        titles.append(form->SGrd1->Cells(col, 0));
    EXPECT_EQ(titles, AnalysisTitles(false));
    EXPECT_EQ(form->windowTitle(), "ΑΝΑΛΥΣΗ ΚΟΥΠΟΝΙΟΥ");
}

TEST_F(AgvnKouponiFrmTest, OnlyProposalAndAgreementCellsOfMatchRowsAreSelectable)
{
    // Columns 27 and 30 of match rows are selectable; the title row and columns 0, 26, 28 and 29
    // are not.
    const struct
    {
        int col, row;
        bool selectable;
    } cases[] = {{27, 1, true},  {30, 2, true},  {27, 0, false}, {30, 0, false},
                 {26, 1, false}, {28, 1, false}, {0, 1, false},  {29, 3, false}};
    for (const auto &c : cases)
        EXPECT_EQ(form->SGrd1SelectCell(c.col, c.row), c.selectable) << c.col << "," << c.row;

    // Through the mouse: a click on an estimate leaves the current cell; one on the proposal moves it.
    form->SGrd1->SetRowCount(3);
    form->show();
    QTest::mouseClick(form->SGrd1->viewport(), Qt::LeftButton, {}, CellCentre(*form->SGrd1, 27, 2));
    EXPECT_EQ(form->SGrd1->Col(), 27);
    EXPECT_EQ(form->SGrd1->Row(), 2);
    // Column 6 is not selectable, so this click leaves the current cell at column 27, row 2.
    QTest::mouseClick(form->SGrd1->viewport(), Qt::LeftButton, {}, CellCentre(*form->SGrd1, 6, 1));
    EXPECT_EQ(form->SGrd1->Col(), 27);
    EXPECT_EQ(form->SGrd1->Row(), 2);
}

TEST_F(AgvnKouponiFrmTest, HidingOrClosingReleasesTheMatchesFilter)
{
    form->show();
    // Both ways out, hide() and the back button, must clear the filter; the form is shown again
    // for the next round.
    for (const bool byButton : {false, true}) {
        // Each round sets a filter first so that its clearing can be seen.
        Dm().Agvnes.SetFilter(QStringLiteral("DiorgNo = %1").arg(league));
        Dm().Agvnes.SetFiltered(true);
        if (byButton)
            QTest::mouseClick(form->BtnBack, Qt::LeftButton);
        else
            form->hide();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(Dm().Agvnes.Filtered());
        EXPECT_EQ(Dm().Agvnes.Filter(), "");
        form->show();
    }
}

TEST_F(AgvnKouponiFrmTest, ConfirmationAsksAndEmptiesTheRowsOnlyOnYes)
{
    // Answers are queued in the order the questions come. A no to the first question stops at
    // once. A yes then a no stops at the confirmation, whose file name is empty because the picker
    // was cancelled. Two yeses confirm.
    const struct
    {
        QList<int> answers;
        bool confirmed;
        QStringList questions;
    } cases[] = {
        {{mrNo}, false, {kNoCoupon}},
        {{mrYes, mrNo},
         false,
         {kNoCoupon, "Πρόκειται να κάνετε ανάλυση του κουπονιου . Βεβαιωθήτε ότι έχετε "
                     "κάνει ενημέρωση του κουπονιού πρώτα."}},
        {{mrYes, mrYes}, true, {kNoCoupon}},
    };
    for (const auto &c : cases) {
        // A non-empty cell shows whether the confirmation emptied the rows.
        form->SGrd1->SetCell(AnTeams, 1, "A-B");
        messages.Clear();
        for (int answer : c.answers)
            messages.QueueAnswer(answer);
        // The picker is cancelled, so no coupon file is chosen.
        ScriptedModalRunner cancelPicker([](QDialog &) { return int(mrCancel); });
        EXPECT_EQ(form->ConfirmCouponAnalysis(), c.confirmed);
        // Only the leading questions are compared, because a confirmed case may record further
        // messages after them.
        EXPECT_EQ(messages.Texts().mid(0, c.questions.size()), c.questions);
        EXPECT_EQ(messages.Last().caption, "Ενημέρωση");
        EXPECT_EQ(form->SGrd1->Cells(AnTeams, 1), c.confirmed ? "" : "A-B");
    }
}

TEST_F(AgvnKouponiFrmTest, CouponAnalysisThroughTheButtonsFillsAndSortsTheGrid)
{
    form->show();
    // This old cell must be gone after the analysis.
    form->SGrd1->SetCell(AnTeams, 1, "old");
    AnalyseCoupon();
    // The only message is the confirmation, so the analysis reported no problem.
    EXPECT_EQ(messages.Texts(), QStringList{kConfirm});
    EXPECT_EQ(form->KupFileName, kCouponFile);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ΑΝΑΛΥΣΗ ΚΟΥΠΟΝΙΟΥ ") + kCouponFile);
    EXPECT_EQ(form->GroupBox1->title(), kCouponFile);
    // The date range comes from the coupon: 5 to 8 March 2004.
    EXPECT_EQ(form->DateFrom->date(), kCouponDay);
    EXPECT_EQ(form->DateTo->date(), QDate(2004, 3, 8));
    // The checked estimate box gives the layout with the agreement columns; without a training
    // file the scoring does not run.
    ASSERT_EQ(form->SGrd1->ColCount(), kAnalysisExtColumns);
    ASSERT_EQ(form->SGrd1->RowCount(), 3);
    EXPECT_EQ(form->SGrd1->Cells(AnExtProposal, 0), "ΠΡ");
    // The team names are sorted before comparing because the order of rows before any sort click
    // is not checked here.
    QStringList teams = GridColumn(*form->SGrd1, AnTeams);
    teams.sort();
    EXPECT_EQ(teams, QStringList({"Ομάδα 1-Ομάδα 2", "Ομάδα 3-Ομάδα 4"}));
    EXPECT_EQ(GridColumn(*form->SGrd1, AnDiorg), QStringList({"ΑΓΓ", "ΑΓΓ"}));
    EXPECT_TRUE(form->BtnAnalysis->isEnabled());
    EXPECT_EQ(ClippedGridColumns(*form->SGrd1), QStringList())
        << "every title, date, time and estimate whole";

    // A click on the title of the odds' percentage for 1 puts the largest first, one on the title of
    // the coupon codes the lowest code first; each numbers the rows again.
    QTest::mouseClick(form->SGrd1->viewport(), Qt::LeftButton, {}, CellCentre(*form->SGrd1, AnOddsPct1, 0));
    EXPECT_EQ(GridColumn(*form->SGrd1, AnOddsPct1), QStringList({"62", "46"}));
    // The sign column moves with its rows, so the row with 62 keeps sign 1 and the row with 46
    // keeps ?.
    EXPECT_EQ(GridColumn(*form->SGrd1, AnSign), QStringList({"1", "?"}));
    QTest::mouseClick(form->SGrd1->viewport(), Qt::LeftButton, {}, CellCentre(*form->SGrd1, AnOpapCode, 0));
    // Code 3 now comes before 47, and the team names and row numbers follow their rows.
    EXPECT_EQ(GridColumn(*form->SGrd1, AnOpapCode), QStringList({"3", "47"}));
    EXPECT_EQ(GridColumn(*form->SGrd1, AnTeams), QStringList({"Ομάδα 3-Ομάδα 4", "Ομάδα 1-Ομάδα 2"}));
    EXPECT_EQ(GridColumn(*form->SGrd1, AnRowNo), QStringList({"1", "2"}));
}

TEST_F(AgvnKouponiFrmTest, ACancelledDialogLeavesTheConfirmedGridEmpty)
{
    form->SGrd1->SetCell(AnTeams, 1, "old");
    // Every dialog except the seasons dialog is answered; the seasons dialog is cancelled.
    ScriptedModalRunner runner([](QDialog &dialog) {
        return qobject_cast<TSelPeriodFrm *>(&dialog) ? int(mrCancel) : AnswerDialogs(dialog);
    });
    messages.QueueAnswer(mrYes);
    form->BtnAnalysisClick();
    // The filter dialog never opens after the cancel, hence two runs.
    EXPECT_EQ(runner.RunCount(), 2);
    EXPECT_EQ(form->SGrd1->Cells(AnTeams, 1), "");
    // Only the title row and one emptied row remain.
    EXPECT_EQ(form->SGrd1->RowCount(), 2);
}

TEST_F(AgvnKouponiFrmTest, AnalysisByDatesTakesTheScreensRangeAndFeedsTheNetwork)
{
    // An empty training file, which the first analysis must leave empty.
    WriteBytes(JoinPath(ProgramFolder(), "input0.txt"), {});
    // The match filter still holds the coupon's day; the screen's range has no match.
    FilterKupFrm()->DateFrom->setDate(kCouponDay);
    FilterKupFrm()->DateTo->setDate(kCouponDay);
    form->DateFrom->setDate(QDate(2004, 4, 1));
    form->DateTo->setDate(QDate(2004, 4, 4));
    QTest::mouseClick(form->BtnAnalysisDate, Qt::LeftButton);
    // The message names the screen's range, so the analysis by dates takes the screen's dates
    // rather than the filter's.
    EXPECT_EQ(messages.Texts(),
              QStringList{QString(kNoMatch) +
                          "\nΔεν υπάρχουν καταχωρημένοι αγώνες από 01/04/2004 έως 04/04/2004."});
    EXPECT_EQ(TextFile(JoinPath(ProgramFolder(), "input0.txt")), "");

    messages.Clear();
    // With ChkExtra unchecked the grid keeps the plain layout, plus the network's column.
    form->ChkExtra->setChecked(false);
    form->DateFrom->setDate(kCouponDay);
    form->DateTo->setDate(QDate(2004, 3, 8));
    QTest::mouseClick(form->BtnAnalysisDate, Qt::LeftButton);
    // On failure the recorded messages are printed.
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    ASSERT_EQ(form->SGrd1->RowCount(), 3);
    // The network adds its column after the proposal; only the played match trains it.
    ASSERT_EQ(form->SGrd1->ColCount(), kAnalysisColumns + 1);
    EXPECT_EQ(form->SGrd1->Cells(kAnalysisColumns, 0), "NEUR");
    const QString training = TextFile(JoinPath(ProgramFolder(), "input0.txt"));
    EXPECT_EQ(training.count("\r\n"), 1) << training.toStdString();
    EXPECT_TRUE(training.endsWith(" 0\r\n")) << training.toStdString();
    // The button is enabled again once the analysis ends.
    EXPECT_TRUE(form->BtnAnalysisDate->isEnabled());
}

// A coupon whose matches the analysis cannot find says which of their links are missing: a
// competition code no category carries, a club no team carries as its coupon name.
TEST_F(AgvnKouponiFrmTest, ACouponWithoutItsLinksSaysWhatIsMissing)
{
    // With coupon 13 removed, the picker's first row is coupon 14.
    ASSERT_TRUE(QFile::remove(JoinPath(KouponiaFolder(), kCouponFile)));
    // Team 1 gets its coupon name, so only ΟΜΑΔΑ 2 of the ΑΓΓ row is reported as missing.
    SqliteStatement named(Dm().TavrolinDb.Handle(),
                          "UPDATE Omades SET OPAPName = 'ΟΜΑΔΑ 1' WHERE Name = 'Ομάδα 1'");
    named.Execute();
    const QDate day(2004, 4, 2);
    WriteBytes(JoinPath(KouponiaFolder(), "14_20040402_20040405.kup"),
               KupBytes(KupRow("8", day, "", "ΑΓΓ", "ΟΜΑΔΑ 1", "ΟΜΑΔΑ 2"), DateToKupDays(day),
                        DateToKupDays(day.addDays(3)), 14) +
                   KupBytes(KupRow("9", day, "", "ΙΤΑ", "ΟΜΑΔΑ 3", "ΟΜΑΔΑ 4")));
    AnalyseCoupon();
    EXPECT_EQ(
        messages.Texts(),
        (QStringList{"Πρόκειται να κάνετε ανάλυση του κουπονιου 14_20040402_20040405.kup. Βεβαιωθήτε ότι "
                     "έχετε κάνει ενημέρωση του κουπονιού πρώτα.",
                     QString(kNoMatch) +
                         "\nΚωδικοί διοργάνωσης του κουπονιού που δεν είναι «Κωδ. Κουπονιού» καμίας "
                         "κατηγορίας: ΙΤΑ. Δώστε τους στις Κατηγορίες.\nΟμάδες του κουπονιού που δεν είναι "
                         "«Όνομα Κουπονιού» καμίας ομάδας της χώρας της διοργάνωσης: ΟΜΑΔΑ 2. Δώστε τα στις "
                         "Ομάδες όπως τα γράφει το κουπόνι."}));
    // Nothing was found, so the grid stays empty.
    EXPECT_EQ(form->SGrd1->Cells(AnTeams, 1), "");
}

// A coupon whose competition code no category carries has no match of its own: the matches of
// another coupon with the same numbers and days are never shown for it, and the analysis says which
// link is missing.
TEST_F(AgvnKouponiFrmTest, ACouponShowsOnlyItsOwnMatchesAndNamesTheCodeWithoutCategory)
{
    const char *const noCategory = "Κωδικοί διοργάνωσης του κουπονιού που δεν είναι «Κωδ. Κουπονιού» καμίας "
                                   "κατηγορίας: ΙΤΑ. Δώστε τους στις Κατηγορίες.";
    struct TCase
    {
        const char *file;
        const char *firstCode; // ΙΤΑ when the whole coupon is of the unknown code
        QStringList teams;
        QString message;
        TMsgDlgType icon;
    };
    // Coupon 15 has only ΙΤΑ rows, so no match is found and the message has the custom icon.
    // Coupon 16 finds match 3 through its ΑΓΓ row, so one of two matches is reported missing, with
    // a warning icon.
    const TCase cases[] = {
        {"15_20040305_20040308.kup", "ΙΤΑ", {""}, QString(kNoMatch) + '\n' + noCategory, mtCustom},
        {"16_20040305_20040308.kup",
         "ΑΓΓ",
         {"Ομάδα 3-Ομάδα 4"},
         QString("Αγώνες του κουπονιού που δεν βρέθηκαν στους αγώνες: 1 από 2.\n") + noCategory,
         mtWarning},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file);
        // The same numbers and day as coupon 13, whose two matches are stored and updated.
        WriteBytes(JoinPath(KouponiaFolder(), c.file),
                   KupBytes(KupRow("3", kCouponDay, "", c.firstCode, "ΟΜΑΔΑ 3", "ΟΜΑΔΑ 4"), 38051.0, 38054.0,
                            QString(c.file).section('_', 0, 0).toInt()) +
                       KupBytes(KupRow("47", kCouponDay, "", "ΙΤΑ", "ΟΜΑΔΑ 1", "ΟΜΑΔΑ 2")));
        messages.Clear();
        // Coupon 13 is listed too, so the picker selects the row whose file belongs to this case.
        ScriptedModalRunner runner([&](QDialog &dialog) -> int {
            auto *picker = qobject_cast<TListDeltiaKFrm *>(&dialog);
            if (!picker)
                return AnswerDialogs(dialog);
            for (int row = 0; row < picker->KupFiles.size(); ++row) {
                if (picker->KupFiles[row].fileName == c.file)
                    picker->List1->setCurrentRow(row);
            }
            QTest::mouseClick(picker->BBtnOK, Qt::LeftButton);
            return dialog.result();
        });
        messages.QueueAnswer(mrYes);
        QTest::mouseClick(form->BtnAnalysis, Qt::LeftButton);

        EXPECT_EQ(form->KupFileName, c.file);
        EXPECT_EQ(GridColumn(*form->SGrd1, AnTeams), c.teams);
        // The two messages are the confirmation and the report.
        ASSERT_EQ(messages.Count(), 2);
        EXPECT_EQ(messages.Last().text, c.message);
        EXPECT_EQ(messages.Last().icon, c.icon);
        // The file is removed so the next case's picker does not list it.
        ASSERT_TRUE(QFile::remove(JoinPath(KouponiaFolder(), c.file)));
    }
}

TEST_F(AgvnKouponiFrmTest, ProposalIsSavedAndLoadedThroughTheButtons)
{
    AnalyseCoupon();
    // The row of match 47 is its index in the column data plus one for the title row.
    const int played = int(GridColumn(*form->SGrd1, AnOpapCode).indexOf("47")) + 1;
    // The spaces around 1 must be trimmed, as the saved "47,1" and the loaded "1" show.
    form->SGrd1->SetCell(AnExtProposal, played, " 1 ");
    const QString path = JoinPath(ProgramFolder(), "PROTASEIS/p13.txt");
    // The save dialog must open in PROTASEIS under the program folder, and it is given the file
    // p13.txt there.
    ScriptedModalRunner save([&path](QDialog &dialog) {
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files.directory().absolutePath(), JoinPath(ProgramFolder(), "PROTASEIS"));
        files.selectFile(path);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(TextFile(path).startsWith("13\r\n47,1\r\n#3 ")) << TextFile(path).toStdString();
    EXPECT_EQ(messages.Last().text, "Η αποθήκευση ολοκληρώθηκε!");

    // The proposal is cleared so only loading can bring it back.
    form->SGrd1->SetCell(AnExtProposal, played, "");
    ScriptedModalRunner load([&path](QDialog &dialog) {
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        files.selectFile(path);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form->BtnOpen, Qt::LeftButton);
    EXPECT_EQ(form->SGrd1->Cells(AnExtProposal, played), "1");
    // One match, one success, and a yield of 1,50, matching the 1.5 home odd of match 47.
    EXPECT_EQ(messages.Last().text, "Αγώνες :1  Επιτυχίες 1 από 1 Αποδοση :1,50");
    // Loading leaves the current row at 1.
    EXPECT_EQ(form->SGrd1->Row(), 1);
}

TEST_F(AgvnKouponiFrmTest, PrintButtonPrintsTheMatches)
{
    AnalyseCoupon();
    QTemporaryDir folder;
    const QString pdf = folder.filePath("analysis.pdf");
    // The printer writes to a PDF in a temporary folder; TearDown resets the output name.
    Printer().SetOutputFileName(pdf);
    // The first dialog is the TEpilogesDlg, confirmed with BitBtn1; any other dialog must be the
    // print range, confirmed with BtnOK.
    ScriptedModalRunner runner([](QDialog &dialog) {
        if (auto *colours = dynamic_cast<TEpilogesDlg *>(&dialog)) {
            QTest::mouseClick(colours->BitBtn1, Qt::LeftButton);
            return colours->result();
        }
        auto &range = dynamic_cast<TPrintRangeDlg &>(dialog);
        QTest::mouseClick(range.BtnOK, Qt::LeftButton);
        return range.result();
    });
    QTest::mouseClick(form->BtnPrint, Qt::LeftButton);
    EXPECT_EQ(runner.RunCount(), 2);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(kCouponFile)) << text.toStdString();
    // Only a prefix of the team names is checked.
    EXPECT_TRUE(text.contains("Ομάδα 3-Ομάδ")) << text.toStdString();
    // The form is enabled again after printing.
    EXPECT_TRUE(form->isEnabled());
}

} // namespace
