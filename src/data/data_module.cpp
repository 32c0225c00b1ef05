/*
 * Builds and wires the program's single data module. The constructor points every table and query
 * at one session and alias, adds lookup and calculated fields, loads the query texts, then binds
 * each dataset event to a member handler. Connecting runs TavrolinDbBeforeConnect, which hands
 * over the table password and refuses a missing alias. It then runs TavrolinDbAfterConnect, which
 * warns of foreign triggers and views, judges the program tables and, unless the file can only be
 * read, creates missing tables. SelectRow and SelectValue give the calculated fields keyed reads
 * on the same connection without moving any cursor, and TavrolinDM creates the module once, on
 * first use.
 */
#include "data/data_module.h"

#include "data/schema_tables.h"
#include "data/table_differences.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/alias_store.h"
#include "platform/db/db_errors.h"

#include <QDir>

using namespace tav::data;

namespace {

// Every table, every query and the connection carry these two names, so all datasets share one
// session and one database.
const QString AliasName = QStringLiteral("Tavrolin");
const QString SessionName = QStringLiteral("Session1_1");
// The table password of the original tables; the engine accepts it and needs none.
const QString TablePassword = QStringLiteral("vorpel");

const QString NoAliasMessage = QStringLiteral("Δεν βρέθηκε η συντόμευση βάσης δεδομένων \"Tavrolin\".\n"
                                              "Εκτελέστε το πρόγραμμα ormandel για να την καταχωρήσετε.");
// %1 takes the missing table names joined by commas and %2 the native path of the database file,
// as TavrolinDbAfterConnect fills them.
const QString MissingTablesMessage =
    QStringLiteral("Στη βάση δεδομένων λείπουν πίνακες του προγράμματος: %1.\n"
                   "Οι πίνακες αυτοί δημιουργούνται τώρα κενοί. Αν είχαν δεδομένα, επαναφέρετε τα αρχεία "
                   "της βάσης από αντίγραφο ασφαλείας (Βοηθητικά, Επαναφορά (Restore) Αρχείων).\n"
                   "Αρχείο της βάσης δεδομένων: %2");
// %1 takes the names of the foreign triggers and views and %2 the native file path; the whole
// filled text is what WarnOnce compares.
const QString ForeignTriggersMessage =
    QStringLiteral("Η βάση δεδομένων περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: %1.\n"
                   "Το πρόγραμμα δεν τα εκτελεί όταν γράφει στους πίνακές του. Αν δεν γνωρίζετε από πού "
                   "προήλθαν, επαναφέρετε τα αρχεία της βάσης από αντίγραφο ασφαλείας (Βοηθητικά, "
                   "Επαναφορά (Restore) Αρχείων).\n"
                   "Αρχείο της βάσης δεδομένων: %2");
const QString NoAccessMessage =
    QStringLiteral("Προσπαθείτε να ανοίξετε κάποιο αρχείο που δεν έχετε πρόσβαση.\n"
                   "Παρακαλώ επικοινωνήστε μαζί μας");

// Tables differ only by file name. Agvnes and CheckAgvnes both read Agvnes.DB, and each Lk table
// reads the same file as its shared namesake.
void SetUpTable(TTable &table, const QString &tableName)
{
    table.SetSessionName(SessionName);
    table.SetDatabaseName(AliasName);
    table.SetTableName(tableName);
}

// Each entry becomes one line of the SQL text, in order. The default empty list leaves a query
// without text, as SetUpQueries does for the scratch queries that callers fill in themselves.
void SetUpQuery(TQuery &query, const QStringList &lines = {})
{
    query.SetSessionName(SessionName);
    query.SetDatabaseName(AliasName);
    for (const QString &line : lines)
        query.SQL().Add(line);
}

// Called only after SetUpQuery has set the text that names the parameter, so that a value bound
// later goes in as this type.
void SetParamType(TQuery &query, const QString &name, TFieldType type)
{
    query.ParamByName(name).SetDataType(type);
}

// A dataset with lookup fields opens the datasets it looks values up in, so that its names
// show whichever window opened it first.
void OpenLookupSources(TDataSet &dataSet)
{
    // Only lookup fields whose source exists and is still closed open anything. A second open of
    // the same dataset therefore opens nothing more.
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TDataSet *source = dataSet.Fields()[i].LookupDataSet();
        if (dataSet.Fields()[i].FieldKind() == TFieldKind::fkLookup && source && !source->Active())
            source->Open();
    }
}

