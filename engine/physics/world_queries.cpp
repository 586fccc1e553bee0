// Ray casts, sphere casts and overlaps against the colliders of one world.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/physics/world_impl.hpp"

namespace ab {

namespace {

// Reads the layer the collider has now, not the copy in `placed`. An object's group says only that
// some collider in it is on a wanted layer; this decides for the one collider.
bool layerIn(uint32_t mask, const ColliderRec& c) { return (mask >> c.collider->layer()) & 1u; }

// The kinds with exact tests in this file. Those tests cast `shape` to Bullet's sphere or box type
// on the strength of this answer, so a new kind needs a branch in rayAgainst and sweepAgainst as
// well.
bool analytic(const ColliderRec& c) {
  return c.shape && (c.shapeKey.kind == ColliderShape::Box || c.shapeKey.kind == ColliderShape::Sphere);
}

// Exact ray tests for boxes and spheres: Bullet's iterative convex cast loses centimetres on a
// runway-sized box. Returns the hit fraction along from→to, or a value above 1.
float rayAgainst(const ColliderRec& c, const btTransform& shapeWorld, const btVector3& from, const btVector3& to,
                 btVector3& normal) {
  // Works in the shape's frame, where the box is axis-aligned and the sphere is centred. `d` is
  // the whole segment, so a parameter found here is already the fraction along from→to.
  const btTransform inv = shapeWorld.inverse();
  const btVector3 a = inv * from, d = inv.getBasis() * (to - from);
  if (c.shapeKey.kind == ColliderShape::Sphere) {
    const float r = static_cast<const btSphereShape&>(*c.shape).getRadius();
    const float qa = d.dot(d), qb = 2 * a.dot(d), qc = a.dot(a) - r * r;
    // A start inside or on the sphere gives no hit, and a segment without length has no direction
    // to solve for.
    if (qc <= 0 || qa == 0) return 2;  // starts inside
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return 2;
    // The smaller root is where the ray goes in. From (-5,0,0) along (10,0,0) at a sphere of
    // radius 1, qa = 100, qb = -100 and qc = 24, so t = (100 - 20) / 200 = 0.4, at x = -1.
    const float t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < 0 || t > 1) return 2;
    normal = shapeWorld.getBasis() * (a + d * t).normalized();
    return t;
  }
  const btVector3 h = static_cast<const btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
  // Clips the ray to the three pairs of faces: `enter` is the latest entry, `leave` the earliest
  // exit, and the box is hit when entry comes first.
  float enter = -1e30f, leave = 1e30f;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray is either outside them for its whole length, or they
    // set no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -h[i] || a[i] > h[i]) return 2;
      continue;
    }
    float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    float s = -1;
    // t0 belongs to the face at -h, whose normal points to -axis. When the ray comes from the
    // other side, the +h face is met first and the sign turns.
    if (t0 > t1) std::swap(t0, t1), s = 1;
    if (t0 > enter) enter = t0, axis = i, sign = s;
    leave = std::min(leave, t1);
  }
  // A negative entry means the ray starts inside the box or the box lies behind it; neither is a
  // hit. `axis` stays -1 when no axis gave an entry.
  if (axis < 0 || enter > leave || enter < 0 || enter > 1) return 2;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  normal = shapeWorld.getBasis() * n;
  return enter;
}

