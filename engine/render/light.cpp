/*
 * Reads a light's direction from its transform and finds the scene's first listed light.
 */
#include "engine/render/light.hpp"

#include "engine/render/draw_lists.hpp"

namespace ab {

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::sun(const Scene& scene) {
  const DrawLists* lists = DrawLists::of(scene);
  return lists ? lists->lights.first() : nullptr;
}

}  // namespace ab
