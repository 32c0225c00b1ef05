/*
 * Tests TResultImport, the team-name checks and the team alias store on a fixture database of one
 * country's four clubs. Most tests build result lines with WriterLines or ResultLine and pass them
 * through Run to one shared import_, with a layout and an import kind. They then read the stored
 * matches back through Matches or Count. Reusing import_ across runs shows that a run keeps no
 * date from an earlier one. The failure tests check that a run which throws EImportError leaves
 * none of its matches or competition teams behind.
 */
#include "editors/refused_writes.h"
#include "editors/result_import.h"
#include "editors/result_import_fixture.h"
#include "editors/team_name_aliases.h"
#include "platform/core/modal_result.h"

using namespace tav::editors;

namespace {

const QDate kFirst(2005, 9, 4);

class ImportTest : public ResultImportTest
{
protected:
    void SetUp() override
    {
        ResultImportTest::SetUp();
        for (const char *name : {"ARIS", "PAOK", "AEK", "OFI"})
            teams_.append(AddClub(QString("Ομάδα ") + name, name));
    }

    // Two matchdays of the four clubs; the second unplayed when played is false.
    static QList<QList<Match>> Season(bool played)
    {
        // Each Match reads home, away, home goals, away goals; empty goals mean unplayed, which is
        // how OFI–ARIS stays open in both variants.
        return {{{"ARIS", "PAOK", "2", "1"}, {"AEK", "OFI", "0", "0"}},
                {{"PAOK", "AEK", played ? "1" : "", played ? "3" : ""}, {"OFI", "ARIS", "", ""}}};
    }

    // Club numbers in the order ARIS, PAOK, AEK, OFI, as returned by AddClub; the last column of
    // each row from Matches equals the home club's entry here.
    QList<int> teams_;
    // One importer for the whole test, so tests that run it twice exercise what carries from one
    // run to the next.
    TResultImport import_{TavrolinDM()};
};

TEST_F(ImportTest, NewCompetitionNumbersMatchdaysAddsTeamsAndKeepsUnplayedMatches)
{
    const int dNo = NewCompetition(4);
    QStringList lines = WriterLines(Season(false), kFirst);
    // Lines before the first separator belong to no matchday.
    lines.insert(1, ResultLine("01/09/2005", "AEK", "ARIS", "5", "5"));
    const TImportSummary summary =
        import_.Run(lines, TResultLayout::WriterLine(true), TImportKind::NewCompetition);
    // Four inserted, not five: the 01/09 line put before the first separator is dropped, while the
    // unplayed matches of matchday 2 count as inserted with empty goals.
    EXPECT_EQ(summary.Inserted, 4);
    EXPECT_EQ(summary.TeamsAdded, 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PerOmades WHERE DiorNo = ?1", {dNo}), 4);
    // Matchday 1 is dated kFirst, 2005-09-04, and matchday 2 a week later, 2005-09-11; unplayed
    // goals come back as null QVariants.
    const QList<QVariantList> expected = {
        {1, "ARIS", "PAOK", 2, 1, "2005-09-04", teams_[0]},
        {1, "AEK", "OFI", 0, 0, "2005-09-04", teams_[2]},
        {2, "PAOK", "AEK", QVariant(), QVariant(), "2005-09-11", teams_[1]},
        {2, "OFI", "ARIS", QVariant(), QVariant(), "2005-09-11", teams_[3]},
    };
    EXPECT_EQ(Matches(dNo), expected);
}

TEST_F(ImportTest, UpdateWritesResultsAndDatesAndKeepsGoalsTheLineLacks)
{
    const int dNo = NewCompetition(4);
    import_.Run(WriterLines(Season(false), kFirst), TResultLayout::WriterLine(true),
                TImportKind::NewCompetition);
    // A later file: the results of matchday 2, played a day later; one match still unplayed.
    QList<QList<Match>> later = Season(true);
    // WriterLines from kFirst plus one day moves every date forward a day: 09-05 for matchday 1
    // and 09-12 for matchday 2.
    import_.Run(WriterLines(later, kFirst.addDays(1)), TResultLayout::WriterLine(true), TImportKind::Update);
    const QList<QVariantList> rows = Matches(dNo);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2], (QVariantList{2, "PAOK", "AEK", 1, 3, "2005-09-12", teams_[1]}));
    // OFI–ARIS has no goals in the later file either, so only its date changes; row 0 keeps its
    // 2–1 and takes the new date 09-05.
    EXPECT_EQ(rows[3], (QVariantList{2, "OFI", "ARIS", QVariant(), QVariant(), "2005-09-12", teams_[3]}));
    EXPECT_EQ(rows[0], (QVariantList{1, "ARIS", "PAOK", 2, 1, "2005-09-05", teams_[0]}));
}

