// Bullet's narrowphase, with one shortcut: a body over the terrain.
//
// The terrain's box spans the whole map from its lowest to its highest point, so every body over
// the map is paired with it and Bullet tests each of the body's shapes against the triangles under
// it every step, also for an aircraft hundreds of metres up. While the body's box is clear above
// the highest ground under it and the test, when it last ran, left a cached test for every shape
// and no contact point, it would find no triangle and leave every cache as it was; the pair is
// then skipped. Anything else (a shape's cached test to create or drop, points to refresh) goes to
// Bullet as before, so the simulation is the same step for step. Whether the test left it clear
// is noted on the body right after it ran, while its memory is still at hand.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include "engine/physics/world_impl.hpp"

namespace ab {

namespace {

const ColliderRec* terrainOf(const ObjectOwner* o) { return o && o->single && o->single->grid ? o->single : nullptr; }

bool clearAbove(const btCollisionObject& bodyObject, const btCollisionObject& terrainObject, const ColliderRec& terrain) {
  const btTransform& ground = terrainObject.getWorldTransform();
  if (!(ground.getBasis() == btMatrix3x3::getIdentity())) return false;
  // The body's box in the broadphase holds every one of its shapes' boxes.
  const btBroadphaseProxy* proxy = bodyObject.getBroadphaseHandle();
  if (!proxy) return false;
  const btVector3& lo = proxy->m_aabbMin;
  const btVector3& hi = proxy->m_aabbMax;
  // Inside the terrain's box, so Bullet keeps a cached test for each shape and makes none anew.
  btVector3 groundLo, groundHi;
  terrainObject.getCollisionShape()->getAabb(ground, groundLo, groundHi);
  for (int k = 0; k < 3; ++k)
    if (lo[k] < groundLo[k] || hi[k] > groundHi[k]) return false;
  const btScalar reach = terrainObject.getCollisionShape()->getMargin() + kTerrainClearance;
  const btVector3 margin(reach, reach, reach);
  const float highest = terrain.grid->highestUnder(toVec(lo - margin - ground.getOrigin()),
                                                   toVec(hi + margin - ground.getOrigin()));
  return lo.y() - reach - ground.getOrigin().y() > highest;
}

bool untouched(btCollisionAlgorithm& algorithm, int children) {
  auto& compound = static_cast<btCompoundCollisionAlgorithm&>(algorithm);
  // Kept between calls: this runs for every body near the ground every step.
  thread_local btManifoldArray manifolds;
  for (int i = 0; i < children; ++i) {
    btCollisionAlgorithm* child = compound.getChildAlgorithm(i);
    if (!child) return false;
    manifolds.resize(0);
    child->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m)
      if (manifolds[m]->getNumContacts() > 0) return false;
  }
  return true;
}

}  // namespace

void PhysicsWorld::Impl::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ObjectOwner* oa = ownerOf(a);
  const ObjectOwner* ob = ownerOf(b);
  const ColliderRec* terrain = terrainOf(ob);
  const btCollisionObject* body = a;
  const btCollisionObject* ground = b;
  if (!terrain) {
    terrain = terrainOf(oa);
    std::swap(body, ground);
    std::swap(oa, ob);
  }
  const bool overTerrain = terrain && oa && oa->body && body->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  if (overTerrain && pair.m_algorithm && oa->clearTerrainTest == pair.m_algorithm && clearAbove(*body, *ground, *terrain))
    return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (overTerrain) {
    const int children = static_cast<const btCompoundShape*>(body->getCollisionShape())->getNumChildShapes();
    oa->clearTerrainTest = pair.m_algorithm && untouched(*pair.m_algorithm, children) ? pair.m_algorithm : nullptr;
  }
}

}  // namespace ab
