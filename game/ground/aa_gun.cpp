/*
 * Runs a gun on three repeating calls and the physics step. start makes the first Reload,
 * UpdateTarget and CannonFireUpdate calls, and each schedules its own successor. UpdateTarget
 * chooses the unit, fixedUpdate turns the gun to the lead point and refreshes the distance, and
 * CannonFireUpdate uses both to decide on a shot.
 */
#include "game/ground/aa_gun.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/ground/unit_motion.hpp"

using QenPSP::VehicleState;
using ab::Vec3;

void AA_GUN::awake() {
  // The names are bound in awake so that they have handlers before start schedules them.
  on(std::string(kCannonFireUpdateCall), [this] { CannonFireUpdate(); });
  on(std::string(kUpdateTargetCall), [this] { UpdateTarget(); });
  on(std::string(kReloadCall), [this] { Reload(); });
}

void AA_GUN::start() {
  // Stays 0 when no Bullet is found, and GetAimPosition then returns the target's own position.
  if (const Bullet* b = scene().system<TemplatePrototypes>().component<Bullet>(bullet.get())) muzzleSpeed_ = b->speed;
  Reload();
  UpdateTarget();
  CannonFireUpdate();
}

void AA_GUN::Reload() {
  // Refills an empty magazine only: with 3 rounds left at the 40 s tick none are added.
  if (residueBullets <= 0) residueBullets = maxBullet;
  schedule(kReloadCall, kReloadInterval);
}

void AA_GUN::UpdateTarget() {
  targetDamageSystem = ScanTarget(target_tag);
  schedule(kUpdateTargetCall, kTargetInterval);
}

boom_f* AA_GUN::ScanTarget(const std::string& tag) const {
  // The live-unit list holds every unit with a health component, the tagged ones among them: a
  // walk over it allocates nothing, where a search of the scene by tag built a list every second.
  const boom_f* self = host.get();
  const SpawnSystem* spawner = self ? self->spawn_system.get() : nullptr;
  if (!spawner) return nullptr;
  const Vec3 here = transform().position();
  boom_f* best = nullptr;
  // Comparing squares saves the root, and starting from the squared range also rejects units at or
  // beyond it.
  float best2 = kScanRange * kScanRange;
  for (const ab::Ref<boom_f>& ref : spawner->players) {
    boom_f* unit = ref.get();
    if (!unit || unit->vehicle_state != VehicleState::Alive || unit->entity().tag() != tag) continue;
    const Vec3 to = unit->entity().transform().position() - here;
    const float d2 = dot(to, to);
    if (d2 < best2) {
      best = unit;
      best2 = d2;
    }
  }
  return best;
}

// Estimates the flight time twice, the second time to where the target will be after the first. A
// target 1000 m away, receding at 100 m/s from a 1000 m/s bullet, gives 1 s, then 1.1 s, and an
// aim point at 1110 m. A bulletSpeed of 0 means the speed read in start.
Vec3 AA_GUN::GetAimPosition(const ab::Entity& aim, float bulletSpeed) const {
  const Vec3 pt = aim.transform().position();
  if (!bullet) return pt;
  const float s = bulletSpeed == 0 ? muzzleSpeed_ : bulletSpeed;
  if (!(s > 0)) return pt;
  const boom_f* unit = aim.getComponent<boom_f>();
  const Vec3 vt = unit ? ground::velocityOf(*unit) : Vec3{};
  const Vec3 p0 = transform().position();
  const float t1 = (p0 - pt).length() / s;
  const Vec3 p1 = pt + vt * t1;
  const float t2 = (p0 - p1).length() / s;
  return pt + vt * t2;
}

void AA_GUN::fixedUpdate() {
  const boom_f* aim = targetDamageSystem.get();
  if (!aim) return;
  transform().lookAt(GetAimPosition(aim->entity(), 0), Vec3::up());
  dis = distance(transform().position(), aim->entity().transform().position());
}

void AA_GUN::CannonFireUpdate() {
  // Scheduled before the checks, so an early return does not end the firing cycle.
  schedule(kCannonFireUpdateCall, fireRate);
  const boom_f* aim = targetDamageSystem.get();
  const boom_f* self = host.get();
  const ab::Entity* refer = referTransform.get();
  if (!aim || !self || !refer) return;
  if (aim->vehicle_state != VehicleState::Alive || self->vehicle_state != VehicleState::Alive) return;
  const float a = ab::angle(transform().forward(), refer->transform().forward());
  // Both bounds are exclusive: with a window of 10 to 80, exactly 10 holds fire.
  if (!(a > float(minShootAngle) && a < float(maxShootAngle))) return;
  if (residueBullets <= 0 || !(dis < float(maxShootDistance)) || !bullet) return;
  QenPSP::NFpp::CannonFire(bullet.get(), &transform(), host.get(), false);
  residueBullets -= 1;
}

void AA_GUN::CannonFire() { QenPSP::NFpp::CannonFire(bullet.get(), &transform(), host.get(), false); }
void AA_GUN::CmdCannonFire() { CannonFire(); }
