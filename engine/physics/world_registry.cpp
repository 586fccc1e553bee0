// Which body owns which collider, as components come and go.
#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/world_impl.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace ab {

namespace {

// Bodies sliding over terrain or a mesh would catch on the edges between triangles without this.
bool smoothInnerEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                      const btCollisionObjectWrapper* w1, int part1, int index1) {
  // By the time this runs, a mesh or height field has been narrowed down to one triangle, so the
  // wrapper with a triangle shape is the terrain side. Bullet's helper wants that side first, with
  // its own part and index, hence the swapped wrappers in this branch.
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return false;
}

// Two surfaces meet with the mean of their friction and bounce, as colliders' values are authored;
// Bullet's own product would make two 0.6 surfaces grip like 0.36.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Friction 0 against 0.8 gives 0.4, where a product would give 0.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar meanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : owner(w) {
  world.setGravity(btVector3(0, 0, 0));  // gravity is applied per body, with its useGravity flag
  // The pair cache asks the filter when a pair is about to be added, not on each step.
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setForceUpdateAllAabbs(true);
  dispatcher.setNearCallback(&Impl::nearCallback);
  // These three are global hooks in Bullet, shared by every world in the process. The contact hook
  // fires only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which buildStatic sets when a
  // shape carries edge info.
  gContactAddedCallback = smoothInnerEdges;
  gCalculateCombinedFrictionCallback = meanFriction;
  gCalculateCombinedRestitutionCallback = meanRestitution;
  // Friction along two directions lets a box settle on terrain instead of shuffling on its edges.
  world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

// The Bullet world keeps raw pointers to these objects, so they are taken out while both it and
// the records still exist.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) removeBodyObjects(*b);
  for (auto& c : colliders) removeColliderObject(*c);
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = PhysicsWorld::Impl::ownerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  auto* o1 = PhysicsWorld::Impl::ownerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  // Objects without an owner record fall back to a one-way test of the broadphase bits.
  if (!o0 || !o1) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
  if (!o0->body && !o1->body) return false;  // static against static never meet
  if (o0->body == o1->body) return false;    // a body's own solids and triggers
  // Both sides must accept. A body's group and mask are unions over its colliders: solids on
  // layers 0 and 2 give group 0b101, so a pass here doesn't mean that each child may collide.
  return (o0->group & o1->mask) != 0 && (o1->group & o0->mask) != 0;
}

// Climbs from the entity itself to the root, so a body on the same entity wins over one on a
// parent. Rigidbodies not registered in this world are passed over, and null means there is none
// to join.
BodyRec* PhysicsWorld::Impl::nearestBody(const Entity& e) const {
  for (const Transform* t = &e.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->entity().getComponents<Rigidbody>())
      if (auto it = bodyOf.find(rb); it != bodyOf.end()) return it->second;
  return nullptr;
}

// These shapes never join a body, because Bullet's triangle meshes and height fields are meant for
// objects that don't move.
static bool staticOnly(const Collider& c) {
  return c.shape() == ColliderShape::Mesh || c.shape() == ColliderShape::HeightField;
}

// Moves a collider to another body, or makes it stand alone when body is null. Bullet objects of
// the new owner are not built here, only requested through the dirty marks and pendingBuild.
void PhysicsWorld::Impl::attachCollider(ColliderRec& c, BodyRec* body) {
  // A null body with no object yet isn't finished, so that case falls through and requests a
  // build.
  if (c.body == body && (body || c.object)) return;
  if (c.body) {
    auto& list = c.body->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.body->dirty = true;
  } else {
    removeColliderObject(c);
  }
  c.body = body;
  if (body) {
    auto& list = body->colliders;
    // Inserting at the sorted place keeps the order independent of when colliders attach;
    // buildBody takes the body's friction and bounce from its first solid.
    list.insert(std::upper_bound(list.begin(), list.end(), &c, bySeq), &c);
    body->dirty = true;
  }
  pendingBuild = true;
}

// Needs c.object with its shape and transform already set, since the leaf's box comes from them.
// An existing leaf is refitted instead of inserted twice.
void PhysicsWorld::Impl::placeStatic(ColliderRec& c) {
  btVector3 lo, hi;
  c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
  btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  if (c.staticLeaf) staticTree.update(c.staticLeaf, box);
  else c.staticLeaf = staticTree.insert(box, c.object.get());
}

void PhysicsWorld::Impl::removeColliderObject(ColliderRec& c) {
  // The leaf points at the object, so it goes before the object is freed.
  if (c.staticLeaf) staticTree.remove(c.staticLeaf);
  c.staticLeaf = nullptr;
  if (!c.object) return;
  world.removeCollisionObject(c.object.get());
  c.object.reset();
}

void PhysicsWorld::Impl::removeBodyObjects(BodyRec& b) {
  // layerBodies holds raw pointers to both objects and has to be listed again.
  if (b.solid || b.trigger) layerBodiesDirty = true;
  // Teardown runs from user to used: out of the world, then the objects, then the compound shapes
  // they point to.
  if (b.solid) world.removeRigidBody(b.solid.get());
  if (b.trigger) world.removeCollisionObject(b.trigger.get());
  b.solid.reset();
  b.trigger.reset();
  b.solidShape.reset();
  b.triggerShape.reset();
  b.solids.clear();
  b.triggers.clear();
  b.dirty = true;
}

