/*
 * Counts the earlier meetings of two teams with the same side at home, either as signs or as goal
 * sums. Both public functions share CountMeetings, which walks the meetings newest first and
 * passes each played one to a lambda that adds to the counts.
 */
#include "operations/proistoria_counts.h"

#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/db/sqlite_statement.h"

namespace tav::operations {

namespace {

// Unplayed meetings come along so that the count can tell "none stored" from "none played".
const char kMeetingsSql[] = "SELECT TelGGoals, TelFGoals FROM Agvnes WHERE GTeamNo = ?1 AND FTeamNo = ?2"
                            " AND \"Date\" < ?3 ORDER BY \"Date\" DESC, GameNo DESC";

template <typename Count>
TProistoriaCounts CountMeetings(TTavrolinDM &dm, int GTeamNo, int FTeamNo, const QString &DateText, int N,
                                Count count)
{
    // The date is re-read and bound in ISO form, in which text order is date order.
    const QString date = StrToDate(DateText).toString(Qt::ISODate);
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(QString::fromUtf8(kMeetingsSql));
    statement->BindAll({GTeamNo, FTeamNo, date});
    TProistoriaCounts counts;
    int counted = 0;
    while (statement->Step()) {
        // Found is set on any stored row, played or not, including one past the first N.
        counts.Found = true;
        if (counted >= N)
            break;
        // A null or negative home score marks an unplayed meeting, which is skipped without using
        // up any of the N.
        if (statement->IsNull(0) || statement->Int64(0) < 0)
            continue;
        count(counts, int(statement->Int64(0)), int(statement->Int64(1)));
        ++counted;
    }
    // With N = 5 and only 3 played meetings, every count is zeroed but Found stays. N = 0 breaks
    // at the first row with nothing counted.
    if (counted != N)
        counts = {counts.Found, 0, 0, 0};
    return counts;
}

} // namespace

TProistoriaCounts CountProistoriaSigns(TTavrolinDM &dm, int GTeamNo, int FTeamNo, const QString &DateText,
                                       int N)
{
    return CountMeetings(dm, GTeamNo, FTeamNo, DateText, N, [](TProistoriaCounts &c, int g, int f) {
        ++(g > f ? c.First : g < f ? c.Second : c.Third);
    });
}

TProistoriaCounts CountProistoriaGoals(TTavrolinDM &dm, int GTeamNo, int FTeamNo, const QString &DateText,
                                       int N)
{
    return CountMeetings(dm, GTeamNo, FTeamNo, DateText, N, [](TProistoriaCounts &c, int g, int f) {
        c.First += g;
        c.Second += f;
    });
}

} // namespace tav::operations