// A line without a date takes the date read last in the same run (files that date only the heading of
// a matchday); a run that has read no date keeps the stored one, and never takes one of another run.
TEST_F(ImportTest, UpdateWithoutADateOnTheLineTakesTheDateReadBefore)
{
    const int dNo = NewCompetition(4);
    import_.Run(WriterLines(Season(false), kFirst), TResultLayout::WriterLine(true),
                TImportKind::NewCompetition);
    TResultLayout layout = TResultLayout::WriterLine(false);
    layout.LineDivision = true;
    // The first line carries only a date; both match lines after it have none and are written with
    // 2005-09-15.
    const QStringList lines = {ResultLine("15/09/2005", "", "", "", ""),
                               ResultLine("", "PAOK", "AEK", "4", "4"),
                               ResultLine("", "OFI", "ARIS", "1", "0")};
    import_.Run(lines, layout, TImportKind::Update);
    EXPECT_EQ(Matches(dNo)[2], (QVariantList{2, "PAOK", "AEK", 4, 4, "2005-09-15", teams_[1]}));
    EXPECT_EQ(Matches(dNo)[3], (QVariantList{2, "OFI", "ARIS", 1, 0, "2005-09-15", teams_[3]}));
    // A run of one undated line: the 3–3 is written, but the date stays 2005-09-04 although the
    // previous run had read 15/09/2005.
    import_.Run({ResultLine("", "ARIS", "PAOK", "3", "3")}, layout, TImportKind::Update);
    EXPECT_EQ(Matches(dNo)[0], (QVariantList{1, "ARIS", "PAOK", 3, 3, "2005-09-04", teams_[0]}));
}

// A pairing played twice at the same ground: each line writes its next match, never another
// pairing's.
TEST_F(ImportTest, UpdateOfFourRoundsWritesEachMatchOfAPairingInTurn)
{
    const int dNo = NewCompetition(4, 4);
    // Matchdays are dated a week apart from kFirst, 09-04, 09-11, 09-18 and 09-25, with ARIS–PAOK
    // on matchdays 1 and 3.
    QList<QList<Match>> season = {{{"ARIS", "PAOK", "", ""}},
                                  {{"AEK", "OFI", "", ""}},
                                  {{"ARIS", "PAOK", "", ""}},
                                  {{"ARIS", "AEK", "", ""}}};
    import_.Run(WriterLines(season, kFirst), TResultLayout::WriterLine(true), TImportKind::NewCompetition);
    const QStringList lines = {ResultLine("04/09/2005", "ARIS", "PAOK", "1", "0"),
                               ResultLine("18/09/2005", "ARIS", "PAOK", "2", "0"),
                               ResultLine("19/09/2005", "ARIS", "PAOK", "3", "0")};
    // Three lines name the pairing but only two ARIS–PAOK matches exist. The first goes to
    // matchday 1, the second to matchday 3, and the third finds none left, so Updated is 2 and
    // ARIS–AEK is not touched.
    EXPECT_EQ(import_.Run(lines, TResultLayout::WriterLine(false), TImportKind::Update).Updated, 2);
    const QList<QVariantList> rows = Matches(dNo);
    // mid(3, 3) picks the two goal columns and the date.
    EXPECT_EQ(rows[0].mid(3, 3), (QVariantList{1, 0, "2005-09-04"}));
    EXPECT_EQ(rows[2].mid(3, 3), (QVariantList{2, 0, "2005-09-18"}));
    EXPECT_EQ(rows[3].mid(3, 3), (QVariantList{QVariant(), QVariant(), "2005-09-25"}));
}

