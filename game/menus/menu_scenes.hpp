#pragma once
// The scenes of the menus: the hangar (index 0, named "SampleScene", the name the start menu loads
// it by) and the start menu's overlay over whatever backdrop the program gives it.
#include <string_view>

namespace ab {
class Engine;
class Scene;
}  // namespace ab

inline constexpr int kHangarSceneIndex = 0;
inline constexpr std::string_view kHangarSceneName = "SampleScene";
inline constexpr int kStartMenuSceneIndex = 2;
inline constexpr std::string_view kStartMenuSceneName = "StartMenu";

inline constexpr std::string_view kHangarTemplate = "ui/hangar";
inline constexpr std::string_view kSettingsTemplate = "ui/settings";
inline constexpr std::string_view kStartMenuTemplate = "ui/start_menu";
inline constexpr std::string_view kCatalogueTemplate = "catalogue/aircraft_list";

// Registers the hangar. It reads the content service when it is built; missing templates leave
// it empty rather than failing.
void registerHangarScene(ab::Engine& engine);
// The start menu and its settings screen (saving reloads `ownIndex`).
void buildStartMenuOverlay(ab::Scene& scene, int ownIndex);
