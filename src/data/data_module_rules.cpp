// The integrity rules of the shared tables: what a window may store or delete through them.

#include "data/data_module.h"

#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/db/db_errors.h"

#include <QScopeGuard>

namespace {

// Each message below is used by one rule of this file; Refuse shows it and aborts, while
// NotATeamOfTheCompetition is instead thrown as a database error.
const QString SeasonInUse =
    QStringLiteral("Σε αυτή την περίοδο υπάρχουν καταχωρημένα στοιχεία στις διοργανώσεις!\n"
                   "Δεν μπορεί να διαγραφεί");
const QString EnglishNameRequired = QStringLiteral("Πρέπει να καταχωρήσετε και το αγγλικό όνομα.");
const QString TeamExists = QStringLiteral("Η Ομάδα αυτή υπάρχει!");
const QString ConfirmSave = QStringLiteral("Θέλετε να αποθηκεύσετε τις αλλαγές;");
const QString CompetitionExists = QStringLiteral("Η Διοργάνωση αυτή υπάρχει!");
const QString TeamLimitReached =
    QStringLiteral("Δεν μπορείτε να καταχωρήσετε άλλη ομάδα ,έχετε καλύψει τον αριθμό ομάδων που δηλώσατε.");
const QString CompetitionTeamExists = QStringLiteral("Αυτή η ομάδα υπάρχει!");
const QString CompetitionTeamRequired =
    QStringLiteral("Πρέπει να επιλέξετε ομάδα από τη λίστα της στήλης \"Ομάδες\".");
const QString CompetitionTeamPlays =
    QStringLiteral("Δεν μπορείτε να διαγράψετε την ομάδα.Υπάρχουν καταχωρημένοι αγώνες της στη διοργάνωση.");
const QString MatchLimitReached =
    QStringLiteral("Δεν μπορείτε να καταχωρήσετε άλλο αγώνα ,έχετε καλύψει τον αριθμό αγώνων.");
const QString DateRequired = QStringLiteral("Η Ημερομηνία είναι υποχρεωτικό πεδίο για την αποθήκευση!");
// Formatted with the match side's competition-team record number first and the competition number
// second.
const QString NotATeamOfTheCompetition =
    QStringLiteral("Η ομάδα %d του αγώνα δεν είναι ομάδα της διοργάνωσης %d");

// EnNameQry runs on the head-to-head window's session when FindSession finds it, otherwise on this
// module's own session.
const QString HeadToHeadSession = QStringLiteral("Session1_2");
const QString OwnSession = QStringLiteral("Session1_1");

// The query's text, with every parameter typed like the field whose value it gets.
void SetQueryText(TQuery &query, const QStringList &lines)
{
    // The query is closed before its text is replaced, so one query object such as OmadesQry or
    // POmadesQry can serve several statements in turn.
    query.Close();
    query.SQL().SetText(lines.join('\n'));
}

// The parameter takes the field's data type before its value, so it is bound with the type of the
// column it is compared with.
void BindField(TQuery &query, const QString &param, const TField &field)
{
    TParam &target = query.ParamByName(param);
    target.SetDataType(field.DataType());
    target.SetValue(field.Value());
}

// Rules read the current row of other tables (Krath, Kathgories, Omades, Diorganvseis); this guard
// keeps them from reading a closed or empty cursor.
bool HasCurrentRecord(TDataSet &dataSet)
{
    return dataSet.Active() && !dataSet.IsEmpty();
}

// Abort does not return (the function is noreturn), so the post, insert or delete that called the
// rule stops once the user has dismissed the message.
[[noreturn]] void Refuse(const QString &message)
{
    ShowMessage(message);
    Abort();
}

} // namespace

// --- deletes ----------------------------------------------------------------------------------

void TTavrolinDM::PeriodosBeforeDelete(TDataSet &DataSet)
{
    // Only existence matters, so LIMIT 1; SelectRow gives an empty list when no competition names
    // the season, and the delete goes ahead.
    const QVariant season = DataSet.FieldByName(QStringLiteral("Periodos")).Value();
    if (!SelectRow(QStringLiteral(R"(SELECT 1 FROM "Diorganvseis" WHERE "Periodos" = ?1 LIMIT 1)"), {season})
             .isEmpty())
        Refuse(SeasonInUse);
}

