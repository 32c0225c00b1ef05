#include "couponstats/ui/kup_stat_all_frm.h"

#include "coupons/proposal_file.h"
#include "coupons/ui/print_range_dlg.h"
#include "couponstats/stat_all.h"
#include "couponstats/ui/kupstat_frm.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/stat_options_frm.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/db/alias_store.h"
#include "platform/db/sqlite_statement.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "support/clipped_grid_columns.h"
#include "support/data_module_test_base.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

using namespace tav::couponstats;

namespace {

// Every page and summary gets this name as CouponName, and the saved proposal in the save test
// carries its leading "12" as the coupon number.
const QString kCoupon = "12_20040305_20040308.kup";

// The odds, sign and score the summary shows and scores a row by.
QStringList Played(QStringList row, const QString &sign)
{
    // Columns 7 to 9 hold the odds for 1, X and 2. In the load test, code 41 played "2" and is the
    // one hit, so it pays column 9's 6,00, which gives "Αποδοση :6,00".
    row[7] = "1,50";
    row[8] = "3,00";
    row[9] = "6,00";
    row[10] = sign;
    row[17] = "2-1";
    return row;
}

// The row is dated 06/03/2004, and Played then writes the odds, the sign and the score over it.
QStringList FirstRow(int code, const QString &diorg, int number, const QString &sign)
{
    return Played(FirstPageRow(FirstPageColumns(), code, diorg, "06/03/2004", number), sign);
}

// Cells of a column of the summary by code.
QMap<QString, QString> ByCode(const TKupStatAllFrm &summary, int col)
{
    // Row 0 holds the titles, so the loop starts at 1. The key is column 1, and QMap::insert keeps
    // only the last row's cell for a repeated code.
    QMap<QString, QString> cells;
    for (int r = 1; r < summary.SGrd->RowCount(); ++r)
        cells.insert(summary.SGrd->Cells(1, r), summary.SGrd->Cells(col, r));
    return cells;
}

class KupStatAllFrmTest : public ProgramDataModuleTest
{
protected:
    // The statistic options read an AUTO list, and the first pages look for the categories of
    // the coupons' competition codes.
    EmptyAutoListHere autoList_;

    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        StoreCouponCategories(Dm(), {"ΑΓΓ", "ΙΤΑ", "ΩΩΩ", "AAA", "BBB", "CCC"});
        SetSpecialEngine(0, SpecialCodeLessTwoEngine);
        SetSpecialEngine(5, SpecialCodeLessTwoEngine);
    }
    void TearDown() override
    {
        SetSpecialEngine(0, {});
        SetSpecialEngine(5, {});
        ProgramDataModuleTest::TearDown();
    }

    // The summary of page 1 alone, as its button fills it.
    TKupStatAllFrm &SummaryOfPageOne(const QList<QStringList> &rows)
    {
        // Page 1's rows come from the caller. The filter code B2 matches what kind 0 with N "2"
        // shows in the chain test.
        TKupstat_NextFrm &page = *Kupstat_NextFrm();
        page.CouponName = kCoupon;
        page.FilterCode = "B2";
        page.SetRows(rows);
        TKupStatAllFrm &summary = *KupStatAllFrm();
        // The callback ignores the dialog it is given. Whichever dialog is run modally, it fills
        // the summary and answers mrOk.
        ScriptedModalRunner runner([&](QDialog &) {
            summary.CouponName = kCoupon;
            summary.FillStatAllGrid();
            return int(mrOk);
        });
        // Running page 1 modally invokes the callback, so the summary is filled while the page is
        // open, as that page's summary button would fill it.
        RunModal(page);
        return summary;
    }

    // Column 0 "1" ticks the row, column 11 is its A/A and column 14 is the value. The sort test
    // reads that value back from the summary's kStatAllFirstPageColumn.
    static QStringList PageRow(int code, int number, const QString &value, const QString &sign)
    {
        QStringList row = BlankRow(SpecialPageColumns());
        row[0] = "1";
        row[1] = QString::number(code);
        row[11] = QString::number(number);
        row[14] = value;
        return Played(row, sign);
    }
};

