#include "app/main_form.h"

#include "data/data_module.h"
#include "editors/ui/diorg_show_form.h"
#include "editors/ui/diorganvsh_form.h"
#include "platform/ui/application.h"

#include <QFrame>

using namespace tav::data;

// "Συγκεντρωτικός Πίνακας": the competitions summary of a season. The logo gives way until the
// summary closes.
void TFrmMain::N21Click()
{
    TTavrolinDM &dm = TavrolinDM();
    for (TTable *table : {&dm.Agvnes, &dm.Diorganvseis})
        OpenIfClosed(*table);
    // Only a summary that can open takes the logo's place.
    Panel1->hide();
    TDiorgShowForm *form = DiorgShowForm();
    if (!form) {
        form = new TDiorgShowForm;
        connect(form, &TDiorgShowForm::Closed, Panel1, &QWidget::show);
    }
    AssignMainFont(form);
    ShowChild(form, true);
}

// "Ενημέρωση" of the competitions: the competition editor. The logo gives way until it closes.
void TFrmMain::N22Click()
{
    TDiorganvshForm *form = DiorganvshForm();
    if (!form) {
        form = new TDiorganvshForm;
        connect(form, &TDiorganvshForm::Closed, Panel1, &QWidget::show);
    }
    // Only an editor that could be built takes the logo's place.
    Panel1->hide();
    AssignMainFont(form);
    ShowChild(form, true);
}
