// Gear doors: every leg of the shipped aircraft has its doors, closed flush with the underside
// with the gear up, turned open about their hinges by the authored angle with it down, never
// into the body, and the same on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/render/mesh_builder.hpp"
#include "game/fx/aircraft_model_builder.hpp"
#include "game/fx/aircraft_model_entity.hpp"
#include "game/fx/aircraft_model_gear_doors.hpp"

using ab::Vec3;
using QenPSP::AnimType;

namespace {

constexpr float kFlush = 0.05f;   // m a closed door may stand off the skin it closes
constexpr float kMirror = 5e-3f;  // m: the skin's quads split the same way on both sides, so it is not exactly symmetric

AircraftModel loadModel(const std::string& id) {
  std::vector<std::string> problems;
  auto m = loadAircraftModelFile(ab::findContentDir(), id, &problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  return m.value_or(AircraftModel{});
}

const char* const kModels[] = {"aircraft/kestrel.model", "aircraft/lancer.model"};

// A door's vertices in the model frame with the gear at `value`; `hinge` is its hinge frame.
std::vector<Vec3> doorAt(const AircraftVisual& v, int hinge, float value) {
  const ModelPart& p = v.parts[hinge + 1];
  ab::Mat4 pose = v.modelFromPart(hinge) *
                  ab::Mat4::trs(p.position, ab::Quat::euler(animatedAngles(*p.animation, value)), Vec3::one());
  std::vector<Vec3> out;
  for (const Vec3& q : p.mesh->positions) out.push_back(pose.transformPoint(q));
  return out;
}

// The skin at rest, surfaces neutral, without the gear and its doors.
DoorSkin restingSkin(const AircraftVisual& v) {
  DoorSkin skin;
  for (int i = 0; i < static_cast<int>(v.parts.size()); ++i) {
    bool gear = false;
    for (int k = i; k >= 0; k = v.parts[k].parent)
      gear |= v.parts[k].animation && v.parts[k].animation->type == AnimType::Gear;
    if (!gear) skin.add(*v.parts[i].mesh, v.modelFromPart(i));
  }
  return skin;
}

// The doors of one leg, by the names the kit gives them.
std::vector<std::string> doorNames(const GearSpec& g, const char* side) {
  if (!g.mirrored) return {g.name + "Door_L", g.name + "Door_R"};
  return {g.name + "Door" + side};
}

}  // namespace

TEST(GearDoor, SkinUndersideIsTheLowestCrossing) {
  DoorSkin skin;
  skin.add(ab::makeBox({2, 1, 4}), ab::Mat4::trs({0, 3, 0}, ab::Quat::identity(), Vec3::one()));
  struct Case {
    float x, z;
    std::optional<float> y;
  } cases[] = {{0, 0, 2.5f}, {0.9f, -1.9f, 2.5f}, {1, 0, 2.5f}, {1.2f, 0, std::nullopt}, {0, 2.5f, std::nullopt}};
  for (const Case& c : cases) {
    auto y = skin.underside(c.x, c.z);
    ASSERT_EQ(y.has_value(), c.y.has_value()) << c.x << "," << c.z;
    if (y) {
      EXPECT_NEAR(*y, *c.y, 1e-4f) << c.x << "," << c.z;
    }
  }
}

TEST(GearDoor, EveryLegHasItsDoorsInTheFullModelOnly) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftModel model = loadModel(id);
    AircraftVisual v = buildAircraftVisual(model, teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    ASSERT_FALSE(model.gear.empty());
    for (const GearSpec& g : model.gear)
      for (const char* side : {"_R", "_L"}) {
        if (!g.mirrored && side[1] == 'L') continue;
        for (const std::string& name : doorNames(g, side)) {
          int i = v.find(name);
          ASSERT_GE(i, 0) << name;
          EXPECT_EQ(v.parts[i].parent, -1) << name << " stays with the body, not with the leg";
          ASSERT_LT(i + 1, static_cast<int>(v.parts.size()));
          const ModelPart& door = v.parts[i + 1];
          EXPECT_EQ(door.parent, i) << name;
          ASSERT_TRUE(door.animation.has_value()) << name;
          EXPECT_EQ(door.animation->type, AnimType::Gear) << name;
          EXPECT_FALSE(door.mesh->positions.empty()) << name;
        }
      }
    AircraftModel bare = model;
    for (GearSpec& g : bare.gear) g.doors.fitted = false;
    AircraftVisual open = buildAircraftVisual(bare, teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    // A pair under a centre leg, one under each side leg: two doors per authored leg either way,
    // each a hinge frame and the door under it.
    EXPECT_EQ(open.parts.size(), v.parts.size() - 4 * model.gear.size()) << "an unfitted well has no doors";
  }
}

TEST(GearDoor, ClosedFlushWithTheGearUpAndOpenDownwardWithItDown) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftModel model = loadModel(id);
    AircraftVisual v = buildAircraftVisual(model, teamPaint(QenPSP::Team::DaFangKuai), ModelDetail::Full);
    DoorSkin skin = restingSkin(v);
    for (const GearSpec& g : model.gear)
      for (const std::string& name : doorNames(g, "_R")) {
        SCOPED_TRACE(name);
        int i = v.find(name);
        ASSERT_GE(i, 0);
        const ab::Mat4 frame = v.modelFromPart(i);
        std::vector<Vec3> closed = doorAt(v, i, 0), open = doorAt(v, i, 1);

        // Closed: the outer face on the skin, nothing hanging below it or sunk deep inside.
        float lowestGap = 1e9f;
        for (const Vec3& p : closed) {
          auto under = skin.underside(p.x, p.z);
          ASSERT_TRUE(under.has_value()) << "a door corner off the skin at " << p.x << "," << p.z;
          EXPECT_GT(p.y, *under - kFlush);
          EXPECT_LT(p.y, *under + kFlush * 2);
          lowestGap = std::min(lowestGap, p.y - *under);
        }
        EXPECT_NEAR(lowestGap, 0, kFlush) << "the outer face lies on the skin";

        // Open: turned about the hinge by the authored angle, the free edge swung down.
        const Vec3 hinge = frame.transformPoint({});
        const Vec3 axis = (frame.transformPoint(Vec3::right()) - hinge).normalized();
        size_t far = 0;
        for (size_t k = 0; k < closed.size(); ++k)
          if (distance(closed[k], hinge) > distance(closed[far], hinge)) far = k;
        Vec3 before = ab::projectOnPlane(closed[far] - hinge, axis), after = ab::projectOnPlane(open[far] - hinge, axis);
        EXPECT_NEAR(ab::angle(before, after), g.doors.openAngle, 1.0f);
        EXPECT_LT(open[far].y, hinge.y - 0.5f * before.length()) << "free edge hangs down";
        float wheelBottom = g.axle.y - g.wheelRadius;
        for (const Vec3& p : open) {
          Vec3 onHinge = hinge + axis * dot(p - hinge, axis);
          EXPECT_LT(p.y, onHinge.y + kFlush) << "an open door never swings up into the body";
          EXPECT_GT(p.y, wheelBottom) << "an open door clears the ground";
          if (auto under = skin.underside(p.x, p.z)) {
            EXPECT_LT(p.y, *under + kFlush * 2);
          }
        }
      }
  }
}

TEST(GearDoor, LeftAndRightDoorsMirrorEachOther) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftModel model = loadModel(id);
    AircraftVisual v = buildAircraftVisual(model, teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    for (const GearSpec& g : model.gear) {
      std::string left = g.mirrored ? doorNames(g, "_L")[0] : doorNames(g, "")[0];
      std::string right = g.mirrored ? doorNames(g, "_R")[0] : doorNames(g, "")[1];
      SCOPED_TRACE(left + " / " + right);
      int l = v.find(left), r = v.find(right);
      ASSERT_GE(l, 0);
      ASSERT_GE(r, 0);
      for (float value : {0.0f, 0.5f, 1.0f}) {
        std::vector<Vec3> lv = doorAt(v, l, value), rv = doorAt(v, r, value);
        ASSERT_EQ(lv.size(), rv.size());
        for (const Vec3& p : lv) {
          float nearest = 1e9f;
          for (const Vec3& q : rv) nearest = std::min(nearest, distance(p, Vec3{-q.x, q.y, q.z}));
          EXPECT_LT(nearest, kMirror) << "at gear " << value << " vertex " << p.x << "," << p.y << "," << p.z;
        }
      }
    }
  }
}
