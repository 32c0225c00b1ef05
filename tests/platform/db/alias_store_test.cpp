/*
 * Tests the alias store and its parameter texts, which keep each database alias as a section of a
 * settings file. They cover where the file lies, how aliases are written and matched by name, how
 * parameter texts split into entries and round-trip any folder name, and how line ends are
 * handled. Parameter texts that read more than one way, and store paths that are no regular file,
 * are expected to be refused with an EDatabaseError naming the reason.
 */
#include "platform/db/alias_store.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include "platform/db/db_errors.h"
#include "support/not_a_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(AliasStore, DefaultPathLiesInTheSettingsFolderUnlessTheEnvironmentSaysOtherwise)
{
    // With no override the path sits under the test environment's config folder; once the variable
    // is set, DefaultPath returns its value verbatim, so the path is looked up at each call.
    EXPECT_EQ(AliasStore::DefaultPath(), CurrentTestFolders().ConfigHome() + "/Tavrolin/dbengine.ini");
    qputenv("TAVROLIN_DBENGINE_CONFIG", "/tmp/elsewhere.ini");
    EXPECT_EQ(AliasStore::DefaultPath(), QString("/tmp/elsewhere.ini"));
}

TEST(AliasStore, WritesPlainSectionsWithValuesVerbatim)
{
    AliasStore store;
    // Add writes the file at once, as the read of Path() right after shows: a bracketed section
    // named after the alias, then TYPE and PARAMS lines and a blank line, with quotes, colons and
    // semicolons of the parameter text kept unchanged.
    ASSERT_TRUE(store.Add(
        {"Tavrolin", "PARADOX", "PATH:\"/d=1;x\";DEFAULT DRIVER:\"PARADOX\";ENABLE BCD:\"FALSE\""}));
    QFile file(store.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("[Tavrolin]\nTYPE=PARADOX\nPARAMS=PATH:\"/d=1;x\";DEFAULT DRIVER:\"PARADOX\";ENABLE "
                         "BCD:\"FALSE\"\n\n"));
}

TEST(AliasStore, NamesMatchWithoutCaseAndOtherAliasesSurviveChanges)
{
    AliasStore store;
    ASSERT_TRUE(store.Add({"First", "PARADOX", "PATH:\"/a\""}));
    ASSERT_TRUE(store.Add({"Second", "SQLITE", "DATABASE NAME:\"/b.sqlite\""}));
    // A name differing only in case counts as a duplicate; an empty name and one holding ']' are
    // refused, since the section line is written as the name in brackets.
    EXPECT_FALSE(store.Add({"FIRST", "PARADOX", "PATH:\"/c\""}));
    EXPECT_FALSE(store.Add({"", "PARADOX", ""}));
    EXPECT_FALSE(store.Add({"Bad]Name", "PARADOX", ""}));
    EXPECT_TRUE(store.Exists("first"));
    EXPECT_FALSE(store.Delete("third"));
    // Delete and Find match names without case, while Names gives back the spelling stored at Add.
    EXPECT_TRUE(store.Delete("FIRST"));
    EXPECT_EQ(store.Names(), QStringList{"Second"});
    EXPECT_EQ(store.Find("second")->type, QString("SQLITE"));
}

TEST(AliasStore, ParameterTextSplitsIntoEntries)
{
    // A quoted value may hold ';' and backslashes, and names come back under upper case, so
    // "default driver" is read as DEFAULT DRIVER.
    const auto entries = ParseAliasParams("PATH:\"C:\\x;y\";default driver:\"PARADOX\";ENABLE BCD:\"FALSE\"");
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->value("PATH"), QString("C:\\x;y"));
    EXPECT_EQ(entries->value("DEFAULT DRIVER"), QString("PARADOX"));
    EXPECT_EQ(entries->value("ENABLE BCD"), QString("FALSE"));
    EXPECT_EQ(ParseAliasParams("SERVER NAME:\"/db\"")->value("SERVER NAME"), QString("/db"));
    EXPECT_TRUE(ParseAliasParams("")->isEmpty());
    // Texts written by hand or by older set-ups: values without quotes, spaces around entries.
    const auto loose = ParseAliasParams(" PATH:/a b ; DEFAULT DRIVER : \"PARADOX\" ;");
    ASSERT_TRUE(loose);
    // Spaces around the entry and its name go, but an unquoted value runs up to the ';' and keeps
    // its trailing space: " PATH:/a b ;" gives "/a b ".
    EXPECT_EQ(loose->value("PATH"), QString("/a b "));
    EXPECT_EQ(loose->value("DEFAULT DRIVER"), QString("PARADOX"));
}

