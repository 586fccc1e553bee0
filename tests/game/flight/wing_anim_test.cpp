// A part's local rotation from its animator's value, alone and on the parts the aircraft visual
// kit builds for the shipped aircraft.
#include "game/flight/wing_anim.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fx/aircraft_model_view.hpp"

using ab::Vec3;
using QenPSP::AnimType;

namespace {

float degreesBetween(const ab::Quat& a, const Vec3& euler) { return ab::angle(a, ab::Quat::euler(euler)); }

}  // namespace

TEST(WingAnim, ValueMapsToTheEndAnglesAndBetween) {
  ab::Engine engine;
  WingAnim* anim = engine.scene().createEntity("flap")->addComponent<WingAnim>();
  anim->minAngle = {-20, 0, 4};
  anim->zeroAngle = {2, 10, 0};
  anim->maxAngle = {30, -10, 8};
  struct Case {
    float value;
    Vec3 expected;
  } cases[] = {
      {2, anim->maxAngle},       // beyond +1 holds the end
      {1, anim->maxAngle},
      {0.25f, {9, 5, 2}},
      {0, anim->zeroAngle},
      {-0.5f, {-9, 5, 2}},       // halfway to minAngle
      {-3, anim->minAngle},
  };
  for (const Case& c : cases) {
    anim->angle(c.value);
    EXPECT_LT(degreesBetween(anim->transform().localRotation(), c.expected), 0.01f) << c.value;
  }
}

namespace {

// A kit model on an aircraft of its own, its moving parts animated by the kit's default.
struct KitAircraft {
  ab::Engine engine;
  AircraftModel model;
  ab::Entity* aircraft = nullptr;

  // `swingAngle`, when given, replaces the main wing's authored one.
  explicit KitAircraft(const std::string& id, std::optional<float> swingAngle = std::nullopt) {
    std::vector<std::string> problems;
    auto m = loadAircraftModelFile(ab::findContentDir(), id, &problems);
    for (const std::string& p : problems) ADD_FAILURE() << id << ": " << p;
    if (!m) return;
    model = *m;
    for (PanelSpec& p : model.panels)
      if (p.name == "Wing" && swingAngle) p.swingAngle = *swingAngle;
    ab::Template t;
    t.root.name = "aircraft";
    t.root.add<AircraftModelView>([this](AircraftModelView& v) { v.model.ptr = &model; });
    aircraft = engine.scene().instantiate(t, {}, ab::Quat::identity());
  }

  // Every vertex of the part and what it carries, in the aircraft's frame.
  std::vector<Vec3> points(const ab::Entity& part) const {
    std::vector<Vec3> out;
    std::vector<ab::MeshRenderer*> meshes = part.getComponentsInChildren<ab::MeshRenderer>();
    for (ab::MeshRenderer* r : meshes)
      for (const Vec3& p : r->mesh->positions)
        out.push_back(aircraft->transform().inverseTransformPoint(r->transform().transformPoint(p)));
    return out;
  }
};

// Which point of a part shows its movement, and the movement +1 must give it (aircraft frame).
struct Expectation {
  Vec3 direction;
  bool lowest;  // track the lowest point (gear legs) instead of the one farthest aft
};

Expectation expectationFor(const WingAnim& anim, bool rightSide) {
  switch (anim.type) {
    case AnimType::Pitch: return {Vec3::up(), false};                            // trailing edge up: nose up
    case AnimType::Yaw: return {Vec3::left(), false};                            // trailing edge left: nose left
    case AnimType::Roll: return {rightSide ? Vec3::up() : Vec3::down(), false};  // roll right
    case AnimType::Flaps: return {Vec3::down(), false};
    case AnimType::Gear: return {Vec3::down(), true};                            // 1 is down
    case AnimType::Wing: return {Vec3::back(), false};                           // swept back
  }
  return {};
}

// The tracked point of a part at value 0 and where the same vertex is at value +1.
Vec3 travel(const KitAircraft& k, WingAnim& anim, bool lowest) {
  anim.angle(lowest ? 1.0f : 0.0f);  // the gear's lowest point is that of the extended leg
  std::vector<Vec3> before = k.points(anim.entity());
  size_t pick = 0;
  for (size_t i = 1; i < before.size(); ++i)
    if (lowest ? before[i].y < before[pick].y : before[i].z < before[pick].z) pick = i;
  anim.angle(lowest ? 0.0f : 1.0f);
  std::vector<Vec3> after = k.points(anim.entity());
  anim.angle(0);
  return lowest ? before[pick] - after[pick] : after[pick] - before[pick];
}

}  // namespace

