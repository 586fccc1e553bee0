#pragma once
// Puts the generated map into a scene: the ground as a height-field collider on the "Default"
// layer (the sea counts as ground at y = 0, so a crash into it is a crash), one airfield entity
// per team with its circuit of waypoints, and a marker entity for every unit site.
// Nothing here draws; the look is added on top by game/fx/map_look.
#include <memory>
#include <vector>

#include "game/battle/airfield.hpp"
#include "game/battle/height_map.hpp"
#include "game/battle/map_description.hpp"

namespace ab {
class Entity;
class Scene;
}  // namespace ab

namespace battle {

inline constexpr const char* kTerrainName = "Terrain";
inline constexpr const char* kSiteTag = "UnitSite";
inline constexpr const char* kBuildingsName = "Buildings";  // child of each airfield

struct BuiltMap {
  ab::Entity* root = nullptr;
  ab::Entity* terrain = nullptr;
  Airfield* chaAirfield = nullptr;
  Airfield* dfkAirfield = nullptr;
  std::vector<ab::Entity*> sites;  // in the description's order
  std::shared_ptr<const HeightMap> heights;
};

// Previews that never fly can leave the collider out: it is the slow part of the start.
BuiltMap buildBattleMap(ab::Scene& scene, const MapDescription& map, std::shared_ptr<const HeightMap> heights,
                        bool withCollider = true);

// One airfield entity at the runway's middle, facing the take-off direction, with a child
// entity per landing waypoint (entry 0 faces along the runway) and its solid buildings.
Airfield* buildAirfield(ab::Scene& scene, const AirfieldLayout& layout, ab::Entity* parent = nullptr);

// Where a unit of this site stands: on the ground, or on the sea for ships.
ab::Vec3 sitePosition(const UnitSite& site, const HeightMap& heights);

}  // namespace battle
