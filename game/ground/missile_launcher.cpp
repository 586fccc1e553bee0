/*
 * Runs two loops over one target: a scan that reschedules itself and a fixed step that aims and
 * fires. The scan is the only writer of `target`; the fixed step reads it, turns the site and
 * launches while `ready` allows. A launch starts the cooldown, which the scheduled `Setup` call
 * ends. `start` must find `missilePart` first, since without it the seeker cannot be asked and
 * nothing fires.
 */
#include "game/ground/missile_launcher.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"
#include "game/ground/target_search.hpp"
#include "game/ground/unit_motion.hpp"

using QenPSP::CoolDownState;
using QenPSP::VehicleState;
using ab::Vec3;

namespace {
constexpr float kSeekerAngleArgument = 30;  // not read by the seeker test
}

void MissileLauncher::awake() {
  on(std::string(kWaitCall), [this] { Wait(); });
  on(std::string(kSetupCall), [this] { Setup(); });
}

void MissileLauncher::start() {
  schedule(kWaitCall, kScanInterval);
  ready = CoolDownState::Ready;
  missilePart = scene().system<TemplatePrototypes>().component<Missile>(missile.get());
  ownMissiles.clear();
}

void MissileLauncher::Setup() { ready = CoolDownState::Ready; }

void MissileLauncher::Wait() {
  ScanTarget();
  schedule(kWaitCall, kScanInterval);
}

void MissileLauncher::ScanTarget() {
  // A scan that finds nothing keeps the target it had.
  if (boom_f* found = ground::gatedNearest(
          host.get(), {transform().position(), float(maxDistance), float(speedGate), float(forceShootDistance)},
          [this](const boom_f& c) { return c.entity().tag() == target_tag; }))
    target = found;
  if (!gciMode) return;
  boom_f* aim = target.get();
  // References to missiles that are gone leave the list before the target is handed out.
  std::erase_if(ownMissiles, [](const ab::Ref<Missile>& m) { return !m; });
  for (const ab::Ref<Missile>& ref : ownMissiles) {
    if (!aim) break;
    Missile* m = ref.get();
    if (m && !m->target) m->GCIGetTarget(&aim->entity());
  }
}

void MissileLauncher::fixedUpdate() {
  boom_f* aim = target.get();
  const boom_f* self = host.get();
  if (!aim || !self || self->vehicle_state != VehicleState::Alive || ammoCount < 1) return;
  const Vec3 look = Mathp::LookATv3(transform().position(), aim->entity().transform().position(), false);
  // Only pitch is limited, yaw follows the target freely: with limits of -60 and 0, a look.x of
  // -75 becomes -60.
  transform().setEulerAngles({std::clamp(look.x, float(minPitchAngle), float(maxPitchAngle)), look.y, 0});
  if (ready != CoolDownState::Ready) return;
  const Missile* seeker = missilePart.get();
  ab::Entity* rail = pylon.get();
  if (!seeker || !rail || !seeker->Seeker(self, &rail->transform(), aim, kSeekerAngleArgument, true)) return;
  // The round and the cooldown are spent before the launch, so both are used up even when it
  // returns null.
  ready = CoolDownState::CoolDown;
  ammoCount -= 1;
  schedule(kSetupCall, setuptime);
  if (Missile* launched = QenPSP::NFpp::LaunchMissile(missile.get(), rail, aim, host.get())) ownMissiles.emplace_back(launched);
  // Scanning at once lets a missile just added to `ownMissiles` get its target in
  // ground-controlled mode without waiting for the next scheduled scan.
  ScanTarget();
}
