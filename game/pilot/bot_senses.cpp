// The bot's senses: choosing a target, how worthwhile it stays, and noticing incoming missiles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"
#include "game/pilot/bot_controls.hpp"

using QenPSP::VehicleState;

namespace {
constexpr float kRateRange = 10000;     // m where a candidate's distance stops counting
constexpr float kRateAngleWeight = 10;  // one degree off the search direction divides by 11
constexpr float kInterestRange = 2500;  // m where a still target neither gains nor loses interest
constexpr float kInterestClosing = 30;  // m of interest range per m/s of closing speed
constexpr float kMinClosing = -100;     // m/s
constexpr float kThreatCone = 30;       // deg off the pilot's attention
constexpr float kThreatHeading = 90;    // deg: the missile flies toward the aircraft beyond this

bool usable(const boom_f* unit) {
  return unit && unit->vehicle_state == VehicleState::Alive && unit->entity().activeInHierarchy();
}
}  // namespace

boom_f* bot_controls::SearchTarget(std::string_view tag, const ab::Vec3& sight, float& dis, bool avoidRepetition) {
  dis = 0;
  const boom_f* health = damageSystem.get();
  const SpawnSystem* spawns = health ? health->spawn_system.get() : nullptr;
  if (!spawns) return nullptr;
  // Kept between searches so a search allocates only when the battle grows.
  static thread_local std::vector<targetInfo> candidates;
  candidates.clear();
  const ab::Vec3 here = transform().position();
  const boom_f* current = target.get();
  const size_t slots = std::min(targetPriority.size(), maxSelectDisByUnitType.size());
  // A unit that no slot below would take is left out before its angle is worked out.
  auto selectable = [&](const boom_f& unit, float d) {
    for (size_t i = 0; i < slots; ++i)
      if (unit.unitType == targetPriority[i] && d < maxSelectDisByUnitType[i]) return true;
    return false;
  };
  for (const ab::Ref<boom_f>& ref : spawns->players) {
    boom_f* unit = ref.get();
    if (!usable(unit) || !unit->entity().compareTag(tag) || (avoidRepetition && unit == current)) continue;
    const ab::Vec3 to = unit->transform().position() - here;
    const float d = to.length();
    if (!selectable(*unit, d)) continue;
    const float a = ab::angle(sight, to);
    const float rate = std::clamp(kRateRange - d, 1.0f, kRateRange) / (a * kRateAngleWeight + 1);
    candidates.push_back({unit, d, a, rate});
  }
  for (size_t i = 0; i < slots; ++i) {
    boom_f* best = nullptr;
    float bestRate = 0;
    for (const targetInfo& c : candidates) {
      boom_f* unit = c.target.get();
      if (!usable(unit) || unit->unitType != targetPriority[i] || c.selectRate < bestRate) continue;
      if (c.targetDistance < maxSelectDisByUnitType[i]) {
        best = unit;
        bestRate = c.selectRate;
        dis = c.targetDistance;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

float bot_controls::GetTargetSelectRate(const boom_f* selectTarget) const {
  if (!selectTarget) return 0;
  const float d = distance(transform().position(), selectTarget->transform().position());
  if (d <= 0) return 0;
  float v = 0;
  const ab::Rigidbody* own = rigidbody.get();
  const ab::Rigidbody* theirs = selectTarget->rig.get();
  if (own && theirs) v = Mathp::RelativeVelocity(*own, *theirs);
  return (kInterestRange + kInterestClosing * std::max(v, kMinClosing)) / d - 1;
}

Missile* bot_controls::SeekingMissile(int maxSeekingDis) const {
  const boom_f* health = damageSystem.get();
  if (!health) return nullptr;
  const ab::Vec3 here = transform().position();
  for (const ab::Ref<Missile>& ref : health->enemyMissiles) {
    Missile* m = ref.get();
    if (!m) continue;
    const ab::Vec3 to = m->transform().position() - here;
    const bool qualifies = to.length() < static_cast<float>(maxSeekingDis) && ab::angle(sightVector, to) < kThreatCone &&
                           m->weapon_config.root.get() != health &&
                           ab::angle(m->transform().forward(), sightVector) > kThreatHeading;
    if (qualifies && m->engineWorking) return m;
  }
  return nullptr;
}

void bot_controls::BotSlowCheck() {
  if (Missile* m = SeekingMissile(static_cast<int>(kThreatSeekingDis))) {
    if (m->guide_type == QenPSP::MissileGuideType::semi_activeRadar)
      discoverableMissile = m;
    else
      LaunchFlare();
  }
  if (!usable(target.get())) target = SearchTarget(primTargetTag, sightVector, targetLastDistance, false);
}
