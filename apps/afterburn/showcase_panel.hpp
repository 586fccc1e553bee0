#pragma once
// The showcase's widget panel: a greeting and a button that changes it and beeps.
namespace ab {
class Scene;
}

namespace showcase {

void buildPanel(ab::Scene& scene);

}  // namespace showcase
