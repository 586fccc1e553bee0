/*
 * Binds the fields of the boom_f and UI components to string keys in one content registry, then
 * passes that registry on to the missile, weapon-system and aircraft-damage registrations, so a
 * single call covers them all. Each key is a string separate from its member pointer, so renaming
 * a C++ member leaves the key as it was.
 */
#include "game/combat/combat_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/render/particle_system.hpp"
#include "game/flight/easy_aircraft_content.hpp"
#include "game/combat/missile_content.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/combat/weapon_system.hpp"

void registerCombatContent(ab::ContentRegistry& r) {
  // hp and vehicle_state are state, declared so scenarios can read them.
  r.component<boom_f>("boom_f")
      .field("eff_afterburner", &boom_f::eff_afterburner)
      .field("eff_explode", &boom_f::eff_explode)
      .field("mod_body", &boom_f::mod_body)
      .field("mod_body_lod", &boom_f::mod_body_lod)
      .field("eff_smoke", &boom_f::eff_smoke)
      .field("eff_half_hp_smoke", &boom_f::eff_half_hp_smoke)
      .field("hp", &boom_f::hp)
      .field("hp_max", &boom_f::hp_max, ab::FieldLimits::above(0))
      .field("battleRank", &boom_f::battleRank)
      .field("score", &boom_f::score)
      .field("vehicleId", &boom_f::vehicleId)
      .field("special_unit", &boom_f::special_unit)
      .field("unitType", &boom_f::unitType)
      .field("god_mode", &boom_f::god_mode)
      .field("vehicle_state", &boom_f::vehicle_state);
  // Only price carries a limit in this block, and zero has to pass it; hp_max above uses the
  // stricter limit because a unit cannot have a maximum of 0.
  r.component<UI>("UI")
      .field("player", &UI::player)
      .field("type", &UI::type)
      .field("model", &UI::model)
      .field("s_model", &UI::s_model)
      .field("name", &UI::name)
      .field("team", &UI::team)
      .field("display_angle", &UI::display_angle)
      .field("price", &UI::price, ab::FieldLimits::atLeast(0))  // the starting aircraft cost 0
      .field("camera_dis", &UI::camera_dis)
      .field("lod_dis", &UI::lod_dis);
  // These add further declarations to the same registry, so callers need no separate call for
  // them.
  registerMissileContent(r);
  registerWeaponSystemContent(r);
  registerEasyAircraftDamageSystem<boom_f>(r);  // the scripted target's health, declared where boom_f is complete
}
