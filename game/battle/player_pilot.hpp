#pragma once
// `Player`: the human player's pilot. It builds the player's record from the stored settings and
// asks the spawn system for the first aircraft 0.1 s after its start; every respawn of the
// player's aircraft hands this component back to the spawn system, which makes the new aircraft
// the player's again.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/player_config.hpp"

class summon;

class Player : public ab::Component {
 public:
  static constexpr float kSpawnDelay = 0.1f;  // s after the start
  static constexpr std::string_view kSpawnCall = "Spawn";

  ab::Ref<summon> spawnSystem;
  QenPSP::PlayerConfig playerConfig;
  bool isPlayer = false;  // authored on the player's pilot

  Player();
  void InitializePlayerConfig();
  void Spawn();

 protected:
  void start() override;
};
