#pragma once
// What the spawn system sets on a new aircraft's pilot before it starts: the aircraft controller
// (`bot_controls`) by its fields, or, on an aircraft without one, the stand-in that holds its
// course (added here) through the controller base.
#include "engine/core/object.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Entity;
}
class AircraftController;
class Airfield;
class Player;
class bot_controls;

namespace battle {

// Height of the root above the ground when every wheel just touches with its suspension extended.
float wheelStandingHeight(const ab::Entity& plane);

class AircraftSeat {
 public:
  explicit AircraftSeat(ab::Entity& plane);

  void setAirfield(Airfield* airfield);
  void setIsPlayer(bool isPlayer);
  void setPilot(ab::Ref<Player> pilot);
  void setSecondaryWeapons(QenPSP::LoadingSecoWeaponType set);
  // Parked at the runway start, to take off along the circuit from waypoint 0.
  void beginTakeoff();
  // m the root stands above the ground on its gear.
  float gearHeight() const;
  // Every store refilled at once.
  void reloadAll();

 private:
  bot_controls* controls_ = nullptr;
  AircraftController* standIn_ = nullptr;
};

}  // namespace battle
