// Building Bullet objects from components, and carrying game-side changes into them before a step.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/physics/world_impl.hpp"

namespace ab {

namespace {

constexpr float kBoxMargin = 0.04f;  // m, Bullet's usual; shrunk for small boxes so they keep their size

// A mirrored scale gives a shape of the same size, as Bullet's dimensions must not be negative.
Vec3 absScale(const Vec3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
float maxOf(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Gathers the inputs that decide a collider's shape, so that syncIn can rebuild when the key
// differs from the stored one. Mesh and height data are not in it; a change to them shows only
// through the version.
ShapeKey shapeKeyOf(const Collider& c) {
  ShapeKey k;
  k.kind = c.shape();
  k.center = c.center;
  k.scale = absScale(c.transform().lossyScale());
  k.version = c.shapeVersion();
  switch (k.kind) {
    case ColliderShape::Box: k.dims = static_cast<const BoxCollider&>(c).size; break;
    case ColliderShape::Sphere: k.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0}; break;
    case ColliderShape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      k.dims = {cap.radius, cap.height, 0};
      // Out-of-range directions go to the nearest axis: -1 becomes 0 and 5 becomes 2.
      k.capsuleAxis = std::clamp(cap.direction, 0, 2);
      break;
    }
    default: break;
  }
  return k;
}

// The collider entity's pose relative to the body's entity, from local poses so that it stays
// bit-identical while nothing in between moves. False when the collider is no longer under the body.
bool relativePose(const Entity& collider, const Entity& body, Pose& p) {
  // The pose starts at the collider's origin and is carried into one parent's space per turn,
  // stopping at the body. With unit scales and no rotation, a collider at (1,0,0) under a child at
  // (0,2,0) of the body ends at (1,2,0); one on the body's own entity keeps the identity.
  p = {};
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    if (&t->entity() == &body) return true;
    p.position = t->localRotation() * scale(t->localScale(), p.position) + t->localPosition();
    p.rotation = t->localRotation() * p.rotation;
  }
  return false;
}

}  // namespace

Pose PhysicsWorld::Impl::entityPose(const BodyRec& b) const {
  const Transform& t = b.rb->transform();
  return {t.position(), t.rotation()};
}

// Bullet puts a body's origin at its centre of mass. An unrotated entity at height 1 with its
// centre 0.5 above gives an origin at 1.5. The offset is the one the body was built with, as the
// child shapes were placed by it.
btTransform PhysicsWorld::Impl::comTransform(const BodyRec& b, const Pose& e) const {
  return toBt(e.position, e.rotation) * btTransform(btQuaternion::getIdentity(), toBt(b.builtCom));
}

void PhysicsWorld::Impl::writeBack(BodyRec& b, const btTransform& com) {
  const Quat r = toQuat(com.getRotation());
  // The inverse of comTransform: the rotated centre offset is taken off again, so 1.5 goes back to
  // 1.
  const Vec3 p = toVec(com.getOrigin()) - r * b.builtCom;
  Transform& t = b.rb->transform();
  t.setPositionAndRotation(p, r);
  // Read back what the transform holds, so a later difference can only be the game moving it.
  b.lastPose = {t.position(), t.rotation()};
  b.hasLastPose = true;
}

