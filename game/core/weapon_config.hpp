#pragma once
// Launch record handed to a bullet or missile; copied by value.
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/shared_refs.hpp"
#include "game/core/unit_identity.hpp"

namespace QenPSP {

struct Weapon_Config {
  ab::Ref<boom_f> root;  // launching unit
  ab::Ref<UI> root_ui;   // becomes the attacker of the damage record
  UnitIdentity root_identity;  // the launcher at launch: the record's killer_identity, even if it dies in flight
  ab::Ref<boom_f> target;  // empty when the seeker did not accept the target at launch
  ab::Vec3 lunchVelocity;  // m/s, the launcher's velocity at launch
};

}  // namespace QenPSP
