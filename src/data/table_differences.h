#pragma once

#include "platform/db/foreign_schema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tav::data {

// How the program's tables differ from the program's definitions (TableDifferences of
// TavrolinTableDefs), each named in the user's words with its text as stored, its column and its
// table. A long text is shortened and a long list ends in "…", so that a message that names them
// stays readable.
QStringList TableDifferencesNamed(const QList<TTableDifference> &found);

// Whether any of the differences is something the tables lack of the program's definitions, or have
// otherwise, rather than only something another tool added.
bool LacksOfTheDefinitions(const QList<TTableDifference> &found);

// What the opening of the database says of the differences of its tables: why it cannot work with
// the database, when a table has a form it cannot read (and the remedy); else nothing.
std::optional<QString> CannotOpenText(const QList<TTableDifference> &found, const QString &databaseFile);
// The warning that names the differences; empty when there are none.
QString DifferencesWarning(const QList<TTableDifference> &found, const QString &databaseFile);
// The tables the program does not write to (DbConnection::RefuseWrites), each with the text a refused
// write shows: what makes the table unsafe to write and the remedy.
QHash<QString, QString> WriteRefusals(const QList<TTableDifference> &found);

} // namespace tav::data
