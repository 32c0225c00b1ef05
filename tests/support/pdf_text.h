#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The text of a PDF file as pdftotext reads it (layout kept), so that tests of printouts can look
// for what a reader would see on the page; empty when the file cannot be read.
QString PdfText(const QString &pdfPath);

// A word on a page of a PDF file and the box it is drawn in, in points from the page's top-left.
struct PdfWord
{
    QString Text;
    QRectF Box;
};

struct PdfPage
{
    QSizeF Size; // points
    QList<PdfWord> Words;
};

// The pages of a PDF file with every word and where it is drawn, as pdftotext finds them, so
// that tests can measure a printout; empty when the file cannot be read.
QList<PdfPage> PdfPages(const QString &pdfPath);

// Where the words follow one another, in this order, among the page's words; -1 when they do not.
qsizetype FindWords(const PdfPage &page, const QStringList &words);

// The words of one line of the page that read as given from left to right, each the next word of
// the line after the one before, whatever order pdftotext reads the page in; empty when no line
// reads so.
QList<PdfWord> FindLine(const PdfPage &page, const QStringList &words);

// Where a line's words fall short of standing whole on the page: each word that reaches outside
// the page, and each neighbour that touches the word before it, as "left / right".
QStringList LineFaults(const PdfPage &page, const QList<PdfWord> &line);

// Where a printed line of titles, left to right, does not read as those titles: a title that is
// not its own words (each title whole, or its beginning ended in "…"; an empty title prints
// nothing), a word outside the page, and two neighbours less than a fifth of the taller one's
// height apart, closer than the gap a reader, and pdftotext, takes for the end of a word. Words
// set smaller than their neighbours still count as on their line. Empty when the line reads well.
QStringList TitleLineFaults(const PdfPage &page, const QStringList &titles);

// The titles a page's line of titles reads as where the printout takes its columns in runs: the
// first fixed titles, then the others from where the run starts to the line's end, each whole or
// its beginning ended in "…"; and where the line falls short, as TitleLineFaults tells it.
struct TitleRun
{
    QStringList Titles;
    QStringList Faults;
};
TitleRun ReadTitleRun(const PdfPage &page, const QStringList &titles, qsizetype fixed);

// The words among count words from first on that reach outside the page.
QStringList WordsOutsidePage(const PdfPage &page, qsizetype first, qsizetype count);

// The neighbours among count words from first on that are not on one line with room between
// them, as "left / right".
QStringList WordsNotApart(const PdfPage &page, qsizetype first, qsizetype count);

// The words of texts, spaces left out.
QStringList WordsOf(const QStringList &texts);