// Builds the Bullet shape and the data it reads, all owned by the record. An empty mesh or a grid
// under 2 by 2 leaves the shape null; buildStatic and buildBody then skip the collider, and it is
// still marked built so that it isn't tried again until its key changes.
void PhysicsWorld::Impl::buildShape(ColliderRec& r) {
  const Collider& c = *r.collider;
  const ShapeKey k = shapeKeyOf(c);
  r.shapeKey = k;
  r.built = true;
  // The shape goes first because it points into the mesh and edge data released after it.
  r.shape.reset();
  r.mesh.reset();
  r.edges.reset();
  r.grid.reset();
  r.shapeOffset = btTransform(btQuaternion::getIdentity(), toBt(scale(k.center, k.scale)));
  switch (k.kind) {
    case ColliderShape::Box: {
      // Bullet takes half extents, so size 2 at scale 1 gives 1.
      const Vec3 half = scale(absScale(k.dims), k.scale) * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin is a fifth of the smallest half extent within limits: 0.5 would give 0.1 and is
      // cut to 0.04, 0.05 gives 0.01, and anything under 0.0025 gets 0.0005.
      const float smallest = std::min(half.x, std::min(half.y, half.z));
      // Bullet's box keeps its outer size when the margin changes; a small box needs a small margin.
      box->setMargin(std::min(kBoxMargin, std::max(smallest * 0.2f, 0.0005f)));
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      // A sphere can't be stretched, so the largest axis counts: radius 0.5 at scale (1,2,1)
      // becomes 1. The floor keeps a zero radius from making an empty shape.
      r.shape = std::make_unique<btSphereShape>(std::max(std::fabs(k.dims.x) * maxOf(k.scale), 1e-4f));
      break;
    case ColliderShape::Capsule: {
      const int axis = k.capsuleAxis;
      const float lengthScale = axis == 0 ? k.scale.x : (axis == 1 ? k.scale.y : k.scale.z);
      const float across = axis == 0 ? std::max(k.scale.y, k.scale.z)
                                     : (axis == 1 ? std::max(k.scale.x, k.scale.z) : std::max(k.scale.x, k.scale.y));
      const float radius = std::max(std::fabs(k.dims.x) * across, 1e-4f);
      // The height includes both caps, while Bullet wants the cylinder between them: height 2 with
      // radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
      const float cylinder = std::max(0.0f, std::fabs(k.dims.y) * lengthScale - 2 * radius);
      if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 1) r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
    case ColliderShape::Mesh: {
      auto& mc = static_cast<const MeshCollider&>(c);
      const auto& v = mc.vertices();
      const auto& t = mc.triangles();
      const size_t tris = t.size() / 3;
      if (tris == 0 || v.empty()) break;
      r.meshVertices.clear();
      for (const Vec3& p : v) {
        // The scale is baked into the vertices, so the shape itself needs no scaling.
        const Vec3 s = scale(p, k.scale);
        r.meshVertices.insert(r.meshVertices.end(), {s.x, s.y, s.z});
      }
      r.meshIndices.clear();
      // Indices left over after the last whole triangle are dropped, so 8 make two triangles. One
      // past the last vertex is replaced by 0, which keeps Bullet from reading beyond the array.
      for (size_t i = 0; i < tris * 3; ++i) r.meshIndices.push_back(t[i] < v.size() ? int(t[i]) : 0);
      // Bullet reads both arrays in place, so they must stay unchanged for as long as the shape
      // lives.
      r.mesh = std::make_unique<btTriangleIndexVertexArray>(int(tris), r.meshIndices.data(), int(3 * sizeof(int)),
                                                            int(v.size()), r.meshVertices.data(),
                                                            int(3 * sizeof(btScalar)));
      auto shape = std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true);
      // This data is what smoothInnerEdges works from, and its presence makes buildStatic turn the
      // contact hook on.
      r.edges = std::make_unique<btTriangleInfoMap>();
      btGenerateInternalEdgeInfo(shape.get(), r.edges.get());
      r.shape = std::move(shape);
      break;
    }
    case ColliderShape::HeightField: {
      auto& hf = static_cast<const HeightFieldCollider&>(c);
      if (hf.columns() < 2 || hf.rows() < 2) break;
      // Bullet keeps a pointer to the heights instead of copying them, so the record holds its own
      // copy.
      r.heights = hf.heights();
      auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
      // A flat grid would have equal limits; the extra millimetre, before scaling, gives its box
      // some thickness.
      const float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
      auto shape = std::make_unique<btHeightfieldTerrainShape>(hf.columns(), hf.rows(), r.heights.data(), minH, maxH,
                                                               1, false);
      const Vec3 s{hf.cellSize() * k.scale.x, k.scale.y, hf.cellSize() * k.scale.z};
      shape->setLocalScaling(toBt(s));
      shape->buildAccelerator();
      // Without smoothing there is no edge info, and the contact hook stays off for this grid.
      if (hf.smoothEdges) {
        r.edges = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(shape.get(), r.edges.get());
      }
      // Bullet centres the grid on its box; the entity sits at the grid's corner at height 0.
      const Vec3 middle{(hf.columns() - 1) * 0.5f * s.x, (minH + maxH) * 0.5f * s.y, (hf.rows() - 1) * 0.5f * s.z};
      r.shapeOffset = btTransform(btQuaternion::getIdentity(), toBt(scale(k.center, k.scale) + middle));
      // In the shape's own centred frame the grid's corner lies at -middle.
      r.grid = std::make_unique<HeightGrid>(hf.columns(), hf.rows(), s.x, s.z, s.y, r.heights, -middle);
      r.shape = std::move(shape);
      break;
    }
  }
}

