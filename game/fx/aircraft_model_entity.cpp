/*
 * Walks the parts once, in order, creating each entity under its parent's and handing animated
 * ones to the caller's callback; animatedAngles turns a command value into such a part's angles.
 */
#include "game/fx/aircraft_model_entity.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"

ab::Entity* instantiateAircraftVisual(ab::Scene& scene, const AircraftVisual& visual, ab::Entity* parent,
                                      const std::string& rootName, const PartAnimator& animate) {
  ab::Entity* root = scene.createEntity(rootName, parent);
  std::vector<ab::Entity*> made;
  made.reserve(visual.parts.size());
  for (const ModelPart& p : visual.parts) {
    // Relies on parents coming first: an index not yet in `made` falls back to the root.
    ab::Entity* under = p.parent >= 0 && p.parent < static_cast<int>(made.size()) ? made[p.parent] : root;
    ab::Entity* e = scene.createEntity(p.name, under);
    e->transform().setLocalPosition(p.position);
    e->transform().setLocalRotation(p.rotation);
    if (p.mesh && p.mesh->vertexCount() > 0) {
      auto* r = e->addComponent<ab::MeshRenderer>();
      r->mesh = p.mesh;
      r->lods = p.lods;
      r->lodRadius = visual.radius;
    }
    if (p.animation && animate) animate(*e, *p.animation);
    // Meshless parts are pushed too, keeping `made` in step with the part indices.
    made.push_back(e);
  }
  return root;
}

ab::Vec3 animatedAngles(const PartAnimation& a, float value) {
  float t = std::min(std::fabs(value), 1.0f);
  // From zero angle 0 to max 30, 0.5 gives 15 and 2 stops at 30.
  const ab::Vec3& end = value > 0 ? a.maxAngle : a.minAngle;
  return a.zeroAngle + (end - a.zeroAngle) * t;
}