// Warns of what another tool put into the database. Reconnecting (after a backup, say) finds the
// same again: a warning is shown once, until what it names changes.
void WarnOnce(QString &lastShown, const QString &text)
{
    // The full text is compared, names and file path included. A different file, or another list
    // of names, shows the warning again; reconnecting to the same file with the same findings
    // stays silent.
    if (text == lastShown)
        return;
    lastShown = text;
    MessageDlg(text, mtWarning, {mbOK});
}

} // namespace

// The steps run in this order for a reason. Lookups point at tables already named, and SetUpEvents
// fetches POmades' TeamName field, which exists only after SetUpLookupsAndCalcFields. Nothing is
// opened here.
TTavrolinDM::TTavrolinDM() : Session1(SessionName)
{
    // The connection's alias and its database name are both the alias, so BeforeConnect's own
    // setting of the name changes nothing.
    TavrolinDb.SetAliasName(AliasName);
    TavrolinDb.SetDatabaseName(AliasName);
    TavrolinDb.SetSessionName(SessionName);
    SetUpTables();
    SetUpLookupsAndCalcFields();
    SetUpQueries();
    SetUpEvents();
}

TTavrolinDM::~TTavrolinDM() = default;

std::vector<TDataSet *> TTavrolinDM::Tables()
{
    // Fifteen datasets. The private lookup tables (LkOmades, LkPerOmades, LkDiorganvseis), the
    // data sources and the queries are not among them.
    return {&Periodos,   &Kathgories, &Krath,           &Omades,      &Diorganvseis,
            &POmades,    &Agvnes,     &TeamStat,        &TeamNames,   &LookUpTable,
            &TyposKathg, &Deltia,     &TblUptoDateAgvn, &GamePeriods, &CheckAgvnes};
}

void TTavrolinDM::SetUpTables()
{
    SetUpTable(Periodos, QStringLiteral("Periodos.db"));
    Periodos.SetIndexName(QStringLiteral("IDX_Periodos"));
    SetUpTable(Kathgories, QStringLiteral("Kathgories.DB"));
    Kathgories.SetIndexName(QStringLiteral("NameInd"));
    SetUpTable(Krath, QStringLiteral("Krath.db"));
    Krath.SetIndexName(QStringLiteral("NameInd"));
    SetUpTable(Omades, QStringLiteral("Omades.db"));
    Omades.SetIndexFieldNames(QStringLiteral("KratosNo;Name;EnName"));
    // Diorganvseis is kept in DNo order; dsDiorganvseis below makes its cursor the master of
    // POmades.
    SetUpTable(Diorganvseis, QStringLiteral("Diorganvseis.DB"));
    Diorganvseis.SetIndexFieldNames(QStringLiteral("DNo"));
    dsDiorganvseis.SetDataSet(&Diorganvseis);
    dsDiorganvseis.SetAutoEdit(false);
    SetUpTable(POmades, QStringLiteral("PerOmades.DB"));
    // POmades is a detail of Diorganvseis, matching its DiorNo to the master's DNo on an index of
    // that field. Moving the Diorganvseis cursor therefore narrows the shared competition teams to
    // one competition.
    POmades.SetIndexFieldNames(QStringLiteral("DiorNo"));
    POmades.SetMasterSource(&dsDiorganvseis);
    POmades.SetMasterFields(QStringLiteral("DNo"));
    SetUpTable(Agvnes, QStringLiteral("Agvnes.DB"));
    Agvnes.SetIndexFieldNames(QStringLiteral("DiorgNo;Agvnistikh;Omilos;Date"));
    Agvnes.SetFilterOptions({false, true});
    SetUpTable(TeamStat, QStringLiteral("TeamStat.db"));
    TeamStat.SetIndexFieldNames(QStringLiteral("TeamNo;Agvnistikh"));
    SetUpTable(TeamNames, QStringLiteral("TeamNames.db"));
    SetUpTable(LookUpTable, QStringLiteral("LookUp.db"));
    SetUpTable(TyposKathg, QStringLiteral("TyposKathgoria.db"));
    SetUpTable(Deltia, QStringLiteral("Deltia.DB"));
    SetUpTable(TblUptoDateAgvn, QStringLiteral("UpToDateAgvn.db"));
    SetUpTable(GamePeriods, QStringLiteral("GamePeriods.DB"));
    // A second, read-only cursor on the matches file, so checks can walk matches without moving
    // the shared Agvnes.
    SetUpTable(CheckAgvnes, QStringLiteral("Agvnes.DB"));
    CheckAgvnes.SetReadOnly(true);
    DsOmades.SetDataSet(&Omades);
    // Same index as the shared Omades, but no window moves or filters it, so keyed name lookups
    // always see every team.
    SetUpTable(LkOmades, QStringLiteral("Omades.db"));
    LkOmades.SetIndexFieldNames(QStringLiteral("KratosNo;Name;EnName"));
    SetUpTable(LkPerOmades, QStringLiteral("PerOmades.DB"));
    SetUpTable(LkDiorganvseis, QStringLiteral("Diorganvseis.DB"));
}

