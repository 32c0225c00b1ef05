#pragma once

#include "editors/agvnes_form_fixture.h"
#include "editors/ui/agvnes_form.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QCoreApplication>

#include <functional>

// The match list of a league of four teams ("Α Εθνική" 2004-05) with its first match stored,
// opened as its menu item opens it, with the keyboard in its grid.
class OneLeagueMatchListTest : public MatchListTest
{
protected:
    // before: what the test sets on the window before it is shown.
    void OpenOnLeague(QVariant homeGoals = {}, QVariant awayGoals = {},
                      const std::function<void(TAgvnesForm &)> &before = {})
    {
        const int country = AddCountry("Ελλάδα");
        teams = AddCompetition(country, AddCategory("Α Εθνική", country), "2004-05", 4);
        dNo = lastDNo;
        // The matches open, with their list of competition teams, once the teams are stored.
        Dm().Agvnes.Open();
        AddMatch(dNo, 1, teams[0], teams[1], QDate(2004, 9, 12), homeGoals, awayGoals);
        RememberChoice("Α Εθνική", "2004-05");
        menuItem.setObjectName(TAgvnesForm::MenuCallerName);
        form = AgvnesForm();
        if (before)
            before(*form);
        form->ShowForCaller(&menuItem);
        grid = form->DBGrid1;
        grid->setFocus();
        QCoreApplication::processEvents();
        messages.Clear();
    }
    void TearDown() override
    {
        Dm().Agvnes.Cancel();
        form->close();
        Dm().Agvnes.Close();
        MatchListTest::TearDown();
    }
    // The list's own matches are the shared table the window keeps open.
    QList<TTable *> Tables() override
    {
        QList<TTable *> tables = SharedTables();
        tables.removeOne(&Dm().Agvnes);
        return tables;
    }

    QList<int> teams;
    int dNo = 0;
    QAction menuItem;
    TAgvnesForm *form = nullptr;
    TDBGrid *grid = nullptr;
};
