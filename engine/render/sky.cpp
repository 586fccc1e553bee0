#include "engine/render/sky.hpp"

#include "engine/core/scene.hpp"

namespace ab {

Sky* Sky::of(const Scene& scene) { return scene.findComponent<Sky>(); }

}  // namespace ab
