#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tav::couponstats {

// One step of the AUTO list: the statistic kind of the next page and its number of recent
// matches (0: all matches).
struct TAutoStep
{
    int kind = 0;
    int n = 0;

    bool operator==(const TAutoStep &) const = default;
};

// The list has room for this many steps; a file that gives more keeps the first ones.
inline constexpr int kMaxAutoSteps = 500;

// The file of the AUTO list.
inline constexpr const char *kAutoListFileName = "KUP_STAT_PARAM.txt";

// The steps of the file's lines, at most kMaxAutoSteps, and how many the lines gave.
struct TAutoListText
{
    QList<TAutoStep> steps;
    int given = 0;

    bool Overflowed() const { return given > steps.size(); }
};

// The text without blanks at both ends as a whole integer; any other text gives 0.
int StrToIntTrim(const QString &text);

// Each line "<kind>;<N>,<N>,..." gives one step per N: the kind is the text before the first ";"
// from its first digit on, the N list the text after it, split at every ","; empty pieces are
// skipped, lines without ";" ignored, and a kind or N that is no number counts as 0.
TAutoListText ParseAutoList(const QStringList &lines);

// The AUTO list file: the one in the current folder.
QString AutoListPath();

// The list the program brings along: comment lines that say how the file is written, then one step
// for each of the kinds 0 to 5, each over the number of matches the options dialog proposes for it.
QStringList DefaultAutoListLines();

// Writes the default list into the program folder (the working folder of a started program) when
// nothing stands there under the list's name; a user's list is never replaced. False when it could
// not be written.
bool InstallDefaultAutoList();

// The steps of the AUTO list file. A file that is missing or cannot be read (a folder of that name,
// say) raises EInOutError naming it.
TAutoListText ReadAutoList();

} // namespace tav::couponstats
