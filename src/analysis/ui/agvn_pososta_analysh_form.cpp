/*
 * A detail window for one match, with two read-only grids of each side's earlier matches played
 * before that match's date: the home side's matches as home side, and the away side's as away
 * side. The constructor gives each side a panel (name label, standing label, navigator), a query
 * built from the same SQL template with that side's club and opponent columns filled in, a data
 * source and a grid. ShowMatchDetail fills the labels from the match, reopens both queries with
 * the side's club and the match date, and then brings the window forward. AgvnPosostaAnalyshForm
 * hands out the single window, creating it on the first call.
 */
#include "analysis/ui/agvn_pososta_analysh_form.h"

#include "analysis/prediction_runs.h"
#include "analysis/prediction_store.h"
#include "analysis/standings_store.h"
#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace tav::analysis;

namespace {

// Used as the window title.
const char *const kPosostaAnalyshCaption = "AgvnPosostaAnalyshForm";
// %1 takes the side's competition team name in ShowMatchDetail.
const char *const kHomeName = "Γηπεδούχος: %1";
const char *const kAwayName = "Φιλοξενούμενη: %1";
// The side words are passed to StandingLine with the home and away field names.
const char *const kHomeWord = "Εντός";
const char *const kAwayWord = "Εκτός";
// Both queries take this session and database before their SQL is added.
const QString kPosostaAnalyshSessionName = QStringLiteral("Session1_1");
const QString kPosostaAnalyshDatabaseName = QStringLiteral("Tavrolin");

// The side's earlier matches on its side, newest first, with the opponent's name and strength,
// the competition's name and strength, the places of both sides before that matchday and the
// sign of the result. %1 is the column of the side's club, %2 that of the opponent's record.
const char *const kHistorySql[] = {
    "SELECT a.DiorgNo, a.Agvnistikh, a.Ghpedoyxos, a.Filojenoymenh, a.Omilos, a.GameNo, a.HmGGoals, ",
    "  a.HmFGoals, a.TelGGoals, a.TelFGoals, a.\"DATE\", a.GTeamNo, a.FTeamNo, a.\"Time\", ",
    "  p.GrName AS TeamName, p.Isxys AS TeamIsxys, d.Periodos || ', ' || k.GrName AS DiorgName, ",
    "  k.Isxys AS DiorgIsxys, ",
    "  CASE WHEN a.TelGGoals IS NULL THEN '' WHEN a.TelGGoals > a.TelFGoals THEN '1' ",
    "    WHEN a.TelGGoals < a.TelFGoals THEN '2' ELSE 'X' END AS Result, ",
    "  (SELECT Position FROM TeamStat s WHERE s.TeamNo = a.Ghpedoyxos ",
    "    AND s.Agvnistikh = a.Agvnistikh - 1) AS GhpPosition, ",
    "  (SELECT PositionEntos FROM TeamStat s WHERE s.TeamNo = a.Ghpedoyxos ",
    "    AND s.Agvnistikh = a.Agvnistikh - 1) AS GhpPositionE, ",
    "  (SELECT Position FROM TeamStat s WHERE s.TeamNo = a.Filojenoymenh ",
    "    AND s.Agvnistikh = a.Agvnistikh - 1) AS FilPosition, ",
    "  (SELECT PositionEktos FROM TeamStat s WHERE s.TeamNo = a.Filojenoymenh ",
    "    AND s.Agvnistikh = a.Agvnistikh - 1) AS FilPositionE ",
    "FROM Agvnes a LEFT JOIN PerOmades p ON p.RecNo = a.%2 ",
    "  LEFT JOIN Diorganvseis d ON d.DNo = a.DiorgNo LEFT JOIN Kathgories k ON k.KatNo = d.KatNo ",
    "WHERE a.%1 = :TeamNo AND a.\"DATE\" < :CurrDate ",
    "ORDER BY a.\"DATE\" DESC",
};

// One column of a history grid: the query field it shows, its title caption, its width and its
// title alignment.
struct TGridColumn
{
    const char *field;
    const char *title;
    int width;
    Qt::Alignment alignment;
};

// The columns of the home side's grid; the away side's grid shows the opponent's places first.
const TGridColumn kHomeColumns[] = {
    {"DATE", "Ημερομηνία", 0, Qt::AlignLeft},
    {"DiorgName", "Διοργάνωση", 174, Qt::AlignLeft},
    {"DiorgIsxys", "Ισχύς", 33, Qt::AlignLeft},
    {"Agvnistikh", "Αγωνιστική", 65, Qt::AlignRight},
    {"TeamName", "Αντίπαλος", 154, Qt::AlignLeft},
    {"TeamIsxys", "Ισχύς", 33, Qt::AlignLeft},
    {"GhpPosition", "Θέση Γηπεδούχου", 100, Qt::AlignHCenter},
    {"GhpPositionE", "(εντός)", 52, Qt::AlignHCenter},
    {"FilPosition", "Θέση Αντιπάλου", 89, Qt::AlignHCenter},
    {"FilPositionE", "(εκτός)", 55, Qt::AlignHCenter},
    {"TelGGoals", "Τελικό", 37, Qt::AlignRight},
    {"TelFGoals", "Σκόρ", 38, Qt::AlignLeft},
    {"Result", "Σημείο", 39, Qt::AlignLeft},
};
// The fields come in the same order as in kHomeColumns, so both grids read the same query columns;
// only titles and widths differ.
const TGridColumn kAwayColumns[] = {
    {"DATE", "Ημερομηνία", 0, Qt::AlignLeft},
    {"DiorgName", "Διοργάνωση", 174, Qt::AlignLeft},
    {"DiorgIsxys", "Ισχύς", 33, Qt::AlignLeft},
    {"Agvnistikh", "Αγωνιστική", 65, Qt::AlignRight},
    {"TeamName", "Αντίπαλος", 154, Qt::AlignLeft},
    {"TeamIsxys", "Ισχύς", 33, Qt::AlignLeft},
    {"GhpPosition", "Θέση Αντιπάλου", 89, Qt::AlignHCenter},
    {"GhpPositionE", "(εντός)", 54, Qt::AlignHCenter},
    {"FilPosition", "Θέση Φιλοξενούμενης", 0, Qt::AlignHCenter},
    {"FilPositionE", "(εκτός)", 52, Qt::AlignHCenter},
    {"TelGGoals", "Τελικό", 37, Qt::AlignRight},
    {"TelFGoals", "Σκόρ", 38, Qt::AlignLeft},
    {"Result", "Σημείο", 39, Qt::AlignLeft},
};

// Rebinds a history query to one club and a cut-off date and runs it again. An invalid date binds
// NULL, and "DATE" < NULL is never true in SQL, so the query returns no rows; ShowMatchDetail
// relies on this when it has no match.
void OpenHistory(TQuery &query, int club, const QDate &before)
{
    query.Close();
    TParam &team = query.ParamByName(QStringLiteral("TeamNo"));
    team.SetDataType(TFieldType::ftInteger);
    team.SetValue(club);
    TParam &date = query.ParamByName(QStringLiteral("CurrDate"));
    date.SetDataType(TFieldType::ftDate);
    date.SetValue(before.isValid() ? QVariant(before) : QVariant());
    query.Open();
}

} // namespace

