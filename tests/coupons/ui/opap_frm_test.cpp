/*
 * Drives the OPAP update window through scripted modal dialogs against a test database built in
 * SetUp, and checks which match rows get coupon codes, odds and dates and which messages the user
 * sees. OpapFrmTest sets up one country, a coupon category with two seasons' competitions, two
 * clubs that meet twice, and a two-match coupon file. Its first record is ARSENAL-CHELSEA with
 * odds and a score, and its second names LIVERPOOL, which no team carries. Each test's
 * ScriptedModalRunner lambda tells dialogs apart by qobject_cast: the coupon picker, then the
 * rounds and score dialogs the update opens, and otherwise the update window itself, where the
 * scripted clicks run. OpapSeasonFormTest builds a season written with a short second year to
 * check the coupon's year against the ticked seasons.
 */
#include "coupons/kup_file.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/opap_edt_scor_dlg.h"
#include "coupons/ui/opap_frm.h"
#include "coupons/ui/opap_sel_rounds_frm.h"
#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/regular_file.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "support/clipped_grid_columns.h"
#include "support/data_module_test_base.h"
#include "support/qstring_printer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using namespace tav::coupons;

namespace {

const char *const kFinished =
    "Η ενημέρωση ολοκληρώθηκε , τώρα μπορείτε να κάνετε Ανάλυση Κουπονιού και πολλά άλλα.";
const char *const kNoCouponName =
    "Ομάδες του κουπονιού που δεν είναι «Όνομα Κουπονιού» καμίας ομάδας της "
    "χώρας της διοργάνωσης: %1. Δώστε τα στις Ομάδες όπως τα γράφει το κουπόνι.";

// When the dialog is the coupon list, picks its first coupon with the mouse.
bool PickedFirstCoupon(QDialog &dialog)
{
    // Returns false for any other dialog so the caller's script can go on to its own cases.
    // setCurrentRow selects the row without a mouse event.
    auto *picker = qobject_cast<TListDeltiaFrm *>(&dialog);
    if (!picker)
        return false;
    picker->List1->setCurrentRow(0);
    QTest::mouseClick(picker->BtnOK, Qt::LeftButton);
    return true;
}

class OpapFrmTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        katNo_ = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        AddCompetition(katNo_, "2003-2004", 4);
        // The clubs and both meetings belong only to the 2004-2005 competition; 2003-2004 is there
        // only as another season to list.
        const int dNo = AddCompetition(katNo_, "2004-2005", 4, 4);
        const int home = AddCompetitionTeam(dNo, AddTeam(country, "Άρσεναλ", "Άρσεναλ", "ARSENAL"));
        const int away = AddCompetitionTeam(dNo, AddTeam(country, "Τσέλσι", "Τσέλσι", "CHELSEA"));
        // The early meeting is played, 1-1, and is the one the rounds script picks. The late one
        // has no score, so its candidate row shows blank goal cells.
        early_ = AddMatch(dNo, 1, home, away, QDate(2004, 8, 18), 1, 1);
        late_ = AddMatch(dNo, 20, home, away, QDate(2005, 3, 11));
        const QDate day(2005, 1, 6);
        // The LIVERPOOL record has no time and no competition and is written second in the file.
        TKupRow first = KupRow("2", day, "", "", "LIVERPOOL", "CHELSEA");
        TKupRow second = KupRow("1", day, "17:30", "ΑΓΓ", "ARSENAL", "CHELSEA");
        second.Odd1 = "1.85";
        second.OddX = "3,20";
        second.Odd2 = "4.10";
        second.Score = "2 - 1";
        ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
        // The ARSENAL record goes first because only the record handed the range and tag 31
        // carries them; the file name repeats that tag and the dates.
        WriteBytes(JoinPath(KouponiaFolder(), "31_20050106_20050109.kup"),
                   KupBytes(second, DateToKupDays(day), DateToKupDays(day.addDays(3)), 31) + KupBytes(first));
        // Drops whatever the data setup recorded, so each test sees only its own messages.
        messages_.Clear();
    }

    // Picks the coupon of the file name in the coupon list with the mouse.
    static void PickCoupon(TListDeltiaFrm &picker, const QString &fileName)
    {
        // Selects the last row whose file name matches. When none matches, the current row stays
        // as it was and OK is clicked anyway.
        for (int row = 0; row < picker.KupFiles.size(); ++row) {
            if (picker.KupFiles[row].fileName == fileName)
                picker.List1->setCurrentRow(row);
        }
        QTest::mouseClick(picker.BtnOK, Qt::LeftButton);
    }

    static QStringList GridCodes(const TOPAPFrm &form)
    {
        QStringList codes;
        // Skips the header row; each entry is the code and the home team, such as "1 ARSENAL".
        for (int row = 1; row < form.SGrd->RowCount(); ++row)
            codes.append(form.SGrd->Cells(0, row) + ' ' + form.SGrd->Cells(4, row));
        return codes;
    }

    int katNo_ = 0;
    int early_ = 0;
    int late_ = 0;
    MessageRecorder messages_;
};

