// A new user's season with its coupon, from an empty program folder to the coupon analyses, through
// the windows only: the reference data typed into the editors (the teams with their names as the
// coupon writes them), the matches read from a text result file through the import window and its
// layout dialog, the coupon of the next matchday put into the coupon folder as it comes from the
// download, the matches updated from it, and the coupon analysis and the special analysis run on it.
// The results and odds are those of the first weeks of the Greek league of 2025-26.

#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "app/user_steps.h"
#include "support/qstring_printer.h"
#include "support/string_grid_cells.h"

#include "coupons/kup_file.h"
#include "coupons/kup_test_files.h"
#include "coupons/ui/agvn_kouponi_frm.h"
#include "coupons/ui/filter_kup_frm.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/list_deltia_k_frm.h"
#include "coupons/ui/opap_frm.h"
#include "coupons/ui/sel_period_frm.h"
#include "couponstats/ui/kupstat_frm.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/stat_options_frm.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "editors/result_text_format.h"
#include "editors/ui/auto_enhm_form.h"
#include "editors/ui/diorganvsh_form.h"
#include "editors/ui/enhm_type_form.h"
#include "editors/ui/kat_edit_form.h"
#include "editors/ui/krath_form.h"
#include "editors/ui/omades_form.h"
#include "editors/ui/period_form.h"
#include "platform/core/text_file.h"
#include "platform/db/database.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "report/export_folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString Country = QStringLiteral("Ελλάδα");
const QString Category = QStringLiteral("Σούπερ Λίγκα");
const QString CouponCode = QStringLiteral("ΕΛΛ");
const QString Season = QStringLiteral("2025-26");
const QString Finished =
    QStringLiteral("Η ενημέρωση ολοκληρώθηκε , τώρα μπορείτε να κάνετε Ανάλυση Κουπονιού και πολλά άλλα.");

// A club by its Greek name, its English name as the result files write it, and its name as the
// coupon writes it.
struct Club
{
    const char *name;
    const char *enName;
    const char *couponName;
};

const Club Clubs[] = {
    {"Άρης", "ARIS", "ΑΡΗΣ"},
    {"Βόλος", "VOLOS NFC", "ΒΟΛΟΣ"},
    {"Ολυμπιακός", "OLYMPIAKOS", "ΟΛΥΜΠΙΑΚΟΣ"},
    {"Αστέρας Τρίπολης", "ASTERAS TRIPOLIS", "ΑΣΤΕΡΑΣ Τ."},
    {"Παναιτωλικός", "PANETOLIKOS", "ΠΑΝΑΙΤΩΛΙΚΟΣ"},
    {"Ατρόμητος", "ATROMITOS", "ΑΤΡΟΜΗΤΟΣ"},
    {"ΑΕΚ", "AEK", "ΑΕΚ"},
    {"Πανσερραϊκός", "PANSERRAIKOS", "ΠΑΝΣΕΡΡΑΙΚΟΣ"},
    {"ΠΑΟΚ", "PAOK", "ΠΑΟΚ"},
    {"Λάρισα", "LARISA", "ΑΕΛ"},
    {"Λεβαδειακός", "LEVADEIAKOS", "ΛΕΒΑΔΕΙΑΚΟΣ"},
    {"Κηφισιά", "KIFISIA", "ΚΗΦΙΣΙΑ"},
    {"Παναθηναϊκός", "PANATHINAIKOS", "ΠΑΝΑΘΗΝΑΙΚΟΣ"},
    {"ΟΦΗ", "OFI CRETE", "ΟΦΗ"},
};

struct Result
{
    const char *date;
    const char *home;
    const char *away;
    const char *homeGoals;
    const char *awayGoals;
};