// Expects r.placed to hold the current world pose and settings, which syncIn stores before calling
// this.
void PhysicsWorld::Impl::buildStatic(ColliderRec& r) {
  removeColliderObject(r);
  if (!r.shape) return;
  const Collider& c = *r.collider;
  const int layer = c.layer();
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(r.shape.get());
  obj->setWorldTransform(toBt(r.placed.pose.position, r.placed.pose.rotation) * r.shapeOffset);
  obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
                         (r.edges ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0));
  obj->setFriction(c.friction);
  obj->setRestitution(c.bounciness);
  r.owner = ObjectOwner{};
  r.owner.single = &r;
  r.owner.trigger = c.isTrigger;
  r.owner.group = 1u << layer;
  r.owner.mask = PhysicsLayers::instance().collisionMask(layer);
  // Set before the object joins the world, because adding it can already form pairs and the filter
  // reads the owner through this pointer.
  obj->setUserPointer(&r.owner);
  world.addCollisionObject(obj.get(), int(r.owner.group), int(r.owner.mask));
  r.object = std::move(obj);
  // Comes after the move into r.object, which placeStatic reads.
  placeStatic(r);
}

// Builds up to two Bullet objects for a body, one for solids and one for triggers, each with a
// compound shape in the centre-of-mass frame. The old ones are removed first, which also empties
// the lists filled below.
void PhysicsWorld::Impl::buildBody(BodyRec& b) {
  removeBodyObjects(b);
  Rigidbody& rb = *b.rb;
  const PhysicsLayers& layers = PhysicsLayers::instance();
  b.builtMass = rb.mass;
  b.builtInertiaSetting = rb.inertiaTensor;
  b.builtCom = rb.centerOfMass;
  b.builtKinematic = rb.isKinematic;
  // Child poses are relative to the entity, so this shifts them: with the centre at (0,1,0), a
  // child at the entity's origin lands at (0,-1,0).
  const btTransform fromCom(btQuaternion::getIdentity(), toBt(-rb.centerOfMass));

  b.solidOwner = ObjectOwner{};
  b.triggerOwner = ObjectOwner{};
  for (ColliderRec* c : b.colliders) {
    if (!c->shape) continue;
    (c->placed.trigger ? b.triggers : b.solids).push_back(c);
  }
  auto compound = [&](const std::vector<ColliderRec*>& list, ObjectOwner& tag) {
    auto shape = std::make_unique<btCompoundShape>(false, int(list.size()));
    for (ColliderRec* c : list) {
      shape->addChildShape(fromCom * toBt(c->placed.pose.position, c->placed.pose.rotation) * c->shapeOffset,
                           c->shape.get());
      // The tag collects the layers of all children, so the filter lets a pair through if it might
      // concern just one of them.
      tag.group |= 1u << c->placed.layer;
      tag.mask |= layers.collisionMask(c->placed.layer);
    }
    tag.body = &b;
    // Children are added in list order, so a child index in the compound is also an index into
    // this list.
    tag.children = &list;
    return shape;
  };

  b.localInertia = {};
  btVector3 aabbMin(0, 0, 0), aabbMax(0, 0, 0);
  bool haveBox = false;
  // Merges the boxes of solids and triggers; the first one replaces the zero box, which would
  // otherwise pull the origin in.
  auto grow = [&](btCompoundShape& s) {
    btVector3 lo, hi;
    s.getAabb(btTransform::getIdentity(), lo, hi);
    if (!haveBox) aabbMin = lo, aabbMax = hi;
    else aabbMin.setMin(lo), aabbMax.setMax(hi);
    haveBox = true;
  };
  if (!b.solids.empty()) {
    b.solidShape = compound(b.solids, b.solidOwner);
    grow(*b.solidShape);
  }
  if (!b.triggers.empty()) {
    b.triggerShape = compound(b.triggers, b.triggerOwner);
    b.triggerOwner.trigger = true;
    grow(*b.triggerShape);
  }
  b.localCenter = toVec((aabbMin + aabbMax) * 0.5f);
  const btVector3 ext = aabbMax - aabbMin;
  // The shortest side of the merged box, or 0 for a body without shapes.
  b.minExtent = haveBox ? std::max(0.0f, float(ext.minAxis() == 0 ? ext.x() : (ext.minAxis() == 1 ? ext.y() : ext.z())))
                        : 0.0f;
  // The body is still dirty and has no solid object here, so this call doesn't return early; it
  // fills in localInertia for the construction info below.
  syncBodyParams(b);

  const Pose pose = entityPose(b);
  const btTransform com = comTransform(b, pose);
  if (b.solidShape) {
    // Bullet treats mass 0 as immovable. That suits a kinematic body, while the floor keeps a
    // dynamic one from turning static.
    const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, kMinMass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.solidShape.get(),
                                                  rb.isKinematic ? btVector3(0, 0, 0) : toBt(b.localInertia));
    info.m_startWorldTransform = com;
    // A Bullet body has a single friction and bounce, so the first solid speaks for all of them.
    info.m_friction = b.solids.front()->placed.friction;
    info.m_restitution = b.solids.front()->placed.bounciness;
    b.solid = std::make_unique<btRigidBody>(info);
    b.solid->setCollisionFlags(rb.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Bullet's own sleeping is switched off; rest is tracked in the Rigidbody's sleeping_ and
    // restSteps_.
    b.solid->setActivationState(DISABLE_DEACTIVATION);
    b.solid->setDamping(0, 0);
    b.solid->setSleepingThresholds(0, 0);
    b.solid->setUserPointer(&b.solidOwner);
    world.addRigidBody(b.solid.get(), int(b.solidOwner.group), int(b.solidOwner.mask));
    b.solid->setGravity(btVector3(0, 0, 0));
  }
  if (b.triggerShape) {
    b.trigger = std::make_unique<btCollisionObject>();
    b.trigger->setCollisionShape(b.triggerShape.get());
    b.trigger->setWorldTransform(com);
    // Triggers report overlaps without pushing, and being kinematic they are moved by setting
    // their transform.
    b.trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.trigger->setActivationState(DISABLE_DEACTIVATION);
    b.trigger->setUserPointer(&b.triggerOwner);
    world.addCollisionObject(b.trigger.get(), int(b.triggerOwner.group), int(b.triggerOwner.mask));
  }
  layerBodiesDirty = true;
  // Recording the pose used here keeps the next sync from taking it for a move by the game.
  b.lastPose = pose;
  b.hasLastPose = true;
  // Cleared only now, because removeBodyObjects above sets it.
  b.dirty = false;
  rb.sleeping_ = false;
  rb.restSteps_ = 0;
}

