/*
 * Checks the per-scene lists of enabled renderers, lights and skies, and the geometry that decides
 * what is in view and how far off it is. The list tests need an Engine with a loaded scene, since
 * membership follows enabling, activation and destruction of real entities. The frustum and box
 * tests are plain arithmetic and use no engine.
 */
#include "engine/render/draw_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"

namespace ab {
namespace {

class DrawListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene(0, "test", [](Scene&) {});
    engine.loadScene(0);
    engine.step();
  }
  Scene& scene() { return engine.scene(); }
  MeshRenderer* mesh(const char* name, Entity* parent = nullptr) {
    return scene().createEntity(name, parent)->addComponent<MeshRenderer>();
  }
  // Collects the renderers in list order, so comparing the result checks membership and order
  // together. A scene that has no lists gives an empty result.
  std::vector<MeshRenderer*> drawn() {
    std::vector<MeshRenderer*> out;
    if (DrawLists* lists = DrawLists::of(scene())) lists->meshes.forEach([&](MeshRenderer& m) { out.push_back(&m); });
    return out;
  }
  Engine engine;
};

TEST_F(DrawListsTest, FollowsEnableActivationAndDestruction) {
  Entity* parent = scene().createEntity("parent");
  MeshRenderer* a = mesh("a");
  MeshRenderer* b = mesh("b", parent);
  MeshRenderer* c = mesh("c");
  EXPECT_EQ(drawn(), (std::vector<MeshRenderer*>{a, b, c}));

  a->setEnabled(false);
  // `b` stays enabled itself and leaves only because its parent goes inactive, while `a` leaves by
  // its own switch.
  parent->setActive(false);
  EXPECT_EQ(drawn(), (std::vector<MeshRenderer*>{c}));
  // The size has to agree with the walk, so those that left may not be counted even if their slots
  // are still there.
  EXPECT_EQ(DrawLists::of(scene())->meshes.size(), 1u);

  // Back in at the end, in the order they were enabled again.
  parent->setActive(true);
  // The parent came back first, so `b` rejoins ahead of `a`, and both land behind `c`, which never
  // left.
  a->setEnabled(true);
  EXPECT_EQ(drawn(), (std::vector<MeshRenderer*>{c, b, a}));

  // A doomed entity is left out at once; the sweep takes it off the list for good.
  scene().destroy(&c->entity());
  EXPECT_EQ(drawn(), (std::vector<MeshRenderer*>{b, a}));
  engine.step();
  EXPECT_EQ(drawn(), (std::vector<MeshRenderer*>{b, a}));
  EXPECT_EQ(DrawLists::of(scene())->meshes.size(), 2u);
  // Destroying the parent takes its child `b` along, so only `a` is left after the step.
  scene().destroy(parent);
  engine.step();
  EXPECT_EQ(drawn(), (std::vector<MeshRenderer*>{a}));
}

TEST_F(DrawListsTest, ManyLeavingKeepsTheRestInOrder) {
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 40; ++i) all.push_back(mesh("m"));
  std::vector<MeshRenderer*> kept;
  for (int i = 0; i < 40; ++i) {
    // Only multiples of 3 stay, 14 of 40, so 26 leave from between the others and the survivors
    // must keep their relative order.
    if (i % 3) all[i]->setEnabled(false);
    else kept.push_back(all[i]);
  }
  EXPECT_EQ(drawn(), kept);
  // Joining twice counts once.
  kept.front()->setEnabled(true);
  // Enabling a renderer that is already enabled must neither add a second entry nor move it to the
  // end.
  EXPECT_EQ(drawn(), kept);
  EXPECT_EQ(DrawLists::of(scene())->meshes.size(), kept.size());
}

// What a member's entry caches stays with that member while the list squeezes out leavers, and a
// member that left and joined again starts with a fresh cache.
TEST_F(DrawListsTest, CachesFollowTheirMembers) {
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 12; ++i) all.push_back(mesh("m"));
  // Tags are the creation index plus 1, which leaves 0 to mean a cache nobody has written to.
  auto tagOf = [&](const MeshRenderer& m) { return uint64_t(std::find(all.begin(), all.end(), &m) - all.begin()) + 1; };
  const auto& list = DrawLists::of(scene())->meshes;
  list.forEachCached([&](MeshRenderer& m, MeshDrawCache& c) { c.owner = tagOf(m); });
  for (int i = 0; i < 12; ++i)
    if (i % 4) all[size_t(i)]->setEnabled(false);  // more than half leave: the list compacts
  // This one left with tag 2 and rejoins at the end, where its new entry must read 0 and not the
  // old tag.
  all[1]->setEnabled(true);
  // Indices 0, 4 and 8 stay and keep their tags 1, 5 and 9; the trailing 0 is the member that
  // rejoined.
  std::vector<uint64_t> seen, expected{1, 5, 9, 0};
  list.forEachCached([&](MeshRenderer&, MeshDrawCache& c) { seen.push_back(c.owner); });
  EXPECT_EQ(seen, expected);
}

