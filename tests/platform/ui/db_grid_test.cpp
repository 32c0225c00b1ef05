/*
 * Tests TDBGrid bound to the teams source with the columns TeamNo, Name and Goals (0 to 2). Typing
 * opens a cell editor and puts the record into edit or insert state. Leaving the row, Enter, Post
 * or Cancel then decide whether the text reaches the table. A refusal, from the field's conversion
 * or from the table's unique index, shows one recorded message and keeps both the editor and the
 * dataset cursor in place. Other tests cover the grid row and the dataset cursor following each
 * other, user key and drawing handlers, column widths, Ctrl+Delete confirmation, a read-only grid,
 * and painting without Qt warnings.
 */
#include "db_controls_fixture.h"

#include "platform/ui/db_grid.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>

namespace {

class DbGridTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        grid = std::make_unique<TDBGrid>();
        grid->resize(600, 300);
        grid->SetDataSource(&teamSource);
        for (const char *name : {"TeamNo", "Name", "Goals"})
            grid->Columns().Add().SetFieldName(name);
        grid->show();
        // An active window: the focus moves between the grid and its editors as the user sees it.
        grid->activateWindow();
        // Lets the activation take effect before the focus is given.
        QCoreApplication::processEvents();
        grid->setFocus();
    }

    QLineEdit *Editor() const
    {
        // Only a visible line edit counts as the open editor; any hidden one among the grid's
        // children is passed over.
        for (QLineEdit *editor : grid->findChildren<QLineEdit *>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Types into the current cell, as a user does: the first key opens the editor.
    void TypeInCell(const QString &text)
    {
        // The first character goes to the grid, which opens the editor with it; the rest goes
        // straight to that editor.
        Key(grid.get(), Qt::Key_A, text.left(1));
        ASSERT_TRUE(grid->EditorMode());
        Type(Editor(), text.mid(1));
    }

    std::unique_ptr<TDBGrid> grid;
};

TEST_F(DbGridTest, EditingACellPostsThroughTheDatasetWhenTheRowIsLeft)
{
    // Column 2 is Goals on the first record, team 1, whose stored Goals is 3.
    grid->SetSelectedIndex(2);
    TypeInCell("75");
    EXPECT_EQ(teams->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Editor()->text(), QString("75"));

    Key(grid.get(), Qt::Key_Down);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
    // Down posts before moving: team 1 holds 75, and the grid stands on row 1 while the record
    // number is 2, since Row counts from 0 and RecNo from 1.
    EXPECT_EQ(Stored(1, "Goals").toInt(), 75);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(teams->RecNo(), 2);
    EXPECT_EQ(grid->CellText(0, 2), QString("75"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DbGridTest, ATextTheFieldRefusesIsShownAndTheEditStays)
{
    grid->SetSelectedIndex(2);
    // "x1" is no number for the smallint Goals, so Return brings one error message while the
    // editor stays open with the text.
    TypeInCell("x1");
    Key(Editor(), Qt::Key_Return, "\r");

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().caption, QString::fromUtf8("Σφάλμα"));
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(Editor()->text(), QString("x1"));
    EXPECT_EQ(teams->State(), TDataSetState::dsEdit);

    // Leaving the row is refused the same way: the dataset stays on the record.
    Key(grid.get(), Qt::Key_Down);
    EXPECT_EQ(teams->RecNo(), 1);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(Stored(1, "Goals").toInt(), 3);
}

TEST_F(DbGridTest, APastedTextIsCutToTheFieldSizeAtAWholeCharacter)
{
    // Name holds 20 UTF-16 units; each trophy takes two.
    const QString trophy = "🏆";
    grid->SetSelectedIndex(1);
    TypeInCell("Α");
    QApplication::clipboard()->setText(trophy.repeated(25));
    Key(Editor(), Qt::Key_V, {}, Qt::ControlModifier);
    // Name takes 20 units, Α uses 1, and the 19 left hold 9 whole trophies (18 units); a tenth
    // would need 2 units with only 1 left.
    EXPECT_EQ(Editor()->text(), "Α" + trophy.repeated(9));
    Key(grid.get(), Qt::Key_Down);
    EXPECT_EQ(Stored(1, "Name").toString(), "Α" + trophy.repeated(9));
}

TEST_F(DbGridTest, LeavingTheRowWithARefusedTextShowsOneMessage)
{
    // On the second record, grid row 1.
    teams->Next();
    grid->SetSelectedIndex(2);
    TypeInCell("x1");
    // Leaving upward with refused text shows a single message, not one from the editor and another
    // from the row change.
    Key(Editor(), Qt::Key_Up);

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(Editor()->text(), QString("x1"));
    EXPECT_EQ(teams->RecNo(), 2);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(DbGridTest, APostWritesTheOpenEditorAndACancelDropsIt)
{
    grid->SetSelectedIndex(2);
    TypeInCell("75");
    // A Post from the dataset side first writes the open editor's 75, then closes the editor.
    ASSERT_TRUE(teams->Post());
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Stored(1, "Goals").toInt(), 75);
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);

    // Insert starts a new record; Cancel must drop both the record and the typed 9, leaving three
    // rows in both the table and the model.
    Key(grid.get(), Qt::Key_Insert);
    grid->SetSelectedIndex(0);
    TypeInCell("9");
    teams->Cancel();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(teams->RecordCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DbGridTest, APostTheTableRefusesKeepsTheRecordInEditState)
{
    grid->SetSelectedIndex(1);
    TypeInCell("AEK");
    // Team 3 already has this name, so the unique index refuses the Post that leaving the row
    // attempts: the record stays in edit and team 1 keeps its name.
    Editor()->setText(QString::fromUtf8("ΑΕΚ"));
    Key(grid.get(), Qt::Key_Down);

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(teams->State(), TDataSetState::dsEdit);
    EXPECT_EQ(teams->RecNo(), 1);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(Stored(1, "Name").toString(), QString::fromUtf8("Ολυμπιακός"));
}

TEST_F(DbGridTest, DownOnTheLastRowAppendsAndAnUnchangedNewRowIsDroppedWhenLeft)
{
    teams->Last();
    EXPECT_EQ(grid->Row(), 2);
    // Down on the last row (row 2) appends a fourth row in insert state.
    Key(grid.get(), Qt::Key_Down);
    EXPECT_EQ(teams->State(), TDataSetState::dsInsert);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->Row(), 3);

    // Nothing was typed into the new row, so leaving it drops the row instead of posting an empty
    // record.
    Key(grid.get(), Qt::Key_Up);
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(teams->RecordCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(teams->RecNo(), 3);
}

TEST_F(DbGridTest, TheInsertKeyAppendsARecordThatIsPostedWhenLeft)
{
    // Insert appends at row 3; TeamNo 9 and a name are typed in, and leaving with Up posts the
    // record.
    Key(grid.get(), Qt::Key_Insert);
    ASSERT_EQ(teams->State(), TDataSetState::dsInsert);
    EXPECT_EQ(grid->Row(), 3);
    grid->SetSelectedIndex(0);
    TypeInCell("9");
    grid->SetSelectedIndex(1);
    TypeInCell("Ionikos");
    Key(grid.get(), Qt::Key_Up);

    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(teams->RecordCount(), 4);
    EXPECT_EQ(Stored(9, "Name").toString(), QString("Ionikos"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DbGridTest, TheCurrentRowAndTheDatasetCursorFollowEachOther)
{
    teams->Last();
    EXPECT_EQ(grid->Row(), 2);
    // Moving the dataset cursor moves the grid row; below, setting the grid's current cell moves
    // the cursor instead.
    teams->Locate("TeamNo", {2});
    EXPECT_EQ(grid->Row(), 1);

    // Row 0, column 1 (Name), so the cursor goes to record 1 and SelectedIndex becomes 1.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_EQ(teams->RecNo(), 1);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    Key(grid.get(), Qt::Key_Down);
    EXPECT_EQ(teams->FieldByName("TeamNo").AsInteger(), 2);
}

TEST_F(DbGridTest, KeyHandlersMoveBetweenColumnsAndColumnEnterIsReported)
{
    int entered = 0;
    // Counts both the test's own move to column 1 and the handler's move to column 2, hence 2.
    grid->OnColEnter = [&]() { ++entered; };
    // The key comes by reference; on Return the handler moves to the next column, which closes the
    // editor with its text put into the field.
    grid->OnKeyPress = [&](QChar &key) {
        if (key == '\r' && grid->SelectedIndex() < 2)
            grid->SetSelectedIndex(grid->SelectedIndex() + 1);
    };
    grid->SetSelectedIndex(1);
    TypeInCell("Olympiakos");
    Key(Editor(), Qt::Key_Return, "\r");

    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(teams->FieldByName("Name").AsString(), QString("Olympiakos"));

    int seen = 0;
    // Setting the key to 0 swallows it, so Down no longer moves the cursor and RecNo stays 1.
    grid->OnKeyDown = [&](int &key, Qt::KeyboardModifiers) {
        seen = key;
        key = 0;
    };
    Key(grid.get(), Qt::Key_Down);
    EXPECT_EQ(seen, int(Qt::Key_Down));
    EXPECT_EQ(teams->RecNo(), 1);
}

TEST_F(DbGridTest, OwnerDrawingPaintsCellsOfTheRowBeingDrawn)
{
    const QColor win(155, 241, 153);
    QStringList drawn;
    // Only Goals cells are restyled: a green background where the cell shows 1, bold text in all
    // of them, and then the default drawing paints them with those settings.
    grid->OnDrawColumnCell = [&](const TRect &rect, int dataCol, TColumn &column, TGridDrawState state,
                                 TCanvas &canvas) {
        if (column.FieldName() != "Goals")
            return;
        // DrawingRow names the row being painted, which differs from the current row set below.
        drawn.append(grid->CellText(grid->DrawingRow(), dataCol));
        if (grid->CellText(grid->DrawingRow(), dataCol) == "1")
            canvas.Brush.Color = win;
        canvas.Font.Style = {fsBold};
        grid->DefaultDrawColumnCell(rect, dataCol, column, state, canvas);
    };
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const QImage picture = grid->viewport()->grab().toImage();
    EXPECT_TRUE(drawn.contains("1"));
    // Column 2 (Goals) of row 1 is team 2 with one goal, so it is green; the same column of row 2
    // holds 2 and must not be.
    const TRect cell = grid->CellRect(2, 1);
    EXPECT_EQ(picture.pixelColor(cell.Right - 2, cell.Top + 2), win);
    const TRect other = grid->CellRect(2, 2);
    EXPECT_NE(picture.pixelColor(other.Right - 2, other.Top + 2), win);
}

// Columns widen by themselves to the widest of the texts every row shows in the cell font (bold
// when the window writes its texts bold) and to the title's room in the header; a hidden header
// asks for no room.
TEST_F(DbGridTest, ColumnsWidenToTheirWidestTextOrTitle)
{
    // A long title makes the header, not the cell texts, set the width of column 0.
    grid->Columns()[0].Title.Caption = "Αριθμός ομάδας στη διοργάνωση";
    grid->SetTextsBold(true);
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);

    const int title = grid->horizontalHeader()->fontMetrics().horizontalAdvance(grid->Columns()[0].Caption());
    EXPECT_GE(grid->columnWidth(0), title);
    // Four pixels of margin beyond the widest name, measured in bold.
    EXPECT_GE(grid->columnWidth(1), metrics.horizontalAdvance("Παναθηναϊκός") + 4);

    TDBGridOptions untitled = grid->Options();
    // With no titles and normal text, column 0 is sized by its widest number alone, so it ends
    // narrower than the title.
    untitled.Exclude(dgTitles);
    grid->SetOptions(untitled);
    grid->SetTextsBold(false);
    EXPECT_LT(grid->columnWidth(0), title);
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("3") + 4);
}

TEST_F(DbGridTest, CtrlDeleteAsksBeforeDeleting)
{
    // The recorder gives the queued answer to the next question: No keeps three records, Yes
    // deletes the current one.
    messages.QueueAnswer(mrNo);
    Key(grid.get(), Qt::Key_Delete, {}, Qt::ControlModifier);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QString::fromUtf8("Διαγραφή εγγραφής;"));
    EXPECT_EQ(teams->RecordCount(), 3);

    messages.QueueAnswer(mrYes);
    Key(grid.get(), Qt::Key_Delete, {}, Qt::ControlModifier);
    EXPECT_EQ(teams->RecordCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(DbGridTest, AReadOnlyGridOpensNoEditor)
{
    grid->SetReadOnly(true);
    // In a read-only grid a letter opens no editor and Insert starts no record.
    Key(grid.get(), Qt::Key_A, "a");
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
    Key(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(teams->State(), TDataSetState::dsBrowse);
}

QStringList &LoggedWarnings()
{
    // The message handler is a lambda without captures, so it reaches the stored warnings through
    // this function's static list.
    static QStringList warnings;
    return warnings;
}

// Painting reads every role of the headers as a value of its own type: nothing the grid answers
// makes Qt complain (an empty text read as a font did, once for every row painted).
TEST_F(DbGridTest, PaintingLogsNoWarnings)
{
    LoggedWarnings().clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            // Keeps warnings, criticals and fatal messages; debug and info output is ignored.
            if (type != QtDebugMsg && type != QtInfoMsg)
                LoggedWarnings().append(message);
        });
    // The vertical header must be visible, since its roles are painted and read too.
    ASSERT_TRUE(grid->verticalHeader()->isVisible());
    grid->grab();
    // The previous handler comes back before the check, so later tests log as before.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(LoggedWarnings().isEmpty()) << LoggedWarnings().join('\n').toStdString();
}

} // namespace
