/*
 * Picks a mesh level by screen size and computes the pixel scale behind it.
 */
#include "engine/render/mesh_renderer.hpp"

#include <cmath>

namespace ab {

const Mesh* meshForScreenRadius(const MeshRenderer& r, float screenRadius) {
  const Mesh* pick = r.mesh.get();
  for (const MeshLod& lod : r.lods) {
    // Needs descending thresholds: with 100 and 40, 60 px takes the first level.
    if (screenRadius >= lod.belowScreenRadius) break;
    pick = lod.mesh.get();
    if (!pick) break;
  }
  return pick;
}

float pixelsPerMetreAtOne(float fieldOfViewDeg, float heightPx) {
  constexpr float kDegToRad = 3.14159265f / 180;
  return heightPx * 0.5f / std::tan(fieldOfViewDeg * 0.5f * kDegToRad);
}

}  // namespace ab