void TTavrolinDM::SetUpLookupsAndCalcFields()
{
    using enum TFieldType;
    const auto calc = TFieldKind::fkCalculated;

    // Each lookup matches a key field of this dataset to a key of the source and shows one result
    // field. Here Kathgories.Kratos is matched against Krath.RecNo to give KratosName.
    Kathgories.AddLookupField(QStringLiteral("KratosName"), ftString, 50, QStringLiteral("Kratos"), &Krath,
                              QStringLiteral("RecNo"), QStringLiteral("Name"));
    Kathgories.AddLookupField(QStringLiteral("TyposKathg"), ftString, 20, QStringLiteral("Typos"),
                              &TyposKathg, QStringLiteral("Id"), QStringLiteral("Name"));

    Omades.AddLookupField(QStringLiteral("KrathName"), ftString, 50, QStringLiteral("KratosNo"), &Krath,
                          QStringLiteral("RecNo"), QStringLiteral("Name"));

    // KatName, Isxys and KatKratos all come from the category row with the competition's KatNo.
    // Agvnes later looks up DiorgName and DiorgKatKratos through them, so lookups chain across
    // datasets.
    Diorganvseis.AddLookupField(QStringLiteral("KatName"), ftString, 50, QStringLiteral("KatNo"), &Kathgories,
                                QStringLiteral("KatNo"), QStringLiteral("GrName"));
    Diorganvseis.AddLookupField(QStringLiteral("Isxys"), ftInteger, 0, QStringLiteral("KatNo"), &Kathgories,
                                QStringLiteral("KatNo"), QStringLiteral("Isxys"));
    Diorganvseis.AddLookupField(QStringLiteral("KatKratos"), ftInteger, 0, QStringLiteral("KatNo"),
                                &Kathgories, QStringLiteral("KatNo"), QStringLiteral("Kratos"));
    // Filled by DiorganvseisCalcFields as the season, a comma and space, then KatName.
    Diorganvseis.AddField(QStringLiteral("Onomasia"), calc, ftString, 60);

    // A competition team is a team of the competition's country: its name is looked up, and
    // chosen, among that country's teams.
    POmades.AddLookupField(QStringLiteral("DiorKratosNo"), ftInteger, 0, QStringLiteral("DiorNo"),
                           &LkDiorganvseis, QStringLiteral("DNo"), QStringLiteral("KratosNo"));
    // The key DiorKratosNo is itself the lookup declared just above, so that one must be added
    // first. Example: a competition team with DiorNo 7, whose competition has KratosNo 3, and
    // TeamNo 12 shows the Omades row with KratosNo 3 and TeamNo 12.
    POmades
        .AddLookupField(QStringLiteral("TeamName"), ftString, 30, QStringLiteral("DiorKratosNo;TeamNo"),
                        &LkOmades, QStringLiteral("KratosNo;TeamNo"), QStringLiteral("Name"))
        .SetDisplayWidth(70);
    // Keyed by TeamNo alone, unlike TeamName, which also needs the competition's country.
    POmades.AddLookupField(QStringLiteral("EnTeamName"), ftString, 50, QStringLiteral("TeamNo"), &LkOmades,
                           QStringLiteral("TeamNo"), QStringLiteral("EnName"));
    POmades.AddField(QStringLiteral("CalcOmada"), calc, ftString, 70);

    // A stored time column, shown as hours and minutes and typed through a two-digit mask.
    Agvnes.AddField(QStringLiteral("Time"), TFieldKind::fkData, ftTime);
    Agvnes.FieldByName(QStringLiteral("Time")).SetDisplayFormat(QStringLiteral("hh:nn"));
    Agvnes.FieldByName(QStringLiteral("Time")).SetEditMask(QStringLiteral("!90:00;1;_"));
    // The sides of a match are teams of the match's competition, looked up and chosen there.
    Agvnes
        .AddLookupField(QStringLiteral("GName"), ftString, 30, QStringLiteral("DiorgNo;Ghpedoyxos"),
                        &LkPerOmades, QStringLiteral("DiorNo;RecNo"), QStringLiteral("GrName"))
        .SetDisplayLabel(QStringLiteral("Γηπεδούχος"));
    Agvnes.AddLookupField(QStringLiteral("FName"), ftString, 20, QStringLiteral("DiorgNo;Filojenoymenh"),
                          &LkPerOmades, QStringLiteral("DiorNo;RecNo"), QStringLiteral("GrName"));
    // DiorgName reads Diorganvseis' own lookup KatName, and DiorgOPAPName then looks it up by
    // Greek name in Kathgories, a chain of three datasets.
    Agvnes.AddLookupField(QStringLiteral("DiorgName"), ftString, 20, QStringLiteral("DiorgNo"), &Diorganvseis,
                          QStringLiteral("DNo"), QStringLiteral("KatName"));
    Agvnes.AddLookupField(QStringLiteral("Kratos"), ftInteger, 0, QStringLiteral("DiorgNo"), &Diorganvseis,
                          QStringLiteral("DNo"), QStringLiteral("KratosNo"));
    Agvnes.AddLookupField(QStringLiteral("DiorgKatKratos"), ftInteger, 0, QStringLiteral("DiorgNo"),
                          &Diorganvseis, QStringLiteral("DNo"), QStringLiteral("KatKratos"));
    Agvnes.AddLookupField(QStringLiteral("OmadGName"), ftString, 50, QStringLiteral("GTeamNo"), &LkOmades,
                          QStringLiteral("TeamNo"), QStringLiteral("Name"));
    Agvnes.AddLookupField(QStringLiteral("OmadFName"), ftString, 50, QStringLiteral("FTeamNo"), &LkOmades,
                          QStringLiteral("TeamNo"), QStringLiteral("Name"));
    Agvnes.AddLookupField(QStringLiteral("DiorgOPAPName"), ftString, 3, QStringLiteral("DiorgName"),
                          &Kathgories, QStringLiteral("GrName"), QStringLiteral("OPAP"));
    // These five are filled per row by AgvnesCalcFields.
    Agvnes.AddField(QStringLiteral("Score"), calc, ftString, 5);
    Agvnes.AddField(QStringLiteral("Omades"), calc, ftString, 50);
    Agvnes.AddField(QStringLiteral("Result"), calc, ftSmallint);
    Agvnes.AddField(QStringLiteral("FromOmades"), calc, ftString, 100);
    Agvnes.AddField(QStringLiteral("Point"), calc, ftString, 3);

    TeamNames.AddLookupField(QStringLiteral("TName"), ftString, 50, QStringLiteral("TeamNo"), &LkOmades,
                             QStringLiteral("TeamNo"), QStringLiteral("Name"));
    GamePeriods.AddField(QStringLiteral("Name"), calc, ftString, 0);

    // Both form queries get identical fields; FormaCalc fills Entos and Ektos for whichever query
    // is being calculated.
    for (TQuery *forma : {&QryForma, &QryForma2}) {
        forma->AddLookupField(QStringLiteral("GName"), ftString, 50, QStringLiteral("Ghpedoyxos"),
                              &LkPerOmades, QStringLiteral("RecNo"), QStringLiteral("GrName"));
        forma->AddLookupField(QStringLiteral("FName"), ftString, 50, QStringLiteral("Filojenoymenh"),
                              &LkPerOmades, QStringLiteral("RecNo"), QStringLiteral("GrName"));
        forma->AddField(QStringLiteral("Entos"), calc, ftString, 5);
        forma->AddField(QStringLiteral("Ektos"), calc, ftString, 7);
    }
    PlegmaQuery.AddField(QStringLiteral("Score"), calc, ftString, 5);
    // Filled for each competition row by DShowQueryCalcFields from that row's own DNo.
    DShowQuery.AddField(QStringLiteral("Agvnistikh"), calc, ftSmallint);
    DShowQuery.AddField(QStringLiteral("Date"), calc, ftDate);
    DShowQuery.AddField(QStringLiteral("MaxAgvnistikh"), calc, ftSmallint);
}

