#pragma once
// `SceneManagement`: a registry of pilot records and per-scene scores with a spawn routine over
// the tabular catalogue. Nothing in a battle calls it yet; it is there for a registry-driven
// spawn path.
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"
#include "game/core/player_config.hpp"
#include "game/core/scene_score.hpp"

class VehicleTabletConfig;

namespace ab {
class Entity;
}

// Every field of two records agrees (the pilot by reference).
bool samePlayerConfig(const QenPSP::PlayerConfig& a, const QenPSP::PlayerConfig& b);

class SceneManagement : public ab::Component {
 public:
  ab::AssetRef<VehicleTabletConfig> vehicleTablet;
  std::vector<QenPSP::PlayerConfig> serverPlayers;
  std::vector<QenPSP::SceneScoreTablet> scores;
  int initializePlayerCount = 0;

  void AddPlayer(const QenPSP::PlayerConfig& player);
  void RemovePlayer(const QenPSP::PlayerConfig& player);
  int FindPlayer(int playerId) const;
  void InitializePlayer(int vehicleId, const std::string& playerName, bool isPlayer);
  // The new unit, or nullptr; `worldPosition` is not used: the copy stands where its template does.
  ab::Entity* SpawnVehicle(QenPSP::PlayerConfig playerConfig, const ab::Vec3& worldPosition);
};