TEST_F(KupStatAllFrmTest, ButtonOfAPageInAChainLaysEveryOpenPageSideBySide)
{
    MessageRecorder messages;
    TKupstatFrm &first =
        FirstPageOf(*KupstatFrm(), kCoupon,
                    {FirstRow(3, "ΑΓΓ", 1, "1"), FirstRow(1, "ΙΤΑ", 2, "X"), FirstRow(5, "ΑΓΓ", 3, "")});
    // The range 1 to 3 covers the A/A numbers of all three rows, so none is left out of the pages.
    first.EdtApo->setText("1");
    first.EdtEos->setText("3");
    int options = 0;
    QStringList titles;
    QMap<QString, QString> proposals;
    QMap<QString, QString> secondPage;
    // What the pages and the summary, whose grid is all bold, cut of their titles and texts.
    QStringList clipped;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog))
            return ChooseKind(dialog, options++ == 0 ? 0 : 5, "2", false);
        if (auto *summary = dynamic_cast<TKupStatAllFrm *>(&dialog)) {
            clipped += ClippedGridColumns(*summary->SGrd);
            EXPECT_EQ(summary->GrpBoxKup->title(), kCoupon);
            for (int col = 0; col < summary->SGrd->ColCount(); ++col)
                titles.append(summary->SGrd->Cells(col, 0));
            proposals = ByCode(*summary, kStatAllProposalColumn);
            secondPage = ByCode(*summary, 16);
            // Back closes the summary, and returning dialog.result() passes on whatever the button
            // set.
            QTest::mouseClick(summary->BBtnBack, Qt::LeftButton);
            return dialog.result();
        }
        auto &page = dynamic_cast<TKupstatPage &>(dialog);
        clipped += ClippedGridColumns(*page.SGrd);
        EXPECT_TRUE(page.BBtnStatAll->isVisible());
        // Page 1 moves on to page 2, and page 2 opens the summary, so the summary holds both
        // pages.
        QTest::mouseClick(page.PageNo == 1 ? page.BtnNext : page.BBtnStatAll, Qt::LeftButton);
        return int(mrOk);
    });
    QTest::mouseClick(first.BtnNext, Qt::LeftButton);

    // The last six titles are the A/A, the two proposal columns, the score and one column per
    // page, titled with that page's filter code.
    ASSERT_EQ(titles.size(), 17);
    EXPECT_EQ(titles.mid(11), QStringList({"A/A", "Προτ0", "ΠΡΟΤ", "ΣΚΟΡ", "B2", "EB2"}));
    // Code 1 proposes X on page 1, which the bound ΔΒΧ >= 0 keeps from page 2.
    EXPECT_EQ(secondPage, (QMap<QString, QString>{{"1", ""}, {"3", "1"}, {"5", "3"}}));
    EXPECT_EQ(proposals, (QMap<QString, QString>{{"1", "X"}, {"3", "1"}, {"5", "1"}}));
    EXPECT_EQ(clipped, QStringList());
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
}

TEST_F(KupStatAllFrmTest, TitleClickSortsAndRenumbersAndOnlyProposalCellsAreSelectable)
{
    TKupStatAllFrm &summary = SummaryOfPageOne({PageRow(41, 1, "-7", "2"), PageRow(17, 2, "12", "1"),
                                                PageRow(29, 3, "3", ""), PageRow(8, 4, "", "X")});
    summary.show();
    // Row 0 is the title row, so this click on the first page's column title sorts the grid by
    // that column.
    ClickCell(*summary.SGrd, kStatAllFirstPageColumn, 0);

    QStringList values;
    QStringList numbers;
    for (int r = 1; r < summary.SGrd->RowCount(); ++r) {
        // A blank value stays where the sort's partition leaves it.
        if (!summary.SGrd->Cells(kStatAllFirstPageColumn, r).isEmpty())
            values.append(summary.SGrd->Cells(kStatAllFirstPageColumn, r));
        numbers.append(summary.SGrd->Cells(11, r));
    }
    // The numeric values come out in ascending order, -7, 3, 12; the blank value of code 8 is
    // skipped here because its place is not fixed.
    EXPECT_EQ(values, QStringList({"-7", "3", "12"}));
    // After the sort, the A/A column is renumbered 1 to 4 from the top.
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4"}));
    for (int col = 0; col < summary.SGrd->ColCount(); ++col)
        EXPECT_EQ(summary.SGrdSelectCell(col, 1), col == 12 || col == 13) << col;
    summary.hide();
}

