/*
 * Drives the grid's print preview dialog by keyboard and mouse, and checks both what the dialog
 * shows and what it writes back to the grid's print options. The fixture builds a four-column,
 * 120-row grid with titles in row 0 and a print range of rows 1 to 119. It points the printer at a
 * PDF in the test folder, so printing writes a file instead of reaching a device. WithPreview
 * presses Ctrl+P and lets a scripted modal runner hand the shown preview dialog to each test's
 * script. The destructor clears the printer's output file again.
 */
#include "controls/formulagrid/fg_string_grid.h"
#include "controls/formulagrid/fg_string_grid_preview_form.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class PreviewTest : public testing::Test
{
protected:
    // Members are declared as messages, pdf, grid, so pdf already holds its path when the
    // constructor body passes it to the printer.
    PreviewTest() : pdf(CurrentTestFolders().Root() + "/preview.pdf")
    {
        Printer().SetOutputFileName(pdf);
        grid.PrintOptions()->FromRow = 1;
        grid.PrintOptions()->ToRow = 119;
        grid.SetColCount(4);
        grid.SetRowCount(120);
        // Column 0 gets no text; columns 1 to 3 get titles T1 to T3 in row 0 and texts such as
        // r5c2 (row 5, column 2) below, which later checks search for.
        for (int col = 1; col < 4; ++col) {
            grid.SetCell(col, 0, QString("T%1").arg(col));
            for (int row = 1; row < 120; ++row)
                grid.SetCell(col, row, QString("r%1c%2").arg(row).arg(col));
        }
        grid.resize(500, 300);
        grid.show();
    }
    // Clearing the output name after each test keeps a later test from writing into this test's
    // PDF.
    ~PreviewTest() override { Printer().SetOutputFileName(QString()); }

    // Opens the preview with Ctrl+P and works it with the script while it is up.
    void WithPreview(const std::function<void(TfgStringGridPreviewF &)> &script)
    {
        // The runner is called for each modal dialog the key press opens; a dialog that is not the
        // preview is left to the runner untouched, and every call returns 0 as the result.
        ScriptedModalRunner runner([&](QDialog &shown) {
            if (auto *preview = dynamic_cast<TfgStringGridPreviewF *>(&shown))
                script(*preview);
            return 0;
        });
        QTest::keyClick(&grid, Qt::Key_P, Qt::ControlModifier);
        // An ASSERT here ends only this helper; a count of zero means Ctrl+P opened no dialog and
        // the script never ran.
        ASSERT_GE(runner.RunCount(), 1);
    }

    static void Select(QListWidget *list, const QString &text)
    {
        // value(0) yields a null pointer when no item has exactly this text, and the assert turns
        // that into a failure rather than a crash.
        QListWidgetItem *item = list->findItems(text, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport at the
        // item's centre, as a user's click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // Clicks a check box on its box, not on the empty room beside its text.
    static void Tick(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    static bool IsBlank(const QImage &image)
    {
        // Samples only even x and even y, a quarter of the pixels; the first non-white sample ends
        // the scan with false.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    MessageRecorder messages;
    QString pdf;
    TfgStringGrid grid;
};

TEST_F(PreviewTest, OpensOnPageOneAndTitlesChangeTheImageOnlyWhenShownOrLive)
{
    // Before any preview no page is chosen: the first picture is a white page.
    WithPreview([&](TfgStringGridPreviewF &preview) { EXPECT_TRUE(IsBlank(preview.ShownImage())); });
    // Setting PreviewPage before opening makes the preview start on page 3; the test paints that
    // page itself to compare against.
    grid.PrintOptions()->PreviewPage = 3; // left from an earlier preview
    QImage third;
    grid.PaintPreviewPage(third);
    WithPreview([&](TfgStringGridPreviewF &preview) {
        EXPECT_EQ(preview.ShownImage(), third) << "the page chosen last is painted first";
        // btnshow repaints from page 1 and resets PreviewPage to 1, as the checks below confirm.
        QTest::mouseClick(preview.btnshow, Qt::LeftButton);
        const QImage first = preview.ShownImage();
        EXPECT_FALSE(IsBlank(first));
        EXPECT_NE(first, third);
        const int pages = grid.CountPreviewPages();
        EXPECT_GE(pages, 2);
        // The label reads "of N" and the page spin box is capped at the same N.
        EXPECT_EQ(preview.lblpages->text(), QString("of %1").arg(pages));
        EXPECT_EQ(preview.previewpage->maximum(), pages);
        EXPECT_EQ(grid.PrintOptions()->PreviewPage, 1);

        // Typing into Header updates PageTitle at once, but the shown image stays the same until
        // btnshow is pressed again.
        preview.Header->clear();
        QTest::keyClicks(preview.Header, "Standings");
        EXPECT_EQ(grid.PrintOptions()->PageTitle, "Standings");
        EXPECT_EQ(preview.ShownImage(), first);
        QTest::mouseClick(preview.btnshow, Qt::LeftButton);
        const QImage titled = preview.ShownImage();
        EXPECT_NE(titled, first);

        // Once cklive is ticked, each keystroke repaints, so typing " 2004" changes the image
        // without btnshow.
        Tick(preview.cklive);
        ASSERT_TRUE(preview.cklive->isChecked());
        QTest::keyClicks(preview.Header, " 2004");
        EXPECT_NE(preview.ShownImage(), titled);
        // Moving the spin box writes PreviewPage straight back to the options.
        preview.previewpage->setValue(2);
        EXPECT_EQ(grid.PrintOptions()->PreviewPage, 2);
        EXPECT_FALSE(IsBlank(preview.ShownImage()));

        // Selecting FooterText loads that item's current text into the Header edit, which here is
        // the default footer.
        Select(preview.Headers, "FooterText");
        EXPECT_EQ(preview.Header->text(), "date|time|page");
    });
}

TEST_F(PreviewTest, SizeItemsLimitTheMarginBox)
{
    WithPreview([&](TfgStringGridPreviewF &preview) {
        // A size item gives the box a range of 6 to 72, and a margin item gives it 0 to 400; the
        // box shows the selected item's value, such as 10 for the header size.
        Select(preview.Margins, "HeaderSize");
        EXPECT_EQ(preview.Margin->minimum(), 6);
        EXPECT_EQ(preview.Margin->maximum(), 72);
        EXPECT_EQ(preview.Margin->value(), 10);
        Select(preview.Margins, "MarginTop");
        EXPECT_EQ(preview.Margin->minimum(), 0);
        EXPECT_EQ(preview.Margin->maximum(), 400);
        EXPECT_EQ(grid.PrintOptions()->MarginTop, 0);
        EXPECT_EQ(grid.PrintOptions()->HeaderSize, 10);
        // The value goes to the item selected now, MarginTop, not to HeaderSize, which was
        // selected first.
        preview.Margin->setValue(25);
        EXPECT_EQ(grid.PrintOptions()->MarginTop, 25);
        // Ticking ckborders sets the single-line border style.
        Tick(preview.ckborders);
        EXPECT_EQ(grid.PrintOptions()->BorderStyle, TPrintOptions::bsSingle);
    });
}

TEST_F(PreviewTest, ClicksZoomInUntilFullSize)
{
    WithPreview([&](TfgStringGridPreviewF &preview) {
        const int full = preview.PrintImage.width();
        QImage half(full / 2, preview.PrintImage.height() / 2, QImage::Format_RGB888);
        half.fill(Qt::white);
        // A half-width white page makes the zoom start at 50% of the print image's width.
        preview.ShowImage(half);
        // Each click scales by 1.25: 0.5 becomes 0.625, then 0.78125, then 0.9765625; the next
        // step, 1.2207, would pass full size, so the zoom stops at 1 and stays there.
        const double expected[] = {0.625, 0.78125, 0.9765625, 1, 1};
        double shown = double(full / 2);
        for (double share : expected) {
            QTest::mouseClick(preview.PreviewImage, Qt::LeftButton);
            // Each step rounds to whole pixels, so the share drifts by a pixel at most per step.
            shown = share == 1 ? full : std::round(shown / 0.8);
            EXPECT_NEAR(preview.ShownImage().width(), share * full, 3) << share;
            EXPECT_EQ(preview.ShownImage().width(), int(shown)) << share;
        }
        // btnfull fits the image to the scroll box's viewport width instead of the print width.
        QTest::mouseClick(preview.btnfull, Qt::LeftButton);
        EXPECT_EQ(preview.ShownImage().width(), preview.ScrollBox1->viewport()->width());
    });
}

TEST_F(PreviewTest, ALogoIsTakenOnlyWhileTheLogoItemIsSelected)
{
    const QString logo = CurrentTestFolders().Root() + "/logo.bmp";
    QImage picture(30, 20, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    // One runner serves both dialogs: a file dialog gets logo.bmp selected and is accepted, and
    // any other dialog is treated as the preview.
    ScriptedModalRunner runner([&](QDialog &shown) {
        if (auto *files = dynamic_cast<QFileDialog *>(&shown)) {
            files->selectFile(logo);
            static_cast<QDialog *>(files)->accept();
            return int(QDialog::Accepted);
        }
        auto &preview = static_cast<TfgStringGridPreviewF &>(shown);
        // While DateFormat is selected, btnpic leaves Logo empty and the date format at its
        // default.
        Select(preview.Headers, "DateFormat");
        QTest::mouseClick(preview.btnpic, Qt::LeftButton);
        EXPECT_EQ(grid.PrintOptions()->Logo, "");
        EXPECT_EQ(grid.PrintOptions()->DateFormat, "d-mmm-yyyy");
        Select(preview.Headers, "Logo");
        QTest::mouseClick(preview.btnpic, Qt::LeftButton);
        EXPECT_EQ(grid.PrintOptions()->Logo, logo);
        EXPECT_EQ(preview.Header->text(), logo);
        QTest::mouseClick(preview.btnshow, Qt::LeftButton);
        const QImage page = preview.ShownImage();
        // The logo is a red 30×20 bitmap, so pixel (5,5) lies inside it when it is drawn at the
        // page's top-left.
        EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::red)); // the logo at the top-left corner
        // btnprint writes the PDF; the check after the key click finds r119c3, the last row and
        // column of the range.
        QTest::mouseClick(preview.btnprint, Qt::LeftButton);
        return 0;
    });
    QTest::keyClick(&grid, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(PdfText(pdf).contains("r119c3"));
    // No message box was recorded during the whole run.
    EXPECT_EQ(messages.Count(), 0);
}

} // namespace
