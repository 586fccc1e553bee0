// Contacts: gathered from Bullet's manifolds and from the sweeps of fast bodies, compared with the
// last step, and delivered to components after the step, never from inside Bullet.
#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/physics/world_impl.hpp"

namespace ab {

namespace {

// Bullet keeps points a little apart as touching; solids closer than this count as in contact.
constexpr float kTouchDistance = 0.01f;  // m
// A body moving more than this share of its smallest size in one step is swept.
constexpr float kSweepShare = 0.5f;
// A swept solid stops this far short of what it hit, so the next step starts just clear of it.
constexpr float kSweepBackOff = 0.01f;  // m

// Puts the lower sequence number first, so a pair gets the same key whichever collider is met
// first. The trigger flag is part of the key: a pair that turns from solid to trigger ends as one
// contact and begins as another.
PairKey keyOf(const ColliderRec* a, const ColliderRec* b, bool trigger) {
  return a->seq < b->seq ? PairKey{a->seq, b->seq, trigger} : PairKey{b->seq, a->seq, trigger};
}

struct SweepHit {
  ColliderRec* collider;
  float fraction;
  btVector3 point, normal;
};

// Records each hit along a sweep and picks no winner; sweepFastBodies sorts the hits afterwards.
// The body's own objects are kept out by comparing owners.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const BodyRec* self;
  uint32_t mask;
  std::vector<SweepHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = PhysicsWorld::Impl::ownerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return o && o->body != self && (o->group & mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const ObjectOwner* o = PhysicsWorld::Impl::ownerOf(r.m_hitCollisionObject);
    ColliderRec* c = PhysicsWorld::Impl::resolve(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // An object's group covers the layers of all its colliders, so one accepted by needsCollision
    // can still be hit on a collider whose layer is not in the mask.
    if (!c || !((mask >> c->placed.layer) & 1u)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({c, float(r.m_hitFraction), r.m_hitPointLocal, n});
    return m_closestHitFraction;  // keep looking: every trigger along the path counts
  }
};

enum class Phase { Enter, Stay, Exit };

struct Side {
  Ref<Collider> self;
  Ref<Rigidbody> selfBody;
  Ref<Collider> other;
  Ref<Rigidbody> otherBody;
  Collision collision;
};

struct Event {
  Phase phase;
  bool trigger;
  Side a, b;
};

// The speed before contacts were solved, so handlers see the speed of the impact and not what was
// left after it. A static collider counts as at rest.
Vec3 velocityOf(const ColliderRec& c) { return c.body ? c.body->approachVelocity : Vec3{}; }

// Describes the pair as `self` sees it. Stored normals point toward the pair's first collider, so
// the second one's view needs them flipped to point toward itself.
Side sideOf(const ColliderRec& self, const ColliderRec& other, const std::vector<ContactPoint>& points, bool flip) {
  Side s;
  s.self = self.collider;
  s.selfBody = self.body ? self.body->rb : nullptr;
  s.other = other.collider;
  s.otherBody = other.body ? other.body->rb : nullptr;
  s.collision.relativeVelocity = velocityOf(self) - velocityOf(other);
  s.collision.contacts = points;
  if (flip)
    for (auto& p : s.collision.contacts) p.normal = -p.normal;
  return s;
}

void deliver(Phase phase, bool trigger, Side& s) {
  Collider* self = s.self.get();
  Collider* other = s.other.get();
  // A handler that ran earlier may have destroyed either collider; the event is then dropped for
  // this side.
  if (!self || !other) return;
  s.collision.collider = other;
  s.collision.rigidbody = s.otherBody.get();
  s.collision.entity = &other->entity();
  Entity* targets[2] = {&self->entity(), nullptr};
  // The body's entity is a second target only when the collider sits on another entity; otherwise
  // its components would be called twice for one event.
  if (Rigidbody* rb = s.selfBody.get(); rb && &rb->entity() != targets[0]) targets[1] = &rb->entity();
  for (Entity* e : targets) {
    if (!e) continue;
    // By index: a handler may add components.
    for (size_t i = 0; i < e->components().size(); ++i) {
      Component& c = *e->components()[i];
      if (!c.isActiveAndEnabled()) continue;
      // Checked again before each call, because the handler just run may have destroyed one of the
      // two colliders.
      if (!s.self.get() || !s.other.get()) return;
      Collider& o = *s.other.get();
      if (trigger) {
        if (phase == Phase::Enter) ComponentHooks::triggerEnter(c, o);
        else if (phase == Phase::Stay) ComponentHooks::triggerStay(c, o);
        else ComponentHooks::triggerExit(c, o);
      } else {
        if (phase == Phase::Enter) ComponentHooks::collisionEnter(c, s.collision);
        else if (phase == Phase::Stay) ComponentHooks::collisionStay(c, s.collision);
        else ComponentHooks::collisionExit(c, s.collision);
      }
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::sweepFastBodies() {
  // Must run before gatherContacts in a step: both fill `touching`, and clearing it later would
  // lose the manifolds' contacts.
  touching.clear();
  const PhysicsLayers& layers = PhysicsLayers::instance();
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    if (b.minExtent <= 0 || (b.solids.empty() && b.triggers.empty())) continue;
    const btTransform end = comTransform(b, b.lastPose);
    // A kinematic body was moved by the game before the step: its path runs from the pose before that.
    const btTransform start = rb.isKinematic ? comTransform(b, {rb.prevPosition_, rb.prevRotation_}) : b.startTransform;
    // The path is that of the centre of the colliders' box, not of the centre of mass, so a body
    // whose colliders sit off centre is swept where they really are.
    const btVector3 from = start * toBt(b.localCenter);
    const btVector3 to = end * toBt(b.localCenter);
    const float travelled = float((to - from).length());
    // With a minExtent of 0.4 m, a body that moved more than 0.2 m in the step is swept;
    // Continuous bodies are swept at lower speeds too.
    const bool fast = rb.collisionDetectionMode == CollisionDetectionMode::Continuous ||
                      travelled > kSweepShare * b.minExtent;
    // A body that hardly moved has no direction to sweep in, and `travelled` is a divisor below.
    if (!fast || travelled < 1e-6f) continue;

    ColliderRec* self = b.triggers.empty() ? b.solids.front() : b.triggers.front();
    SweepCollector cb;
    cb.self = &b;
    cb.mask = (b.solidOwner.mask | b.triggerOwner.mask);
    // The ball that fits the smallest side of the box, at least 5 mm in radius. It needs no
    // rotation, hence the identity rotations in the sweep.
    btSphereShape sphere(std::max(0.5f * b.minExtent, 0.005f));
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), cb, 0);
    // Nearest first, so that triggers in front of the first solid are recorded and those behind it
    // are not. Equal fractions go by sequence number to keep runs repeatable.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepHit& x, const SweepHit& y) {
      return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->seq < y.collider->seq;
    });
    std::vector<const ColliderRec*> seen;
    for (const SweepHit& h : cb.hits) {
      if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
      seen.push_back(h.collider);
      // Only a non-kinematic body with solids is stopped, and only by a collider that is not a
      // trigger. Other hits are recorded and the path goes on.
      const bool solidHit = !b.solids.empty() && !h.collider->placed.trigger && !rb.isKinematic;
      ColliderRec* mine = solidHit ? b.solids.front() : self;
      // The sweep's mask joins those of the body's solids and triggers, so the layers of this very
      // pair still have to be checked.
      if (!layers.collides(mine->placed.layer, h.collider->placed.layer)) continue;
      if (!solidHit) {
        touching.try_emplace(keyOf(mine, h.collider, true), PairData{std::min(mine, h.collider, bySeq),
                                                                     std::max(mine, h.collider, bySeq), {}});
        continue;
      }
      // A solid stops at what it hit instead of tunnelling through it.
      const btVector3 dir = (to - from) / travelled;
      // A zero normal is replaced by the reverse of the motion, and a normal facing along the
      // motion is turned round, so `n` points back toward the mover.
      btVector3 n = h.normal.length2() > 0 ? h.normal.normalized() : -dir;
      if (n.dot(dir) > 0) n = -n;
      // The back-off as a share of the path. Over 2 m it is 0.005, so a hit at fraction 0.5 stops
      // the body at 0.495, which is 0.99 m along.
      const float back = std::min(1.0f, kSweepBackOff / travelled);
      const btVector3 stop = from + (to - from) * std::max(0.0f, h.fraction - back);
      btTransform com = end;
      // Shifts the centre of mass by as much as the box centre was pulled back; the rotation
      // reached at the end of the step is kept.
      com.setOrigin(com.getOrigin() + (stop - to));
      Vec3 v = rb.velocity_;
      const float into = dot(v, toVec(n));
      // Removes only the part of the velocity that goes into the surface: (10, -4, 0) against a
      // normal of (0, 1, 0) becomes (10, 0, 0), so the body slides on.
      if (into < 0) v -= toVec(n) * into;
      rb.velocity_ = v;
      if (b.solid) {
        b.solid->setCenterOfMassTransform(com);
        b.solid->setInterpolationWorldTransform(com);
        b.solid->setLinearVelocity(toBt(v));
      }
      if (b.trigger) b.trigger->setWorldTransform(com);
      writeBack(b, com);
      ContactPoint p{toVec(h.point), toVec(n), 0};
      const bool mineFirst = mine->seq < h.collider->seq;
      if (!mineFirst) p.normal = -p.normal;
      // The entry may exist already when the other body was swept into this one; the point is then
      // added to it.
      PairData& d = touching[keyOf(mine, h.collider, false)];
      d.a = mineFirst ? mine : h.collider;
      d.b = mineFirst ? h.collider : mine;
      d.points.push_back(p);
      // The body stopped here, so hits farther along were never reached.
      break;
    }
  }
}

void PhysicsWorld::Impl::gatherContacts() {
  const PhysicsLayers& layers = PhysicsLayers::instance();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const ObjectOwner* o0 = ownerOf(m->getBody0());
    const ObjectOwner* o1 = ownerOf(m->getBody1());
    if (!o0 || !o1) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      const bool trigger = o0->trigger || o1->trigger;
      // Bullet's distance is negative when shapes overlap. Triggers must really touch or overlap,
      // while solids may be up to 1 cm apart.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      ColliderRec* c0 = resolve(o0, pt.m_index0);
      ColliderRec* c1 = resolve(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet paired whole objects by their joined layers; this decides for the two colliders
      // that met.
      if (!layers.collides(c0->placed.layer, c1->placed.layer)) continue;
      const bool pairTrigger = c0->placed.trigger || c1->placed.trigger;
      PairData& d = touching[keyOf(c0, c1, pairTrigger)];
      const bool zeroFirst = c0->seq < c1->seq;
      d.a = zeroFirst ? c0 : c1;
      d.b = zeroFirst ? c1 : c0;
      // A trigger pair is kept only as a fact, without points.
      if (pairTrigger) continue;
      // Bullet's normal points from body 1 toward body 0.
      const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      const Vec3 normal = toVec(pt.m_normalWorldOnB);
      d.points.push_back({toVec(mid), zeroFirst ? normal : -normal, float(pt.getDistance())});
    }
  }
}

