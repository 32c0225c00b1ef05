/*
 * Checks TStyButton's defaults and its behaviour inside a window. It covers clicks with a modal
 * result, drop-down menus, repeated clicks driven by the application's timer pool, double clicks,
 * flat-look drawing, glyph colouring and image lists, the font rule for turned captions, and
 * reading and writing designs by property name. Enter and Leave send hover events straight to a
 * widget, so the hot state can be set without a real mouse. FixedSizeFontFamily registers, once
 * per run, an in-memory bitmap font that has only one size.
 */
#include "controls/styled/sty_application.h"
#include "controls/styled/sty_button.h"
#include "controls/styled/sty_captions.h"
#include "controls/styled/sty_draw_text.h"
#include "controls/styled/sty_image_list.h"
#include "controls/styled/sty_image_lists.h"
#include "controls/styled/sty_layout.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace tav::styled;

namespace {

// A font that comes in one fixed size only, made here so that no installed font is needed: eight
// pixels high, one character.
QString FixedSizeFontFamily()
{
    // The static is initialised on the first call only, so the font is added to the database once,
    // however many tests ask for it.
    static const QString family = [] {
        // The text is a hand-built font in BDF form with a single glyph and a single size.
        QByteArray bdf = "STARTFONT 2.1\n"
                         "FONT -tavrolin-TavFixed-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1\n"
                         "SIZE 8 75 75\n"
                         "FONTBOUNDINGBOX 8 8 0 0\n"
                         "STARTPROPERTIES 3\n"
                         "FAMILY_NAME \"TavFixed\"\n"
                         "FONT_ASCENT 8\n"
                         "FONT_DESCENT 0\n"
                         "ENDPROPERTIES\n"
                         "CHARS 1\n"
                         "STARTCHAR A\n"
                         "ENCODING 65\n"
                         "SWIDTH 1000 0\n"
                         "DWIDTH 8 0\n"
                         "BBX 8 8 0 0\n"
                         "BITMAP\n";
        for (const char *row : {"FF", "81", "81", "81", "81", "81", "81", "FF"})
            bdf += QByteArray(row) + '\n';
        bdf += "ENDCHAR\nENDFONT\n";
        // When the data cannot be loaded, the id is -1 and its family list is empty, so the
        // function returns an empty string, which the caller's assert catches.
        const int id = QFontDatabase::addApplicationFontFromData(bdf);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

void Enter(QWidget &widget)
{
    // QEnterEvent takes local, window and global positions; (5,5) lies inside a button of the
    // default 75×25 size.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&widget, &event);
}

void Leave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(StyButton, StartsWithItsDefaults)
{
    TStyButton button;
    EXPECT_EQ(button.size(), QSize(75, 25));
    EXPECT_TRUE(button.HideHint());
    EXPECT_TRUE(button.UseCaption());
    EXPECT_EQ(button.NumGlyphs(), 1);
    EXPECT_FALSE(button.RepeatedClick());
    EXPECT_EQ(button.RepeatingInterval(), 100);
    EXPECT_EQ(button.RepeatingDelay(), 500);
    EXPECT_EQ(button.ExtStyle(), ubsAutoDetect);
    EXPECT_EQ(button.DrawState(), 0);
    // A RepeatTimer of 0 means no repeat timer is held; the press tests below see it become
    // nonzero.
    EXPECT_EQ(button.RepeatTimer(), 0);
    EXPECT_FALSE(button.Hot());
    EXPECT_EQ(button.ModalResult(), 0);
}

TEST(StyButton, AClickWithAModalResultRunsOnClickAndThenEndsTheDialog)
{
    QDialog dialog;
    TStyButton button(&dialog);
    button.setText(QStringLiteral("&Εντάξει"));
    // With modal result 1, a click ends the owning dialog with result 1.
    button.SetModalResult(1);
    int clicks = 0;
    button.OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, &button);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog ends only after the handler";
        ++clicks;
    };
    // open() shows the dialog and returns at once, without a nested event loop, so the test
    // carries on with the dialog on screen.
    dialog.open();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
}

TEST(StyButton, ADropDownMenuOpensAfterOnClickAndTheDialogStays)
{
    QDialog dialog;
    dialog.resize(300, 200);
    TStyButton button(&dialog);
    button.move(20, 30);
    button.SetModalResult(1);
    // The indent moves the menu 5 pixels right of the button's left edge, directly below the
    // button, as the position check expects.
    button.SetDropDownIndent(5);
    QMenu menu;
    menu.addAction(QStringLiteral("Εκτύπωση"));
    button.SetDropDownMenu(&menu);
    QStringList steps;
    button.OnClick = [&](QObject *) { steps << QStringLiteral("click"); };
    button.OnDropDown = [&](QObject *) {
        EXPECT_TRUE(button.Dropping());
        EXPECT_TRUE(button.isDown());
        steps << QStringLiteral("drop down");
    };
    QPoint shownAt;
    // aboutToShow records the step and then closes the menu on the next event loop pass, after its
    // position is set, so the menu's own loop returns control to the test.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        steps << QStringLiteral("menu");
        QTimer::singleShot(0, &menu, [&] {
            shownAt = menu.pos();
            menu.close();
        });
    });
    dialog.open();
    QTest::mouseClick(&button, Qt::LeftButton);
    // The order is OnClick, then OnDropDown while the button is held down, then the menu; with a
    // menu the modal result is not applied, and the dialog stays open.
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("click"), QStringLiteral("drop down"), QStringLiteral("menu")}));
    EXPECT_EQ(shownAt, button.mapToGlobal(QPoint(5, button.height())));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(button.Dropping());
    EXPECT_FALSE(button.isDown());

    // Removing the menu and its connections turns the button back into a plain modal-result
    // button, so the next click ends the dialog with result 1.
    menu.close();
    QObject::disconnect(&menu, nullptr, nullptr, nullptr);
    button.SetDropDownMenu(nullptr);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 1);
}