TEST(AliasStore, EveryFolderNameReadsBackAsWritten)
{
    const QString folders[] = {
        "/home/u/My \"Data\"",
        "/home/u/\"",
        "/home/u/\"\"twice\"\"",
        "/home/u/a;b",
        "/home/u/a:b;DEFAULT DRIVER:\"DBASE\"",
        "/home/u/Data\r",
        "/home/u/Da\rta",
        "/home/u/Data  ",
        "  /home/u/Data",
        QString::fromUtf8("/home/Γιώργος/Δεδομένα ΑΕΚ"),
        "/home/u/[x]=y",
        "",
    };
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        AliasStore store;
        // AliasParamEntry quotes the value so that quotes, semicolons, carriage returns, edge
        // spaces, Greek letters and the empty folder all parse back to the same text.
        const QString params =
            AliasParamEntry("PATH", folder) + ';' + AliasParamEntry("DEFAULT DRIVER", "PARADOX");
        ASSERT_TRUE(store.Add({"Tavrolin", "PARADOX", params}));
        // A fresh AliasStore reads from disk, so the check goes through the written file rather
        // than the store just changed.
        const std::optional<AliasDefinition> alias = AliasStore().Find("Tavrolin");
        ASSERT_TRUE(alias);
        EXPECT_EQ(alias->params, params);
        EXPECT_EQ(AliasParams(*alias).value("PATH"), folder);
        EXPECT_EQ(AliasParams(*alias).value("DEFAULT DRIVER"), QString("PARADOX"));
        ASSERT_TRUE(store.Delete("Tavrolin"));
    }
}

TEST(AliasStore, ValuesKeepACarriageReturnAtTheirEnd)
{
    AliasStore store;
    // A carriage return ending a name, type or parameter text must survive, even though the CRLF
    // test below expects the one ending each line to be dropped.
    ASSERT_TRUE(store.Add({"First\r", "PARADOX\r", "PATH:/a\r"}));
    ASSERT_TRUE(store.Add({"Second", "SQLITE", "DATABASE NAME:\"/b.sqlite\""}));
    const std::optional<AliasDefinition> first = store.Find("First\r");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, QString("PARADOX\r"));
    EXPECT_EQ(first->params, QString("PATH:/a\r"));
    EXPECT_EQ(store.Find("second")->params, QString("DATABASE NAME:\"/b.sqlite\""));
    // A line break cannot be held on one line of the file, so Add fails and writes nothing.
    EXPECT_FALSE(store.Add({"Third", "PARADOX", "PATH:\"/a\nb\""})) << "a line break cannot be stored";
    EXPECT_FALSE(store.Exists("Third"));
}

TEST(AliasStore, AFileSavedWithCrLfLineEndsIsStillRead)
{
    QFile file(AliasStore::DefaultPath());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written by hand at the default path with CRLF line ends, then read by a fresh
    // store.
    file.write("[Tavrolin]\r\nTYPE=PARADOX\r\nPARAMS=PATH:\"/d\";DEFAULT DRIVER:\"PARADOX\"\r\n\r\n");
    file.close();
    const std::optional<AliasDefinition> alias = AliasStore().Find("tavrolin");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->type, QString("PARADOX"));
    EXPECT_EQ(AliasParams(*alias).value("PATH"), QString("/d"));
}