// Walks this step's and the last step's pairs together; both maps are sorted by key. With (1,2)
// and (3,5) before and (1,2) and (4,6) now, it gives Stay for (1,2), Exit for (3,5) and Enter for
// (4,6).
void PhysicsWorld::Impl::dispatchContacts() {
  std::vector<Event> events;
  auto add = [&](Phase phase, const PairKey& key, const PairData& d) {
    events.push_back({phase, key.trigger, sideOf(*d.a, *d.b, d.points, false), sideOf(*d.b, *d.a, d.points, true)});
  };
  auto now = touching.begin();
  auto before = pairs.begin();
  while (now != touching.end() || before != pairs.end()) {
    if (before == pairs.end() || (now != touching.end() && now->first < before->first)) {
      add(Phase::Enter, now->first, now->second);
      ++now;
    } else if (now == touching.end() || before->first < now->first) {
      // An Exit is built from the last step's records through raw pointers, so a record must not
      // be freed while its pair is still in `pairs`. Its old points no longer hold and are
      // dropped.
      PairData last = before->second;
      last.points.clear();
      add(Phase::Exit, before->first, last);
      ++before;
    } else {
      add(Phase::Stay, now->first, now->second);
      ++now;
      ++before;
    }
  }
  // Done before any handler runs, so the state for the next step is complete whatever the handlers
  // do.
  pairs.swap(touching);
  touching.clear();
  // Handlers may enable, disable or destroy anything: events hold references, not records.
  for (Event& e : events) {
    deliver(e.phase, e.trigger, e.a);
    deliver(e.phase, e.trigger, e.b);
  }
}

}  // namespace ab
