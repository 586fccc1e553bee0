// The figures panel's text, with a lookup that shows each key in angle brackets.
#include "game/menus/figures_panel.hpp"

#include <gtest/gtest.h>

using namespace figures;
using QenPSP::MissileGuideType;
using QenPSP::SelectWeapon;

namespace {

// The angle brackets mark what came from the lookup, so an expected page shows which words are
// keys and which the panel writes itself.
std::string Key(std::string_view k) { return "<" + std::string(k) + ">"; }
// Gives one answer for each guide type, which is why even the unguided rocket below reads IR.
std::string Guide(MissileGuideType) { return "IR"; }

// Each derived figure can be checked by hand: wing load 10000 / 30 = 333, thrust to weight 50000 /
// 9.8 / 10000 = 0.51, speeds 300 * 3.6 = 1080 and 350.9 * 3.6 = 1263 once the fraction is dropped.
// A speed cut to 350 before the conversion would give 1260 instead.
AircraftFigures Sample() {
  AircraftFigures a;
  a.type = QenPSP::VehicleType::Fighter;
  a.battleRank = 3;
  a.hp_max = 1000;
  a.mass = 10000;
  a.wingArea = 30;
  a.thrust = 50000;
  a.aspectRatio = 3.5f;
  a.turnRate = 20;
  a.rollRate = 180;
  a.maxSpeedSeaLevel = 300;
  a.maxSpeedAltitude = 350.9f;
  a.price = 12000;
  return a;
}

TEST(FiguresPanel, TheAircraftPageReadsEveryFigureInItsFormat) {
  const std::string expected =
      "<ui_info_type>:Fighter <ui_info_rank>:3.0 \r\n"
      "<ui_info_hp>:1000 <ui_info_wingload>:333Kg / m2  \r\n"
      "<ui_info_twr>:0.51\r\n"
      "<ui_info_aratio>:3.5\r\n"
      "<ui_info_turnrate>:20°/ s  <ui_info_rollrate>:180°/ s    \r\n"
      "<ui_info_maxspeed_sl>:1080KM / H \r\n"
      "<ui_info_maxspeed>:1263KM / H \r\n"
      "<ui_info_radar>:<ui_info_have_no> \r\n"
      "<ui_info_cannon>:<ui_info_have_no>\r\n"
      "<ui_info_have_no_prim_weapon>\r\n"
      "<ui_info_have_no_seco_weapon>\r\n"
      "<ui_price>:12000<ui_gold>";
  EXPECT_EQ(AircraftPage(Sample(), Key), expected);
}

TEST(FiguresPanel, RanksKeepTheirOddSuffixAndOwnedAircraftShowNoPrice) {
  AircraftFigures a = Sample();
  // The page adds .0 after the rank's own text, so 3 reads 3.0 and 3.5 reads 3.5.0.
  a.battleRank = 3.5f;
  a.owned = true;
  a.armament.radarModel = "PD-1";
  a.armament.gunModel = "GSh";
  a.armament.primary = QenPSP::WeaponFigures{"HS-5"};
  a.armament.maxPrimWeapon = 2;
  const std::string page = AircraftPage(a, Key);
  EXPECT_NE(page.find("<ui_info_rank>:3.5.0 \r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<ui_info_radar>:PD-1 \r\n"), std::string::npos);
  EXPECT_NE(page.find("<ui_info_cannon>:GSh\r\n<ui_info_prim_weapon>:HS-5 x 2\r\n"), std::string::npos);
  // The owned marker and the line feed before it are 9 characters, so this also proves that no
  // price follows.
  EXPECT_EQ(page.substr(page.size() - 9), "\n<ui_own>") << page;
}

TEST(FiguresPanel, WeaponPagesShowTheSeekerFiguresOnlyForSteeredWeapons) {
  AircraftFigures a = Sample();
  EXPECT_EQ(WeaponPage(a, SelectWeapon::primaryWeapon, Key, Guide), "<ui_info_have_no>");
  // In order: model, guide type, flight model present, lock distance, load limit, field of view,
  // damage. The flag decides whether the three seeker lines appear.
  QenPSP::WeaponFigures missile{"HS-5", MissileGuideType::earlyInfrared, true, 3000, 20, 4.5f, 150};
  a.armament.primary = missile;
  EXPECT_EQ(WeaponPage(a, SelectWeapon::primaryWeapon, Key, Guide),
            "<ui_info_weapon>:HS-5\r\n<ui_info_guide_type>:IR\r\n<ui_info_guide_maxlockdis>:3000M \r\n"
            "<ui_info_guide_maxloadout>:20 G \r\n<ui_info_guide_fov>:4.5°\r\n\r\n<ui_info_weapon_damage>:150\r\n");
  // No secondary weapon: the second page shows the primary one.
  EXPECT_EQ(WeaponPage(a, SelectWeapon::secondWeapon, Key, Guide), WeaponPage(a, SelectWeapon::primaryWeapon, Key, Guide));
  a.armament.secondary = QenPSP::WeaponFigures{"Rocket", MissileGuideType::unGuided, false, 0, 0, 0, 80};
  EXPECT_EQ(WeaponPage(a, SelectWeapon::secondWeapon, Key, Guide),
            "<ui_info_weapon>:Rocket\r\n<ui_info_guide_type>:IR\r\n\r\n<ui_info_weapon_damage>:80\r\n");
}

// Six significant digits would turn 1234567 into 1.23457e+06, and nine would show 0.12f as
// 0.119999997.
TEST(FiguresPanel, GeneralFormatKeepsSevenSignificantDigits) {
  EXPECT_EQ(General(3), "3");
  EXPECT_EQ(General(0.12f), "0.12");
  EXPECT_EQ(General(1234567), "1234567");
  EXPECT_EQ(F2(50000 / 9.8f / 10000), "0.51");
}

}  // namespace