void TTavrolinDM::SetUpQueries()
{
    using enum TFieldType;
    // Lists one season's competitions with their category's Greek name, in name order. CurrPeriod
    // takes the season as text.
    SetUpQuery(DShowQuery,
               {QStringLiteral("select diorganvseis.*,kathgories.grname from diorganvseis,kathgories"),
                QStringLiteral("where (diorganvseis.KatNo = Kathgories.KatNo) and"),
                QStringLiteral("(Diorganvseis.Periodos = :CurrPeriod)"),
                QStringLiteral("order by Kathgories.grname")});
    SetParamType(DShowQuery, QStringLiteral("CurrPeriod"), ftString);
    // Matches of competition PDNo in which the filtered team played either side. PFil and PGhp are
    // separate parameters, so a caller binds both; FormaCalc reads PFil as the team of the form.
    const QString forma = QStringLiteral(
        "Select * From Agvnes Where (DiorgNo=:PDNo) AND (Filojenoymenh=:PFil OR Ghpedoyxos=:PGhp)");
    for (TQuery *query : {&QryForma, &QryForma2}) {
        SetUpQuery(*query, {forma});
        for (const char *name : {"PDNo", "PFil", "PGhp"})
            SetParamType(*query, QString::fromLatin1(name), ftInteger);
    }
    SetUpQuery(QryStat, {QStringLiteral("Select * From Agvnes Where (DiorgNo=:PDNo)")});
    SetParamType(QryStat, QStringLiteral("PDNo"), ftInteger);
    // The Greek category names of the competitions of season Period1, in name order.
    SetUpQuery(QryDiorg, {QStringLiteral("Select GrName,Periodos from Kathgories, Diorganvseis where "
                                         "Diorganvseis.Katno=kathgories.katno and"),
                          QStringLiteral("diorganvseis.periodos = :Period1 order by Kathgories.GrName")});
    SetParamType(QryDiorg, QStringLiteral("Period1"), ftString);
    SetUpQuery(QryPeriod, {QStringLiteral("Select Periodos from Periodos order by Periodos.Periodos")});
    SetUpQuery(PlegmaQuery, {QStringLiteral("Select * from Agvnes")});
    SetUpQuery(Query1, {QStringLiteral("Select * From Agvnes")});
    SetUpQuery(PLQry, {QStringLiteral("Select * from PerOmades")});
    // A game's coupon rows dated on or before NowDate, newest first, so the first row is the
    // latest one in force. The date column is quoted because date is an SQL keyword.
    SetUpQuery(CurrDeltQuery, {QStringLiteral("select * from deltia"),
                               QStringLiteral("where (Game = :GameNo) and (deltia.\"date\" <= :NowDate)"),
                               QStringLiteral("order by deltia.\"date\" desc")});
    SetParamType(CurrDeltQuery, QStringLiteral("GameNo"), ftInteger);
    SetParamType(CurrDeltQuery, QStringLiteral("NowDate"), ftDate);
    // These get only the session and alias; their callers write the SQL text each time.
    for (TQuery *scratch : {&ComboQuery, &QryDel, &OmadesQry, &POmadesQry, &CurrAgvnistikhQuery,
                            &MaxAgvnistikhQuery, &AgvnistikhDateQuery, &EnNameQry})
        SetUpQuery(*scratch);
}

