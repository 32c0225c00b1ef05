/*
 * Shows past meetings for the current record of the shared Agvnes dataset in a separate top-level
 * window. The constructor builds a header text above a read-only grid. The grid is bound through a
 * data source to ProistoriaQuery, whose two lookup fields take team names from the ClubNames table
 * by team number and whose calculated Score field is filled for each record by
 * ProistoriaQueryCalcFields. ShowHomeHistory and ShowAllHistory differ only in the kind they pass
 * to ShowHistory, which prepares and opens the query for that record and then centres and raises
 * the window. ProistoriaForm hands out one stored instance.
 */
#include "analysis/ui/proistoria_form.h"

#include "data/data_module.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "platform/ui/wait_cursor.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

using namespace tav::analysis;

namespace {

const char *const kProistoriaCaption = "Προϊστορία Αγώνα";
const char *const kDateTitle = "Ημερομηνία";
const char *const kHomeTitle = "Γηπεδούχος";
const char *const kAwayTitle = "Φιλοξενούμενη";
const char *const kScoreTitle = "Αποτέλεσμα";
// ClubNames and ProistoriaQuery are both given these names, so the lookups and the query read
// through the same session and database.
const QString kProistoriaSessionName = QStringLiteral("Session1_1");
const QString kProistoriaDatabaseName = QStringLiteral("tavrolin");

} // namespace

TProistoriaForm::TProistoriaForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      dsProistoriaQuery(new TDataSource(this)), Panel1(new QFrame(this)), DBText1(new TDBText(Panel1)),
      ProistoriaGrid(new TDBGrid(this))
{
    setWindowTitle(kProistoriaCaption);
    resize(560, 360);
    Panel1->setFixedHeight(33);
    QFont headFont = DBText1->font();
    headFont.setPixelSize(15);
    DBText1->setFont(headFont);
    auto *head = new QVBoxLayout(Panel1);
    head->setContentsMargins(8, 0, 8, 0);
    head->addWidget(DBText1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(ProistoriaGrid, 1);

    ClubNames.SetSessionName(kProistoriaSessionName);
    ClubNames.SetDatabaseName(kProistoriaDatabaseName);
    ClubNames.SetTableName(QStringLiteral("Omades.db"));
    ClubNames.SetIndexFieldNames(QStringLiteral("TeamNo"));

    ProistoriaQuery.SetSessionName(kProistoriaSessionName);
    ProistoriaQuery.SetDatabaseName(kProistoriaDatabaseName);
    // Score is calculated, not read from the table; it holds up to 7 characters and is set in
    // ProistoriaQueryCalcFields for each record.
    ProistoriaQuery.AddField(QStringLiteral("Score"), TFieldKind::fkCalculated, TFieldType::ftString, 7);
    // The record's GTeamNo is matched against TeamNo in ClubNames and that row's Name is shown;
    // OmadFName does the same with FTeamNo.
    ProistoriaQuery.AddLookupField(QStringLiteral("OmadGName"), TFieldType::ftString, 40,
                                   QStringLiteral("GTeamNo"), &ClubNames, QStringLiteral("TeamNo"),
                                   QStringLiteral("Name"));
    ProistoriaQuery.AddLookupField(QStringLiteral("OmadFName"), TFieldType::ftString, 40,
                                   QStringLiteral("FTeamNo"), &ClubNames, QStringLiteral("TeamNo"),
                                   QStringLiteral("Name"));
    // Without this callback the calculated Score field would never be given a value.
    ProistoriaQuery.OnCalcFields = [this](TDataSet &dataSet) { ProistoriaQueryCalcFields(dataSet); };
    dsProistoriaQuery->SetDataSet(&ProistoriaQuery);

    ProistoriaGrid->SetDataSource(dsProistoriaQuery);
    ProistoriaGrid->SetReadOnly(true);
    // This table fixes the column order; each entry gives the header and the cells the same
    // alignment.
    const struct
    {
        const char *field;
        const char *title;
        int width;
        Qt::Alignment alignment;
    } columns[] = {{"Date", kDateTitle, 0, Qt::AlignLeft},
                   {"OmadGName", kHomeTitle, 200, Qt::AlignLeft},
                   {"OmadFName", kAwayTitle, 196, Qt::AlignLeft},
                   {"Score", kScoreTitle, 0, Qt::AlignHCenter}};
    for (const auto &entry : columns) {
        TColumn &column = ProistoriaGrid->Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        column.Title.Caption = QString::fromUtf8(entry.title);
        column.Title.Alignment = entry.alignment;
        column.Width = entry.width;
        column.Alignment = entry.alignment;
    }
}

TProistoriaForm::~TProistoriaForm() = default;

void TProistoriaForm::ShowHomeHistory()
{
    ShowHistory(THistoryKind::Home);
}

void TProistoriaForm::ShowAllHistory()
{
    ShowHistory(THistoryKind::All);
}

void TProistoriaForm::ShowHistory(THistoryKind kind)
{
    TDataSet &matches = TavrolinDM().Agvnes;
    TWaitCursor wait;
    try {
        // With no active or non-empty match set, nothing is opened and the window is not shown.
        if (!matches.Active() || matches.IsEmpty())
            return;
        DBText1->setText(matches.FieldByName(QStringLiteral("FromOmades")).AsString());
        // ClubNames is opened on the first request and then left open, so the lookups have a
        // source once the query opens.
        if (!ClubNames.Active())
            ClubNames.Open();
        PrepareHistoryQuery(ProistoriaQuery, kind, HistoryMatchOf(matches));
        ProistoriaQuery.Open();
    } catch (const Exception &error) {
        wait.Restore();
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    wait.Restore();
    // The window is re-centred on every request, not only the first.
    CentreOnScreen();
    show();
    raise();
    activateWindow();
}

void TProistoriaForm::ProistoriaQueryCalcFields(TDataSet &dataSet)
{
    // HistoryScore receives both goal values as variants and turns them into the text shown in
    // Score.
    dataSet.FieldByName(QStringLiteral("Score"))
        .SetAsString(HistoryScore(dataSet.FieldByName(QStringLiteral("TelGGoals")).Value(),
                                  dataSet.FieldByName(QStringLiteral("TelFGoals")).Value()));
}

void TProistoriaForm::CentreOnScreen()
{
    // With no primary screen the window keeps its current position. The frame geometry, not the
    // client area, is centred so the title bar is counted.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TProistoriaForm *ProistoriaForm()
{
    // Destroyed only by a test's reset: a window must not outlive the application object in a destructor.
    static TProistoriaForm *form = nullptr;
    // The static pointer and the factory go to LongLived, so the form comes from this one stored
    // pointer.
    return LongLived(form, [] { return new TProistoriaForm; });
}
