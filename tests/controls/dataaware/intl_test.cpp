/*
 * Checks TdqIntl, the holder of the library's texts and settings. A fresh holder carries English
 * defaults. A holder set connected copies its values into the global one that dqIntl() returns,
 * and settings changed on it afterwards reach the global holder too. The fixture saves the global
 * holder and restores it in TearDown, so connecting in one test does not carry into the next.
 */
#include "controls/dataaware/dq_intl.h"

#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Keeps the global holder as it was for the tests that follow.
class IntlTest : public testing::Test
{
protected:
    void TearDown() override { dqIntl() = saved_; }

    // The copy is taken when the fixture is built, before the test body can connect a holder.
    TdqIntl saved_ = dqIntl();
};

} // namespace

TEST_F(IntlTest, DefaultsAndVersion)
{
    TdqIntl intl;
    EXPECT_EQ(intl.UserMessages.PictureValidateError, "Invalid characters. Field : ");
    EXPECT_EQ(intl.Navigator.ConfirmDeleteMessage, "Delete record?");
    EXPECT_EQ(intl.Navigator.Hints.PriorPageHint, "Move backward %d records");
    EXPECT_TRUE(intl.ADO.UseLocateWhenFindingValue);
    EXPECT_EQ(intl.CheckBoxInGridStyle(), cbStyleAuto);
    EXPECT_EQ(intl.FilterMemoSize, 65536);
    EXPECT_EQ(intl.DefaultEpochYear, 1950);
    // Setting the version changes nothing: the holder keeps reporting its own.
    intl.SetVersionDq("9.9");
    EXPECT_EQ(intl.VersionDq(), "2.0.20");
}

TEST_F(IntlTest, ConnectedHolderCopiesIntoTheGlobalOne)
{
    struct Case
    {
        const char *given;
        const char *global;
    };
    // An ini name given without an extension reaches the global holder with ".ini" added, and a
    // bare ".ini" or an empty name reaches it empty, while the connected holder keeps the name as
    // given.
    for (const Case &c : {Case{"x", "x.ini"}, Case{".ini", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.given);
        TdqIntl form;
        form.UserMessages.PictureValidateError = "Άκυροι χαρακτήρες στο πεδίο ";
        form.BtnCancelCaption = "Άκυρο";
        form.SetIniFileName(c.given);
        EXPECT_EQ(dqIntl().UserMessages.PictureValidateError, saved_.UserMessages.PictureValidateError);
        form.SetConnected(true);
        EXPECT_EQ(dqIntl().UserMessages.PictureValidateError, "Άκυροι χαρακτήρες στο πεδίο ");
        EXPECT_EQ(dqIntl().BtnCancelCaption, "Άκυρο");
        EXPECT_EQ(dqIntl().IniFileName(), c.global);
        EXPECT_EQ(form.IniFileName(), c.given);
        form.SetCheckBoxInGridStyle(cbStyleXmark);
        EXPECT_EQ(dqIntl().CheckBoxInGridStyle(), cbStyleXmark);
        // Restoring inside the loop makes each case start from the saved global values.
        dqIntl() = saved_;
    }
    // A holder that is not connected keeps its values to itself.
    TdqIntl loose;
    loose.SetCheckBoxInGridStyle(cbStyleCheckmark);
    EXPECT_EQ(dqIntl().CheckBoxInGridStyle(), cbStyleAuto);
}

TEST_F(IntlTest, DatePickerEventIsRegisteredOnce)
{
    // The event type lies in the user range, and a second call returns the same number.
    const int type = dqDatePickerDestroyCalendarEvent();
    EXPECT_GE(type, QEvent::User);
    EXPECT_EQ(dqDatePickerDestroyCalendarEvent(), type);
}

TEST_F(IntlTest, DialogTextsAndFontStyleTravelWithTheHolder)
{
    TdqIntl intl;
    EXPECT_EQ(intl.FilterDialog.ViewSummaryNotText, "NOT");
    EXPECT_EQ(intl.FilterDialog.BtnNewSearch, "New Search");
    EXPECT_EQ(intl.RichEdit.CAPLockCaption, "CAP");
    EXPECT_EQ(intl.RichEdit.NUMLockCaption, "NUM");
    EXPECT_EQ(intl.RichEdit.MenuLabels.FileMenu, "&File");
    EXPECT_EQ(intl.RichEdit.ParagraphDialog.HelpContext, 0);
    // Dialog font styles start empty, and the styles set reach the global holder on connecting,
    // together with the dialog texts.
    EXPECT_TRUE(intl.DialogFontStyle.IsEmpty());

    intl.FilterDialog.ViewSummaryNotText = "ΟΧΙ";
    intl.RichEdit.TabDialog.Caption = "Στηλοθέτες";
    intl.DialogFontStyle = {fsBold, fsItalic};
    intl.SetConnected(true);
    EXPECT_EQ(dqIntl().FilterDialog.ViewSummaryNotText, "ΟΧΙ");
    EXPECT_EQ(dqIntl().RichEdit.TabDialog.Caption, "Στηλοθέτες");
    EXPECT_TRUE(dqIntl().DialogFontStyle == (TFontStyles{fsBold, fsItalic}));
}
