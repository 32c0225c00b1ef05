/*
 * Holds the layout of the program's sixteen tables (fields, types, sizes, required flags and
 * indexes), built once and shared by reference. Lookups by table name ignore case and go through
 * StripTableSuffix. CheckTavrolinDatabase accepts an empty file or one holding at least one known
 * table, and otherwise throws an error naming up to five of its tables. Other helpers turn a
 * database's table names, columns, triggers and views into text lists: tables missing, tables
 * lacking columns, foreign objects. EnsureTavrolinSchema, skipped on read-only connections,
 * creates every missing table, stores the two category types and raises user_version, all in one
 * transaction.
 */
#include "data/schema_tables.h"

#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/sql_text.h"

#include <QDir>

namespace tav::data {

namespace {

// %1 is the file path in native separators, %2 the shortened list of the file's tables.
const char *const kForeignDatabase =
    "Το αρχείο %1 δεν είναι βάση δεδομένων του προγράμματος: δεν έχει κανέναν από τους πίνακές του, "
    "μόνο άλλους (%2).\n"
    "Το αρχείο δεν άλλαξε. Ελέγξτε ότι η συντόμευση της βάσης δεδομένων (πρόγραμμα ormandel) δείχνει "
    "στον φάκελο δεδομένων του προγράμματος, ή επαναφέρετε τα αρχεία από αντίγραφο ασφαλείας.";

// %1 is the trigger's name, %2 its table.
const char *const kTriggerNamed = "έναυσμα (trigger) %1 του πίνακα %2";
const char *const kViewNamed = "όψη (view) %1";

// Short names for the field types, to keep the table definitions below readable.
constexpr auto Int = TFieldType::ftInteger;
constexpr auto Small = TFieldType::ftSmallint;
constexpr auto Text = TFieldType::ftString;
constexpr auto AutoInc = TFieldType::ftAutoInc;
constexpr auto Date = TFieldType::ftDate;
constexpr auto Time = TFieldType::ftTime;
constexpr auto Float = TFieldType::ftFloat;
constexpr auto Bool = TFieldType::ftBoolean;
constexpr auto Picture = TFieldType::ftGraphic;

// Marks a field as required when given as the fourth entry; fields without it may be null.
constexpr bool Required = true;

// Every index of the matches table except the primary one folds case and is not unique.
TIndexDef MatchIndex(const QString &name, const QString &fields)
{
    return {name, fields, ixCaseInsensitive};
}

QList<TTableDef> BuildTableDefs()
{
    // A field is name, type, then size (0 when the type has none) and the required flag; an index
    // is name, fields joined by ';' and options, with an empty name for the primary index.
    const TTableDef periodos{
        "Periodos",
        {{"Periodos", Text, 10}},
        {{"", "Periodos", ixPrimary}, {"IDX_Periodos", "Periodos", ixDescending | ixCaseInsensitive}}};
    const TTableDef kathgories{
        "Kathgories",
        {{"KatNo", AutoInc},
         {"GrName", Text, 50},
         {"EnName", Text, 50},
         {"ItName", Text, 50},
         {"Kratos", Int},
         {"Kode", Text, 1},
         {"Isxys", Small},
         {"Symbol", Text, 5},
         {"Typos", Small},
         {"OPAP", Text, 3}},
        {{"", "KatNo;GrName;EnName;ItName;Kratos", ixPrimary}, {"NameInd", "GrName", ixCaseInsensitive}}};
    const TTableDef krath{
        "Krath",
        {{"RecNo", AutoInc}, {"Name", Text, 50}, {"Kode", Text, 2}, {"Nomisma", Text, 3}, {"Flag", Picture}},
        {{"", "RecNo;Name;Kode;Nomisma", ixPrimary}, {"NameInd", "Name", ixCaseInsensitive}}};
    // The primary index is country, Greek and English name, so one team may have several rows
    // (spellings) sharing a TeamNo; TeamInd is not unique for that reason.
    const TTableDef omades{
        "Omades",
        {{"KratosNo", Int},
         {"Name", Text, 50},
         {"EnName", Text, 50},
         {"TeamNo", Int},
         {"OPAPName", Text, 50},
         {"TempName", Text, 50}},
        {{"", "KratosNo;Name;EnName", ixPrimary}, {"TeamInd", "TeamNo", ixCaseInsensitive}}};
    // The unique PerKatInd allows a single competition per season and category.
    const TTableDef diorganvseis{
        "Diorganvseis",
        {{"DNo", AutoInc},
         {"KatNo", Int, 0, Required},
         {"Periodos", Text, 10, Required},
         {"Omades", Small, 0, Required},
         {"Nikh", Small, 0, Required},
         {"Isop", Small, 0, Required},
         {"Htta", Small, 0, Required},
         {"Typos", Small, 0, Required},
         {"OmadesUp", Small},
         {"OmadesDn", Small},
         {"FileName", Text, 8},
         {"Rounds", Small, 0, Required},
         {"Champions", Small},
         {"KratosNo", Int, 0, Required}},
        {{"", "DNo", ixPrimary},
         {"PerKatInd", "Periodos;KatNo", ixUnique | ixDescending | ixCaseInsensitive},
         {"PerKratosNo", "KratosNo", ixCaseInsensitive}}};
    // RecNo is the number that the match sides Ghpedoyxos and Filojenoymenh hold.
    const TTableDef perOmades{"PerOmades",
                              {{"RecNo", AutoInc},
                               {"TeamNo", Int},
                               {"DiorNo", Int},
                               {"GrName", Text, 30},
                               {"EnName", Text, 30},
                               {"Timvria", Small},
                               {"Isxys", Small}},
                              {{"", "RecNo", ixPrimary},
                               {"diar", "DiorNo;RecNo", ixCaseInsensitive},
                               {"DiorNameInd", "DiorNo;GrName", 0},
                               {"DiorNo", "DiorNo", 0}}};
    // The unique primary index lets the same pair of sides meet again on a matchday only under a
    // different Omilos.
    const TTableDef agvnes{"Agvnes",
                           {{"DiorgNo", Int},
                            {"Agvnistikh", Small},
                            {"Ghpedoyxos", Int},
                            {"Filojenoymenh", Int},
                            {"Omilos", Small},
                            {"GameNo", AutoInc},
                            {"HmGGoals", Small},
                            {"HmFGoals", Small},
                            {"TelGGoals", Small},
                            {"TelFGoals", Small},
                            {"Date", Date},
                            {"GTeamNo", Int},
                            {"FTeamNo", Int},
                            {"Time", Time},
                            {"OPAPAr", Int},
                            {"AP1", Float},
                            {"APX", Float},
                            {"AP2", Float}},
                           {{"", "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh;Omilos", ixPrimary | ixUnique},
                            MatchIndex("FTeamDate", "FTeamNo;Date"),
                            MatchIndex("AutoEnhm1", "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh"),
                            MatchIndex("DateInd", "Date"),
                            MatchIndex("EnhmInd", "DiorgNo;Ghpedoyxos;Filojenoymenh"),
                            MatchIndex("GNoFNoDateInd", "GTeamNo;FTeamNo;Date"),
                            MatchIndex("GTeamDate", "GTeamNo;Date"),
                            MatchIndex("MainInd", "DiorgNo;Agvnistikh;Omilos;Date"),
                            MatchIndex("GamenoInd", "GameNo"),
                            MatchIndex("DiorgDateInd", "DiorgNo;Date")}};
    const TTableDef teamStat{"TeamStat",
                             {{"TeamNo", Int},
                              {"Agvnistikh", Small},
                              {"NikesIn", Small},
                              {"IsopIn", Small},
                              {"HttesIn", Small},
                              {"NikesOut", Small},
                              {"IsopOut", Small},
                              {"HttesOut", Small},
                              {"GoalYpIn", Small},
                              {"GoalKaIn", Small},
                              {"GoalYpOut", Small},
                              {"GoalKaOut", Small},
                              {"Position", Small},
                              {"PositionEntos", Small},
                              {"PositionEktos", Small},
                              {"Anal1", Float},
                              {"AnalX", Float},
                              {"Anal2", Float}},
                             {{"", "TeamNo;Agvnistikh", ixPrimary}}};
    // These tables have no indexes.
    const TTableDef typosKathgoria{"TyposKathgoria", {{"Id", Int}, {"Name", Text, 20}}, {}};
    const TTableDef teamNames{"TeamNames", {{"Name", Text, 50}, {"TeamNo", Int}, {"Kratos", Int}}, {}};
    const TTableDef lookUp{"LookUp", {{"RecNo", Int}}, {}};
    const TTableDef upToDateAgvn{"UpToDateAgvn", {{"DiorgNo", Int}, {"Agvnistikh", Int}}, {}};
    const TTableDef deltia{"Deltia", {{"Game", Int}, {"DeltNo", Small}, {"Date", Date}}, {}};
    const TTableDef gamePeriods{"GamePeriods",
                                {{"GameNo", Int},
                                 {"Periodos", Text, 10},
                                 {"Agvnes", Small},
                                 {"Nikhtes", Small},
                                 {"RecNo", AutoInc},
                                 {"FileName", Text, 10},
                                 {"KostosSthlhs", Float},
                                 {"Joker", Bool},
                                 {"JackPot", Bool},
                                 {"Ganota", Float}},
                                {{"", "GameNo;Periodos", ixPrimary}, {"RNInd", "RecNo", 0}}};
    // The odds service's averages and its team names, filled by outside tools; the program only
    // reads them, looking matches up by day and the two teams.
    const TTableDef betBrain{"BETBRAIN",
                             {{"bDate", Date},
                              {"GNo", Int},
                              {"FNo", Int},
                              {"AVGHOME", Float},
                              {"AVGDraw", Float},
                              {"AVGAWAY", Float}},
                             {{"bDateGNoFNoInd", "bDate;GNo;FNo", 0}}};
    const TTableDef betBrainOmades{
        "BETBRAINOMADES",
        {{"AUTONUM", AutoInc}, {"OpapName", Text, 50}, {"TavrolinTeamNo", Int}},
        {{"OpapNameInd", "OpapName", 0}, {"TavrolinTeamNoInd", "TavrolinTeamNo", 0}}};
    // This order is the order in which EnsureTavrolinSchema creates missing tables.
    return {periodos, kathgories,  krath,          omades,        diorganvseis, perOmades,
            agvnes,   teamStat,    typosKathgoria, teamNames,     lookUp,       upToDateAgvn,
            deltia,   gamePeriods, betBrain,       betBrainOmades};
}

// Tables added after the first layout: a database of an earlier run lacks them and they are made
// empty without a word, like the odds service's tables, which outside tools fill.
bool CreatedWhenMissing(const QString &tableName)
{
    return tableName == QLatin1String("BETBRAIN") || tableName == QLatin1String("BETBRAINOMADES");
}

int UserVersion(DbConnection &connection)
{
    // SQLite keeps the number in the file header; a statement that yields no row counts as 0.
    DbConnection::Lease version = connection.Statement(QStringLiteral("PRAGMA user_version"));
    return version->Step() ? int(version->Int64(0)) : 0;
}

// Every competition takes its required type from its category, so a data folder without the
// category types the program knows (league 0, cup 1) could never store a competition.
void StoreKnownCategoryTypes(DbConnection &connection)
{
    {
        // The braces end the count statement's lease before the insert statement is taken.
        DbConnection::Lease count =
            connection.Statement(QStringLiteral("SELECT COUNT(*) FROM \"TyposKathgoria\""));
        // Any stored row, or a count that cannot be read, leaves the table as it is.
        if (!count->Step() || count->Int64(0) > 0)
            return;
    }
    DbConnection::Lease insert = connection.Statement(
        QStringLiteral("INSERT INTO \"TyposKathgoria\" (\"Id\", \"Name\") VALUES (?, ?)"));
    for (const auto &[id, name] : {std::pair{0, "Πρωτάθλημα"}, std::pair{1, "Κύπελο"}}) {
        // Reset lets the one prepared statement run again for the second pair.
        insert->Reset();
        insert->BindAll({id, QString::fromUtf8(name)});
        insert->Execute();
    }
}

} // namespace

const QList<TTableDef> &TavrolinTableDefs()
{
    // A function-local static is built once, on first use, so the pointers TavrolinTableDef
    // returns stay valid for the rest of the run.
    static const QList<TTableDef> defs = BuildTableDefs();
    return defs;
}

const TTableDef *TavrolinTableDef(const QString &tableName)
{
    // The comparison is against the name after StripTableSuffix, case ignored.
    const QString wanted = StripTableSuffix(tableName);
    for (const TTableDef &def : TavrolinTableDefs())
        if (def.Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

bool HoldsTavrolinTable(const QStringList &tableNames)
{
    // One known table is enough to take the file as the program's.
    for (const QString &table : tableNames)
        if (TavrolinTableDef(table))
            return true;
    return false;
}

QStringList MissingTavrolinTables(const QStringList &tableNames)
{
    QStringList missing;
    // Names are matched case-insensitively; the two tables that CreatedWhenMissing accepts are
    // never reported.
    for (const TTableDef &def : TavrolinTableDefs())
        if (!CreatedWhenMissing(def.Name) && !tableNames.contains(def.Name, Qt::CaseInsensitive))
            missing.append(def.Name);
    return missing;
}

QStringList ForeignTriggersAndViews(const QList<TSchemaObject> &objects)
{
    QStringList named;
    for (const TSchemaObject &object : objects)
        named.append(object.Type == TSchemaObject::View
                         ? QString::fromUtf8(kViewNamed).arg(object.Name)
                         : QString::fromUtf8(kTriggerNamed).arg(object.Name, object.Table));
    return named;
}

QStringList TablesWithoutTheirColumns(const QList<std::pair<QString, QStringList>> &columnsByTable)
{
    QStringList lacking;
    for (const auto &[table, columns] : columnsByTable) {
        // Tables with no definition are skipped; a result entry reads like "Omades (OPAPName,
        // TempName)".
        const TTableDef *def = TavrolinTableDef(table);
        if (!def)
            continue;
        QStringList missing;
        for (const TFieldDef &field : def->Fields)
            if (!columns.contains(field.Name, Qt::CaseInsensitive))
                missing.append(field.Name);
        if (!missing.isEmpty())
            lacking.append(QStringLiteral("%1 (%2)").arg(def->Name, missing.join(QStringLiteral(", "))));
    }
    return lacking;
}

void CheckTavrolinDatabase(DbConnection &connection)
{
    // An empty file passes, as does one with at least one known table.
    const QStringList tables = TableNames(connection.Handle());
    if (tables.isEmpty() || HoldsTavrolinTable(tables))
        return;
    // A few names tell what the file is; a long list would hide the message.
    constexpr int kNamesShown = 5;
    // With eight tables the message shows the first five followed by ", …".
    QString names = tables.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (tables.size() > kNamesShown)
        names += QStringLiteral(", …");
    throw EDatabaseError(
        QString::fromUtf8(kForeignDatabase).arg(QDir::toNativeSeparators(connection.FileName()), names));
}

void EnsureTavrolinSchema(DbConnection &connection)
{
    // A read-only connection is left unchanged, even when tables are missing.
    if (connection.IsReadOnly())
        return;
    // A new data folder gets all its tables in one commit, or none.
    TransactionGuard transaction(connection);
    for (const TTableDef &def : TavrolinTableDefs())
        if (!connection.TableExists(def.Name))
            connection.CreateTable(def);
    // The category types are stored in the same transaction as the tables.
    StoreKnownCategoryTypes(connection);
    // Layout 1 is the first recorded one; a file of a newer program keeps its own number.
    if (UserVersion(connection) < TavrolinSchemaVersion)
        connection.Execute(QStringLiteral("PRAGMA user_version = %1").arg(TavrolinSchemaVersion));
    // Nothing is kept until this commit.
    transaction.Commit();
}

} // namespace tav::data
