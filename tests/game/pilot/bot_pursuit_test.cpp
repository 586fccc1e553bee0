// Where a fighting bot steers: the gun lead near the nose, a hard turn that never points behind
// the aircraft nor at the ground low down, and straight at a ground target.
#include <gtest/gtest.h>

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"
#include "tests/game/pilot/pilot_fixture.hpp"

namespace {

constexpr float kSpeed = 250;  // m/s, the bot's own, along +z

struct BotPursuit : PilotTest {
  Aircraft a;
  Unit t;

  void SetUp() override {
    PilotTest::SetUp();
    a = aircraft("bot");
    a.fm->maxLevelFlightSpeed = {300, 280};
    t = unit("t", QenPSP::Team::DaFangKuai, {0, 3000, 1000});
    begin();
    a.body->setVelocity({0, 0, kSpeed});
    a.controls->target = t.health;
  }
  // The picture with the target at `offset` from the bot, its aim point on the target.
  bot_pilot::Engagement picture(ab::Vec3 offset, bool ground = false) {
    const ab::Vec3 here = a.entity->transform().position();
    t.entity->transform().setPosition(here + offset);
    bot_pilot::Engagement e;
    e.hasTarget = true;
    e.range = offset.length();
    e.aimPoint = here + offset;
    e.ahead = offset.z;
    e.aimError = ab::angle(ab::Vec3::forward(), offset);
    e.groundTarget = ground;
    return e;
  }
  // The steering point as seen from the bot: its direction.
  ab::Vec3 steer(const bot_pilot::Engagement& e, float height = 3000) {
    const ab::Vec3 p = bot_pilot::fightSteerPoint(*a.controls, e, height, kStep);
    return (p - a.entity->transform().position()).normalized();
  }
};

TEST_F(BotPursuit, NearTheNoseTheLeadIsOverdoneOnItsOwnSideAndAStandingErrorIsSummedAway) {
  // 3 deg right and 2 deg up at 600 m: the steering point lies four times as far off, same way,
  // and farther each step the error stands.
  const ab::Vec3 off = ab::Vec3{std::tan(3 * ab::kDeg2Rad), std::tan(2 * ab::kDeg2Rad), 1}.normalized() * 600;
  const bot_pilot::Engagement e = picture(off);
  const ab::Vec3 first = steer(e);
  EXPECT_GT(ab::angle(ab::Vec3::forward(), first), 4 * e.aimError);
  EXPECT_LT(ab::angle(ab::Vec3::forward(), first), 4.5f * e.aimError) << "one step's sum on top";
  EXPECT_NEAR(first.x / first.y, off.x / off.y, 1e-3) << "the same direction off the nose";
  EXPECT_FALSE(a.controls->fightTurn.turning);
  ab::Vec3 later = first;
  for (int i = 0; i < 50; ++i) later = steer(e);
  EXPECT_GT(ab::angle(ab::Vec3::forward(), later), ab::angle(ab::Vec3::forward(), first) + 0.5f * e.aimError)
      << "a second of standing error";
  EXPECT_NEAR(later.x / later.y, off.x / off.y, 1e-3);

  steer(picture({0, 0, -600}));
  EXPECT_EQ(a.controls->fightTurn.trackBias, ab::Vec3{}) << "a target off the nose starts tracking afresh";
  EXPECT_EQ(steer(picture({0, 0, 600})), ab::Vec3::forward()) << "dead ahead stays dead ahead";
}

TEST_F(BotPursuit, AHardTurnPullsAtMostSeventyDegreesOffTheFlightPath) {
  const ab::Vec3 cases[] = {{0, 30, -800}, {0, -30, -800}, {500, 0, -200}, {-900, 400, 100}, {0, 0, -600}};
  for (const ab::Vec3& off : cases) {
    a.controls->fightTurn = {};
    for (int draw = 0; draw < 8; ++draw) {
      const ab::Vec3 d = steer(picture(off));
      EXPECT_TRUE(a.controls->fightTurn.turning);
      EXPECT_LE(ab::angle(ab::Vec3::forward(), d), 70.05f) << off.x << "," << off.y << "," << off.z;
      a.controls->fightTurn.age = 1e6f;  // a new turn plane next time
    }
  }
}

TEST_F(BotPursuit, LowDownEveryTurnClimbs) {
  for (const ab::Vec3& off : {ab::Vec3{0, -200, -800}, ab::Vec3{600, -100, -300}, ab::Vec3{-700, 0, 0}}) {
    a.controls->fightTurn = {};
    for (int draw = 0; draw < 16; ++draw) {
      EXPECT_GT(steer(picture(off), 600).y, 0.05f) << "600 m above the ground";
      a.controls->fightTurn.age = 1e6f;
    }
  }
}

TEST_F(BotPursuit, ASlowBotTurnsNoseLowToKeepItsSpeed) {
  const bot_pilot::Engagement e = picture({-800, 0, -100});
  a.controls->fightTurn = {};
  const ab::Vec3 fast = steer(e);
  a.body->setVelocity({0, 0, 150});  // half the top speed
  const ab::Vec3 slow = steer(e);    // the same turn plane: drawn once per hold
  EXPECT_LT(slow.y, fast.y - 0.1f);
}

TEST_F(BotPursuit, AGroundTargetIsSteeredAtDirectly) {
  const bot_pilot::Engagement e = picture({300, -2000, -500}, true);
  EXPECT_EQ(bot_pilot::fightSteerPoint(*a.controls, e, 3000, kStep), e.aimPoint);
}

}  // namespace
