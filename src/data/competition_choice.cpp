/*
 * Stores and applies the chosen competition, a category name and a season. The pair is written
 * through TRegIniFile under the Options section of one key, copied into the data module's current
 * names and used to locate the matching Diorganvseis record by KatNo and season. Choose does all
 * three in that order, while ChooseSeason keeps the stored category and changes only the season.
 * The matchday goes under the same section.
 */
#include "data/competition_choice.h"

#include "data/data_module.h"
#include "platform/core/registry.h"

namespace tav::data {

namespace {

const QString kKey = QStringLiteral("Software\\Tavrolin\\Diorganvsh");
const QString kSection = QStringLiteral("Options");
const QString kNameD = QStringLiteral("NameD");
const QString kNameP = QStringLiteral("NameP");
const QString kAgvnistikh = QStringLiteral("Agvnistikh");

} // namespace

void RememberChoice(const CompetitionChoice &choice)
{
    TRegIniFile registry(kKey);
    registry.WriteString(kSection, kNameD, choice.Category);
    registry.WriteString(kSection, kNameP, choice.Season);
}

bool LocateCompetition(TTavrolinDM &dm, const CompetitionChoice &choice)
{
    // A blank category or season, or a category with no KatNo, returns false without opening
    // Diorganvseis.
    if (choice.Category.trimmed().isEmpty() || choice.Season.trimmed().isEmpty())
        return false;
    const QVariant katNo = CategoryKatNo(dm, choice.Category);
    if (katNo.isNull())
        return false;
    OpenIfClosed(dm.Diorganvseis);
    return dm.Diorganvseis.Locate(QStringLiteral("KatNo;Periodos"), {katNo, choice.Season});
}

CompetitionChoice CurrentChoice()
{
    TRegIniFile registry(kKey);
    return {registry.ReadString(kSection, kNameD, QString()),
            registry.ReadString(kSection, kNameP, QString())};
}

bool Choose(TTavrolinDM &dm, const CompetitionChoice &choice)
{
    // The choice is stored and copied into the module before locating, so it is kept even when
    // Locate then fails.
    RememberChoice(choice);
    dm.CurrDiorgName = choice.Category;
    dm.CurrPeriodos = choice.Season;
    return LocateCompetition(dm, choice);
}

bool ChooseSeason(TTavrolinDM &dm, const QString &season)
{
    return Choose(dm, {CurrentChoice().Category, season});
}

void RememberMatchday(int matchday)
{
    TRegIniFile(kKey).WriteInteger(kSection, kAgvnistikh, matchday);
}

QVariant CategoryKatNo(TTavrolinDM &dm, const QString &name)
{
    OpenIfClosed(dm.Kathgories);
    // LocateCompetition treats a null result as no such category.
    return dm.Kathgories.Lookup(QStringLiteral("GrName"), {name}, QStringLiteral("KatNo"));
}

} // namespace tav::data
