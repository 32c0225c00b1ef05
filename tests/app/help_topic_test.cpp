/*
 * Tests the help pages that ship under the ":/help" resource prefix, each named by its context's
 * number plus ".html", and their install into the program folder's help folder. InstallHelpPages
 * is expected to copy every shipped page there, and on a later run to leave a page already present
 * as it stands. The other tests read the shipped pages directly: their declared character set, the
 * absence of scripts, links that resolve to pages and anchors, the parts the main page covers, and
 * bold menu paths checked item by item against the menu bar of a freshly built TFrmMain.
 */
#include "app/help_topic.h"
#include "app/main_form.h"
#include "platform/core/paths.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace tav::app;

namespace {

// An unreadable or missing file yields an empty array, so the callers compare a missing page as
// empty content.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ShippedPage(const QString &name)
{
    return QStringLiteral(":/help/") + name;
}

// A context whose value is 9999 gives "9999.html", the same name the first test expects for the
// installed Contents page.
QString PageName(THelpContext context)
{
    return QString::number(int(context)) + QStringLiteral(".html");
}

// The targets of the page's anchors ("<a ... href=...>") and its anchor names (id attributes).
QStringList Attributes(const QString &page, const char *name)
{
    QStringList values;
    // The name must follow whitespace and its value must be double-quoted; for name "id", the text
    // ` id="top"` captures "top", while single-quoted or unquoted values are not collected.
    const QRegularExpression attribute(QStringLiteral(R"re(\s%1="([^"]*)")re").arg(QLatin1String(name)));
    for (const QRegularExpressionMatch &match : attribute.globalMatch(page))
        values.append(match.captured(1));
    return values;
}

} // namespace

TEST(HelpTopic, TheShippedPagesAreInstalledOnceAndAUsersPageIsKept)
{
    // Pins the installed location to the help subfolder of the program folder, with Contents
    // stored as 9999.html.
    EXPECT_EQ(HelpTopicFile(THelpContext::Contents), ProgramFolder() + "/help/9999.html");
    ASSERT_TRUE(InstallHelpPages());
    for (THelpContext context : AllHelpContexts) {
        const QByteArray page = Contents(HelpTopicFile(context));
        EXPECT_TRUE(page.startsWith("<!DOCTYPE html>")) << int(context);
        EXPECT_TRUE(page.contains("Tavrolin")) << int(context);
    }

    const QString three = HelpTopicFile(THelpContext::ProgramFolders);
    // Removing the installed copy and writing a new file makes this page the user's own; the
    // second install must leave its bytes unchanged.
    QFile::remove(three);
    QFile own(three);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("own page");
    own.close();
    ASSERT_TRUE(InstallHelpPages());
    EXPECT_EQ(Contents(three), QByteArray("own page"));
}

// The contexts are those the windows can open (the context type admits no other), so a topic
// added for a window without its page fails here.
TEST(HelpTopic, EveryContextTheProgramOpensHasItsPage)
{
    ASSERT_TRUE(InstallHelpPages());
    for (THelpContext context : AllHelpContexts) {
        SCOPED_TRACE(int(context));
        // An empty result means the resource is missing, and the ASSERT ends this context's check
        // before the installed copy is compared.
        const QByteArray shipped = Contents(ShippedPage(PageName(context)));
        ASSERT_FALSE(shipped.isEmpty());
        EXPECT_EQ(Contents(HelpTopicFile(context)), shipped);
    }
}

// Each page is plain HTML in the character set it declares, runs nothing, and every link leads to
// a shipped page and to an anchor that page has.
TEST(HelpTopic, PagesArePlainHtmlWhoseLinksLeadSomewhere)
{
    // Every page is decoded and its ids are collected before any link is checked, so a link can
    // point to an anchor on a page listed later.
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList(QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    QHash<QString, QStringList> anchors;
    QHash<QString, QString> texts;
    for (const QString &name : pages) {
        const QByteArray bytes = Contents(ShippedPage(name));
        // A fresh decoder for each page makes hasError report only that page's bytes.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        EXPECT_FALSE(utf8.hasError()) << name.toStdString();
        texts.insert(name, text);
        anchors.insert(name, Attributes(text, "id"));
    }
    for (const QString &name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString &text = texts[name];
        EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"el\">")));
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>Tavrolin — ")));
        EXPECT_FALSE(text.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        // Rejects inline event-handler attributes such as onclick= when they follow whitespace, in
        // any letter case.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral(R"(\son[a-z]+\s*=)"),
                                                      QRegularExpression::CaseInsensitiveOption)));
        for (const QString &href : Attributes(text, "href")) {
            SCOPED_TRACE(href.toStdString());
            // "9999.html#top" splits into page "9999.html" and anchor "top"; "#top" leaves the
            // page empty, which means the page itself.
            const qsizetype hash = href.indexOf(QLatin1Char('#'));
            const QString page = hash < 0 ? href : href.left(hash);
            const QString anchor = hash < 0 ? QString() : href.mid(hash + 1);
            const QString target = page.isEmpty() ? name : page;
            // Only plain names of files in the help folder pass, so any link outside the folder
            // fails here.
            ASSERT_TRUE(pages.contains(target)) << "a page of the help folder";
            if (!anchor.isEmpty())
                EXPECT_TRUE(anchors[target].contains(anchor));
        }
    }
}