// Three played matchdays, as the result file lists them.
const QList<QList<Result>> Played = {
    {{"30/08/2025", "VOLOS NFC", "OLYMPIAKOS", "0", "2"},
     {"30/08/2025", "PANSERRAIKOS", "OFI CRETE", "0", "1"},
     {"30/08/2025", "ARIS", "PANETOLIKOS", "0", "2"},
     {"30/08/2025", "LARISA", "KIFISIA", "1", "1"},
     {"31/08/2025", "AEK", "ASTERAS TRIPOLIS", "1", "0"},
     {"31/08/2025", "PAOK", "ATROMITOS", "1", "0"},
     {"31/08/2025", "PANATHINAIKOS", "LEVADEIAKOS", "1", "1"}},
    {{"13/09/2025", "OLYMPIAKOS", "PANSERRAIKOS", "5", "0"},
     {"13/09/2025", "ATROMITOS", "ARIS", "1", "2"},
     {"13/09/2025", "PANETOLIKOS", "VOLOS NFC", "1", "2"},
     {"14/09/2025", "ASTERAS TRIPOLIS", "LARISA", "2", "2"},
     {"14/09/2025", "KIFISIA", "PANATHINAIKOS", "3", "2"},
     {"14/09/2025", "LEVADEIAKOS", "AEK", "0", "1"},
     {"14/09/2025", "OFI CRETE", "PAOK", "1", "2"}},
    {{"20/09/2025", "KIFISIA", "ARIS", "0", "1"},
     {"20/09/2025", "PANSERRAIKOS", "ATROMITOS", "1", "1"},
     {"20/09/2025", "VOLOS NFC", "ASTERAS TRIPOLIS", "2", "1"},
     {"20/09/2025", "PAOK", "PANETOLIKOS", "0", "0"},
     {"21/09/2025", "LARISA", "AEK", "1", "1"},
     {"21/09/2025", "LEVADEIAKOS", "OFI CRETE", "4", "0"},
     {"21/09/2025", "PANATHINAIKOS", "OLYMPIAKOS", "1", "1"}},
};

// The coming matchday: in the result file without scores, on the coupon with its kick-off times,
// the clubs' coupon names and the odds for 1, X and 2.
struct ComingMatch
{
    const char *date;
    const char *time;
    const char *home;
    const char *away;
    const char *odds[3];
};

const QList<ComingMatch> Coming = {
    {"27/09/2025", "16:00", "OLYMPIAKOS", "LEVADEIAKOS", {"1,17", "6,50", "13,00"}},
    {"27/09/2025", "18:30", "ARIS", "PANSERRAIKOS", {"1,33", "5,00", "8,00"}},
    {"28/09/2025", "15:00", "AEK", "VOLOS NFC", {"1,22", "6,50", "10,00"}},
    {"28/09/2025", "17:00", "OFI CRETE", "KIFISIA", {"1,86", "3,50", "4,10"}},
    {"28/09/2025", "18:30", "ASTERAS TRIPOLIS", "PAOK", {"6,50", "4,00", "1,49"}},
    {"28/09/2025", "19:00", "PANETOLIKOS", "PANATHINAIKOS", {"8,00", "4,33", "1,41"}},
    {"29/09/2025", "16:00", "ATROMITOS", "LARISA", {"1,91", "3,60", "3,80"}},
};

const Club &ClubOf(const char *enName)
{
    for (const Club &club : Clubs)
        if (QString::fromUtf8(club.enName) == QString::fromUtf8(enName))
            return club;
    ADD_FAILURE() << enName;
    return Clubs[0];
}

QDate DayOf(const char *date)
{
    return QDate::fromString(QString::fromUtf8(date), QStringLiteral("dd/MM/yyyy"));
}

class CouponSeasonTest : public MainWindowTest
{
protected:
    static QList<QVariantList> Rows(const QString &sql, const QVariantList &values = {})
    {
        return ::Rows(TavrolinDM().TavrolinDb, sql, values);
    }

    // The league with its country, its type and the code of its competitions on the coupon.
    void EnterCategory()
    {
        InModalWindow(main->Item("N9"), [] {
            TKatEditForm *form = KatEditForm();
            form->DBNavigator1->Button(nbInsert)->click();
            form->DBGrid1->Model().SetCellText(0, Category);
            form->DBGrid1->Model().SetCellText(1, QStringLiteral("Super League"));
            form->DBGrid1->Model().SetCellText(3, Country);
            form->DBGrid1->Model().SetCellText(7, QStringLiteral("Πρωτάθλημα"));
            TypeIntoCell(*form->DBGrid1, 8, CouponCode);
            form->DBNavigator1->Button(nbPost)->click();
        });
        EXPECT_EQ(Rows(R"(SELECT "OPAP" FROM "Kathgories" WHERE "GrName" = ?1)", {Category}),
                  (QList<QVariantList>{{CouponCode}}));
    }

