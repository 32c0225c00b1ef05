/*
 * Builds one matchday's match list for the chosen competition in several forms: a text file, a
 * DOS-coded Greek copy, an HTML page (optionally a second, numbered copy) and a tab-separated
 * listing. WriteMatchdayFiles drives the sequence. It switches the name language, narrows the
 * matches table to the matchday with ApplyMatchdayRange, reads the rows once with
 * ReadMatchdayExport, and then hands that single snapshot to each writer the file kinds ask for.
 * The writers never touch the tables, so each form shows the same rows.
 */
#include "report/matchday_export.h"

#include "data/data_module.h"
#include "platform/core/format.h"
#include "report/export_folders.h"
#include "report/html_page.h"
#include "report/name_language.h"
#include "report/page_names.h"
#include "report/text_export.h"

#include <QDate>
#include <QScopeGuard>

namespace tav::report {

namespace {

// The matches in the order "DiorgNo;Agvnistikh;Omilos;Date", as the match list shows them.
const char *const kMatchIndex = "MainInd";

// The language-dependent words and layout strings shared by the text writers and the page writer.
struct TMatchdayTexts
{
    const char *MatchdayLine; // %1: the matchday
    // The heading's teams column is as wide as a row's home, dash and away columns together:
    // 20+1+20 = 41 in Greek and 15+1+15 = 31 otherwise, so the titles line up over the rows.
    const char *HeadingFormat;
    const char *LineFormat;
    const char *Date;
    const char *Teams;
    const char *Score;
};

TMatchdayTexts MatchdayTextsOf(TExportLanguage language)
{
    switch (language) {
    case TExportLanguage::Greek:
        return {"Αγωνιστική %1η", "%-10s %-41S %-5s", "%-10s %-20S-%-20s %-5s",
                "Ημερομηνία",     "Ομάδες",           "Σκόρ"};
    case TExportLanguage::English:
        return {"Week %1", "%-10s %-31S %-5s", "%-10s %-15S-%-15s %-5s", "Date", "Teams", "Result"};
    case TExportLanguage::Italian:
        return {"Giornata %1", "%-10s %-31S %-5s", "%-10s %-15S-%-15s %-5s", "Data", "Squadre", "Risult"};
    }
    // Reached only for a value outside the listed languages, which then gets the Greek texts.
    return MatchdayTextsOf(TExportLanguage::Greek);
}

// Writes the competition name, the matchday line, the heading and one line per row, then closes
// the file. Both text writers call it, so their files differ only in how they are opened.
void WriteMatchdayTextLines(TTextExport &file, TExportLanguage language, const TMatchdayExport &matchday)
{
    const TMatchdayTexts texts = MatchdayTextsOf(language);
    file.WriteLine(matchday.Onomasia);
    file.WriteLine(QString::fromUtf8(texts.MatchdayLine).arg(matchday.Matchday));
    file.WriteLine(Format(
        QString::fromUtf8(texts.HeadingFormat),
        {QString::fromUtf8(texts.Date), QString::fromUtf8(texts.Teams), QString::fromUtf8(texts.Score)}));
    for (const TMatchdayExportRow &row : matchday.Rows)
        file.WriteLine(
            Format(QString::fromUtf8(texts.LineFormat), {row.Date, row.Home, row.Away, row.Score}));
    file.Close();
}

} // namespace

// Limits the matches to one competition, matchday and group, across all dates; a null group is
// used for leagues. Callers must run this before ReadMatchdayExport, which walks whatever range is
// set.
void ApplyMatchdayRange(TTable &matches, const QVariant &dNo, int matchday, const QVariant &group)
{
    // Switches the index only when it is not already the match index, so an unchanged table is not
    // re-indexed.
    if (matches.IndexName() != QLatin1String(kMatchIndex))
        matches.SetIndexName(QLatin1String(kMatchIndex));
    // The range keys follow the index fields. The two dates bound the date field, so every match
    // of that matchday and group falls inside whatever its date.
    matches.SetRange({dNo, matchday, group, QDate(1900, 1, 1)}, {dNo, matchday, group, QDate(2100, 1, 1)});
}

// Copies the current competition's name and every match in the table's current range into plain
// values, so the writers work without the cursor.
TMatchdayExport ReadMatchdayExport(TTavrolinDM &dm, const QString &matchday)
{
    TMatchdayExport result;
    result.Onomasia = dm.Diorganvseis.FieldByName(QStringLiteral("Onomasia")).AsString();
    result.Matchday = matchday;
    TTable &matches = dm.Agvnes;
    matches.DisableControls();
    // Controls are re-enabled when the function leaves, even if reading a field throws.
    const auto release = qScopeGuard([&matches] { matches.EnableControls(); });
    for (matches.First(); !matches.Eof(); matches.Next())
        result.Rows.append({matches.FieldByName(QStringLiteral("Date")).AsString(),
                            matches.FieldByName(QStringLiteral("GName")).AsString(),
                            matches.FieldByName(QStringLiteral("FName")).AsString(),
                            matches.FieldByName(QStringLiteral("Omades")).AsString(),
                            matches.FieldByName(QStringLiteral("Score")).AsString()});
    return result;
}

void WriteMatchdayText(const QString &path, TExportLanguage language, const TMatchdayExport &matchday)
{
    TTextExport file(path);
    WriteMatchdayTextLines(file, language, matchday);
}

// The DOS copy is always written with the Greek texts, whatever language the other files use.
void WriteMatchdayDosText(const QString &path, const TMatchdayExport &matchday)
{
    TTextExport file(path, TTextCode::Dos);
    WriteMatchdayTextLines(file, TExportLanguage::Greek, matchday);
}

// One line per match with date, home, away and score separated by tabs, with no heading or title.
void WriteMatchdayListing(const QString &path, const TMatchdayExport &matchday)
{
    TTextExport file(path);
    const QChar tab(QLatin1Char('\t'));
    for (const TMatchdayExportRow &row : matchday.Rows)
        file.WriteLine(row.Date + tab + row.Home + tab + row.Away + tab + row.Score);
    file.Close();
}

// Unlike the text files, the page shows a row's combined Teams field in a single column rather
// than home and away apart.
void WriteMatchdayPage(const QString &path, TExportLanguage language, const TMatchdayExport &matchday,
                       bool keywords)
{
    const TMatchdayTexts texts = MatchdayTextsOf(language);
    THtmlPage page(path, matchday.Onomasia, keywords);
    page.WriteLine(QStringLiteral("<center><H1>") + HtmlText(matchday.Onomasia) +
                   QStringLiteral("</H1><DT>"));
    page.WriteLine(QStringLiteral("<H1>") +
                   HtmlText(QString::fromUtf8(texts.MatchdayLine).arg(matchday.Matchday)) +
                   QStringLiteral("</H1><DT>"));
    page.WriteLine(QStringLiteral("<table border>"));
    page.WriteLine(QStringLiteral(R"(<TR BGCOLOR="#ffff00">)"));
    page.WriteLine(QStringLiteral("<TH>") + QString::fromUtf8(texts.Date) + QStringLiteral("</TH><TH>") +
                   QString::fromUtf8(texts.Teams) + QStringLiteral("</TH><TH>") +
                   QString::fromUtf8(texts.Score) + QStringLiteral("</TH>"));
    page.WriteLine(QStringLiteral("</TR>"));
    for (const TMatchdayExportRow &row : matchday.Rows) {
        page.WriteLine(QStringLiteral("<TR>"));
        page.WriteLine(QStringLiteral(R"(<TD><P ALIGN="CENTER">)") + HtmlText(row.Date) +
                       QStringLiteral("</TD>") + QStringLiteral("<TD>") + HtmlText(row.Teams) +
                       QStringLiteral("</TD>") + QStringLiteral(R"(<TD><P ALIGN="CENTER">)") +
                       HtmlText(row.Score) + QStringLiteral("</TD></TR>"));
    }
    page.WriteLine(QStringLiteral("</table>"));
    page.Close();
}

// Writes each file kind the flags ask for, in one language, from a single read of the matchday.
// Text and listing files take kinds.FileName with .txt or .doc added; page names are built from
// the competition code and the matchday.
void WriteMatchdayFiles(TTavrolinDM &dm, TNameLanguageSwitch &names, TExportLanguage language,
                        const TMatchdayChoice &matchday, const TMatchdayFileKinds &kinds)
{
    // The names are switched before the rows are read, so the team names come out in this
    // language.
    names.Switch(language);
    // League matches have no group.
    const QVariant group = matchday.Group.isEmpty() ? QVariant() : QVariant(StrToInt(matchday.Group));
    ApplyMatchdayRange(dm.Agvnes, matchday.DNo, StrToInt(matchday.Matchday), group);
    // Read once, after the range is set; every writer below uses this same snapshot.
    const TMatchdayExport files = ReadMatchdayExport(dm, matchday.Matchday);
    if (kinds.Text) {
        WriteMatchdayText(InFolder(TextFolder(language), kinds.FileName + ".txt"), language, files);
        // The DOS copy goes with the Greek text file only.
        if (kinds.DosCopy && language == TExportLanguage::Greek)
            WriteMatchdayDosText(InFolder(DosFolder(), kinds.FileName + ".txt"), files);
    }
    if (kinds.Page) {
        // The Greek pages take a lower-case sub-letter in the code; other languages keep it as
        // stored.
        const QString code = CompetitionFileCode(
            dm, matchday.Group,
            language == TExportLanguage::Greek ? TSubLetterCase::Lower : TSubLetterCase::AsStored);
        WriteMatchdayPage(
            InFolder(PageFolder(), PageFileName(language, code, TPageKind::MatchList, matchday.Matchday)),
            language, files, kinds.Keywords);
        // The second page gets the same content but is named with the page number in place of the
        // matchday.
        if (!kinds.PageNumber.isEmpty())
            WriteMatchdayPage(InFolder(NumberedPageFolder(),
                                       PageFileName(language, code, TPageKind::MatchList, kinds.PageNumber)),
                              language, files, kinds.Keywords);
    }
    // The listing is written independently of the text and page flags.
    if (kinds.Listing)
        WriteMatchdayListing(InFolder(QXpressFolder(language), kinds.FileName + ".doc"), files);
}

} // namespace tav::report