// The main help walks a new user through the whole program; each part is there.
TEST(HelpTopic, TheMainPageCoversTheFirstSeasonToTheBackups)
{
    const QString text = QString::fromUtf8(Contents(ShippedPage(PageName(THelpContext::Contents))));
    for (const char *part : {"Διοργανώσεις › Κράτη",
                             "Διοργανώσεις › Κατηγορίες",
                             "Κωδ. Κουπονιού",
                             "Διοργανώσεις › Περίοδος",
                             "Διοργανώσεις › Ομάδες",
                             "Όνομα Κουπονιού",
                             "Διοργανώσεις › Διοργανώσεις › Ενημέρωση",
                             "Στοιχεία › Αγώνες › Εμφάνιση",
                             "ΤA › Ενημέρωση Αρχείων",
                             "Tavrolin.fte",
                             "ΤA › Αυτόματη ενημέρωση βαθμολογιών",
                             "Στοιχεία › Βαθμολογίες › ΒΑΣΕΙ ΑΓΩΝΙΣΤΙΚΩΝ",
                             "Kouponia",
                             "Internet › Λήψη Κουπονιών από Internet",
                             "Κουπόνια › Ενήμερωση από Κουπόνι ΟΠΑΠ",
                             "Κουπόνια › Ανάλυση Κουπονιού",
                             "Στοιχεία › Ειδική Ανάλυση",
                             "KUP_STAT_PARAM.txt",
                             "ΣΥΓΚΕΝΤΡΩΤΙΚΑ",
                             "Επιλογή Δημιουργίας Αρχείων",
                             "ΤA › Μαζικό σώσιμο HTML",
                             "Βοηθητικά › Αντιγραφή (Backup) Αρχείων",
                             "Βοηθητικά › Επαναφορά (Restore) Αρχείων"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// A menu path of the pages ("Διοργανώσεις › Ομάδες", in bold) names the items as the menu bar
// shows them, so a user finds each command where the page says.
TEST(HelpTopic, EveryMenuPathOfThePagesIsInTheMenu)
{
    TFrmMain main;
    // Captures bold text holding at least one " › " and no nested tag.
    const QRegularExpression boldPath(QStringLiteral("<b>([^<]* › [^<]*)</b>"));
    int paths = 0;
    for (const QString &name : QDir(QStringLiteral(":/help")).entryList(QDir::Files)) {
        const QString text = QString::fromUtf8(Contents(ShippedPage(name)));
        for (const QRegularExpressionMatch &match : boldPath.globalMatch(text)) {
            const QString path = match.captured(1);
            SCOPED_TRACE((name + ": " + path).toStdString());
            ++paths;
            QList<QAction *> level = main.MainMenu1->actions();
            const QStringList parts = path.split(QStringLiteral(" › "));
            for (int i = 0; i < parts.size(); ++i) {
                QAction *found = nullptr;
                for (QAction *action : level)
                    if (action->text().remove(QLatin1Char('&')).trimmed() == parts[i])
                        found = action;
                ASSERT_NE(found, nullptr) << parts[i].toStdString();
                // Every part except the last must open a submenu, whose items become the next
                // level searched; the last part must be an enabled command.
                if (i + 1 < parts.size()) {
                    ASSERT_NE(found->menu(), nullptr) << parts[i].toStdString();
                    level = found->menu()->actions();
                } else {
                    EXPECT_EQ(found->menu(), nullptr) << "a command, not a menu";
                    EXPECT_TRUE(found->isEnabled());
                }
            }
        }
    }
    // Requires more than 40 paths overall, so a pattern that matches nothing cannot pass silently.
    EXPECT_GT(paths, 40);
}
