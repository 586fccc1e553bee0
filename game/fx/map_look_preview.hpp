#pragma once
// A scene that shows the battle map from one of the views its description names, with an
// aircraft standing on the ground when the view asks for one: the look checked without flying.
#include <string>

namespace ab {
class Content;
class Engine;
}

namespace maplook {

inline constexpr int kMapPreviewSceneIndex = 90;
inline constexpr const char* kMapPreviewSceneName = "MapPreview";

// Reads the map (and the view's aircraft) from the content folder and registers the scene.
// False, with every problem in `error`, when the files or the view are missing or wrong.
bool registerMapPreviewScene(ab::Engine& engine, const std::string& contentDir, const std::string& viewName,
                             std::string* error);
// The same from content already loaded (the game's start-up).
bool registerMapPreviewScene(ab::Engine& engine, const ab::Content& content, const std::string& viewName,
                             std::string* error);

}  // namespace maplook
