/*
 * Writes coupon rows into the Agvnes matches. Run groups neighbouring rows by competition code and
 * finds each group's category and, season by season, its competition, then hands the group to
 * UpdateCompetitionRows. That method resolves each row's teams and match through the linker, and
 * for competitions of three or more rounds also through QryRounds and chooseMatch. UpdateRow then
 * converts the row's values, settles the score with ChosenScore and writes the match in one
 * statement. All writes share one transaction, report_ gathers the rows' outcomes, and
 * TUpdateScope closes QryRounds and refreshes the matches on every exit.
 */
#include "coupons/opap_update.h"

#include "coupons/kup_file.h"
#include "coupons/row_sort.h"
#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/season_dates.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_statement.h"

#include <algorithm>
#include <utility>

namespace tav::coupons {

namespace {

// The stored score is read before writing, so ChosenScore can compare it and a kept score can be
// written back as it was.
const char kStoredSql[] = "SELECT TelGGoals, TelFGoals FROM Agvnes WHERE GameNo = ?1";
// One statement per match: the row is stored whole or not at all.
const char kWriteSql[] = "UPDATE Agvnes SET OPAPAr = ?1, \"Date\" = ?2, \"Time\" = ?3, AP1 = ?4, APX = ?5, "
                         "AP2 = ?6, TelGGoals = ?7, TelFGoals = ?8 WHERE GameNo = ?9";

// Only the first occurrence changes: ReplaceFirst("1,2,3", ',', '.') gives "1.2,3", and a text
// without the character comes back unchanged.
QString ReplaceFirst(QString text, QChar from, QChar to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text[at] = to;
    return text;
}

// Where the grid keeps the fields of a coupon line.
const TCouponLineColumns kLineColumns{OpapCode, OpapDiorg, OpapDate, OpapHome, OpapAway};

// The coupon's matches, the ones a stop or a cancelled question left unwritten too.
int CouponLineCount(const QList<QStringList> &rows)
{
    int count = 0;
    for (const QStringList &row : rows)
        count += IsCouponLine(CouponLineOf(row, kLineColumns)) ? 1 : 0;
    return count;
}

// Every "." and then every "," becomes the decimal separator.
QString StoredOddsText(QString text)
{
    // Unlike OpapOddsText, this replaces every occurrence: with ',' as separator, "1.5" becomes
    // "1,5".
    const QChar separator = GreekFormatSettings().DecimalSeparator;
    return text.replace(QLatin1Char('.'), separator).replace(QLatin1Char(','), separator);
}

// Leaves the tables as the window expects them whatever way the update ends: the candidates
// let go, and the matches read again when the update wrote into them past their cursor.
class TUpdateScope
{
public:
    // written_ is held by reference so the destructor sees what UpdateRow set after the scope was
    // built; the flag is a member and outlives the scope.
    TUpdateScope(TTable &matches, TQuery &candidates, const bool &written)
        : matches_(matches), candidates_(candidates), written_(written)
    {
    }
    ~TUpdateScope()
    {
        // Errors are swallowed because this destructor may run while another exception unwinds,
        // and throwing then would end the program.
        try {
            candidates_.Close();
            if (written_ && matches_.Active())
                matches_.Refresh();
        } catch (const std::exception &) {
            // Nothing more can be undone here; the error that brought us here is the one to tell.
        }
    }
    // A copy would close the query and refresh the matches a second time.
    TUpdateScope(const TUpdateScope &) = delete;
    TUpdateScope &operator=(const TUpdateScope &) = delete;

private:
    TTable &matches_;
    TQuery &candidates_;
    const bool &written_;
};

} // namespace

QString OpapOddsText(const QString &text)
{
    // The first ',' is replaced and then the first '.': with ',' as separator, "2.10" becomes
    // "2,10", and "  " becomes "1".
    if (text.trimmed().isEmpty())
        return QStringLiteral("1");
    const QChar separator = GreekFormatSettings().DecimalSeparator;
    return ReplaceFirst(ReplaceFirst(text, QLatin1Char(','), separator), QLatin1Char('.'), separator);
}

TOpapLoad LoadKupGrid(const QString &path)
{
    TOpapLoad load;
    int kupTag = 0;
    // When the first record cannot be read, dateFrom stays an invalid QDateTime, and Run treats
    // that as a coupon without a year.
    load.rangeRead = ReadKupDateRange(path, load.dateFrom, load.dateTo, kupTag);
    const TKupReadResult read = ReadKupRecords(path);
    load.failed = read.failed;
    load.refusal = read.refusal;
    QList<TKupRow> values;
    for (const TKupRecord &record : read.records)
        values.append(record.Row);
    // Filling down runs before the values become text, so a blank time or competition shows the
    // one of the row above.
    FillDownKupRows(values);
    for (const TKupRow &value : std::as_const(values)) {
        // The ten cells follow the TOpapColumn order, and blank odds show "1" through
        // OpapOddsText.
        load.rows.append({value.Code, value.Diorg,
                          FormatDateTime(QStringLiteral("dd/mm/yyyy"), value.MatchDate), value.TimeText,
                          value.Home, value.Away, OpapOddsText(value.Odd1), OpapOddsText(value.OddX),
                          OpapOddsText(value.Odd2), value.Score});
    }
    return load;
}

void SortGridRows(QList<QStringList> &rows, int column)
{
    TRowSortRule rule;
    rule.method = TRowSortMethod::AdjacentExchange;
    rule.textColumns = {column};
    rule.order = TExchangeOrder::A;
    SortRows(rows, column, rule);
}

QList<TOpapGroup> OpapGroups(const QList<QStringList> &rows)
{
    QList<TOpapGroup> groups;
    // Only neighbouring rows join: codes A, A, B, A give {A,0,1}, {B,2,2} and {A,3,3}, so a code
    // that comes back later opens a new group.
    for (int i = 0; i < rows.size(); ++i) {
        const QString code = rows[i].value(OpapDiorg).trimmed();
        if (!groups.isEmpty() && groups.last().code == code)
            groups.last().last = i;
        else
            groups.append({code, i, i});
    }
    return groups;
}

std::optional<TOpapScore> ParseOpapScore(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype dash = trimmed.indexOf(QLatin1Char('-'));
    // "2 - 0" gives {2,0}; "3-" and "31" give none.
    if (dash < 0)
        return std::nullopt;
    const QString away = trimmed.mid(dash + 1).trimmed();
    if (away.isEmpty())
        return std::nullopt;
    return TOpapScore{StrToInt(trimmed.left(dash).trimmed()), StrToInt(away)};
}

TOpapUpdate::TOpapUpdate(TTavrolinDM &dm, TOpapCallbacks callbacks)
    : dm_(dm), callbacks_(std::move(callbacks)), linker_(dm)
{
    // Points QryRounds at the same session and database as the matches table.
    QryRounds.SetSessionName(dm_.Agvnes.SessionName());
    QryRounds.SetDatabaseName(dm_.Agvnes.DatabaseName());
}

TOpapResult TOpapUpdate::Run(QList<QStringList> &rows, const QStringList &seasons,
                             const QDateTime &kupDateFrom)
{
    // Returns before any table is touched or the report is reset.
    if (seasons.isEmpty())
        return {TOpapOutcome::NoSeason, {}, {}};
    // Without a coupon there is no year to hold: the update finds no line and says so.
    const int year = kupDateFrom.date().year();
    // The year check is skipped when kupDateFrom is invalid; otherwise at least one season must
    // hold the year of the coupon's first day.
    if (kupDateFrom.isValid() && std::none_of(seasons.begin(), seasons.end(), [year](const QString &season) {
            return SeasonHoldsYear(season, year);
        }))
        return {TOpapOutcome::OtherSeason, {}, {}};

    // Each run starts with a fresh report and refresh flag.
    written_ = false;
    report_ = TCouponLinkReport();
    report_.seasons = seasons;
    // The scope is built before the transaction guard, so it is destroyed after it: the query is
    // closed and the matches refreshed only once the transaction has been committed or rolled
    // back.
    TUpdateScope scope(dm_.Agvnes, QryRounds, written_);
    // The matches of the coupon are written in one transaction; what was written before a
    // failure or a stop stays, as it would row by row.
    TransactionGuard transaction(dm_.TavrolinDb);
    try {
        tav::data::OpenIfClosed(dm_.Omades);
        // Clears any filter on the teams table before the update uses it.
        dm_.Omades.SetFilter(QString());
        dm_.Omades.SetFiltered(false);
        tav::data::OpenIfClosed(dm_.Kathgories);
        tav::data::OpenIfClosed(dm_.Diorganvseis);
        tav::data::OpenIfClosed(dm_.POmades);

        const QList<TOpapGroup> groups = OpapGroups(rows);
        if (callbacks_.started)
            callbacks_.started(int(groups.size()) + 1, groups.isEmpty() ? QString() : groups.first().code);
        for (const TOpapGroup &group : groups) {
            if (callbacks_.groupStarted)
                callbacks_.groupStarted(group.code);
            if (dm_.Kathgories.Locate(QStringLiteral("OPAP"), {group.code})) {
                const QVariant katNo = dm_.Kathgories.FieldByName(QStringLiteral("KatNo")).Value();
                const QString category = dm_.Kathgories.FieldByName(QStringLiteral("GrName")).AsString();
                bool held = false;
                // Seasons are tried in the given order. With {"2024-25","2023-24"} and a
                // competition in the first, tried looks among the later seasons only, here
                // {"2023-24"}, for the season to name to the user.
                for (qsizetype s = 0; s < seasons.size(); ++s) {
                    if (!dm_.Diorganvseis.Locate(QStringLiteral("KatNo;Periodos"), {katNo, seasons[s]}))
                        continue;
                    held = true;
                    const TCompetitionTried tried{
                        category, seasons[s],
                        linker_.FirstSeasonWithCompetition(katNo.toLongLong(), seasons.mid(s + 1))};
                    UpdateCompetitionRows(rows,
                                          dm_.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger(),
                                          tried, group.first, group.last);
                    break;
                }
                // A category without a competition in any season reports NoCompetition, and a code
                // without a category reports NoCategory, for every row of the group.
                if (!held)
                    ReportGroup(rows, group.first, group.last, TCouponLinkFault::NoCompetition);
            } else {
                ReportGroup(rows, group.first, group.last, TCouponLinkFault::NoCategory);
            }
            // A stop ends the loop normally, so the commit below keeps every row written so far.
            if (callbacks_.stepped && callbacks_.stepped())
                break;
        }
        transaction.Commit();
        report_.lines = CouponLineCount(rows);
    } catch (const std::exception &error) {
        // The commit is tried even after an error so that rows written before the failure stay; if
        // it throws, the guard rolls the transaction back.
        try {
            transaction.Commit();
        } catch (const Exception &) {
            // The transaction could not keep the earlier rows: the guard rolls them back.
        }
        // The message comes from the program's own Exception when it is one, otherwise from what()
        // read as local 8-bit text.
        const auto *own = dynamic_cast<const Exception *>(&error);
        report_.lines = CouponLineCount(rows);
        return {TOpapOutcome::Failed, own ? own->Message() : QString::fromLocal8Bit(error.what()), report_};
    }
    return {TOpapOutcome::Done, {}, report_};
}

void TOpapUpdate::ReportGroup(const QList<QStringList> &rows, int first, int last, TCouponLinkFault fault)
{
    TCouponLineLink link;
    link.fault = fault;
    for (int i = first; i <= last; ++i)
        report_.Add(CouponLineOf(rows[i], kLineColumns), link);
}

void TOpapUpdate::UpdateCompetitionRows(QList<QStringList> &rows, int DNo, const TCompetitionTried &tried,
                                        int first, int last)
{
    for (int i = first; i <= last; ++i) {
        QStringList &row = rows[i];
        const TCouponLine line = CouponLineOf(row, kLineColumns);
        // A chosen match or score may have moved the competitions; finding it again costs a
        // scroll with its detail tables, so only then.
        if (dm_.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger() != DNo &&
            !dm_.Diorganvseis.Locate(QStringLiteral("DNo"), {DNo}))
            return;
        // Three or more rounds mean the pair can meet more than once, so the match may need
        // choosing among candidates.
        const int rounds = dm_.Diorganvseis.FieldByName(QStringLiteral("Rounds")).AsInteger();
        // The clubs of the competition's country and its entries, as the competition's scroll
        // narrows the two tables, read by key rather than by moving their cursors.
        const TCouponLinker::TCompetition competition{
            DNo, dm_.Diorganvseis.FieldByName(QStringLiteral("KratosNo")).Value(), tried};
        TCouponLineLink link;
        int homeKey = 0;
        int awayKey = 0;
        if (!linker_.TeamKeys(line, competition, homeKey, awayKey, link)) {
            report_.Add(line, link);
            continue;
        }
        // A cancel ends only this group; Run goes on to the next one unless stepped asks to stop.
        if (callbacks_.cancelled && callbacks_.cancelled())
            return;
        // The pair's first match in the order of the matches' key; none: the row is passed over.
        const std::optional<qint64> pair = linker_.FirstMatchOfPair(DNo, homeKey, awayKey);
        if (!pair) {
            link.fault = TCouponLinkFault::NoMatch;
            report_.Add(line, link);
            continue;
        }
        qint64 gameNo = *pair;
        // When QueryCandidateMatches finds matches within seven days, the first of them is taken
        // without asking. When it finds none, every match of the pair is queried without the date
        // limit and the user chooses; if that query is empty too, the row is passed over
        // unreported.
        if (rounds >= 3) {
            bool asked = false;
            if (QueryCandidateMatches(row, DNo, homeKey, awayKey)) {
                QryRounds.Close();
                QryRounds.SQL().Clear();
                QryRounds.SQL().Add(QStringLiteral("Select * from Agvnes Where DiorgNo=%1").arg(DNo));
                QryRounds.SQL().Add(
                    QStringLiteral("AND Ghpedoyxos=%1 AND Filojenoymenh=%2").arg(homeKey).arg(awayKey));
                QryRounds.Open();
                if (QryRounds.IsEmpty())
                    continue;
                const QString caption = row.value(OpapDiorg) + QStringLiteral("-->") + line.home +
                                        QLatin1Char('-') + line.away + QStringLiteral(" -  ΣΚΟΡ ΟΠΑΠ -> ") +
                                        row.value(OpapScore);
                asked = true;
                // A missing callback or a declined choice ends the group.
                if (!callbacks_.chooseMatch || !callbacks_.chooseMatch(QryRounds, caption)) {
                    QryRounds.Close();
                    return;
                }
            }
            const QVariant chosen = QryRounds.FieldByName(QStringLiteral("GameNo")).Value();
            QryRounds.Close();
            // A null key ends the group when the user was asked, and otherwise passes over the
            // row.
            if (chosen.isNull()) {
                if (asked)
                    return;
                continue;
            }
            gameNo = chosen.toLongLong();
        }
        if (UpdateRow(row, rounds, gameNo) == TRowEnd::EndGroup)
            return;
    }
}

TOpapUpdate::TRowEnd TOpapUpdate::UpdateRow(QStringList &row, int rounds, qint64 gameNo)
{
    DbConnection &db = dm_.TavrolinDb.Connection();
    QVariant storedHome;
    QVariant storedAway;
    {
        // The block releases the read statement's lease before the write statement is taken.
        DbConnection::Lease stored = db.Statement(QString::fromUtf8(kStoredSql));
        stored->BindAll({gameNo});
        // A key with no stored match is passed over unreported.
        if (!stored->Step())
            return TRowEnd::NextRow;
        storedHome = stored->IsNull(0) ? QVariant() : QVariant(qint64(stored->Int64(0)));
        storedAway = stored->IsNull(1) ? QVariant() : QVariant(qint64(stored->Int64(1)));
    }

    // Every value is read before anything is written: a cell that is no date, time or number
    // leaves the match as it was.
    QVariantList values = CouponValues(row);
    const std::optional<TOpapScore> score = ChosenScore(row, rounds, storedHome, storedAway);
    if (!score)
        return rounds >= 3 ? TRowEnd::NextRow : TRowEnd::EndGroup;
    const bool keepsScore = score->home < 0;
    // The order matches ?1..?9: OPAPAr, Date, Time, AP1, APX and AP2 from CouponValues, then the
    // two goals and the key. A kept score writes the stored values back, nulls included.
    values.append({keepsScore ? storedHome : QVariant(score->home),
                   keepsScore ? storedAway : QVariant(score->away), gameNo});
    DbConnection::Lease write = db.Statement(QString::fromUtf8(kWriteSql));
    write->BindAll(values);
    write->Execute();
    written_ = true;
    report_.Add(CouponLineOf(row, kLineColumns), {});
    return TRowEnd::NextRow;
}

TField &TOpapUpdate::Field(const QString &name) const
{
    return dm_.Agvnes.FieldByName(name);
}

QVariant TOpapUpdate::Stored(const QString &field, const QVariant &value) const
{
    const TField &target = Field(field);
    // The value is first converted to the field's type, then put in its storage form; a failed
    // conversion throws before anything is written.
    return FieldValueToStorage(target.Convert(value), target.DataType());
}

QVariantList TOpapUpdate::CouponValues(QStringList &row) const
{
    QVariantList values = {Stored(QStringLiteral("OPAPAr"), StrToInt(row.value(OpapCode).trimmed())),
                           Stored(QStringLiteral("Date"), StrToDate(row.value(OpapDate))),
                           Stored(QStringLiteral("Time"), row.value(OpapTime))};
    const char *fields[] = {"AP1", "APX", "AP2"};
    for (int k = 0; k < 3; ++k) {
        // The odds cells of the grid row are rewritten in place (columns 6, 7 and 8), so they keep
        // the separator even when a later conversion fails.
        QString &cell = row[OpapOdd1 + k];
        cell = StoredOddsText(cell);
        values.append(Stored(QLatin1String(fields[k]), StrToFloat(cell)));
    }
    return values;
}

// The score to store: the coupon's, or {-1, -1} to keep the stored one; none when the user
// cancelled the question.
std::optional<TOpapScore> TOpapUpdate::ChosenScore(const QStringList &row, int rounds,
                                                   const QVariant &storedHome, const QVariant &storedAway)
{
    // No coupon score keeps the stored one, and nothing stored takes the coupon's. For a different
    // score the user is asked: stored 2-1 with coupon "2 - 1" keeps it, while coupon "3-1" asks.
    constexpr TOpapScore keep{-1, -1};
    const std::optional<TOpapScore> coupon = ParseOpapScore(row.value(OpapScore));
    if (!coupon)
        return keep;
    if (storedHome.isNull())
        return coupon;
    // A stored home goal with a null away goal is asked about, even when the home goals agree.
    if (storedHome.toInt() == coupon->home && !storedAway.isNull() && storedAway.toInt() == coupon->away)
        return keep;
    const QString home = row.value(OpapHome).trimmed();
    const QString away = row.value(OpapAway).trimmed();
    TOpapScoreQuestion question;
    question.coupon = QStringLiteral("ΣΚΟΡ ΟΠΑΠ -> ") + row.value(OpapScore);
    question.stored = QStringLiteral("ΣΚΟΡ TAVROLIN -> ") + storedHome.toString() + QLatin1Char('-') +
                      storedAway.toString();
    question.match = row.value(OpapDiorg);
    // The date is shown only when the pair can meet more than once, so the user can tell the
    // matches apart.
    if (rounds >= 3)
        question.match += QLatin1Char('-') + DateToStr(StrToDate(row.value(OpapDate)));
    question.match += QStringLiteral("->") + home + QLatin1Char('-') + away;
    const TOpapScoreAnswer answer =
        callbacks_.chooseScore ? callbacks_.chooseScore(question) : TOpapScoreAnswer::Cancel;
    if (answer == TOpapScoreAnswer::Cancel)
        return std::nullopt;
    return answer == TOpapScoreAnswer::Coupon ? coupon : keep;
}

bool SeasonHoldsYear(const QString &season, int year)
{
    QDate first;
    QDate last;
    // Holds when the year falls between the years of the season's first and last day, both
    // included.
    PeriodToDates(season, first, last);
    return first.year() <= year && year <= last.year();
}

bool TOpapUpdate::QueryCandidateMatches(const QStringList &row, int DNo, int home, int away)
{
    const QDate date = StrToDate(row.value(OpapDate));
    QryRounds.Close();
    QryRounds.SQL().Clear();
    QryRounds.SQL().Add(QStringLiteral("Select * from Agvnes Where DiorgNo=%1").arg(DNo));
    QryRounds.SQL().Add(QStringLiteral("AND Ghpedoyxos=%1 AND Filojenoymenh=%2").arg(home).arg(away));
    QryRounds.SQL().Add(QStringLiteral("AND Agvnes.\"date\" BETWEEN :dateFrom AND :DateTo"));
    // A row dated 2024-03-05 searches from 2024-02-27 00:00 to 2024-03-12 00:00.
    QryRounds.ParamByName(QStringLiteral("dateFrom")).SetAsDateTime(QDateTime(date.addDays(-7), QTime(0, 0)));
    QryRounds.ParamByName(QStringLiteral("dateTo")).SetAsDateTime(QDateTime(date.addDays(7), QTime(0, 0)));
    QryRounds.Open();
    // The count is taken at the last row, and the cursor returns to the first, where
    // UpdateCompetitionRows reads GameNo when there are candidates.
    QryRounds.Last();
    const bool none = QryRounds.RecordCount() == 0;
    QryRounds.First();
    return none;
}

} // namespace tav::coupons
