// One guidance step: the seeker re-check by kind, proportional navigation, cruise altitude hold,
// thrust nozzle and the model's roll.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/missile_seeker_rules.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/efm.hpp"

using QenPSP::MissileGuideType;
using ab::Vec3;

namespace {
constexpr float kSeekerAngleArgument = 30;  // passed for the unused off-boresight argument

// A line-of-sight angle that crosses the ±180° seam changes by a little, not by a full turn.
float wrappedChange(float now, float last) {
  // From 179 to -179 the raw difference is -358, which becomes 2. The result lies in (-180, 180].
  float d = now - last;
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  return d;
}

float wrap180(float a) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 270 becomes -90.
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}
}  // namespace

// Order matters: the seeker decides `guide`, the line-of-sight angles are refreshed, their change
// since the last step gives the turn command, and only then does the weapon move or steer.
void Missile::MissileUpdate() {
  const float dt = time().fixedDeltaTime;
  ab::Transform& me = transform();
  // Stays at this huge value unless a target is held, which keeps a cruising weapon from switching
  // to terminal navigation.
  float D = kNoGuideDistance;
  const bool guidedBefore = guide;
  const ab::Entity* traceBefore = traceTarget.get();

  if (boom_f* recordTarget = weapon_config.target.get(); recordTarget && guide_working) {
    const boom_f* launcher = weapon_config.root.get();
    switch (guide_type) {
      case MissileGuideType::earlyInfrared:
      case MissileGuideType::allAspect_Infrared:
        // The search starts from the current trace point, so a missile already drawn to a flare
        // continues from that flare, while the lock itself is still judged on the recorded target.
        traceTarget = SeekingFlare(&me, traceTarget.get());
        guide = Seeker(launcher, &me, recordTarget, kSeekerAngleArgument, false);
        break;
      case MissileGuideType::activeRadar:
      case MissileGuideType::TvGuide: guide = Seeker(launcher, &me, recordTarget, kSeekerAngleArgument, false); break;
      case MissileGuideType::semi_activeRadar:
      case MissileGuideType::semi_activeRadar_Pd:
      case MissileGuideType::semi_activeRadar_toSea:
      case MissileGuideType::MCLOS:
      case MissileGuideType::semi_activeRadar_Ground:
        // These kinds depend on the launcher: once it is gone the lock is lost, whatever the
        // seeker would see.
        guide = launcher && Seeker(launcher, &me, recordTarget, kSeekerAngleArgument, false);
        break;
      case MissileGuideType::groundContorlInterception: guide = true; break;
      case MissileGuideType::unGuided:
      case MissileGuideType::freelyFalling: break;
    }
    // Without a lock `angles` keeps its old value, so the rates below become 0 and the weapon
    // stops turning instead of chasing a stale point.
    if (guide) {
      if (const ab::Entity* aim = traceTarget.get()) angles = Mathp::LookATv3(me.position(), aim->transform().position(), false);
      if (const ab::Entity* t = target.get()) D = ab::distance(me.position(), t->transform().position());
    }
  }

  noteFlight(guidedBefore, traceBefore);

  // Proportional navigation: the turn rate is K times the line-of-sight rate. A change of 0.02° in
  // a 0.02 s step is 1°/s, and K = 4 commands 4°/s.
  vectorAngles = Vec3{wrappedChange(angles.x, lastAngles.x), wrappedChange(angles.y, lastAngles.y),
                      wrappedChange(angles.z, lastAngles.z)} / dt;
  outputAngles = vectorAngles * K;
  lastAngles = angles;

  EFM* fm = flightModel.get();
  if (!fm) {
    moveBody(dt);
    return;
  }
  steerFlightModel(D);
}

// Only records; it compares the lock and trace point with their values from before this step's
// seeker test, so it must run after that test.
void Missile::noteFlight(bool guidedBefore, const ab::Entity* traceBefore) {
  ++notes.steps;
  if (guide) ++notes.guidedSteps;
  // The increment runs only on a held-to-lost change, and only the first loss gets a reason. Range
  // is tested before boresight, so a target beyond both limits is noted as "range".
  if (guidedBefore && !guide && ++notes.lockLosses == 1) {
    const ab::Entity* t = target.get();
    const Vec3 to = t ? t->transform().position() - transform().position() : Vec3{};
    if (t && to.length() > max_lockdis)
      notes.firstLoss = "range";
    else if (t && ab::angle(transform().forward(), to) > seekerMaxAngle)
      notes.firstLoss = "boresight";
    else
      notes.firstLoss = "rule";
  }
  if (const ab::Entity* trace = traceTarget.get(); trace && trace != traceBefore && trace->compareTag("Flare")) notes.decoyed = true;
  const ab::Entity* t = target.get();
  if (!t) return;
  // Closest point of the straight relative path since the last step: steps are metres apart.
  const Vec3 offset = t->transform().position() - transform().position();
  float d = offset.length();
  if (notes.measured) {
    const Vec3 run = offset - notes.lastOffset;
    const float rr = dot(run, run);
    if (rr > 1e-6f) {
      // Share of the step at which the two were nearest. From offset (10, 0, 3) with run (-20, 0,
      // 0) it is 200 / 400 = 0.5, giving 3 m, though both ends are over 10 m away.
      const float s = std::clamp(-dot(notes.lastOffset, run) / rr, 0.0f, 1.0f);
      d = std::min(d, (notes.lastOffset + run * s).length());
    }
  }
  notes.lastOffset = offset;
  notes.measured = true;
  if (notes.closestApproach < 0 || d < notes.closestApproach) notes.closestApproach = d;
}

