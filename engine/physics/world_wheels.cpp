// Wheel colliders: a ray per wheel for the suspension, then spring, damper, rolling and grip forces
// on the wheel's body.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/world_impl.hpp"

namespace ab {

namespace {

constexpr float kAirSpinDecay = 0.98f;  // per step, a wheel spinning freely in the air slows down
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * kPi);

}  // namespace

// Whether none of the body's wheel rays can meet anything: its box holds only the body itself and
// terrain that lies wholly below it, as for an aircraft in the air. The rays would find nothing.
bool PhysicsWorld::Impl::wheelsClear(const BodyRec& body) const {
  for (size_t i = 0; i < body.wheelNearCount; ++i) {
    const btCollisionObject* object = wheelNear[body.wheelNearFirst + i];
    const ObjectOwner* o = ownerOf(object);
    if (o && o->body == &body) continue;
    if (!o || !o->single || !o->single->grid) return false;
    const btTransform& ground = object->getWorldTransform();
    if (!(ground.getBasis() == btMatrix3x3::getIdentity())) return false;
    const btVector3 margin(kTerrainClearance, kTerrainClearance, kTerrainClearance);
    const btVector3 lo = body.wheelLo - margin - ground.getOrigin(), hi = body.wheelHi + margin - ground.getOrigin();
    if (!(lo.y() > o->single->grid->highestUnder(toVec(lo), toVec(hi)))) return false;
  }
  return true;
}

