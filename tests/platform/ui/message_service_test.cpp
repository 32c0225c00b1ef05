/*
 * Checks the message functions (MessageDlg, ApplicationMessageBox, ShowMessage, InputQuery,
 * InputBox), which route through the current message service. A MessageRecorder replaces that
 * service while it lives: it records each request and answers from queued results, a set default
 * answer, or the box's default button. Without a recorder, real Qt boxes appear and are answered
 * by a zero-delay timer that acts on the active modal widget. A pending end request makes the real
 * boxes give their default answers at once.
 */
#include "platform/core/end_request.h"
#include "platform/core/message_recorder.h"
#include "platform/core/message_service.h"
#include "platform/ui/application.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(MessageServiceTest, ButtonsCarryGreekTextsAndModalResults)
{
    struct Case
    {
        TMsgDlgBtn button;
        const char *text;
        int result;
    };
    // Each button with the Greek text it shows and the modal result it returns.
    const Case cases[] = {
        {mbYes, "Ναι", mrYes},
        {mbNo, "Όχι", mrNo},
        {mbOK, "OK", mrOk},
        {mbCancel, "Άκυρο", mrCancel},
        {mbAbort, "Διακοπή", mrAbort},
        {mbRetry, "Επανάληψη", mrRetry},
        {mbIgnore, "Παράβλεψη", mrIgnore},
        {mbAll, "Όλα", mrAll},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ButtonText(c.button), QString::fromUtf8(c.text));
        EXPECT_EQ(ModalResultOf(c.button), c.result);
    }
    // The results are pinned to their numbers, so code that keeps them as plain ints still names
    // the same button.
    EXPECT_EQ(mrNone, 0);
    EXPECT_EQ(mrOk, 1);
    EXPECT_EQ(mrCancel, 2);
    EXPECT_EQ(mrAbort, 3);
    EXPECT_EQ(mrRetry, 4);
    EXPECT_EQ(mrIgnore, 5);
    EXPECT_EQ(mrYes, 6);
    EXPECT_EQ(mrNo, 7);
    EXPECT_EQ(mrAll, 8);
}

TEST(MessageServiceTest, DialogCaptionFollowsTheType)
{
    SetApplicationTitle("Tavrolin");
    // Each type sets its own caption; mtCustom takes the application title set just above.
    const std::pair<TMsgDlgType, const char *> cases[] = {
        {mtWarning, "Προειδοποίηση"},    {mtError, "Σφάλμα"},    {mtInformation, "Πληροφορία"},
        {mtConfirmation, "ΕΠΙΒΕΒΑΙΩΣΗ"}, {mtCustom, "Tavrolin"},
    };
    MessageRecorder recorder;
    for (const auto &[type, caption] : cases) {
        MessageDlg("κείμενο", type, {mbOK});
        EXPECT_EQ(recorder.Last().caption, QString::fromUtf8(caption));
        EXPECT_EQ(recorder.Last().icon, type);
    }
}

