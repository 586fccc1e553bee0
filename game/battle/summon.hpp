#pragma once
// `summon`: the battle's one spawn system. At start it reads the battle settings, chooses an air
// or a ground start and creates the bots one per frame, alternating teams from the enemy's; it
// places every aircraft (the player's on the pilot's request, every bot, every respawn) at its
// team's spawn area or airfield, and keeps the scene's list of live units (`players`).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "game/battle/airfield.hpp"
#include "game/combat/battle_links.hpp"
#include "game/core/player_config.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Camera;
class Entity;
struct Template;
}  // namespace ab
class AircraftList;
namespace battle {
class AircraftSeat;
}
class Player;

class summon : public SpawnSystem {
 public:
  static constexpr int kSpawnAreaHalfWidth = 1500;   // m: offsets -1500..1499 on x and z
  static constexpr float kAirStartSpeedShare = 0.8f;  // of the sea-level maximum level speed
  static constexpr int kGroundSideMin = -35, kGroundSideMax = 35;       // m, end exclusive
  static constexpr int kGroundAlongMin = -200, kGroundAlongMax = 25;    // m, end exclusive
  static constexpr int kGroundStartLayer = 7;
  static constexpr float kMinAirStartAltitude = 100;  // m: lower starts on the ground
  static constexpr float kMinAirStartDistance = 1;    // m
  static constexpr int kSecondaryWeaponSets = 3;
  static constexpr std::string_view kSpawnBotCall = "SpawnBotPlayer";
  static constexpr std::string_view kPlayerConMessage = "PlayerCon";
  // Sent to the input layer's entity with the player's aircraft (a boom_f*, read during the call).
  static constexpr std::string_view kGetPlayerMessage = "GetPlayer";
  // Sent to the scoreboard's entity for the HUD with the player's aircraft entity (a Ref<Entity>).
  static constexpr std::string_view kUpdatePlayerInfoMessage = "UpdatePlayerInfo";
  static constexpr std::string_view kNumberNamePrefix = "Player#";
  static constexpr std::string_view kFlareTag = "Flare";
  static constexpr std::string_view kMissileTag = "MSL";

  ab::Ref<ab::Entity> Noobcon;  // carries the input layer
  float spawnAlt = 1200;
  int maxPlayerCount = 0;
  ab::Ref<ab::Entity> camerabb;
  ab::Ref<ab::Camera> maincamera;
  ab::Ref<ab::Entity> aircraftl;  // carries the catalogue
  float warzone_dis = 0;
  ab::Ref<Airfield> chaAirfield;
  ab::Ref<Airfield> dfkAirfield;
  bool spawnOnGround = false;
  ab::Ref<ab::Entity> groundUnits;  // only in ground-start battles
  int botCount = 0;
  std::vector<std::string> botNames;
  QenPSP::Team selectTeam = QenPSP::Team::Void;
  bool botFliesPlayer = false;  // the player's aircraft is flown by a bot brain (soaks, demonstrations)
  // Bot-list indices that new bots fly instead of a draw, for balance duels between chosen
  // aircraft; an entry applies to the team whose part of the bot list it lies in.
  std::vector<int> botAircraftChoice;

  // Scene-wide.
  static ab::Ref<boom_f> radar_target;
  static int cameraset;
  static ab::Ref<ab::Entity> camerabb_object;
  static std::vector<ab::Ref<ab::Entity>> flares;
  static std::vector<ab::Ref<ab::Entity>> missiles;

  summon();

  void SpawnBotPlayer();
  std::string GetRandomName();
  void spawn_vehicle(QenPSP::PlayerConfig config, ab::Ref<Player> pilot) override;
  // The new aircraft, or nullptr when nothing was created.
  ab::Entity* spawn_vehicle_local(QenPSP::PlayerConfig config, ab::Ref<Player> pilot);
  void CPcGetPlayer(Player* pilot, ab::Entity& plane);
  void PlayerCon(boom_f* player, bool zoom);
  void lockview();
  std::vector<ab::Entity*> playerobjs() const;

  AircraftList* catalogue() const;
  // The player's current aircraft, or nullptr (for the views that follow it).
  boom_f* playerAircraft() const;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void placeSpawnFrame(QenPSP::Team team);
  void groundStart(ab::Entity& plane, const ab::Entity& waypoint, battle::AircraftSeat& seat);
  const std::vector<float>& botRanks();
  void publishSpawn(ab::Entity& plane, const QenPSP::PlayerConfig& config, bool active) const;

  std::vector<float> botRanks_;  // battle rank of every bot-list entry, read once
  bool ranksRead_ = false;
  ab::Ref<boom_f> playerUnit_;
};
