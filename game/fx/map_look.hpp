#pragma once
// How the battle map looks: the terrain shaded by height and slope with the sea drawn at y = 0,
// runway, taxiway and apron with their markings, low-poly hangars and towers, and the fog.
// Built on top of battle::buildBattleMap; the meshes are plain CPU data, so they build headless.
#include <memory>

#include "engine/render/mesh.hpp"
#include "engine/render/terrain_renderer.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/map_description.hpp"

namespace maplook {

ab::TerrainPalette terrainPalette(const battle::TerrainLook& look);
// The drawn copy of the generated heights, in the terrain entity's frame.
std::shared_ptr<ab::HeightMap> renderHeights(const battle::HeightMap& heights);

// Both in the airfield entity's frame: x to the right of the runway, z along it from its middle,
// y up from the field's elevation.
ab::Mesh makeRunwayMesh(const battle::AirfieldLayout& layout);
ab::Mesh makeAirfieldBuildings(const battle::AirfieldLayout& layout);

// Terrain renderer on the map's terrain entity, runway and buildings on each airfield, and the
// scene's sky fog. Returns the terrain renderer (null when the map has no terrain).
ab::TerrainRenderer* addMapLook(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map);

}  // namespace maplook
