#include "game/ground/movers.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/vehicle_identity.hpp"

void ShipBase::update() {
  ab::Rigidbody* body = rig.get();
  if (!body) return;
  body->setVelocity(transform().forward() * kSpeed);
  body->setAngularVelocity({0, kTurnRate, 0});
}

void TANK::awake() {
  on(std::string(kGetNameCall), [this] { getname(); });
  on(std::string(kBUpdateCall), [this] { BUpdate(); });
}

void TANK::start() {
  Text0 = scene().findWithTag(kTextSystemTag);
  schedule(kGetNameCall, kGetNameDelay);
}

void TANK::getname() {
  if (const UI* ui = getComponent<UI>()) Model = ui->name + "(" + ui->model + ")";
}

void TANK::BUpdate() {
  moving_ = true;
  followGround();
  schedule(kBUpdateCall, kGroundInterval);
}

void TANK::fixedUpdate() {
  if (!moving_ || movespeed == 0) return;
  // Along the slope found at the last ground check, so the tank climbs and descends between checks
  // instead of stepping once a second.
  const ab::Vec3 forward = transform().forward();
  ab::Vec3 along = forward - groundNormal_ * dot(forward, groundNormal_);
  along = along.sqrLength() > 1e-6f ? along.normalized() : forward;
  transform().translate(along * (time().deltaTime * float(movespeed)), ab::Space::World);
}

void TANK::followGround() {
  ab::PhysicsWorld* world = scene().findSystem<ab::PhysicsWorld>();
  if (!world) return;
  const ab::Vec3 at = transform().position();
  // Its own colliders lie on the ground layer too; the first hit that is not the tank is the ground.
  for (const ab::RaycastHit& hit : world->raycastAll(at + ab::Vec3::up() * kGroundProbeHeight, ab::Vec3::down(),
                                                     2 * kGroundProbeHeight, 1u << ab::kDefaultLayer,
                                                     ab::TriggerMode::Ignore)) {
    const ab::Entity* e = hit.entity();
    if (!e || e == &entity() || e->transform().isChildOf(transform())) continue;
    transform().setPosition({at.x, hit.point.y, at.z});
    groundNormal_ = hit.normal.sqrLength() > 0 ? hit.normal.normalized() : ab::Vec3::up();
    return;
  }
}
