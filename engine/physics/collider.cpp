/*
 * Works out world-space extents and nearest points for the collider shapes, and enters or removes
 * each collider in the scene's PhysicsWorld as it is enabled or disabled. Queries read the
 * entity's transform on every call, so they follow its current pose without cached world data.
 * Spheres and capsules share one helper for their round surface, and a mesh takes the best result
 * over its triangles. Mesh and height data come in through setters that check them first and then
 * bump the shape version; later queries index the stored arrays on the strength of those checks.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/closest_point.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace ab {

namespace {

float maxAbs(const Vec3& v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// Points within r of c come back unchanged. Past that test d is longer than zero, so normalizing
// it is well defined even when r is 0.
Vec3 towardSphere(const Vec3& p, const Vec3& c, float r) {
  const Vec3 d = p - c;
  if (d.sqrLength() <= r * r) return p;
  return c + d.normalized() * r;
}

}  // namespace

void Collider::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
  // The world is looked up without assuming it exists, so disabling a collider when there is none
  // does nothing.
  if (auto* w = scene().findSystem<PhysicsWorld>()) w->remove(*this);
}

void Collider::shapeChanged() { ++shapeVersion_; }

int Collider::layer() const { return entity().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
  if (shape() == ColliderShape::Mesh || shape() == ColliderShape::HeightField) return nullptr;
  return entity().getComponentInParent<Rigidbody>();
}

// Gathers world-space points that enclose the shape, then takes their minimum and maximum per
// axis. The casts depend on shape() naming the real class, so a new shape needs its own case here.
void Collider::bounds(Vec3& lo, Vec3& hi) const {
  const Transform& t = transform();
  std::vector<Vec3> corners;
  switch (shape()) {
    case ColliderShape::Box: {
      // Each bit of i picks the sign on one axis: i = 5 gives +x, -y, +z. All eight corners are
      // needed because a rotated box can have its extremes at any of them.
      const Vec3 h = static_cast<const BoxCollider*>(this)->size * 0.5f;
      for (int i = 0; i < 8; ++i)
        corners.push_back(t.transformPoint(center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere stays round under uneven scale by using the largest factor: radius 0.5 at scale
      // (1, 2, 3) becomes 1.5.
      const float r = static_cast<const SphereCollider*>(this)->radius * maxAbs(t.lossyScale());
      const Vec3 c = t.transformPoint(center);
      corners = {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
      break;
    }
    case ColliderShape::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(this);
      const float r = cap->radius * maxAbs(t.lossyScale());
      Vec3 axis;
      // Half the length of the core segment between the cap centres: height 2 and radius 0.5 give
      // 0.5. A height of at most twice the radius gives 0, leaving a sphere. The clamp keeps the
      // axis index valid.
      axis[std::clamp(cap->direction, 0, 2)] = std::max(0.0f, cap->height * 0.5f - cap->radius);
      for (const Vec3& e : {t.transformPoint(center + axis), t.transformPoint(center - axis)}) {
        corners.push_back(e - Vec3{r, r, r});
        corners.push_back(e + Vec3{r, r, r});
      }
      break;
    }
    case ColliderShape::Mesh:
      for (const Vec3& v : static_cast<const MeshCollider*>(this)->vertices()) corners.push_back(t.transformPoint(v));
      break;
    case ColliderShape::HeightField: {
      auto* hf = static_cast<const HeightFieldCollider*>(this);
      // minmax_element would return end iterators for an empty range, and reading those is
      // undefined.
      if (hf->heights().empty()) break;
      auto [mn, mx] = std::minmax_element(hf->heights().begin(), hf->heights().end());
      // Samples sit on cell corners, so 5 columns 2 m apart span 8 m, not 10.
      const float w = (hf->columns() - 1) * hf->cellSize(), d = (hf->rows() - 1) * hf->cellSize();
      for (int i = 0; i < 8; ++i)
        corners.push_back(t.transformPoint(center + Vec3{i & 1 ? w : 0, i & 2 ? *mx : *mn, i & 4 ? d : 0}));
      break;
    }
  }
  // A shape without data gets a zero-size box at its centre, and front() below always has an
  // element.
  if (corners.empty()) corners.push_back(t.transformPoint(center));
  lo = hi = corners.front();
  for (const Vec3& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
}

Vec3 BoxCollider::closestPoint(const Vec3& p) const {
  const Transform& t = transform();
  const Vec3 local = t.inverseTransformPoint(p) - center;
  const Vec3 h = size * 0.5f;
  // The absolute values keep the lower limit below the upper one when a size is negative.
  const Vec3 q{clamp(local.x, -std::fabs(h.x), std::fabs(h.x)), clamp(local.y, -std::fabs(h.y), std::fabs(h.y)),
               clamp(local.z, -std::fabs(h.z), std::fabs(h.z))};
  // Nothing was clamped, so p is inside; returning it directly avoids rounding from the trip
  // through local space.
  if (q == local) return p;
  return t.transformPoint(q + center);
}

Vec3 SphereCollider::closestPoint(const Vec3& p) const {
  const Transform& t = transform();
  return towardSphere(p, t.transformPoint(center), radius * maxAbs(t.lossyScale()));
}

Vec3 CapsuleCollider::closestPoint(const Vec3& p) const {
  const Transform& t = transform();
  Vec3 axis;
  axis[std::clamp(direction, 0, 2)] = std::max(0.0f, height * 0.5f - radius);
  const Vec3 core = closestOnSegment(p, t.transformPoint(center - axis), t.transformPoint(center + axis));
  return towardSphere(p, core, radius * maxAbs(t.lossyScale()));
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
  // Rounds down to whole triangles: 8 indices keep 6, and the 2 left over count as dropped.
  size_t whole = triangles.size() / 3 * 3;
  std::vector<uint32_t> kept;
  kept.reserve(whole);
  size_t dropped = triangles.size() - whole;
  for (size_t i = 0; i < whole; i += 3) {
    // closestPoint looks vertices up without a range check, so a triangle with even one bad index
    // is left out. This must run before vertices is moved from, as it needs its size.
    if (triangles[i] < vertices.size() && triangles[i + 1] < vertices.size() && triangles[i + 2] < vertices.size())
      kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    else
      dropped += 3;
  }
  if (dropped) log::warn("physics: mesh collider on '" + entity().name() + "' dropped " + std::to_string(dropped) +
                         " triangle indices that point past its vertices");
  vertices_ = std::move(vertices);
  triangles_ = std::move(kept);
  shapeChanged();
}

Vec3 MeshCollider::closestPoint(const Vec3& p) const {
  const Transform& t = transform();
  Vec3 best = p;
  // A negative distance means no candidate yet; a mesh with no triangles therefore returns p.
  float bestD = -1;
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Vec3 q = closestOnTriangle(p, t.transformPoint(vertices_[triangles_[i]]),
                                     t.transformPoint(vertices_[triangles_[i + 1]]),
                                     t.transformPoint(vertices_[triangles_[i + 2]]));
    const float d = (q - p).sqrLength();
    if (bestD < 0 || d < bestD) best = q, bestD = d;
  }
  return best;
}

void HeightFieldCollider::setHeights(int columns, int rows, float cellSize, std::vector<float> heights) {
  // Writing !(cellSize > 0) also rejects NaN. Columns and rows are checked before the casts, so a
  // negative never turns into a huge size_t, and the product is not computed in int. A rejected
  // call leaves the previous grid and version untouched.
  if (columns < 2 || rows < 2 || !(cellSize > 0) || heights.size() != size_t(columns) * size_t(rows)) {
    log::error("physics: height field on '" + entity().name() + "' needs at least 2 x 2 heights matching " +
               std::to_string(columns) + " x " + std::to_string(rows) + " and a positive cell size; got " +
               std::to_string(heights.size()) + " heights, cell " + std::to_string(cellSize));
    return;
  }
  columns_ = columns;
  rows_ = rows;
  cellSize_ = cellSize;
  heights_ = std::move(heights);
  shapeChanged();
}

float HeightFieldCollider::heightAt(float worldX, float worldZ) const {
  const Transform& t = transform();
  const Vec3 origin = t.position() + center;
  if (columns_ < 2 || rows_ < 2) return origin.y;
  const Vec3 s = t.lossyScale();
  const float gx = (worldX - origin.x) / (cellSize_ * s.x);
  const float gz = (worldZ - origin.z) / (cellSize_ * s.z);
  // The negated form also catches NaN coordinates, which must not reach the int conversions below.
  if (!(gx >= 0 && gz >= 0 && gx <= columns_ - 1 && gz <= rows_ - 1)) return origin.y;
  // On the far edge the last cell is used: with 5 columns, gx = 4 gives i = 3 and u = 1, so i + 1
  // stays a valid column.
  const int i = std::min(int(gx), columns_ - 2), j = std::min(int(gz), rows_ - 2);
  const float u = gx - i, v = gz - j;
  auto h = [&](int x, int z) { return heights_[size_t(z) * columns_ + x]; };
  // The same split of each cell as the collision shape: the diagonal runs from (i+1, j) to (i, j+1).
  float y;
  // Each half is a plane measured from its own right-angle corner. With heights 0 at (i, j), 4 at
  // (i+1, j) and 8 at (i, j+1), u = v = 0.25 gives 1 + 2 = 3. Both formulas agree on the diagonal,
  // so the surface has no step there.
  if (u + v <= 1) y = h(i, j) + u * (h(i + 1, j) - h(i, j)) + v * (h(i, j + 1) - h(i, j));
  else y = h(i + 1, j + 1) + (1 - u) * (h(i, j + 1) - h(i + 1, j + 1)) + (1 - v) * (h(i + 1, j) - h(i + 1, j + 1));
  return origin.y + y * s.y;
}

// Straight down (or up) to the surface: exact on flat ground, close enough on gentle terrain for
// blast distances.
Vec3 HeightFieldCollider::closestPoint(const Vec3& p) const {
  if (columns_ < 2 || rows_ < 2) return p;
  const Transform& t = transform();
  const Vec3 origin = t.position() + center;
  const Vec3 s = t.lossyScale();
  const float x = clamp(p.x, origin.x, origin.x + (columns_ - 1) * cellSize_ * s.x);
  const float z = clamp(p.z, origin.z, origin.z + (rows_ - 1) * cellSize_ * s.z);
  const float y = heightAt(x, z);
  // Over the grid, a point at or below the surface counts as inside the ground and is returned as
  // it is.
  if (x == p.x && z == p.z && p.y <= y) return p;
  return {x, y, z};
}

}  // namespace ab
