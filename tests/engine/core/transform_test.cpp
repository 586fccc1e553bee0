/*
 * Checks transforms with quarter turns, whose results can be worked out by hand. A child under a
 * turned parent is read in world and local space, then detached and attached again, each step
 * starting from the pose the last one left.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

using namespace ab;

static void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformHierarchy, ConversionsAndReparenting) {
  Engine engine;
  Scene& s = engine.scene();
  Entity* parent = s.createEntity("parent");
  Entity* child = s.createEntity("child", parent);
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  child->transform().setLocalPosition({0, 0, 5});
  // A yaw of 90 turns +z into +x, so the offset (0, 0, 5) becomes (5, 0, 0), added to the parent's
  // (10, 0, 0).
  expectNear(child->transform().position(), {15, 0, 0});
  expectNear(child->transform().forward(), {1, 0, 0});
  expectNear(parent->transform().inverseTransformPoint({15, 0, 0}), {0, 0, 5});
  expectNear(parent->transform().transformDirection(Vec3::forward()), {1, 0, 0});
  expectNear(parent->transform().inverseTransformDirection({1, 0, 0}), Vec3::forward());

  child->setParent(nullptr, true);  // keeps the world pose
  expectNear(child->transform().position(), {15, 0, 0});
  child->setParent(parent, false);  // keeps the local pose
  expectNear(child->transform().localPosition(), {15, 0, 0});
  // The same yaw turns local +x into -z: (10, 0, 0) + (0, 0, -15).
  expectNear(child->transform().position(), {10, 0, -15});

  Entity* e = s.createEntity("e");
  e->transform().setPosition({0, 0, 10});
  e->transform().rotateAround(Vec3::zero(), Vec3::up(), 90);
  expectNear(e->transform().position(), {10, 0, 0});
  expectNear(e->transform().forward(), {1, 0, 0});
  e->transform().lookAt({10, 10, 0});
  expectNear(e->transform().forward(), Vec3::up());
  e->transform().setRotation(Quat::identity());
  e->transform().rotate({0, 90, 0}, Space::Self);
  e->transform().rotate({30, 0, 0}, Space::Self);  // pitch about its own right axis (world -z)
  // Positive pitch tips forward down: cos 30 along x, -sin 30 along y.
  expectNear(e->transform().forward(), {0.8660254f, -0.5f, 0});
}
