#pragma once
// The start scene: the start menu over terrain, sky and clouds, parametric jets, particles and a
// trail. Its start button leads to the hangar.
#include "engine/math/vec.hpp"

namespace ab {
class Engine;
}

namespace showcase {

// The start scene, at the start menu's index; the hangar it leads to is registered separately.
void registerShowcaseScene(ab::Engine& engine);

}  // namespace showcase
