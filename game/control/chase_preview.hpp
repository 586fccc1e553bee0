#pragma once
// A scene for looking at the input layer in the window before the battle scene is there: the
// battle map, the player rig from content and one aircraft in the air, handed to Control. The
// aircraft flies by the stick keys only (DirectStickPilot); steering toward the sight belongs to
// the aircraft controller.
#include <string>

namespace ab {
class Content;
class Engine;
}  // namespace ab

namespace chase {

inline constexpr int kChaseSceneIndex = 91;
inline constexpr const char* kChaseSceneName = "ChasePreview";

// False, with the reason in `error`, when the map, the rig or the aircraft template is missing.
bool registerChaseScene(ab::Engine& engine, const ab::Content& content, const std::string& aircraftId,
                        std::string* error);

}  // namespace chase
