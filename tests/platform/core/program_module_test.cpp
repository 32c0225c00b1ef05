#include "platform/core/program_module.h"

#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

// A module that is missing, or a file in its place that is none, is passed over with its reason;
// the next place that holds the module gives its entry.
TEST(ProgramModuleTest, TheFirstPlaceThatHoldsTheModuleGivesItsEntry)
{
    const QString built = QString::fromUtf8(TAVROLIN_HTTP_MODULE);
    QString failure;
    EXPECT_EQ(
        ProgramModuleEntry({QStringLiteral("/nowhere/tavrolin_http.so")}, "TavrolinHttpFunctions", &failure),
        nullptr);
    EXPECT_EQ(failure, QString::fromUtf8("λείπει το αρχείο tavrolin_http.so"));

    const QString foreign = CurrentTestFolders().Root() + QStringLiteral("/tavrolin_http.so");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a module");
    file.close();
    EXPECT_EQ(ProgramModuleEntry({foreign}, "TavrolinHttpFunctions", &failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());

    EXPECT_NE(ProgramModuleEntry({foreign, built}, "TavrolinHttpFunctions", &failure), nullptr);
    EXPECT_EQ(ProgramModuleEntry({built}, "NoSuchEntry", &failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());
}