TEST_F(OpapFrmTest, ACouponUpdatesThePickedMatchAndKeepsTheStoredScore)
{
    QPointer<TOPAPFrm> form = OPAPFrm();
    QStringList grid;
    QString roundsCaption;
    QStringList candidates;
    QString scoreCaption;
    // One script serves every modal dialog of the run. The update window is itself run modally, so
    // it falls through to the last branch.
    ScriptedModalRunner runner([&](QDialog &dialog) -> int {
        if (PickedFirstCoupon(dialog))
            return dialog.result();
        if (auto *rounds = qobject_cast<TSelRoundsFrm *>(&dialog)) {
            roundsCaption = rounds->Panel2->text();
            // The user picks the meeting by what its row shows: the one played on 18/08/2004.
            TDBGrid &grid = *rounds->DBGrid1;
            int picked = -1;
            // Collects each candidate as date|home goals|away goals and remembers the row dated
            // 18/08/2004.
            for (int row = 0; row < grid.model()->rowCount(); ++row) {
                candidates.append(grid.CellText(row, 0) + '|' + grid.CellText(row, 1) + '|' +
                                  grid.CellText(row, 2));
                if (grid.CellText(row, 0) == "18/08/2004")
                    picked = row;
            }
            if (picked >= 0) {
                // Clicks the centre of column 1 on that row, then OK. With no such row the dialog
                // is cancelled, and the expectations below then fail.
                const TRect cell = grid.CellRect(1, picked);
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                                  QPoint(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2));
                QTest::mouseClick(rounds->BBtnOK, Qt::LeftButton);
            } else {
                QTest::mouseClick(rounds->BBtnCancel, Qt::LeftButton);
            }
            return dialog.result();
        }
        if (auto *score = qobject_cast<TEdtSCORDlg *>(&dialog)) {
            scoreCaption = score->GroupBox1->title();
            // Clicks ChkTavrolin and expects ChkOPAP unchecked afterwards. With that choice the
            // stored 1-1 stays rather than the coupon's 2 - 1, as the TelGGoals and TelFGoals
            // checks below show.
            QTest::mouseClick(score->ChkTavrolin, Qt::LeftButton);
            EXPECT_FALSE(score->ChkOPAP->isChecked());
            QTest::mouseClick(score->OKBtn, Qt::LeftButton);
            return dialog.result();
        }
        auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
        EXPECT_NE(opap, nullptr);
        EXPECT_EQ(opap->PeriodCombo->count(), 2);
        EXPECT_EQ(opap->PeriodCombo->item(1)->checkState(), Qt::Checked);
        // Loads the coupon through the picker branch above, then snapshots code, competition and
        // column 6 of each row.
        QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
        for (int row = 1; row < opap->SGrd->RowCount(); ++row)
            grid.append(opap->SGrd->Cells(0, row) + ' ' + opap->SGrd->Cells(1, row) + ' ' +
                        opap->SGrd->Cells(6, row));
        EXPECT_TRUE(opap->windowTitle().endsWith(" 31_20050106_20050109.kup"));
        EXPECT_EQ(ClippedGridColumns(*opap->SGrd), QStringList()) << "every title, date and time whole";
        // Runs the update; the rounds and score dialogs it opens are answered by the branches
        // above. The button is expected enabled again once the update ends.
        QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
        EXPECT_TRUE(opap->BBtnEnhm->isEnabled());
        QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
        return dialog.result();
    });
    // BBtnBack ends the modal run with mrCancel.
    EXPECT_EQ(RunModal(*form), mrCancel);

    // "1.85" shows as 1,85. The LIVERPOOL row has no odds, so its column 6 shows 1, and its blank
    // competition takes ΑΓΓ from the row above.
    EXPECT_EQ(grid, QStringList({"1 ΑΓΓ 1,85", "2 ΑΓΓ 1"}));
    EXPECT_EQ(roundsCaption, "ΑΓΓ-->ARSENAL-CHELSEA -  ΣΚΟΡ ΟΠΑΠ -> 2 - 1");
    // Every meeting of the pair with its date and score; the later one is not played yet.
    EXPECT_EQ(candidates, QStringList({"18/08/2004|1|1", "11/03/2005||"}));
    EXPECT_EQ(scoreCaption, "ΑΓΓ-06/01/2005->ARSENAL-CHELSEA");
    // The coupon's other match names a club that no team carries as its coupon name.
    EXPECT_EQ(messages_.Texts(),
              QStringList{QString(kFinished) + "\nΑγώνες που ενημερώθηκαν: 1 από 2 του κουπονιού.\n" +
                          QString(kNoCouponName).arg("LIVERPOOL")});
    // OPAPAr holds the coupon code 1, the match date becomes the coupon day, and the odds "1.85"
    // and "4.10" are stored as numbers.
    const QList<QVariantList> stored =
        Rows("select OPAPAr, \"Date\", AP1, APX, AP2, TelGGoals, TelFGoals from Agvnes where GameNo = ?1",
             {early_});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toInt(), 1);
    EXPECT_EQ(stored[0][1].toString(), "2005-01-06");
    EXPECT_DOUBLE_EQ(stored[0][2].toDouble(), 1.85);
    EXPECT_DOUBLE_EQ(stored[0][4].toDouble(), 4.1);
    EXPECT_EQ(stored[0][5].toInt(), 1);
    EXPECT_EQ(stored[0][6].toInt(), 1);
    // The later meeting is not touched: its OPAPAr stays null.
    EXPECT_TRUE(Rows("select OPAPAr from Agvnes where GameNo = ?1", {late_})[0][0].isNull());

    // Closed, the window frees itself; the next opening is a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // QPointer turns null once the form is deleted, which shows the posted deferred delete ran.
    EXPECT_TRUE(form.isNull());
}

