/*
 * A coupon picker with a styled OK button that carries a stock check-mark glyph. When a coupon is
 * chosen, Choose records its file name, the folder of the page it was chosen on with a trailing
 * slash, and the date range read from the file.
 */
#include "coupons/ui/list_deltia_k_frm.h"

#include "controls/styled/sty_button.h"
#include "controls/styled/sty_glyph_stock.h"
#include "controls/styled/sty_image_lists.h"
#include "coupons/kup_file.h"
#include "platform/core/long_lived.h"

#include <QFileInfo>

using namespace tav::coupons;

namespace {

const char *const kListDeltiaKOk = "&OK";
// The index of the stock glyph shown on the OK button.
constexpr int kCheckMarkGlyph = 1;

} // namespace

TListDeltiaKFrm::TListDeltiaKFrm(QWidget *parent) : TCouponPicker(parent), BBtnOK(new TStyButton(this))
{
    BBtnOK->setText(QString::fromUtf8(kListDeltiaKOk));
    BBtnOK->setDefault(true);
    QImage glyph;
    tav::styled::LoadStockGlyph(&glyph, kCheckMarkGlyph);
    BBtnOK->SetGlyph(glyph);
    PlaceOkButton(BBtnOK);
    // The handler closes with OK itself, so that a click without a chosen coupon keeps it open.
    BBtnOK->OnClick = [this](QObject *) { BBtnOKClick(); };
}

void TListDeltiaKFrm::BBtnOKClick()
{
    OkClick();
}

void TListDeltiaKFrm::Choose(const QString &path, int page)
{
    KupFileName = QFileInfo(path).fileName();
    // Page 0 is the shared coupon folder; any other page is the personal one.
    KupDir = (page == 0 ? KouponiaFolder() : MyKouponiaFolder()) + '/';
    // The reader also returns a tag, which is not kept.
    int kupTag = 0;
    ReadKupDateRange(path, KupDateFrom, KupDateTo, kupTag);
}

TListDeltiaKFrm *ListDeltiaKFrm()
{
    static TListDeltiaKFrm *form = nullptr;
    return LongLived(form, [] { return new TListDeltiaKFrm; });
}
