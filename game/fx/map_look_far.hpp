#pragma once
// The world past the playable map: coarse tiles of the same land and sea the map is cut from,
// a few tiles deep on every side, so the map's edge never shows as a cliff or a band. Beyond
// them (and beyond the far plane) the sky's backdrop carries the land and the open sea on.
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/terrain_renderer.hpp"

namespace ab {
class Scene;
class Sky;
}  // namespace ab
namespace battle {
struct BuiltMap;
struct HeightMap;
struct MapDescription;
}  // namespace battle

namespace maplook {

inline constexpr float kFarTileSize = 20000;  // m, rounded so whole tiles span the map
inline constexpr int kFarTileCells = 16;      // cells per tile side
inline constexpr int kFarRings = 3;           // tiles past each edge of the map
inline constexpr float kFarEdgeDrop = 2;      // m the tiles sit below the map's edge; its skirts hide the step

struct FarTile {
  ab::Vec3 origin;  // world position of the tile's (0, 0) corner
  ab::Mesh mesh;    // in the tile's frame
};

// Every tile of the rings around the map (none over the map itself). The rows along the map's
// edge take the map's own heights, so the two meet; the sea is flat at y = 0.
std::vector<FarTile> makeFarTiles(const battle::MapDescription& map, const battle::HeightMap& heights,
                                  const ab::TerrainPalette& palette);

// The sky's backdrop past the tiles: land west of the map's mean shore line, sea east of it.
void setFarBackdrop(ab::Sky& sky, const battle::MapDescription& map);

// The tiles as meshes under the map's root.
void addFarWorld(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map,
                 const ab::TerrainPalette& palette);

}  // namespace maplook