// A January coupon lies in both newest seasons, which are ticked: its code goes to the newer
// season's competition, which the clubs have not joined yet. The update names that competition and
// season, and that unticking the season sends the coupon to the older one, which takes it.
TEST_F(OpapFrmTest, ACouponTakenToTheWrongSeasonNamesItAndTheSeasonUntickingLeadsTo)
{
    // A newer season whose competition has no clubs. It lists first and is ticked, so the first
    // update looks there.
    AddCompetition(katNo_, "2005-2006", 4);
    messages_.Clear();
    QStringList told;
    ScriptedModalRunner runner([&](QDialog &dialog) -> int {
        if (PickedFirstCoupon(dialog))
            return dialog.result();
        if (auto *rounds = qobject_cast<TSelRoundsFrm *>(&dialog)) {
            QTest::mouseClick(rounds->BBtnOK, Qt::LeftButton);
            return dialog.result();
        }
        if (auto *score = qobject_cast<TEdtSCORDlg *>(&dialog)) {
            QTest::mouseClick(score->OKBtn, Qt::LeftButton);
            return dialog.result();
        }
        auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
        EXPECT_NE(opap, nullptr);
        QListWidget &seasons = *opap->PeriodCombo;
        EXPECT_EQ(seasons.item(0)->text(), "2005-2006");
        EXPECT_EQ(seasons.item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(seasons.item(1)->checkState(), Qt::Checked);
        QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
        QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
        // First update, then the first season is unticked with Space on the current row and the
        // update runs again; each run's messages are kept as one text.
        told.append(messages_.Texts().join('\n'));
        messages_.Clear();
        seasons.setCurrentRow(0);
        QTest::keyClick(&seasons, Qt::Key_Space);
        QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
        told.append(messages_.Texts().join('\n'));
        QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
        return dialog.result();
    });
    RunModal(*OPAPFrm());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(told,
              (QStringList{"Δεν ενημερώθηκε κανένας αγώνας του κουπονιού.\n" +
                               QString(kNoCouponName).arg("LIVERPOOL") +
                               "\nΟμάδες του κουπονιού που δεν είναι ομάδες της διοργάνωσης «Πρέμιερ» της "
                               "περιόδου 2005-2006, της πρώτης επιλεγμένης περιόδου με διοργάνωση της "
                               "κατηγορίας: ARSENAL, CHELSEA. Αν το κουπόνι είναι της περιόδου 2004-2005, "
                               "αφαιρέστε την επιλογή της περιόδου 2005-2006, ώστε οι αγώνες του να "
                               "αναζητηθούν στη διοργάνωση της 2004-2005. Αλλιώς προσθέστε τες στη "
                               "διοργάνωση «Πρέμιερ» της περιόδου 2005-2006.",
                           QString(kFinished) + "\nΑγώνες που ενημερώθηκαν: 1 από 2 του κουπονιού.\n" +
                               QString(kNoCouponName).arg("LIVERPOOL")}));
    // Exactly one of the two meetings took code 1; a null OPAPAr counts as 0 through toInt. Which
    // meeting it is depends on the row current when the rounds dialog is answered with OK.
    EXPECT_EQ(Rows("select OPAPAr from Agvnes where GameNo = ?1", {early_})[0][0].toInt() +
                  Rows("select OPAPAr from Agvnes where GameNo = ?1", {late_})[0][0].toInt(),
              1);
}

// An update that wrote nothing says so and why, as a warning, rather than that it was done.
TEST_F(OpapFrmTest, AnUpdateThatWritesNothingNamesWhatWasMissing)
{
    // With no team's OPAPName set, no coupon club is found, so each of the three names appears
    // once in the message.
    Rows("UPDATE Omades SET OPAPName = NULL");
    ScriptedModalRunner runner([&](QDialog &dialog) -> int {
        if (PickedFirstCoupon(dialog))
            return dialog.result();
        auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
        EXPECT_NE(opap, nullptr);
        QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
        QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
        QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
        return dialog.result();
    });
    RunModal(*OPAPFrm());

    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Last().text, "Δεν ενημερώθηκε κανένας αγώνας του κουπονιού.\n" +
                                         QString(kNoCouponName).arg("ARSENAL, CHELSEA, LIVERPOOL"));
    // Shown with the warning icon rather than as a finished update.
    EXPECT_EQ(messages_.Last().icon, mtWarning);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes WHERE OPAPAr IS NOT NULL"), 0);

    // Without a coupon there is nothing to update.
    messages_.Clear();
    // A second run, of a window opened without loading any coupon.
    ScriptedModalRunner empty([&](QDialog &dialog) -> int {
        auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
        EXPECT_NE(opap, nullptr);
        QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
        QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
        return dialog.result();
    });
    RunModal(*OPAPFrm());
    EXPECT_EQ(messages_.Texts(), QStringList{"Δεν ενημερώθηκε κανένας αγώνας: δεν έχετε επιλέξει κουπόνι."});
}

