#include "coupons/ui/print_range_dlg.h"
#include "couponstats/ui/kupstat_frm.h"
#include "couponstats/ui/kupstat_next_frm.h"

#include "coupons/proposal_file.h"
#include "couponstats/over_under_analysis.h"
#include "couponstats/over_under_columns.h"
#include "couponstats/page_analysis.h"
#include "couponstats/score_analysis.h"
#include "couponstats/score_columns.h"
#include "couponstats/ui/kupstat_forma_b_frm.h"
#include "couponstats/ui/kupstat_forma_o_frm.h"
#include "couponstats/ui/kupstat_next_forma_o_frm.h"
#include "couponstats/ui/scorstat_forma_frm.h"
#include "couponstats/ui/scorstat_next_forma_frm.h"
#include "couponstats/ui/stat_options_frm.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "support/data_module_test_base.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace tav::couponstats;

namespace {

// A first-page row: code, competition and A/A.
QStringList FirstRow(int n, const QString &diorg, int number)
{
    return FirstPageRow(FirstPageColumns(), n, diorg, "06/03/2004", number);
}

// The words printed on the line of the word, left to right.
QStringList LineOf(const PdfPage &page, const QString &word)
{
    const auto found =
        std::find_if(page.Words.begin(), page.Words.end(), [&](const PdfWord &w) { return w.Text == word; });
    if (found == page.Words.end())
        return {};
    QList<PdfWord> line;
    for (const PdfWord &w : page.Words) {
        if (std::abs(w.Box.center().y() - found->Box.center().y()) < found->Box.height() / 2)
            line.append(w);
    }
    std::sort(line.begin(), line.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.Box.left() < b.Box.left(); });
    QStringList texts;
    for (const PdfWord &w : line)
        texts.append(w.Text);
    return texts;
}

// Ticked rows of the special page for the codes, in the order given, each with a number of its
// own.
TPageRows SpecialRows(const QList<int> &codes)
{
    TPageRows rows;
    for (int code : codes) {
        QStringList row = BlankRow(SpecialPageColumns());
        row[0] = "1";
        row[1] = QString::number(code);
        row[11] = QString::number(100 + code);
        rows.append(row);
    }
    return rows;
}

// Connects stand-in engines to kinds for as long as it lives.
class StandInEngines
{
public:
    StandInEngines(std::initializer_list<int> kinds, const TPageEngine &engine) : kinds_(kinds)
    {
        for (int kind : kinds_)
            SetSpecialEngine(kind, engine);
    }
    ~StandInEngines()
    {
        for (int kind : kinds_)
            SetSpecialEngine(kind, {});
    }
    StandInEngines(const StandInEngines &) = delete;
    StandInEngines &operator=(const StandInEngines &) = delete;

private:
    QList<int> kinds_;
};

// What was on screen while a warning waited for its OK.
struct WarningMoment
{
    int cursor = 0;           // the AUTO steps taken
    qsizetype pages = 0;      // the pages alive
    QStringList timed;        // the pages whose time for a step ran
    bool newestShown = false; // the page being filled, the newest
    bool newestTimed = false;
    int cursorAfterTime = 0; // the same after the time of each of those pages came
    qsizetype pagesAfterTime = 0;
};

// The message boxes of a user who leaves every warning unanswered for as long as the pages' time
// for a step runs: while one is up, the time of each page whose time runs comes.
class UnansweredWarnings : public MessageRecorder
{
public:
    MessageAnswer Show(const MessageRequest &request) override
    {
        if (request.icon == mtWarning) {
            WarningMoment moment;
            moment.cursor = StatOptionsFrm()->AutoCursor;
            const QList<TKupstatPage *> pages = LiveKupstatPages();
            moment.pages = pages.size();
            moment.newestShown = pages.last()->isVisible();
            moment.newestTimed = pages.last()->Timer1->isActive();
            for (TKupstatPage *page : pages) {
                if (page->Timer1->isActive()) {
                    moment.timed.append(page->objectName());
                    page->Timer1Timer();
                }
            }
            moment.cursorAfterTime = StatOptionsFrm()->AutoCursor;
            moment.pagesAfterTime = LiveKupstatPages().size();
            moments.append(moment);
        }
        return MessageRecorder::Show(request);
    }

    QList<WarningMoment> moments;
};

