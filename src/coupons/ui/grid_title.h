#pragma once

namespace tav::coupons {

// A column of a coupon grid as the window lays it out: the title of its first row and its width.
struct TGridTitle
{
    const char *title;
    int width;
};

} // namespace tav::coupons
