/*
 * Gives each physics test its own engine and short builders that fill its scene with entities,
 * boxes, bodies and terrain. The builders return plain pointers to what they created in that
 * scene, and tests go on to adjust those objects directly. Time moves only when a test calls
 * steps() or engine.step(). Results are then read from the world's queries, from the components,
 * or from a probe component that records the contact hooks it receives.
 */
#pragma once
// A headless engine with helpers to build bodies, colliders and ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace ab::test {

struct PhysicsTest : ::testing::Test {
  Engine engine;
  Scene& scene() { return engine.scene(); }
  PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }

  // With a parent, `pos` is local; without one it is a world position. A child at {0, -0.6, 6}
  // under an unrotated parent at y = 2.2 starts at y = 1.6.
  Entity* entity(const std::string& name, const Vec3& pos = {}, Entity* parent = nullptr) {
    Entity* e = scene().createEntity(name, parent);
    if (parent) e->transform().setLocalPosition(pos);
    else e->transform().setPosition(pos);
    return e;
  }
  BoxCollider* box(Entity* e, const Vec3& size, bool trigger = false) {
    auto* b = e->addComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  Rigidbody* body(Entity* e, float mass = 1, bool gravity = true) {
    auto* rb = e->addComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = gravity;
    return rb;
  }
  // A flat or sloped grid with its corner at `corner`: height = slope · x.
  HeightFieldCollider* terrain(const Vec3& corner, int n, float cell, float slope = 0) {
    Entity* e = entity("terrain", corner);
    auto* hf = e->addComponent<HeightFieldCollider>();
    // n samples a side span n - 1 cells: 33 samples 64 m apart cover 2048 m.
    std::vector<float> h(size_t(n) * n);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) h[size_t(j) * n + i] = slope * i * cell;
    hf->setHeights(n, n, cell, std::move(h));
    return hf;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
};

// Counts every contact hook it receives, by kind.
struct ContactProbe : Component {
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  // Holds enters and exits in order of arrival; stays are only counted.
  std::vector<std::string> log;
  Collision firstCollision, lastCollision;
  void onTriggerEnter(Collider& o) override { ++triggerEnter, log.push_back("trigger-enter:" + o.entity().name()); }
  void onTriggerStay(Collider&) override { ++triggerStay; }
  void onTriggerExit(Collider& o) override { ++triggerExit, log.push_back("trigger-exit:" + o.entity().name()); }
  void onCollisionEnter(const Collision& c) override {
    // The post-increment is zero only for the first contact, which later ones must not overwrite.
    if (collisionEnter++ == 0) firstCollision = c;
    lastCollision = c, log.push_back("collision-enter:" + c.entity->name());
  }
  void onCollisionStay(const Collision& c) override { ++collisionStay, lastCollision = c; }
  void onCollisionExit(const Collision& c) override { ++collisionExit, log.push_back("collision-exit:" + c.entity->name()); }
};

}  // namespace ab::test
