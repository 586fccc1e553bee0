/*
 * Flies the bullets that have no rigid body and finds what they hit. Each fixed step takes the
 * units' new poses, lists the units by grid cell, then moves each bullet along one segment and
 * tests it only against units in the cells around that segment. Candidates are offered to
 * Bullet::Hit nearest first until one is accepted. Bullets and units are both treated as moving
 * during the step, so fast rounds do not jump through thin shapes. The order matters: the grid is
 * built from the poses, and the sweeps read both.
 */
#include "game/combat/bullet_space.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

namespace {

// Three 21-bit cell numbers fit into one 64-bit key. The offset makes negative cells positive: -1
// becomes 1048575. Cells beyond the range wrap round and share a key, which only adds candidates
// for the exact test to reject.
constexpr int kCellBits = 21;
constexpr int64_t kCellOffset = int64_t{1} << (kCellBits - 1);
constexpr uint64_t kCellMask = (uint64_t{1} << kCellBits) - 1;

// Floor, not truncation: a cast alone would merge the cells on both sides of zero into one.
int64_t cellOf(float v) { return static_cast<int64_t>(std::floor(v / BulletSpace::kCellSize)); }

uint64_t cellKey(int64_t x, int64_t y, int64_t z) {
  return (uint64_t(x + kCellOffset) & kCellMask) << (2 * kCellBits) | (uint64_t(y + kCellOffset) & kCellMask) << kCellBits |
         (uint64_t(z + kCellOffset) & kCellMask);
}

// Undoes position, rotation and scale in that order, so the shape can be tested unrotated and at
// its own size.
ab::Vec3 toLocal(const ab::Vec3& p, const ab::Vec3& position, const ab::Quat& inverseRotation, const ab::Vec3& inverseScale) {
  const ab::Vec3 r = inverseRotation * (p - position);
  return {r.x * inverseScale.x, r.y * inverseScale.y, r.z * inverseScale.z};
}

// Slab test of the segment a + (b − a)·t, t in [0, 1], against the box |p| ≤ half.
float boxEntry(const ab::Vec3& a, const ab::Vec3& b, const ab::Vec3& half) {
  // Each axis narrows the part of the segment inside the box. With x from -3 to 1 and half 1, it
  // enters at (-1 + 3) / 4 = 0.5 and leaves at 1. A start inside returns 0, a miss -1.
  float t0 = 0, t1 = 1;
  const ab::Vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // The segment runs along this pair of faces: it is either outside them for good or not limited
    // by them, and dividing by d would blow up.
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(a[i]) > half[i]) return -1;
      continue;
    }
    const float inv = 1.0f / d[i];
    float tn = (-half[i] - a[i]) * inv, tf = (half[i] - a[i]) * inv;
    // Moving in the negative direction meets the far face first.
    if (tn > tf) std::swap(tn, tf);
    t0 = std::max(t0, tn);
    t1 = std::min(t1, tf);
    if (t0 > t1) return -1;
  }
  return t0;
}

// Solves |a + d·t| = radius for the earlier root. From x = -3 to 1 with radius 1, dd is 16, ad is
// -12 and disc is 16, so t = (12 - 4) / 16 = 0.5.
float sphereEntry(const ab::Vec3& a, const ab::Vec3& b, float radius) {
  const float r2 = radius * radius;
  if (dot(a, a) <= r2) return 0;
  const ab::Vec3 d = b - a;
  const float dd = dot(d, d);
  // The start is outside and nothing moves, so there is no entry, and the division below is
  // avoided.
  if (dd < 1e-12f) return -1;
  const float ad = dot(a, d);
  const float disc = ad * ad - dd * (dot(a, a) - r2);
  if (disc < 0) return -1;
  const float t = (-ad - std::sqrt(disc)) / dd;
  return t >= 0 && t <= 1 ? t : -1;
}

}  // namespace

BulletSpace::BulletSpace(ab::Scene& scene) : scene_(scene), world_(scene.system<ab::PhysicsWorld>()) {}

void BulletSpace::add(Bullet& b) {
  // A bullet already holding a slot is left alone, so none is swept twice per step.
  if (b.spaceIndex_ >= 0) return;
  b.spaceIndex_ = static_cast<int>(bullets_.size());
  bullets_.push_back(&b);
}

BulletSpace::Tally& BulletSpace::tallyOf(const std::string& model) {
  for (Tally& t : tallies_)
    if (t.model == model) return t;
  tallies_.push_back(Tally{model});
  return tallies_.back();
}

