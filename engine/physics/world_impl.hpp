#pragma once
// Bullet-side state of a PhysicsWorld. Private to engine/physics: only its .cpp files include this.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/height_grid.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace ab {

inline constexpr float kMinMass = 1e-4f;  // kg: a zero or negative mass is treated as this
// m: how far above the height grid's highest point something must be to be sure it is clear of
// the terrain's triangles (the grid and Bullet's shape round their heights apart).
inline constexpr float kTerrainClearance = 0.1f;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose&) const = default;
};

struct BodyRec;
struct ColliderRec;

// Stored in every Bullet object's user pointer: which colliders the object stands for.
struct ObjectOwner {
  BodyRec* body = nullptr;                          // null for a static collider
  ColliderRec* single = nullptr;                    // set when the object holds one collider
  const std::vector<ColliderRec*>* children = nullptr;  // compound child index → collider
  bool trigger = false;
  uint32_t group = 0;  // layers of its colliders
  uint32_t mask = 0;   // layers they collide with
  // A body's Bullet test against terrain that, after it last ran, held a cached test for every
  // shape and no contact point (see world_narrowphase.cpp).
  mutable const btCollisionAlgorithm* clearTerrainTest = nullptr;
};

// What a collider's Bullet shape was built from; any change means a new shape.
struct ShapeKey {
  ColliderShape kind = ColliderShape::Box;
  Vec3 dims;
  Vec3 center;
  Vec3 scale;
  int capsuleAxis = 1;
  uint32_t version = 0;
  bool operator==(const ShapeKey&) const = default;
};

// How a collider sits in its object: trigger flag, layer and its pose (relative to the body, or world when static).
struct PlacementKey {
  bool trigger = false;
  int layer = 0;
  float friction = 0;
  float bounciness = 0;
  Pose pose;
  bool operator==(const PlacementKey&) const = default;
};

struct ColliderRec {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  uint64_t seq = 0;
  BodyRec* body = nullptr;  // null: static
  bool built = false;
  ShapeKey shapeKey;
  PlacementKey placed;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::vector<float> heights;
  std::unique_ptr<HeightGrid> grid;  // terrain: rays and sweeps are answered by this, in the shape's frame
  std::unique_ptr<struct btTriangleInfoMap> edges;  // smooths contacts across a mesh's inner edges
  btTransform shapeOffset = btTransform::getIdentity();  // shape frame inside the collider's entity frame
  std::unique_ptr<btCollisionObject> object;             // static colliders only
  btDbvtNode* staticLeaf = nullptr;                      // the object's box in the world's static tree
  ObjectOwner owner;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;
  uint64_t seq = 0;
  std::vector<ColliderRec*> colliders;  // in registration order
  bool dirty = true;
  std::vector<ColliderRec*> solids, triggers;
  std::unique_ptr<btCompoundShape> solidShape, triggerShape;
  std::unique_ptr<btRigidBody> solid;         // in the Bullet world when there are solid colliders
  std::unique_ptr<btCollisionObject> trigger;  // follows the body
  ObjectOwner solidOwner, triggerOwner;
  // Cached parameters, to rebuild when they change.
  float builtMass = 0;
  Vec3 builtInertiaSetting;
  Vec3 builtCom;
  bool builtKinematic = false;
  Vec3 localInertia;           // principal moments, kg·m²
  Vec3 localCenter;            // centre of the colliders' box, COM frame
  float minExtent = 0;         // m, smallest size of that box; 0 without colliders
  Pose lastPose;               // entity pose as written after the last step
  bool hasLastPose = false;
  btTransform startTransform;  // COM frame at the start of the step
  Vec3 startVelocity;          // before this step's forces
  Vec3 approachVelocity;       // after forces, before contacts
  Vec3 approachAngular;
  int groundedWheels = 0;      // this step, shares the body's mass between wheels
  // This step's wheel rays: the box round them all, and what the broadphase holds in that box.
  uint64_t wheelStep = 0;
  btVector3 wheelLo, wheelHi;
  uint32_t wheelMask = 0;
  size_t wheelNearFirst = 0, wheelNearCount = 0;
  bool wheelsClear = false;  // no ray can meet anything in that box
};

struct WheelRec {
  WheelCollider* wheel = nullptr;
  Ref<WheelCollider> ref;
  uint64_t seq = 0;
  BodyRec* body = nullptr;
  // This step's ray, down the suspension from its top.
  bool cast = false;
  Vec3 top, up;
  float reach = 0;
  uint32_t mask = 0;
  // This step's ray result.
  bool hit = false;
  Vec3 point, normal;
  float distance = 0;
  ColliderRec* ground = nullptr;
  Vec3 groundVelocity;  // predicted contact velocity over the ground, before wheel forces
};