TEST(MessageServiceTest, RecorderRecordsTheCallAndAnswersFromItsQueue)
{
    MessageRecorder recorder;
    // Queued answers are used in order: the first call gets mrNo, the second mrCancel.
    recorder.QueueAnswer(mrNo);
    recorder.QueueAnswer(mrCancel);

    // The buttons are passed as No, Cancel, Yes but are recorded as Yes, No, Cancel, so their
    // order is fixed whatever the caller's order.
    EXPECT_EQ(MessageDlg("Να διαγραφεί;", mtConfirmation, {mbNo, mbCancel, mbYes}, 12, mbNo), mrNo);
    EXPECT_EQ(MessageDlg("Δεύτερη", mtWarning, {mbOK, mbCancel}), mrCancel);
    // The queue is empty: the box's default button answers.
    EXPECT_EQ(MessageDlg("Τρίτη", mtConfirmation, {mbYes, mbNo}), mrYes);

    ASSERT_EQ(recorder.Count(), 3);
    const MessageRequest &first = recorder.Calls().at(0);
    EXPECT_EQ(first.kind, MessageKind::Dialog);
    EXPECT_EQ(first.text, QString::fromUtf8("Να διαγραφεί;"));
    EXPECT_EQ(first.caption, QString::fromUtf8("ΕΠΙΒΕΒΑΙΩΣΗ"));
    EXPECT_EQ(first.buttons, (QList<TMsgDlgBtn>{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(first.defaultButton, mbNo);
    EXPECT_EQ(first.helpContext, 12);
    // No default was named, so OK, the preferred one among OK and Cancel, is taken.
    EXPECT_EQ(recorder.Calls().at(1).defaultButton, mbOK);
    EXPECT_EQ(recorder.Texts(), QStringList({QString::fromUtf8("Να διαγραφεί;"), QString::fromUtf8("Δεύτερη"),
                                             QString::fromUtf8("Τρίτη")}));
}

TEST(MessageServiceTest, DefaultButtonWhenTheCallerNamesNone)
{
    // The default comes from a fixed preference, not from the buttons' position: {mbNo, mbYes}
    // gives mbYes.
    EXPECT_EQ(DefaultButtonOf({mbYes, mbNo, mbOK}), mbOK);
    EXPECT_EQ(DefaultButtonOf({mbNo, mbYes}), mbYes);
    EXPECT_EQ(DefaultButtonOf(mbAbortRetryIgnore), mbRetry);
    EXPECT_EQ(DefaultButtonOf({mbIgnore, mbAll}), mbIgnore);

    MessageRecorder recorder;
    // A default that is not among the buttons, and a box without buttons, still get one that is.
    MessageDlg("α", mtWarning, {mbYes, mbNo}, 0, mbCancel);
    EXPECT_EQ(recorder.Last().defaultButton, mbYes);
    MessageDlg("β", mtWarning, {});
    EXPECT_EQ(recorder.Last().buttons, QList<TMsgDlgBtn>{mbOK});
}

TEST(MessageServiceTest, DefaultAnswerReplacesTheDefaultButton)
{
    MessageRecorder recorder;
    // The default answer holds for every call until Clear, which also drops it: the third call
    // falls back to the default button and gets mrYes.
    recorder.SetDefaultAnswer(mrNo);
    EXPECT_EQ(MessageDlg("α", mtConfirmation, {mbYes, mbNo}), mrNo);
    EXPECT_EQ(MessageDlg("β", mtConfirmation, {mbYes, mbNo}), mrNo);
    recorder.Clear();
    EXPECT_EQ(recorder.Count(), 0);
    EXPECT_EQ(MessageDlg("γ", mtConfirmation, {mbYes, mbNo}), mrYes);
    // Last on a recorder with no calls throws rather than returning something.
    EXPECT_THROW(MessageRecorder().Last(), std::logic_error);
}

TEST(MessageServiceTest, ApplicationMessageBoxMapsItsFlags)
{
    SetApplicationTitle("Tavrolin");
    struct Case
    {
        int flags;
        QList<TMsgDlgBtn> buttons;
        TMsgDlgBtn defaultButton;
        TMsgDlgType icon;
        int answer; // what pressing Enter gives
    };
    // MB_DEFBUTTON2 chooses the second button; MB_DEFBUTTON3 with only two buttons falls back to
    // the first; no icon flag gives mtCustom. The answer is the default button's ID, because
    // nothing is queued.
    const Case cases[] = {
        {MB_OK, {mbOK}, mbOK, mtCustom, IDOK},
        {MB_YESNO | MB_ICONQUESTION, {mbYes, mbNo}, mbYes, mtConfirmation, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {mbYes, mbNo}, mbNo, mtConfirmation, IDNO},
        {MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2, {mbOK, mbCancel}, mbCancel, mtWarning, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONERROR, {mbRetry, mbCancel}, mbRetry, mtError, IDRETRY},
        {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3,
         {mbYes, mbNo, mbCancel},
         mbCancel,
         mtInformation,
         IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, {mbYes, mbNo}, mbYes, mtCustom, IDYES},
    };
    MessageRecorder recorder;
    for (const Case &c : cases) {
        EXPECT_EQ(ApplicationMessageBox("Έξοδος από την εφαρμογή;", "ΕΠΙΒΕΒΑΙΩΣΗ", c.flags), c.answer);
        const MessageRequest &call = recorder.Last();
        EXPECT_EQ(call.kind, MessageKind::MessageBox);
        EXPECT_EQ(call.caption, QString::fromUtf8("ΕΠΙΒΕΒΑΙΩΣΗ"));
        EXPECT_EQ(call.buttons, c.buttons);
        EXPECT_EQ(call.defaultButton, c.defaultButton);
        EXPECT_EQ(call.icon, c.icon);
    }
    // An empty caption is replaced by the application title.
    ApplicationMessageBox("κείμενο", QString(), MB_OK);
    EXPECT_EQ(recorder.Last().caption, QString("Tavrolin"));
}

TEST(MessageServiceTest, ShowMessageHasOneOkButtonUnderTheApplicationTitle)
{
    SetApplicationTitle("Tavrolin");
    MessageRecorder recorder;
    ShowMessage("Η αποθήκευση ολοκληρώθηκε!");
    const MessageRequest &call = recorder.Last();
    EXPECT_EQ(call.kind, MessageKind::Message);
    EXPECT_EQ(call.text, QString::fromUtf8("Η αποθήκευση ολοκληρώθηκε!"));
    EXPECT_EQ(call.caption, QString("Tavrolin"));
    EXPECT_EQ(call.buttons, QList<TMsgDlgBtn>{mbOK});
}

TEST(MessageServiceTest, InputQueryTakesTheTypedTextOnlyOnOk)
{
    MessageRecorder recorder;
    // A queued input is OK unless a result is given; a cancelled one leaves the caller's value as
    // it was.
    recorder.QueueInput("2004");
    recorder.QueueInput("ignored", mrCancel);

    QString value = "2003";
    EXPECT_TRUE(InputQuery("Περίοδος", "Δώστε έτος", value));
    EXPECT_EQ(value, QString("2004"));
    EXPECT_EQ(recorder.Last().kind, MessageKind::Input);
    EXPECT_EQ(recorder.Last().caption, QString::fromUtf8("Περίοδος"));
    EXPECT_EQ(recorder.Last().text, QString::fromUtf8("Δώστε έτος"));
    // The request records the value offered before the call, not the typed text.
    EXPECT_EQ(recorder.Last().value, QString("2003"));

    EXPECT_FALSE(InputQuery("Περίοδος", "Δώστε έτος", value));
    EXPECT_EQ(value, QString("2004"));

    recorder.QueueInput("Ολυμπιακός");
    EXPECT_EQ(InputBox("Ομάδα", "Όνομα", "ΠΑΟΚ"), QString::fromUtf8("Ολυμπιακός"));
    recorder.QueueInput("x", mrCancel);
    // On cancel, InputBox returns the offered text.
    EXPECT_EQ(InputBox("Ομάδα", "Όνομα", "ΠΑΟΚ"), QString::fromUtf8("ΠΑΟΚ"));
    // Nothing queued: OK with the offered text.
    EXPECT_EQ(InputBox("Ομάδα", "Όνομα", "ΑΕΚ"), QString::fromUtf8("ΑΕΚ"));
}

TEST(MessageServiceTest, RecordersNestAndPutThePreviousServiceBack)
{
    // Each recorder installs itself and restores the previous service when destroyed, so "μέσα"
    // never reaches the outer recorder.
    MessageRecorder outer;
    {
        MessageRecorder inner;
        ShowMessage("μέσα");
        EXPECT_EQ(&CurrentMessageService(), &inner);
        EXPECT_EQ(inner.Count(), 1);
    }
    EXPECT_EQ(&CurrentMessageService(), &outer);
    ShowMessage("έξω");
    EXPECT_EQ(outer.Texts(), QStringList{QString::fromUtf8("έξω")});
}

// The real boxes, answered by pressing their buttons from a timer.
template <typename Dialog, typename Action> void WhenShown(Action action)
{
    // The zero-delay timer runs inside the box's own modal loop, so the active modal widget is the
    // box. A failed ASSERT leaves only this lambda, and the action is not run.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

// Returns null when no button has the text or when the match is not a QPushButton.
QPushButton *ButtonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

TEST(MessageServiceTest, RealBoxShowsGreekButtonsAndReportsThePressedOne)
{
    QStringList texts;
    QString defaultText;
    QString title;
    WhenShown<QMessageBox>([&](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            texts.append(button->text());
        defaultText = box->defaultButton()->text();
        title = box->windowTitle();
        ButtonWithText(box, QString::fromUtf8("Άκυρο"))->click();
    });
    // mbNo is named as the default; clicking Άκυρο returns mrCancel.
    EXPECT_EQ(MessageDlg("Να γίνει αντιγραφή;", mtConfirmation, mbYesNoCancel, 0, mbNo), mrCancel);
    // Both lists are sorted, so only which texts appear is compared, not their order in the box.
    texts.sort();
    QStringList expected{QString::fromUtf8("Ναι"), QString::fromUtf8("Όχι"), QString::fromUtf8("Άκυρο")};
    expected.sort();
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(defaultText, QString::fromUtf8("Όχι"));
    EXPECT_EQ(title, QString::fromUtf8("ΕΠΙΒΕΒΑΙΩΣΗ"));

    WhenShown<QMessageBox>([](QMessageBox *box) { box->defaultButton()->click(); });
    // MB_DEFBUTTON2 on Yes/No makes No the default, and clicking it gives IDNO.
    EXPECT_EQ(ApplicationMessageBox("Έξοδος;", "ΕΠΙΒΕΒΑΙΩΣΗ", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

// A program asked to end shows no box any more, also where the request has not yet reached the
// event loop: each question takes its default answer at once.
TEST(MessageServiceTest, AProgramAskedToEndShowsNoRealBox)
{
    bool shown = false;
    // Polls every 10 ms and closes any modal widget it finds, so a box that does appear is
    // recorded and cannot block the test.
    QTimer shownWatch;
    QObject::connect(&shownWatch, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    shownWatch.start(10);
    // The request is noted with no event-loop turn before the calls, so the service must check it
    // directly. Each question then takes its default: mbNo here.
    NoteEndRequest();
    EXPECT_EQ(MessageDlg("Να γίνει αντιγραφή;", mtConfirmation, mbYesNoCancel, 0, mbNo), mrNo);
    ShowMessage("Η αντιγραφή δεν ολοκληρώθηκε.");
    // Cleared so that later tests show real boxes again.
    ForgetEndRequest();
    EXPECT_FALSE(shown);
}

TEST(MessageServiceTest, RealPromptReturnsTheTypedText)
{
    WhenShown<QInputDialog>([](QInputDialog *dialog) {
        // The prompt shows Greek text on Cancel and "OK" on the OK button.
        EXPECT_EQ(dialog->okButtonText(), QString("OK"));
        EXPECT_EQ(dialog->cancelButtonText(), QString::fromUtf8("Άκυρο"));
        dialog->setTextValue("2005");
        dialog->accept();
    });
    QString value = "2003";
    EXPECT_TRUE(InputQuery("Περίοδος", "Έτος", value));
    EXPECT_EQ(value, QString("2005"));

    // Rejecting the prompt makes InputBox return the offered text.
    WhenShown<QInputDialog>([](QInputDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(InputBox("Περίοδος", "Έτος", "2003"), QString("2003"));
}

} // namespace