void BulletSpace::remove(Bullet& b) {
  const int i = b.spaceIndex_;
  if (i < 0 || i >= static_cast<int>(bullets_.size()) || bullets_[i] != &b) return;
  // The last bullet fills the gap, which makes removal cheap but does not keep the order. When b
  // is itself the last, the next line writes to b, so its index must be cleared at the end.
  bullets_[i] = bullets_.back();
  bullets_[i]->spaceIndex_ = i;
  bullets_.pop_back();
  b.spaceIndex_ = -1;
}

// Radius around the entity's position that holds the shape in any rotation. Half size (3, 0, 4)
// and centre (0, 0, 2) at scale 1 give 5 + 2 = 7.
float BulletSpace::reachOf(const UnitShape& u, const ab::Vec3& s) {
  const ab::Vec3 scaled{u.half.x * std::fabs(s.x), u.half.y * std::fabs(s.y), u.half.z * std::fabs(s.z)};
  const ab::Vec3 c{u.center.x * s.x, u.center.y * s.y, u.center.z * s.z};
  return scaled.length() + c.length();
}

void BulletSpace::refreshUnits() {
  unitsVersion_ = world_.colliderSetVersion();
  std::vector<UnitShape> old;
  old.swap(units_);
  world_.collectColliders(scratchColliders_);
  for (ab::Collider* c : scratchColliders_) {
    // A unit's trigger boxes count too: they are where its wings are, which carry no solid
    // collider (wings scraping the runway must not crash the aircraft).
    if (!c->isActiveAndEnabled() || !c->entity().getComponent<boom_f>()) continue;
    UnitShape u;
    u.collider = c;
    u.colliderId = c->objectId();
    u.entity = &c->entity();
    u.center = c->center;
    switch (c->shape()) {
      case ab::ColliderShape::Box: u.half = static_cast<ab::BoxCollider*>(c)->size * 0.5f; break;
      case ab::ColliderShape::Sphere:
        u.sphere = true;
        u.radius = static_cast<ab::SphereCollider*>(c)->radius;
        u.half = ab::Vec3{u.radius, u.radius, u.radius};
        break;
      case ab::ColliderShape::Capsule: {
        const auto* cap = static_cast<ab::CapsuleCollider*>(c);
        u.half = ab::Vec3{cap->radius, cap->radius, cap->radius};
        // A capsule is tested as the box around it: radius 1, height 6 along y gives half sizes
        // (1, 3, 1). The max covers heights shorter than the diameter.
        u.half[std::clamp(cap->direction, 0, 2)] = std::max(cap->radius, cap->height * 0.5f);
        break;
      }
      default: continue;  // meshes and height fields are scenery
    }
    // Matched by object id, so a known collider keeps its earlier poses and its motion in this
    // step is not lost.
    auto same = std::find_if(old.begin(), old.end(), [&](const UnitShape& o) { return o.colliderId == u.colliderId; });
    if (same != old.end()) {
      u.prev = same->prev;
      u.cur = same->cur;
    }
    units_.push_back(u);
  }
  // A unit new to the sweep has no earlier pose: it starts from where it is now.
  for (UnitShape& u : units_)
    if (std::none_of(old.begin(), old.end(), [&](const UnitShape& o) { return o.colliderId == u.colliderId; })) {
      const ab::Transform& t = u.collider->transform();
      const ab::Vec3 s = t.lossyScale();
      u.cur = {t.position(), t.rotation().inverse(), {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0}};
      u.prev = u.cur;
      u.reach = reachOf(u, s);
    }
}

