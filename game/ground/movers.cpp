#include "game/ground/movers.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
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
  // The last frame's length, as the cycle runs once a second: the tank creeps, it does not drive.
  transform().translate(transform().forward() * (scene().time().deltaTime * float(movespeed)), ab::Space::World);
  schedule(kBUpdateCall, kMoveInterval);
}