class KupstatPagesTest : public ProgramDataModuleTest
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
    }
    void TearDown() override
    {
        SetSpecialEngine(0, {});
        ProgramDataModuleTest::TearDown();
    }

    // The special page of the coupon showing the rows.
    static TKupstat_NextFrm &SpecialPage(const TPageRows &rows)
    {
        TKupstat_NextFrm &page = *Kupstat_NextFrm();
        page.CouponName = "12_20040305_20040308.kup";
        page.SetRows(rows);
        return page;
    }

    TKupstatFrm &FirstPage()
    {
        TKupstatFrm &page =
            FirstPageOf(*KupstatFrm(), "12_20040305_20040308.kup",
                        {FirstRow(3, "ΑΓΓ", 1), FirstRow(1, "ΙΤΑ", 2), FirstRow(5, "ΑΓΓ", 3)});
        page.EdtApo->setText("1");
        page.EdtEos->setText("3");
        return page;
    }
};

TEST_F(KupstatPagesTest, ChainFillsPageOneAndReusesItsSuccessor)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPage();
    first.EdtEos->setText("");
    QStringList seen;
    int successors = 0;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog)) {
            const bool onFirst = seen.isEmpty();
            return ChooseKind(dialog, onFirst ? 0 : 5, "2", onFirst);
        }
        auto &page = dynamic_cast<TKupstatPage &>(dialog);
        seen.append(page.objectName() + ":" + page.FilterCode);
        if (page.PageNo == 1) {
            EXPECT_EQ(page.LblFilter->text(), "ΒΑΘΜΟΛΟΓΙΑ   Πρόσφατοι Αγωνες ΟΛΟΙ");
            EXPECT_EQ(Column(page, 2), QStringList({"ΑΓΓ", "ΑΓΓ", "ΙΤΑ"}));
            EXPECT_EQ(Column(page, 15), QStringList({"1", "1", "X"}));
            QTest::mouseClick(page.BtnNext, Qt::LeftButton);
            page.BtnNextClick();
            successors = int(page.findChildren<TKupstatPage *>().size());
        } else {
            EXPECT_EQ(Column(page, 12), QStringList(page.Rows().size()));
        }
        return int(mrOk);
    });
    QTest::mouseClick(first.BtnNext, Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({"KupStat_Nextfrm1:BA", "KupStat_Nextfrm2:EB2", "KupStat_Nextfrm2:EB2"}));
    EXPECT_EQ(successors, 1);
    EXPECT_TRUE(messages.Texts().value(0).contains("δεν είναι διαθέσιμη"));
    EXPECT_EQ(LiveKupstatPages().size(), 2);
}

TEST_F(KupstatPagesTest, FirstPageWritesGreekCodeAndKindsWithoutStatisticLeaveColumnsEmpty)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPage();
    int kind = 5;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog))
            return ChooseKind(dialog, kind, "2", false);
        return int(mrOk);
    });
    first.BtnNextClick();
    EXPECT_EQ(Kupstat_NextFrm()->FilterCode, "ΕΒ2");
    kind = 11;
    first.BtnNextClick();
    EXPECT_EQ(Kupstat_NextFrm()->FilterCode, "ΕΒ2");
    for (int col = 12; col <= 15; ++col)
        EXPECT_EQ(Column(*Kupstat_NextFrm(), col), QStringList(3)) << col;
}

TEST_F(KupstatPagesTest, CompetitionCodesNoCategoryCarriesAreNamedBeforeTheRun)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPageOf(*KupstatFrm(), "12_20040305_20040308.kup",
                                     {FirstRow(3, "ΑΓΓ", 1), FirstRow(1, "ΣΚΩ", 2), FirstRow(5, "ΣΚΩ", 3)});
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog))
            return ChooseKind(dialog, 11, "2", false);
        return int(mrOk);
    });
    first.BtnNextClick();
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_TRUE(messages.Texts()[0].contains("ΣΚΩ του κουπονιού")) << messages.Texts()[0].toStdString();
    EXPECT_FALSE(messages.Texts()[0].contains("ΑΓΓ"));
    EXPECT_TRUE(messages.Texts()[0].contains("«Κωδ. Κουπονιού»"));
}