void TTavrolinDM::SetUpEvents()
{
    // Connection events run in order: BeforeConnect, then CheckNewFile on a new file, then
    // AfterConnect once the database is reached.
    TavrolinDb.BeforeConnect = [this](TDatabase &database) { TavrolinDbBeforeConnect(database); };
    TavrolinDb.CheckNewFile = CheckTavrolinDatabase;
    TavrolinDb.AfterConnect = [this](TDatabase &database) { TavrolinDbAfterConnect(database); };
    // Wraps a member handler as a dataset callback that captures this module. The datasets are
    // members of the module, so none outlives the object the callback calls.
    auto bind = [this](void (TTavrolinDM::*handler)(TDataSet &)) {
        return [this, handler](TDataSet &dataSet) { (this->*handler)(dataSet); };
    };
    Periodos.BeforeDelete = bind(&TTavrolinDM::PeriodosBeforeDelete);
    Kathgories.BeforeDelete = bind(&TTavrolinDM::KathgoriesBeforeDelete);
    Krath.BeforeDelete = bind(&TTavrolinDM::KrathBeforeDelete);
    Omades.BeforePost = bind(&TTavrolinDM::OmadesBeforePost);
    Omades.BeforeDelete = bind(&TTavrolinDM::OmadesBeforeDelete);
    Diorganvseis.AfterEdit = bind(&TTavrolinDM::DiorganvseisAfterEdit);
    Diorganvseis.BeforePost = bind(&TTavrolinDM::DiorganvseisBeforePost);
    Diorganvseis.BeforeDelete = bind(&TTavrolinDM::DiorganvseisBeforeDelete);
    Diorganvseis.AfterScroll = bind(&TTavrolinDM::DiorganvseisAfterScroll);
    Diorganvseis.OnCalcFields = bind(&TTavrolinDM::DiorganvseisCalcFields);
    POmades.BeforeInsert = bind(&TTavrolinDM::POmadesBeforeInsert);
    // The engine does not fill a detail's link fields: a new competition team is given the
    // competition under the cursor here.
    POmades.OnNewRecord = [this](TDataSet &dataSet) {
        // With Diorganvseis closed or empty, a new competition team keeps DiorNo empty.
        if (Diorganvseis.Active() && !Diorganvseis.IsEmpty())
            dataSet.FieldByName(QStringLiteral("DiorNo"))
                .SetValue(Diorganvseis.FieldByName(QStringLiteral("DNo")).Value());
    };
    POmades.BeforePost = bind(&TTavrolinDM::POmadesBeforePost);
    POmades.BeforeDelete = bind(&TTavrolinDM::POmadesBeforeDelete);
    POmades.OnCalcFields = bind(&TTavrolinDM::POmadesCalcFields);
    // A cell of TeamName shows CalcOmada, the Greek and English names joined, instead of the bare
    // looked-up name.
    POmades.FieldByName(QStringLiteral("TeamName")).OnGetText =
        [this](TField &field, QString &text, bool display) { POmadesTeamNameGetText(field, text, display); };
    Agvnes.OnNewRecord = bind(&TTavrolinDM::AgvnesNewRecord);
    Agvnes.BeforePost = bind(&TTavrolinDM::AgvnesBeforePost);
    Agvnes.OnCalcFields = bind(&TTavrolinDM::AgvnesCalcFields);
    GamePeriods.BeforeDelete = bind(&TTavrolinDM::GamePeriodsBeforeDelete);
    GamePeriods.OnCalcFields = bind(&TTavrolinDM::GamePeriodsCalcFields);
    DShowQuery.OnCalcFields = bind(&TTavrolinDM::DShowQueryCalcFields);
    QryForma.OnCalcFields = bind(&TTavrolinDM::QryFormaCalcFields);
    QryForma2.OnCalcFields = bind(&TTavrolinDM::QryForma2CalcFields);
    PlegmaQuery.OnCalcFields = bind(&TTavrolinDM::PlegmaQueryCalcFields);
    // QryForma and QryForma2 are included because their GName and FName look up LkPerOmades.
    for (TDataSet *withLookups : std::initializer_list<TDataSet *>{
             &Kathgories, &Omades, &Diorganvseis, &POmades, &Agvnes, &TeamNames, &QryForma, &QryForma2})
        withLookups->BeforeOpen = OpenLookupSources;
}