TEST_F(KupStatAllFrmTest, SavedFileInTheProposalFolderIsWrittenOnceAndLoadsBack)
{
    MessageRecorder messages;
    TKupStatAllFrm &summary = SummaryOfPageOne({PageRow(41, 1, "-7", "2"), PageRow(17, 2, "12", "X")});
    // The file is named after the coupon's number, 12, in the proposal folder.
    const QString file = JoinPath(tav::coupons::ProposalFolder(), "12.txt");
    {
        // The block limits this runner to the save's file dialog, which it answers by choosing the
        // path and accepting.
        ScriptedModalRunner runner([&](QDialog &dialog) {
            auto &chooser = dynamic_cast<QFileDialog &>(dialog);
            chooser.selectFile(file);
            static_cast<QDialog &>(chooser).accept();
            return chooser.result();
        });
        QTest::mouseClick(summary.BitBtn4, Qt::LeftButton);
    }
    EXPECT_EQ(messages.Texts(), QStringList({"Η αποθήκευση ολοκληρώθηκε!"}));
    // The folder holds only this one file after the save.
    EXPECT_EQ(QDir(tav::coupons::ProposalFolder()).entryList(QDir::Files), QStringList({"12.txt"}));
    const tav::coupons::TProposalFile saved = tav::coupons::ReadProposalFile(file);
    EXPECT_EQ(saved.couponNumber, "12");
    ASSERT_EQ(saved.lines.size(), 2);
    // "171412" reads as code 17 with 1, then code 41 with 2, so the line for 17 comes first.
    EXPECT_EQ(saved.lines[0].code + saved.lines[0].sign + saved.lines[1].code + saved.lines[1].sign,
              "171412");

    // Another coupon's file changes nothing; the coupon's own loads and is scored.
    WriteBytes(CouponFile(kCoupon), {});
    const QString other = ProposalFile("99.txt");
    tav::coupons::WriteProposalFile(other, {"99", {{"41", "1", {}}}});
    tav::coupons::WriteProposalFile(file, {"12", {{"41", "2", {}}, {"17", "2", {}}}});
    messages.Clear();
    // The other coupon's file leaves the saved proposals (17 with 1, 41 with 2) as they are and
    // gives one message captioned Ενημέρωση.
    summary.LoadStatAllProposal(other);
    EXPECT_EQ(ByCode(summary, kStatAllProposalColumn), (QMap<QString, QString>{{"17", "1"}, {"41", "2"}}));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().caption, "Ενημέρωση");
    summary.LoadStatAllProposal(file);
    EXPECT_EQ(ByCode(summary, kStatAllProposalColumn), (QMap<QString, QString>{{"17", "2"}, {"41", "2"}}));
    // Both codes are proposed 2, but only 41 played 2: that is 1 hit of 2, paying 6,00.
    EXPECT_EQ(messages.Last().text, "Αγώνες :2  Επιτυχίες 1 από 2 Αποδοση :6,00");
}

TEST_F(KupStatAllFrmTest, PrintingProposalsPrintsOnlyRowsWithOne)
{
    TKupStatAllFrm &summary = SummaryOfPageOne({PageRow(41, 1, "-7", "2"), PageRow(93, 2, "", "1")});
    const PdfPrintout pdf("summary.pdf");
    // Printout 1 prints the proposals: code 41 is printed, and code 93, whose page value is blank,
    // is not.
    ScriptedModalRunner runner([](QDialog &dialog) { return ChoosePrintout(dialog, 1); });
    QTest::mouseClick(summary.BtnPrint, Qt::LeftButton);
    const QString text = PdfText(pdf.path);
    EXPECT_TRUE(text.contains("ΣΥΓΚΕΝΤΡΩΤΙΚΟΣ")) << text.toStdString();
    EXPECT_TRUE(text.contains("41"));
    EXPECT_FALSE(text.contains("93"));
    // The column titles read as themselves, none running into the next.
    QStringList titles;
    for (int col = 0; col < summary.SGrd->ColCount(); ++col)
        titles.append(summary.SGrd->Cells(col, 0));
    const QList<PdfPage> pages = PdfPages(pdf.path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(TitleLineFaults(pages[0], titles), QStringList()) << text.toStdString();
}

TEST_F(KupStatAllFrmTest, CancellingThePrintRangePrintsNothing)
{
    TKupStatAllFrm &summary = SummaryOfPageOne({PageRow(41, 1, "-7", "2"), PageRow(93, 2, "", "1")});
    const PdfPrintout pdf("summary-rows.pdf");
    bool cancelled = true;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (auto *range = dynamic_cast<TPrintRangeDlg *>(&dialog)) {
            // "All rows" is ticked each time. The first answer is Cancel and must leave no PDF;
            // the second is OK and must print both rows.
            range->ChkAll->setChecked(true);
            return int(cancelled ? mrCancel : mrOk);
        }
        return ChoosePrintout(dialog, 0);
    });
    QTest::mouseClick(summary.BtnPrint, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(pdf.path));
    cancelled = false;
    QTest::mouseClick(summary.BtnPrint, Qt::LeftButton);
    const QString text = PdfText(pdf.path);
    EXPECT_TRUE(text.contains("41")) << text.toStdString();
    EXPECT_TRUE(text.contains("93"));
}

