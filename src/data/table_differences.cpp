/*
 * Turns the differences found between the program's tables and its definitions into Greek messages
 * for the user. DifferenceNamed renders one TTableDifference as a phrase chosen by its Type, and
 * TableDifferencesNamed caps a list of such phrases. The public texts then pick a template by what
 * the differences entail. CannotOpenText keeps only those whose Effect is CannotOpen;
 * DifferencesWarning chooses one of three warnings; WriteRefusals groups by table every difference
 * whose Effect is not Named. No state is shared: each function works only on its arguments and the
 * constant templates.
 */
#include "data/table_differences.h"

#include <QDir>

#include <algorithm>

namespace tav::data {

namespace {

// These templates are filled with QString::arg: %1 is the shortened stored text, then the column
// where one is named, then the table.
const char *const kColumnConstraintNamed = "περιορισμός «%1» της στήλης %2 του πίνακα %3";
const char *const kTableConstraintNamed = "περιορισμός «%1» του πίνακα %2";
const char *const kUniqueIndexNamed = "μοναδικό ευρετήριο (unique index) %1 του πίνακα %2";
const char *const kTableOptionNamed = "επιλογή «%1» του πίνακα %2";
const char *const kTableDefinitionNamed = "ορισμός «%1» του πίνακα %2";
const char *const kMissingConstraintNamed = "λείπει ο περιορισμός «%1» της στήλης %2 του πίνακα %3";
const char *const kMissingIndexNamed = "λείπει το ευρετήριο (index) %1 του πίνακα %2";
const char *const kDifferentIndexNamed =
    "το ευρετήριο (index) %1 του πίνακα %2 δεν είναι όπως το δημιουργεί το πρόγραμμα";
const char *const kExpressionIndexNamed = "ευρετήριο (index) με έκφραση ή συνθήκη %1 του πίνακα %2";
// This is the one naming template with no stored text: %1 is the column and %2 the table.
const char *const kRowIdColumnNamed = "στήλη %1 του πίνακα %2, με το όνομα του αριθμού γραμμής";
// It ends a shortened text, and it also stands alone as the last entry of a capped list.
const char *const kMoreNamed = "…";

// This remedy is appended to a cannot-open message when a table option is among the causes, and to
// every write refusal as its %3.
const char *const kBackupThenRestore =
    "Κάντε αντιγραφή των αρχείων της βάσης (Βοηθητικά, Αντιγραφή (Backup) Αρχείων) και έπειτα επαναφορά "
    "τους από το αντίγραφο αυτό (Βοηθητικά, Επαναφορά (Restore) Αρχείων): στο αντίγραφο οι πίνακες γίνονται "
    "όπως τους δημιουργεί το πρόγραμμα, με όλα τα δεδομένα.";
// Only CannotOpenText uses this, and only when a RowIdColumn difference is among the unreadable
// ones.
const char *const kRenameRowIdColumn =
    "Δώστε στη στήλη με το όνομα του αριθμού γραμμής (rowid) άλλο όνομα, με το πρόγραμμα που την πρόσθεσε.";
// %1 is the listed differences, %2 the remedies one per line (empty when neither kind applies),
// and %3 the file with native separators.
const char *const kCannotOpen =
    "Η βάση δεδομένων έχει πίνακες σε μορφή με την οποία το πρόγραμμα δεν δουλεύει: %1.\n%2\n"
    "Αρχείο της βάσης δεδομένων: %3";
// DifferencesWarning chooses this when no table has its writes refused and LacksOfTheDefinitions
// is false, so every difference is an addition.
const char *const kAddedOnly =
    "Η βάση δεδομένων περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: %1.\n"
    "Ισχύουν όταν το πρόγραμμα γράφει στους πίνακές του, και μπορεί να απορρίψουν, να αλλάξουν ή "
    "να αντικαταστήσουν εγγραφές. Ένα αντίγραφο ασφαλείας του προγράμματος (Βοηθητικά, Αντιγραφή "
    "(Backup) Αρχείων) γίνεται χωρίς αυτά και με όλα τα δεδομένα: η επαναφορά του (Βοηθητικά, "
    "Επαναφορά (Restore) Αρχείων) τα αφαιρεί από τη βάση.\n"
    "Αρχείο της βάσης δεδομένων: %2";
// This is chosen when the tables lack something of the definitions but no difference refuses
// writes.
const char *const kNotAsMade =
    "Οι πίνακες της βάσης δεδομένων δεν είναι όπως τους δημιουργεί το πρόγραμμα: %1.\n"
    "Ένα αντίγραφο ασφαλείας του προγράμματος (Βοηθητικά, Αντιγραφή (Backup) Αρχείων) έχει τους πίνακες "
    "όπως τους δημιουργεί το πρόγραμμα, με όλα τα δεδομένα: η επαναφορά του (Βοηθητικά, Επαναφορά "
    "(Restore) Αρχείων) τους διορθώνει στη βάση.\n"
    "Αρχείο της βάσης δεδομένων: %2";
// This is chosen whenever WriteRefusals names a table; %2 lists those tables, sorted without case.
const char *const kNotAsMadeWritesRefused =
    "Οι πίνακες της βάσης δεδομένων δεν είναι όπως τους δημιουργεί το πρόγραμμα: %1.\n"
    "Ένα αντίγραφο ασφαλείας του προγράμματος (Βοηθητικά, Αντιγραφή (Backup) Αρχείων) έχει τους πίνακες "
    "όπως τους δημιουργεί το πρόγραμμα, με όλα τα δεδομένα: η επαναφορά του (Βοηθητικά, Επαναφορά "
    "(Restore) Αρχείων) τους διορθώνει στη βάση. Ώσπου να γίνει αυτό, το πρόγραμμα δεν γράφει στους "
    "πίνακες %2, όπου οι εγγραφές του θα χάνονταν, θα άλλαζαν ή θα έμεναν χωρίς κλειδί χωρίς να φαίνεται.\n"
    "Αρχείο της βάσης δεδομένων: %3";
// There is one such text per refused table: %1 is the table, %2 only that table's differences, and
// %3 kBackupThenRestore.
const char *const kWriteRefused =
    "Το πρόγραμμα δεν γράφει στον πίνακα %1 της βάσης δεδομένων, γιατί δεν είναι όπως τον δημιουργεί το "
    "πρόγραμμα: %2. Εκεί οι εγγραφές του θα χάνονταν, θα άλλαζαν ή θα έμεναν χωρίς κλειδί χωρίς να "
    "φαίνεται.\n%3";

// Differences named in one message at most, and the characters of the text of each.
constexpr int kDifferencesNamed = 10;
constexpr int kDifferenceTextShown = 60;

// The text of a constraint on one line, shortened when long.
QString ShownText(const QString &text)
{
    // simplified() collapses newlines and runs of spaces, so a multi-line stored definition fits
    // on one line of the message.
    const QString line = text.simplified();
    // A text of 60 characters or fewer is shown whole. A longer one keeps 59 characters plus the
    // ellipsis, so what is shown is never over 60.
    return line.size() <= kDifferenceTextShown
               ? line
               : line.left(kDifferenceTextShown - 1) + QString::fromUtf8(kMoreNamed);
}

QString DifferenceNamed(const TTableDifference &difference)
{
    const auto named = [&](const char *text) { return QString::fromUtf8(text); };
    const QString shown = ShownText(difference.Text);
    switch (difference.Type) {
    case TTableDifference::ColumnConstraint:
        return named(kColumnConstraintNamed).arg(shown, difference.Column, difference.Table);
    case TTableDifference::TableConstraint:
        return named(kTableConstraintNamed).arg(shown, difference.Table);
    case TTableDifference::UniqueIndex:
        return named(kUniqueIndexNamed).arg(shown, difference.Table);
    case TTableDifference::TableOption:
        return named(kTableOptionNamed).arg(shown, difference.Table);
    case TTableDifference::TableDefinition:
        return named(kTableDefinitionNamed).arg(shown, difference.Table);
    case TTableDifference::MissingConstraint:
        return named(kMissingConstraintNamed).arg(shown, difference.Column, difference.Table);
    case TTableDifference::MissingIndex:
        return named(kMissingIndexNamed).arg(shown, difference.Table);
    case TTableDifference::DifferentIndex:
        return named(kDifferentIndexNamed).arg(shown, difference.Table);
    case TTableDifference::ExpressionIndex:
        return named(kExpressionIndexNamed).arg(shown, difference.Table);
    case TTableDifference::RowIdColumn:
        break;
    }
    // RowIdColumn breaks out of the switch to reach this template, which uses the column and table
    // but no stored text.
    return named(kRowIdColumnNamed).arg(difference.Column, difference.Table);
}

} // namespace

QStringList TableDifferencesNamed(const QList<TTableDifference> &found)
{
    QStringList named;
    for (const TTableDifference &difference : found) {
        // Ten names at most are kept. With exactly 10 differences, all are named and no ellipsis
        // is added; with 11, the 11th finds 10 names and adds the ellipsis instead.
        if (named.size() == kDifferencesNamed) {
            named.append(QString::fromUtf8(kMoreNamed));
            break;
        }
        named.append(DifferenceNamed(difference));
    }
    return named;
}

bool LacksOfTheDefinitions(const QList<TTableDifference> &found)
{
    return std::any_of(found.begin(), found.end(), [](const TTableDifference &difference) {
        // Only these three kinds count as something the tables lack or have otherwise; every other
        // kind is treated as an addition.
        return difference.Type == TTableDifference::MissingConstraint ||
               difference.Type == TTableDifference::MissingIndex ||
               difference.Type == TTableDifference::DifferentIndex;
    });
}

namespace {

QList<TTableDifference> WithEffect(const QList<TTableDifference> &found, TTableDifference::Consequence effect)
{
    QList<TTableDifference> with;
    // The kept differences stay in the order found.
    for (const TTableDifference &difference : found)
        if (difference.Effect == effect)
            with.append(difference);
    return with;
}

QString Listed(const QList<TTableDifference> &found)
{
    return TableDifferencesNamed(found).join(QStringLiteral(", "));
}

} // namespace

std::optional<QString> CannotOpenText(const QList<TTableDifference> &found, const QString &databaseFile)
{
    // Differences with any other Effect are left out of this message.
    const QList<TTableDifference> unreadable = WithEffect(found, TTableDifference::CannotOpen);
    if (unreadable.isEmpty())
        return std::nullopt;
    const auto names = [&unreadable](TTableDifference::Kind kind) {
        return std::any_of(unreadable.begin(), unreadable.end(),
                           [kind](const TTableDifference &difference) { return difference.Type == kind; });
    };
    // A column named as the row id is renamed first: a backup could keep its data only under a name
    // it cannot choose.
    QStringList remedies;
    if (names(TTableDifference::RowIdColumn))
        remedies.append(QString::fromUtf8(kRenameRowIdColumn));
    if (names(TTableDifference::TableOption))
        remedies.append(QString::fromUtf8(kBackupThenRestore));
    return QString::fromUtf8(kCannotOpen)
        .arg(Listed(unreadable), remedies.join('\n'), QDir::toNativeSeparators(databaseFile));
}

QString DifferencesWarning(const QList<TTableDifference> &found, const QString &databaseFile)
{
    if (found.isEmpty())
        return {};
    const QString file = QDir::toNativeSeparators(databaseFile);
    // QHash keys come in no fixed order, so they are sorted without case to give a stable list of
    // table names.
    QStringList refused = WriteRefusals(found).keys();
    refused.sort(Qt::CaseInsensitive);
    // The three templates exclude each other, strongest first: refused writes, then lacks, then
    // additions only. Listed is given all of found here, not only the differences of the refused
    // tables.
    if (!refused.isEmpty())
        return QString::fromUtf8(kNotAsMadeWritesRefused)
            .arg(Listed(found), refused.join(QStringLiteral(", ")), file);
    if (LacksOfTheDefinitions(found))
        return QString::fromUtf8(kNotAsMade).arg(Listed(found), file);
    return QString::fromUtf8(kAddedOnly).arg(Listed(found), file);
}

QHash<QString, QString> WriteRefusals(const QList<TTableDifference> &found)
{
    QHash<QString, QList<TTableDifference>> byTable;
    for (const TTableDifference &difference : found)
        if (difference.Effect != TTableDifference::Named)
            byTable[difference.Table].append(difference);
    QHash<QString, QString> refusals;
    // Each table's text lists only that table's differences, capped at ten like any list.
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
        refusals.insert(it.key(),
                        QString::fromUtf8(kWriteRefused)
                            .arg(it.key(), Listed(it.value()), QString::fromUtf8(kBackupThenRestore)));
    return refusals;
}

} // namespace tav::data
