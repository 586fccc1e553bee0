// The radar's sweep over the live units, the single-target track and the ground-return sample.
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"
#include "game/sensors/easy_radar.hpp"

using ab::Vec2;
using ab::Vec3;
using Mode = RadarConfig::RadarMode;
using QenPSP::UnitVagueType;

namespace {
// The radar's frame once per scan, instead of a hierarchy walk per unit.
struct RadarFrame {
  Vec3 origin;
  ab::Quat toLocal;
  explicit RadarFrame(const ab::Transform& t) : origin(t.position()), toLocal(t.rotation().inverse()) {}
  // Only position and rotation take part, not scale, so distances here are the same as in the
  // world.
  Vec3 local(const Vec3& world) const { return toLocal * (world - origin); }
};
}  // namespace

bool EasyRadar::seesKind(const boom_f& unit) const {
  if (cfg().radarDetectionType == RadarConfig::RadarDetectionType::ToGround) return unit.unitType == UnitVagueType::Ground;
  return unit.unitType == UnitVagueType::Aircraft || unit.unitType == UnitVagueType::Missile;
}

bool EasyRadar::lineOfSight(ab::PhysicsWorld& world, const boom_f& unit, const Vec3& from) const {
  const Vec3 to = unit.entity().transform().position();
  // Whatever lies beyond the unit cannot be hit before it: the sweep may stop just past it.
  const float reach = ab::distance(from, to) + kSightSphereRadius;
  ab::RaycastHit hit;
  // The first thing the sphere meets must be the unit itself. Something in front of it, or a unit
  // on a layer outside physicsScanLayer, means it is not seen.
  if (!world.sphereCast(from, kSightSphereRadius, to - from, reach, cfg().physicsScanLayer.bits, hit)) return false;
  return hit.transform() == &unit.entity().transform();
}

void EasyRadar::Scan(Vec2 centre, RadarCycleAction action) {
  const boom_f* own = unitBase.get();
  const SpawnSystem* spawn = own ? own->spawn_system.get() : nullptr;
  // Without its own unit or a spawn system the scan leaves the mode and the last list as they
  // were.
  if (!spawn) return;
  SampleNoise();

  const RadarConfig& c = cfg();
  // The mode to end in when nothing is locked: ACM goes on searching, while ACQ lasts for one scan
  // and then returns to SRC.
  Mode next = selectRadarMode == Mode::ACM ? Mode::ACM : Mode::SRC;
  // The axes cross over: an angle's x is elevation and y is bearing, while the configured sizes
  // are (width, height). So x goes with maxAngle.y, and y with maxAngle.x.
  const float cx = std::clamp(centre.x, -c.maxAngle.y, c.maxAngle.y);
  const float cy = std::clamp(centre.y, -c.maxAngle.x, c.maxAngle.x);
  const Vec2 window = selectScanAngle();
  const float halfW = window.x / 2, halfH = window.y / 2;
  const float maxD2 = c.maxDetectionDistance * c.maxDetectionDistance;
  const bool toGround = c.radarDetectionType == RadarConfig::RadarDetectionType::ToGround;
  const RadarFrame frame(transform());
  ab::PhysicsWorld* world = toGround ? nullptr : physics();

  radarScannedTargetInfos.clear();  // keeps its capacity: a sweep allocates nothing once warm
  for (const ab::Ref<boom_f>& ref : spawn->players) {
    boom_f* unit = ref.get();
    if (!unit || !seesKind(*unit)) continue;
    const Vec3 p = frame.local(unit->entity().transform().position());
    // Written as a negated "less than" so that a NaN distance is skipped too; the window test
    // below has the same form.
    if (!(p.sqrLength() < maxD2)) continue;
    const Vec2 a = Mathp::Angle(p);
    // With the default 120 by 12 window a unit must be within 60 deg to either side of the centre
    // and 6 deg above or below it.
    if (!(std::fabs(a.y - cy) < halfW && std::fabs(a.x - cx) < halfH)) continue;
    // A ground set needs no clear line to its unit; an air set without a physics world sees
    // nothing.
    if (!toGround && !(world && lineOfSight(*world, *unit, frame.origin))) continue;
    // Angles are stored relative to the window's centre: with the centre at bearing value 10, a
    // unit at 12 is stored as 2. After a lock, the first TrackUpdate replaces this with the full
    // 12.
    RadarTargetInfo info{{a.x - cx, a.y - cy}, p, 0, ref};
    if (action == RadarCycleAction::Scan) {
      radarScannedTargetInfos.push_back(info);
    } else {
      // No early stop: of several units in the window the last in list order is locked.
      radarTrackTargetInfo = info;
      next = Mode::STT;
    }
  }
  selectRadarMode = next;
}

bool EasyRadar::TrackUpdate(RadarTargetInfo& info) {
  // STT skips Scan, so the noise is sampled here, on each fixed step instead of once per sweep.
  SampleNoise();
  const boom_f* unit = info.targetGameObject.get();
  if (!unit) {
    info = {};
    return false;
  }
  const RadarFrame frame(transform());
  const Vec3 p = frame.local(unit->entity().transform().position());
  info.targetAngle = Mathp::Angle(p);
  info.refPosition = p;
  info.targetDistance = p.length();
  const RadarConfig& c = cfg();
  // maxAngle holds total angles, so the limits are its halves: 60 deg in bearing and 30 in
  // elevation by default. Line of sight is not tested, so a track holds when something comes
  // between.
  return std::fabs(info.targetAngle.y) < c.maxAngle.x / 2 && std::fabs(info.targetAngle.x) < c.maxAngle.y / 2 &&
         info.targetDistance < c.maxDetectionDistance;
}

void EasyRadar::SampleNoise() {
  radarNoiseInfos.clear();
  ab::PhysicsWorld* world = physics();
  if (!world) return;
  const Vec2 window = selectScanAngle();
  // Sideways and vertical offsets for a forward part of 1, so the rays are not unit length. A 120
  // by 12 window gives about 0.87 and 0.21.
  const float sw = std::sin(window.x * ab::kDeg2Rad), sh = std::sin(window.y * ab::kDeg2Rad);
  const Vec3 rays[kNoiseRays] = {{-sw, -sh, 1}, {0, -sh, 1}, {sw, -sh, 1}, {-sw, sh, 1},
                                 {0, sh, 1},    {sw, sh, 1},  {0, 0, 1}};
  const ab::Transform& tf = transform();
  const RadarFrame frame(tf);
  const ab::Quat toWorld = tf.rotation();
  ab::RaycastHit hit;
  for (const Vec3& r : rays) {
    // A ray that hits nothing leaves no gap, so an entry's index does not tell which ray it came
    // from.
    if (!world->raycast(frame.origin, toWorld * r, ab::kMaxQueryDistance, ab::kDefaultRaycastLayers, hit)) continue;
    const Vec3 local = frame.local(hit.point);
    radarNoiseInfos.push_back({Mathp::Angle(local), local});
  }
}
