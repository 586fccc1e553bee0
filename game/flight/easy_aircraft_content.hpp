#pragma once
// boom_f is defined by the combat folder, which builds on this one, so EasyAircraft's
// `damageSystem` can only be declared where boom_f is complete: combat's registration calls
// registerEasyAircraftDamageSystem<boom_f>(r). Registering a type again extends it.
#include "engine/content/registry.hpp"
#include "game/flight/easy_aircraft.hpp"

template <class Health>
void registerEasyAircraftDamageSystem(ab::ContentRegistry& r) {
  using Member = ab::Ref<Health> EasyAircraft::*;
  r.component<EasyAircraft>("EasyAircraft").field("damageSystem", static_cast<Member>(&EasyAircraft::damageSystem));
}
