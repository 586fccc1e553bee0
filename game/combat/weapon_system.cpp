/*
 * Builds weapon racks from the pylons' chosen templates, groups their attach points by weapon and
 * runs the repeating cannon shot. awake registers the cannon call, then start applies the stored
 * loadout string, builds the racks and begins the loop. The groups in weapons are the shared
 * state: a reload replaces them, the refill key resets their residueCount, and showResidue turns
 * that count into visible attach points.
 */
#include "game/combat/weapon_system.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/content/registry.hpp"
#include "engine/storage/store.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/weapon_system_loadout.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

namespace {

const std::vector<ab::TemplateRef> kNoLoadouts;

// A pylon that is gone stays in the result as nullptr; dropping it would shift later pylons onto
// the wrong field of the loadout string.
std::vector<WeaponPylon*> livePylons(const std::vector<ab::Ref<WeaponPylon>>& pylons) {
  std::vector<WeaponPylon*> out;
  out.reserve(pylons.size());
  for (const auto& p : pylons) out.push_back(p.get());
  return out;
}

}  // namespace

const std::vector<ab::TemplateRef>& WeaponPylon::allowLoadouts() const {
  const PylonConfig* config = pylonConfig.get();
  return config ? config->allowLoadouts : kNoLoadouts;
}

// The group belongs to weapons, which a reload clears, so ask again after one instead of keeping
// the pointer.
EWSPSP::WeaponGroup* WeaponSystem::selectWeapon() const {
  if (selectWeaponIndex < 0 || selectWeaponIndex >= int(weapons.size())) return nullptr;
  return weapons[size_t(selectWeaponIndex)].get();
}

void WeaponSystem::awake() {
  on(std::string(kCannonFireCall), [this] { CannonFireUpdate(); });
  if (!rig) rig = getComponent<ab::Rigidbody>();
  if (pylons.empty())
    for (WeaponPylon* p : entity().getComponentsInChildren<WeaponPylon>(true)) pylons.emplace_back(p);
}

void WeaponSystem::start() {
  // The stored choice is applied before the one build: a build of the authored pylons first
  // would log its groups (none, for empty pylons) and make racks only to destroy them.
  if (ab::Store* store = QenPSP::Fpp::store()) {
    const std::string stored = store->getString(QenPSP::keys::kLoadout);
    if (!stored.empty()) ApplyLoadouts(livePylons(pylons), stored);
  }
  ReloadLoadouts();
  CannonFireUpdate();
}

void WeaponSystem::ReloadLoadouts() {
  weapons.clear();
  for (const auto& ref : pylons)
    if (WeaponPylon* p = ref.get())
      for (ab::Entity* rack : p->entity().children()) scene().destroy(rack);

  // Pylons share a group when their rack prototypes name the same weapon template, even if the
  // racks differ. With weapons A, B, A the first pass makes group A from pylons 0 and 2, the
  // second makes group B, and the third finds A known and is skipped. Racks that name no weapon
  // share the nullptr key.
  for (size_t i = 0; i < pylons.size(); ++i) {
    const WeaponPylon* first = pylons[i].get();
    if (!first || !first->hasLoadout()) continue;
    const auto* firstRack = first->weaponLoadout.get()->root.prototype<WeaponLoadout>();
    const ab::Template* weapon = firstRack ? firstRack->weapon.get() : nullptr;
    bool known = false;
    for (const auto& g : weapons) known = known || g->weaponObject.get() == weapon;
    if (known) continue;

    auto group = std::make_shared<EWSPSP::WeaponGroup>();
    group->weaponObject = firstRack ? firstRack->weapon : ab::TemplateRef{};
    for (const auto& ref : pylons) {
      WeaponPylon* p = ref.get();
      if (!p || !p->hasLoadout()) continue;
      const auto* rack = p->weaponLoadout.get()->root.prototype<WeaponLoadout>();
      if ((rack ? rack->weapon.get() : nullptr) != weapon) continue;
      // The rack becomes a child of its pylon, which is how the next reload finds it to destroy.
      // Attach points come from this copy, not the prototype, because showResidue switches
      // entities in the scene.
      ab::Entity* copy = scene().instantiate(*p->weaponLoadout.get(), &p->entity());
      if (auto* built = copy ? copy->getComponent<WeaponLoadout>() : nullptr)
        for (const auto& point : built->pylons) group->pylons.push_back(point);
    }
    group->residueCount = int(group->pylons.size());
    weapons.push_back(std::move(group));
  }

  ab::log::info("共创建了" + std::to_string(weapons.size()) + "个武器组");
  for (size_t i = 0; i < weapons.size(); ++i) {
    const auto& g = *weapons[i];
    const WeaponBase* base = g.weaponObject.get() ? g.weaponObject.get()->root.prototype<WeaponBase>() : nullptr;
    ab::log::info("武器组[" + std::to_string(i) + "] 挂载了武器:" + (base ? base->Name() : g.weaponObject.id) +
                  " 数量:" + std::to_string(g.pylons.size()));
  }
  showResidue();
}

std::string WeaponSystem::GetLoadouts() const { return FormatLoadouts(livePylons(pylons)); }

// The choices must change before the reload, which reads them from the pylons. Nothing is written
// to the store here.
void WeaponSystem::SetLoadouts(std::string_view loadout) {
  ApplyLoadouts(livePylons(pylons), loadout);
  ReloadLoadouts();
}

void WeaponSystem::GetWeaponsInfo(std::vector<std::string>& names, std::vector<int>& counts) const {
  names.clear();
  counts.clear();
  for (const auto& g : weapons) {
    const ab::Template* t = g->weaponObject.get();
    const WeaponBase* base = t ? t->root.prototype<WeaponBase>() : nullptr;
    // A nameless group still adds an entry, so both lists stay aligned with the indices of
    // weapons.
    names.push_back(base ? base->Name() : std::string());
    counts.push_back(g->residueCount);
  }
}