// Does most of its work in needsCollision, which Bullet and the walks here call for each candidate
// object. That hook is const, so the results are mutable.
struct RayCollector : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  bool triggers;
  const BodyRec* exclude;
  bool all;
  btVector3 from, to;
  struct Hit {
    ColliderRec* collider;
    float fraction;
    btVector3 normal;
  };
  mutable std::vector<Hit> hits;  // every hit, when `all`
  mutable Hit nearest{};           // otherwise the closest, held here so a ray allocates nothing
  mutable bool found = false;
  mutable float closest = 1;

  RayCollector(uint32_t m, bool t, const BodyRec* ex, bool a, const btVector3& f, const btVector3& e)
      : mask(m), triggers(t), exclude(ex), all(a), from(f), to(e) {}

  void offer(ColliderRec* c, float fraction, const btVector3& n) const {
    if (all) {
      hits.push_back({c, fraction, n});
    } else if (fraction < closest || (fraction == closest && found && c->seq < nearest.collider->seq)) {
      closest = fraction;
      nearest = {c, fraction, n};
      found = true;
    }
  }
  void testAnalytic(ColliderRec* c, const btTransform& shapeWorld) const {
    if (!layerIn(mask, *c)) return;
    btVector3 n;
    const float f = rayAgainst(*c, shapeWorld, from, to, n);
    if (f <= 1) offer(c, f, n);
  }
  void testGrid(ColliderRec* c, const btTransform& world) const {
    if (!layerIn(mask, *c)) return;
    // The grid answers in its own frame. Its fraction holds in the world too, but the normal must
    // be rotated back.
    const btTransform inv = world.inverse();
    HeightGrid::Hit h;
    if (c->grid->raycast(toVec(inv * from), toVec(inv * to), h)) offer(c, h.fraction, world.getBasis() * toBt(h.normal));
  }

  // Boxes and spheres are tested here; Bullet gets the object only for the other shapes.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* o = PhysicsWorld::Impl::ownerOf(obj);
    // Static colliders have a null body, so `exclude` is compared only when it is set; otherwise a
    // ray without an exclusion would miss them all.
    if (!o || (exclude && o->body == exclude)) return false;
    if ((!triggers && o->trigger) || !(o->group & mask)) return false;
    bool rest = false;
    if (o->single) {
      if (o->single->grid) {
        testGrid(o->single, obj->getWorldTransform());
        return false;
      }
      if (!analytic(*o->single)) return true;
      testAnalytic(o->single, obj->getWorldTransform());
      return false;
    }
    if (!o->children) return false;
    auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    for (size_t i = 0; i < o->children->size(); ++i) {
      ColliderRec* c = (*o->children)[i];
      // The i-th child shape belongs to the i-th entry of `children`; the lists must stay in step,
      // or hits go to the wrong collider.
      if (analytic(*c)) testAnalytic(c, obj->getWorldTransform() * compound->getChildTransform(int(i)));
      else rest = true;
    }
    // True sends the whole compound to Bullet, including the boxes and spheres already tested
    // above; addSingleResult drops those.
    return rest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ObjectOwner* o = PhysicsWorld::Impl::ownerOf(r.m_collisionObject);
    ColliderRec* c = PhysicsWorld::Impl::resolve(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Boxes and spheres were answered exactly in needsCollision; Bullet's less exact result for
    // them must not compete.
    if (!c || analytic(*c) || !layerIn(mask, *c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    offer(c, float(r.m_hitFraction), n);
    // Lets Bullet skip whatever lies beyond the nearest hit so far, including one found by the
    // exact tests. When all hits are wanted the fraction stays as it is, so nothing is cut off.
    if (!all) m_closestHitFraction = closest;
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

// Exact sphere sweeps for boxes and spheres: the sphere's centre moves along a ray against the
// collider grown by the radius (for a box: its faces pushed out, its edges turned into cylinders
// and its corners into spheres). Bullet's convex cast costs a GJK solve per object; in a crowd
// that dominated every radar scan. Returns the fraction along from→to, or a value above 1.
float firstRoot(float qa, float qb, float qc) {
  // Without movement in the tested directions there is no crossing. The root returned may be
  // negative or above 1, so callers check the range.
  if (qa == 0) return 2;
  const float disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return 2;
  return (-qb - std::sqrt(disc)) / (2 * qa);
}

float slabEntry(const btVector3& a, const btVector3& d, const btVector3& h) {
  // Starts from the segment's own range, so a start inside the box gives 0. rayAgainst differs:
  // there such a start is no hit.
  float enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -h[i] || a[i] > h[i]) return 2;
      continue;
    }
    float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return 2;
  }
  return enter;
}

