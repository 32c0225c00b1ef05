/*
 * Factory functions create the controls of a standings window and return them as view structs of
 * pointers whose Qt parent is the given window. NewStandingsChoices and NewCountryFlag only create
 * and configure widgets. NewStandingsLayout places the given widgets in a wrapping bar and then
 * hands the window's vertical layout to NewStandingsGrid, which adds the headers and grid below.
 */
#include "analysis/ui/standings_window.h"

#include "platform/db/data_source.h"
#include "platform/ui/db_image.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/up_down_edit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tav::analysis {

namespace {

const char GroupLabelCaption[] = "Όμιλος";
const char GlvsaCaption[] = "Ονόματα Ομάδων";
const char GreekNamesCaption[] = "Ελληνικά";
const char LatinNamesCaption[] = "Λατινικά";
const char AgvnButtonCaption[] = "Αποτελέσματα";

} // namespace

TStandingsChoicesView NewStandingsChoices(QWidget *window)
{
    TStandingsChoicesView view;
    view.Label2 = new QLabel(QString::fromUtf8(GroupLabelCaption), window);
    view.OmiloiEdit = new TUpDownEdit(window);
    // The group number starts at 0 and cannot go below it.
    view.OmiloiEdit->SetMin(0);
    view.OmiloiEdit->SetPosition(0);

    view.GlvsaRadio = new QGroupBox(QString::fromUtf8(GlvsaCaption), window);
    view.GlvsaButtons = new QButtonGroup(view.GlvsaRadio);
    auto *radioLayout = new QHBoxLayout(view.GlvsaRadio);
    const char *const names[] = {GreekNamesCaption, LatinNamesCaption};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(names[i]), view.GlvsaRadio);
        // The ids 0 and 1 follow the caption order, so the checked id tells which naming is
        // chosen. Id 0 is checked by default.
        view.GlvsaButtons->addButton(button, i);
        radioLayout->addWidget(button);
    }
    view.GlvsaButtons->button(0)->setChecked(true);

    view.AgvnButton = new QPushButton(QString::fromUtf8(AgvnButtonCaption), window);
    return view;
}

TCountryFlagView NewCountryFlag(QWidget *window, TDataSet *countries)
{
    TCountryFlagView view;
    view.DataSource1 = new TDataSource(window);
    // A null dataset leaves the source unbound, so the image shows nothing until a dataset is set.
    if (countries)
        view.DataSource1->SetDataSet(countries);
    view.DBImage1 = new TDBImage(window);
    view.DBImage1->SetDataSource(view.DataSource1);
    view.DBImage1->SetDataField(QStringLiteral("Flag"));
    view.DBImage1->SetStretch(true);
    // The fixed size together with stretching scales any flag into 64 by 42 pixels.
    view.DBImage1->setFixedSize(64, 42);
    return view;
}

TStandingsGridView NewStandingsLayout(QWidget *window, std::initializer_list<QWidget *> bar)
{
    // The choices wrap into rows on a narrow screen rather than widen the window past it.
    auto *top = new TFlowLayout;
    for (QWidget *widget : bar)
        top->addWidget(widget);
    auto *layout = new QVBoxLayout(window);
    // The bar is added first; NewStandingsGrid then appends the spacing, header rows and grid
    // beneath it.
    layout->addLayout(top);
    return NewStandingsGrid(window, layout);
}

} // namespace tav::analysis