// The editors delete these records through explicit statements that remove the dependent rows too.
void TTavrolinDM::KrathBeforeDelete(TDataSet &)
{
    // No message: a delete through the data set never happens for this table.
    Abort();
}

void TTavrolinDM::KathgoriesBeforeDelete(TDataSet &)
{
    Abort();
}

void TTavrolinDM::OmadesBeforeDelete(TDataSet &)
{
    Abort();
}

void TTavrolinDM::DiorganvseisBeforeDelete(TDataSet &)
{
    Abort();
}

// A competition team that no match of its competition names goes (a row entered by mistake); one
// that plays keeps its matches whole.
void TTavrolinDM::POmadesBeforeDelete(TDataSet &DataSet)
{
    // A competition team is referred to by its RecNo: a match's Ghpedoyxos and Filojenoymenh hold
    // that number, so ?2 is checked against both the home and the away side.
    const QVariant diorNo = DataSet.FieldByName(QStringLiteral("DiorNo")).Value();
    const QVariant recNo = DataSet.FieldByName(QStringLiteral("RecNo")).Value();
    if (!SelectRow(QStringLiteral(R"(SELECT 1 FROM "Agvnes" WHERE "DiorgNo" = ?1 AND )"
                                  R"(("Ghpedoyxos" = ?2 OR "Filojenoymenh" = ?2) LIMIT 1)"),
                   {diorNo, recNo})
             .isEmpty())
        Refuse(CompetitionTeamPlays);
}

// As with the tables above, every delete through the data set is refused without a message.
void TTavrolinDM::GamePeriodsBeforeDelete(TDataSet &)
{
    Abort();
}

// --- teams ------------------------------------------------------------------------------------

void TTavrolinDM::OmadesBeforePost(TDataSet &DataSet)
{
    // Only new teams are checked and numbered; an edit is stored as it stands.
    if (DataSet.State() != TDataSetState::dsInsert)
        return;
    TField &teamNo = DataSet.FieldByName(QStringLiteral("TeamNo"));
    TField &kratosNo = DataSet.FieldByName(QStringLiteral("KratosNo"));
    const QString enName = DataSet.FieldByName(QStringLiteral("EnName")).AsString();

    // The rows with the same Greek name, from any country, serve two purposes: nameExists decides
    // the numbering below and the loop looks for an exact duplicate among them.
    SetQueryText(OmadesQry, {QStringLiteral("Select * From Omades Where Name=:Name")});
    BindField(OmadesQry, QStringLiteral("Name"), DataSet.FieldByName(QStringLiteral("Name")));
    OmadesQry.Open();
    const bool nameExists = !OmadesQry.IsEmpty();
    // The country comes from the current Krath row before the duplicate check, so the check
    // compares against the country the team will be stored under.
    if (HasCurrentRecord(Krath))
        kratosNo.SetValue(Krath.FieldByName(QStringLiteral("RecNo")).Value());
    // A blank or whitespace-only English name is refused; the query is closed first because Refuse
    // leaves by Abort.
    if (enName.trimmed().isEmpty()) {
        OmadesQry.Close();
        Refuse(EnglishNameRequired);
    }
    // A duplicate has the same Greek name, English name and country, the three fields of the
    // primary index of Omades; the English comparison is exact, so a change of case alone passes.
    for (OmadesQry.First(); !OmadesQry.Eof(); OmadesQry.Next())
        if (OmadesQry.FieldByName(QStringLiteral("EnName")).AsString() == enName &&
            OmadesQry.FieldByName(QStringLiteral("KratosNo")).Value() == kratosNo.Value()) {
            OmadesQry.Close();
            Refuse(TeamExists);
        }
    // A new Greek name is a new team. A known one keeps the number the caller gave (another
    // spelling of that team); without one it is a new team of the same name.
    if (!nameExists || teamNo.IsNull()) {
        SetQueryText(OmadesQry, {QStringLiteral("Select Max(TeamNo) From Omades")});
        OmadesQry.Open();
        // The next number after the highest in use: with 57 as the highest TeamNo the new team
        // gets 58.
        teamNo.SetValue(OmadesQry.Fields()[0].AsInteger() + 1);
    }
    OmadesQry.Close();
}

// --- competitions -----------------------------------------------------------------------------

