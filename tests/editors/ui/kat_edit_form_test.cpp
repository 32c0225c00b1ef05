/*
 * Tests the category editor window against a test database that already holds two countries. Each
 * test adds categories, shows the form, and either reads the grid or edits rows through the
 * navigator buttons and the grid model's cell text. The database is then read back with SQL
 * through Rows and Count. The messages_ recorder must stay empty unless a rule refuses something.
 */
#include "editors/reference_editors_fixture.h"
#include "editors/ui/kat_edit_form.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>

namespace {

class KatEditFormTest : public ReferenceEditorsTest
{
protected:
    void SetUp() override
    {
        ReferenceEditorsTest::SetUp();
        // Every test gets the form before the two countries are added, and starts with it hidden.
        form_ = KatEditForm();
        greece_ = AddCountry("Ελλάδα");
        italy_ = AddCountry("Ιταλία");
    }
    void TearDown() override
    {
        form_->hide();
        ReferenceEditorsTest::TearDown();
    }

    // Raw pointer filled by SetUp; the tests only show and hide the window.
    TKatEditForm *form_ = nullptr;
    // Keys returned by AddCountry; they are what a stored category's Kratos column must hold.
    int greece_ = 0;
    int italy_ = 0;
};

TEST_F(KatEditFormTest, ShowsEveryCategoryWithItsCountryAndTypeInItsColumns)
{
    AddCategory("Α Εθνική", greece_);
    AddCategory("Serie A", italy_);

    form_->show();

    EXPECT_EQ(form_->windowTitle(), "Κατηγορίες");
    EXPECT_TRUE(Dm().TyposKathg.Active());
    // Each tuple pins a column's field, caption and width in grid order, so any change to the
    // column layout must update this list.
    const QList<std::tuple<QString, QString, int>> columns = {{"GrName", "Ελληνική Ονομασία", 180},
                                                              {"EnName", "Αγγλική Ονομασία", 180},
                                                              {"ItName", "Ιταλική Ονομασία", 180},
                                                              {"KratosName", "Κράτος", 110},
                                                              {"Kode", "Κωδικός", 0},
                                                              {"Isxys", "Ισχύς", 45},
                                                              {"Symbol", "Σύμβολο", 35},
                                                              {"TyposKathg", "Τύπος", 0},
                                                              {"OPAP", "Κωδ. Κουπονιού", 0}};
    ASSERT_EQ(form_->DBGrid1->Columns().Count(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const auto &[field, caption, width] = columns.at(i);
        EXPECT_EQ(form_->DBGrid1->Columns()[i].FieldName(), field);
        EXPECT_EQ(form_->DBGrid1->Columns()[i].Caption(), caption);
        EXPECT_EQ(form_->DBGrid1->Columns()[i].Width, width);
    }
    // Row 0 is Serie A although it was added second, so the grid's row order is not the order of
    // adding.
    ASSERT_EQ(form_->DBGrid1->Model().rowCount(), 2);
    EXPECT_EQ(form_->DBGrid1->CellText(0, 0), "Serie A");
    EXPECT_EQ(form_->DBGrid1->CellText(0, 3), "Ιταλία");
    // The type column shows a type's name, not its key: Α Εθνική was added without a type and
    // reads "Πρωτάθλημα".
    EXPECT_EQ(form_->DBGrid1->CellText(1, 7), "Πρωτάθλημα");
    // Only the delete button is checked as hidden; the grid refusal test covers deleting by key.
    EXPECT_FALSE(form_->DBNavigator1->VisibleButtons().Contains(nbDelete));
    // The buttons are compared by icon cacheKey, which matches only when a button carries the icon
    // at the same index of ImageList1.
    for (int i = 0; i <= int(nbRefresh); ++i)
        EXPECT_EQ(form_->DBNavigator1->Button(TNavigateBtn(i))->icon().cacheKey(),
                  form_->ImageList1.at(i).cacheKey());
}

TEST_F(KatEditFormTest, ShowsAllCategoriesAgainAfterTheCompetitionEditorNarrowedThemToOneCountry)
{
    AddCategory("Α Εθνική", greece_);
    AddCategory("Serie A", italy_);
    // Narrows the categories to Greece, as the competition editor does; the record count of 1
    // proves the filter took hold before the form is shown.
    Dm().Kathgories.SetFilter(QString("Kratos = %1").arg(greece_));
    Dm().Kathgories.SetFiltered(true);
    ASSERT_EQ(Dm().Kathgories.RecordCount(), 1);

    form_->show();

    // An empty filter and two rows mean that showing the form cleared the earlier narrowing.
    EXPECT_EQ(Dm().Kathgories.Filter(), "");
    EXPECT_EQ(form_->DBGrid1->Model().rowCount(), 2);
}

TEST_F(KatEditFormTest, ANewCategoryStoresTheKeysOfTheCountryAndTypeChosenByName)
{
    form_->show();
    form_->DBNavigator1->Button(nbInsert)->click();
    // Cells are set by column index: 0 is GrName, 3 the country name and 7 the type name, as
    // listed in the first test.
    form_->DBGrid1->Model().SetCellText(0, "Serie B");
    form_->DBGrid1->Model().SetCellText(3, "Ιταλία");
    form_->DBGrid1->Model().SetCellText(7, "Κύπελο");
    form_->DBNavigator1->Button(nbPost)->click();

    EXPECT_EQ(messages_.Count(), 0);
    const QList<QVariantList> stored =
        Rows(R"(SELECT "Kratos", "Typos" FROM "Kathgories" WHERE "GrName" = 'Serie B')");
    ASSERT_EQ(stored.size(), 1);
    // The country name "Ιταλία" must be turned into the key italy_ before the row is stored.
    EXPECT_EQ(stored.at(0).at(0).toInt(), italy_);
    // Type 1 is the key of "Κύπελο", as the new-data-folder test shows.
    EXPECT_EQ(stored.at(0).at(1).toInt(), 1);
}

TEST_F(KatEditFormTest, TheCouponCodeIsEnteredInTheLastColumnAndStored)
{
    AddCategory("Serie A", italy_);
    form_->show();
    // The grid has nine columns, so last is 8, the OPAP column.
    const int last = form_->DBGrid1->Columns().Count() - 1;
    form_->DBNavigator1->Button(nbEdit)->click();
    form_->DBGrid1->Model().SetCellText(last, "ΙΤΑ");
    form_->DBNavigator1->Button(nbPost)->click();

    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('\n').toStdString();
    EXPECT_EQ(Rows(R"(SELECT "OPAP" FROM "Kathgories" WHERE "GrName" = 'Serie A')"),
              (QList<QVariantList>{{"ΙΤΑ"}}));
    // After posting, the grid shows the stored coupon code.
    EXPECT_EQ(form_->DBGrid1->CellText(0, last), "ΙΤΑ");
}

// A new data folder has no category types; without one no competition of the category could be
// stored, so the first showing stores the league and cup types, once.
TEST_F(KatEditFormTest, ANewDataFolderOffersTheLeagueAndCupTypes)
{
    // Shows the form twice. The table read below holds exactly two types, so the second showing
    // added none.
    form_->show();
    form_->hide();
    form_->show();
    form_->DBNavigator1->Button(nbInsert)->click();
    form_->DBGrid1->Model().SetCellText(0, "Serie A");
    form_->DBGrid1->Model().SetCellText(3, "Ιταλία");
    form_->DBGrid1->Model().SetCellText(7, "Πρωτάθλημα");
    form_->DBNavigator1->Button(nbPost)->click();

    EXPECT_EQ(Rows(R"(SELECT "Id", "Name" FROM "TyposKathgoria" ORDER BY "Id")"),
              (QList<QVariantList>{{0, "Πρωτάθλημα"}, {1, "Κύπελο"}}));
    // "Πρωτάθλημα" is stored as type 0.
    EXPECT_EQ(Rows(R"(SELECT "Typos" FROM "Kathgories" WHERE "GrName" = 'Serie A')"),
              (QList<QVariantList>{{0}}));
    EXPECT_EQ(messages_.Count(), 0);
}

TEST_F(KatEditFormTest, DeletingFromTheGridIsRefusedSilently)
{
    AddCategory("Α Εθνική", greece_);
    form_->show();

    // Ctrl+Delete goes straight to the grid. The count stays at 1 and no message box comes up.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(form_->DBGrid1, &press);

    EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Kathgories")"), 1);
    EXPECT_EQ(messages_.Count(), 0);
}

} // namespace