// A page whose statistic gave none of its rows a value says why instead of opening blank: here no
// category of the rows' codes has a competition in the seasons of the page.
TEST_F(KupstatPagesTest, APageLeftWithoutAnyValueSaysWhy)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPageOf(*KupstatFrm(), "12_20040305_20040308.kup",
                                     {FirstRow(3, "ΑΓΓ", 1), FirstRow(1, "ΙΤΑ", 2)});
    FilterKupFrm()->Periods = {"2003-04"};
    SetSpecialEngine(0, [](TPageRun &) {});
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog))
            return ChooseKind(dialog, 0, "2", false);
        return int(mrOk);
    });
    first.BtnNextClick();
    EXPECT_EQ(
        messages.Texts(),
        QStringList{"Η στατιστική δεν βρήκε στοιχεία για κανέναν αγώνα της σελίδας.\nΚωδικοί διοργάνωσης του "
                    "κουπονιού χωρίς διοργάνωση στις περιόδους 2003-04: ΑΓΓ, ΙΤΑ. Καταχωρήστε τη διοργάνωση "
                    "της περιόδου ή επιλέξτε άλλη περίοδο."});
    EXPECT_EQ(messages.Last().icon, mtWarning);

    // A page with a value says nothing.
    messages.Clear();
    SetSpecialEngine(0, SpecialCodeLessTwoEngine);
    first.BtnNextClick();
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}

// "ΕΠΟΜΕΝΗ" before a coupon is chosen fills a page of no match: it says that a coupon is chosen
// first, as the page says why it is left without values, whichever kind fills it (a kind of no
// statistic too).
TEST_F(KupstatPagesTest, APageBeforeAnyCouponSaysToChooseACouponFirst)
{
    for (const int kind : {0, 11}) {
        SCOPED_TRACE(kind);
        MessageRecorder messages;
        TKupstatFrm &first = *KupstatFrm();
        first.InitGrid(); // as the menu makes it ready before showing it
        first.show();
        std::optional<QStringList> codesShown;
        ScriptedModalRunner runner([&](QDialog &dialog) {
            if (dynamic_cast<TStatOptionsFrm *>(&dialog))
                return ChooseKind(dialog, kind, "2", false);
            codesShown = Column(dynamic_cast<TKupstatPage &>(dialog), kCodeColumn);
            return int(mrOk);
        });

        QTest::mouseClick(first.BtnNext, Qt::LeftButton);
        first.hide();

        EXPECT_EQ(messages.Texts(),
                  QStringList{"Η σελίδα δεν έχει αγώνες: δεν έχετε επιλέξει κουπόνι. Επιλέξτε "
                              "πρώτα κουπόνι με «ΕΠΙΛΟΓΗ ΚΟΥΠΟΝΙΟΥ» στην πρώτη σελίδα της "
                              "ανάλυσης."});
        EXPECT_EQ(messages.Last().icon, mtWarning);
        ASSERT_TRUE(codesShown) << "the page is shown";
        EXPECT_TRUE(codesShown->join("").trimmed().isEmpty()) << "the page holds no match";
    }
}

