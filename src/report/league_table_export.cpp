/*
 * Writes a league table, already laid out as rows of strings, in four forms: fixed-width text
 * (plain or DOS-coded), tab-separated desktop-publishing text, an HTML page with coloured places
 * and penalty notes, and an HTML page with one table per special ordering. Each writer takes its
 * labels from TableTextsOf, so the captions follow the language while the rows are written as
 * given. A row is read as 23 cells: the place, the team name and three blocks of seven. The
 * widths, alignments and column titles all follow that layout.
 */
#include "report/league_table_export.h"

#include "platform/core/format.h"
#include "report/html_page.h"
#include "report/text_export.h"

#include <array>

namespace tav::report {

namespace {

// With the place and the name before them, three blocks of seven make a row of 2 + 3 × 7 = 23
// cells, which is the span of the penalty notes.
constexpr int BlockColumns = 7;
// The goals columns of the three blocks are centred, the team names left-aligned.
constexpr std::array<int, 3> GoalsColumns = {7, 14, 21};
constexpr int NameColumn = 1;

// The widths of the text file's columns, place and name first; the place is one wider in the
// team lines than in the title line.
constexpr std::array<int, 7> BlockWidths = {2, 2, 2, 2, 2, 5, 3};
constexpr int TitlePlaceWidth = 2;
constexpr int LinePlaceWidth = 3;
// Negative, so the spec becomes "%-20s" and the name is padded on its right.
constexpr int NameWidth = -20;

// Opens a red font for a highlighted cell or title; each user writes the closing tag itself.
const char RedFont[] = R"(<font color = "#ff0000">)";

// The labels of one language. Each seven-entry array holds the titles of one block's columns, and
// those titles are repeated for each of the three blocks.
struct TTableTexts
{
    const char *Heading; // none in Greek: the window's caption stands there
    const char *TextMatchday;
    const char *TextPlace;
    const char *TextTeam;
    std::array<const char *, BlockColumns> TextBlock;
    const char *PagePlace;
    std::array<const char *, BlockColumns> PageBlock;
    const char *PageMatchday; // %1 the matchday, %2 its date
    const char *FirstTitle;   // %1 the matchday
    std::array<const char *, 3> Blocks;
    const char *Note; // %1 the team, %2 its points
    const char *SpecialHeading;
};

TTableTexts TableTextsOf(TExportLanguage language)
{
    switch (language) {
    case TExportLanguage::Greek:
        return {nullptr,
                "Έως αγωνιστική:%1",
                "A/A",
                "Όνομα Ομάδας",
                {"Β", "Α", "Ν", "Ι", "Η", "ΤΕΡΜ", "ΔΤ"},
                "<TH>Α/Α</TH><TH>Όνομα Ομάδας</TH>",
                {"Β", "Α", "Ν", "Ι", "Η", "ΤΕΡΜ.", "ΔΤ"},
                "Αγωνιστική %1η (%2)",
                "%1η Αγωνιστική",
                {"Συνολικά", "Εντός Έδρας", "Εκτός Έδρας"},
                "Η ομάδα %1, έχει %2 βαθμούς",
                "Ειδικές Βαθμολογίες"};
    case TExportLanguage::English:
        return {"Current Table",
                "Day No: %1",
                "Pos",
                "Team",
                {"Pts", "M", "W", "D", "L", "F-S", "Dif"},
                "<TH>Pos</TH><TH>Team</TH>",
                {"Pts", "M", "W", "D", "L", "F-S", "Dif"},
                "Day No %1 (%2)",
                "Day No %1",
                {"Total", "Home", "Away"},
                "Team %1, has %2 points",
                "Special Sortings"};
    case TExportLanguage::Italian:
        return {"Classifica",
                "Giornata No: %1",
                "No",
                "Squadre",
                {"P", "NP", "V", "N", "P", "F-S", "Dif"},
                "<TH>No</TH><TH>Squadre</TH>",
                {"P", "NP", "V", "N", "P", "F-S", "Dif"},
                "Giornata No %1 (%2)",
                "Giornata No %1",
                {"Globali", "In Casa", "Fuori Casa"},
                "La squadra %1, ha %2 punti",
                "Classifica Speciale"};
    }
    // A value outside the three languages falls through the switch to the Greek labels.
    return TableTextsOf(TExportLanguage::Greek);
}

// The cells side by side, each padded to its width ("%Ns", "%-Ns"), one blank between them.
QString FixedColumns(int placeWidth, const QStringList &cells)
{
    QStringList fields;
    for (int col = 0; col < cells.size(); ++col) {
        // Col 0 takes the place width and col 1 the name width. Every later col takes BlockWidths
        // at (col - 2) mod 7, so col 9 starts the second block at width 2 again, and cols 7, 14
        // and 21 get the goals width of 5.
        const int width = col == 0            ? placeWidth
                          : col == NameColumn ? NameWidth
                                              : BlockWidths[std::size_t(col - 2) % BlockWidths.size()];
        // The width becomes the spec, for example 3 gives "%3s", which formats this one cell.
        fields.append(Format(QStringLiteral("%%1s").arg(width), {cells[col]}));
    }
    return fields.join(QLatin1Char(' '));
}

QString Heading(const TTableTexts &texts, const TLeagueTableExport &table)
{
    return texts.Heading ? QString::fromUtf8(texts.Heading) : table.Caption;
}

void WriteTableTextLines(TTextExport &file, TExportLanguage language, const TLeagueTableExport &table)
{
    const TTableTexts texts = TableTextsOf(language);
    file.WriteLine(table.Onomasia);
    file.WriteLine(Heading(texts, table));
    file.WriteLine(QString::fromUtf8(texts.TextMatchday).arg(table.Matchday));
    QStringList titles{QString::fromUtf8(texts.TextPlace), QString::fromUtf8(texts.TextTeam)};
    // The seven block titles are appended three times, giving 23 titles to match the 23 cells of a
    // row.
    for (int block = 0; block < 3; ++block)
        for (const char *title : texts.TextBlock)
            titles.append(QString::fromUtf8(title));
    file.WriteLine(FixedColumns(TitlePlaceWidth, titles));
    for (const QStringList &row : table.Table.Rows)
        file.WriteLine(FixedColumns(LinePlaceWidth, row));
    // The file is closed here, so nothing can be added to it after these lines.
    file.Close();
}

QString Alignment(int col)
{
    if (col == NameColumn)
        return QStringLiteral(R"(<P ALIGN="LEFT">)");
    if (std::find(GoalsColumns.begin(), GoalsColumns.end(), col) != GoalsColumns.end())
        return QStringLiteral(R"(<P ALIGN="CENTER">)");
    return QStringLiteral(R"(<P ALIGN="RIGHT">)");
}

// The colours of a place: green for the title, cyan for promotion, pink for relegation (which a
// place may carry besides one of the others).
QString RowColours(const TLeagueTableMarks &marks, int place)
{
    // With Champions 1, OmadesUp 2, Omades 16 and OmadesDn 3, place 1 is green, places 2 and 3
    // cyan, places 14 to 16 pink, and places 4 to 13 get no attribute. A place in both ranges gets
    // both attributes, one after the other.
    QString colours;
    if (place <= marks.Champions)
        colours += QStringLiteral(R"( BGCOLOR="#33ff33")");
    else if (place <= marks.Champions + marks.OmadesUp)
        colours += QStringLiteral(R"( BGCOLOR="#00ffff")");
    if (place > marks.Omades - marks.OmadesDn)
        colours += QStringLiteral(R"( BGCOLOR="#ffb0b0")");
    return colours;
}

void WriteHeadings(THtmlPage &page, const TTableTexts &texts, const QString &heading,
                   const TLeagueTableExport &table)
{
    page.WriteLine(QStringLiteral("<center><H2>") + HtmlText(heading) + QStringLiteral("</H2><DT>"));
    page.WriteLine(QStringLiteral("<H2>") + HtmlText(table.CompetitionName) + QStringLiteral("</H2><DT>"));
    page.WriteLine(QStringLiteral("<H2>") +
                   HtmlText(QString::fromUtf8(texts.PageMatchday).arg(table.Matchday, table.MatchdayDate)) +
                   QStringLiteral("</H2><DT>"));
}

// "<table border>" and the yellow row of the matchday and the three blocks.
void WriteFirstTitleRow(THtmlPage &page, const TTableTexts &texts, const TLeagueTableExport &table)
{
    page.WriteLine(QStringLiteral("<table border>"));
    page.WriteLine(QStringLiteral(R"(<TR BGCOLOR="#ffff00">)"));
    // The place and name columns share one cell for the matchday title, and each block title spans
    // its seven columns.
    page.WriteLine(QStringLiteral("<TH COLSPAN=2>") +
                   HtmlText(QString::fromUtf8(texts.FirstTitle).arg(table.Matchday)) +
                   QStringLiteral("</TH>"));
    for (const char *block : texts.Blocks)
        page.WriteLine(QStringLiteral("<TH COLSPAN=7>") + QString::fromUtf8(block) + QStringLiteral("</TH>"));
    page.WriteLine(QStringLiteral("</TR>"));
}

QString TitleCell(const QString &title)
{
    return QStringLiteral("<TH>") + title + QStringLiteral("</TH>");
}

QString PageColumnTitle(const TTableTexts &texts, int col)
{
    // Uses the same modulo as FixedColumns, so col 2 and col 9 both give the first title of a
    // block.
    return QString::fromUtf8(texts.PageBlock[std::size_t(col - 2) % texts.PageBlock.size()]);
}

void WriteCells(THtmlPage &page, const QStringList &row, int redColumn)
{
    // A redColumn of -1 matches no cell, so every cell of the main table is written plain.
    for (int col = 0; col < row.size(); ++col) {
        if (col == redColumn)
            page.WriteLine(QStringLiteral("<TD>") + Alignment(col) + QString::fromUtf8(RedFont) +
                           HtmlText(row[col]) + QStringLiteral("</TD></font>"));
        else
            page.WriteLine(QStringLiteral("<TD>") + Alignment(col) + HtmlText(row[col]) +
                           QStringLiteral("</TD>"));
    }
}

// Only points taken off are noted; a bonus goes without a note.
void WritePenaltyNotes(THtmlPage &page, TExportLanguage language, const TTableTexts &texts,
                       const QList<TLeagueTablePenalty> &penalties)
{
    for (const TLeagueTablePenalty &penalty : penalties) {
        // A Timvria of zero or above is skipped; a deduction of 3 reaches the note as -3.
        if (penalty.Timvria >= 0)
            continue;
        // English and Italian pages both take the English name.
        const QString &name = language == TExportLanguage::Greek ? penalty.GrName : penalty.EnName;
        page.WriteLine(QStringLiteral("<TR><TD colspan=23>") +
                       HtmlText(QString::fromUtf8(texts.Note).arg(name, QString::number(penalty.Timvria))) +
                       QStringLiteral("</TD></TR>"));
    }
}

// Ends both HTML pages, with a link back through the browser's history and the product line, each
// centred.
void WriteBackLink(THtmlPage &page)
{
    page.WriteLine(QStringLiteral(R"(<A HREF="javascript:history.back();"> Back </A>)"));
    page.WriteLine(QStringLiteral("</center>"));
    page.WriteLine(QStringLiteral("<br><center>"));
    page.WriteLine(QStringLiteral("<A>&copy; ") + HtmlText(ProductLabel()) + QStringLiteral("</A>"));
    page.WriteLine(QStringLiteral("</center>"));
}

} // namespace

void WriteLeagueTableText(const QString &path, TExportLanguage language, const TLeagueTableExport &table)
{
    // The text file takes the labels of the language asked for; the DOS copy below always takes
    // the Greek ones.
    TTextExport file(path);
    WriteTableTextLines(file, language, table);
}

void WriteLeagueTableDosText(const QString &path, const TLeagueTableExport &table)
{
    TTextExport file(path, TTextCode::Dos);
    WriteTableTextLines(file, TExportLanguage::Greek, table);
}

void WriteLeagueTableQXpress(const QString &path, const TLeagueTableExport &table)
{
    TTextExport file(path);
    // Only the rows are written, one per line with their cells tab-separated; there is no heading
    // or title line.
    for (const QStringList &row : table.Table.Rows)
        file.WriteLine(row.join(QLatin1Char('\t')));
    file.Close();
}

void WriteLeagueTablePage(const QString &path, TExportLanguage language, const TLeagueTableExport &table)
{
    const TTableTexts texts = TableTextsOf(language);
    THtmlPage page(path, table.Onomasia, true);
    WriteHeadings(page, texts, Heading(texts, table), table);
    WriteFirstTitleRow(page, texts, table);
    page.WriteLine(QStringLiteral(R"(<TR BGCOLOR="#c0c0c0">)"));
    // PagePlace already holds both the place and the name title cells, so the 21 block titles
    // follow it directly.
    page.WriteLine(QString::fromUtf8(texts.PagePlace));
    QString blockTitles;
    // Built once for cols 2 to 8, then written once for each of the three blocks.
    for (int col = 2; col < 2 + BlockColumns; ++col)
        blockTitles += TitleCell(PageColumnTitle(texts, col));
    for (int block = 0; block < 3; ++block)
        page.WriteLine(blockTitles);
    page.WriteLine(QStringLiteral("</TR>"));
    for (int row = 0; row < table.Table.Rows.size(); ++row) {
        // Rows count from 0 and places from 1, so the first row is checked against the marks as
        // place 1.
        page.WriteLine(QStringLiteral("<TR") + RowColours(table.Marks, row + 1) + QStringLiteral(">"));
        WriteCells(page, table.Table.Rows[row], -1);
    }
    // The notes are written after the team rows, inside the same table.
    WritePenaltyNotes(page, language, texts, table.Table.Penalties);
    page.WriteLine(QStringLiteral("</table>"));
    page.WriteLine(QStringLiteral("<br><center>"));
    WriteBackLink(page);
    page.Close();
}

void WriteSpecialOrderingsPage(const QString &path, TExportLanguage language, const TLeagueTableExport &table,
                               const QList<TSpecialOrdering> &orderings)
{
    const TTableTexts texts = TableTextsOf(language);
    THtmlPage page(path, table.Onomasia, true);
    WriteHeadings(page, texts, QString::fromUtf8(texts.SpecialHeading), table);
    // Each ordering gets a table of its own, opened by WriteFirstTitleRow and closed with a rule
    // below it; the headings are written only once for the page.
    for (const TSpecialOrdering &ordering : orderings) {
        WriteFirstTitleRow(page, texts, table);
        page.WriteLine(QStringLiteral(R"(<TR BGCOLOR="#c0c0c0">)"));
        // Cols 2 and 3 are never highlighted here. From col 4 on, the title of ordering.Column is
        // red, as are that column's cells in each row below.
        page.WriteLine(QString::fromUtf8(texts.PagePlace) + TitleCell(PageColumnTitle(texts, 2)) +
                       TitleCell(PageColumnTitle(texts, 3)));
        for (int col = 4; col < LeagueTableColumns; ++col) {
            const QString title = PageColumnTitle(texts, col);
            page.WriteLine(TitleCell(col == ordering.Column
                                         ? QString::fromUtf8(RedFont) + title + QStringLiteral("</font>")
                                         : title));
        }
        page.WriteLine(QStringLiteral("</TR>"));
        // These rows are written without RowColours, so no place is coloured in the special
        // orderings.
        for (const QStringList &row : ordering.Table.Rows) {
            page.WriteLine(QStringLiteral("<TR>"));
            WriteCells(page, row, ordering.Column);
        }
        WritePenaltyNotes(page, language, texts, ordering.Table.Penalties);
        page.WriteLine(QStringLiteral("</table><br><hr><br>"));
    }
    page.WriteLine(QStringLiteral("<center>"));
    WriteBackLink(page);
    page.Close();
}

} // namespace tav::report