// The window closed by its user while the update runs (ΕΠΙΣΤΡΟΦΗ, Escape) stops the update at its
// next step, as the progress window's cancel does; the update ends as a cancelled one ends, and
// only then does the window close and go.
TEST_F(OpapFrmTest, AWindowClosedDuringTheUpdateStopsItAndClosesOnceItHasEnded)
{
    // Both ways of closing run in turn against a fresh window, and SCOPED_TRACE names the one that
    // failed.
    const struct
    {
        const char *name;
        std::function<void(TOPAPFrm &)> close;
    } ways[] = {
        {"ΕΠΙΣΤΡΟΦΗ", [](TOPAPFrm &opap) { QTest::mouseClick(opap.BBtnBack, Qt::LeftButton); }},
        {"Escape", [](TOPAPFrm &opap) { QTest::keyClick(&opap, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        messages_.Clear();
        QPointer<TOPAPFrm> form = OPAPFrm();
        bool closedDuringUpdate = false;
        // Starts true, so the check below also fails if the timer never fires.
        bool couponButtonDuringUpdate = true;
        ScriptedModalRunner runner([&](QDialog &dialog) -> int {
            if (PickedFirstCoupon(dialog))
                return dialog.result();
            // No match is picked: the update was to stop before it asks.
            if (qobject_cast<TSelRoundsFrm *>(&dialog) || qobject_cast<TEdtSCORDlg *>(&dialog))
                return mrCancel;
            auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
            EXPECT_NE(opap, nullptr);
            QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
            // The user closes the window at the update's first step.
            QTimer::singleShot(0, opap, [&, opap] {
                couponButtonDuringUpdate = opap->BBtnKup->isEnabled();
                way.close(*opap);
                // Visibility read right after the close attempt shows whether the window left
                // while the update was still running.
                closedDuringUpdate = !opap->isVisible();
            });
            QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
            return dialog.result();
        });
        RunModal(*form);

        EXPECT_FALSE(closedDuringUpdate) << "the window stays while its update runs";
        EXPECT_FALSE(couponButtonDuringUpdate) << "no other coupon is loaded while the update runs";
        // Stopped at its first step, it wrote nothing, and says so.
        EXPECT_EQ(messages_.Texts(), QStringList{"Δεν ενημερώθηκε κανένας αγώνας του κουπονιού."});
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes WHERE OPAPAr IS NOT NULL"), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
}

TEST_F(OpapFrmTest, ACouponLargerThanAnyCouponIsRefusedWithItsReason)
{
    // Grows the listed coupon one byte past kMaxKupFileBytes, so the size alone is enough to
    // refuse it.
    QFile coupon(JoinPath(KouponiaFolder(), "31_20050106_20050109.kup"));
    ASSERT_TRUE(coupon.resize(kMaxKupFileBytes + 1));
    ScriptedModalRunner runner([&](QDialog &dialog) -> int {
        if (PickedFirstCoupon(dialog))
            return dialog.result();
        auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
        EXPECT_NE(opap, nullptr);
        QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
        // Two rows are the header plus an empty row, as before any coupon is loaded.
        EXPECT_EQ(opap->SGrd->RowCount(), 2) << "nothing of the file is shown";
        EXPECT_EQ(opap->windowTitle(), "ΕΝΗΜΕΡΩΣΗ ΑΓΩΝΩΝ ΑΠΟ KΟYΠΟΝΙ") << "no coupon is named";
        QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
        return dialog.result();
    });
    RunModal(*OPAPFrm());

    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Last().text,
              "Σφάλμα στην ανάγνωση του αρχείου 31_20050106_20050109.kup (έχει μέγεθος " +
                  ByteCountText(kMaxKupFileBytes + 1) + ", περισσότερα από τα " +
                  ByteCountText(kMaxKupFileBytes) + " που δέχεται το πρόγραμμα)");
}

// A coupon file refused or found empty after it was listed is named with why, and leaves the window
// on the coupon it holds: the caption names that coupon, and the update takes its rows and dates.
TEST_F(OpapFrmTest, ARefusedCouponLeavesTheLoadedCouponInTheWindow)
{
    const QString loaded = "31_20050106_20050109.kup";
    const QString refusedName = "32_20050113_20050116.kup";
    const QString refused = JoinPath(KouponiaFolder(), refusedName);
    struct TCase
    {
        const char *name;
        std::function<void()> refuse;
    };
    const TCase cases[] = {
        {"larger than any coupon",
         [&] {
             QFile file(refused);
             ASSERT_TRUE(file.resize(kMaxKupFileBytes + 1));
         }},
        {"without matches",
         [&] {
             QFile file(refused);
             ASSERT_TRUE(file.resize(0));
         }},
        {"no regular file",
         [&] {
             ASSERT_TRUE(QFile::remove(refused));
             // Replaces the file with a named pipe: it still exists under its name but is not a
             // regular file, and opening a pipe for reading with no writer blocks.
             ASSERT_EQ(::mkfifo(QFile::encodeName(refused).constData(), 0600), 0);
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh readable coupon, because the previous case left the file
        // resized or a pipe.
        QFile::remove(refused);
        const QDate day(2005, 1, 13);
        WriteBytes(refused, KupBytes(KupRow("7", day, "20:00", "ΑΓΓ", "CHELSEA", "ARSENAL"),
                                     DateToKupDays(day), DateToKupDays(day.addDays(3)), 32));
        messages_.Clear();
        int picks = 0;
        QString caption;
        QStringList codes;
        QString path;
        QDate from;
        ScriptedModalRunner runner([&](QDialog &dialog) -> int {
            if (auto *picker = qobject_cast<TListDeltiaFrm *>(&dialog)) {
                // The second file changes between the listing and the pick.
                if (picks++ == 1)
                    c.refuse();
                // The first pick loads the good coupon; the second, after refuse() has run, tries
                // the changed file.
                PickCoupon(*picker, picks == 1 ? loaded : refusedName);
                return dialog.result();
            }
            auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
            EXPECT_NE(opap, nullptr);
            QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
            // The second click tries the refused file; the window's state is read after it.
            QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
            caption = opap->windowTitle();
            codes = GridCodes(*opap);
            path = opap->KupFilePath;
            from = opap->KupDateFrom.date();
            QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
            return dialog.result();
        });
        RunModal(*OPAPFrm());

        EXPECT_EQ(picks, 2);
        EXPECT_EQ(caption, "ΕΝΗΜΕΡΩΣΗ ΑΓΩΝΩΝ ΑΠΟ KΟYΠΟΝΙ " + loaded);
        EXPECT_EQ(codes, QStringList({"1 ARSENAL", "2 LIVERPOOL"}));
        EXPECT_EQ(path, JoinPath(KouponiaFolder(), loaded));
        // The range start is still the loaded coupon's 6 January 2005, not the refused one's 13th.
        EXPECT_EQ(from, QDate(2005, 1, 6));
        ASSERT_EQ(messages_.Count(), 1);
        EXPECT_TRUE(
            messages_.Last().text.startsWith("Σφάλμα στην ανάγνωση του αρχείου " + refusedName + " ("))
            << messages_.Last().text.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Removes the file or pipe left by the last case so the coupon folder holds no extra entry.
    QFile::remove(refused);
}

// A season written with the second year short, as "2024-25", holds the coupons of both its years;
// when no ticked season holds the coupon's year, the update says so and writes nothing.
class OpapSeasonFormTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        const int katNo = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        // 2023-24 is only a season with no competition. The clubs and the match belong to 2024-25,
        // whose short second year must still cover the coupon's 2025.
        AddSeason("2023-24");
        const int dNo = AddCompetition(katNo, "2024-25", 4);
        const int home = AddCompetitionTeam(dNo, AddTeam(country, "Άρσεναλ", "Άρσεναλ", "ARSENAL"));
        const int away = AddCompetitionTeam(dNo, AddTeam(country, "Τσέλσι", "Τσέλσι", "CHELSEA"));
        // The match falls on the day after the coupon's first day, the date the coupon record
        // carries.
        match_ = AddMatch(dNo, 20, home, away, QDate(2025, 1, 5));
        const QDate day(2025, 1, 4);
        ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
        WriteBytes(JoinPath(KouponiaFolder(), "1_20250104_20250106.kup"),
                   KupBytes(KupRow("5", day.addDays(1), "17:30", "ΑΓΓ", "ARSENAL", "CHELSEA"),
                            DateToKupDays(day), DateToKupDays(day.addDays(2)), 1));
        messages_.Clear();
    }

    int match_ = 0;
    MessageRecorder messages_;
};

TEST_F(OpapSeasonFormTest, TheTickedSeasonsMustHoldTheCouponsYear)
{
    struct TCase
    {
        QStringList ticked;
        QString message;
        QString stored;
    };
    // First case: only 2023-24 ticked, so the 2025 coupon fits no ticked season and OPAPAr stays
    // null, read back as an empty string. Second case: 2024-25 ticked, and code 5 is stored.
    const TCase cases[] = {
        {{"2023-24"},
         "Το κουπόνι είναι του 2025, που δεν ανήκει σε καμία από τις περιόδους που επιλέξατε (2023-24). "
         "Επιλέξτε την περίοδο του κουπονιού.",
         ""},
        {{"2024-25"}, QString(kFinished) + "\nΑγώνες που ενημερώθηκαν: 1 από 1 του κουπονιού.", "5"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.ticked.join(',').toStdString());
        // Each case starts with no code stored.
        Rows("UPDATE Agvnes SET OPAPAr = NULL");
        messages_.Clear();
        ScriptedModalRunner runner([&](QDialog &dialog) -> int {
            if (PickedFirstCoupon(dialog))
                return dialog.result();
            auto *opap = qobject_cast<TOPAPFrm *>(&dialog);
            EXPECT_NE(opap, nullptr);
            QListWidget &seasons = *opap->PeriodCombo;
            EXPECT_EQ(seasons.count(), 2);
            // Presses Space only on rows whose tick differs from the wanted set, so the end state
            // does not depend on which seasons the window ticks by default.
            for (int row = 0; row < seasons.count(); ++row) {
                const bool wanted = c.ticked.contains(seasons.item(row)->text());
                if ((seasons.item(row)->checkState() == Qt::Checked) != wanted) {
                    seasons.setCurrentRow(row);
                    QTest::keyClick(&seasons, Qt::Key_Space);
                }
            }
            QTest::mouseClick(opap->BBtnKup, Qt::LeftButton);
            QTest::mouseClick(opap->BBtnEnhm, Qt::LeftButton);
            EXPECT_TRUE(opap->BBtnEnhm->isEnabled());
            QTest::mouseClick(opap->BBtnBack, Qt::LeftButton);
            return dialog.result();
        });
        RunModal(*OPAPFrm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(messages_.Texts(), QStringList{c.message});
        EXPECT_EQ(Rows("select OPAPAr from Agvnes where GameNo = ?1", {match_})[0][0].toString(), c.stored);
    }
}

} // namespace
