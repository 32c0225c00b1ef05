/*
 * Builds the short competition codes and the file names that the exports write to.
 * CompetitionCodeParts reads the country, category code and type of the current competition.
 * CompetitionFileCode turns them into a code, and PageFileName combines language prefix, code,
 * page letters and a two-digit matchday into a page name. CheckedFileName screens user-derived
 * names before use.
 */
#include "report/page_names.h"

#include "data/competition_types.h"
#include "data/data_module.h"
#include "platform/core/errors.h"

namespace tav::report {

namespace {

const char *const kRefusedFileName = "Το όνομα αρχείου «%1» δεν είναι δεκτό.";

// The letter placed before the matchday number and the letter placed after it in a page file name.
struct TPageLetters
{
    char Page;
    char Kind;
};

TPageLetters LettersOf(TPageKind kind)
{
    switch (kind) {
    case TPageKind::MatchList:
        return {'a', 'n'};
    case TPageKind::Standings:
        return {'b', 'n'};
    case TPageKind::SpecialOrderings:
        return {'b', 'e'};
    case TPageKind::Prediction:
        return {'a', 'p'};
    case TPageKind::SuggestedOdds:
        return {'a', 'o'};
    case TPageKind::History:
        return {'a', 'r'};
    case TPageKind::ResultsGrid:
        return {'a', 's'};
    }
    // Fallback for a kind outside the listed ones: the match-list letters.
    return {'a', 'n'};
}

// Both slash kinds become underscores, so a code or name can never add folder levels to the path
// it is joined into.
QString WithoutSeparators(QString name)
{
    return name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

} // namespace

// Example: country "GRE", a league and category "A" give "gr" + "p" + "a" = "grpa" under Lower. A
// cup takes its letter from the group instead, and any other type gets no sub-letter.
QString CompetitionFileCode(const TCompetitionCodeParts &parts, TSubLetterCase subLetterCase)
{
    QString code = parts.CountryCode.toLower().left(2);
    QString subLetter;
    if (parts.Typos == data::LeagueTypos) {
        code += QLatin1Char('p');
        subLetter = parts.CategoryCode.left(1);
    } else if (parts.Typos == data::CupTypos) {
        code += QLatin1Char('k');
        subLetter = parts.Group.left(1);
    }
    return code + (subLetterCase == TSubLetterCase::Lower ? subLetter.toLower() : subLetter);
}

TCompetitionCodeParts CompetitionCodeParts(TTavrolinDM &dm, const QString &group)
{
    for (TTable *table : {&dm.Krath, &dm.Kathgories, &dm.Diorganvseis})
        tav::data::OpenIfClosed(*table);
    const TDataSet &competition = dm.Diorganvseis;
    // The category's country and code in one look-up.
    const QVariantList category =
        dm.Kathgories
            .Lookup(QStringLiteral("KatNo"), {competition.FieldByName(QStringLiteral("KatNo")).Value()},
                    QStringLiteral("Kratos;Kode"))
            .toList();
    TCompetitionCodeParts parts;
    parts.Typos = competition.FieldByName(QStringLiteral("Typos")).AsInteger();
    // The look-up yields the two asked fields only on a match; any other result leaves the
    // category and country codes empty.
    if (category.size() == 2) {
        parts.CategoryCode = category.at(1).toString();
        // A category with no country keeps an empty country code, and the code then starts with
        // the type letter.
        if (!category.at(0).isNull())
            parts.CountryCode =
                dm.Krath.Lookup(QStringLiteral("RecNo"), {category.at(0)}, QStringLiteral("Kode")).toString();
    }
    parts.Group = group;
    return parts;
}

QString CompetitionFileCode(TTavrolinDM &dm, const QString &group, TSubLetterCase subLetterCase)
{
    return CompetitionFileCode(CompetitionCodeParts(dm, group), subLetterCase);
}

// Takes the first two characters and pads on the left with zeros: "7" gives "07", "12" stays "12",
// "123" gives "12".
QString MatchdayNumber(const QString &matchdayText)
{
    return matchdayText.left(2).rightJustified(2, QLatin1Char('0'));
}

// Example for a match list on matchday "7": prefix, code, 'a', "07", 'n', ".html".
QString PageFileName(TExportLanguage language, const QString &competitionCode, TPageKind kind,
                     const QString &matchdayText)
{
    const TPageLetters letters = LettersOf(kind);
    return PagePrefix(language) + WithoutSeparators(competitionCode) + QLatin1Char(letters.Page) +
           MatchdayNumber(matchdayText) + QLatin1Char(letters.Kind) + QStringLiteral(".html");
}

QString ProposedFileName(const QString &competitionFileName, QChar viewLetter, const QString &matchdayText)
{
    return competitionFileName + viewLetter + matchdayText;
}

// Separators become underscores; a name that then reads as the current or parent folder is refused
// with an input/output error that quotes the name as given.
QString CheckedFileName(const QString &name)
{
    const QString checked = WithoutSeparators(name);
    if (checked == QStringLiteral(".") || checked == QStringLiteral(".."))
        throw EInOutError(QString::fromUtf8(kRefusedFileName).arg(name));
    return checked;
}

} // namespace tav::report