struct PairKey {
  uint64_t a = 0, b = 0;  // collider sequence numbers, a < b
  bool trigger = false;
  auto operator<=>(const PairKey&) const = default;
};

struct PairData {
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  std::vector<ContactPoint> points;  // as seen from a
};

class LayerFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& w);
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;

  uint64_t nextSeq = 1;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<WheelRec>> wheels;
  std::unordered_map<const Rigidbody*, BodyRec*> bodyOf;
  std::unordered_map<const Collider*, ColliderRec*> colliderOf;
  std::unordered_map<const WheelCollider*, WheelRec*> wheelOf;
  bool wheelsDirty = true;
  uint64_t wheelStep = 0;
  std::vector<const btCollisionObject*> wheelNear;  // the bodies' boxes' contents, kept between steps
  bool pendingBuild = false;
  std::map<PairKey, PairData> pairs;  // touching after the last step
  std::map<PairKey, PairData> touching;  // being gathered this step
  // A ray that can meet only a few bodies (a terrain ray among a crowd of parked aircraft, say)
  // skips Bullet's broadphase: the static colliders' boxes in a tree of their own, and the bodies
  // listed by layer.
  btDbvt staticTree;
  btAlignedObjectArray<const btDbvtNode*> staticStack;  // kept between queries, so a query allocates nothing
  struct LayerBody {
    btCollisionObject* object;
    uint32_t group;
  };
  std::array<std::vector<LayerBody>, kLayerCount> layerBodies;  // a body's object under each of its layers
  bool layerBodiesDirty = true;
  void listLayerBodies();

  // Registration (world_registry.cpp).
  BodyRec* nearestBody(const Entity& e) const;
  void attachCollider(ColliderRec& c, BodyRec* body);
  void removeColliderObject(ColliderRec& c);
  void removeBodyObjects(BodyRec& b);
  void forgetPairs(const ColliderRec& c);
  void placeStatic(ColliderRec& c);  // after its object was added or moved

  // Building and syncing (world_sync.cpp).
  // Before a step: everything. For a query between steps: only what is not built yet.
  void syncIn(bool forStep);
  void buildShape(ColliderRec& c);
  void buildStatic(ColliderRec& c);
  void buildBody(BodyRec& b);
  void syncBodyParams(BodyRec& b);
  void teleport(BodyRec& b);
  Pose entityPose(const BodyRec& b) const;
  btTransform comTransform(const BodyRec& b, const Pose& entity) const;
  void writeBack(BodyRec& b, const btTransform& com);

  // Stepping (physics_world.cpp).
  void integrateVelocities(float dt, const Vec3& gravity);
  void finishStep(float dt);

  // Wheels (world_wheels.cpp).
  void stepWheels(float dt);
  bool wheelsClear(const BodyRec& body) const;

  // Bullet's narrowphase for one broadphase pair (world_narrowphase.cpp).
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  // Contacts (world_contacts.cpp).
  void sweepFastBodies();
  void gatherContacts();
  void dispatchContacts();

  // Queries (world_queries.cpp).
  static ColliderRec* resolve(const ObjectOwner* o, int childIndex);
  static const ObjectOwner* ownerOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectOwner*>(o->getUserPointer()) : nullptr;
  }
  bool castRay(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
               const BodyRec* exclude, RaycastHit& out, ColliderRec** hitRec = nullptr);
  // Bullet's ray test, or only the static tree when no body is on a layer of the callback's mask.
  void rayTest(const btVector3& from, const btVector3& to, uint32_t mask, btCollisionWorld::RayResultCallback& cb);
  // A ray tested only against these objects, as the broadphase's walk would test each one it reaches.
  bool castRayAmong(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
                    const BodyRec* exclude, const btCollisionObject* const* objects, size_t count, RaycastHit& out,
                    ColliderRec** hitRec);
  void rayTestAmong(const btVector3& from, const btVector3& to, const btCollisionObject* const* objects, size_t count,
                    btCollisionWorld::RayResultCallback& cb);
  // Appends every object whose box in the broadphase overlaps lo..hi, static ones included.
  void objectsInBox(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out);
  // The same for a convex shape swept from→to.
  void sweepTest(const btConvexShape& shape, const btTransform& from, const btTransform& to, uint32_t mask,
                 btCollisionWorld::ConvexResultCallback& cb);
};

// Sequence numbers order everything the world iterates, so runs repeat exactly.
inline bool bySeq(const ColliderRec* a, const ColliderRec* b) { return a->seq < b->seq; }

}  // namespace ab
