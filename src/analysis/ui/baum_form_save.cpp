/*
 * Writes the league table shown by TBaumForm to text, page and QXpress files. Button1Click saves
 * one competition under a name the user confirms in FileSaveForm. ExportAll walks the competitions
 * ticked in MassSaveForm for its season, loads each league and saves it under a proposed name.
 * Both end in WriteTableFiles: for each chosen language it switches the data module's names,
 * refills the grid, reads the grid back through ReadLeagueTable and writes every chosen format,
 * then restores the grid's own name choice.
 */
#include "analysis/ui/baum_form.h"

#include "analysis/standings_sort.h"
#include "data/competition_choice.h"
#include "data/data_module.h"
#include "platform/core/modal_result.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/up_down_edit.h"
#include "platform/ui/wait_cursor.h"
#include "report/export_folders.h"
#include "report/name_language.h"
#include "report/page_names.h"
#include "shared/file_save_form.h"
#include "shared/mass_save_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>

using namespace tav::analysis;
using namespace tav::report;

namespace {

// The view letter of the league table in the names it proposes.
const QChar ViewLetter = QLatin1Char('b');
// The choices of GlvsaRadio.
constexpr int GreekNames = 0;
// Ids in the GlvsaButtons group: 0 shows Greek names, 1 shows Latin names.
constexpr int LatinNames = 1;

// Reads a field of whichever Diorganvseis record is current, so the caller must have located the
// competition first.
QString CompetitionField(TTavrolinDM &dm, const char *name)
{
    return dm.Diorganvseis.FieldByName(QLatin1String(name)).AsString();
}

} // namespace

bool TBaumForm::ShowsTable() const
{
    // The grid can hold rows whose name cell is blank, so a table counts as shown only when its
    // first row names a team.
    return SGrd->RowCount() > 0 && !SGrd->Cells(1, 0).isEmpty();
}

void TBaumForm::Button1Click()
{
    if (!ShowsTable())
        return;
    TTavrolinDM &dm = TavrolinDM();
    ShowingErrors([&] {
        // The files name the competition of the table, whatever the data module moved to since.
        tav::data::OpenIfClosed(dm.Diorganvseis);
        // When the table's competition is no longer found, nothing is saved and no message is
        // given.
        if (!dm.Diorganvseis.Locate(QStringLiteral("DNo"), {engine_.Competition().DNo}))
            return;
        TFileSaveForm &options = *FileSaveForm();
        // The proposed name is built from the competition's FileName field, the letter b and the
        // matchday text; any result other than mrOk cancels the save.
        if (options.ExecuteSave(
                ProposedFileName(CompetitionField(dm, "FileName"), ViewLetter, AgvnEdit->Text())) != mrOk)
            return;
        TWaitCursor wait;
        TExportChoice choice{options.CheckBoxTxt->isChecked(),
                             options.CheckBoxHtm->isChecked(),
                             options.CheckBoxDoc->isChecked(),
                             {}};
        // Languages are kept in ExportLanguages order, whatever order they were ticked in.
        for (const TExportLanguage language : ExportLanguages)
            if (options.LanguageTicked(language))
                choice.Languages.append(language);
        // A single save is never numbered and writes no special orderings.
        WriteTableFiles(choice, CheckedFileName(options.FNameEdit->text()), false, false);
    });
}

void TBaumForm::ExportAll(bool special)
{
    const TMassSaveForm &mass = *MassSaveForm();
    TExportChoice choice{
        mass.CheckBoxTxt->isChecked(), mass.CheckBoxHtm->isChecked(), mass.CheckBoxDoc->isChecked(), {}};
    for (const TExportLanguage language : ExportLanguages)
        if (mass.LanguageTicked(language))
            choice.Languages.append(language);
    TTavrolinDM &dm = TavrolinDM();
    for (const QString &category : mass.TickedCompetitions()) {
        // A competition without a record for the season is passed over, and so is a cup: it
        // has no table, and the table in memory is another competition's.
        if (!tav::data::LocateCompetition(dm, {category, mass.Season()}) ||
            dm.Diorganvseis.FieldByName(QStringLiteral("Typos")).AsInteger() != 0)
            continue;
        // The league is loaded and shown at the data module's current matchday, which sets the
        // matchday text the file name is built from.
        LoadCompetition(dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger());
        ShowLoadedRound(dm.GetCurrAgvnistikh());
        // A league whose round shows no table writes nothing.
        if (!ShowsTable())
            continue;
        // No dialog is shown here: the proposed name goes straight through CheckedFileName.
        const QString name =
            CheckedFileName(ProposedFileName(CompetitionField(dm, "FileName"), ViewLetter, AgvnEdit->Text()));
        WriteTableFiles(choice, name, mass.NumberedPages(), special);
    }
}