// Expects a flight model, which MissileUpdate() has checked. It turns the commanded rates into
// stick input, by navigation or by cruise hold.
void Missile::steerFlightModel(float distance) {
  EFM& fm = *flightModel.get();
  ab::Transform& me = transform();
  const float rate = fm.rotateSpeed;
  outputAngles.x = std::clamp(outputAngles.x, -rate, rate);
  outputAngles.y = std::clamp(outputAngles.y, -rate, rate);
  // Scaled to -1..1 per axis: 10°/s with a rotateSpeed of 20 gives 0.5. A rate of 0 gives no
  // command rather than a division by zero.
  const Vec3 turn = rate > 0 ? outputAngles / rate : Vec3{};

  // With max_lockdis 20000 navigation takes over below 2000 m. A cruiseAltitude of 0 means the
  // weapon navigates all the way.
  if (distance / max_lockdis < kTerminalShare || cruiseAltitude == 0) {
    fm.inputRotate = -turn;
  } else if (guide_working) {
    const Vec3 pos = me.position();
    ab::PhysicsWorld* world = physics();
    ab::RaycastHit hit;
    Vec3 ground;
    // Height is held above the terrain below, not above sea level. If the ray finds nothing,
    // `ground` stays zero and the altitude counts from y = 0.
    if (world && world->raycast(pos, Vec3::down(), kHeightRayLength, 1u << ab::kDefaultLayer, hit, ab::TriggerMode::Ignore))
      ground = hit.point;
    const float wanted = ground.y + static_cast<float>(cruiseAltitude);
    const float lookAhead = missile_rules::cruiseLookAhead(std::fabs(pos.y - wanted));
    // Right × up gives a level heading that does not depend on pitch, so a climbing or diving nose
    // does not tilt the aim point.
    Vec3 level = cross(me.right(), Vec3::up());
    level = Vec3{level.x, 0, level.z}.normalized();
    Vec3 aim = pos + level * lookAhead;
    aim.y = wanted;
    const Vec3 p = me.inverseTransformPoint(aim);
    const float pl = p.length();
    // Pitch follows the vertical share of the aim direction in the missile's frame: 100 m up on a
    // 1000 m line gives 10 × 0.1 = 1.
    const float pitch = pl > ab::kNormalizeEpsilon ? kCruiseGain * p.y / pl : 0;
    float yaw = 0;
    // While cruising, only yaw follows the target; with no lock it stays 0 and the weapon holds
    // its heading. The minus sign matches the sign of -turn in the navigation branch.
    if (const ab::Entity* t = target.get(); guide && t) {
      const Vec3 q = me.inverseTransformPoint(t->transform().position());
      const float ql = q.length();
      yaw = ql > ab::kNormalizeEpsilon ? -kCruiseGain * q.x / ql : 0;
    }
    fm.inputRotate = {pitch, yaw, 0};
  }

  // Uses the navigation command even in cruise: a turn of 0.5 deflects the nozzle by -7.5°.
  if (ab::Entity* nozzle = fm.engineVector.get()) nozzle->transform().setLocalEulerAngles(turn * -kNozzleMaxAngle);

  const Vec3 e = me.localEulerAngles();
  // The body itself never keeps roll, so pitch and yaw commands stay tied to level axes; any
  // visible roll is put on the model alone.
  me.setLocalEulerAngles({e.x, e.y, 0});
  animateRoll();
}

void Missile::animateRoll() {
  ab::Entity* m = missile_model.get();
  if (!m) return;
  ab::Transform& tf = m->transform();
  if (!withRollAnim) {
    tf.setLocalEulerAngles({});
    return;
  }
  const EFM& fm = *flightModel.get();
  const float z = tf.localEulerAngles().z;
  ab::Vec2 in{fm.inputRotate.x, fm.inputRotate.y};
  // Capping the length keeps the direction of the command while limiting how far it can outweigh
  // kRollBias.
  if (in.sqrLength() > 1) in = in / in.length();
  // No input gives 0°, and a pure yaw of 1 gives atan2(1, 0.1), about 84°.
  const float wanted = std::atan2(in.y, in.x + kRollBias) * ab::kRad2Deg;
  // The model reads its roll back in whatever range the transform reports, so 350 is taken as -10
  // first. Errors above 5° turn at the full 0.5° per step, and smaller ones ease out.
  const float step = std::clamp(kRollFilter * (wanted - wrap180(z)), -kRollMaxStep, kRollMaxStep);
  tf.setLocalEulerAngles({0, 0, z + step});
}