TEST(StyButton, ATurnedCaptionNeedsAScalableFont)
{
    const QString fixed = FixedSizeFontFamily();
    ASSERT_FALSE(fixed.isEmpty());
    ASSERT_FALSE(IsTrueTypeFont(QFont(fixed)));

    TStyButton button;
    button.setFont(QFont(fixed));
    // The fixed font cannot be turned, so setting 90 degrees switches the button to the scalable
    // family checked next; setting the fixed font again drops the angle back to 0.
    button.FontFX()->SetAngle(90);
    EXPECT_EQ(button.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(button.FontFX()->Angle(), 90);

    button.setFont(QFont(fixed));
    EXPECT_EQ(button.FontFX()->Angle(), 0);
}

TEST(StyButton, AnOlderDesignsStyleIsReadAsTheLookAndNeverWritten)
{
    struct Case
    {
        const char *style;
        TStyUserButtonStyle look;
    };
    // nbsWin40 and nbsWin31 map to their matching looks, and any other old value maps to ubsFlat.
    // Setting ubsFlat first makes the two Win cases show a real change.
    const Case cases[] = {{"nbsWin40", ubsWin40}, {"nbsWin31", ubsWin31}, {"nbsOther", ubsFlat}};
    for (const Case &test : cases) {
        TStyButton button;
        button.SetExtStyle(ubsFlat);
        ReadDesign(button, {{{QStringLiteral("Caption"), QStringLiteral("Πίσω")},
                             {QStringLiteral("Style"), QString::fromLatin1(test.style)}}});
        EXPECT_EQ(button.ExtStyle(), test.look) << test.style;
        EXPECT_EQ(button.text(), QStringLiteral("Πίσω"));
        // Writing the design stores only ExtStyle, under its enum key name; the old Style name is
        // never written back.
        const TStyDesign design = WriteDesign(button);
        EXPECT_FALSE(design.Has(QStringLiteral("Style")));
        EXPECT_EQ(design.Value(QStringLiteral("ExtStyle")).toString(),
                  QString::fromLatin1(QMetaEnum::fromType<TStyUserButtonStyle>().valueToKey(test.look)));
    }
}

TEST(StyButton, AHeldButtonClicksAgainOnThePoolsTicks)
{
    QWidget form;
    TStyButton button(&form);
    button.SetRepeatedClick(true);
    form.show();
    int clicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };
    TStyTimerPool &pool = StyApplication().TimerPool();
    // Ticks of the pool until a total time in milliseconds.
    int elapsed = 0;
    // Advances elapsed in steps of TickInterval and ticks the pool once per step, so time is
    // simulated without waiting. elapsed keeps its value across calls, so each call continues from
    // the last.
    const auto runUntil = [&](int milliseconds) {
        for (; elapsed < milliseconds; elapsed += TStyApplication::TickInterval)
            pool.TimerTick();
    };

    // Enter makes the button hot before it is pressed.
    Enter(button);
    QTest::mousePress(&button, Qt::LeftButton);
    ASSERT_NE(button.RepeatTimer(), 0);
    // With a 500 ms delay and a 100 ms interval, as in the defaults test, there is no click at 450
    // ms, the first comes at 500, and more follow at 600 and 700.
    const std::vector<std::pair<int, int>> timeline = {{450, 0}, {500, 1}, {550, 1}, {600, 2}, {700, 3}};
    for (const auto &[milliseconds, expected] : timeline) {
        runUntil(milliseconds);
        EXPECT_EQ(clicks, expected) << milliseconds << " ms";
    }
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 4) << "the release is a click of its own";
    EXPECT_EQ(button.RepeatTimer(), 0);
    // After the release, the timer is gone, so further ticks up to 1500 ms add no clicks.
    runUntil(1500);
    EXPECT_EQ(clicks, 4);

    QTest::mousePress(&button, Qt::LeftButton);
    const std::uint16_t timer = button.RepeatTimer();
    ASSERT_NE(timer, 0);
    // Hiding a button that is held down frees its timer in the pool and clears Hot, and no click
    // follows.
    button.hide();
    EXPECT_EQ(button.RepeatTimer(), 0);
    EXPECT_EQ(StyApplication().GetTimer(timer), nullptr);
    EXPECT_FALSE(button.Hot());
    runUntil(3000);
    EXPECT_EQ(clicks, 4);
}