float WeaponSystem::gravityY() const {
  const auto* world = scene().findSystem<ab::PhysicsWorld>();
  return world ? world->gravity().y : -9.81f;
}

ab::Vec3 WeaponSystem::ownVelocity() const {
  const ab::Rigidbody* body = rig.get();
  return body ? body->velocity() : ab::Vec3{};
}

// The flight time is refined once: t1 uses the target's present distance, t2 the distance to where
// it will be after t1. At 200 m/s own speed s is 1000, so a target 1000 m ahead flying away at 100
// m/s gives t1 = 1 s and t2 = 1.1 s. The aim point leads it by 110 m and rises about 5.9 m to
// offset the drop.
ab::Vec3 WeaponSystem::CalculateGunsDestination(const ab::Rigidbody& target) const {
  const ab::Vec3 p = transform().position();
  const ab::Vec3 tp = target.entity().transform().position();
  const ab::Vec3 tv = target.velocity();
  const float s = ownVelocity().length() + kMuzzleSpeed;
  const float t1 = (p - tp).length() / s;
  const float t2 = (p - (tp + tv * t1)).length() / s;
  return tp + tv * t2 + ab::Vec3::up() * (0.5f * -gravityY() * t2 * t2);
}

ab::Vec3 WeaponSystem::CalculateBombDestination() const {
  const ab::Vec3 p = transform().position();
  float h = 0;
  ab::Vec3 q;
  if (auto* world = scene().findSystem<ab::PhysicsWorld>()) {
    ab::RaycastHit hit;
    if (world->raycast(p, ab::Vec3{0, -1, 0}, kBombRayLength, 1u << ab::kDefaultLayer, hit)) {
      h = hit.distance;
      q = hit.point;
    }
  }
  const ab::Vec3 v = ownVelocity();
  const float g = gravityY();
  // Time to the top of the path, v.y / -g, plus the fall from that height; in a dive the first
  // term is negative. In level flight with h = 490.5 m and g = -9.81, t = sqrt(981 / 9.81) = 10 s,
  // so 200 m/s carries the bomb 2000 m ahead.
  const float t = v.y / -g + std::sqrt(2 * (h + v.y * v.y / (-2 * g)) / -g);
  // The height is that of the ground straight below the aircraft, so the terrain ahead is taken as
  // level with it.
  return {p.x + t * v.x, q.y, p.z + t * v.z};
}

// Each run schedules the next even when nothing was fired, so setting cannonFire later needs no
// restart.
void WeaponSystem::CannonFireUpdate() {
  if (cannonFire && !cannons.empty() && cannonBullet.get()) {
    if (selectCannonIndex < 0 || selectCannonIndex >= int(cannons.size())) selectCannonIndex = 0;
    if (ab::Entity* muzzle = cannons[size_t(selectCannonIndex)].get()) {
      ab::Entity* bullet = scene().instantiate(*cannonBullet.get(), muzzle);
      if (auto* body = bullet ? bullet->getComponent<ab::Rigidbody>() : nullptr)
        body->setVelocity(muzzle->transform().forward() * (body->velocity().length() + kMuzzleSpeed));
      if (bullet) scene().destroy(bullet, kCannonBulletLife);
    }
    // Advances even when the muzzle is gone, so a missing cannon loses its turn without stopping
    // the others. Two cannons go 0, 1, 0.
    selectCannonIndex = (selectCannonIndex + 1) % int(cannons.size());
  }
  schedule(kCannonFireCall, cannonFireRate);
}

void WeaponSystem::update() {
  const ab::Input* input = engine().service<ab::Input>();
  if (input && input->getKeyDown(kRefillKey))
    for (auto& g : weapons) g->residueCount = int(g->pylons.size());
  showResidue();
}

void WeaponSystem::showResidue() {
  for (const auto& g : weapons)
    for (size_t i = 0; i < g->pylons.size(); ++i)
      if (ab::Entity* point = g->pylons[i].get()) {
        // With 4 points and a residueCount of 2, points 0 and 1 show while 2 and 3 hide, so the
        // last in the list vanish first.
        bool shown = int(i + 1) <= g->residueCount;
        if (point->activeSelf() != shown) point->setActive(shown);
      }
}

void registerWeaponSystemContent(ab::ContentRegistry& r) {
  r.asset<WeaponConfig>("WeaponConfig").field("weaponName", &WeaponConfig::weaponName);
  r.asset<PylonConfig>("PylonConfig").field("allowLoadouts", &PylonConfig::allowLoadouts);
  r.component<WeaponBase>("WeaponBase").field("config", &WeaponBase::config);
  r.component<WeaponLoadout>("WeaponLoadout").field("pylons", &WeaponLoadout::pylons).field("weapon", &WeaponLoadout::weapon);
  r.component<WeaponPylon>("WeaponPylon")
      .field("weaponLoadout", &WeaponPylon::weaponLoadout)
      .field("pylonConfig", &WeaponPylon::pylonConfig);
  r.component<WeaponSystem>("WeaponSystem")
      .field("rig", &WeaponSystem::rig)
      .field("pylons", &WeaponSystem::pylons)
      .field("cannons", &WeaponSystem::cannons)
      .field("selectWeaponIndex", &WeaponSystem::selectWeaponIndex)
      .field("cannonFireRate", &WeaponSystem::cannonFireRate)
      .field("cannonBullet", &WeaponSystem::cannonBullet)
      .field("cannonFire", &WeaponSystem::cannonFire);
}