void TTavrolinDM::DiorganvseisAfterEdit(TDataSet &DataSet)
{
    // When editing starts, the competition's country is taken from the category current in
    // Kathgories.
    if (HasCurrentRecord(Kathgories))
        DataSet.FieldByName(QStringLiteral("KratosNo"))
            .SetValue(Kathgories.FieldByName(QStringLiteral("Kratos")).Value());
}

// The flag tells DiorganvseisBeforePost that the caller has already confirmed; the scope guard
// clears it when Post returns or throws, so a later plain Post asks again.
bool TTavrolinDM::PostConfirmed(TDataSet &DataSet)
{
    saveConfirmed_ = true;
    const auto answered = qScopeGuard([this] { saveConfirmed_ = false; });
    return DataSet.Post();
}

void TTavrolinDM::DiorganvseisBeforePost(TDataSet &DataSet)
{
    // Answering anything but Yes stops the post without a message.
    if (!saveConfirmed_ && MessageDlg(ConfirmSave, mtConfirmation, {mbYes, mbNo}) != mrYes)
        Abort();
    // A competition with the same category, type, season, team count, Nikh, Isop, Htta and Rounds
    // counts as existing.
    SetQueryText(POmadesQry,
                 {QStringLiteral("Select * From Diorganvseis Where KatNo=:KatNo AND Typos=:Typos AND "
                                 "Periodos=:Periodos AND Omades=:Omades AND Nikh=:Nikh"),
                  QStringLiteral(" AND Isop=:Isop AND Htta=:Htta AND Rounds=:Rounds")});
    for (const char *name : {"KatNo", "Typos", "Periodos", "Omades", "Nikh", "Isop", "Htta", "Rounds"})
        BindField(POmadesQry, QString::fromLatin1(name), DataSet.FieldByName(QString::fromLatin1(name)));
    POmadesQry.Open();
    const bool found = !POmadesQry.IsEmpty();
    POmadesQry.Close();
    // Only inserts are refused: an edited competition that changed none of these fields would find
    // its own stored row.
    if (found && DataSet.State() == TDataSetState::dsInsert)
        Refuse(CompetitionExists);
    // This copy runs after the duplicate check, so the check used the Typos the record held before
    // it.
    if (HasCurrentRecord(Kathgories)) {
        DataSet.FieldByName(QStringLiteral("KratosNo"))
            .SetValue(Kathgories.FieldByName(QStringLiteral("Kratos")).Value());
        DataSet.FieldByName(QStringLiteral("Typos"))
            .SetValue(Kathgories.FieldByName(QStringLiteral("Typos")).Value());
    }
}

void TTavrolinDM::DiorganvseisAfterScroll(TDataSet &DataSet)
{
    // A competition being inserted has no country and no number yet: it shows no teams.
    auto value = [&](const char *field) {
        const TField &source = DataSet.FieldByName(QString::fromLatin1(field));
        // A null field becomes the text "null"; a country of 12 gives the filter "KratosNo=12".
        return source.IsNull() ? QStringLiteral("null") : QString::number(source.AsInteger());
    };
    Omades.SetFilter(QStringLiteral("KratosNo=") + value("KratosNo"));
    Omades.SetFiltered(true);
    POmades.SetFilter(QStringLiteral("DiorNo=") + value("DNo"));
    POmades.SetFiltered(true);
}

// --- competition teams ------------------------------------------------------------------------

void TTavrolinDM::POmadesBeforeInsert(TDataSet &)
{
    // With no current competition there is no declared team count to enforce.
    if (!HasCurrentRecord(Diorganvseis))
        return;
    SetQueryText(POmadesQry, {QStringLiteral("Select Count(RecNo) From PerOmades Where DiorNo=:DiorNo")});
    BindField(POmadesQry, QStringLiteral("DiorNo"), Diorganvseis.FieldByName(QStringLiteral("DNo")));
    POmadesQry.Open();
    const int count = POmadesQry.Fields()[0].AsInteger();
    POmadesQry.Close();
    // The declared count caps the rows: with Omades 20 and 20 rows already stored, inserting a
    // 21st is refused.
    if (count >= Diorganvseis.FieldByName(QStringLiteral("Omades")).AsInteger())
        Refuse(TeamLimitReached);
}