// Expects a sphere that does not touch the box at its start; sweepAgainst handles that case before
// calling. The result may lie between 1 and 2, which also means no hit.
float sweepBox(const btVector3& a, const btVector3& d, const btVector3& h, float r) {
  // The box grown by r on every side encloses the rounded shape, so missing it rules out the
  // twelve edges and eight corners at once.
  if (slabEntry(a, d, h + btVector3(r, r, r)) > 1) return 2;
  float best = 2;
  for (int k = 0; k < 3; ++k) {
    btVector3 face = h;
    // Pushing out one pair of faces at a time leaves the edges and corners unfilled. With h = 1, r
    // = 0.5, a start at x = -5 and 10 m of travel along x, the face is met at (5 - 1.5) / 10 =
    // 0.35.
    face[k] += r;
    best = std::min(best, slabEntry(a, d, face));
  }
  const float r2 = r * r;
  for (int k = 0; k < 3; ++k) {  // the four edges along axis k
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    // Seen along axis k an edge is a point and its cylinder a circle, so only the two other
    // components enter the quadratic.
    const float qa = d[i] * d[i] + d[j] * d[j];
    for (int si = -1; si <= 1; si += 2)
      for (int sj = -1; sj <= 1; sj += 2) {
        const float pi = a[i] - float(si) * h[i], pj = a[j] - float(sj) * h[j];
        const float t = firstRoot(qa, 2 * (pi * d[i] + pj * d[j]), pi * pi + pj * pj - r2);
        if (t < 0 || t >= best) continue;
        // The cylinder is endless, the edge is not. Past the ends of the edge the corner spheres
        // answer.
        if (std::fabs(a[k] + d[k] * t) <= h[k]) best = t;
      }
  }
  const float qa = d.dot(d);
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` choose the signs: 5 is binary 101, which gives +x, -y, +z.
    const btVector3 c((corner & 1) ? h.x() : -h.x(), (corner & 2) ? h.y() : -h.y(), (corner & 4) ? h.z() : -h.z());
    const btVector3 p = a - c;
    const float t = firstRoot(qa, 2 * p.dot(d), p.dot(p) - r2);
    if (t >= 0 && t < best) best = t;
  }
  return best;
}

float sweepAgainst(const ColliderRec& c, const btTransform& shapeWorld, const btVector3& from, const btVector3& to,
                   float radius, btVector3& point, btVector3& normal) {
  if (c.shapeKey.kind == ColliderShape::Sphere) {
    // A sphere swept against a sphere is a ray against one with both radii added: 2 m and 0.5 m
    // give 2.5 m.
    const float R = static_cast<const btSphereShape&>(*c.shape).getRadius() + radius;
    const btVector3 centre = shapeWorld.getOrigin(), p = from - centre, d = to - from;
    const float qc = p.dot(p) - R * R;
    // Already touching at the start counts as a hit at fraction 0; whether such a hit is wanted is
    // left to SphereCollector::offer.
    const float t = qc <= 0 ? 0 : firstRoot(d.dot(d), 2 * p.dot(d), qc);
    if (t < 0 || t > 1) return 2;
    btVector3 n = p + d * t;
    // With both centres in one place there is no direction between them, so a fixed unit vector
    // keeps the normal valid.
    n = n.length2() > 0 ? n.normalized() : btVector3(0, 0, 1);
    normal = n;
    // R - radius is the collider's own radius, so the point lies on its surface and not on the
    // grown sphere.
    point = centre + n * (R - radius);
    return t;
  }
  const btTransform inv = shapeWorld.inverse();
  const btVector3 a = inv * from, d = inv.getBasis() * (to - from);
  const btVector3 h = static_cast<const btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
  auto clampToBox = [&](const btVector3& v) {
    return btVector3(std::clamp(v.x(), -h.x(), h.x()), std::clamp(v.y(), -h.y(), h.y()), std::clamp(v.z(), -h.z(), h.z()));
  };
  // The start touches when the box's nearest point is within `radius`. That is fraction 0, and it
  // keeps sweepBox's precondition.
  const float t = (a - clampToBox(a)).length2() <= radius * radius ? 0 : sweepBox(a, d, h, radius);
  if (t > 1) return 2;
  // `q` is the point of the box nearest to the sphere's centre at the hit. It serves as the
  // contact point, and the line from it to the centre gives the normal.
  const btVector3 centre = a + d * t, q = clampToBox(centre);
  btVector3 n = centre - q;
  // When the centre is inside the box, `q` equals the centre and gives no direction; the normal
  // then faces back along the sweep.
  n = n.length2() > 0 ? n.normalized() : -d.normalized();
  normal = shapeWorld.getBasis() * n;
  point = shapeWorld * q;
  return t;
}

// The inherited m_closestHitFraction holds the best fraction so far and starts at 1. Exact tests
// and Bullet's own results both go through offer, so each narrows the search for the other.
struct SphereCollector : btCollisionWorld::ConvexResultCallback {
  uint32_t mask;
  bool triggers;
  Vec3 origin;
  float radius;
  bool skipStartOverlaps;
  btVector3 from, to;  // of the sphere's centre over this piece of the sweep
  ColliderRec* best = nullptr;
  btVector3 point, normal;

  // Boxes and spheres are swept here; Bullet gets the object only for the other shapes.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* o = PhysicsWorld::Impl::ownerOf(obj);
    if (!o || (!triggers && o->trigger) || !(o->group & mask)) return false;
    auto* self = const_cast<SphereCollector*>(this);  // Bullet offers the object through a const hook
    if (o->single) {
      if (o->single->grid) {
        if (!(skipStartOverlaps && startsInside(*o->single))) self->testGrid(o->single, obj->getWorldTransform());
        return false;
      }
      // When the sphere starts on this collider, offer would refuse the hit anyway, so Bullet is
      // spared the work.
      if (!analytic(*o->single)) return !(skipStartOverlaps && startsInside(*o));
      self->testAnalytic(o->single, obj->getWorldTransform());
      return false;
    }
    if (!o->children) return false;
    bool rest = false;
    auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    for (size_t i = 0; i < o->children->size(); ++i) {
      ColliderRec* c = (*o->children)[i];
      // A child without a record, or of another kind, leaves the compound for Bullet to test.
      if (c && analytic(*c)) self->testAnalytic(c, obj->getWorldTransform() * compound->getChildTransform(int(i)));
      else rest = true;
    }
    // An object whose colliders the sphere all starts inside gives no hit below anyway; leaving it
    // out here spares Bullet a penetration solve that costs some 40 µs a sweep.
    return rest && !(skipStartOverlaps && startsInside(*o));
  }
  void testAnalytic(ColliderRec* c, const btTransform& shapeWorld) {
    if (!layerIn(mask, *c)) return;
    btVector3 p, n;
    const float f = sweepAgainst(*c, shapeWorld, from, to, radius, p, n);
    if (f <= 1) offer(c, f, p, n);
  }
  void testGrid(ColliderRec* c, const btTransform& world) {
    if (!layerIn(mask, *c)) return;
    const btTransform inv = world.inverse();
    HeightGrid::Hit h;
    if (c->grid->sweepSphere(toVec(inv * from), toVec(inv * to), radius, h))
      offer(c, h.fraction, world * toBt(h.point), world.getBasis() * toBt(h.normal));
  }
  bool startsInside(const ColliderRec& c) const {
    // A collider destroyed since the last sync is still in the broadphase until the next one.
    const Collider* collider = c.ref.get();
    // Measured from `origin`, where the whole sweep starts. A collider that is gone counts as not
    // touched.
    return collider && distance(collider->closestPoint(origin), origin) <= radius;
  }
  bool startsInside(const ObjectOwner& o) const {
    if (o.single) return startsInside(*o.single);
    if (!o.children || o.children->empty()) return false;
    // One child clear of the start is enough to keep the object, since the sweep may still hit
    // that child.
    for (const ColliderRec* c : *o.children)
      if (!c || !startsInside(*c)) return false;
    return true;
  }
  void offer(ColliderRec* c, float fraction, const btVector3& p, const btVector3& n) {
    // The cheap comparisons come first; startsInside, which needs a closest point, runs only for a
    // hit that would win.
    if (fraction > m_closestHitFraction) return;
    if (fraction == m_closestHitFraction && best && best->seq < c->seq) return;
    // What the sphere already touches where it starts is not a hit: a radar's own aircraft, say.
    if (skipStartOverlaps && startsInside(*c)) return;
    m_closestHitFraction = fraction;
    best = c;
    point = p;
    normal = n;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const ObjectOwner* o = PhysicsWorld::Impl::ownerOf(r.m_hitCollisionObject);
    ColliderRec* c = PhysicsWorld::Impl::resolve(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!c || analytic(*c) || !layerIn(mask, *c)) return m_closestHitFraction;
    offer(c, float(r.m_hitFraction), r.m_hitPointLocal,
          normalInWorldSpace ? r.m_hitNormalLocal
                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    return m_closestHitFraction;
  }
};

struct BoxCollector : btBroadphaseAabbCallback {
  std::vector<const ObjectOwner*> found;
  bool triggers;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = PhysicsWorld::Impl::ownerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (o && (triggers || !o->trigger)) found.push_back(o);
    // True keeps the broadphase going, so every overlapping object is gathered.
    return true;
  }
};

// Up to this many bodies on the layers a ray asks for are tested one by one, without Bullet's broadphase.
constexpr size_t kFewBodies = 48;
// m: far more than the slab test's rounding at map-sized coordinates.
constexpr btScalar kSegmentBoxMargin = 0.1f;

// Walks the static tree as Bullet's broadphase walks its objects: the same callback decides, and
// the same single-object test follows.
template <class Test> struct LeafVisit : btDbvt::ICollide {
  Test& test;
  explicit LeafVisit(Test& t) : test(t) {}
  // Leaves of the static tree hold the collision object itself, while those of the broadphase hold
  // a proxy; the two casts are not interchangeable.
  void Process(const btDbvtNode* leaf) override { test(static_cast<btCollisionObject*>(leaf->data)); }
};

void fill(RaycastHit& out, ColliderRec& c, const Vec3& point, const Vec3& normal, float dist) {
  out.point = point;
  out.normal = normal.normalized();
  out.distance = dist;
  out.collider = c.collider;
  out.rigidbody = c.body ? c.body->rb : nullptr;
}

// Infinity and NaN become the longest allowed distance. Zero and finite negative values pass
// through, and callers reject them with !(distance > 0).
float clampDistance(float d) { return std::isfinite(d) ? std::min(d, kMaxQueryDistance) : kMaxQueryDistance; }

}  // namespace

Entity* RaycastHit::entity() const { return collider ? &collider->entity() : nullptr; }

Transform* RaycastHit::transform() const {
  // The body's transform comes first: for a collider on a child entity this is the moving parent,
  // whereas entity() gives the collider's own.
  if (rigidbody) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

ColliderRec* PhysicsWorld::Impl::resolve(const ObjectOwner* o, int childIndex) {
  if (!o) return nullptr;
  // A single collider ignores the index, so callers can pass Bullet's triangle index for a mesh.
  // For a compound the index must name a child; -1 or one out of range gives null.
  if (o->single) return o->single;
  if (!o->children || childIndex < 0 || size_t(childIndex) >= o->children->size()) return nullptr;
  return (*o->children)[size_t(childIndex)];
}

namespace {

// A segment set up for the broadphase's slab test against boxes.
struct RaySlabs {
  btVector3 inverse;
  unsigned signs[3];
  btScalar length;
  btVector3 from;
  RaySlabs(const btVector3& start, const btVector3& end) : from(start) {
    // The direction has unit length, so the slab test works in metres and `length` is its upper
    // limit. The two ends must differ.
    const btVector3 dir = (end - start).normalized();
    length = dir.dot(end - start);
    for (int i = 0; i < 3; ++i) {
      // A large number stands in for one divided by zero, so the slab test never multiplies by
      // infinity. The signs tell it which bound is met first on each axis.
      inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      signs[i] = inverse[i] < btScalar(0);
    }
  }
  bool meets(const btVector3 (&bounds)[2]) const {
    btScalar enter = 0;
    return btRayAabb2(from, inverse, signs, bounds, enter, 0, length);
  }
};


// The objects a ray from→to, or a box of half size `grow` moved along it, may meet on the layers of
// `mask`, each offered to `test` once; false, offering nothing, when those layers hold too many bodies.
template <class Test>
bool walkFewBodies(PhysicsWorld::Impl& m, const btVector3& from, const btVector3& to, uint32_t mask, btScalar grow,
                   Test&& test) {
  // The lists are rebuilt only when a query needs them, so several changes between queries cost
  // one rebuild.
  if (m.layerBodiesDirty) m.listLayerBodies();
  // Only the mask's own layers are visited: most queries ask for two or three of the 32.
  size_t bodiesMet = 0;
  // `rest &= rest - 1` clears the lowest set bit: mask 1010 visits layers 1 and 3. A body on two
  // of the layers counts twice, so the sum is at least the number of bodies.
  for (uint32_t rest = mask; rest; rest &= rest - 1) bodiesMet += m.layerBodies[size_t(std::countr_zero(rest))].size();
  // Leaves before anything is offered, so a caller that falls back to Bullet tests no object
  // twice.
  if (bodiesMet > kFewBodies) return false;
  RaySlabs ray(from, to);  // the tree walk takes the signs as non-const
  const btVector3 half(grow, grow, grow);
  LeafVisit<Test> visit(test);
  // The walk uses the world's one shared stack, so `test` must not start another query on the same
  // world.
  m.staticTree.rayTestInternal(m.staticTree.m_root, from, to, ray.inverse, ray.signs, ray.length, -half, half,
                               m.staticStack, visit);
  // A box clear of the segment's own box cannot meet the segment: a few comparisons rule out most
  // bodies before the slab test. The margin keeps the slab test's rounding on the safe side.
  btVector3 segLo = from, segHi = from;
  segLo.setMin(to);
  segHi.setMax(to);
  const btVector3 margin(kSegmentBoxMargin, kSegmentBoxMargin, kSegmentBoxMargin);
  segLo -= half + margin;
  segHi += half + margin;
  for (uint32_t rest = mask; rest; rest &= rest - 1) {
    const int l = std::countr_zero(rest);
    // For mask 1010 at layer 3, `lower` is 0010. A body on layers 1 and 3 was offered under layer
    // 1 and is skipped here, which keeps it to one offer.
    const uint32_t lower = mask & ((1u << l) - 1u);  // an object under a lower layer of the mask was met there
    for (const PhysicsWorld::Impl::LayerBody& b : m.layerBodies[size_t(l)]) {
      if (b.group & lower) continue;
      const btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
      if (!TestAabbAgainstAabb2(segLo, segHi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      const btVector3 bounds[2] = {proxy->m_aabbMin - half, proxy->m_aabbMax + half};
      if (ray.meets(bounds)) test(b.object);
    }
  }
  return true;
}

}  // namespace

void PhysicsWorld::Impl::rayTest(const btVector3& from, const btVector3& to, uint32_t mask,
                                 btCollisionWorld::RayResultCallback& cb) {
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  auto test = [&](btCollisionObject* obj) {
    // Nothing can be nearer than fraction 0, so the remaining objects are passed over.
    if (cb.m_closestHitFraction == btScalar(0)) return;
    if (cb.needsCollision(obj->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(fromT, toT, obj, obj->getCollisionShape(), obj->getWorldTransform(), cb);
  };
  if (!walkFewBodies(*this, from, to, mask, 0, test)) world.rayTest(from, to, cb);
}

void PhysicsWorld::Impl::sweepTest(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                   uint32_t mask, btCollisionWorld::ConvexResultCallback& cb) {
  btVector3 lo, hi;
  shape.getAabb(btTransform(from.getRotation()), lo, hi);
  // The farthest the shape reaches from its origin along any axis, used as the half size of a cube
  // that encloses it. For a sphere this is its radius.
  const btScalar grow = std::max({-lo.x(), -lo.y(), -lo.z(), hi.x(), hi.y(), hi.z()});
  auto test = [&](btCollisionObject* obj) {
    if (cb.m_closestHitFraction == btScalar(0)) return;
    if (cb.needsCollision(obj->getBroadphaseHandle()))
      btCollisionWorld::objectQuerySingle(&shape, from, to, obj, obj->getCollisionShape(), obj->getWorldTransform(), cb,
                                          0);
  };
  if (!walkFewBodies(*this, from.getOrigin(), to.getOrigin(), mask, grow, test))
    world.convexSweepTest(&shape, from, to, cb, 0);
}

void PhysicsWorld::Impl::rayTestAmong(const btVector3& from, const btVector3& to, const btCollisionObject* const* objects,
                                      size_t count, btCollisionWorld::RayResultCallback& cb) {
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  // The broadphase's own test: the ray against each object's box in the tree, so exactly the
  // objects its walk would reach are tested.
  const RaySlabs ray(from, to);
  for (size_t i = 0; i < count; ++i) {
    // A hit at the very start ends the search, as in rayTest.
    if (cb.m_closestHitFraction == btScalar(0)) return;
    auto* obj = const_cast<btCollisionObject*>(objects[i]);
    const auto* proxy = static_cast<const btDbvtProxy*>(obj->getBroadphaseHandle());
    // An object that is not in the broadphase has no box to test and is passed over.
    if (!proxy || !proxy->leaf) continue;
    const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
    if (!ray.meets(bounds)) continue;
    if (cb.needsCollision(obj->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(fromT, toT, obj, obj->getCollisionShape(), obj->getWorldTransform(), cb);
  }
}

void PhysicsWorld::Impl::objectsInBox(const btVector3& lo, const btVector3& hi,
                                      std::vector<const btCollisionObject*>& out) {
  struct Gather : btDbvt::ICollide {
    std::vector<const btCollisionObject*>& out;
    explicit Gather(std::vector<const btCollisionObject*>& o) : out(o) {}
    void Process(const btDbvtNode* leaf) override {
      // Adds to `out` without clearing it, so one list can take the results of several boxes.
      out.push_back(static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject));
    }
  } gather(out);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  // Bullet's broadphase keeps its objects in two trees, one for those that moved lately and one
  // for those at rest; both must be searched.
  for (btDbvt& set : broadphase.m_sets)
    if (set.m_root) set.collideTVNoStackAlloc(set.m_root, box, staticStack, gather);
}

namespace {

struct RayLine {
  btVector3 from, to;
  Vec3 dir;
  float length = 0;
};

// The segment castRay tests, or false for a ray that can meet nothing.
bool rayLine(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, RayLine& line) {
  line.dir = dir.normalized();
  line.length = clampDistance(maxDistance);
  // A zero direction stays zero after normalizing, and an empty mask can match no layer; both end
  // here, before any segment is built.
  if (line.dir.sqrLength() == 0 || !(line.length > 0) || mask == 0) return false;
  line.from = toBt(origin);
  line.to = toBt(origin + line.dir * line.length);
  return true;
}

}  // namespace

bool PhysicsWorld::Impl::castRayAmong(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask,
                                      bool triggers, const BodyRec* exclude, const btCollisionObject* const* objects,
                                      size_t count, RaycastHit& out, ColliderRec** hitRec) {
  RayLine line;
  // Does not build pending colliders, so the caller must have synced the world and gathered
  // `objects` beforehand.
  if (!rayLine(origin, dir, maxDistance, mask, line)) return false;
  RayCollector cb(mask, triggers, exclude, false, line.from, line.to);
  rayTestAmong(line.from, line.to, objects, count, cb);
  if (!cb.found) return false;
  const auto& h = cb.nearest;
  // The point is taken from the ray itself: 200 m at fraction 0.25 gives 50 m along `dir` from the
  // origin.
  fill(out, *h.collider, origin + line.dir * (line.length * h.fraction), toVec(h.normal), line.length * h.fraction);
  if (hitRec) *hitRec = h.collider;
  return true;
}

bool PhysicsWorld::Impl::castRay(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
                                 const BodyRec* exclude, RaycastHit& out, ColliderRec** hitRec) {
  const Vec3 d = dir.normalized();
  maxDistance = clampDistance(maxDistance);
  if (d.sqrLength() == 0 || !(maxDistance > 0) || mask == 0) return false;
  const btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
  RayCollector cb(mask, triggers, exclude, false, from, to);
  // The collector gets the same end points as the walk, because its exact tests use its own copy
  // and their fractions must agree with Bullet's.
  rayTest(from, to, mask, cb);
  if (!cb.found) return false;
  const auto& h = cb.nearest;
  fill(out, *h.collider, origin + d * (maxDistance * h.fraction), toVec(h.normal), maxDistance * h.fraction);
  if (hitRec) *hitRec = h.collider;
  return true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& out, TriggerMode triggers) {
  // Colliders added since the last step may not be built yet; syncIn(false) builds just those, so
  // a query between steps can find them.
  if (impl_->pendingBuild) impl_->syncIn(false);
  return impl_->castRay(origin, direction, maxDistance, layerMask, triggers == TriggerMode::Collide, nullptr, out);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           TriggerMode triggers) {
  RaycastHit ignored;
  return raycast(origin, direction, maxDistance, layerMask, ignored, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, TriggerMode triggers) {
  Impl& m = *impl_;
  if (m.pendingBuild) m.syncIn(false);
  std::vector<RaycastHit> out;
  const Vec3 d = direction.normalized();
  maxDistance = clampDistance(maxDistance);
  if (d.sqrLength() == 0 || !(maxDistance > 0) || layerMask == 0) return out;
  const btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
  // With `all` set the collector never shortens the ray, so colliders behind the first hit are
  // reported too.
  RayCollector cb(layerMask, triggers == TriggerMode::Collide, nullptr, true, from, to);
  m.rayTest(from, to, layerMask, cb);
  // One hit per collider (a mesh reports every triangle), nearest first.
  std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->seq < b.collider->seq;
  });
  std::vector<const ColliderRec*> seen;
  for (auto& h : cb.hits) {
    // The list is sorted, so the first entry of a collider is its nearest hit and later ones are
    // dropped.
    if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
    seen.push_back(h.collider);
    RaycastHit hit;
    fill(hit, *h.collider, origin + d * (maxDistance * h.fraction), toVec(h.normal), maxDistance * h.fraction);
    out.push_back(hit);
  }
  return out;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              uint32_t layerMask, RaycastHit& out, TriggerMode triggers) {
  Impl& m = *impl_;
  if (m.pendingBuild) m.syncIn(false);
  const Vec3 d = direction.normalized();
  maxDistance = clampDistance(maxDistance);
  // Written as !(radius > 0) so that a NaN radius is refused along with zero and negative ones.
  if (d.sqrLength() == 0 || !(maxDistance > 0) || layerMask == 0 || !(radius > 0)) return false;
  btSphereShape sphere(radius);
  SphereCollector cb;
  cb.mask = layerMask;
  cb.triggers = triggers == TriggerMode::Collide;
  cb.origin = origin;
  cb.radius = radius;
  // Whatever the sphere touches at `origin` is left out, even if the sweep runs straight through
  // it.
  cb.skipStartOverlaps = true;
  cb.from = toBt(origin);
  cb.to = toBt(origin + d * maxDistance);
  const btTransform from(btQuaternion::getIdentity(), cb.from);
  const btTransform to(btQuaternion::getIdentity(), cb.to);
  m.sweepTest(sphere, from, to, layerMask, cb);
  if (!cb.best) return false;
  // The distance is how far the sphere's centre travelled, not how far the point is from the
  // origin: 100 m at fraction 0.3 gives 30 m.
  fill(out, *cb.best, toVec(cb.point), toVec(cb.normal), maxDistance * float(cb.m_closestHitFraction));
  return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   TriggerMode triggers) {
  Impl& m = *impl_;
  if (m.pendingBuild) m.syncIn(false);
  std::vector<Collider*> out;
  // Radius 0 is allowed and asks what contains the point; negative and NaN radii give an empty
  // list.
  if (!(radius >= 0) || layerMask == 0) return out;
  BoxCollector cb;
  cb.triggers = triggers == TriggerMode::Collide;
  const btVector3 r(radius, radius, radius);
  // Finds objects by their boxes, which is only a first cut; the distance to each collider's
  // closest point decides below.
  m.broadphase.aabbTest(toBt(center) - r, toBt(center) + r, cb);
  std::vector<ColliderRec*> hits;
  auto test = [&](ColliderRec* c) {
    // Layer and trigger flag are checked again per collider, because an object was accepted as a
    // whole.
    if (!c || !layerIn(layerMask, *c) || (!cb.triggers && c->placed.trigger)) return;
    if (distance(c->collider->closestPoint(center), center) <= radius) hits.push_back(c);
  };
  for (const ObjectOwner* o : cb.found) {
    if (o->single) test(o->single);
    else if (o->children)
      for (ColliderRec* c : *o->children) test(c);
  }
  // Sorting gives a repeatable order and puts equal pointers side by side, which std::unique needs
  // to remove them.
  std::sort(hits.begin(), hits.end(), bySeq);
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  for (ColliderRec* c : hits) out.push_back(c->collider);
  return out;
}

}  // namespace ab
