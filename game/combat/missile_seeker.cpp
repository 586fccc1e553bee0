// The seeker test of every seeker kind, the flare decoy and the ground-controlled target update.
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/missile_seeker_rules.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"
#include "game/sensors/easy_radar.hpp"

using QenPSP::MissileGuideType;
using ab::Vec3;

namespace missile_rules {

// The value f is the closed share of the lock distance: 0 at its edge, 1 at the seeker. At range
// 2000 of 8000, f is 0.75 and, unless that is below the open share, the cone is 135°.
float earlyInfraredCone(float range, float lockDistance) {
  const float f = 1 - range / lockDistance;
  if (f < Missile::kEarlyIrOpenShare) return Missile::kEarlyIrRearCone;
  return (f < 1 ? f : 1) * 180;
}

// An aspect exactly on either limit counts as inside the notch.
bool outsideNotch(float aspect) { return aspect < Missile::kNotchLow || aspect > Missile::kNotchHigh; }

bool lookDown(float targetAltitude, float launcherAltitude) {
  return targetAltitude < Missile::kLookDownTargetAltitude && launcherAltitude - targetAltitude > Missile::kLookDownMargin;
}

float cruiseLookAhead(float heightError) {
  return heightError < Missile::kCruiseNearError ? Missile::kCruiseNearLookAhead : heightError * Missile::kCruiseSlope;
}

// A result of 0 also stands for no physics world or no ground within kHeightRayLength, so a caller
// that demands a positive minimum height refuses the target. Trigger volumes do not count as
// ground.
float heightAboveGround(ab::PhysicsWorld* world, const Vec3& from) {
  if (!world) return 0;
  ab::RaycastHit hit;
  if (!world->raycast(from, Vec3::down(), Missile::kHeightRayLength, 1u << ab::kDefaultLayer, hit, ab::TriggerMode::Ignore))
    return 0;
  return hit.distance;
}

}  // namespace missile_rules

// Picks the unit to test, checks range and cone, then applies the rule of the guide type. It
// changes no member, and the viewpoint comes from gmissileT, so NFpp::LaunchMissile can ask an
// unlaunched template copy with the pylon's transform.
bool Missile::Seeker(const boom_f* grooT, const ab::Transform* gmissileT, const boom_f* gtargetT, float /*maxOffsetAngle*/,
                     bool inPylon) const {
  if (!gmissileT) return false;
  const boom_f* tracked = gtargetT;
  if (QenPSP::Fpp::isRadarGuide(guide_type)) {
    // A semi-active seeker sees only what its launcher's radar holds in single-target track.
    tracked = nullptr;
    // From here gtargetT no longer counts: with no launcher, no radar or no track, tracked stays
    // null and the test fails.
    if (grooT)
      if (const EasyRadar* radar = grooT->radar.get()) tracked = radar->radarTrackTargetInfo.targetGameObject.get();
  }
  if (!tracked) return false;

  // Cheap limits first: range, then the seeker's own cone. Written so an undefined value fails.
  const ab::Transform& T = tracked->entity().transform();
  const Vec3 seekerPos = gmissileT->position();
  const Vec3 targetPos = T.position();
  const Vec3 toTarget = targetPos - seekerPos;
  const float range = toTarget.length();
  if (!(range <= max_lockdis)) return false;
  const float offBoresight = ab::angle(gmissileT->forward(), toTarget);
  if (!(offBoresight <= (inPylon ? launchMaxOffsetAngle : seekerMaxAngle))) return false;

  // Compares headings, not positions: 0° when missile and target point the same way, as in a tail
  // chase, 180° when they fly nose to nose.
  const float aspect = ab::angle(gmissileT->forward(), T.forward());
  auto launcherOffBoresight = [&] {
    // Without a launcher the angle reads as the widest possible, so an illumination limit of 180°
    // or less cannot be met.
    if (!grooT) return 180.0f;
    const ab::Transform& L = grooT->entity().transform();
    return ab::angle(L.forward(), targetPos - L.position());
  };
  // Measured under the target, not the missile. It costs a raycast, so the conditions below that
  // combine it with other checks evaluate it last.
  auto heightAboveGround = [&] {
    return missile_rules::heightAboveGround(gmissileT->entity().scene().findSystem<ab::PhysicsWorld>(), targetPos);
  };
  auto launcherLooksDown = [&] {
    return grooT && missile_rules::lookDown(targetPos.y, grooT->entity().transform().position().y);
  };

  switch (guide_type) {
    case MissileGuideType::earlyInfrared:
      if (!(aspect < missile_rules::earlyInfraredCone(range, max_lockdis))) return false;
      [[fallthrough]];
    case MissileGuideType::allAspect_Infrared: {
      ab::Entity* seen = SeekingFlare(gmissileT, &tracked->entity());
      // If a flare has drawn the seeker away, the entities differ and the target is refused.
      return seen == &tracked->entity();
    }
    case MissileGuideType::semi_activeRadar:
      return missile_rules::outsideNotch(aspect) && launcherOffBoresight() < kLauncherIlluminationAngle &&
             !launcherLooksDown() && heightAboveGround() > static_cast<float>(minAltitude);
    case MissileGuideType::semi_activeRadar_Pd:
      // A pulse-Doppler set looks down; it keeps the notch and the illumination cone.
      return missile_rules::outsideNotch(aspect) && launcherOffBoresight() < kLauncherIlluminationAngle &&
             heightAboveGround() > static_cast<float>(minAltitude);
    case MissileGuideType::semi_activeRadar_toSea:
      return tracked->unitType == QenPSP::UnitVagueType::Ground;
    case MissileGuideType::activeRadar:
      return missile_rules::outsideNotch(aspect) && heightAboveGround() > static_cast<float>(minAltitude);
    case MissileGuideType::TvGuide:
    case MissileGuideType::groundContorlInterception: return true;
    case MissileGuideType::MCLOS: return launcherOffBoresight() < kMclosAngle;
    case MissileGuideType::semi_activeRadar_Ground: return heightAboveGround() > static_cast<float>(minAltitude);
    case MissileGuideType::unGuided:
    case MissileGuideType::freelyFalling: return false;
  }
  return false;
}

// Chooses what the seeker follows: the target, or its latest flare when the two, seen from the
// missile, are less than fieldOfView apart. With a fieldOfView of 3°, a flare 2° away takes over
// and one at 3° does not. Distance plays no part. Without a target, the missile's own entity
// stands in.
ab::Entity* Missile::SeekingFlare(const ab::Transform* gmissileT, ab::Entity* gtargetT) const {
  if (!gmissileT) return gtargetT;
  ab::Entity* x = gtargetT ? gtargetT : &gmissileT->entity();
  const boom_f* unit = x->getComponent<boom_f>();
  if (!unit) return x;
  const Missile* flare = unit->flareObject.get();
  if (!flare) return x;
  const Vec3 from = gmissileT->position();
  const float off = ab::angle(x->transform().position() - from, flare->transform().position() - from);
  return off < fieldOfView ? &flare->entity() : x;
}

// A null target or another guide type leaves the previous target and altitude untouched.
void Missile::GCIGetTarget(ab::Entity* gciTarget) {
  if (guide_type != MissileGuideType::groundContorlInterception || !gciTarget) return;
  target = gciTarget;
  traceTarget = gciTarget;
  // Read once per call and cut to a whole number: 1250.9 becomes 1250.
  cruiseAltitude = static_cast<int>(gciTarget->transform().position().y);
}