// A coupon chosen through its picker, the seasons and the match filter, with every competition of
// the filter unticked, leaves the first page without a match: "ΕΠΟΜΕΝΗ" fills a page of no match,
// which says that the filter kept none of the coupon's matches, whichever first page fills it and
// whichever kind (a kind of no statistic too).
TEST_F(KupstatPagesTest, APageOfACouponWhoseFilterKeptNoMatchSaysToChangeTheFilter)
{
    // Entering the reference data confirms itself in message boxes, and choosing a coupon asks
    // whether to go on.
    MessageRecorder messages;
    ConnectOverUnderPages(OverUnderPageColumns(), OverUnderEngine());
    ConnectScorePages(ScorePageColumns(), ScoreEngine());
    AddCompetition(AddCouponCategory("Γαλλία", AddCountry("Γαλλία"), "ΓΑΛ"), "2003-04", 20);
    WriteCouponFile(CouponFile("12_20050101_20050102.kup"),
                    {{"3", "ΓΑΛ", "3,00", "", ""}, {"7", "ΓΑΛ", "3,00", "", ""}}, 38354.0);
    struct PageCase
    {
        const char *name;
        TKupstatFirstPage *first;
        std::function<int(QDialog &)> chooseOptions;
    };
    const PageCase cases[] = {
        {"special, a statistic", KupstatFrm(), [](QDialog &d) { return ChooseKind(d, 0, "2", false); }},
        {"special, no statistic", KupstatFrm(), [](QDialog &d) { return ChooseKind(d, 11, "2", false); }},
        {"points", KupstatFormaBFrm(), [](QDialog &d) { return ChooseN(d, "6"); }},
        {"over/under", KupstatFormaOFrm(), [](QDialog &d) { return ChooseN(d, "6"); }},
        {"score", ScorStatFormaFrm(), [](QDialog &d) { return ChooseScore(d, 0, "6", false); }},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        messages.SetDefaultAnswer(mrYes);
        TKupstatFirstPage &first = *c.first;
        std::optional<QStringList> codesShown;
        ScriptedModalRunner runner([&](QDialog &dialog) {
            if (auto *filter = qobject_cast<TFilterKupFrm *>(&dialog)) {
                // "Επιλογή Όλων" unticked unticks every competition.
                QTest::keyClick(filter->ChkAll, Qt::Key_Space);
                QTest::mouseClick(filter->BBtnOK, Qt::LeftButton);
                return dialog.result();
            }
            if (qobject_cast<TListDeltiaKFrm *>(&dialog) || qobject_cast<TSelPeriodFrm *>(&dialog))
                return OpenFirstCouponForSeason(dialog, "2003-04");
            if (auto *page = dynamic_cast<TKupstatPage *>(&dialog)) {
                codesShown = Column(*page, page->Columns().codeColumn);
                return int(mrOk);
            }
            return c.chooseOptions(dialog);
        });
        first.InitGrid(); // as the menu makes it ready before showing it
        first.show();
        QTest::mouseClick(first.BBtnOpen, Qt::LeftButton);
        ASSERT_EQ(first.KupFileName, "12_20050101_20050102.kup");
        messages.Clear();

        QTest::mouseClick(first.BtnNext, Qt::LeftButton);
        first.hide();

        EXPECT_EQ(messages.Texts(),
                  QStringList{"Η σελίδα δεν έχει αγώνες: το φιλτράρισμα των αγώνων δεν κράτησε κανέναν αγώνα "
                              "του κουπονιού. Επιλέξτε ξανά το κουπόνι με «ΕΠΙΛΟΓΗ ΚΟΥΠΟΝΙΟΥ» στην πρώτη "
                              "σελίδα της ανάλυσης και αλλάξτε το φιλτράρισμα."});
        EXPECT_EQ(messages.Last().icon, mtWarning);
        ASSERT_TRUE(codesShown) << "the page is shown";
        EXPECT_TRUE(codesShown->join("").trimmed().isEmpty()) << "the page holds no match";
    }
}

TEST_F(KupstatPagesTest, RangeThatIsNoNumberStopsTheStep)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPage();
    first.EdtApo->setText("-");
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog))
            return ChooseKind(dialog, 0, "2", false);
        ADD_FAILURE() << "no page is shown";
        return int(mrOk);
    });
    first.BtnNextClick();
    ASSERT_EQ(messages.Texts().size(), 1);
}

TEST_F(KupstatPagesTest, TitleClickSortsDifferencesByAbsoluteValue)
{
    TKupstat_NextFrm &page = *Kupstat_NextFrm();
    TPageRows rows;
    for (const char *d : {"-5", "3", "-1"}) {
        QStringList row = BlankRow(SpecialPageColumns());
        row[0] = "1";
        row[14] = d;
        rows.append(row);
    }
    page.SetRows(rows);
    page.show();
    ClickCell(*page.SGrd, 14, 0);
    EXPECT_EQ(Column(page, 14), QStringList({"-1", "3", "-5"}));
    EXPECT_EQ(Column(page, 11), QStringList({"1", "2", "3"}));
}

TEST_F(KupstatPagesTest, RowsOfOneCompetitionReachTheEngineInTheCouponsOrderOnEveryRun)
{
    // The position kinds fill one table per competition up to its first row's date: that row must
    // be the same on every run, or the same coupon would be answered two ways.
    MessageRecorder messages;
    TPageRows rows;
    for (int code = 1; code <= 12; ++code)
        rows.append(FirstRow(code, code % 3 == 0 ? "ΙΤΑ" : "ΑΓΓ", code));
    TKupstatFrm &first = FirstPageOf(*KupstatFrm(), "12_20040305_20040308.kup", rows);
    first.EdtApo->setText("1");
    first.EdtEos->setText("12");
    QList<QStringList> seen;
    SetSpecialEngine(6, [&](TPageRun &run) {
        QStringList codes;
        for (const QStringList &row : run.rows)
            codes.append(row[1]);
        seen.append(codes);
    });
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFrm *>(&dialog))
            return ChooseKind(dialog, 6, "2", false);
        return int(mrOk);
    });
    first.BtnNextClick();
    first.SetRows(rows);
    first.BtnNextClick();
    SetSpecialEngine(6, {});
    const QStringList expected{"1", "2", "4", "5", "7", "8", "10", "11", "3", "6", "9", "12"};
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(seen[1], expected);
}

