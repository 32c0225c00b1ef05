/*
 * Tests DiskInDrive, DriveFolder and FirstRemovableVolume. These map drive letters to folders
 * written under Drives in the Directories settings, and take the user's removable volumes as a
 * fallback. SetUp installs a hook that counts the beeps a failed check makes.
 */
#include "platform/core/drive.h"
#include "platform/core/registry.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

int beeps = 0;

void CountBeep()
{
    ++beeps;
}

class Drive : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is reset and CountBeep installed before each test; TearDown removes the hook
        // so nothing later counts here.
        beeps = 0;
        SetBeepFunction(CountBeep);
    }
    void TearDown() override { SetBeepFunction(nullptr); }

    static void MapDrive(const char *letter, const QString &folder)
    {
        TRegIniFile("Software\\Tavrolin\\Directories").WriteString("Drives", letter, folder);
    }
};

} // namespace

TEST_F(Drive, AFolderWithFilesOrAMountPointHoldsAMedium)
{
    const QString floppy = CurrentTestFolders().Root() + "/floppy";
    QDir().mkpath(floppy);
    QFile file(floppy + "/1_20030105_20030112.kup");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    MapDrive("A", floppy);
    // B maps to the root folder, a mount point, which holds a medium whatever it contains.
    MapDrive("B", "/");

    EXPECT_TRUE(DiskInDrive('A'));
    // The drive letter is accepted in either case.
    EXPECT_TRUE(DiskInDrive('a'));
    EXPECT_TRUE(DiskInDrive('B'));
    EXPECT_EQ(beeps, 0);
}

TEST_F(Drive, AnEmptyFolderIsAnEmptyDisk)
{
    const QString empty = CurrentTestFolders().Root() + "/empty";
    QDir().mkpath(empty);
    MapDrive("A", empty);
    // An empty folder still counts as a disk in the drive, and nothing beeps.
    EXPECT_TRUE(DiskInDrive('A'));
    EXPECT_EQ(beeps, 0);
}

TEST_F(Drive, NoFolderOrNoMappingBeepsOnceAndGivesFalse)
{
    MapDrive("A", CurrentTestFolders().Root() + "/absent");
    MapDrive("B", CurrentTestFolders().Root() + "/absent");

    // A and B map to a folder that does not exist and C has no mapping at all. Each gives false
    // with exactly one beep, counted afresh for each letter.
    for (const char letter : {'A', 'B', 'C'}) {
        beeps = 0;
        EXPECT_FALSE(DiskInDrive(letter)) << letter;
        EXPECT_EQ(beeps, 1) << letter;
    }
}

TEST_F(Drive, DriveAIsTheSetFolderElseTheFirstRemovableVolumeOfTheUser)
{
    const struct
    {
        QStringList mounted;
        const char *user;
        const char *volume;
    } cases[] = {
        {{"/", "/boot", "/media/anna/USB2", "/media/anna/USB1"}, "anna", "/media/anna/USB1"},
        {{"/", "/run/media/anna/KEY"}, "anna", "/run/media/anna/KEY"},
        {{"/media/bob/KEY", "/media/anna"}, "anna", ""},
        {{"/media/annabel/KEY"}, "anna", ""},
        {{"/media/anna/KEY"}, "", ""},
    };
    // USB1 is chosen though USB2 is listed first, and /run/media counts too. The user folder
    // itself, another user's folder, a longer name that only begins with the user's name, and an
    // empty user all give nothing.
    for (const auto &c : cases)
        EXPECT_EQ(FirstRemovableVolume(c.mounted, c.user), QString(c.volume)) << c.volume;

    MapDrive("A", "/media/floppy");
    // DriveFolder ignores case and gives an empty string for an unmapped letter.
    EXPECT_EQ(DriveFolder('a'), "/media/floppy");
    EXPECT_EQ(DriveFolder('C'), "");
}
