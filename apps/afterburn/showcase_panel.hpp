#pragma once
// The start scene's notice of a damaged settings file that was replaced.
namespace ab {
class Scene;
}

namespace showcase {

void buildPanel(ab::Scene& scene);

}  // namespace showcase