void TTavrolinDM::POmadesTeamChosen(TDataSet &DataSet)
{
    const TField &teamNo = DataSet.FieldByName(QStringLiteral("TeamNo"));
    // Runs only while the competition editor is open, a team is chosen and the row is being
    // inserted or edited.
    if (!CompetitionEditorOpen || teamNo.IsNull() ||
        (DataSet.State() != TDataSetState::dsInsert && DataSet.State() != TDataSetState::dsEdit))
        return;
    // The team list puts the team table's cursor on the choice (one of the team's spellings).
    const bool onTheTeam =
        HasCurrentRecord(Omades) && Omades.FieldByName(QStringLiteral("TeamNo")).Value() == teamNo.Value();
    // The fallback takes the first spelling of the team in the same order CopyTeamNames uses, so
    // both pick the same row.
    QString enName = onTheTeam
                         ? Omades.FieldByName(QStringLiteral("EnName")).AsString()
                         : SelectValue(QStringLiteral(R"(SELECT "EnName" FROM "Omades" WHERE "TeamNo" = ?1 )"
                                                      R"(ORDER BY "KratosNo", "Name", "EnName" LIMIT 1)"),
                                       {teamNo.Value()})
                               .toString();
    // With no English name in Omades, the one stored on the team's earlier competition rows is
    // used, the lowest RecNo first.
    if (enName.trimmed().isEmpty()) {
        // The head-to-head window's session when it exists; the engine shares one connection.
        EnNameQry.Close();
        EnNameQry.SetSessionName(TSession::FindSession(HeadToHeadSession) ? HeadToHeadSession : OwnSession);
        SetQueryText(EnNameQry,
                     {QStringLiteral("Select EnName From PerOmades Where TeamNo=:TeamNo Order By RecNo")});
        BindField(EnNameQry, QStringLiteral("TeamNo"), DataSet.FieldByName(QStringLiteral("TeamNo")));
        EnNameQry.Open();
        // No earlier row leaves the name empty.
        enName = EnNameQry.IsEmpty() ? QString() : EnNameQry.Fields()[0].AsString();
        EnNameQry.Close();
    }
    SetFieldText(DataSet.FieldByName(QStringLiteral("EnName")), enName);
}

void TTavrolinDM::POmadesBeforePost(TDataSet &DataSet)
{
    // Without a team the row would take the names of whichever team is current.
    if (DataSet.FieldByName(QStringLiteral("TeamNo")).IsNull())
        Refuse(CompetitionTeamRequired);
    // The names are copied on every post, insert or edit, so a changed TeamNo brings its own names
    // along.
    CopyTeamNames(DataSet);
    // The duplicate check is for inserts only; an edited row would match itself.
    if (DataSet.State() != TDataSetState::dsInsert)
        return;
    // A duplicate is the same team under the same Greek and English names in the same competition;
    // another spelling of that team still passes.
    SetQueryText(POmadesQry,
                 {QStringLiteral("Select * From PerOmades Where DiorNo=:DiorNo AND TeamNo=:TeamNo AND "
                                 "GrName=:GrName AND EnName=:EnName")});
    for (const char *name : {"DiorNo", "TeamNo", "GrName", "EnName"})
        BindField(POmadesQry, QString::fromLatin1(name), DataSet.FieldByName(QString::fromLatin1(name)));
    POmadesQry.Open();
    const bool found = !POmadesQry.IsEmpty();
    POmadesQry.Close();
    if (found)
        Refuse(CompetitionTeamExists);
}

// The names come from the team under the cursor of Omades, where the editor's team list puts the
// user's choice (one of a team's spellings); a record of another team, edited while that cursor
// stands elsewhere, takes its own team's names by its number.
void TTavrolinDM::CopyTeamNames(TDataSet &team)
{
    const QVariant teamNo = team.FieldByName(QStringLiteral("TeamNo")).Value();
    QVariantList names;
    if (HasCurrentRecord(Omades) && Omades.FieldByName(QStringLiteral("TeamNo")).Value() == teamNo)
        names = {Omades.FieldByName(QStringLiteral("Name")).Value(),
                 Omades.FieldByName(QStringLiteral("EnName")).Value()};
    else
        names = SelectRow(QStringLiteral(R"(SELECT "Name", "EnName" FROM "Omades" WHERE "TeamNo" = ?1 )"
                                         R"(ORDER BY "KratosNo", "Name", "EnName" LIMIT 1)"),
                          {teamNo});
    // No team has this number: the row keeps the names it already has.
    if (names.isEmpty())
        return;
    SetFieldText(team.FieldByName(QStringLiteral("GrName")), names.at(0).toString());
    SetFieldText(team.FieldByName(QStringLiteral("EnName")), names.at(1).toString());
}

