/*
 * Checks how a masked data-aware edit reports text that leaves its mask unfilled when the record
 * is posted. The fixture opens the Items table, binds a data source and an edit to the Code field
 * with the mask "L00;1;_", and types through real key events before posting. Each test installs
 * OnValidationErrorUsingMask on the global dqIntl() object. Its previous value is saved when the
 * fixture is built and restored in TearDown, so later tests see the handler they started with.
 */
#include "controls/dataaware/dq_intl.h"
#include "dataaware_fixture.h"
#include "platform/core/errors.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_edit.h"

#include <QtTest/QTest>

namespace {

// A masked edit whose text does not fill its mask reports through the global holder.
class MaskErrorTest : public DataAwareTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that Db() is ready before the table is pointed at it.
        DataAwareTest::SetUp();
        table_.SetDatabase(&Db());
        table_.SetTableName("Items");
        table_.Open();
        source_.SetDataSet(&table_);
        edit_.SetDataSource(&source_);
        edit_.SetDataField("Code");
        // The mask asks for a letter then two digits, so "D4" leaves one place unfilled while
        // "B12" fills it; both tests rely on this.
        edit_.SetEditMask("L00;1;_");
    }
    void TearDown() override
    {
        // The global handler is restored before the base TearDown so that nothing torn down there
        // runs with this test's lambda.
        dqIntl() = saved_;
        DataAwareTest::TearDown();
    }

    // Types into the edit through key events and posts the record.
    void TypeAndPost(const QString &typed)
    {
        edit_.setFocus();
        // Moving to the start without selecting makes the typed keys fill the mask from its first
        // place.
        edit_.home(false);
        QTest::keyClicks(&edit_, typed);
        table_.Post();
    }

    // Copied when the fixture is constructed, which is before SetUp or any test replaces the
    // handler.
    TdqIntl saved_ = dqIntl();
    TTable table_;
    TDataSource source_;
    TDBEdit edit_;
};

} // namespace

TEST_F(MaskErrorTest, ReportMayChangeTheMessageOrLetTheTextPass)
{
    struct Case
    {
        const char *name;
        TdqIntl::TdqPictureValidationError handler;
        QString raised; // empty: nothing raised
    };
    // The default case raises the standard mask text, the second raises whatever the handler wrote
    // into msg, and the third clears doDefault so nothing is raised and the partial text is
    // posted.
    const Case cases[] = {
        {"default", {}, TDBEdit::MaskErrorText()},
        {"message changed",
         [](QObject *, TField *, QString &msg, bool &) {
             msg = QStringLiteral("Ο κωδικός θέλει γράμμα και δύο ψηφία");
         },
         QStringLiteral("Ο κωδικός θέλει γράμμα και δύο ψηφία")},
        {"default declined", [](QObject *, TField *, QString &, bool &doDefault) { doDefault = false; },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject *seenSender = nullptr;
        QString seenMessage;
        // The wrapper records the sender and message before the case's own handler runs, so
        // seenMessage is always the text offered to the handler, never the changed one.
        dqIntl().OnValidationErrorUsingMask = [&](QObject *sender, TField *field, QString &msg,
                                                  bool &doDefault) {
            seenSender = sender;
            seenMessage = msg;
            EXPECT_EQ(field->FieldName(), "Code");
            EXPECT_TRUE(doDefault);
            if (c.handler)
                c.handler(sender, field, msg, doDefault);
        };
        table_.First();
        try {
            TypeAndPost("D4");
            // Only the declined case reaches this point, because the other two raise from Post.
            EXPECT_TRUE(c.raised.isEmpty());
            EXPECT_TRUE(table_.FieldByName("Code").AsString().startsWith("D4"));
        } catch (const EInvalidOperation &error) {
            EXPECT_EQ(error.Message(), c.raised);
            // A refused post leaves the record in edit state; Cancel discards it so the next case
            // starts from a browsing table.
            EXPECT_EQ(table_.State(), TDataSetState::dsEdit);
            table_.Cancel();
        }
        EXPECT_EQ(seenSender, &edit_);
        EXPECT_EQ(seenMessage, TDBEdit::MaskErrorText());
    }
}

TEST_F(MaskErrorTest, FilledOrEmptyMasksAreNotReported)
{
    int reports = 0;
    dqIntl().OnValidationErrorUsingMask = [&](QObject *, TField *, QString &, bool &) { ++reports; };
    TypeAndPost("B12");
    EXPECT_EQ(table_.FieldByName("Code").AsString(), "B12");
    table_.Edit();
    // A cleared edit leaves every place of the mask empty, which is posted as null and not
    // reported.
    edit_.clear();
    table_.Post();
    EXPECT_TRUE(table_.FieldByName("Code").IsNull());
    EXPECT_EQ(reports, 0);
}
