#pragma once

// A small league entered as a user enters one: a country, a category, a season, a six-team
// competition with nine matches over three matchdays, some played; a coupon of its next matches
// in the coupon folder; and the start-up choice on the league.
void WriteLeagueWithCoupon();
