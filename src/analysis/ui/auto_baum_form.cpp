/*
 * Provides a fixed-size dialog that updates standings statistics for ticked categories over ticked
 * seasons. Each show requested by the program fills the season list, ticking the two newest, and
 * the category list, whose ticks come back from a remembered selection file. Each such hide saves
 * the ticked category names back. OK runs tav::analysis::UpdateTeamStat with hooks that write the
 * competition and matchday into two read-only edits and poll the stop flag. StopRequested and
 * running_ are the state shared between the click handlers and those hooks.
 */
#include "analysis/ui/auto_baum_form.h"

#include "analysis/competition_filter.h"
#include "analysis/team_stat_update.h"
#include "data/data_module.h"
#include "platform/core/end_request.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/ui/application.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/wait_cursor.h"
#include "shared/dialog_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::analysis;

namespace {

const char AutoBaumCaption[] = "Ενημέρωση Βαθμολογιών";
const char CompetitionLabel[] = "Διοργάνωση";
const char MatchdayLabel[] = "Αγωνιστική";
const char OkCaption[] = "&OK";
const char CancelCaption[] = "Άκυρο";
const char StopCaption[] = "Stop";
const char AllCaption[] = "ΕΠΙΛΟΓΗ ΟΛΩΝ";
// Newest first, so rows 0 and 1 of the season list are the two newest seasons.
const QStringList SeasonsSql{QStringLiteral("Select Periodos from Periodos order by Periodos.Periodos desc")};
// The categories in alphabetical order.
const QStringList CategoriesSql{QStringLiteral("Select GrName from Kathgories order by Kathgories.GrName")};

// Read-only and disabled, these edits change only when the update hooks write to them.
QLineEdit *NewProgressEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
    return edit;
}

} // namespace

// Customize plus WindowTitleHint gives a title bar with no close button, so the dialog ends
// through its own buttons.
TAutoBaumForm::TAutoBaumForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      BitBtn1(new QPushButton(QString::fromUtf8(OkCaption), this)),
      BitBtn2(new QPushButton(QString::fromUtf8(CancelCaption), this)), edDiorg(NewProgressEdit(this)),
      edAgvn(NewProgressEdit(this)), ChkLst1(new QListWidget(this)),
      BitBtn3(new QPushButton(QString::fromUtf8(StopCaption), this)), PeriodCombo(new QListWidget(this)),
      BitBtn4(new QPushButton(QString::fromUtf8(AllCaption), this))
{
    setObjectName(QStringLiteral("AutoBaumForm"));
    setWindowTitle(QString::fromUtf8(AutoBaumCaption));

    auto *progress = new QGridLayout;
    progress->addWidget(new QLabel(QString::fromUtf8(CompetitionLabel), this), 0, 0);
    progress->addWidget(edDiorg, 0, 1);
    progress->addWidget(new QLabel(QString::fromUtf8(MatchdayLabel), this), 1, 0);
    progress->addWidget(edAgvn, 1, 1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(PeriodCombo, 1);
    // The category list gets twice the width share of the season list.
    lists->addWidget(ChkLst1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BitBtn4, BitBtn3})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : {BitBtn1, BitBtn2})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(progress);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    // A dialog of one size: no window manager offers to resize or maximise it.
    setFixedSize(QSize(520, 420).expandedTo(minimumSizeHint()));

    connect(BitBtn1, &QPushButton::clicked, this, &TAutoBaumForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BitBtn3, &QPushButton::clicked, this, &TAutoBaumForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TAutoBaumForm::BitBtn4Click);
}

void TAutoBaumForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window; only a
    // show made by the program refills the lists.
    if (!event->spontaneous())
        FormShow();
}

void TAutoBaumForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void TAutoBaumForm::FormShow()
{
    StopRequested = false;
    ShowingErrors([this] {
        tav::shared::FillCheckList(*PeriodCombo, tav::shared::ListTexts(SeasonsSql));
        // The two newest seasons.
        for (int row = 0; row < std::min(2, PeriodCombo->count()); ++row)
            PeriodCombo->item(row)->setCheckState(Qt::Checked);
        FillCategoryList();
        // The names are in list order, so the rows TickedRows returns index straight into ChkLst1.
        const QStringList names = [this] {
            QStringList all;
            for (int row = 0; row < ChkLst1->count(); ++row)
                all.append(ChkLst1->item(row)->text());
            return all;
        }();
        for (int row : TCheckListMemory(QString::fromUtf8(StandingsUpdateSelectionFile)).TickedRows(names))
            ChkLst1->item(row)->setCheckState(Qt::Checked);
    });
}

void TAutoBaumForm::FormClose()
{
    ShowingErrors(
        [this] { TCheckListMemory(QString::fromUtf8(StandingsUpdateSelectionFile)).Save(Ticked(ChkLst1)); });
}

void TAutoBaumForm::FillCategoryList()
{
    tav::shared::FillCheckList(*ChkLst1, tav::shared::ListTexts(CategoriesSql));
    ChkLst1->setCurrentRow(0);
}

// Returns checked texts in list order; an empty list or no ticks gives an empty list.
QStringList TAutoBaumForm::Ticked(const QListWidget *list)
{
    QStringList ticked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ticked.append(list->item(row)->text());
    return ticked;
}

void TAutoBaumForm::BitBtn4Click()
{
    for (int row = 0; row < ChkLst1->count(); ++row)
        ChkLst1->item(row)->setCheckState(Qt::Checked);
}

void TAutoBaumForm::BitBtn3Click()
{
    StopRequested = true;
    // A run in hand stops before its next matchday and then closes the dialog itself.
    if (!running_)
        done(mrOk);
}

void TAutoBaumForm::BitBtn1Click()
{
    // running_ stays set while the update runs, so a Stop clicked in ProcessMessages only raises
    // the flag. The dialog closes with mrOk afterwards, even when the update threw.
    running_ = true;
    ShowingErrors([this] { UpdateTeamStat(); });
    running_ = false;
    StopRequested = false;
    done(mrOk);
}

void TAutoBaumForm::UpdateTeamStat()
{
    TWaitCursor wait;
    TTeamStatUpdateHooks hooks;
    hooks.ShowCompetition = [this](const QString &grName) {
        edDiorg->setText(grName);
        // Repaints at once, because the event loop runs only inside the stop poll.
        edDiorg->repaint();
    };
    hooks.ShowMatchday = [this](int matchday) {
        edAgvn->setText(QString::number(matchday));
        edAgvn->repaint();
    };
    // The program's end stops the run as the stop button does.
    hooks.StopRequested = [this] {
        // Handling pending events here is what lets a Stop click reach BitBtn3Click during the
        // run.
        ProcessMessages();
        return StopRequested || EndRequested();
    };
    tav::analysis::UpdateTeamStat(TavrolinDM(), Ticked(ChkLst1), Ticked(PeriodCombo), hooks);
}

TAutoBaumForm *AutoBaumForm()
{
    // Destroyed only by a test's reset: the dialog lives to the end of the program.
    static TAutoBaumForm *form = nullptr;
    return LongLived(form, [] { return new TAutoBaumForm; });
}