// The two panels are built before the queries, and each query is set on its data source before the
// grids are bound to those data sources.
TAgvnPosostaAnalyshForm::TAgvnPosostaAnalyshForm(QWidget *parent)
    : QWidget(parent, Qt::Window), DataSource1(new TDataSource(this)), DataSource2(new TDataSource(this)),
      DBGrid1(new TDBGrid(this)), DBGrid2(new TDBGrid(this))
{
    setWindowTitle(QString::fromUtf8(kPosostaAnalyshCaption));
    // MakePanel writes the created labels and navigator into these members through its reference
    // parameters.
    Panel1 = MakePanel(GhpNameLabel, GhpIsxyslabel, DBNavigator1, DataSource1);
    Panel2 = MakePanel(FilNameLabel, FilIsxyslabel, DBNavigator2, DataSource2);
    // true picks GTeamNo as the club column and Filojenoymenh as the opponent's; false picks
    // FTeamNo and Ghpedoyxos.
    SetUpQuery(Query1, true);
    SetUpQuery(Query2, false);
    DataSource1->SetDataSet(&Query1);
    DataSource2->SetDataSet(&Query2);
    SetUpGrid(*DBGrid1, true);
    SetUpGrid(*DBGrid2, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);
    layout->addWidget(DBGrid2, 1);
    resize(1000, 640);
    MaximiseWhenShown(*this);
}

TAgvnPosostaAnalyshForm::~TAgvnPosostaAnalyshForm() = default;

// Builds one side's header panel. The labels are stacked on the left and take the stretch, and the
// navigator sits on the right. The navigator is bound to the side's data source and shows only the
// first, prior, next and last buttons, so it moves through the read-only grid without editing it.
QFrame *TAgvnPosostaAnalyshForm::MakePanel(QLabel *&name, QLabel *&standing, TDBNavigator *&navigator,
                                           TDataSource *source)
{
    auto *panel = new QFrame(this);
    name = new QLabel(panel);
    standing = new QLabel(panel);
    navigator = new TDBNavigator(panel);
    navigator->SetDataSource(source);
    navigator->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    auto *layout = new QHBoxLayout(panel);
    auto *labels = new QVBoxLayout;
    labels->addWidget(name);
    labels->addWidget(standing);
    layout->addLayout(labels, 1);
    layout->addWidget(navigator);
    return panel;
}