void TBaumForm::WriteTableFiles(const TExportChoice &choice, const QString &name, bool numbered, bool special)
{
    TTavrolinDM &dm = TavrolinDM();
    // The grid shows its own names again on every way out, after the data module's names are back
    // in Greek.
    const int shownNames = GlvsaButtons->checkedId();
    // The guard runs on every exit, exceptions included. It reselects the name choice read above
    // and then refills the grid.
    const auto showNames = qScopeGuard([this, shownNames] {
        GlvsaButtons->button(shownNames)->setChecked(true);
        FillGrid();
    });
    // The switch is declared after the guard, so it is destroyed before the guard runs.
    TNameLanguageSwitch names(dm, TExportLanguage::Greek);
    bool reordered = false;
    for (const TExportLanguage language : choice.Languages) {
        // The special orderings re-sort the table they find: every language starts from the points
        // order again, so that all show the same tables.
        if (reordered) {
            // Reading the special orderings left the grid in another order, so the table is
            // counted again at the same matchday.
            engine_.ComputeStandings(engine_.Matchday());
            setWindowTitle(QString::fromUtf8(OrderingCaptionPoints));
        }
        names.Switch(language);
        // The grid's radio button follows the language so that FillGrid writes names in that
        // language: Greek takes id 0, every other language id 1.
        GlvsaButtons->button(language == TExportLanguage::Greek ? GreekNames : LatinNames)->setChecked(true);
        FillGrid();
        const TLeagueTableExport table = ReadLeagueTable();
        if (choice.Text) {
            WriteLeagueTableText(InFolder(TextFolder(language), name + ".txt"), language, table);
            // The DOS text file is written only for Greek.
            if (language == TExportLanguage::Greek)
                WriteLeagueTableDosText(InFolder(DosFolder(), name + ".txt"), table);
        }
        if (choice.Page) {
            // The category's letter keeps its case in every language.
            const QString code = CompetitionFileCode(dm, QString(), TSubLetterCase::AsStored);
            const QString folder = numbered ? NumberedPageFolder() : PageFolder();
            // Numbered pages always carry the number 1; otherwise the matchday text, such as 12,
            // names the page.
            const QString number = numbered ? QStringLiteral("1") : table.Matchday;
            WriteLeagueTablePage(InFolder(folder, PageFileName(language, code, TPageKind::Standings, number)),
                                 language, table);
            if (special) {
                WriteSpecialOrderingsPage(
                    InFolder(folder, PageFileName(language, code, TPageKind::SpecialOrderings, number)),
                    language, table, ReadSpecialOrderings());
                // Special orderings are written only along with pages. Reading them re-sorts the
                // grid, which the next language has to undo.
                reordered = true;
            }
        }
        if (choice.QXpress)
            WriteLeagueTableQXpress(InFolder(QXpressFolder(language), name + ".doc"), table);
    }
}

TLeagueTableExport TBaumForm::ReadLeagueTable()
{
    TTavrolinDM &dm = TavrolinDM();
    TLeagueTableExport table;
    table.Onomasia = CompetitionField(dm, "Onomasia");
    table.CompetitionName = CompetitionField(dm, "KatName");
    table.Caption = windowTitle();
    table.Matchday = AgvnEdit->Text();
    // The matchday date is looked up by the edit's position, not by its text.
    dm.GetAgvnistikhDate(quint8(AgvnEdit->Position()), table.MatchdayDate);
    const TStandingsCompetition &competition = engine_.Competition();
    // The team count, the champions and the counts of teams going up and down come from the loaded
    // competition, not from the data module's current record.
    table.Marks = {competition.Omades, competition.Champions, competition.OmadesUp, competition.OmadesDn};
    table.Table = ReadTableRows();
    return table;
}

TLeagueTableRows TBaumForm::ReadTableRows() const
{
    TLeagueTableRows rows;
    // Reading stops at the first blank name cell: a grid with 20 teams followed by a blank row
    // gives 20 rows.
    for (int row = 0; row < SGrd->RowCount() && !SGrd->Cells(1, row).isEmpty(); ++row) {
        QStringList cells;
        for (int col = 0; col < LeagueTableColumns; ++col)
            cells.append(SGrd->Cells(col, row));
        rows.Rows.append(cells);
    }
    // Penalties list each team in the standings whose Timvria is nonzero; keys that FindTeam
    // cannot match are passed over.
    for (const TStandingsEntry &entry : engine_.StandingsTable()) {
        const TStandingsTeam *team = engine_.FindTeam(entry.TeamKey);
        if (team && team->Timvria != 0)
            rows.Penalties.append({team->GrName, team->EnName, team->Timvria});
    }
    return rows;
}

QList<TSpecialOrdering> TBaumForm::ReadSpecialOrderings()
{
    QList<TSpecialOrdering> orderings;
    for (const int column : SpecialOrderingColumns) {
        // Each click sorts the grid by that column, so each read captures one ordering.
        HeaderControl2SectionClick(column);
        orderings.append({column, ReadTableRows()});
    }
    // The window stays in the last ordering, as a click on its section would leave it.
    return orderings;
}