TEST(AliasStore, ParameterTextThatReadsMoreThanOneWayIsRefused)
{
    struct Case
    {
        const char *what;
        QString params;
    };
    const Case cases[] = {
        // What older set-ups wrote for a folder with quotes: cut at the quote, it named another folder.
        {"quote written verbatim", "PATH:\"/home/u/My \"Data\"\";DEFAULT DRIVER:\"PARADOX\""},
        {"quote at the end written verbatim", "PATH:\"/home/u/Data\"\";DEFAULT DRIVER:\"PARADOX\""},
        {"quote left open", "PATH:\"/home/u/Data"},
        {"text after the closing quote", "PATH:\"/home/u\"/Data;DEFAULT DRIVER:\"PARADOX\""},
        {"quote inside a value without quotes", "PATH:/home/u/\"Data\""},
        {"entry without a name", ":\"/home/u/Data\""},
        {"entry without a colon", "PATH:\"/home/u/Data\";garbage"},
        {"empty entry", "PATH:\"/a\";;DEFAULT DRIVER:\"PARADOX\""},
        {"name given twice", "PATH:\"/a\";path:\"/b\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each text must be refused both ways: the parser returns no value, and AliasParams throws
        // an error whose first line names the alias, followed by the text itself on its own line.
        EXPECT_FALSE(ParseAliasParams(c.params).has_value());
        try {
            AliasParams({"Tavrolin", "PARADOX", c.params});
            ADD_FAILURE() << "read a parameter text that reads more than one way";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.Message().startsWith(
                QString::fromUtf8("Οι παράμετροι του ψευδωνύμου Tavrolin δεν διαβάζονται με βεβαιότητα:\n") +
                c.params + '\n'))
                << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains("ormandel -Tavrolin"));
        }
    }
}

// A store that is there but is no file to read (a FIFO, whose opening would wait for a writer; a
// link to an endless device; a folder; a file larger than any store) is refused at once with its
// reason, by every reading and every change, and is left as it was: it never passes for an empty
// store that the next alias would be written over.
TEST(AliasStore, AStoreThatIsNoFileToReadIsRefusedAndLeftAsItWas)
{
    const QString path = AliasStore::DefaultPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QString notRegular = QString::fromUtf8("δεν είναι κανονικό αρχείο");
    struct TCase
    {
        const char *name;
        std::function<bool(const QString &)> make;
        QString reason;
    };
    // Every kind from kNotAFiles shares one reason; the oversized file is 2^20 + 1 = 1,048,577
    // bytes, one over the 1,048,576 named in its reason.
    std::vector<TCase> cases;
    for (const TNotAFile &kind : kNotAFiles)
        cases.push_back({kind.name, kind.make, notRegular});
    cases.push_back({"a file of more than a megabyte",
                     [](const QString &at) {
                         QFile file(at);
                         return file.open(QIODevice::WriteOnly) && file.resize((qint64(1) << 20) + 1);
                     },
                     QString::fromUtf8("έχει μέγεθος 1.048.577 bytes, περισσότερα από τα 1.048.576 bytes που "
                                       "δέχεται το πρόγραμμα")});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The path is cleared before each kind is made in its place, so no case sees what the last
        // one left.
        ClearPath(path);
        ASSERT_TRUE(c.make(path));
        const QFileInfo before(path);
        const QString message =
            QString::fromUtf8("Δεν διαβάζεται το αρχείο των ψευδωνύμων της βάσης δεδομένων %1 (%2)")
                .arg(path, c.reason);
        // Reading (Names, Exists) and changing (Add, Delete) must each throw the same message
        // naming the path and the reason.
        const std::function<void()> uses[] = {
            [] { AliasStore().Names(); },
            [] { AliasStore().Exists("Tavrolin"); },
            [] {
                AliasStore().Add({"Tavrolin", "PARADOX", "PATH:\"/d\""});
            },
            [] { AliasStore().Delete("Tavrolin"); },
        };
        for (const auto &use : uses) {
            try {
                use();
                ADD_FAILURE() << "the store was taken for one";
            } catch (const EDatabaseError &error) {
                EXPECT_EQ(error.Message(), message);
            }
        }
        const QFileInfo after(path);
        // Link, folder and size compared before and after show that no use replaced or emptied
        // what was there.
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
    }
}
