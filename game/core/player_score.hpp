#pragma once
// One score report and, once the scoreboard stores it, one of its rows.
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "game/core/damage.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/shared_refs.hpp"

namespace QenPSP {

// The widgets of one scoreboard row; copied by value.
struct Player_Score_UI {
  ab::Ref<ab::Entity> sc_base;
  ab::Ref<ab::Text> kill;
  ab::Ref<ab::Text> death;
  ab::Ref<ab::Text> name;
  ab::Ref<ab::Text> model;
};

// Shared by reference between the scoreboard's table and whoever filed it.
struct Player_Score {
  int kill = 0;   // 1 or 0 in a report; accumulated in a row
  int death = 0;  // score value of the units lost
  std::string name;
  std::string model;  // model key, shown through the language table
  Team team = Team::Void;
  Player_Score_UI score_bar;
  DamagePtr damage_info;  // the hit behind the report; feeds the kill feed

  Player_Score() = default;
  Player_Score(const Player_Score&) = delete;
  Player_Score& operator=(const Player_Score&) = delete;
};

using PlayerScorePtr = std::shared_ptr<Player_Score>;

}  // namespace QenPSP
