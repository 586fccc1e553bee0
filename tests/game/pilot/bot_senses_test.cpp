// The bot's senses and aim: target search and interest, gun lead, bomb impact, incoming missiles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/unit_health.hpp"
#include "tests/game/pilot/pilot_fixture.hpp"

namespace {

using QenPSP::Team;
using QenPSP::UnitVagueType;

// Calls the controller's search, aiming and missile-watch functions directly and compares them
// with figures worked out by hand. Units start at the bot's own height at set distances and angles
// off +z, the direction the searches look along, so scores and flight times can be checked on
// paper. Positions and velocities are changed after begin(), and the next call reads them with no
// engine step between; only the flare test lets time run.
constexpr float kDeg = 3.14159265f / 180;

struct BotSenses : PilotTest {
  // An enemy unit `d` metres from the origin, `deg` degrees off +z to the right, at the shooter's height.
  Unit enemy(const std::string& name, float d, float deg, UnitVagueType kind = UnitVagueType::Aircraft) {
    Unit u = unit(name, Team::DaFangKuai, {d * std::sin(deg * kDeg), 3000, d * std::cos(deg * kDeg)});
    u.entity->setTag("DaFangKuai");
    u.health->unitType = kind;
    return u;
  }
  Aircraft hunter() {
    return aircraft("hunter", {0, 3000, 0}, [](bot_controls& c) {
      c.primTargetTag = "DaFangKuai";
      // The lists pair up by index, Aircraft with 8000 m and Ground with 5000 m, and the earlier
      // slot wins over the later one.
      c.targetPriority = {UnitVagueType::Aircraft, UnitVagueType::Ground};
      c.maxSelectDisByUnitType = {8000, 5000};
    });
  }
  boom_f* search(Aircraft& a, float& dis, bool avoid = false) {
    return a.controls->SearchTarget("DaFangKuai", {0, 0, 1}, dis, avoid);
  }
};

TEST_F(BotSenses, SearchPrefersTheCandidateNearestTheSearchDirection) {
  Aircraft a = hunter();
  Unit wide = enemy("wide", 3000, 20);
  Unit near = enemy("near", 3000, 2);
  Unit closeButWide = enemy("closeButWide", 1000, 20);  // 9000 / 201 ≈ 45, still far below 7000 / 21 ≈ 333
  // Dead ahead and closer than near, so it would win the search if its tag did not rule it out.
  Unit friendly = unit("friend", Team::ChaGuan, {0, 3000, 2000});
  friendly.entity->setTag("ChaGuan");
  begin();
  float dis = -1;
  EXPECT_EQ(search(a, dis), near.health);
  EXPECT_NEAR(dis, 3000, 1);
  a.controls->target = near.health;
  // With near skipped, distance decides between the two at 20 deg: by the sum above wide gets 7000
  // / 201 ≈ 35 against 45.
  EXPECT_EQ(search(a, dis, true), closeButWide.health) << "the current target is skipped";
  near.health->vehicle_state = QenPSP::VehicleState::Death;
  EXPECT_EQ(search(a, dis), closeButWide.health) << "only live units";
  (void)wide;
}

TEST_F(BotSenses, AircraftSlotComesFirstAndTheSlotDistanceIsExclusive) {
  Aircraft a = hunter();
  Unit tank = enemy("tank", 1000, 0, UnitVagueType::Ground);
  // By the sum in the test before, tank rates 9000 / 1 and jet 3000 / 301 ≈ 10, so only the slot
  // order can put the jet first.
  Unit jet = enemy("jet", 7000, 30);
  begin();
  float dis = 0;
  EXPECT_EQ(search(a, dis), jet.health) << "an aircraft beats a higher-rated ground unit";
  jet.entity->transform().setPosition({0, 3000, 8000});
  EXPECT_EQ(search(a, dis), tank.health) << "a candidate exactly at its slot's distance is not chosen";
  EXPECT_NEAR(dis, 1000, 1);
  tank.entity->transform().setPosition({0, 3000, 5000});
  EXPECT_EQ(search(a, dis), nullptr);
  // An empty search writes 0, replacing the 1000 left by the call before.
  EXPECT_EQ(dis, 0);
}

TEST_F(BotSenses, InterestHoldsAt2500mAndFallsFartherOut) {
  Aircraft a = hunter();
  Unit t = enemy("t", 2500, 0);
  begin();
  EXPECT_NEAR(a.controls->GetTargetSelectRate(t.health), 0, 1e-4);
  t.entity->transform().setPosition({0, 3000, 5000});
  // 2500 / 5000 - 1 = -0.5: beyond 2500 m the rate falls as the distance grows.
  EXPECT_NEAR(a.controls->GetTargetSelectRate(t.health), -0.5f, 1e-4);
  t.entity->getComponent<ab::Rigidbody>()->setVelocity({0, 0, -100});  // closing at 100 m/s
  // Closing at 100 m/s counts like 3000 m of extra reach, which lifts the rate to 5500 / 5000 - 1
  // = 0.1, above that of a target standing at 2500 m.
  EXPECT_NEAR(a.controls->GetTargetSelectRate(t.health), (2500 + 3000) / 5000.0f - 1, 1e-3);
}

TEST_F(BotSenses, GunLeadCoversTheBulletsFlightAndDrop) {
  Aircraft a = aircraft("gunner");  // bullet speed 800 in the fixture
  Unit t = enemy("t", 1000, 0);
  begin();
  // The fixture's round leaves at 800 m/s: from 450 m/s it closes at 1250 m/s, as a 1000 m/s
  // round fired at 250 m/s does.
  a.body->setVelocity({0, 0, 450});
  t.entity->getComponent<ab::Rigidbody>()->setVelocity({200, 0, 0});
  const ab::Vec3 aim = a.controls->GetAimPosition(t.health);
  const ab::Vec3 pt = t.entity->transform().position();
  // The first estimate is 1000 / 1250 = 0.8 s, 160 m sideways. That puts the target about 1013 m
  // off, 0.81 s away, hence about 162 m.
  EXPECT_GT(aim.x - pt.x, 160) << "0.8 s at 200 m/s, a little more after the second estimate";
  EXPECT_LT(aim.x - pt.x, 165);
  // Half of 9.81 times 0.8 s squared is 3.1 m, and 3.2 m for the longer second estimate; the aim
  // goes that much above the target.
  EXPECT_NEAR(aim.y - pt.y, 3.2f, 0.1f);
  EXPECT_NEAR(aim.z, pt.z, 1e-3);
}

TEST_F(BotSenses, ABombFromAThousandMetresFallsFourteenSeconds) {
  Aircraft a = aircraft("bomber");
  Unit t = enemy("t", 0, 0, UnitVagueType::Ground);
  begin();
  t.entity->transform().setPosition({0, 2000, 0});
  a.body->setVelocity({0, 0, 200});
  a.controls->target = t.health;
  const float fall = std::sqrt(2 * 1000 / 9.81f);
  EXPECT_NEAR(fall, 14.3f, 0.05f);
  const ab::Vec3 impact = a.controls->CalculateBombDestination();
  EXPECT_NEAR(impact.z, fall * 200, 1);
  EXPECT_NEAR(impact.x, 0, 1e-3);
  EXPECT_NEAR(impact.y, 2000, 1e-3);
  a.controls->target = nullptr;
  // Without a target the fall is counted from 3000 m down to height 0: 24.7 s, about 4946 m
  // forward.
  EXPECT_NEAR(a.controls->CalculateBombDestination().z, std::sqrt(2 * 3000 / 9.81f) * 200, 2) << "onto the ground below";
}

struct IncomingMissile : BotSenses {
  Missile* missile(Aircraft& a, ab::Vec3 at, QenPSP::MissileGuideType kind) {
    ab::Entity* e = scene().createEntity("incoming");
    e->setTag("MSL");
    e->transform().setPosition(at);
    e->transform().lookAt(a.entity->transform().position());
    Missile* m = e->addComponent<Missile>();
    m->setEnabled(false);
    m->guide_type = kind;
    m->engineWorking = true;
    m->guide = true;
    a.health->enemyMissiles.emplace_back(m);
    return m;
  }
};

TEST_F(IncomingMissile, ABurningInfraredMissileAheadDrawsAFlareEveryHalfSecond) {
  Aircraft a = aircraft("target", {0, 3000, 0}, [](bot_controls& c) { c.holdCommands = false; });
  begin();
  a.controls->sightVector = {0, 0, 1};
  Missile* m = missile(a, {0, 3000, 2500}, QenPSP::MissileGuideType::allAspect_Infrared);
  seconds(1.5f);  // the first check runs 1 s after start-up
  const int flares = a.controls->residueFlare;
  seconds(2);
  EXPECT_EQ(flares - a.controls->residueFlare, 4);
  // The missile still guides and hangs in the same place, so only the motor flag can stop the
  // flares.
  m->engineWorking = false;
  const int afterBurnOut = a.controls->residueFlare;
  seconds(2);
  EXPECT_EQ(a.controls->residueFlare, afterBurnOut) << "a burnt-out motor is passed over";
}

TEST_F(IncomingMissile, OnlyMissilesAheadAndInRangeAreNoticed) {
  Aircraft a = aircraft("target", {0, 3000, 0}, [](bot_controls& c) { c.holdCommands = false; });
  begin();
  a.controls->sightVector = {0, 0, 1};
  Missile* behind = missile(a, {0, 3000, -2000}, QenPSP::MissileGuideType::allAspect_Infrared);
  Missile* far = missile(a, {0, 3000, 3100}, QenPSP::MissileGuideType::allAspect_Infrared);
  EXPECT_EQ(a.controls->SeekingMissile(3000), nullptr) << "from behind, or beyond 3000 m";
  Missile* own = missile(a, {0, 3000, 1000}, QenPSP::MissileGuideType::allAspect_Infrared);
  // This is the nearest missile ahead, so only its root, the bot's own health component, keeps it
  // from being returned.
  own->weapon_config.root = a.health;
  EXPECT_EQ(a.controls->SeekingMissile(3000), nullptr) << "its own missile";
  Missile* radar = missile(a, {0, 3000, 1500}, QenPSP::MissileGuideType::semi_activeRadar);
  EXPECT_EQ(a.controls->SeekingMissile(3000), radar);
  a.controls->SlowUpdate();
  EXPECT_EQ(a.controls->discoverableMissile.get(), radar) << "a semi-active missile is noted for the dodge";
  EXPECT_EQ(a.controls->residueFlare, a.controls->maxFlare) << "and draws no flare";
  (void)behind, (void)far;
}

}  // namespace