TEST(StyButton, ADoubleClickIsTwoPresses)
{
    TStyButton button;
    button.show();
    int clicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };
    const QPoint at(10, 10);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // Releases carry no held buttons, while the press and the double click carry the left
        // button.
        QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &event);
    }
    // The double-click event acts as a second press, so the release after it makes the second
    // click.
    EXPECT_EQ(clicks, 2);
}

TEST(StyButton, TheFlatLookShowsAFrameOnlyUnderTheMouse)
{
    QWidget form;
    form.resize(200, 100);
    TStyButton button(&form);
    button.setFocusPolicy(Qt::NoFocus);
    button.SetExtStyle(ubsFlat);
    const QColor face(90, 160, 60);
    button.SetColor(face);
    form.show();
    // Grabs the button afresh and reads its top-left and bottom-right pixels.
    const auto corners = [&] {
        const QImage picture = button.grab().toImage();
        return std::pair(picture.pixelColor(0, 0),
                         picture.pixelColor(button.width() - 1, button.height() - 1));
    };

    // While the mouse is not over it, the flat button's corners show only its face colour.
    const auto [plainTopLeft, plainBottomRight] = corners();
    EXPECT_EQ(plainTopLeft, face);
    EXPECT_EQ(plainBottomRight, face);

    Enter(button);
    const auto [hotTopLeft, hotBottomRight] = corners();
    EXPECT_EQ(button.DrawState(), dsHot);
    EXPECT_NE(hotTopLeft, face);
    EXPECT_GT(hotTopLeft.lightness(), hotBottomRight.lightness()) << "raised: light above, dark below";

    // setDown draws the pressed state even while the button is hot.
    button.setDown(true);
    const auto [downTopLeft, downBottomRight] = corners();
    EXPECT_EQ(button.DrawState(), dsPressed);
    EXPECT_LT(downTopLeft.lightness(), downBottomRight.lightness()) << "sunken: dark above, light below";

    button.setDown(false);
    // After the release and Leave, the frame is gone and the corner shows the face colour again.
    Leave(button);
    EXPECT_EQ(corners().first, face);
    EXPECT_EQ(button.DrawState(), dsNormal);
}

TEST(StyButton, TheLookDecidesWhetherTheGlyphIsGreyUntilHot)
{
    // ubsFlatUnColored, ubsNavigator and ubsExplorer draw the glyph grey, while ubsFlat,
    // ubsExplorerColored and ubsWinXP keep its colours.
    const std::pair<TStyUserButtonStyle, bool> cases[] = {{ubsFlatUnColored, true},    {ubsNavigator, true},
                                                          {ubsExplorer, true},         {ubsFlat, false},
                                                          {ubsExplorerColored, false}, {ubsWinXP, false}};
    for (const auto &[look, grey] : cases) {
        TStyButton button;
        button.SetExtStyle(look);
        EXPECT_EQ(button.GlyphObject().UnColored(), grey) << look;
    }
}

