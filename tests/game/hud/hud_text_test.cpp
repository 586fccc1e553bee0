// The HUD's number texts, read as the pilot sees them.
#include <gtest/gtest.h>

#include "game/hud/hud_text.hpp"

using QenPSP::SelectWeapon;

// A count of zero or less reads "Reload" whether or not the weapon is selected. The last row holds
// the special rule: nonSelect gets no mark even when the selected kind is nonSelect as well.
TEST(HudText, WeaponStateMarksOnlyTheSelectedWeaponAndAsksForReloadWhenEmpty) {
  struct Case {
    int count;
    SelectWeapon kind, selected;
    const char* text;
  } cases[] = {
      {0, SelectWeapon::primaryWeapon, SelectWeapon::primaryWeapon, "Reload"},
      {-1, SelectWeapon::secondWeapon, SelectWeapon::primaryWeapon, "Reload"},
      {4, SelectWeapon::primaryWeapon, SelectWeapon::primaryWeapon, "4 <<"},
      {4, SelectWeapon::secondWeapon, SelectWeapon::primaryWeapon, "4"},
      // The gun and the flares are passed a kind that is never the selected one.
      {120, SelectWeapon::nonSelect, SelectWeapon::primaryWeapon, "120"},
      {120, SelectWeapon::nonSelect, SelectWeapon::nonSelect, "120"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hud::WeaponState(c.count, c.kind, c.selected), c.text) << c.count << " " << int(c.kind);
}

// Whole numbers are cut toward zero, while fixed decimals are rounded: 9999 m becomes 10.00 KM.
// The plus sign follows the value before the cut, so 0.3 reads "+0", but -0.3 loses its minus and
// reads "0". Throttle scales to 126 at full, so half gives 63.
TEST(HudText, ClimbRateThrottleAndDistanceTexts) {
  EXPECT_EQ(hud::climbRateText(12.7f), "+12");
  EXPECT_EQ(hud::climbRateText(-12.7f), "-12");
  EXPECT_EQ(hud::climbRateText(0.0f), "0");
  EXPECT_EQ(hud::climbRateText(0.3f), "+0");
  EXPECT_EQ(hud::climbRateText(-0.3f), "0");
  EXPECT_EQ(hud::throttleText(1.0f), "126 %");
  EXPECT_EQ(hud::throttleText(0.5f), "63 %");
  EXPECT_EQ(hud::distanceText(9999), "10.00 KM");
  EXPECT_EQ(hud::distanceText(4321), "4.32 KM");
  EXPECT_EQ(hud::fixed(-0.04, 1), "0.0") << "no negative zero on the display";
  EXPECT_EQ(hud::integer(-7.9), "-7");
}
