// Every aircraft of the catalogue stands on its gear where the spawn system expects it, and launches
// every round of its primary weapon and of each of its three secondary sets from the pylons it
// carries them on, in flight, and nothing once they are gone.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/missile.hpp"
#include "game/flight/flight_probe.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

using QenPSP::LoadingSecoWeaponType;
using QenPSP::SelectWeapon;

// Launches until the selected weapon runs out; the count of missiles that came out.
int launchAll(FlightProbe& probe, bot_controls& pilot, SelectWeapon which) {
  pilot.SwitchWeapon(which);
  std::set<const Missile*> launched;
  for (int tries = 0; tries < 12; ++tries) {
    pilot.missileCoolDownTime = false;
    pilot.guideMissile = {};
    pilot.LaunchMissile(0);
    if (const Missile* m = pilot.guideMissile.get()) launched.insert(m);
    probe.step();
  }
  return int(launched.size());
}

TEST(RosterWeapons, EveryAircraftLaunchesEveryRoundOfEverySet) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  auto content = shippedGameContent();
  ASSERT_TRUE(content->ok());
  const auto* tablet = content->asset<VehicleTabletConfig>("catalogue/vehicles");
  ASSERT_TRUE(tablet);
  ASSERT_EQ(tablet->aircrafts.size(), 16u);
  FlightProbe probe(content);
  const LoadingSecoWeaponType sets[] = {LoadingSecoWeaponType::CustomToAirWeapon,
                                        LoadingSecoWeaponType::CustomToGroundWeapon,
                                        LoadingSecoWeaponType::CustomUnGuidedWeapon};
  for (const ab::TemplateRef& ref : tablet->aircrafts)
    for (LoadingSecoWeaponType set : sets) {
      SCOPED_TRACE(ref.id + " secondary set " + std::to_string(int(set)));
      ProbeInputs in;
      in.throttle = 1;
      in.trim = NFM::TrimMode::onlyPitchTrim;
      probe.setInputs(in);
      ASSERT_TRUE(probe.start(ref.id, {.alt = 4000, .speed = 200}));
      auto* pilot = probe.aircraft()->entity().getComponent<bot_controls>();
      ASSERT_TRUE(pilot);
      probe.step();
      pilot->loadingSecoWeapon = set;  // as rearming with another set does
      pilot->Reload();
      ASSERT_TRUE(pilot->primWeapon.get()) << "no primary weapon";
      ASSERT_TRUE(pilot->secoWeapon()) << "no weapon in this set";
      EXPECT_FALSE(pilot->cannons.empty()) << "no gun";
      const int primaries = pilot->maxPrimWeapon, secondaries = pilot->residueSecoWeapons;
      EXPECT_GT(secondaries, 0);
      EXPECT_EQ(launchAll(probe, *pilot, SelectWeapon::primaryWeapon), primaries);
      EXPECT_EQ(launchAll(probe, *pilot, SelectWeapon::secondWeapon), secondaries);
      EXPECT_EQ(pilot->residuePrimWeapons, 0);
      EXPECT_EQ(pilot->residueSecoWeapons, 0);
    }
}

// The spawn system raises a ground start by gear_high: it is the height the aircraft stands at.
TEST(RosterWeapons, GearHighIsTheHeightEachAircraftStandsAt) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  auto content = shippedGameContent();
  const auto* tablet = content->asset<VehicleTabletConfig>("catalogue/vehicles");
  ASSERT_TRUE(tablet);
  FlightProbe probe(content);
  ProbeInputs in;
  in.gear = true;
  probe.setInputs(in);
  for (const ab::TemplateRef& ref : tablet->aircrafts) {
    SCOPED_TRACE(ref.id);
    ASSERT_TRUE(probe.start(ref.id, {.onGround = true}));
    probe.stepSeconds(4);
    const auto* pilot = probe.aircraft()->entity().getComponent<bot_controls>();
    ASSERT_TRUE(pilot);
    EXPECT_EQ(probe.sample().state, NFM::FlightModelState::OnGround);
    EXPECT_NEAR(probe.sample().position.y, pilot->gear_high, 0.05f);
  }
}

}  // namespace
