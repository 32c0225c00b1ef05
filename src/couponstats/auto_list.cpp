/*
 * Reads the AUTO list of the coupon analysis. The list file is looked for in the current folder,
 * and its lines are parsed into steps, each a statistic kind with a count of recent matches. Steps
 * are kept up to kMaxAutoSteps, but every step the lines give is counted, so the caller can tell
 * when the file held more. The default list is kept as text lines and is written into the program
 * folder only when no file stands there.
 */
#include "couponstats/auto_list.h"

#include "platform/core/format.h"
#include "platform/core/installed_file.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

#include <QDir>

namespace tav::couponstats {

namespace {

// The kind text from its first digit on: "x3" is kind 3.
QString FromFirstDigit(const QString &text)
{
    // Returns the text from the first digit on; text with no digit gives an empty string, which
    // StrToIntTrim then reads as kind 0.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isDigit())
            return text.mid(i);
    }
    return QString();
}

} // namespace

int StrToIntTrim(const QString &text)
{
    int value = 0;
    // Any text TryStrToInt rejects, blank text included, gives 0, so a bad kind or count quietly
    // becomes 0.
    return TryStrToInt(text.trimmed(), value) ? value : 0;
}

TAutoListText ParseAutoList(const QStringList &lines)
{
    TAutoListText list;
    for (const QString &line : lines) {
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        // Lines without a ";" are explanations, such as the default list's own comment lines, and
        // give no step.
        if (semicolon < 0)
            continue;
        // Only the text before the first ";" is read for the kind, from its first digit on: "x3;2"
        // gives kind 3.
        const int kind = StrToIntTrim(FromFirstDigit(line.left(semicolon)));
        // Example: "1;6, ,3" splits into "6", " " and "3"; the blank piece is skipped, so the
        // steps are (1, 6) and (1, 3) and given grows by 2.
        for (const QString &piece : line.mid(semicolon + 1).split(QLatin1Char(','))) {
            if (piece.trimmed().isEmpty())
                continue;
            // given counts every non-blank piece, even past the cap, so Overflowed can compare it
            // with the steps kept.
            ++list.given;
            if (list.steps.size() < kMaxAutoSteps)
                list.steps.append({kind, StrToIntTrim(piece)});
        }
    }
    return list;
}

QString AutoListPath()
{
    return JoinPath(QDir::currentPath(), QString::fromLatin1(kAutoListFileName));
}

QStringList DefaultAutoListLines()
{
    // The explaining lines hold no ";" (nor the Greek question mark, which is the same byte in the
    // file), so the list skips them.
    return {
        QStringLiteral("Λίστα AUTO της ειδικής ανάλυσης κουπονιού."),
        QStringLiteral("Κάθε γραμμή με ερωτηματικό δίνει ένα είδος στατιστικού και, μετά το ερωτηματικό, τα "
                       "πλήθη πρόσφατων αγώνων χωρισμένα με κόμμα (0 = όλοι οι αγώνες)."),
        QStringLiteral("Κάθε πλήθος είναι ένα βήμα, δηλαδή μία ακόμη σελίδα της ανάλυσης. Γραμμές χωρίς "
                       "ερωτηματικό, όπως αυτές, δεν διαβάζονται."),
        QStringLiteral("Είδη: 0 ΒΑΘΜΟΛΟΓΙΑ, 1 ΦΟΡΜΑ ΟΜΑΔΩΝ, 2 ΠΡΟΙΣΤΟΡΙΑ, 3 ΔΙΑΦΟΡΑ ΤΕΡΜΑΤΩΝ (ΕΝΤΟΣ,ΕΚΤΟΣ), "
                       "4 ΔΙΑΦΟΡΑ ΤΕΡΜΑΤΩΝ (ΕΝΤΟΣ+ΕΚΤΟΣ), 5 ΕΙΔΙΚΟΙ ΒΑΘΜΟΙ, 6 ΘΕΣΗ ΟΜΑΔΩΝ, "
                       "7 ΘΕΣΗ ΟΜΑΔΩΝ ΕΝΤΟΣ,ΕΚΤΟΣ, 8 ΣΥΝΟΛΟ ΓΚΟΛ, 9 ΣΥΝΟΛΟ ΓΚΟΛ ΕΝΤΟΣ,ΕΚΤΟΣ, "
                       "10 ΓΚΟΛ ΠΡΟΙΣΤΟΡΙΑΣ."),
        QStringLiteral("Οι αλλαγές ισχύουν από την επόμενη εκκίνηση του προγράμματος."),
        QStringLiteral("0;2"),
        QStringLiteral("1;6"),
        QStringLiteral("2;5"),
        QStringLiteral("3;2"),
        QStringLiteral("4;2"),
        QStringLiteral("5;2"),
    };
}

bool InstallDefaultAutoList()
{
    // The lambda builds the default file's bytes only when InstallMissingFile finds nothing under
    // the list's name.
    return InstallMissingFile(JoinPath(ProgramFolder(), QString::fromLatin1(kAutoListFileName)),
                              [] { return TextFileBytes(DefaultAutoListLines()); });
}

TAutoListText ReadAutoList()
{
    return ParseAutoList(ReadTextLines(AutoListPath()));
}

} // namespace tav::couponstats