TEST_F(DrawListsTest, SunAndSkyAreTheFirstEnabled) {
  EXPECT_EQ(Light::sun(scene()), nullptr);
  EXPECT_EQ(Sky::of(scene()), nullptr);
  auto* first = scene().createEntity("sun")->addComponent<Light>();
  auto* second = scene().createEntity("moon")->addComponent<Light>();
  auto* sky = scene().createEntity("sky")->addComponent<Sky>();
  EXPECT_EQ(Light::sun(scene()), first);
  EXPECT_EQ(Sky::of(scene()), sky);
  // The light disables its component and the sky its entity; either takes it out of the lookup. A
  // second light steps in, but there is no second sky, so that lookup gives null.
  first->setEnabled(false);
  sky->entity().setActive(false);
  EXPECT_EQ(Light::sun(scene()), second);
  EXPECT_EQ(Sky::of(scene()), nullptr);
}

struct SphereCase {
  const char* what;
  Vec3 centre;
  float radius;
  bool seen;
};

// A camera at the origin looking down +z, 90° vertical field of view, 16:9, near 1, far 1000.
TEST(FrustumTest, SpheresAgainstTheViewVolume) {
  const Frustum f = Frustum::fromViewProjection(Mat4::perspective(90, 16.0f / 9, 1, 1000));
  // The top plane is y = z, so a centre (0, y, z) lies (y - z) / √2 outside it: 7.1 for y = 60,
  // more than the radius 5, but 1.4 for y = 52. At depth 50 the side is at x = 50 × 16 / 9 = 88.9,
  // and a centre at x = 100 is about 5.4 from that slanted plane, just over the radius.
  const SphereCase cases[] = {
      {"ahead", {0, 0, 50}, 1, true},
      {"behind", {0, 0, -50}, 1, false},
      {"behind but reaching past the camera", {0, 0, -5}, 10, true},
      {"beyond the far plane", {0, 0, 1010}, 5, false},
      {"straddling the far plane", {0, 0, 1003}, 5, true},
      {"above the top edge", {0, 60, 50}, 5, false},
      {"touching the top edge", {0, 52, 50}, 5, true},
      {"right of the wide side", {100, 0, 50}, 5, false},
      {"inside the wide side", {85, 0, 50}, 1, true},
  };
  for (const SphereCase& c : cases) EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.seen) << c.what;
}

// A flat 40 × 40 km tile whose box is centred 20 km off its origin, as the far tiles are.
TEST(FrustumTest, DistanceToABoxGoesToItsNearestFace) {
  // In its own space the box runs from 0 to 40000 in x and z and from -50 to 50 in y.
  const Vec3 centre{20000, 0, 20000}, half{20000, 50, 20000};
  struct Case {
    const char* what;
    Mat4 model;
    Vec3 point;
    float distance;
  };
  // Distances are in world units, after the model matrix. Over the tile only height counts, 3000 -
  // 50 = 2950; off the corner it is √(3000² + 4000²) = 5000. The quarter turn maps +x to -z, so
  // the box covers z from -40000 to 0 and holds the point. Half scale ends the box at x = 20000,
  // which leaves 10000 to 30000.
  const Case cases[] = {
      {"over the tile", Mat4::identity(), {35000, 3000, 5000}, 2950},
      {"inside the box", Mat4::identity(), {100, 10, 100}, 0},
      {"off one edge", Mat4::identity(), {-12000, 0, 20000}, 12000},
      {"off a corner", Mat4::identity(), {-3000, 50, -4000}, 5000},
      {"tile moved", Mat4::trs({-40000, 0, 0}, Quat::identity(), Vec3::one()), {12000, 0, 100}, 12000},
      {"tile turned a quarter about y, onto -z", Mat4::trs({}, Quat::euler(0, 90, 0), Vec3::one()), {100, 0, -12000}, 0},
      {"tile scaled by half", Mat4::trs({}, Quat::identity(), Vec3{0.5f, 1, 0.5f}), {30000, 0, 100}, 10000},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(distanceToBox(c.point, c.model, centre, half), c.distance, 1.0f) << c.what;
}

TEST(FrustumTest, MaxScaleIsTheLongestAxis) {
  // Rotation and translation must not change the result, so only the scale (2, 3, 0.5) decides it.
  EXPECT_FLOAT_EQ(maxScale(Mat4::trs({5, 6, 7}, Quat::euler(30, 40, 50), {2, 3, 0.5f})), 3);
  EXPECT_FLOAT_EQ(maxScale(Mat4::identity()), 1);
}

}  // namespace
}  // namespace ab
