#pragma once
// Flies the scene's gun bullets and finds their hits. After each physics step it moves every
// bullet along its velocity and sweeps the step's path against the colliders of the units (the
// entities with health): each unit's collider is tested in its own frame with its pose before and
// after the step, so a 1000 m/s bullet cannot jump over a 1 m wing and a unit flying through a
// stopped bullet is found as well. Terrain, buildings and anything else without health are not
// in the sweep at all, which is what bullets pass through.
//
// A coarse grid of the units' swept bounds, rebuilt each step, keeps the cost of a bullet far
// from every unit to a few look-ups; the set of unit colliders is refreshed only when the physics
// world's collider set changes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace ab {
class Collider;
class Entity;
class PhysicsWorld;
class Scene;
}  // namespace ab
class Bullet;

class BulletSpace : public ab::SceneSystem {
 public:
  static constexpr float kCellSize = 64;  // m, edge of a grid cell

  // Created after the physics world, so its step runs once the units have moved.
  explicit BulletSpace(ab::Scene& scene);

  void add(Bullet& b);
  void remove(Bullet& b);
  size_t bulletCount() const { return bullets_.size(); }
  size_t unitColliderCount() const { return units_.size(); }

  // Rounds fired and rounds that hit a unit, per weapon name, for reports.
  struct Tally {
    std::string model;
    int fired = 0;
    int hits = 0;
  };
  const std::vector<Tally>& tallies() const { return tallies_; }
  void noteFired(const std::string& model) { tallyOf(model).fired += 1; }
  void noteHit(const std::string& model) { tallyOf(model).hits += 1; }

  void fixedStep(float dt) override;

 private:
  struct Pose {
    ab::Vec3 position;
    ab::Quat inverseRotation;
    ab::Vec3 inverseScale{1, 1, 1};
  };
  struct UnitShape {
    ab::Collider* collider = nullptr;
    ab::ObjectId colliderId;
    const ab::Entity* entity = nullptr;
    bool sphere = false;
    ab::Vec3 center;    // collider frame offset
    ab::Vec3 half;      // box half extents (a capsule uses its bounding box)
    float radius = 0;   // sphere radius
    float reach = 0;    // m, world radius around the centre that holds the shape
    Pose prev, cur;
    uint32_t stamp = 0;  // last bullet that tested it
  };
  struct Candidate {
    float t = 0;
    UnitShape* unit = nullptr;
  };

  static float reachOf(const UnitShape& u, const ab::Vec3& scale);
  void refreshUnits();
  void updatePoses();
  void buildGrid();
  // Enters `u` along p0 → p1: the share of the path at the entry point (0 when the path starts
  // inside), or a negative value when the path misses.
  static float entry(const UnitShape& u, const ab::Vec3& p0, const ab::Vec3& p1);
  void sweep(Bullet& b, float dt);
  Tally& tallyOf(const std::string& model);

  ab::Scene& scene_;
  ab::PhysicsWorld& world_;
  std::vector<Bullet*> bullets_;
  std::vector<UnitShape> units_;
  uint64_t unitsVersion_ = ~uint64_t{0};
  std::vector<ab::Collider*> scratchColliders_;
  std::vector<std::pair<uint64_t, uint32_t>> cells_;  // (cell key, unit index), sorted
  std::vector<Candidate> candidates_;
  uint32_t stamp_ = 0;
  std::vector<Tally> tallies_;  // a handful of gun kinds at most
};