TEST_F(KupstatPagesTest, AutoListOfTwoStepsBuildsTwoPagesAndWaitsForTheEngine)
{
    TStatOptionsFrm &options = *StatOptionsFrm();
    options.AutoSteps = {{0, 6}, {0, 3}};
    options.AutoCursor = 0;
    TKupstat_NextFrm &page1 = *Kupstat_NextFrm();
    TPageRows rows;
    for (const QStringList &row : {FirstRow(3, "ΑΓΓ", 1), FirstRow(4, "ΙΤΑ", 2)}) {
        QStringList pageRow = BlankRow(SpecialPageColumns());
        for (int c = 0; c <= 11; ++c)
            pageRow[c] = row[c];
        rows.append(pageRow);
    }
    page1.SetRows(rows);
    page1.EdtApo->setText("1");
    page1.EdtEos->setText("10");
    QList<int> cursorsDuringRuns;
    SetSpecialEngine(0, [&](TPageRun &run) {
        // The timer of the page being filled fires: the step has to wait.
        LiveKupstatPages().last()->Timer1Timer();
        cursorsDuringRuns.append(options.AutoCursor);
        SpecialCodeLessTwoEngine(run);
    });
    QStringList built;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        auto &page = dynamic_cast<TKupstatPage &>(dialog);
        built.append(page.FilterCode + "/" + page.Rows().value(0).value(12));
        page.Timer1Timer();
        return int(mrOk);
    });
    page1.BitBtn1Click();
    EXPECT_EQ(built, QStringList({"B6/3", "B3/3"}));
    EXPECT_EQ(cursorsDuringRuns, QList<int>({1, 2}));
    EXPECT_FALSE(options.AutoMode);
    EXPECT_EQ(runner.RunCount(), 2);
}

// The list the program brings along over two seasons: the head-to-head step finds no five
// meetings and warns. The chain goes on only once the warning is answered, and the empty page's
// time for its step runs only once it is shown.
TEST_F(KupstatPagesTest, AutoWaitsForTheOkOfAnEmptyPagesWarning)
{
    TStatOptionsFrm &options = *StatOptionsFrm();
    options.AutoSteps = ParseAutoList(DefaultAutoListLines()).steps;
    options.AutoCursor = 0;
    const StandInEngines values({1, 3, 4, 5}, SpecialCodeLessTwoEngine);
    const StandInEngines noMeetings({2}, [](TPageRun &) {});
    TKupstat_NextFrm &page1 = *Kupstat_NextFrm();
    TPageRows rows;
    for (const QStringList &row : {FirstRow(3, "ΑΓΓ", 1), FirstRow(4, "ΙΤΑ", 2)})
        rows.append(row.mid(0, 12) + QStringList(kPageColumns - 12));
    page1.SetRows(rows);
    page1.Periods = {"2003-04", "2004-05"};
    page1.EdtApo->setText("1");
    page1.EdtEos->setText("10");
    page1.show();
    UnansweredWarnings messages;
    QStringList shown;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        auto &page = dynamic_cast<TKupstatPage &>(dialog);
        shown.append(page.FilterCode);
        EXPECT_TRUE(page.Timer1->isActive()) << page.FilterCode.toStdString();
        EXPECT_EQ(page.Timer1->interval(), 45000);
        // Once the warning is answered the time of the pages below comes too: the chain has passed
        // on from them.
        const int cursor = options.AutoCursor;
        for (TKupstatPage *below : LiveKupstatPages()) {
            if (!messages.moments.isEmpty() && below != &page && below->Timer1->isActive())
                below->Timer1Timer();
        }
        EXPECT_EQ(options.AutoCursor, cursor);
        if (page.Timer1->isActive())
            page.Timer1Timer();
        return int(mrOk);
    });
    // Pressed at once: page 1's own time for a step is still to come.
    QTest::mouseClick(page1.Button1, Qt::LeftButton);

    EXPECT_EQ(shown, QStringList({"B2", "Φ6", "Π5", "δτ2", "DT2", "EB2"}));
    ASSERT_EQ(messages.moments.size(), 1) << messages.Texts().join('\n').toStdString();
    const WarningMoment &warning = messages.moments[0];
    EXPECT_EQ(warning.cursor, 3);
    EXPECT_EQ(warning.pages, 4);
    EXPECT_FALSE(warning.newestShown);
    EXPECT_FALSE(warning.newestTimed);
    EXPECT_EQ(warning.timed, QStringList{"KupStat_Nextfrm1"});
    EXPECT_EQ(warning.cursorAfterTime, 3);
    EXPECT_EQ(warning.pagesAfterTime, 4);
    EXPECT_FALSE(options.AutoMode);
    EXPECT_FALSE(page1.Timer1->isActive());
}

