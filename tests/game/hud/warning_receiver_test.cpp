// The warning receiver: line lengths by distance, bearings left and right, which seekers it
// hears, and what happens once every wire is taken.
#include <gtest/gtest.h>

#include "game/hud/warning_receiver.hpp"

using ab::Vec3;
using G = QenPSP::MissileGuideType;

namespace {

// The receiver sits 1000 m up and looks along +z, with +x to its right.
const Vec3 kPos{0, 1000, 0}, kFwd{0, 0, 1}, kRight{1, 0, 0};

// GetWirePosition takes a pointer so that null can mean no target; here the address of the local
// copy only has to last for the call.
hud::WirePosition wire(Vec3 target) { return hud::GetWirePosition(&target, kPos, kFwd, kRight); }

// By default a guiding missile 2 km straight ahead at the receiver's own height, so a test names
// just what differs.
hud::Threat threat(G guide, Vec3 at = {0, 1000, 2000}, bool guiding = true) {
  hud::Threat t;
  t.exists = true;
  t.guiding = guiding;
  t.guide = guide;
  t.position = at;
  return t;
}

}  // namespace

TEST(WarningReceiver, CloserThreatsDrawShorterLines) {
  // Each limit belongs to the longer line: 2999 m gives 0.17, but 3000 m already 0.4. From 9000 m
  // on the line has its full length of 1.
  struct Case {
    float d, f;
  } cases[] = {{2999, 0.17f}, {3000, 0.4f}, {5999, 0.4f}, {6000, 0.64f}, {8999, 0.64f}, {9000, 1}, {40000, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(wire(kPos + Vec3{0, 0, c.d}).length, c.f) << c.d;
  const hud::WirePosition none = hud::GetWirePosition(nullptr, kPos, kFwd, kRight);
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(none.bearing, 0);
}

// Only the horizontal part of the direction counts: 1000 m right and 1000 m ahead gives -45, and
// 5000 m of extra height changes nothing. Straight above, no horizontal part is left, and the
// bearing is 0.
TEST(WarningReceiver, BearingIsPositiveToTheLeftAndIgnoresHeight) {
  EXPECT_NEAR(wire(kPos + Vec3{1000, 0, 1000}).bearing, -45, 1e-3f);
  EXPECT_NEAR(wire(kPos + Vec3{-1000, 0, 1000}).bearing, 45, 1e-3f);
  EXPECT_NEAR(wire(kPos + Vec3{0, 0, -1000}).bearing, 180, 1e-3f);
  EXPECT_NEAR(wire(kPos + Vec3{-1000, 5000, 1000}).bearing, 45, 1e-3f) << "a missile from above shows its bearing";
  EXPECT_FLOAT_EQ(wire(kPos + Vec3{0, 800, 0}).bearing, 0) << "straight above: no bearing";
}

TEST(WarningReceiver, HearsRadarSeekersOnlyWhileTheyGuide) {
  // Four wires for at most one missile, so running out of wires plays no part in these checks.
  const auto pass = [](std::vector<hud::Threat> t) { return hud::rwrPass(t, 4, kPos, kFwd, kRight); };
  for (G g : {G::semi_activeRadar, G::activeRadar, G::semi_activeRadar_Ground}) {
    const hud::RwrPicture p = pass({threat(g)});
    EXPECT_TRUE(p.warning) << int(g);
    EXPECT_EQ(p.wires.size(), 1u);
  }
  // semi_activeRadar_Pd belongs to the silent kinds although it is a radar seeker by name.
  for (G g : {G::earlyInfrared, G::allAspect_Infrared, G::TvGuide, G::semi_activeRadar_Pd}) {
    const hud::RwrPicture p = pass({threat(g)});
    EXPECT_FALSE(p.warning) << int(g) << " is silent";
    EXPECT_TRUE(p.wires.empty());
  }
  EXPECT_FALSE(pass({threat(G::activeRadar, {0, 1000, 2000}, false)}).warning) << "not yet guiding";
  hud::Threat gone = threat(G::activeRadar);
  gone.exists = false;
  EXPECT_FALSE(pass({gone}).warning);
  EXPECT_TRUE(pass({}).complete);
}

// Taking the last wire does not end the pass by itself: two missiles on two wires still complete
// it. It takes one more listed missile to break it off.
TEST(WarningReceiver, OnceEveryWireIsTakenTheNextListedMissileEndsThePass) {
  const std::vector<hud::Threat> two{threat(G::activeRadar), threat(G::semi_activeRadar, {0, 1000, 7000})};
  hud::RwrPicture p = hud::rwrPass(two, 2, kPos, kFwd, kRight);
  EXPECT_TRUE(p.complete);
  EXPECT_TRUE(p.warning);
  ASSERT_EQ(p.wires.size(), 2u);
  EXPECT_FLOAT_EQ(p.wires[1].length, 0.64f);

  // Any kind of missile past the last wire ends it, infrared too.
  std::vector<hud::Threat> three = two;
  // The third missile would be silent on its own, but the check for a free wire comes before the
  // check of its kind. The two wires already drawn are kept.
  three.push_back(threat(G::earlyInfrared));
  p = hud::rwrPass(three, 2, kPos, kFwd, kRight);
  EXPECT_FALSE(p.complete);
  EXPECT_EQ(p.wires.size(), 2u);

  // With no wires at all, any listed missile leaves light and tone as they were.
  EXPECT_FALSE(hud::rwrPass({threat(G::earlyInfrared)}, 0, kPos, kFwd, kRight).complete);
  // With an empty list there is no missile to break off the pass, so it completes even without
  // wires.
  EXPECT_TRUE(hud::rwrPass({}, 0, kPos, kFwd, kRight).complete);
}
