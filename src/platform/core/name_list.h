#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The lists of names the program keeps in text files, one a line, read with ReadTextLines: the
// ticked entries of a window's check list between runs (selDownload.txt, selBaum.txt,
// selAnalysh.txt) and the bulk export's saved competition lists (LISTES).

// The rows of the items whose text equals one of the names without regard to case (as
// QString::compare with Qt::CaseInsensitive), in item order. Takes time in proportion to the names
// and the items together, however long the list.
QList<int> ListedRows(const QStringList &names, const QStringList &items);
