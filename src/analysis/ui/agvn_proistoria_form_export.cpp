// The head-to-head history saved as pages and desktop-publishing files, alone or in bulk.
#include "analysis/history_pages.h"
#include "analysis/ui/agvn_proistoria_form.h"
#include "analysis/ui/analysis_view_output.h"
#include "controls/formulagrid/fg_string_grid.h"
#include "data/data_module.h"
#include "platform/core/modal_result.h"
#include "platform/ui/showing_errors.h"
#include "report/page_names.h"
#include "shared/file_save_form.h"
#include "shared/mass_save_form.h"

#include <QLabel>
#include <QLineEdit>

using namespace tav::analysis;
using tav::report::TExportLanguage;

namespace {

// The numbered pages of a bulk export give the coming matchday the number of the second page.
const char *const kProistoriaNumberedMatchday = "02";

} // namespace

// Packs the form's output into callbacks that read the form's state only when they are called. In
// a bulk run they therefore see the grid that Prepare has just refilled.
tav::report::TAnalysisView TAgvnProistoriaForm::ExportView()
{
    tav::report::TAnalysisView view;
    view.Page = tav::report::TPageKind::History;
    view.Group = group_;
    // The page names take pageMatchday_, so the numbered value set in ExportAll reaches them while
    // matchday_ still feeds the heading.
    view.Matchday = [this] { return pageMatchday_; };
    view.WritePage = [this](const QString &path, TExportLanguage language) {
        // GridRows counts its last row inclusively: 4 entries give rows 0 to 4, the heading plus
        // one row per entry.
        WriteHistoryHtml(path, language, MatchdayPageHead(TavrolinDM(), AgvnLabel->text(), matchday_),
                         GridRows(*ProistoriaGrid, 0, int(HistoryRows.size())), HistorySeasons);
    };
    view.WriteDesktop = [this](const QString &path, TExportLanguage language) {
        WriteHistoryQXpress(path, language, GridRows(*ProistoriaGrid, 0, int(HistoryRows.size())),
                            HistorySeasons);
    };
    // The language is ignored; a refresh only retitles the rows and column 0.
    view.Refresh = [this](TExportLanguage) { RetitleHistory(); };
    return view;
}

void TAgvnProistoriaForm::SaveButtonClick()
{
    TTavrolinDM &dm = TavrolinDM();
    const QString fileName = dm.Diorganvseis.FieldByName(QStringLiteral("FileName")).AsString();
    TFileSaveForm &dialog = *FileSaveForm();
    // The proposed name combines the current competition's FileName, the letter r and the
    // matchday; a dialog not ended with mrOk saves nothing.
    if (dialog.ExecuteSave(tav::report::ProposedFileName(fileName, QLatin1Char('r'), matchday_)) != mrOk)
        return;
    // This resets pageMatchday_ to matchday_, dropping any numbered value a bulk export left
    // behind.
    SetMatchday(matchday_);
    RunAnalysisExport(dm, ExportView(), dialog.ExportOptions());
}

void TAgvnProistoriaForm::ExportAll(const std::function<void(const QString &)> &toMatchList)
{
    TTavrolinDM &dm = TavrolinDM();
    const TMassSaveForm &dialog = *MassSaveForm();
    const tav::report::TExportOptions options = dialog.ExportOptions(FileSaveForm()->FNameEdit->text());
    // Bulk pages carry no group, and the form keeps it cleared afterwards.
    group_.clear();
    tav::report::TAnalysisView view = ExportView();
    // Without a typed name each competition's desktop-publishing file takes the name its own save
    // proposes, rather than a name of nothing.
    view.ProposedName = [this, &dm] {
        return tav::report::ProposedFileName(
            dm.Diorganvseis.FieldByName(QStringLiteral("FileName")).AsString(), QLatin1Char('r'), matchday_);
    };
    // Only the first pass of each competition does any work; returning false skips it.
    view.Prepare = [&](int pass) {
        if (pass > 0)
            return false;
        // The coming matchday is the current one plus 1. It is passed to toMatchList even when it
        // lies past the last matchday, before that check skips the competition.
        const int matchday = dm.GetCurrAgvnistikh() + 1;
        if (toMatchList)
            toMatchList(QString::number(matchday));
        if (matchday > dm.GetMaxAgvnistikh())
            return false;
        SetMatchday(QString::number(matchday));
        if (options.NumberedPages)
            pageMatchday_ = QString::fromLatin1(kProistoriaNumberedMatchday);
        // The range must be set before ComputeHistory, which reads the matches from Agvnes.
        RangeOnMatchday(dm, matchday);
        ComputeHistory();
        FillHistoryGrid();
        return true;
    };
    RunMassAnalysisExport(dm, view, options, dialog.Season(), dialog.TickedCompetitions());
    // Once every competition is done, the range on Agvnes is cancelled; a failure there is shown,
    // not thrown.
    ShowingErrors([&dm] { dm.Agvnes.CancelRange(); });
}
