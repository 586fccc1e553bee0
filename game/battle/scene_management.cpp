/*
 * Keeps a list of pilot records and builds units from the tabular catalogue. Records are added,
 * removed and looked up in serverPlayers, while SpawnVehicle works only on the record it is handed
 * and does not consult that list.
 */
#include "game/battle/scene_management.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/unit_health.hpp"

using QenPSP::PlayerConfig;

bool samePlayerConfig(const PlayerConfig& a, const PlayerConfig& b) {
  return a.playerId == b.playerId && a.vehicleId == b.vehicleId && a.spawnCount == b.spawnCount &&
         a.playerName == b.playerName && a.isPlayer == b.isPlayer && a.initialize == b.initialize &&
         a.player == b.player;
}

void SceneManagement::AddPlayer(const PlayerConfig& player) { serverPlayers.push_back(player); }

void SceneManagement::RemovePlayer(const PlayerConfig& player) {
  // Erases the first full match only. A record whose spawnCount has since changed no longer
  // matches and stays.
  auto it = std::find_if(serverPlayers.begin(), serverPlayers.end(),
                         [&](const PlayerConfig& p) { return samePlayerConfig(p, player); });
  if (it != serverPlayers.end()) serverPlayers.erase(it);
}

int SceneManagement::FindPlayer(int playerId) const {
  for (size_t i = 0; i < serverPlayers.size(); ++i)
    if (serverPlayers[i].playerId == playerId) return int(i);
  return -1;
}

void SceneManagement::InitializePlayer(int /*vehicleId*/, const std::string& /*playerName*/, bool /*isPlayer*/) {
  initializePlayerCount += 1;
}

ab::Entity* SceneManagement::SpawnVehicle(PlayerConfig config, const ab::Vec3& /*worldPosition*/) {
  // Must precede the cast to size_t below, which would turn a negative id into a huge index.
  if (config.vehicleId < 0) return nullptr;
  const VehicleTabletConfig* tablet = vehicleTablet.get();
  if (!tablet) return nullptr;
  const AircraftTemplates& list = config.isPlayer ? tablet->aircrafts : tablet->aircraftsBot;
  if (config.vehicleId >= int(list.size())) return nullptr;
  const ab::Template* tpl = list[size_t(config.vehicleId)].get();
  ab::Entity* unit = tpl ? scene().instantiate(*tpl, nullptr) : nullptr;
  if (!unit) return nullptr;
  // The record was passed by value, so the caller's count does not change. A count of 1 becomes 0
  // and the unit is active; 0 becomes -1 and the unit is still returned, but inactive.
  config.spawnCount -= 1;
  const bool active = config.spawnCount >= 0;
  if (boom_f* health = unit->getComponent<boom_f>()) {
    health->sceneManage = this;
    health->setEnabled(active);
  }
  unit->setActive(active);
  ab::log::info("玩家>>" + config.playerName + "重生，剩余重生次数>>" + std::to_string(config.spawnCount));
  return unit;
}
