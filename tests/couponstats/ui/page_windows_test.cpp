/*
 * Checks that each of the eight first pages and analysis pages, made through its accessor, carries
 * its Greek caption and, once shown, opens maximised with its frame filling the screen's available
 * area; and that the score analysis page has no button whose text starts with "Σωσιμο". Each
 * window is closed after its case, so the next case starts with no other page open.
 */
#include "couponstats/ui/kupstat_forma_b_frm.h"
#include "couponstats/ui/kupstat_forma_o_frm.h"
#include "couponstats/ui/kupstat_frm.h"
#include "couponstats/ui/kupstat_next_forma_b_frm.h"
#include "couponstats/ui/kupstat_next_forma_o_frm.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/scorstat_forma_frm.h"
#include "couponstats/ui/scorstat_next_forma_frm.h"
#include "support/data_module_test_base.h"
#include "support/qstring_printer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

namespace {

using PageWindowsTest = ProgramDataModuleTest;

TEST_F(PageWindowsTest, EveryFirstPageAndAnalysisPageHasItsCaptionAndOpensMaximised)
{
    const struct
    {
        std::function<QDialog *()> window;
        const char *caption;
    } cases[] = {
        {[] { return KupstatFrm(); }, "ΕΙΔΙΚΗ ΑΝΑΛΥΣΗ"},
        {[] { return KupstatFormaBFrm(); }, "ΑΝΑΛΥΣΗ ΒΑΘΜΟΛΟΓΙΩΝ ΚΟΥΠΟΝΙΟΥ"},
        {[] { return KupstatFormaOFrm(); }, "ΑΝΑΛΥΣΗ OVER_UNDER ΚΟΥΠΟΝΙΟΥ"},
        {[] { return ScorStatFormaFrm(); }, "ΠΡΟΒΛΕΨΗ ΣΚΟΡ ΑΓΩΝΩΝ ΚΟΥΠΟΝΙΟΥ"},
        {[] { return Kupstat_NextFrm(); }, "ΣΤΑΤΙΣΤIΚΗ ΚΟΥΠΟΝΙΟΥ"},
        {[] { return Kupstat_NextFormaBFrm(); }, "ΑΝΑΛΥΣΗ ΒΑΘΜΟΛΟΓΙΩΝ ΚΟΥΠΟΝΙΟΥ"},
        {[] { return Kupstat_NextFormaOFrm(); }, "ΑΝΑΛΥΣΗ Over-Under ΚΟΥΠΟΝΙΟΥ"},
        {[] { return Scorstat_NextFormaFrm(); }, "ΑΝΑΛΥΣΗ ΣΚΟΡ ΚΟΥΠΟΝΙΟΥ"},
    };
    for (const auto &c : cases) {
        QDialog *window = c.window();
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        window->show();
        // Maximising a shown window can take effect through queued events, so pending events are
        // processed before its state and geometry are read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isMaximized());
        // frameGeometry includes the title bar and borders, so this equality means the whole
        // frame, not only the client area, covers the available screen area.
        EXPECT_EQ(window->frameGeometry(), window->screen()->availableGeometry());
        window->close();
    }
}

TEST_F(PageWindowsTest, TheScorePageOffersNoExportButton)
{
    // findChildren searches recursively, so a button nested in any panel of the page also fails
    // the check.
    for (const QAbstractButton *button : Scorstat_NextFormaFrm()->findChildren<QAbstractButton *>())
        EXPECT_FALSE(button->text().startsWith("Σωσιμο")) << button->text().toStdString();
}

} // namespace