// Whatever stops a run on line N undoes all of it and names the line.
TEST_F(ImportTest, AFailingLineUndoesTheWholeRun)
{
    // what names the case in the trace, badLine is appended after a valid season, and reason is
    // text the error message must contain.
    struct Case
    {
        const char *what;
        QString badLine;
        QString reason;
    };
    const Case cases[] = {
        {"no real day", ResultLine("31/02/2005", "OFI", "ARIS", "1", "1"), "31/02/2005"},
        {"no date", ResultLine("", "OFI", "ARIS", "1", "1"), "ημερομηνία"},
    };
    int season = 2000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new competition per case, named by a growing season number, so each case's counts see
        // only its own run.
        const int dNo = NewCompetition(4, 2, QString::number(++season));
        QStringList lines = {QString(32, '-'), ResultLine("", "PAOK", "AEK", "1", "0")};
        if (QString(c.what) != "no date")
            lines = WriterLines(Season(false), kFirst) + QStringList{c.badLine};
        try {
            import_.Run(lines, TResultLayout::WriterLine(true), TImportKind::NewCompetition);
            ADD_FAILURE() << "the run went through";
        } catch (const EImportError &error) {
            // Line numbers count from 1 and the failing line is the last, so its number equals
            // lines.size().
            EXPECT_EQ(error.Line(), int(lines.size()));
            EXPECT_TRUE(error.Message().contains(QString("γραμμή %1").arg(lines.size()))) << error.what();
            EXPECT_TRUE(error.Message().contains(c.reason)) << error.what();
        }
        // The season lines read before the bad line are not kept either.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes WHERE DiorgNo = ?1", {dNo}), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM PerOmades WHERE DiorNo = ?1", {dNo}), 0);
    }
}

// The date of an earlier run is not the date of the next one.
TEST_F(ImportTest, EveryRunStartsWithoutADate)
{
    NewCompetition(4);
    import_.Run(WriterLines(Season(false), kFirst), TResultLayout::WriterLine(true),
                TImportKind::NewCompetition);
    // These lines repeat the no-date case: the dates that the same import_ read for the first
    // competition must not fill this run's undated line.
    const int dNo = NewCompetition(4, 2, "2006-2007");
    const QStringList lines = {QString(32, '-'), ResultLine("", "PAOK", "AEK", "1", "0")};
    EXPECT_THROW(import_.Run(lines, TResultLayout::WriterLine(true), TImportKind::NewCompetition),
                 EImportError);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes WHERE DiorgNo = ?1", {dNo}), 0);
}

TEST_F(ImportTest, MatchdaysGoPast127)
{
    const int dNo = NewCompetition(4);
    TResultLayout layout = TResultLayout::WriterLine(false);
    // With DateDivision, 130 lines on 130 successive dates become 130 matchdays, the highest
    // numbered 130.
    layout.DateDivision = true;
    QStringList lines;
    for (int day = 0; day < 130; ++day)
        lines.append(ResultLine(kFirst.addDays(day).toString("dd/MM/yyyy"), "ARIS", "PAOK", "1", "1"));
    EXPECT_EQ(import_.Run(lines, layout, TImportKind::NewCompetition).Inserted, 130);
    EXPECT_EQ(Count("SELECT MAX(Agvnistikh) FROM Agvnes WHERE DiorgNo = ?1", {dNo}), 130);
}

TEST_F(ImportTest, TeamNamesAreCheckedBeforeAnythingIsWritten)
{
    NewCompetition(4);
    const QStringList lines = {ResultLine("04/09/2005", "Aris", "Panathinaikos", "1", "0"),
                               ResultLine("04/09/2005", "panathinaikos", "OLYMPIAKOS", "1", "0")};
    QStringList asked;
    // The first unknown spelling becomes a spelling of AEK; the second aborts.
    const auto resolve = [&](const QString &spelling) {
        asked.append(spelling);
        if (spelling == "PANATHINAIKOS") {
            EXPECT_EQ(StoreTeamAlias(TavrolinDM(), country_, spelling, "Ομάδα AEK"), TAliasStore::Stored);
            return mrOk;
        }
        return mrAbort;
    };
    // False because OLYMPIAKOS is aborted; the lower-case panathinaikos is not asked again, since
    // the alias stored on the first ask already makes it known.
    EXPECT_FALSE(CheckTeamNames(TavrolinDM(), lines, TResultLayout::WriterLine(false), resolve));
    EXPECT_EQ(asked, QStringList({"PANATHINAIKOS", "OLYMPIAKOS"}));
    EXPECT_TRUE(IsKnownTeamName(TavrolinDM(), country_, "PANATHINAIKOS"));
    // The alias row in Omades carries AEK's club number, so Count reads that number back.
    EXPECT_EQ(Count("SELECT TeamNo FROM Omades WHERE EnName = 'PANATHINAIKOS'"), teams_[2]);
    // Checking writes no match, not even for the lines it accepted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes"), 0);
}

