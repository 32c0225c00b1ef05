#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

// An SQLite database in memory holding the table "F" whose columns the filter harnesses name, two
// rows in it, the program's collation and greek_fold registered.
namespace tav::fuzz {

class TFilterTable
{
public:
    TFilterTable();
    ~TFilterTable();
    TFilterTable(const TFilterTable &) = delete;
    TFilterTable &operator=(const TFilterTable &) = delete;

    // Runs "SELECT count(*) FROM F WHERE <condition>" with the values bound: the whole condition is
    // one valid expression with a placeholder for each value. Ends the process when it is not.
    void CheckCondition(const QString &condition, const QVariantList &values) const;

private:
    sqlite3 *db_ = nullptr;
};

} // namespace tav::fuzz