TEST(WingAnimOnTheKit, EveryMovingPartOfEveryAircraftMovesTheRightWay) {
  for (const char* id : {"aircraft/kestrel.model", "aircraft/lancer.model", "aircraft/halberd.model"}) {
    KitAircraft k(id);
    ASSERT_NE(k.aircraft, nullptr) << id;
    AircraftVisual reference = buildAircraftVisual(k.model, teamPaint(QenPSP::Team::Void), ModelDetail::Full);
    std::vector<WingAnim*> anims = k.aircraft->getComponentsInChildren<WingAnim>(true);
    const auto animated = std::count_if(reference.parts.begin(), reference.parts.end(),
                                        [](const ModelPart& p) { return p.animation.has_value(); });
    EXPECT_EQ(static_cast<long>(anims.size()), animated) << id;
    std::vector<AnimType> seen;
    for (WingAnim* a : anims) {
      seen.push_back(a->type);
      const bool right = k.aircraft->transform().inverseTransformPoint(a->transform().position()).x > 0;
      const Expectation want = expectationFor(*a, right);
      const Vec3 moved = travel(k, *a, want.lowest);
      const std::string where = std::string(id) + " " + a->entity().transform().parent()->entity().name() + "/" +
                                a->entity().name();
      EXPECT_GT(moved.length(), 0.05f) << where;
      EXPECT_GT(dot(moved.normalized(), want.direction), 0.5f)
          << where << " moved " << moved.x << "," << moved.y << "," << moved.z;
    }
    for (AnimType t : {AnimType::Pitch, AnimType::Yaw, AnimType::Roll, AnimType::Flaps, AnimType::Gear})
      EXPECT_NE(std::find(seen.begin(), seen.end(), t), seen.end()) << id << " lacks type " << static_cast<int>(t);
  }
}

// The wing tip: the vertex of the panel and its surfaces farthest out along x.
Vec3 tipOf(const KitAircraft& k, const ab::Entity& wing) {
  std::vector<Vec3> points = k.points(wing);
  Vec3 tip;
  for (const Vec3& p : points)
    if (std::fabs(p.x) > std::fabs(tip.x)) tip = p;
  return tip;
}

TEST(WingAnimOnTheKit, SwingWingsSweepBothSidesBackAlike) {
  const struct { const char* id; std::optional<float> swingAngle; } cases[] = {
      {"aircraft/lancer.model", 25.0f},         // a fixed wing given a swing for the test
      {"aircraft/halberd.model", std::nullopt},  // swings as authored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    KitAircraft k(c.id, c.swingAngle);
    ASSERT_NE(k.aircraft, nullptr);
    std::vector<WingAnim*> wings;
    for (WingAnim* a : k.aircraft->getComponentsInChildren<WingAnim>(true))
      if (a->type == AnimType::Wing) wings.push_back(a);
    ASSERT_EQ(wings.size(), 2u);
    for (WingAnim* a : wings) {
      const Vec3 moved = travel(k, *a, false);
      EXPECT_GT(-moved.z, 0.5f) << a->entity().name();
    }
    // Half and full sweep: the tips stay mirror images of each other.
    for (float sweep : {0.5f, 1.0f}) {
      for (WingAnim* a : wings) a->angle(sweep);
      const Vec3 a = tipOf(k, wings[0]->entity()), b = tipOf(k, wings[1]->entity());
      EXPECT_LT(a.x * b.x, 0) << "one tip each side";
      EXPECT_NEAR(a.x, -b.x, 0.01f) << sweep;
      EXPECT_NEAR(a.y, b.y, 0.01f) << sweep;
      EXPECT_NEAR(a.z, b.z, 0.01f) << sweep;
    }
  }
}
