#pragma once
// Records of the pylon-based weapon system.
#include <memory>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/shared_refs.hpp"

namespace EWSPSP {

// One group of identical weapons; shared by reference.
struct WeaponGroup {
  ab::Ref<WeaponBase> weapon;
  ab::TemplateRef weaponObject;  // the weapon template
  std::vector<ab::Ref<ab::Entity>> pylons;  // attach points carrying it, in launch order
  int residueCount = 0;  // rounds left in the group

  WeaponGroup() = default;
  WeaponGroup(const WeaponGroup&) = delete;
  WeaponGroup& operator=(const WeaponGroup&) = delete;
};

using WeaponGroupPtr = std::shared_ptr<WeaponGroup>;

struct WeaponLaunchConfig {
  ab::Ref<UnitBase> host;
  ab::Ref<UnitBase> target;
  ab::Vec3 lunchVelocity;  // m/s
};

struct DamageConfig {
  float damageValue = 0;
  ab::Ref<WeaponBase> useWeapon;
  ab::Ref<UnitBase> weaponOwn;
  ab::Ref<UnitBase> hitObject;
};

}  // namespace EWSPSP
