#include "game/flight/easy_aircraft.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/mathp.hpp"

using ab::Vec2;
using ab::Vec3;

// boom_f is only forward-declared here: the reference is resolved as the component it is, and the
// body is the one on its entity (the body boom_f itself drives).
ab::Rigidbody* EasyAircraft::body() const {
  auto* health = dynamic_cast<ab::Component*>(ab::Object::resolve(damageSystem.id()));
  return health ? health->getComponent<ab::Rigidbody>() : nullptr;
}

void EasyAircraft::fixedUpdate() {
  if (ab::Rigidbody* b = body()) {
    b->setVelocity(b->rotation() * Vec3::forward() * maxSpeed);
    b->setAngularVelocity({inputRotate.x * maxRotate.x * -kDeg2Rad, inputRotate.y * maxRotate.y * -kDeg2Rad, 0});
  }
  bank();
}

// Leans into the turn by at most half a degree a step; a pure push rolls it towards 180.
void EasyAircraft::bank() {
  ab::Entity* m = model.get();
  if (!m) return;
  const float roll = m->transform().localEulerAngles().z;
  const float wrapped = Mathp::Anglefix(roll);
  const Vec2 command = inputRotate.length() > 1 ? inputRotate.normalized() : inputRotate;
  const float target = std::atan2(command.y, command.x + kBankPushBias) * Mathp::kRad2Deg;
  const float step = ab::clamp(Mathp::OEasyP(wrapped, target, kBankGain), -kBankStep, kBankStep);
  m->transform().setLocalEulerAngles({0, 0, roll + step});
}