// Mass and inertia change in place: rebuilding would drop the body's contacts.
void PhysicsWorld::Impl::syncBodyParams(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  // The centre is baked into the child offsets and the kinematic state into mass and flags, so a
  // change in either needs a full rebuild.
  if (rb.isKinematic != b.builtKinematic || !(rb.centerOfMass == b.builtCom)) {
    b.dirty = true;
    return;
  }
  const bool changed = rb.mass != b.builtMass || !(rb.inertiaTensor == b.builtInertiaSetting);
  if (!changed && !b.dirty && b.solid) return;
  const float mass = std::max(rb.mass, kMinMass);
  const Vec3& set = rb.inertiaTensor;
  Vec3 inertia = set;
  // A negative component asks for a value derived from the shape, axis by axis: (-1, 2, -1) keeps
  // 2 on y and derives x and z. Solids are preferred over triggers as the source.
  if (set.x < 0 || set.y < 0 || set.z < 0) {
    btVector3 derived(0, 0, 0);
    if (b.solidShape) b.solidShape->calculateLocalInertia(mass, derived);
    else if (b.triggerShape) b.triggerShape->calculateLocalInertia(mass, derived);
    if (set.x < 0) inertia.x = derived.x();
    if (set.y < 0) inertia.y = derived.y();
    if (set.z < 0) inertia.z = derived.z();
  }
  b.localInertia = {std::max(0.0f, inertia.x), std::max(0.0f, inertia.y), std::max(0.0f, inertia.z)};
  b.builtMass = rb.mass;
  b.builtInertiaSetting = rb.inertiaTensor;
  if (b.solid && !rb.isKinematic) {
    b.solid->setMassProps(mass, toBt(b.localInertia));
    // The world-space tensor is worked out from the local one and would otherwise stay at the old
    // values.
    b.solid->updateInertiaTensor();
  }
}

