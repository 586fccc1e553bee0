// Which label a unit gets by where it is and who it is.
#include <gtest/gtest.h>

#include "game/hud/mini_map.hpp"
#include "game/hud/unit_labels.hpp"

using hud::LabelKind;

namespace {

// Sets only distance, side and kind. The other fields keep their defaults, with which a near unit
// gets a label, so a test can spoil one field at a time.
hud::LabelQuery at(float distance, bool enemy = true, bool ground = false) {
  hud::LabelQuery q;
  q.distance = distance;
  q.enemy = enemy;
  q.ground = ground;
  return q;
}

}  // namespace

// Both limits belong to the farther band: 5000 m is already Far, and an enemy aircraft at 10000 m
// gets None. Friends and ground units keep the Far marker at 20 km.
TEST(UnitLabels, NearFullLabelFarMarkerAndEnemyAircraftOutOfSight) {
  struct Case {
    float d;
    bool enemy, ground;
    LabelKind kind;
  } cases[] = {
      {4999, true, false, LabelKind::Full},  {5000, true, false, LabelKind::Far},
      {9999, true, false, LabelKind::Far},   {10000, true, false, LabelKind::None},
      {20000, false, false, LabelKind::Far}, {20000, true, true, LabelKind::Far},
      {100, false, true, LabelKind::Full},
  };
  for (const Case& c : cases) EXPECT_EQ(hud::labelKind(at(c.d, c.enemy, c.ground)), c.kind) << c.d << " " << c.enemy;
}

TEST(UnitLabels, NoLabelBehindTheCameraOnOwnAircraftOrTheDead) {
  hud::LabelQuery q = at(1000);
  // The angle grows toward the front: a unit is ahead only above 90, so 90.5 is labelled.
  q.viewAngle = 90;
  EXPECT_EQ(hud::labelKind(q), LabelKind::None) << "square to the side counts as behind";
  q.viewAngle = 90.5f;
  EXPECT_EQ(hud::labelKind(q), LabelKind::Full);
  // The query is built anew before each case, so only one condition at a time can remove the
  // label.
  q = at(1000);
  q.ownAircraft = true;
  EXPECT_EQ(hud::labelKind(q), LabelKind::None);
  q = at(1000);
  q.alive = false;
  EXPECT_EQ(hud::labelKind(q), LabelKind::None);
  q = at(1000);
  q.active = false;
  EXPECT_EQ(hud::labelKind(q), LabelKind::None);
}

TEST(MiniMap, OneUnitPerFiftyMetresNorthUpAndHiddenPastTheEdge) {
  const ab::Vec3 me{1000, 3000, -2000};
  // 5000 m / 50 gives 100, which is the edge and still shown; the 700 m of height have no effect.
  const ab::Vec2 east = hud::miniMapDot(me + ab::Vec3{5000, 700, 0}, me);
  EXPECT_FLOAT_EQ(east.x, 100);
  EXPECT_FLOAT_EQ(east.y, 0);
  EXPECT_TRUE(hud::miniMapDotShown(east));
  const ab::Vec2 north = hud::miniMapDot(me + ab::Vec3{0, 0, 2500}, me);
  EXPECT_FLOAT_EQ(north.y, 50);
  EXPECT_FALSE(hud::miniMapDotShown(hud::miniMapDot(me + ab::Vec3{5001, 0, 0}, me)));
  // 3600 m gives 72 on each axis, inside a square of 100, but the distance from the middle is
  // about 101.8.
  EXPECT_FALSE(hud::miniMapDotShown(hud::miniMapDot(me + ab::Vec3{3600, 0, 3600}, me))) << "the edge is a circle";
}
