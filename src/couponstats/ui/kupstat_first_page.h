#pragma once

#include "couponstats/kup_loading.h"
#include "couponstats/page_columns.h"
#include "platform/ui/lazy_file_dialog.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TKupstatPage;
class TStatOptionsFormaBFrm;
class TStringGrid;

// The first page of a coupon statistics analysis: the user picks a coupon, narrows its matches
// with the match filter, may load a saved proposal to score it, and starts the chain of analysis
// pages. The special, points, over/under and score analyses differ in their grid and their next
// page.
class TKupstatFirstPage : public QDialog
{
    Q_OBJECT
public:
    const tav::couponstats::TPageColumnSet &Columns() const;

    // Resets the page before the main window shows it.
    void InitGrid();
    bool ChooseCoupon();
    void BBtnOpenClick();
    // Loads the chosen coupon's rows, through the match filter when filtered; a file that cannot
    // be read to its end shows the read error and keeps the rows read before it, and a filter that
    // finds no competition for the coupon's matches says so.
    void LoadKupFile(bool filtered);
    // Whether the filter took no match only because none of the coupon's categories has a
    // competition in the chosen seasons.
    bool NoCompetitionTookTheMatches(const QString &path, tav::couponstats::TKupLoadFilter filter) const;
    // Loads the proposal file into the rows of its codes and scores it; a proposal of another
    // coupon than the loaded one shows the mismatch and loads nothing.
    virtual void LoadProposalFile(const QString &path);
    void BtnOpenClick();
    void BitBtn1Click();
    void ChkProtClick();
    void SortPageGrid(int column, bool renumber);
    void SGrdMouseUp(int col, int row);

    tav::couponstats::TPageRows Rows() const;
    void SetRows(const tav::couponstats::TPageRows &rows);

    QWidget *Panel1;
    QPushButton *BBtnOpen;
    QPushButton *BBtnBack;
    QPushButton *BtnNext;
    QLineEdit *EdtApo;
    QLineEdit *EdtEos;
    QLineEdit *EdtAp1;
    QLineEdit *EdtAp2;
    QLineEdit *EdtApX;
    QPushButton *BitBtn1;
    QPushButton *BtnOpen;
    QCheckBox *ChkProt;
    QGroupBox *GrpBoxKup;
    TStringGrid *SGrd;
    TLazyFileDialog OpenDialog1;

    QByteArray Checks;
    QString KupFileName;
    QDateTime KupDateFrom;
    QDateTime KupDateTo;
    // The match filter of the last load kept none of the coupon's matches: the pages after this
    // one hold none either.
    bool MatchFilterKeptNone = false;

protected:
    TKupstatFirstPage(tav::couponstats::TFirstPageKind kind, QWidget *parent);
    // "ΕΠΟΜΕΝΗ" up to the run: the row range read before anything changes (one that is no number
    // raises EConvertError), the matches opened, the rows ordered by competition keeping their
    // numbers, page 1 given the filter's seasons, the options asked; then page 1 is told which
    // checked rows of the range to take, the transfer bounds wide open, and made page 1. Its
    // caller fills it. false when the options were cancelled.
    bool PreparePageOne(TKupstatPage &page, TStatOptionsFormaBFrm &options, int &N,
                        const tav::couponstats::TPageColumnSet &sourceColumns);
    // Whether a proposal file's coupon number names the loaded coupon, the first coupon of that
    // number among the downloaded coupons ("Kouponia"); shows the mismatch when not. An empty
    // number names none.
    bool ProposalOfLoadedCoupon(const QString &number) const;
    // Names the competition codes of the checked rows that no category carries, whose matches no
    // analysis can find, and where the user gives them.
    void WarnOfCodesWithoutCategory();

private:
    tav::couponstats::TKupLoadFilter FilterOfDialog() const;
    tav::couponstats::TFirstPageKind kind_;
};