TEST_F(ImportTest, OnlyUpperCaseNamesAreKnown)
{
    NewCompetition(4);
    // The English name is stored as given, Panionios, so the lookup of PANIONIOS below fails; only
    // upper-case stored names are found.
    AddClub("Πανιώνιος", "Panionios");
    EXPECT_TRUE(IsKnownTeamName(TavrolinDM(), country_, "ARIS"));
    EXPECT_FALSE(IsKnownTeamName(TavrolinDM(), country_, "PANIONIOS"));
    // No club carries the name Κανένας in this fixture, so the alias has nowhere to go and NoTeam
    // is returned.
    EXPECT_EQ(StoreTeamAlias(TavrolinDM(), country_, "X", "Κανένας"), TAliasStore::NoTeam);
    EXPECT_EQ(StoreNewTeam(TavrolinDM(), country_, "PANIONIOS FC", "Πανιώνιος Νέος"), TAliasStore::Stored);
    // The same new team stored a second time is Refused, and the first store alone makes PANIONIOS
    // FC known.
    EXPECT_EQ(StoreNewTeam(TavrolinDM(), country_, "PANIONIOS FC", "Πανιώνιος Νέος"), TAliasStore::Refused);
    EXPECT_TRUE(IsKnownTeamName(TavrolinDM(), country_, "PANIONIOS FC"));
}

} // namespace

namespace {

// A competition full of teams refuses one more: the rule says so, then the run says where it
// stopped, and nothing of it stays.
TEST_F(ImportTest, ACompetitionTeamTheRulesRefuseStopsTheRun)
{
    // Room for three teams while Season(true) names four clubs, so entering the fourth breaks the
    // rule.
    const int dNo = NewCompetition(3);
    // Cleared so the count below holds only what this run reported.
    messages_.Clear();
    const QStringList lines = WriterLines(Season(true), kFirst);
    EXPECT_THROW(import_.Run(lines, TResultLayout::WriterLine(true), TImportKind::NewCompetition),
                 EImportError);
    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_TRUE(messages_.Last().text.contains("αριθμό ομάδων")) << messages_.Last().text.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PerOmades WHERE DiorNo = ?1", {dNo}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes WHERE DiorgNo = ?1", {dNo}), 0);
    // The POmades dataset holds no record of the run either, not just the table.
    EXPECT_EQ(TavrolinDM().POmades.RecordCount(), 0);
}

class ImportRefusedTest : public ImportTest, public testing::WithParamInterface<TRefusal>
{
};

// A database that stops taking writes (read-only, or a disk full of matches) when the first match
// of a new competition is stored: the run names the line, and neither the teams it had entered
// nor any match stays.
TEST_P(ImportRefusedTest, ADatabaseThatRefusesTheFirstMatchLeavesNothingOfTheRun)
{
    const int dNo = NewCompetition(4);
    // Writes are refused from AgvnesFill on, in the way the parameter selects, read-only or full
    // disk.
    Refuse(Dm().TavrolinDb, GetParam(), AgvnesFill);
    const QStringList lines = WriterLines(Season(true), kFirst);
    try {
        import_.Run(lines, TResultLayout::WriterLine(true), TImportKind::NewCompetition);
        ADD_FAILURE() << "the run went through";
    } catch (const EImportError &error) {
        EXPECT_EQ(error.Line(), 3) << error.what();
        EXPECT_TRUE(error.Message().contains("γραμμή 3")) << error.what();
        EXPECT_TRUE(error.Message().endsWith("Δεν αποθηκεύτηκε καμία αλλαγή.")) << error.what();
    }
    // No transaction is left open, and the teams the run had entered are gone from both the table
    // and the POmades dataset.
    EXPECT_FALSE(Dm().TavrolinDb.InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PerOmades WHERE DiorNo = ?1", {dNo}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Agvnes WHERE DiorgNo = ?1", {dNo}), 0);
    EXPECT_EQ(TavrolinDM().POmades.RecordCount(), 0);
}

// Each instance takes its name from RefusalName of its parameter.
INSTANTIATE_TEST_SUITE_P(Refusals, ImportRefusedTest, testing::Values(TRefusal::ReadOnly, TRefusal::FullDisk),
                         [](const testing::TestParamInfo<TRefusal> &info) {
                             return std::string(RefusalName(info.param));
                         });

} // namespace
