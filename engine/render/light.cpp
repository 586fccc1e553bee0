#include "engine/render/light.hpp"

#include "engine/core/scene.hpp"

namespace ab {

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::sun(const Scene& scene) { return scene.findComponent<Light>(); }

}  // namespace ab