// A dialog the user keeps open over the page holds a running chain's step back until it is
// closed.
TEST_F(KupstatPagesTest, AutoWaitsForADialogOpenOverThePage)
{
    TStatOptionsFrm &options = *StatOptionsFrm();
    options.AutoSteps = {{0, 2}};
    options.AutoCursor = 0;
    options.AutoMode = true;
    TKupstat_NextFrm &page1 = *Kupstat_NextFrm();
    page1.SetRows({FirstRow(3, "ΑΓΓ", 1).mid(0, 12) + QStringList(kPageColumns - 12)});
    page1.show();
    QStringList shown;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        shown.append(dynamic_cast<TKupstatPage &>(dialog).FilterCode);
        return int(mrOk);
    });
    QDialog over(&page1);
    over.setModal(true);
    over.show();
    page1.Timer1Timer();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(options.AutoCursor, 0);
    EXPECT_TRUE(page1.Timer1->isActive());

    over.hide();
    page1.Timer1Timer();
    EXPECT_EQ(shown, QStringList{"B2"});
    EXPECT_EQ(options.AutoCursor, 1);
    options.AutoMode = false;
}

// The head-to-head kinds count the last N meetings and none with all matches: a page of them
// tells that, not what the stored matches lack.
TEST_F(KupstatPagesTest, HeadToHeadWithAllMatchesSaysItCountsNoMeeting)
{
    const StandInEngines noMeetings({2, 10}, [](TPageRun &) {});
    TKupstatFrm &first = FirstPageOf(*KupstatFrm(), "12_20040305_20040308.kup",
                                     {FirstRow(3, "ΑΓΓ", 1), FirstRow(1, "ΙΤΑ", 2)});
    FilterKupFrm()->Periods = {"2003-04", "2004-05"};
    const QString rule = "Η στατιστική «%1» μετρά τις τελευταίες Ν συναντήσεις των δύο ομάδων. Με «ΟΛΟΙ ΟΙ "
                         "ΑΓΩΝΕΣ» (Ν = 0) δεν μετρά καμία, οπότε η σελίδα μένει χωρίς τιμές. Δώστε πόσες "
                         "συναντήσεις να μετρηθούν.";
    const struct
    {
        int kind;
        QString n;
        bool all;
        QString said;
    } cases[] = {
        {2, "0", false, rule.arg("ΠΡΟΙΣΤΟΡΙΑ")},
        {0, "2", true, ""},
        {10, "4", true, rule.arg("ΓΚΟΛ ΠΡΟΙΣΤΟΡΙΑΣ")},
        {2, "5", false, "Η στατιστική δεν βρήκε στοιχεία για κανέναν αγώνα της σελίδας."},
    };
    for (const auto &c : cases) {
        MessageRecorder messages;
        ScriptedModalRunner runner([&](QDialog &dialog) {
            if (dynamic_cast<TStatOptionsFrm *>(&dialog))
                return ChooseKind(dialog, c.kind, c.n, c.all);
            return int(mrOk);
        });
        first.BtnNextClick();
        const QStringList texts = messages.Texts();
        if (c.said.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty()) << c.kind;
            continue;
        }
        ASSERT_EQ(texts.size(), 1) << c.kind;
        // With N given the stored matches are what the page lacks.
        EXPECT_EQ(texts[0].section('\n', 0, 0), c.said) << c.kind;
        EXPECT_EQ(messages.Last().icon, mtWarning);
    }
}

