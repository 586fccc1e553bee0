#pragma once
// Draws a mesh with a material at its entity's transform, or a coarser stand-in for it when the
// object is small on screen.
#include <limits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace ab {

// A coarser level of a renderer's mesh, drawn while the object's radius covers fewer than
// `belowScreenRadius` pixels. A null mesh draws nothing from that size down.
struct MeshLod {
  MeshPtr mesh;
  float belowScreenRadius = 0;  // px
};

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  Material material;
  bool visible = true;  // hidden without disabling the component (gear, body models)
  // Coarser levels, largest `belowScreenRadius` first; each camera picks one per frame.
  std::vector<MeshLod> lods;
  // m (before the entity's scale): the radius whose size on screen picks the level. The parts of
  // one model share the whole model's radius so they change level together; 0 takes the mesh's own.
  float lodRadius = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
};

// What `r` draws when its object covers `screenRadius` px: its mesh, a level's, or null for nothing.
const Mesh* meshForScreenRadius(const MeshRenderer& r, float screenRadius);

// Pixels covered by a sphere's radius seen from `distance` m by a camera whose 1 m at 1 m away
// covers `pixelsPerMetreAtOne` px; a viewer inside the sphere sees it fill the screen.
inline float projectedRadius(float radius, float distance, float pixelsPerMetreAtOne) {
  return distance <= radius ? std::numeric_limits<float>::infinity() : radius * pixelsPerMetreAtOne / distance;
}

// That scale for a vertical field of view (deg) over a picture `heightPx` tall.
float pixelsPerMetreAtOne(float fieldOfViewDeg, float heightPx);

}  // namespace ab