void PhysicsWorld::Impl::stepWheels(float dt) {
  const PhysicsLayers& layers = PhysicsLayers::instance();
  const Vec3 g = owner.gravity();

  // First every ray, so the body's mass can be shared among the wheels that touch. The rays of
  // one body lie close together: one broadphase walk over the box round them all finds what they
  // can meet, instead of a walk over the whole world per wheel; an aircraft in the air finds only
  // itself.
  ++wheelStep;
  for (auto& wp : wheels) {
    WheelRec& w = *wp;
    WheelCollider& wc = *w.wheel;
    w.hit = false;
    w.ground = nullptr;
    w.cast = false;
    if (!w.body || !wc.isActiveAndEnabled()) continue;
    w.reach = wc.suspensionDistance + wc.radius;
    if (!(w.reach > 0)) continue;
    const Transform& t = wc.transform();
    w.top = t.transformPoint(wc.center);
    w.up = t.up();
    w.mask = layers.collisionMask(wc.entity().layer());
    w.cast = true;
    // The same end point as the ray's own.
    const float length = std::isfinite(w.reach) ? std::min(w.reach, kMaxQueryDistance) : kMaxQueryDistance;
    const btVector3 a = toBt(w.top), b = toBt(w.top + (-w.up).normalized() * length);
    BodyRec& body = *w.body;
    if (body.wheelStep != wheelStep) {
      body.wheelStep = wheelStep;
      body.wheelLo = a;
      body.wheelHi = a;
      body.wheelMask = 0;
      body.wheelNearCount = 0;
    }
    body.wheelLo.setMin(a);
    body.wheelLo.setMin(b);
    body.wheelHi.setMax(a);
    body.wheelHi.setMax(b);
    body.wheelMask |= w.mask;
  }
  wheelNear.clear();
  for (auto& bp : bodies) {
    BodyRec& body = *bp;
    if (body.wheelStep != wheelStep || body.wheelMask == 0) continue;
    body.wheelNearFirst = wheelNear.size();
    objectsInBox(body.wheelLo, body.wheelHi, wheelNear);
    body.wheelNearCount = wheelNear.size() - body.wheelNearFirst;
    body.wheelsClear = wheelsClear(body);
  }
  for (auto& wp : wheels) {
    WheelRec& w = *wp;
    if (!w.cast || w.body->wheelsClear) continue;
    RaycastHit hit;
    ColliderRec* ground = nullptr;
    const BodyRec& body = *w.body;
    if (!castRayAmong(w.top, -w.up, w.reach, w.mask, false, w.body, wheelNear.data() + body.wheelNearFirst,
                      body.wheelNearCount, hit, &ground))
      continue;
    w.hit = true;
    w.point = hit.point;
    w.normal = hit.normal;
    w.distance = hit.distance;
    w.ground = ground;
    ++w.body->groundedWheels;

    // Where the contact is heading this step under the forces already added (thrust, gravity),
    // so grip and brakes can hold against them rather than a step late.
    Rigidbody& rb = *w.body->rb;
    Vec3 v = rb.pointVelocity(hit.point);
    if (!rb.isKinematic) {
      v += rb.pendingImpulse_ / std::max(rb.mass, kMinMass) + rb.pendingDeltaV_;
      if (rb.useGravity) v += g * dt;
    }
    if (ground && ground->body) v -= ground->body->rb->pointVelocity(hit.point);
    w.groundVelocity = v;
  }

  for (auto& wp : wheels) {
    WheelRec& w = *wp;
    WheelCollider& wc = *w.wheel;
    if (!w.hit) {
      wc.grounded_ = false;
      wc.hadContact_ = false;
      wc.compression_ = 0;
      const float spinUp = wc.motorTorque / std::max(0.5f * wc.mass * wc.radius * wc.radius, 1e-3f);
      wc.rpm_ = (wc.rpm_ * kAirSpinDecay) + (wc.brakeTorque > 0 ? 0.0f : spinUp * dt * kRpmPerRadPerSecond);
      if (wc.brakeTorque > 0) wc.rpm_ = 0;
      continue;
    }
    Rigidbody& rb = *w.body->rb;
    const Transform& t = wc.transform();
    const Vec3 up = w.up;
    const float reach = w.reach;
    const float compression = reach - w.distance;
    const float rate = wc.hadContact_ ? (compression - wc.compression_) / dt : 0.0f;
    const float load =
        std::max(0.0f, wc.spring * (compression - wc.targetPosition * wc.suspensionDistance) + wc.damper * rate);

    const Vec3 steered = Quat::angleAxis(wc.steerAngle, up) * t.forward();
    Vec3 forward = projectOnPlane(steered, w.normal).normalized();
    if (forward.sqrLength() == 0) forward = projectOnPlane(up, w.normal).normalized();
    const Vec3 side = cross(w.normal, forward).normalized();

    const float vLong = dot(w.groundVelocity, forward);
    const float vLat = dot(w.groundVelocity, side);
    const float share = std::max(rb.mass, kMinMass) / float(std::max(1, w.body->groundedWheels));
    const float radius = std::max(wc.radius, 1e-3f);

    // Grip across the tread: cancel the sideways slide within what the load allows.
    const float lateralLimit = wc.sidewaysFriction * load;
    const float lateral = clamp(-vLat * share / dt, -lateralLimit, lateralLimit);

    // Along the tread: the motor drives; brakes and rolling resistance resist up to their limit
    // and never push the wheel backwards past standstill.
    const float drive = wc.motorTorque / radius;
    const float rolling = vLong + drive * dt / share;
    const float resistLimit = std::max(0.0f, wc.brakeTorque) / radius + wc.rollingResistance * load;
    const float resist = clamp(-rolling * share / dt, -resistLimit, resistLimit);
    const float longLimit = wc.forwardFriction * load;
    const float longitudinal = clamp(drive + resist, -longLimit, longLimit);

    if (!rb.isKinematic)
      rb.addForceAtPosition(up * load + forward * longitudinal + side * lateral, w.point, ForceMode::Force);

    wc.grounded_ = true;
    wc.compression_ = compression;
    wc.hadContact_ = true;
    wc.rpm_ = vLong / radius * kRpmPerRadPerSecond;
    wc.spinDeg_ = std::fmod(wc.spinDeg_ + wc.rpm_ / kRpmPerRadPerSecond * dt * kRad2Deg, 360.0f);
    wc.hit_.point = w.point;
    wc.hit_.normal = w.normal;
    wc.hit_.forwardDir = forward;
    wc.hit_.sidewaysDir = side;
    wc.hit_.force = load;
    wc.hit_.forwardSlip = vLong;
    wc.hit_.sidewaysSlip = vLat;
    wc.hit_.collider = w.ground ? w.ground->collider : nullptr;
  }
}

}  // namespace ab
