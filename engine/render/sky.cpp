/*
 * Finds the scene's sky through its draw lists; without lists, null.
 */
#include "engine/render/sky.hpp"

#include "engine/render/draw_lists.hpp"

namespace ab {

Sky* Sky::of(const Scene& scene) {
  const DrawLists* lists = DrawLists::of(scene);
  return lists ? lists->skies.first() : nullptr;
}

}  // namespace ab