void TTavrolinDM::Session1Password(TSession &Sender, bool &Continue)
{
    // Continue turns true only when the password was added. On failure the user sees the no-access
    // message, the exception goes no further, and Continue keeps its incoming value.
    try {
        Sender.AddPassword(TablePassword);
        Continue = true;
    } catch (const std::exception &) {
        MessageDlg(NoAccessMessage, mtError, {mbOK});
    }
}

void TTavrolinDM::TavrolinDbBeforeConnect(TDatabase &Sender)
{
    // The connection is pinned to the alias and session before connecting, whatever was set on it
    // since.
    Sender.SetDatabaseName(AliasName);
    Sender.SetSessionName(SessionName);
    // The engine keeps no table passwords; the module hands its password over as the connection
    // is first needed, as the password event did.
    bool proceed = false;
    Session1Password(Session1, proceed);
    // Without a registered alias the connection is refused with the message telling the user how
    // to register it.
    if (!AliasStore().Exists(AliasName))
        throw EDatabaseError(NoAliasMessage);
}

void TTavrolinDM::TavrolinDbAfterConnect(TDatabase &Sender)
{
    // The order matters. The trigger warning comes first; JudgeProgramTables may then throw and
    // refuse the connection; only afterwards are missing tables reported and created.
    DbConnection &connection = Sender.Connection();
    WarnOfForeignTriggersAndViews(connection);
    JudgeProgramTables(connection);
    // A database that can only be read stays as it is, and a missing table shows where it is read.
    if (connection.IsReadOnly())
        return;
    const QStringList tables = TableNames(connection.Handle());
    const QStringList missing = MissingTavrolinTables(tables);
    // Only a file that already holds at least one program table is told of the missing ones. A
    // new, empty database gets all its tables without a message.
    if (HoldsTavrolinTable(tables) && !missing.isEmpty())
        MessageDlg(MissingTablesMessage.arg(missing.join(QStringLiteral(", ")),
                                            QDir::toNativeSeparators(connection.FileName())),
                   mtWarning, {mbOK});
    // A fresh data folder starts with an empty, working database.
    EnsureTavrolinSchema(connection);
}

