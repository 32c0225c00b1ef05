#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class TDatabase;

namespace tav::controls {

// A query-by-example text turned into one SELECT whose values are bound by position (their
// parameters are named :dqQbe1, :dqQbe2, ... in order).
struct TdqQbeStatement
{
    QString sql;
    QVariantList values;
};

// Whether the text is a query by example: its first word is "query", in any case.
bool dqIsQbeText(const QStringList &lines);

// Reads a query by example of one table:
//   Query
//   ANSWER: name                 (accepted; the answer is the table that runs the query)
//   Items.db | Name        | Amount       | Code   |
//            | Check       | >= 100, < 500 |        |
//            | CheckPlus   | blank        | C..    |
//   EndQuery
// A header line names the table and its fields (a later header of the same table adds fields
// to the same rows); each row line below it gives one cell per field. The rows are alternatives
// (OR); the conditions of one row, and those of one cell separated by commas, must all hold.
// A cell may start with Check (distinct records, sorted by the checked fields), CheckDescending
// (the same, this field sorted downwards) or CheckPlus (every record, in stored order); the
// checked fields make the answer. A condition is: a value (equal), an operator < > <= >= = <>
// followed by a value, "not" and a value, "blank" or "not blank"; a text value holding ".."
// (any text) or "@" (one character) matches as a pattern, without case; a value in double
// quotes is taken as written. Values are read as the field's kind (dates as the user types
// them). Anything else of the language (example elements _x, CALC, INSERT, DELETE, CHANGETO,
// SET, FIND, summaries, "or" inside a cell, several tables, SORT: and other option lines) raises
// EDatabaseError naming what the query asked for; so do an unknown table or field, no checked
// field, and a value that is no value of its field.
TdqQbeStatement dqQbeToSql(const QStringList &lines, TDatabase &database);

} // namespace tav::controls
