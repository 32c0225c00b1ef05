#pragma once

#include "platform/core/errors.h"
#include "platform/db/schema.h"

#include <QList>
#include <QString>

#include <functional>

class TDatabase;

namespace tav::editors {

// A season copy that was refused or could not start; nothing of it is stored then.
class ESeasonCopyError : public Exception
{
public:
    using Exception::Exception;
};

// Why the season cannot name a per-season matches table: none chosen, or not of the form 2004,
// 2004-05 or 2004-2005. Empty when it can.
QString SeasonRefusal(const QString &season);

// The per-season matches table of an accepted season: "Agvnes" followed by the season without
// its dash (Agvnes200405 for 2004-05, Agvnes2005 for 2005).
QString SeasonTableName(const QString &season);

// The fields and indexes of a per-season matches table of that name: the fields of the matches
// table, the matchday required, the matches numbered by the table itself.
TTableDef SeasonTableDef(const QString &tableName);

// A match the copy could not store: which match it is, in the user's words, and why.
struct TLeftOutMatch
{
    QString Match;
    QString Reason;
};

struct TSeasonCopyResult
{
    QString TableName;
    bool Created = false;
    int Inserted = 0;
    int Updated = 0;
    QList<TLeftOutMatch> LeftOut;
};

// Copies every match of the season's competitions into the season's own matches table, creating
// it with its fields and indexes when it is missing. A match already there (same competition,
// matchday, home and away team) is updated, any other added; rows of the table that are no longer
// matches stay. Progress is told (rows done, rows in all) after every match. A match that cannot be
// stored (no matchday, which the season's table requires) is stored not at all, told to leftOut and
// listed in the result, and the copy goes on. A database that refuses the match for its own sake
// (it takes no writes, its disk is full) would refuse every match after it: the copy stops there,
// keeps nothing of itself, and raises ESeasonCopyError naming the match and why. A refused season
// raises ESeasonCopyError and touches nothing.
TSeasonCopyResult CopySeasonMatches(TDatabase &database, const QString &season,
                                    const std::function<void(int done, int total)> &progress = {},
                                    const std::function<void(const TLeftOutMatch &)> &leftOut = {});

// The closing message of a copy that left matches out: their number, then each with its reason.
QString LeftOutMessage(const QList<TLeftOutMatch> &leftOut);

} // namespace tav::editors
