// Every aircraft of the catalogue launches every round of its primary weapon and of each of its three
// secondary sets from the pylons it carries them on, in flight, and nothing once they are gone.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/app/content_startup.hpp"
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

std::shared_ptr<const ab::Content> shipped() {
  static std::shared_ptr<const ab::Content> content = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return content;
}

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
  auto content = shipped();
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

}  // namespace
