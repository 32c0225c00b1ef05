/*
 * Tests the program-folders dialog against the registry. Opening it fills the first three edits
 * from the "Options" section of the directories key, by program name. OK writes exactly those
 * three values back as typed. Cancel and reject write nothing. Its help context maps to a numbered
 * page under the program home, and a missing page only produces a message.
 */
#include "app/dir_options1_dlg.h"
#include "app/help_topic.h"
#include "platform/core/message_recorder.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tav::app;

namespace {

// The key the dialog reads and writes. Each folder is a value in its "Options" section, named
// after a program.
const char *const kKey = "Software\\Tavrolin\\Directories";

TEST(DirOptions1DlgTest, AFreshRegistryShowsTheProgramFolderOnly)
{
    TDirOptions1Dlg dialog;
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), QString("ΚΑΤΑΛΟΓΟΙ ΕΦΑΡΜΟΓΩΝ"));
    EXPECT_EQ(dialog.GroupBox1->title(), QString("ΚΑΤΑΛΟΓΟΙ ΕΦΑΡΜΟΓΩΝ"));
    EXPECT_EQ(dialog.BtnOk->text(), QString("&ΟΚ"));
    EXPECT_EQ(dialog.BtnCancel->text(), QString("ΑΚΥΡΟ"));
    EXPECT_EQ(dialog.BtnHelp->text(), QString("ΒΟΗ&ΘΕΙΑ"));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(215, 207, 179));
    // The loop runs up to RowCount, so this array must hold at least RowCount entries. The last
    // three rows carry a dash.
    const char *labels[] = {"Drumlane.exe", "Tavrolin.exe", "Velmistor.exe", "-", "-", "-"};
    for (int row = 0; row < TDirOptions1Dlg::RowCount; ++row)
        EXPECT_EQ(dialog.Labels[row]->text(), QString(labels[row]));

    EXPECT_TRUE(dialog.Edit1->text().isEmpty());
    // On an empty registry only the second row is filled, with the program home written without a
    // trailing slash.
    EXPECT_EQ(dialog.Edit2->text(), CurrentTestFolders().ProgramHome());
    EXPECT_FALSE(dialog.Edit2->text().endsWith('/'));
    EXPECT_TRUE(dialog.Edit3->text().isEmpty());
    dialog.reject();
}

TEST(DirOptions1DlgTest, OkStoresTheThreeFoldersAsTypedAndTheNextShowingReadsThemBack)
{
    {
        TDirOptions1Dlg dialog;
        dialog.open();
        dialog.Edit1->setText("/opt/Drumlane");
        // The surrounding spaces show that OK stores the text unchecked and untrimmed.
        dialog.Edit2->setText("  not checked ");
        dialog.Edit3->setText("");
        // The fourth row is not stored. The next showing finds it empty and the section lists
        // three names.
        dialog.Edit4->setText("/kept/in/the/edit/only");
        dialog.BtnOk->click();
        EXPECT_EQ(dialog.result(), mrOk);
        EXPECT_FALSE(dialog.isVisible());
    }
    // The key name differs in case from kKey, yet the values OK wrote are found. This check
    // depends on key names matching regardless of case.
    const TRegIniFile directories("Software\\TAVROLIN\\Directories");
    EXPECT_EQ(directories.ReadString("Options", "Drumlane", "?"), QString("/opt/Drumlane"));
    EXPECT_EQ(directories.ReadString("Options", "Tavrolin", "?"), QString("  not checked "));
    EXPECT_TRUE(directories.ValueExists("Options", "Velmistor"));
    EXPECT_EQ(directories.ReadString("Options", "Velmistor", "?"), QString());
    EXPECT_EQ(directories.ReadSection("Options"), QStringList({"Drumlane", "Tavrolin", "Velmistor"}));

    TDirOptions1Dlg again;
    again.open();
    EXPECT_EQ(again.Edit1->text(), QString("/opt/Drumlane"));
    EXPECT_EQ(again.Edit2->text(), QString("  not checked "));
    EXPECT_EQ(again.Edit3->text(), QString());
    EXPECT_TRUE(again.Edit4->text().isEmpty());
    again.reject();
}

TEST(DirOptions1DlgTest, CancelWritesNothing)
{
    TRegIniFile(kKey).WriteString("Options", "Drumlane", "/before");
    TDirOptions1Dlg dialog;
    dialog.open();
    EXPECT_EQ(dialog.Edit1->text(), QString("/before"));
    dialog.Edit1->setText("/after");
    dialog.Edit3->setText("/velmistor");
    dialog.BtnCancel->click();
    EXPECT_EQ(dialog.result(), mrCancel);
    const TRegIniFile directories(kKey);
    EXPECT_EQ(directories.ReadString("Options", "Drumlane", "?"), QString("/before"));
    // Cancel stores no row at all, not even the second row that the dialog had prefilled.
    EXPECT_FALSE(directories.ValueExists("Options", "Tavrolin"));
    EXPECT_FALSE(directories.ValueExists("Options", "Velmistor"));

    // Opening the same dialog again rereads the registry, so the edits show "/before" again and
    // not the cancelled "/after".
    dialog.open();
    dialog.Edit1->setText("/escaped");
    dialog.reject(); // Escape or the window's close button
    EXPECT_EQ(dialog.result(), mrCancel);
    EXPECT_EQ(TRegIniFile(kKey).ReadString("Options", "Drumlane", "?"), QString("/before"));
}

TEST(DirOptions1DlgTest, HelpIsTopicThreeOfTheProgramsHelpPages)
{
    EXPECT_EQ(int(TDirOptions1Dlg::HelpContext), 3);
    EXPECT_EQ(HelpTopicFile(THelpContext::ProgramFolders),
              CurrentTestFolders().ProgramHome() + "/help/3.html");
    EXPECT_EQ(HelpTopicFile(THelpContext::Contents), CurrentTestFolders().ProgramHome() + "/help/9999.html");
    MessageRecorder messages;
    ShowHelpTopic(THelpContext::ProgramFolders);
    EXPECT_EQ(messages.Texts(),
              QStringList{"Δεν είναι δυνατό το άνοιγμα:\n" + CurrentTestFolders().ProgramHome() +
                          "/help/3.html\nΤο αρχείο δεν υπάρχει."})
        << "a missing page opens nothing and says so";
}

} // namespace