    // Every club with its three names; the coupon name is typed key by key into its own column.
    void EnterClubs()
    {
        InModalWindow(main->Item("N3"), [] {
            TOmadesForm *form = OmadesForm();
            ASSERT_EQ(form->CmbKrath->currentText(), Country);
            TDBGrid &grid = *form->DBGrid1;
            ASSERT_EQ(grid.Columns().Count(), 3) << "the team editor has a column for the coupon name";
            EXPECT_EQ(grid.Columns()[2].Caption(), "Όνομα Κουπονιού");
            for (const Club &club : Clubs) {
                form->DBNavigator1->Button(nbInsert)->click();
                grid.Model().SetCellText(0, QString::fromUtf8(club.name));
                grid.Model().SetCellText(1, QString::fromUtf8(club.enName));
                TypeIntoCell(grid, 2, QString::fromUtf8(club.couponName));
                form->DBNavigator1->Button(nbPost)->click();
                ASSERT_EQ(TavrolinDM().Omades.State(), TDataSetState::dsBrowse) << club.name;
            }
        });
        EXPECT_EQ(Rows(R"(SELECT COUNT(*) FROM "Omades" WHERE "OPAPName" IS NOT NULL)"),
                  (QList<QVariantList>{{14}}));
        EXPECT_EQ(Rows(R"(SELECT "Name" FROM "Omades" WHERE "OPAPName" = 'ΑΕΛ')"),
                  (QList<QVariantList>{{"Λάρισα"}}));
    }

    // A league of fourteen clubs, two rounds, typed into the competition editor; its clubs come
    // with the result file.
    void EnterCompetition()
    {
        main->Item("N22")->trigger();
        TDiorganvshForm *form = DiorganvshForm();
        ASSERT_NE(form, nullptr);
        TypeLeague(*form, Category, Season, "14", "2");
        form->DBNavigator->Button(nbPost)->click();
        ASSERT_EQ(TavrolinDM().Diorganvseis.State(), TDataSetState::dsBrowse)
            << messages.Texts().join('\n').toStdString();
        dNo = TavrolinDM().Diorganvseis.FieldByName("DNo").AsInteger();
        CloseChild(form);
    }

    // The next start offers the competition; OK makes it the one to work on.
    void ChooseTheCompetitionAtTheNextStart()
    {
        Restart();
        ASSERT_TRUE(SelOptDlg()->isVisible());
        EXPECT_EQ(SelOptDlg()->DBLookupComboBox1->Text(), Category);
        SelOptDlg()->OKBtnClick();
        messages.Clear();
    }

    // The league's result file as the download leaves it in txtData/All: a separator line before
    // each matchday, the coming matchday without scores.
    static void WriteResultFile()
    {
        QStringList lines;
        const auto matchday = [&lines](int number) {
            lines.append(QString(32, '-') + QStringLiteral(" %1η ΑΓΩΝΙΣΤΙΚΗ").arg(number));
        };
        for (int day = 0; day < Played.size(); ++day) {
            matchday(day + 1);
            for (const Result &r : Played[day])
                lines.append(tav::editors::ResultLine(r.date, r.home, r.away, r.homeGoals, r.awayGoals));
        }
        matchday(int(Played.size()) + 1);
        for (const ComingMatch &m : Coming)
            lines.append(tav::editors::ResultLine(m.date, m.home, m.away, QString(), QString()));
        const QString folder = tav::report::ResultTextFolder(tav::report::TResultSpan::AllMatchdays);
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteTextLines(QDir(folder).filePath(Category + ".txt"), lines);
    }

