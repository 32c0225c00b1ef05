#include "analysis/competition_filter.h"

#include "data/data_module.h"
#include "platform/core/name_list.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/db/sqlite_statement.h"

#include <QFile>
#include <QHash>

namespace tav::analysis {

namespace {

const char CategorySql[] = "SELECT KatNo FROM Kathgories WHERE GrName = ?1 ORDER BY KatNo LIMIT 1";
// The first competition of the category in each season, the season compared as written. No index
// serves that comparison (the season index folds case), so the competitions of a category are read
// in one pass rather than in one pass per season.
const char CompetitionsSql[] = "SELECT Periodos, MIN(DNo) FROM Diorganvseis WHERE KatNo = ?1 AND "
                               "typeof(Periodos) = 'text' GROUP BY Periodos";

} // namespace

std::set<int> BuildCompetitionFilter(TTavrolinDM &dm, const QStringList &categories,
                                     const QStringList &seasons)
{
    DbConnection &connection = dm.TavrolinDb.Connection();
    DbConnection::Lease category = connection.Statement(QString::fromUtf8(CategorySql));
    DbConnection::Lease competitions = connection.Statement(QString::fromUtf8(CompetitionsSql));
    std::set<int> chosen;
    QHash<QString, int> firstBySeason;
    for (const QString &name : categories) {
        category->Bind(1, name);
        const bool known = category->Step();
        const int katNo = known ? static_cast<int>(category->Int64(0)) : 0;
        category->Reset();
        if (!known)
            continue;
        firstBySeason.clear();
        competitions->BindInt64(1, katNo);
        while (competitions->Step())
            firstBySeason.insert(competitions->Text(0), static_cast<int>(competitions->Int64(1)));
        competitions->Reset();
        for (const QString &season : seasons) {
            const auto first = firstBySeason.constFind(season);
            if (first != firstBySeason.cend())
                chosen.insert(*first);
        }
    }
    return chosen;
}

QString TCheckListMemory::Path() const
{
    return JoinPath(ProgramFolder(), fileName_);
}

QList<int> TCheckListMemory::TickedRows(const QStringList &items) const
{
    if (!QFile::exists(Path()))
        return {};
    return ListedRows(ReadTextLines(Path()), items);
}

void TCheckListMemory::Save(const QStringList &ticked) const
{
    WriteTextLines(Path(), ticked);
}

} // namespace tav::analysis
