#include "game/combat/nfpp.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

namespace QenPSP {

namespace {
constexpr float kSeekerAngleArgument = 30;  // passed for callers' sake; the check does not read it
}

Weapon_Config NFpp::LaunchRecord(boom_f* host) {
  Weapon_Config config;
  if (!host) return config;
  config.root = host;
  config.root_ui = host->ui_part;
  // Credit goes to the launcher as it was at launch, even when its entity is gone by the hit.
  if (const UI* ui = host->ui_part.get()) config.root_identity = ui->Identity();
  const ab::Rigidbody* body = host->rig.get();
  if (!body) body = host->getComponent<ab::Rigidbody>();
  if (body) config.lunchVelocity = body->velocity();
  return config;
}

void NFpp::CannonFire(const ab::Template* bullet, ab::Transform* selectPod, boom_f* host, bool /*isServer*/) {
  if (!bullet || !selectPod) return;
  ab::Entity* copy = selectPod->entity().scene().instantiate(*bullet, selectPod->position(), selectPod->rotation());
  if (!copy) return;
  if (Bullet* b = copy->getComponent<Bullet>()) b->weapon_config = LaunchRecord(host);
}

Missile* NFpp::LaunchMissile(const ab::Template* selectWeapon, ab::Entity* selectPylon, boom_f* target, boom_f* host) {
  if (!selectWeapon || !selectPylon) return nullptr;
  Weapon_Config config = LaunchRecord(host);
  if (target) {
    // The template's own Missile answers the check, through a copy that never starts.
    const Missile* seeker = selectPylon->scene().system<TemplatePrototypes>().component<Missile>(selectWeapon);
    if (seeker && seeker->Seeker(host, &selectPylon->transform(), target, kSeekerAngleArgument, true)) config.target = target;
  }
  return CmdLaunchWeapon(selectWeapon, host, &selectPylon->transform(), config, false);
}

Missile* NFpp::CmdLaunchWeapon(const ab::Template* weaponGO, boom_f* /*host*/, ab::Transform* pylonTF,
                               const Weapon_Config& config, bool /*returnObject*/) {
  if (!weaponGO || !pylonTF) return nullptr;
  ab::Entity* copy = pylonTF->entity().scene().instantiate(*weaponGO, pylonTF->position(), pylonTF->rotation());
  Missile* missile = copy ? copy->getComponent<Missile>() : nullptr;
  if (missile) missile->GetConfig(config);
  return missile;
}

}  // namespace QenPSP