// --- matches ----------------------------------------------------------------------------------

void TTavrolinDM::AgvnesNewRecord(TDataSet &DataSet)
{
    // A new match is checked at once only when its competition and matchday are already set;
    // otherwise the check waits for AgvnesBeforePost.
    if (DataSet.FieldByName(QStringLiteral("DiorgNo")).IsNull() ||
        DataSet.FieldByName(QStringLiteral("Agvnistikh")).IsNull())
        return;
    CheckMatchLimit(DataSet);
}

void TTavrolinDM::AgvnesBeforePost(TDataSet &DataSet)
{
    // A missing date cancels the insert or edit, discarding what was entered, and returns without
    // Abort, so the post proceeds with the cancelled record rather than raising.
    if (DataSet.FieldByName(QStringLiteral("Date")).IsNull()) {
        DataSet.Cancel();
        ShowMessage(DateRequired);
        return;
    }
    CheckMatchLimit(DataSet);
    const QVariant diorgNo = DataSet.FieldByName(QStringLiteral("DiorgNo")).Value();
    // Each side's competition-team number is resolved to the team's own TeamNo: the home side
    // fills GTeamNo, the away side FTeamNo.
    const std::pair<const char *, const char *> sides[] = {{"Ghpedoyxos", "GTeamNo"},
                                                           {"Filojenoymenh", "FTeamNo"}};
    for (const auto &[side, target] : sides) {
        const QVariant perTeam = DataSet.FieldByName(QString::fromLatin1(side)).Value();
        const QVariantList team = SelectRow(
            QStringLiteral(R"(SELECT "TeamNo" FROM "PerOmades" WHERE "DiorNo" = ?1 AND "RecNo" = ?2)"),
            {diorgNo, perTeam});
        // A side that is not a row of this competition stops the post with the formatted error.
        if (team.isEmpty())
            throw EDatabaseError(Format(NotATeamOfTheCompetition, {perTeam.toInt(), diorgNo.toInt()}));
        DataSet.FieldByName(QString::fromLatin1(target)).SetValue(team.first());
    }
}

// A league matchday holds at most half as many matches as the league has teams. The count is of
// the matchday the new (or moved) match goes to, whichever match the cursor stood on. A new match
// is checked when it starts and again when it is stored; an edit only when it moves the match.
void TTavrolinDM::CheckMatchLimit(TDataSet &match)
{
    const QVariant diorgNo = match.FieldByName(QStringLiteral("DiorgNo")).Value();
    const QVariant agvnistikh = match.FieldByName(QStringLiteral("Agvnistikh")).Value();
    // An edit that leaves the competition and matchday as stored skips the count, so editing the
    // scores of a full matchday is allowed.
    if (match.State() == TDataSetState::dsEdit) {
        const QVariantList stored =
            SelectRow(QStringLiteral(R"(SELECT "DiorgNo", "Agvnistikh" FROM "Agvnes" WHERE "GameNo" = ?1)"),
                      {match.FieldByName(QStringLiteral("GameNo")).Value()});
        if (stored.size() == 2 && stored.at(0).toInt() == diorgNo.toInt() &&
            stored.at(1).toInt() == agvnistikh.toInt())
            return;
    }
    const QVariantList competition = SelectRow(
        QStringLiteral(R"(SELECT "Typos", "Omades" FROM "Diorganvseis" WHERE "DNo" = ?1)"), {diorgNo});
    // Only leagues (type 0) are limited; cups, a null type and an unknown competition pass.
    if (competition.isEmpty() || competition.at(0).isNull() || competition.at(0).toInt() != 0)
        return;
    const int count =
        SelectValue(QStringLiteral(
                        R"(SELECT Count("GameNo") FROM "Agvnes" WHERE "DiorgNo" = ?1 AND "Agvnistikh" = ?2)"),
                    {diorgNo, agvnistikh})
            .toInt();
    // The count never includes the record being stored, which is not yet in that matchday; integer
    // halving gives 20 teams 10 matches and 19 teams 9.
    if (count >= competition.at(1).toInt() / 2)
        Refuse(MatchLimitReached);
}
