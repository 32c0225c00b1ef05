// The open match list while a backup or a restore closes the data under it.
#include "main_window_fixture.h"

#include "editors/ui/agvnes_form.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QHeaderView>

namespace {

class MatchListRestoreTest : public MainWindowTest
{
protected:
    // The titles over the open match list's columns, as its header shows them.
    static QStringList ColumnTitles()
    {
        const TDBGrid &grid = *AgvnesForm()->DBGrid1;
        QStringList titles;
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            titles.append(grid.model()->headerData(column, Qt::Horizontal).toString());
        return titles;
    }
};

} // namespace

// The data closed by a backup and replaced by a restore leaves the list's titles as they were: the
// home side's column keeps its label, never the name of the field behind it.
TEST_F(MatchListRestoreTest, ColumnTitlesStayAfterABackupAndARestore)
{
    main->Item("N19")->trigger();
    ASSERT_TRUE(AgvnesForm()->isVisible());
    const QStringList titles = ColumnTitles();
    ASSERT_GE(titles.size(), 4);
    EXPECT_EQ(titles.at(2), "Γηπεδούχος");

    const QString backup = CurrentTestFolders().Root() + "/backup";
    AnswerFolder(backup);
    main->Item("Backup1")->trigger();
    EXPECT_EQ(ColumnTitles(), titles);

    AnswerFolder(backup);
    messages.QueueAnswer(mrYes);
    messages.QueueAnswer(mrYes);
    main->Item("N37")->trigger();
    ASSERT_FALSE(TavrolinDM().Agvnes.Active()) << messages.Texts().join('\n').toStdString();
    EXPECT_TRUE(AgvnesForm()->isVisible());
    EXPECT_EQ(ColumnTitles(), titles);
}
