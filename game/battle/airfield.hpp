#pragma once
// The passive components that describe an airfield's circuit and respawn markers. No behaviour:
// the spawn system and the bot pilot read them.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/qen_psp_enums.hpp"

// One point of an airfield circuit; its entity's position is the point, its forward the heading
// an aircraft parked there faces.
class Waypoint : public ab::Component {
 public:
  QenPSP::WayPointType type = QenPSP::WayPointType::AirfieldRunway;
};

// Entry 0 is the runway start (ground spawn and parking); take-off walks upward from 1 to the
// take-off exit point, landing walks downward from the last entry to 0.
class Airfield : public ab::Component {
 public:
  std::vector<ab::Ref<Waypoint>> landingWaypoints;
};

// Marks a place where units come back into the battle.
class RespawnPoiot : public ab::Component {};
