// The causes of failure that the system names in English, said in Greek.

#include "platform/core/failure_causes.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

TEST(FailureCauses, KnownErrnoValuesAreSaidInGreekAndOthersAreLeftToTheCaller)
{
    const struct
    {
        int errnum;
        const char *greek;
    } cases[] = {
        {ENOSPC, "ο δίσκος είναι γεμάτος"},
        {EROFS, "ο δίσκος ή ο φάκελος επιτρέπει μόνο ανάγνωση"},
        {EACCES, "δεν υπάρχει δικαίωμα πρόσβασης"},
        {ENOENT, "το αρχείο ή ο φάκελος δεν υπάρχει"},
        {ELOOP, "η διαδρομή περνά από συμβολικό σύνδεσμο που δεν ακολουθείται"},
        {EDOM, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrnoCauseText(c.errnum), QString::fromUtf8(c.greek)) << c.errnum;
}

// A file that fails with a system reason Qt words as the system does is told in Greek; a failure
// in Qt's own words keeps them.
TEST(FailureCauses, AFilesFailureIsToldInGreekWhenItIsAKnownSystemReason)
{
    const QString root = CurrentTestFolders().Root();
    QFile missing(root + "/absent/file.txt");
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileFailureText(missing), QString::fromUtf8("το αρχείο ή ο φάκελος δεν υπάρχει"));

    QFile plain(root + "/plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile underAFile(root + "/plain.txt/inner.txt");
    EXPECT_FALSE(underAFile.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileFailureText(underAFile), QString::fromUtf8("μέρος της διαδρομής δεν είναι φάκελος"));

    QFile unnamed;
    EXPECT_FALSE(unnamed.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileFailureText(unnamed), unnamed.errorString());
}
