/*
 * Runs the special analysis pages. Each page lays out the special columns and runs the engine
 * chosen for its statistic kind. When a run leaves the page without values, the page explains why
 * in terms of that kind. A kind that counts nothing with the N given gets its own message. A
 * head-to-head kind names too few meetings as the cause, and any other kind falls back to the base
 * page's explanation.
 */
#include "couponstats/ui/kupstat_next_frm.h"

#include "couponstats/kind_analysis.h"
#include "couponstats/ui/stat_options_frm.h"
#include "platform/core/long_lived.h"

using namespace tav::couponstats;

namespace {

// %1 takes the kind's caption from TStatOptionsFrm.
const char *const kCountsNoMeeting =
    "Η στατιστική «%1» μετρά τις τελευταίες Ν συναντήσεις των δύο ομάδων. Με «ΟΛΟΙ ΟΙ ΑΓΩΝΕΣ» (Ν = 0) "
    "δεν μετρά καμία, οπότε η σελίδα μένει χωρίς τιμές. Δώστε πόσες συναντήσεις να μετρηθούν.";

// The head-to-head statistics count only the meetings of the coupon's two teams with its home side
// at home, however many other matches each team has.
const char *const kTooFewMeetings =
    "Οι αγώνες του κουπονιού βρέθηκαν, αλλά σε κάθε αγώνα οι δύο ομάδες έχουν λιγότερες από %2 "
    "προηγούμενες συναντήσεις με τον γηπεδούχο του κουπονιού εντός έδρας, ενώ η στατιστική «%1» μετρά "
    "τις τελευταίες %2.";
// %1 is the kind's caption and %2 the N. The two-argument arg() replaces every occurrence of each
// marker, so all three %2 become the same number.
const char *const kTooFewScoringMeetings =
    "Οι αγώνες του κουπονιού βρέθηκαν, αλλά σε κάθε αγώνα οι δύο ομάδες έχουν λιγότερες από %2 "
    "προηγούμενες συναντήσεις με τον γηπεδούχο του κουπονιού εντός έδρας ή καμία με γκολ στις "
    "τελευταίες %2, ενώ η στατιστική «%1» μετρά τα γκολ των τελευταίων %2.";

} // namespace

TKupstat_NextFrm::TKupstat_NextFrm(QWidget *parent) : TKupstatPage(parent)
{
    InitPageGrid();
}

const TPageColumnSet &TKupstat_NextFrm::Columns() const
{
    return SpecialPageColumns();
}

TKupstatPage *TKupstat_NextFrm::CreateSuccessor()
{
    return new TKupstat_NextFrm(this);
}

TPageEngine TKupstat_NextFrm::EngineFor(int kind) const
{
    return SpecialEngine(kind);
}

QString TKupstat_NextFrm::EmptyByRule(int kind, int n) const
{
    // An empty string means this rule does not explain the empty page; RunStatistic then looks for
    // causes in the data.
    if (!CountsNothing(kind, n))
        return QString();
    return QString::fromUtf8(kCountsNoMeeting).arg(TStatOptionsFrm::KindCaption(kind));
}

QString TKupstat_NextFrm::EmptyWithEveryMatchFound(int kind, int n) const
{
    const char *text = nullptr;
    // HeadToHeadOf chooses the message. None keeps the base explanation, while Goals also names
    // meetings without goals as a cause.
    switch (HeadToHeadOf(kind)) {
    case THeadToHead::None:
        return TKupstatPage::EmptyWithEveryMatchFound(kind, n);
    case THeadToHead::Signs:
        text = kTooFewMeetings;
        break;
    case THeadToHead::Goals:
        text = kTooFewScoringMeetings;
        break;
    }
    // With a caption C and n 6, %1 becomes C and every %2 becomes 6.
    return QString::fromUtf8(text).arg(TStatOptionsFrm::KindCaption(kind), QString::number(n));
}

TKupstat_NextFrm *Kupstat_NextFrm()
{
    static TKupstat_NextFrm *page = nullptr;
    return LongLived(page, [] {
        auto *first = new TKupstat_NextFrm;
        // Matches the base ΕΠΟΜΕΝΗ naming, KupStat_Nextfrm plus the next page number, so page 1's
        // successor is KupStat_Nextfrm2.
        first->setObjectName(QStringLiteral("KupStat_Nextfrm1"));
        return first;
    });
}
