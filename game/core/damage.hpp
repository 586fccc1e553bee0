#pragma once
// One hit, made by the weapon that hits and kept by the victim. It is shared by reference: the
// victim, its score report and the kill feed hold the same object, and the victim ignores a
// second delivery of the very same record, so copies are not allowed.
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/shared_refs.hpp"
#include "game/core/unit_identity.hpp"

namespace QenPSP {

struct Damage {
  float get_damage = 0;  // hit points to remove
  std::string weapon_name;  // model of the weapon; the self-destruct writes "CRASH"
  DamagerType type = DamagerType::Missile;
  ab::Ref<UI> killer_ui_part;  // attacker's label; a fresh label with team Void when nobody is credited
  ab::Ref<UI> killed_ui_part;  // victim's label, filled in by the victim on receipt
  // Copies of both labels that outlive their entities: credit, hit money, score rows and the kill
  // feed read these. A weapon fills the attacker's from its launch record; when it has not, the
  // victim copies it from killer_ui_part on receipt. The victim always fills its own.
  UnitIdentity killer_identity;
  UnitIdentity killed_identity;

  Damage() = default;
  Damage(const Damage&) = delete;
  Damage& operator=(const Damage&) = delete;
};

using DamagePtr = std::shared_ptr<Damage>;

}  // namespace QenPSP
