#pragma once
// `WeaponSystem`: the hard points of an aircraft. Each `WeaponPylon` may hold one loadout (a rack
// template carrying `WeaponLoadout`) chosen from the loadouts its `PylonConfig` allows. A reload
// rebuilds the racks under the pylons and groups the attach points of equal weapons; the choice
// travels as the loadout string stored under "loadout" (weapon_system_loadout.hpp).
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/ewsp_records.hpp"

namespace ab {
class ContentRegistry;
class Rigidbody;
}  // namespace ab

// Display name of a weapon.
struct WeaponConfig {
  std::string weaponName;
};

// On a weapon template: the weapon's description.
class WeaponBase : public ab::Component {
 public:
  ab::AssetRef<WeaponConfig> config;

  // The configured name, or "" without a config.
  std::string Name() const { return config ? config->weaponName : std::string(); }
};

// The loadouts a pylon accepts; the position in this list is what the loadout string stores.
struct PylonConfig {
  std::vector<ab::TemplateRef> allowLoadouts;
};

// On a loadout (rack) template: where its copies of one weapon sit.
class WeaponLoadout : public ab::Component {
 public:
  std::vector<ab::Ref<ab::Entity>> pylons;  // attach points, in order
  ab::TemplateRef weapon;
};

// One hard point.
class WeaponPylon : public ab::Component {
 public:
  ab::TemplateRef weaponLoadout;  // the current choice; empty for none
  ab::AssetRef<PylonConfig> pylonConfig;

  // The accepted loadouts (empty without a config).
  const std::vector<ab::TemplateRef>& allowLoadouts() const;
  bool hasLoadout() const { return weaponLoadout.get() != nullptr; }
  void clearLoadout() { weaponLoadout = {}; }
};

class WeaponSystem : public ab::Component {
 public:
  static constexpr std::string_view kCannonFireCall = "CannonFireUpdate";
  static constexpr float kMuzzleSpeed = 800;          // m/s added to the projectile's own speed
  static constexpr float kCannonBulletLife = 5;       // s
  static constexpr float kBombRayLength = 45000;      // m
  static constexpr std::string_view kRefillKey = "O";  // debug: refills every group

  ab::Ref<ab::Rigidbody> rig;
  std::vector<ab::Ref<WeaponPylon>> pylons;  // hierarchy order; the order of the loadout string
  std::vector<EWSPSP::WeaponGroupPtr> weapons;  // rebuilt by every reload
  std::vector<ab::Ref<ab::Entity>> cannons;     // muzzles of the built-in cannon
  int selectWeaponIndex = 0;
  int selectCannonIndex = 0;
  float cannonFireRate = 0.05f;  // s between shots, also the loop's period
  ab::TemplateRef cannonBullet;
  bool cannonFire = false;

  // The group at selectWeaponIndex, or nullptr when there is none.
  EWSPSP::WeaponGroup* selectWeapon() const;

  void ReloadLoadouts();
  std::string GetLoadouts() const;
  void SetLoadouts(std::string_view loadout);
  void GetWeaponsInfo(std::vector<std::string>& names, std::vector<int>& counts) const;
  ab::Vec3 CalculateGunsDestination(const ab::Rigidbody& target) const;
  ab::Vec3 CalculateBombDestination() const;
  void CannonFireUpdate();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  float gravityY() const;
  ab::Vec3 ownVelocity() const;
  void showResidue();
};

void registerWeaponSystemContent(ab::ContentRegistry& r);