// Fills the query's SQL from kHistorySql, line by line. For the home side, "%1" becomes GTeamNo
// and "%2" becomes Filojenoymenh, which gives "WHERE a.GTeamNo = :TeamNo" and "PerOmades p ON
// p.RecNo = a.Filojenoymenh".
void TAgvnPosostaAnalyshForm::SetUpQuery(TQuery &query, bool home)
{
    query.SetSessionName(kPosostaAnalyshSessionName);
    query.SetDatabaseName(kPosostaAnalyshDatabaseName);
    const QString club = home ? QStringLiteral("GTeamNo") : QStringLiteral("FTeamNo");
    const QString opponent = home ? QStringLiteral("Filojenoymenh") : QStringLiteral("Ghpedoyxos");
    for (const char *line : kHistorySql)
        query.SQL().Add(QString::fromUtf8(line)
                            .replace(QStringLiteral("%1"), club)
                            .replace(QStringLiteral("%2"), opponent));
}

// Binds the grid to the side's data source as a read-only, row-selecting grid. It then adds one
// column per entry of that side's column table, in table order.
void TAgvnPosostaAnalyshForm::SetUpGrid(TDBGrid &grid, bool home)
{
    grid.SetDataSource(home ? DataSource1 : DataSource2);
    grid.SetReadOnly(true);
    grid.SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect});
    for (const TGridColumn &entry : home ? kHomeColumns : kAwayColumns) {
        TColumn &column = grid.Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        column.Title.Caption = QString::fromUtf8(entry.title);
        column.Title.Alignment = entry.alignment;
        column.Width = entry.width;
    }
}

// Turns the field name into a home flag: only "Ghpedoyxos" counts as home, and any other text is
// treated as the away side.
QString TAgvnPosostaAnalyshForm::StandingLine(int GameNo, const QString &TeamField, const QString &SideWord)
{
    return tav::analysis::StandingLine(TavrolinDM(), GameNo, TeamField == QLatin1String("Ghpedoyxos"),
                                       SideWord);
}

// Fills the detail window for one match and shows it. Reading the match and opening the histories
// are in separate try blocks, so a failed read still runs the history queries. With no match they
// get club 0 and an invalid date, which empties both grids. Only the first error message is kept.
void ShowMatchDetail(TAgvnPosostaAnalyshForm &form, int GameNo)
{
    TTavrolinDM &dm = TavrolinDM();
    TWaitCursor wait;
    QString failure;
    std::optional<TListedMatch> match;
    try {
        match = ReadMatch(dm, GameNo);
        // A slot that no match occupies shows nothing.
        for (QLabel *label : {form.GhpNameLabel, form.GhpIsxyslabel, form.FilNameLabel, form.FilIsxyslabel})
            label->clear();
        // Without a match the labels stay cleared.
        if (match) {
            form.GhpNameLabel->setText(
                QString::fromUtf8(kHomeName).arg(CompetitionTeamName(dm, match->Ghpedoyxos)));
            form.GhpIsxyslabel->setText(
                form.StandingLine(GameNo, QStringLiteral("Ghpedoyxos"), QString::fromUtf8(kHomeWord)));
            form.FilNameLabel->setText(
                QString::fromUtf8(kAwayName).arg(CompetitionTeamName(dm, match->Filojenoymenh)));
            form.FilIsxyslabel->setText(
                form.StandingLine(GameNo, QStringLiteral("Filojenoymenh"), QString::fromUtf8(kAwayWord)));
        }
    } catch (const Exception &error) {
        failure = error.Message();
    }
    try {
        OpenHistory(form.Query1, match ? match->GTeamNo : 0, match ? match->Date : QDate());
        OpenHistory(form.Query2, match ? match->FTeamNo : 0, match ? match->Date : QDate());
    } catch (const Exception &error) {
        // A later error does not replace the first one.
        if (failure.isEmpty())
            failure = error.Message();
    }
    // The wait cursor is restored before any error box appears, so the box is not shown under a
    // busy cursor.
    wait.Restore();
    form.showMaximized();
    form.raise();
    form.activateWindow();
    if (!failure.isEmpty())
        MessageDlg(failure, mtError, {mbOK});
}

TAgvnPosostaAnalyshForm *AgvnPosostaAnalyshForm()
{
    // Destroyed only by a test's reset: the window lives to the end of the program.
    static TAgvnPosostaAnalyshForm *form = nullptr;
    return LongLived(form, [] { return new TAgvnPosostaAnalyshForm; });
}