TEST_F(KupstatPagesTest, ProposalsPrintOnlyTheirRowsRenumbered)
{
    TPageRows rows = SpecialRows({41, 17, 29});
    for (QStringList &row : rows)
        row[15] = row[1] == "17" ? "" : "X";
    TKupstat_NextFrm &page = SpecialPage(rows);
    const PdfPrintout pdf("page.pdf");
    ScriptedModalRunner runner([](QDialog &dialog) { return ChoosePrintout(dialog, 1); });
    QTest::mouseClick(page.BtnPrint, Qt::LeftButton);
    const QList<PdfPage> pages = PdfPages(pdf.path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(PdfText(pdf.path).contains("ΚΟΥΠΟΝΙ"));
    EXPECT_EQ(LineOf(pages[0], "29"), QStringList({"1", "29", "2", "X"}));
    EXPECT_EQ(LineOf(pages[0], "41"), QStringList({"1", "41", "3", "X"}));
    for (const PdfWord &word : pages[0].Words)
        EXPECT_NE(word.Text, "17");
}

// Printing the lines offers the rows from the first to one past the last, as many as the grid has
// with its title row; the rows printed are every row there is.
TEST_F(KupstatPagesTest, LinesPrintOffersTheRowsUpToTheGridsRowCount)
{
    TKupstat_NextFrm &page = SpecialPage(SpecialRows({41, 17, 29}));
    const PdfPrintout pdf("lines.pdf");
    QStringList offered;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (auto *range = dynamic_cast<TPrintRangeDlg *>(&dialog)) {
            offered = {range->Edit1->text(), range->Edit2->text(),
                       range->ChkAll->isChecked() ? "all" : "range"};
            return int(mrOk);
        }
        return ChoosePrintout(dialog, 0);
    });
    QTest::mouseClick(page.BtnPrint, Qt::LeftButton);
    EXPECT_EQ(offered, QStringList({"1", "4", "range"}));
    const QList<PdfPage> pages = PdfPages(pdf.path);
    ASSERT_EQ(pages.size(), 1);
    for (const char *code : {"41", "17", "29"})
        EXPECT_FALSE(LineOf(pages[0], code).isEmpty()) << code;
}

TEST_F(KupstatPagesTest, ProposalOfAnotherCouponLoadsNothing)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPage();
    WriteBlankCoupon(first.KupFileName);
    const QString other = ProposalFile("99.txt");
    tav::coupons::WriteProposalFile(other, {"99", {{"1", "1", {}}}});
    first.LoadProposalFile(other);
    EXPECT_TRUE(messages.Texts().value(0).startsWith("Η πρόταση αφορά το κουπόνι 99 και δεν συμφωνεί"));
    EXPECT_EQ(first.SGrd->Cells(12, 2), "");

    const QString own = ProposalFile("12.txt");
    tav::coupons::WriteProposalFile(own, {"12", {{"1", "2", {}}}});
    first.LoadProposalFile(own);
    EXPECT_EQ(first.SGrd->Cells(12, 2), "2");
    EXPECT_EQ(first.SGrd->Cells(16, 2), "2");
    QTest::mouseClick(first.ChkProt, Qt::LeftButton);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("000100"));
}

// A proposal is looked for among the downloaded coupons only: one of the user's own coupons, in
// "MyKouponia", never takes a proposal.
TEST_F(KupstatPagesTest, ProposalOfAUserCouponLoadsNothing)
{
    MessageRecorder messages;
    TKupstatFrm &first = FirstPage();
    QDir().mkpath(tav::coupons::MyKouponiaFolder());
    WriteBytes(JoinPath(tav::coupons::MyKouponiaFolder(), first.KupFileName), QByteArray(488, 0));
    const QString own = ProposalFile("12.txt");
    tav::coupons::WriteProposalFile(own, {"12", {{"1", "2", {}}}});
    first.LoadProposalFile(own);
    EXPECT_EQ(messages.Texts(),
              QStringList{"Η πρόταση αφορά το κουπόνι 12 και δεν συμφωνεί με αυτό που έχετε "
                          "φορτώσει!Παρακαλώ κάντε ανάλυση στο κουπόνι 12 και μετά φορτώστε "
                          "την πρόταση."});
    EXPECT_EQ(first.SGrd->Cells(12, 2), "");
    EXPECT_EQ(first.SGrd->Cells(16, 2), "");
}

} // namespace