    // The import window on the league's file of all matchdays ("Όλα" ticked, the league picked
    // again); "Νέα Διοργάνωση" with the file's columns typed into the layout dialog.
    void ImportResults()
    {
        main->Item("N40")->trigger();
        TAutoEnhmForm *form = AutoEnhmForm();
        ASSERT_TRUE(form->isVisible());
        ASSERT_EQ(form->DiorgCombo->currentText(), Category);
        ASSERT_EQ(form->PeriodCombo->currentText(), Season);
        QTest::mouseClick(form->ChkAll, Qt::LeftButton);
        ASSERT_TRUE(form->ChkAll->isChecked());
        emit form->DiorgCombo->activated(form->DiorgCombo->currentIndex());
        ASSERT_TRUE(form->Edit1->text().endsWith(Category + ".txt")) << form->Edit1->text().toStdString();

        QTimer::singleShot(0, [] {
            TEnhmTypeForm *layout = EnhmTypeForm();
            ASSERT_EQ(QApplication::activeModalWidget(), layout);
            const std::pair<QLineEdit *, const char *> boxes[] = {
                {layout->DateStart, "1"},   {layout->DateLen, "10"},  {layout->GhpStart, "12"},
                {layout->GhpLen, "20"},     {layout->FilStart, "33"}, {layout->FilLen, "20"},
                {layout->ScoreStart, "54"}, {layout->ScoreLen, "5"}};
            for (const auto &[box, text] : boxes) {
                box->clear();
                QTest::keyClicks(box, text);
            }
            layout->DateType->setCurrentIndex(layout->DateType->findText("ηη/μμ/εεεε"));
            layout->ScoreType->setCurrentIndex(layout->ScoreType->findText("nn - nn"));
            if (!layout->LineDivision->isChecked())
                QTest::mouseClick(layout->LineDivision, Qt::LeftButton);
            if (layout->DateDivision->isChecked())
                QTest::mouseClick(layout->DateDivision, Qt::LeftButton);
            QTest::mouseClick(layout->BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(form->Type1Button, Qt::LeftButton);
        form->close();
        EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
        EXPECT_EQ(
            Rows(R"(SELECT "Agvnistikh", COUNT(*), COUNT("TelGGoals") FROM "Agvnes" WHERE "DiorgNo" = ?1 )"
                 R"(GROUP BY "Agvnistikh" ORDER BY "Agvnistikh")",
                 {dNo}),
            (QList<QVariantList>{{1, 7, 7}, {2, 7, 7}, {3, 7, 7}, {4, 7, 0}}));
    }

    // The coupon of the coming matchday, number 121, as the download puts it into the coupon folder.
    static void PutCouponInTheFolder()
    {
        const QDate first = DayOf(Coming.first().date);
        const QDate last = DayOf(Coming.last().date);
        QByteArray bytes;
        for (int i = 0; i < Coming.size(); ++i) {
            const ComingMatch &m = Coming[i];
            tav::coupons::TKupRow row = KupRow(QString::number(i + 1), DayOf(m.date), m.time, CouponCode,
                                               ClubOf(m.home).couponName, ClubOf(m.away).couponName);
            row.Odd1 = m.odds[0];
            row.OddX = m.odds[1];
            row.Odd2 = m.odds[2];
            bytes += i == 0 ? KupBytes(row, tav::coupons::DateToKupDays(first),
                                       tav::coupons::DateToKupDays(last), 121)
                            : KupBytes(row);
        }
        ASSERT_TRUE(EnsureFolder(tav::coupons::KouponiaFolder()));
        WriteBytes(JoinPath(tav::coupons::KouponiaFolder(), tav::coupons::KupFileName("121", first, last)),
                   bytes);
    }

    // "Ενημέρωση από Κουπόνι ΟΠΑΠ": the coupon picked and the matches updated with the season the
    // window offers.
    void UpdateMatchesFromTheCoupon()
    {
        messages.Clear();
        ScriptedModalRunner runner([](QDialog &dialog) -> int {
            if (auto *picker = qobject_cast<TListDeltiaFrm *>(&dialog)) {
                picker->List1->setCurrentRow(0);
                QTest::mouseClick(picker->BtnOK, Qt::LeftButton);
                return dialog.result();
            }
            auto *update = qobject_cast<TOPAPFrm *>(&dialog);
            if (!update) {
                ADD_FAILURE() << "unexpected " << dialog.metaObject()->className();
                return int(mrCancel);
            }
            EXPECT_EQ(update->PeriodCombo->item(0)->text(), Season);
            EXPECT_EQ(update->PeriodCombo->item(0)->checkState(), Qt::Checked);
            QTest::mouseClick(update->BBtnKup, Qt::LeftButton);
            EXPECT_EQ(update->SGrd->RowCount(), 8);
            QTest::mouseClick(update->BBtnEnhm, Qt::LeftButton);
            QTest::mouseClick(update->BBtnBack, Qt::LeftButton);
            return dialog.result();
        });
        main->Item("N42")->trigger();
        EXPECT_EQ(
            messages.Texts(),
            QStringList{Finished + QStringLiteral("\nΑγώνες που ενημερώθηκαν: 7 από 7 του κουπονιού.")});
        EXPECT_EQ(Rows(R"(SELECT "OPAPAr", "Date", "Time", "AP1", "APX", "AP2" FROM "Agvnes" )"
                       R"(WHERE "DiorgNo" = ?1 AND "Agvnistikh" = 4 ORDER BY "OPAPAr")",
                       {dNo})
                      .first(),
                  (QVariantList{1, "2025-09-27", "16:00:00", 1.17, 6.5, 13.0}));
    }

    int dNo = 0;
};

TEST_F(CouponSeasonTest, ASeasonEnteredThroughTheWindowsIsAnalysedFromItsCoupon)
{
    SelOptDlg()->OKBtnClick();
    EnterName(main->Item("N11"), KrathForm, Country);
    EnterName(main->Item("N5"), PeriodForm, Season);
    EnterCategory();
    EnterClubs();
    EnterCompetition();
    ChooseTheCompetitionAtTheNextStart();
    WriteResultFile();
    ImportResults();
    PutCouponInTheFolder();
    UpdateMatchesFromTheCoupon();

    // "Ανάλυση Κουπονιού": the coupon picked, its season and the match filter taken as offered.
    messages.Clear();
    main->Item("AnalysiKup")->trigger();
    TAgvnKouponiFrm &analysis = AgvnKouponiFrm();
    {
        ScriptedModalRunner runner([](QDialog &dialog) { return OpenFirstCouponForSeason(dialog, Season); });
        messages.QueueAnswer(mrYes);
        QTest::mouseClick(analysis.BtnAnalysis, Qt::LeftButton);
    }
    EXPECT_EQ(messages.Count(), 1) << messages.Texts().join('\n').toStdString();
    const TStringGrid &grid = *analysis.SGrd1;
    ASSERT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(GridColumn(grid, 3),
              (QStringList{"Ολυμπιακός-Λεβαδειακός", "Άρης-Πανσερραϊκός", "ΑΕΚ-Βόλος", "ΟΦΗ-Κηφισιά",
                           "Αστέρας Τρίπολης-ΠΑΟΚ", "Παναιτωλικός-Παναθηναϊκός", "Ατρόμητος-Λάρισα"}));
    EXPECT_EQ(GridColumn(grid, 2), QStringList(7, CouponCode));
    EXPECT_EQ(GridColumn(grid, 19), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    // The form estimate: the home club's home results and the away club's away results so far.
    EXPECT_EQ(GridColumn(grid, 6), (QStringList{"40", "33", "33", "20", "20", "33", "20"}));
    EXPECT_EQ(GridColumn(grid, 7), (QStringList{"40", "34", "34", "40", "40", "34", "40"}));
    EXPECT_EQ(GridColumn(grid, 8), (QStringList{"20", "33", "33", "40", "40", "33", "40"}));
    // What the coupon's odds imply.
    EXPECT_EQ(GridColumn(grid, 20), (QStringList{"79", "70", "76", "50", "14", "12", "49"}));
    EXPECT_EQ(GridColumn(grid, 21), (QStringList{"14", "18", "15", "27", "24", "21", "26"}));
    EXPECT_EQ(GridColumn(grid, 22), (QStringList{"7", "12", "9", "23", "62", "67", "25"}));
    EXPECT_EQ(GridColumn(grid, 18), QStringList(7, "?"));
    analysis.close();

    // "Ειδική Ανάλυση": the coupon opened on the first page, the standings of the last three
    // matches asked for on the next.
    messages.Clear();
    QList<QStringList> values;
    {
        ScriptedModalRunner runner([&values](QDialog &dialog) -> int {
            if (auto *first = qobject_cast<TKupstatFrm *>(&dialog)) {
                QTest::mouseClick(first->BBtnOpen, Qt::LeftButton);
                EXPECT_EQ(first->SGrd->RowCount(), 8);
                QTest::mouseClick(first->BtnNext, Qt::LeftButton);
                QTest::mouseClick(first->BBtnBack, Qt::LeftButton);
                return dialog.result();
            }
            if (qobject_cast<TStatOptionsFrm *>(&dialog))
                return ChooseKind(dialog, 0, "3", false);
            if (auto *page = qobject_cast<TKupstat_NextFrm *>(&dialog)) {
                for (int col = 12; col <= 15; ++col)
                    values.append(GridColumn(*page->SGrd, col));
                QTest::mouseClick(page->BBtnBack, Qt::LeftButton);
                return dialog.result();
            }
            return OpenFirstCouponForSeason(dialog, Season);
        });
        messages.QueueAnswer(mrYes);
        main->Item("N61")->trigger();
    }
    EXPECT_EQ(messages.Count(), 1) << messages.Texts().join('\n').toStdString();
    ASSERT_EQ(values.size(), 4);
    // Points of the home and the away club in their last three matches, their difference and the
    // proposal of the default thresholds.
    EXPECT_EQ(values[0], (QStringList{"7", "6", "7", "3", "1", "4", "1"}));
    EXPECT_EQ(values[1], (QStringList{"4", "1", "6", "4", "7", "2", "3"}));
    EXPECT_EQ(values[2], (QStringList{"3", "5", "1", "-1", "-6", "2", "-2"}));
    EXPECT_EQ(values[3], (QStringList{"1", "1", "1", "X", "2", "1", "X"}));
}

} // namespace
