#include "couponstats/ui/kupstat_next_frm.h"

#include "couponstats/kind_analysis.h"
#include "couponstats/ui/stat_options_frm.h"
#include "platform/core/long_lived.h"

using namespace tav::couponstats;

namespace {

const char *const kCountsNoMeeting =
    "Η στατιστική «%1» μετρά τις τελευταίες Ν συναντήσεις των δύο ομάδων. Με «ΟΛΟΙ ΟΙ ΑΓΩΝΕΣ» (Ν = 0) "
    "δεν μετρά καμία, οπότε η σελίδα μένει χωρίς τιμές. Δώστε πόσες συναντήσεις να μετρηθούν.";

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
    if (!CountsNothing(kind, n))
        return QString();
    return QString::fromUtf8(kCountsNoMeeting).arg(TStatOptionsFrm::KindCaption(kind));
}

TKupstat_NextFrm *Kupstat_NextFrm()
{
    static TKupstat_NextFrm *page = nullptr;
    return LongLived(page, [] {
        auto *first = new TKupstat_NextFrm;
        first->setObjectName(QStringLiteral("KupStat_Nextfrm1"));
        return first;
    });
}
