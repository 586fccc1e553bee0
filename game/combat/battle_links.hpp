#pragma once
// What a unit's health and identity call on the battle's scoreboard (`InfoBar`), its spawn system
// (`summon`) and the aircraft's controller (`bot_controls`). Those components derive from these
// bases and override the calls under the same names, so a unit needs no rewiring once they exist.
// A unit finds them through the scene (the scoreboard on the entity tagged "Score_System", the
// first spawn system, the controller on its own entity); where one is missing the step that
// needs it is skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/damage.hpp"
#include "game/core/player_config.hpp"
#include "game/core/player_score.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/shared_refs.hpp"

class NFM;
class Airfield;

inline constexpr std::string_view kScoreSystemTag = "Score_System";
inline constexpr std::string_view kSpawnSystemTag = "SpawnSystem";
// Scoreboard window event that closes the player's death window.
inline constexpr const char* kCloseDeathWindowEvent = "close_death_window";

// Implemented by InfoBar.
class ScoreBoard : public ab::Component {
 public:
  // A score report: a unit's death or kill, or a vehicle's empty report at its start.
  virtual void GetPlayer(const QenPSP::PlayerScorePtr& report) = 0;
  // A kill-feed line from the attacker's report.
  virtual void UpdateKillBars(const QenPSP::PlayerScorePtr& report) = 0;
  // The player hit (kind Crash) or killed something; `state` is the victim's before the event.
  virtual void Player_KillInfo(const QenPSP::DamagePtr& damage, QenPSP::VehicleState state, QenPSP::KillType kind) = 0;
  virtual void Player_DeathInfo(const QenPSP::DamagePtr& damage, bool flag) = 0;
  virtual void WindowEnevt(const std::string& event) = 0;
};

// Implemented by summon.
class SpawnSystem : public ab::Component {
 public:
  std::vector<ab::Ref<boom_f>> players;  // every live unit of the scene, in the order they started

  // A replacement for a destroyed unit; `pilot` is empty for bots.
  virtual void spawn_vehicle(QenPSP::PlayerConfig config, ab::Ref<Player> pilot) = 0;
};

// Implemented by bot_controls.
class AircraftController : public ab::Component {
 public:
  virtual NFM* controlledFlightModel() const = 0;
  // The human player's record for the player's aircraft; empty for bots.
  virtual ab::Ref<Player> pilotRecord() const = 0;

  // What the spawn system sets on a fresh aircraft before its start-up. A controller that has no
  // use for one of them keeps the default, which does nothing.
  virtual void setAirfield(ab::Ref<Airfield> /*airfield*/) {}
  virtual void setIsPlayer(bool /*isPlayer*/) {}
  virtual void setPilotRecord(ab::Ref<Player> /*pilot*/) {}
  virtual void setSecondaryWeaponSet(QenPSP::LoadingSecoWeaponType /*set*/) {}
  // Parked at the runway start, ready to take off along the airfield's circuit from waypoint 0.
  virtual void beginTakeoff() {}
  // m from the root down to the ground with the gear down; a ground start lifts the aircraft by it.
  virtual float gearHeight() const { return 0; }
  // Refills every store at once (an air start).
  virtual void reloadAllWeapons() {}
};
