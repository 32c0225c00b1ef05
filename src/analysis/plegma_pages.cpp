/*
 * Writes the results cross-table as an HTML page, one cell per grid text, with colours and widths
 * chosen by where the cell sits. WriteGridHtml picks the page texts for the language, writes the
 * title, competition and matchday headings, then walks the grid row by row. It hands rows 0 to 4
 * to HeaderCell, row 5 to NameCell, column 0 of the team rows to the amber rank cell, and every
 * other team-row cell to TeamRowCell. Score cells are coloured by comparing the two sides of their
 * text through ScoreSideGoals.
 */
#include "analysis/plegma_pages.h"

#include "analysis/plegma.h"
#include "report/html_page.h"

namespace tav::analysis {

namespace {

using report::HtmlText;
using report::TExportLanguage;

// Header texts are cut to this many characters before escaping, so a long statistic or label never
// widens the header cells.
constexpr int kHeaderCut = 5;

// The page title and the words on either side of the matchday text: English gives "Day No 12",
// Greek gives "12η Αγωνιστική".
struct TPageTexts
{
    const char *Title;
    const char *MatchdayBefore;
    const char *MatchdayAfter;
};

// Greek and any language not listed leave the switch and get the Greek texts.
TPageTexts TextsOf(TExportLanguage language)
{
    switch (language) {
    case TExportLanguage::English:
        return {"Table of Results", "Day No ", ""};
    case TExportLanguage::Italian:
        return {"Tabella Risultati", "Giornata No ", ""};
    case TExportLanguage::Greek:
        break;
    }
    return {"Πίνακας Αποτελεσμάτων", "", "η Αγωνιστική"};
}

// The Greek page sets the names of the column teams upright.
const QStringList kGreekStyle = {QStringLiteral("<style>"), QStringLiteral(".myStyle { writing-mode: tb-rl;"),
                                 QStringLiteral("filter:   flipH() flipV();"), QStringLiteral("}"),
                                 QStringLiteral("</style>")};

// Opening tag of an amber header cell; callers close it with "</TH>".
const QString kAmber = QStringLiteral("<TH BGCOLOR=\"#F8BF24\">");

// Truncates to kHeaderCut characters first and escapes afterwards, so an entity produced by
// escaping is never split.
QString Cut(const QString &text)
{
    return HtmlText(text.left(kHeaderCut));
}

// Used only for rows 0 to 4. The statistic and name columns and the rank row are amber, and the
// points row is plain. Rows 2 to 4 (wins, draws, losses) take red, green and blue, so the two null
// entries of colours are never read.
QString HeaderCell(int col, int row, const QString &text)
{
    static const char *const colours[] = {nullptr, nullptr, "#ff0000", "#008000", "#0000ff"};
    if (col <= PlegmaNameCol || row == 0)
        return kAmber + Cut(text) + QStringLiteral("</TH>");
    if (row == 1)
        return QStringLiteral("<TH>") + Cut(text) + QStringLiteral("</TH>");
    return QStringLiteral("<TH><font color=\"%1\">").arg(QLatin1String(colours[row])) + Cut(text) +
           QStringLiteral("</font></TH>");
}

// Row 5: the statistic and name columns get an amber cell, while each team column gets a narrow,
// tall cell whose name is wrapped in the myStyle span that the Greek page's style sets upright.
QString NameCell(int col, const QString &text)
{
    if (col <= PlegmaNameCol)
        return QStringLiteral("<TH BGCOLOR=\"#F8BF24\" height=\"25\">") + HtmlText(text) +
               QStringLiteral("</TH>");
    return QStringLiteral("<TH width=\"28\" height=\"55\"><span class=\"myStyle\">") + HtmlText(text) +
           QStringLiteral("</SPAN></TH>");
}

// A centred data cell of the given width whose text is drawn in the given colour.
QString Coloured(const char *width, const char *colour, const QString &text)
{
    return QStringLiteral("<TD width=\"%1\" height=\"25\"><P ALIGN=\"CENTER\"><font color=\"%2\">")
               .arg(QLatin1String(width), QLatin1String(colour)) +
           text + QStringLiteral("</font></TD>");
}

// The goals on one side of a score text: the integer before or after its first "-".
int ScoreSideGoals(const QString &text, bool home)
{
    // With no dash, the home side is the whole text and the away side is empty; toInt then gives 0
    // for empty or non-numeric text. Example: "2-1" gives 2 for home and 1 for away.
    const int dash = text.indexOf(QLatin1Char('-'));
    const QString side = dash < 0 ? (home ? text : QString()) : home ? text.left(dash) : text.mid(dash + 1);
    return side.trimmed().toInt();
}

// Handles a team row from column 1 on. The order of the checks matters: a team's own crossing is
// black even when it holds text, and blank text gets an empty cell before any column rule applies.
QString TeamRowCell(int col, int row, const QString &raw, int colsPerTeam)
{
    const QString text = HtmlText(raw);
    if (IsOwnPlegmaCell(col, row, colsPerTeam))
        return QStringLiteral("<TD BGCOLOR=\"#000000\">&nbsp;</TD>");
    if (raw.trimmed().isEmpty())
        return QStringLiteral("<TD width=\"30\" height=\"25\">&nbsp;</TD>");
    // Points are plain, while home wins, draws and losses are blue, green and red, the reverse of
    // the wins and losses colours in the header rows.
    switch (col) {
    case 1:
        return QStringLiteral("<TD width=\"25\" height=\"25\"><P ALIGN=\"CENTER\">") + text +
               QStringLiteral("</TD>");
    case 2:
        return Coloured("25", "#0000ff", text);
    case 3:
        return Coloured("25", "#008000", text);
    case 4:
        return Coloured("25", "#ff0000", text);
    default:
        break;
    }
    // A coming match is tested before the name column, so it is drawn white on green wherever it
    // appears.
    if (raw.trimmed() == QString::fromUtf8(PlegmaComing))
        return QStringLiteral("<TD width=\"32\" height=\"25\" bgcolor=\"#008000\"><font color=\"#FFFFFF\">"
                              "<P ALIGN=\"CENTER\">") +
               text + QStringLiteral("</font></TD>");
    if (col == PlegmaNameCol)
        return QStringLiteral("<TD width=\"32\" height=\"25\"><P ALIGN=\"CENTER\">") + text +
               QStringLiteral("</TD>");
    // A home win is blue and every other score is red. Example: "2-1" gives away 1 < home 2, so
    // blue; "1-1" and "0-2" give red.
    return Coloured("32", ScoreSideGoals(raw, false) < ScoreSideGoals(raw, true) ? "#0000ff" : "#ff0000",
                    text);
}

} // namespace

// The column count comes from the first row; a shorter row yields empty texts through value().
void WriteGridHtml(const QString &path, TExportLanguage language, const TPlegmaPageHead &head,
                   const std::vector<QStringList> &grid, int colsPerTeam)
{
    const TPageTexts texts = TextsOf(language);
    const QString title = QString::fromUtf8(texts.Title);
    // Only the Greek page gets the style that turns the column names upright.
    report::THtmlPage page(path, title, true,
                           language == TExportLanguage::Greek ? kGreekStyle : QStringList());
    page.WriteLine(QStringLiteral("<center><H1>") + HtmlText(title) + QStringLiteral("</H1><D1>"));
    page.WriteLine(QStringLiteral("<H1>") + HtmlText(head.Onomasia) + QStringLiteral("</H1>"));
    // The matchday text sits between the language's before and after words, followed by the date
    // in brackets.
    page.WriteLine(QStringLiteral("<H1>") + QString::fromUtf8(texts.MatchdayBefore) +
                   HtmlText(head.MatchdayText) + QString::fromUtf8(texts.MatchdayAfter) +
                   QStringLiteral(" (") + HtmlText(head.MatchdayDate) + QStringLiteral(")</H1><DT>"));
    page.WriteLine(QStringLiteral("<table border>"));
    // Every row below the names is a team row, so only PlegmaStatRows and PlegmaNameRow separate
    // the header rows from the teams.
    const int rows = int(grid.size());
    const int cols = grid.empty() ? 0 : int(grid.front().size());
    for (int row = 0; row < rows; ++row) {
        page.WriteLine(QStringLiteral("<TR>"));
        for (int col = 0; col < cols; ++col) {
            const QString text = grid[row].value(col);
            if (row < PlegmaStatRows)
                page.WriteLine(HeaderCell(col, row, text));
            else if (row == PlegmaNameRow)
                page.WriteLine(NameCell(col, text));
            else if (col == 0)
                page.WriteLine(kAmber + Cut(text) + QStringLiteral("</TH>"));
            else
                page.WriteLine(TeamRowCell(col, row, text, colsPerTeam));
        }
        page.WriteLine(QStringLiteral("</TR>"));
    }
    // Finishes and closes the page once every row has been written.
    report::CloseViewPage(page, true);
}

} // namespace tav::analysis
