/*
 * Checks that Fpp::GetClosestColliders orders colliders by the distance from a point to their
 * surface. Each test places spheres and boxes in the scene of its own engine, asks for the order
 * as seen from the origin, and compares the returned pointers. Ties, null entries and an empty
 * list are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/fpp.hpp"

using QenPSP::Fpp;

namespace {

struct ClosestCollidersTest : ::testing::Test {
  ab::Engine engine;

  ab::SphereCollider* sphere(ab::Vec3 at, float radius) {
    ab::Entity* e = engine.scene().createEntity("sphere");
    e->transform().setPosition(at);
    auto* s = e->addComponent<ab::SphereCollider>();
    s->radius = radius;
    return s;
  }
  ab::BoxCollider* box(ab::Vec3 at, ab::Vec3 size) {
    ab::Entity* e = engine.scene().createEntity("box");
    e->transform().setPosition(at);
    auto* b = e->addComponent<ab::BoxCollider>();
    b->size = size;
    return b;
  }
};

TEST_F(ClosestCollidersTest, OrdersBySurfaceDistanceNotByCentre) {
  // The big sphere's centre is farthest, but its surface is nearest to the point.
  ab::Collider* big = sphere({0, 0, 100}, 95);       // surface 5 m away
  ab::Collider* small = sphere({0, 0, 20}, 1);       // 19 m
  ab::Collider* slab = box({0, -30, 0}, {100, 2, 100});  // top face 29 m below
  // The input is in exactly the reverse of the expected order. Sorting by centres would give small
  // (20), slab (30), big (100) instead.
  auto sorted = Fpp::GetClosestColliders({slab, small, big}, ab::Vec3{});
  EXPECT_EQ(sorted, (std::vector<ab::Collider*>{big, small, slab}));
}

TEST_F(ClosestCollidersTest, EqualDistancesKeepTheirOrderAndMissingOnesGoLast) {
  // All three spheres have their surface 9 m from the origin (10 - 1), so only their place in the
  // input can decide between them.
  ab::Collider* east = sphere({10, 0, 0}, 1);
  ab::Collider* west = sphere({-10, 0, 0}, 1);
  ab::Collider* north = sphere({0, 0, 10}, 1);
  ab::Collider* inside = box({0, 0, 0}, {4, 4, 4});  // the point lies inside: distance 0
  EXPECT_EQ(Fpp::GetClosestColliders({east, nullptr, west, north, inside}, ab::Vec3{}),
            (std::vector<ab::Collider*>{inside, east, west, north, nullptr}));
  // The same three ties in another input order: the result must follow the input, not the
  // direction or the order of creation.
  EXPECT_EQ(Fpp::GetClosestColliders({north, west, east}, ab::Vec3{}),
            (std::vector<ab::Collider*>{north, west, east}));
  EXPECT_TRUE(Fpp::GetClosestColliders({}, ab::Vec3{}).empty());
}

}  // namespace
