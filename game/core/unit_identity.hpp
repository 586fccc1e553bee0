#pragma once
// What kill credit, hit money and the scoreboard need of a unit, copied from its label (`UI`)
// when a damage record is made or received. Labels die with their entities; a copy does not, so
// a kill still counts when the attacker's wreck is gone or it respawned before its victim exploded.
#include <string>

#include "engine/core/object.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/shared_refs.hpp"

namespace QenPSP {

struct UnitIdentity {
  bool known = false;  // copied from a label; an unknown identity credits nobody (team Void)
  std::string name;
  std::string model;  // model key, shown through the language table
  std::string s_model;  // short model name, for the kill feed
  Team team = Team::Void;
  float price = 0;
  bool player = false;    // the human player's vehicle
  ab::Ref<Player> pilot;  // the human player's pilot record; empty for bots and ground units
};

}  // namespace QenPSP