void BulletSpace::updatePoses() {
  for (UnitShape& u : units_) {
    // Must come before `cur` is overwritten: the pair describes the unit's motion over the step.
    u.prev = u.cur;
    const ab::Transform& t = u.collider->transform();
    const ab::Vec3 s = t.lossyScale();
    u.cur.position = t.position();
    u.cur.inverseRotation = t.rotation().inverse();
    // An axis scaled to zero gets 0 instead of an infinite inverse.
    u.cur.inverseScale = {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
    u.reach = reachOf(u, s);
  }
}

void BulletSpace::buildGrid() {
  cells_.clear();
  for (uint32_t i = 0; i < units_.size(); ++i) {
    const UnitShape& u = units_[i];
    ab::Vec3 lo = u.prev.position, hi = u.prev.position;
    for (int k = 0; k < 3; ++k) {
      // The box spans both poses plus the reach, so a unit is listed in the cells it passes
      // through as well.
      lo[k] = std::min(u.prev.position[k], u.cur.position[k]) - u.reach;
      hi[k] = std::max(u.prev.position[k], u.cur.position[k]) + u.reach;
    }
    for (int64_t x = cellOf(lo.x); x <= cellOf(hi.x); ++x)
      for (int64_t y = cellOf(lo.y); y <= cellOf(hi.y); ++y)
        for (int64_t z = cellOf(lo.z); z <= cellOf(hi.z); ++z) cells_.emplace_back(cellKey(x, y, z), i);
  }
  // Sorting puts equal keys side by side, which the binary search in sweep() relies on.
  std::sort(cells_.begin(), cells_.end());
}

// The start is taken in the unit's old pose and the end in its new one, which leaves only relative
// motion: a round keeping pace with the unit gives a = b. The result is the fraction of the step
// at entry, or negative for a miss.
float BulletSpace::entry(const UnitShape& u, const ab::Vec3& p0, const ab::Vec3& p1) {
  const ab::Vec3 a = toLocal(p0, u.prev.position, u.prev.inverseRotation, u.prev.inverseScale) - u.center;
  const ab::Vec3 b = toLocal(p1, u.cur.position, u.cur.inverseRotation, u.cur.inverseScale) - u.center;
  return u.sphere ? sphereEntry(a, b, u.radius) : boxEntry(a, b, u.half);
}

void BulletSpace::sweep(Bullet& b, float dt) {
  ab::Transform& t = b.transform();
  const ab::Vec3 p0 = t.position();
  // Rounds fall like any body: the gun lead the pilots and the sight use allows for the drop.
  const ab::Vec3 g = world_.gravity();
  // At 800 m/s and a step of 0.02 s this is 16 m. A stopped bullet gets a segment of zero length
  // and is still tested.
  const ab::Vec3 p1 = b.stopped_ ? p0 : p0 + b.velocity_ * dt + g * (0.5f * dt * dt);
  // Updated after p1, which uses the speed at the start of the step.
  if (!b.stopped_) b.velocity_ += g * dt;
  const UI* launcherUi = b.weapon_config.root_ui.get();
  const ab::Entity* launcher = launcherUi ? &launcherUi->entity() : nullptr;
  // A unit can be listed in several cells; the fresh stamp lets it be tested once per sweep.
  const uint32_t stamp = ++stamp_;
  bool stillTouching = false;
  candidates_.clear();
  for (int64_t x = cellOf(std::min(p0.x, p1.x)); x <= cellOf(std::max(p0.x, p1.x)); ++x)
    for (int64_t y = cellOf(std::min(p0.y, p1.y)); y <= cellOf(std::max(p0.y, p1.y)); ++y)
      for (int64_t z = cellOf(std::min(p0.z, p1.z)); z <= cellOf(std::max(p0.z, p1.z)); ++z) {
        const uint64_t key = cellKey(x, y, z);
        // Index 0 makes this the smallest possible pair for the key, so the search lands on the
        // cell's first entry.
        auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(key, uint32_t{0}));
        for (; it != cells_.end() && it->first == key; ++it) {
          UnitShape& u = units_[it->second];
          if (u.stamp == stamp || u.entity == launcher) continue;
          u.stamp = stamp;
          const float te = entry(u, p0, p1);
          if (te < 0) continue;
          if (u.colliderId == b.touching_) {
            stillTouching = true;  // still inside what it hit before: a trigger reports entering once
            continue;
          }
          candidates_.push_back({te, &u});
        }
      }
  // Once the bullet is clear of that collider, entering it again can count as a new hit.
  if (!stillTouching) b.touching_ = {};
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& l, const Candidate& r) { return l.t < r.t; });
  for (const Candidate& c : candidates_) {
    // The id is resolved before the stored pointer is used, since an entry may have outlived its
    // collider.
    if (!ab::Object::resolve(c.unit->colliderId)) continue;
    if (!b.Hit(*c.unit->collider)) continue;
    b.touching_ = c.unit->colliderId;
    // The bullet rests where it entered: t = 0.25 on a 16 m path puts it 4 m along.
    t.setPosition(p0 + (p1 - p0) * c.t);
    return;
  }
  t.setPosition(p1);
}

void BulletSpace::fixedStep(float dt) {
  // Collecting colliders is costly, so it is done only when the world's set has changed.
  if (world_.colliderSetVersion() != unitsVersion_) refreshUnits();
  updatePoses();
  buildGrid();
  for (size_t i = 0; i < bullets_.size(); ++i) {
    // A hit may change the unit set (a wreck drops its colliders): take the new set before going on.
    if (world_.colliderSetVersion() != unitsVersion_) {
      refreshUnits();
      buildGrid();
    }
    sweep(*bullets_[i], dt);
  }
}