void PhysicsWorld::Impl::listLayerBodies() {
  for (auto& list : layerBodies) list.clear();
  auto add = [&](btCollisionObject* object, const ObjectOwner& o) {
    if (!object) return;
    // An object is listed once under each of its layers: group 0b1010 puts it in lists 1 and 3.
    for (int l = 0; l < kLayerCount; ++l)
      if ((o.group >> l) & 1u) layerBodies[size_t(l)].push_back({object, o.group});
  };
  for (auto& b : bodies) {
    add(b->solid.get(), b->solidOwner);
    add(b->trigger.get(), b->triggerOwner);
  }
  layerBodiesDirty = false;
}

// Drops the raw pointers to this record held by pairs, touching contacts and wheels; it must run
// before the record is freed.
void PhysicsWorld::Impl::forgetPairs(const ColliderRec& c) {
  for (auto* m : {&pairs, &touching})
    for (auto it = m->begin(); it != m->end();)
      it = (it->second.a == &c || it->second.b == &c) ? m->erase(it) : std::next(it);
  for (auto& w : wheels)
    if (w->ground == &c) w->ground = nullptr;
}

void PhysicsWorld::add(Collider& c) {
  Impl& m = *impl_;
  if (m.colliderOf.count(&c)) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->ref = &c;
  rec->seq = m.nextSeq++;
  ColliderRec* r = rec.get();
  m.colliders.push_back(std::move(rec));
  m.colliderOf[&c] = r;
  m.attachCollider(*r, staticOnly(c) ? nullptr : m.nearestBody(c.entity()));
  m.pendingBuild = true;
  ++colliderSetVersion_;
}

void PhysicsWorld::remove(Collider& c) {
  Impl& m = *impl_;
  auto it = m.colliderOf.find(&c);
  if (it == m.colliderOf.end()) return;
  ColliderRec* r = it->second;
  // This has to come first, while the record that the pairs are compared with is still alive.
  m.forgetPairs(*r);
  if (r->body) {
    auto& list = r->body->colliders;
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
    // The body's Bullet objects hold this collider's shape: take them out now, so no query before
    // the next sync rebuilds them meets a freed shape, and have the next query rebuild the body.
    m.removeBodyObjects(*r->body);
    m.pendingBuild = true;
  }
  m.removeColliderObject(*r);
  m.colliderOf.erase(it);
  m.colliders.erase(std::find_if(m.colliders.begin(), m.colliders.end(), [r](auto& p) { return p.get() == r; }));
  ++colliderSetVersion_;
}

void PhysicsWorld::collectColliders(std::vector<Collider*>& out) const {
  out.clear();
  for (const auto& c : impl_->colliders) out.push_back(c->collider);
}

void PhysicsWorld::add(Rigidbody& b) {
  Impl& m = *impl_;
  if (m.bodyOf.count(&b)) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &b;
  rec->ref = &b;
  rec->seq = m.nextSeq++;
  BodyRec* r = rec.get();
  m.bodies.push_back(std::move(rec));
  // Registered before the loop below, because nearestBody finds only bodies listed in bodyOf.
  // Asking it for each collider leaves those under a nested body with that nearer one.
  m.bodyOf[&b] = r;
  for (Collider* col : b.entity().getComponentsInChildren<Collider>(true))
    if (auto it = m.colliderOf.find(col); it != m.colliderOf.end() && !staticOnly(*col))
      m.attachCollider(*it->second, m.nearestBody(col->entity()));
  m.wheelsDirty = true;
  m.pendingBuild = true;
}

void PhysicsWorld::remove(Rigidbody& b) {
  Impl& m = *impl_;
  auto it = m.bodyOf.find(&b);
  if (it == m.bodyOf.end()) return;
  BodyRec* r = it->second;
  m.removeBodyObjects(*r);
  // Once out of bodyOf, this body can't be returned by nearestBody when its colliders look for a
  // new owner.
  m.bodyOf.erase(it);
  const std::vector<ColliderRec*> orphans = r->colliders;
  for (ColliderRec* c : orphans) {
    // With the link cleared, attachCollider doesn't edit the dying body's list; the collider
    // passes to the next body up, or becomes static.
    c->body = nullptr;
    m.attachCollider(*c, m.nearestBody(c->collider->entity()));
  }
  for (auto& w : m.wheels)
    if (w->body == r) w->body = nullptr;
  m.bodies.erase(std::find_if(m.bodies.begin(), m.bodies.end(), [r](auto& p) { return p.get() == r; }));
  m.wheelsDirty = true;
}

void PhysicsWorld::add(WheelCollider& w) {
  Impl& m = *impl_;
  if (m.wheelOf.count(&w)) return;
  auto rec = std::make_unique<WheelRec>();
  rec->wheel = &w;
  rec->ref = &w;
  rec->seq = m.nextSeq++;
  m.wheelOf[&w] = rec.get();
  m.wheels.push_back(std::move(rec));
  // The wheel's body is looked up at the next syncIn, not here.
  m.wheelsDirty = true;
}

void PhysicsWorld::remove(WheelCollider& w) {
  Impl& m = *impl_;
  auto it = m.wheelOf.find(&w);
  if (it == m.wheelOf.end()) return;
  WheelRec* r = it->second;
  m.wheelOf.erase(it);
  m.wheels.erase(std::find_if(m.wheels.begin(), m.wheels.end(), [r](auto& p) { return p.get() == r; }));
}

}  // namespace ab
