// When the growl sounds: the input layer's link asks the selected heat seeker, still on its
// pylon, whether it holds the designated target.
#include "game/control/aircraft_links.hpp"
#include "tests/game/pilot/pilot_fixture.hpp"

namespace {

using K = QenPSP::MissileGuideType;

// Starts from a situation in which the seeker does hold its target: same height, 1500 m straight
// ahead. The tests then take away one condition at a time.
struct SeekerCue : PilotTest {
  Aircraft me;
  Unit target;
  BotControlsPilot link;

  void SetUp() override {
    PilotTest::SetUp();
    me = aircraft("player");  // at (0, 3000, 0), nose along +z
    target = unit("bandit", QenPSP::Team::DaFangKuai, {0, 3000, 1500});
    begin();
    me.controls->target = target.health;
    link.bind(me.controls);
  }
};

TEST_F(SeekerCue, HoldsOnlyAHeatSeekerWithRoundsLeftThatSeesTheTarget) {
  EXPECT_TRUE(link.SeekerHoldsTarget()) << "all-aspect seeker, target 1500 m dead ahead";

  // Each row spoils a single condition of the good starting state, so a false answer has one
  // cause. The target off the cone stands at x 1500, z 200, about 82 degrees from the nose.
  struct Case {
    const char* what;
    ab::Vec3 targetAt;
    K guide;
    int rounds;
  } cases[] = {
      {"target behind", {0, 3000, -1500}, K::allAspect_Infrared, 2},
      {"target beyond the lock distance", {0, 3000, 3500}, K::allAspect_Infrared, 2},
      {"target off the pylon's cone", {1500, 3000, 200}, K::allAspect_Infrared, 2},
      {"no rounds left", {0, 3000, 1500}, K::allAspect_Infrared, 0},
      {"a radar missile has no growl", {0, 3000, 1500}, K::semi_activeRadar, 2},
  };
  Missile* seeker = me.controls->selectWeaponMissile();
  ASSERT_NE(seeker, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Position, guide type and rounds are all written for every row, so nothing carries over from
    // the row before.
    target.entity->transform().setPosition(c.targetAt);
    seeker->guide_type = c.guide;
    me.controls->residuePrimWeapons = c.rounds;
    EXPECT_FALSE(link.SeekerHoldsTarget());
  }
  // Restoring all three values must bring the lock back. This shows that the answers above came
  // from the conditions themselves and that a refusal does not stick.
  target.entity->transform().setPosition({0, 3000, 1500});
  seeker->guide_type = K::allAspect_Infrared;
  me.controls->residuePrimWeapons = 2;
  EXPECT_TRUE(link.SeekerHoldsTarget()) << "back in reach";
  me.controls->target = nullptr;
  EXPECT_FALSE(link.SeekerHoldsTarget()) << "nothing designated";
}

}  // namespace
