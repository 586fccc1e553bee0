/*
 * Prepares the player's record and requests the first aircraft through a delayed call. The
 * constructor binds the call's name to Spawn, and start finds the spawn system and fills the
 * record before scheduling that name.
 */
#include "game/battle/player_pilot.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/store.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/battle/summon.hpp"

Player::Player() { on(std::string(kSpawnCall), [this] { Spawn(); }); }

void Player::start() {
  if (ab::Entity* e = scene().findWithTag(kSpawnSystemTag)) spawnSystem = e->getComponent<summon>();
  InitializePlayerConfig();
  schedule(kSpawnCall, kSpawnDelay);
}

void Player::InitializePlayerConfig() {
  const BattleSettings s = BattleSettings::read(engine().service<ab::Store>());
  playerConfig.vehicleId = s.selectPlane;
  playerConfig.spawnCount = s.spawnCount;
  playerConfig.playerName = s.playerName;
  playerConfig.isPlayer = true;
  playerConfig.initialize = true;
}

// Without a spawn system no aircraft is requested, yet the log line is still written.
void Player::Spawn() {
  // The remaining lives travel with the aircraft's copy of the record.
  if (summon* s = spawnSystem.get()) s->spawn_vehicle_local(playerConfig, this);
  ab::log::info("玩家>>" + playerConfig.playerName);
}