// The program's own database named by the outside alias of the "ΑΠ. SQL" export through another
// path: a foreign trigger stored in it that empties the matches as a coupon row goes in never runs,
// and the export is refused, saying so.
TEST_F(KupStatAllFrmTest, SqlExportRefusesTheProgramsOwnDatabaseByAnyPath)
{
    MessageRecorder messages;
    // Every question the export asks is answered Yes, so only the refusal can stop it.
    messages.SetDefaultAnswer(mrYes);
    const int country = AddCountry("Αγγλία");
    const int dNo = AddCompetition(AddCategory("Πρέμιερ", country), "2004-05", 4);
    const QList<int> teams = AddCompetitionTeams(country, dNo, 4, "Ομάδα %1-%2", "Team %1-%2");
    // Two matches go into Agvnes. The trigger would empty that table if a TlbKup row were ever
    // inserted.
    AddMatch(dNo, 1, teams[0], teams[1], QDate(2004, 8, 14), 2, 1);
    AddMatch(dNo, 1, teams[2], teams[3], QDate(2004, 8, 14));
    const QString file = Dm().TavrolinDb.FileName();
    {
        // Another tool puts the summary's tables and the trigger into the program's file.
        sqlite3 *tool = nullptr;
        // Opening the file with sqlite directly writes the tables and the trigger outside the
        // program's own connection.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &tool), SQLITE_OK);
        ExecSql(tool,
                "CREATE TABLE TlbKup (KupId INTEGER PRIMARY KEY AUTOINCREMENT, ArKup VARCHAR(10));"
                "CREATE TABLE TlbParamid (PRMID INTEGER, PRMNAME VARCHAR(10));"
                "CREATE TABLE TlbAgones (AGID INTEGER PRIMARY KEY AUTOINCREMENT, kupId INTEGER, "
                "agcode INTEGER, agdior VARCHAR(10), agdate DATETIME, agtime DATETIME, aggip VARCHAR(40), "
                "agfil VARCHAR(40), AGAPO1 FLOAT, AGAPOX FLOAT, AGAPO2 FLOAT, agsim VARCHAR(2), "
                "agscor VARCHAR(10));"
                "CREATE TABLE TlbParam (AGID INTEGER, PRMNAMEID INTEGER, PRMVALUE INTEGER);"
                "CREATE TRIGGER TlbKupSweep AFTER INSERT ON TlbKup BEGIN DELETE FROM Agvnes; END");
        sqlite3_close_v2(tool);
    }
    const QString root = CurrentTestFolders().Root();
    // A symbolic link to the database's folder gives one other path to the file; the hard link
    // below gives a second under another name.
    ASSERT_TRUE(QFile::link(QFileInfo(file).absolutePath(), root + "/linked"));
    ASSERT_TRUE(QDir().mkpath(root + "/outside"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(root + "/outside/ea.sqlite").constData()),
              0);
    TKupStatAllFrm &summary = SummaryOfPageOne({PageRow(41, 1, "-7", "2"), PageRow(17, 2, "12", "1")});

    for (const QString &other : {root + "/linked/tavrolin.sqlite", root + "/outside/ea.sqlite"}) {
        SCOPED_TRACE(other.toStdString());
        // The alias is deleted and added again for each path, so each click exports through that
        // path alone.
        AliasStore().Delete("Tavrolin_EA");
        AliasStore().Add({"Tavrolin_EA", "SQLITE", AliasParamEntry("DATABASE NAME", other)});
        messages.Clear();
        QTest::mouseClick(summary.APSQL, Qt::LeftButton);

        // Agvnes still holds 2 rows and TlbKup none, so no coupon row went in and the trigger
        // never ran.
        EXPECT_EQ(Count("SELECT count(*) FROM Agvnes"), 2);
        EXPECT_EQ(Count("SELECT count(*) FROM TlbKup"), 0);
        EXPECT_EQ(
            messages.Texts(),
            QStringList{
                QString(
                    "Η εξαγωγή του συγκεντρωτικού πίνακα στη βάση Tavrolin_EA δεν έγινε και η βάση έμεινε "
                    "ως ήταν.\n"
                    "Το ψευδώνυμο Tavrolin_EA δείχνει στο αρχείο %1, που είναι η βάση δεδομένων του ίδιου "
                    "του προγράμματος (%2), και δεν ανοίγει ως εξωτερική βάση: το πρόγραμμα δεν γράφει σε "
                    "αυτήν τις εξαγωγές του.\n"
                    "Καταχωρήστε ξανά το ψευδώνυμο στο αρχείο της εξωτερικής βάσης με το πρόγραμμα ormandel "
                    "(για παράδειγμα: ormandel -Tavrolin_EA <αρχείο βάσης> SQLITE).")
                    .arg(other, file)});
    }
}

} // namespace