void TTavrolinDM::WarnOfForeignTriggersAndViews(DbConnection &connection)
{
    // Nothing is shown when no foreign trigger or view is found; the remembered text is left as it
    // was.
    const QStringList foreign = ForeignTriggersAndViews(TriggersAndViews(connection.Handle()));
    if (foreign.isEmpty())
        return;
    WarnOnce(foreignTriggersNamed_,
             ForeignTriggersMessage.arg(foreign.join(QStringLiteral(", ")),
                                        QDir::toNativeSeparators(connection.FileName())));
}

void TTavrolinDM::JudgeProgramTables(DbConnection &connection)
{
    QList<TTableDifference> found;
    try {
        // An engine error while listing columns skips both the write refusals and the warning for
        // this connection.
        found = TableDifferences(connection.Handle(), TavrolinTableDefs());
    } catch (const EDBEngineError &) {
        // A table whose columns SQLite cannot list says so where it is read.
        return;
    }
    // A table the program cannot read stops the connection with the text that names the remedy.
    if (const std::optional<QString> cannotOpen = CannotOpenText(found, connection.FileName()))
        throw EDatabaseError(*cannotOpen);
    // Per-table write refusals are set before any window writes; a difference that does not refuse
    // writes is still named below.
    connection.RefuseWrites(WriteRefusals(found));
    if (!found.isEmpty())
        WarnOnce(tableDifferencesNamed_, DifferencesWarning(found, connection.FileName()));
}

QVariantList TTavrolinDM::SelectRow(const QString &sql, const QVariantList &values)
{
    DbConnection &connection = TavrolinDb.Connection();
    // A calculated field worked out from this row follows the tables it reads.
    TDataSet::NoteCalculationRead(connection);
    DbConnection::Lease statement = connection.Statement(sql);
    // Only the first row is stepped to. No row gives an empty list, which SelectValue turns into a
    // null QVariant through value(0).
    statement->BindAll(values);
    QVariantList row;
    if (statement->Step())
        for (int column = 0; column < statement->ColumnCount(); ++column)
            row.append(statement->Value(column));
    return row;
}

void TTavrolinDM::SetFieldText(TField &field, const QString &text)
{
    // The size is the field's declared length, for example 5 for a match's Score, so longer text
    // is cut to that many characters.
    field.SetValue(TextCutToSize(text, field.Size()));
}

QVariant TTavrolinDM::SelectValue(const QString &sql, const QVariantList &values)
{
    return SelectRow(sql, values).value(0);
}

TTavrolinDM &TavrolinDM()
{
    // Destroyed only by a test's reset: windows that outlive main's scope may still name its datasets.
    static TTavrolinDM *module = nullptr;
    // The static pointer makes every call return the same module; LongLived builds it through the
    // lambda on the first call only.
    return *LongLived(module, [] { return new TTavrolinDM; });
}

bool tav::data::OpenIfClosed(TDataSet &dataSet)
{
    // An open dataset is left as it is and false is returned, so a caller knows it did not open
    // it.
    if (dataSet.Active())
        return false;
    dataSet.Open();
    return true;
}
