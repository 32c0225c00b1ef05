/*
 * A modal picker of one match among candidate rows. Choose binds the given query to the grid for
 * the length of one modal run and returns true only on OK. A double click counts as OK. The grid
 * shows the date and the home and away final goals.
 */
#include "coupons/ui/opap_sel_rounds_frm.h"

#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_columns.h"
#include "platform/ui/modal_runner.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kSelRoundsCaption = "Επιλέξτε αγώνα για ενημέρωση";
const char *const kSelRoundsOk = "&OK";
const char *const kSelRoundsCancel = "&ΑΚΥΡΟ";

struct TRoundsColumn
{
    const char *field;
    const char *title;
    int width;
};

// Field name, title and pixel width for each grid column, in display order.
const TRoundsColumn kSelRoundsColumns[] = {
    {"Date", "ΗΜ/ΝΙΑ", 117},
    {"TelGGoals", "ΤΕΛ.ΓΗΠ", 64},
    {"TelFGoals", "ΤΕΛ.ΦΙΛ", 64},
};

} // namespace

TSelRoundsFrm::TSelRoundsFrm(QWidget *parent)
    : QDialog(parent), Panel2(new QLabel(this)), DataSource1(new TDataSource(this)),
      DBGrid1(new TDBGrid(this)), Panel1(new QFrame(this)),
      BBtnOK(new QPushButton(QString::fromUtf8(kSelRoundsOk), Panel1)),
      BBtnCancel(new QPushButton(QString::fromUtf8(kSelRoundsCancel), Panel1))
{
    setWindowTitle(QString::fromUtf8(kSelRoundsCaption));
    resize(420, 300);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setMinimumHeight(32);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const TRoundsColumn &entry : kSelRoundsColumns) {
        TColumn &column = DBGrid1->Columns().Add();
        column.SetFieldName(QString::fromUtf8(entry.field));
        column.Title.Caption = QString::fromUtf8(entry.title);
        column.Width = entry.width;
    }
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    auto *buttons = new QHBoxLayout(Panel1);
    buttons->addStretch(1);
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BBtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);
    connect(BBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The caller's query must already be open; Choose neither opens nor closes it.
bool TSelRoundsFrm::Choose(TQuery &candidates, const QString &caption)
{
    Panel2->setText(caption);
    DataSource1->SetDataSet(&candidates);
    // A grid's columns find their fields in what its source holds when the grid is given it: the
    // grid takes the source once the candidates are in it, and lets go before they close.
    DBGrid1->SetDataSource(DataSource1);
    const int result = RunModal(*this);
    // The grid and the source let go of the query after the modal run, so the grid holds no
    // reference to it once it closes.
    DBGrid1->SetDataSource(nullptr);
    DataSource1->SetDataSet(nullptr);
    return result == mrOk;
}

void TSelRoundsFrm::DBGrid1DblClick()
{
    // A double click on a row accepts it as OK does, leaving that row current.
    done(mrOk);
}

TSelRoundsFrm *SelRoundsFrm()
{
    static TSelRoundsFrm *form = nullptr;
    return LongLived(form, [] { return new TSelRoundsFrm; });
}