// Takes over a pose the game has set on the transform, keeping the Bullet objects. For a kinematic
// body the change counts as motion from the last pose; for a dynamic one it is a jump, so previous
// and current pose are made equal.
void PhysicsWorld::Impl::teleport(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  const Pose pose = entityPose(b);
  const btTransform com = comTransform(b, pose);
  if (rb.isKinematic) {
    rb.prevPosition_ = b.lastPose.position;
    rb.prevRotation_ = b.lastPose.rotation;
  } else {
    rb.prevPosition_ = pose.position;
    rb.prevRotation_ = pose.rotation;
  }
  rb.sleeping_ = false;
  rb.restSteps_ = 0;
  if (b.solid) {
    b.solid->forceActivationState(DISABLE_DEACTIVATION);
    b.solid->setCenterOfMassTransform(com);
    // A kinematic body keeps its previous pose here so Bullet derives its velocity from the move.
    if (!rb.isKinematic) b.solid->setInterpolationWorldTransform(com);
  }
  b.lastPose = pose;
  b.hasLastPose = true;
}

// Runs before a step with forStep set, taking in each change, or without it, only building what is
// missing or dirty. Colliders go before bodies, because they mark the bodies that the second loop
// rebuilds.
void PhysicsWorld::Impl::syncIn(bool forStep) {
  if (wheelsDirty) {
    for (auto& w : wheels) w->body = nearestBody(w->wheel->entity());
    wheelsDirty = false;
  }
  for (auto& rp : colliders) {
    ColliderRec& r = *rp;
    const Collider& c = *r.collider;
    // Outside a step, a collider that is built and has a home is left alone, so changed settings
    // wait for the next step.
    if (!forStep && r.built && (r.body || r.object)) continue;
    if (!r.built || !(shapeKeyOf(c) == r.shapeKey)) {
      buildShape(r);
      // The owner still refers to the old shape: a body is rebuilt further down, a static object
      // is dropped and made again at the end of this turn.
      if (r.body) r.body->dirty = true;
      else removeColliderObject(r);
    }
    PlacementKey k;
    k.trigger = c.isTrigger;
    k.layer = c.layer();
    k.friction = c.friction;
    k.bounciness = c.bounciness;
    if (r.body && !relativePose(c.entity(), r.body->rb->entity(), k.pose)) {
      // Moved out from under its body by a change of parent.
      attachCollider(r, nearestBody(c.entity()));
      if (r.body) relativePose(c.entity(), r.body->rb->entity(), k.pose);
    }
    // A static collider is placed by its world pose, one in a body by its pose relative to that
    // body.
    if (!r.body) k.pose = {c.transform().position(), c.transform().rotation()};
    if (!(k == r.placed)) {
      // A static object that has only moved keeps its Bullet object and its contacts; any other
      // change makes a new one.
      const bool onlyMoved = r.object && k.trigger == r.placed.trigger && k.layer == r.placed.layer &&
                             k.friction == r.placed.friction && k.bounciness == r.placed.bounciness;
      r.placed = k;
      if (r.body) {
        r.body->dirty = true;
      } else if (onlyMoved) {
        r.object->setWorldTransform(toBt(k.pose.position, k.pose.rotation) * r.shapeOffset);
        placeStatic(r);
      } else {
        removeColliderObject(r);
      }
    }
    // Also catches new colliders and those that have just lost their body.
    if (!r.body && !r.object) buildStatic(r);
  }
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    if (!forStep) {
      if (b.dirty) buildBody(b);
      continue;
    }
    syncBodyParams(b);
    if (b.dirty) {
      buildBody(b);
      // A rebuilt body starts the step with no motion behind it, as its previous pose is the
      // current one.
      rb.prevPosition_ = b.lastPose.position;
      rb.prevRotation_ = b.lastPose.rotation;
    } else if (!(entityPose(b) == b.lastPose)) {
      teleport(b);
    } else {
      rb.prevPosition_ = b.lastPose.position;
      rb.prevRotation_ = b.lastPose.rotation;
    }
    b.startTransform = comTransform(b, b.lastPose);
    // Nothing in the simulation moves the trigger object, so it is set to the body's starting pose
    // here.
    if (b.trigger) b.trigger->setWorldTransform(b.startTransform);
    b.groundedWheels = 0;
  }
  // Cleared last, since attachCollider may have set it again during the loop.
  pendingBuild = false;
}

}  // namespace ab