TEST(StyButton, TheGlyphComesFromTheImageListUntilOneIsGiven)
{
    TStyImageList list;
    TStyImageListItem *strip = list.Strips(list.Add());
    strip->SetWidth(16);
    strip->SetHeight(16);
    // Two blank 16×16 images in one strip; by default the button shows the first.
    strip->AddBlank();
    strip->AddBlank();
    TStyButton button;
    button.SetImageList(&list);
    EXPECT_EQ(button.Glyph().size(), QSize(16, 16));

    // Negative indexes are clamped to 0.
    button.SetImageIndex(-1);
    button.SetListIndex(-3);
    EXPECT_EQ(button.ImageIndex(), 0);
    EXPECT_EQ(button.ListIndex(), 0);
    // Index 5 has no image in a strip of two, so the glyph is null.
    button.SetImageIndex(5);
    EXPECT_TRUE(button.Glyph().isNull());

    QImage own(32, 16, QImage::Format_BGR888);
    own.fill(Qt::red);
    // Giving a glyph directly unlinks the image list; the 32-wide, 16-high picture is counted as
    // two glyphs, and the glyph is written into the design.
    button.SetGlyph(own);
    EXPECT_EQ(button.ImageList(), nullptr);
    EXPECT_EQ(button.NumGlyphs(), 2);
    EXPECT_TRUE(WriteDesign(button).Has(QStringLiteral("Glyph")));
}

} // namespace

namespace {

TEST(StyButton, TheNamesEveryControlPublishesAreSetByNameAndWrittenAlone)
{
    QWidget form;
    // This is the font the button takes back once ParentFont is read as true.
    form.setFont(QFont("DejaVu Sans", 9));
    QPushButton first(&form);
    TStyButton button(&form);
    QPushButton last(&form);
    const QFont arial("Liberation Sans", 11);
    // Reading Font turns ParentFont off, as checked below, even though the design does not name
    // ParentFont.
    ReadDesign(button, {{{"Cancel", true},
                         {"Enabled", false},
                         {"Font", arial},
                         {"ParentColor", false},
                         {"ParentShowHint", false},
                         {"ShowHint", true},
                         {"TabOrder", 0},
                         {"TabStop", false},
                         {"Visible", false}}});
    EXPECT_TRUE(button.Cancel());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.font().family(), arial.family());
    EXPECT_FALSE(button.ParentFont());
    EXPECT_FALSE(button.ParentColor());
    EXPECT_TRUE(button.ShowHint());
    EXPECT_EQ(button.TabOrder(), 0);
    EXPECT_FALSE(button.TabStop());
    EXPECT_FALSE(button.Visible());

    // Reading ParentFont as true later makes the button take the form's font again.
    ReadDesign(button, {{{"ParentFont", true}}});
    EXPECT_EQ(button.font().family(), form.font().family());
    EXPECT_TRUE(button.ParentFont());

    const TStyDesign design = WriteDesign(button);
    // Every published name, Caption included, appears in the written design.
    for (const char *published : {"Cancel", "Enabled", "Font", "ParentColor", "ParentFont", "ParentShowHint",
                                  "ShowHint", "TabOrder", "TabStop", "Visible", "Caption"})
        EXPECT_TRUE(design.Has(QString::fromLatin1(published))) << published;
    // Every written name starts with an upper-case letter; a lower-case name would be one of the
    // toolkit's own properties.
    for (const auto &[name, value] : design.values)
        EXPECT_TRUE(name.at(0).isUpper()) << name.toStdString() << " is the toolkit's, not published";
}

TEST(StyButton, EscapeInItsWindowClicksTheCancelButton)
{
    QDialog form;
    TStyButton button(&form);
    QLineEdit edit(&form);
    button.SetCancel(true);
    button.SetModalResult(2);
    int clicks = 0;
    button.OnClick = [&clicks](QObject *) { ++clicks; };
    form.show();
    // The window must be exposed before it is activated and the edit is given focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    edit.setFocus();
    // Escape is pressed in the line edit, not on the button, yet it clicks the Cancel button,
    // whose modal result 2 becomes the form's result.
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.result(), 2);
}

} // namespace
