#pragma once
// What a collision hook receives. The physics module fills it after each step.
#include <vector>

#include "engine/math/vec.hpp"

namespace ab {

class Entity;
class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points from the other collider toward this one
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other body, if any
  Entity* entity = nullptr;        // the other entity
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

}  // namespace ab
