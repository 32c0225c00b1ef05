#pragma once

#include <array>

namespace tav::editors {

// The English month names the results pages and files write, January first: whole in capitals,
// and the three letters a short date starts with.
inline constexpr std::array<const char *, 12> EnglishMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
inline constexpr std::array<const char *, 12> ShortEnglishMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace tav::editors
