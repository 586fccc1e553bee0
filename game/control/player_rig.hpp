#pragma once
// Puts the player's rig (content template "control/player_rig": Control, sight, camera rig with
// the main camera, zoom and listener, touch controls, key help) into a battle scene and makes it
// the input layer the spawn system and the scoreboard talk to. The scene's own main camera gives
// way to the rig's. A scene that already has an active Control keeps it and gets no second rig.
namespace ab {
class Content;
class Scene;
}  // namespace ab
class Control;

namespace player_rig {

inline constexpr const char* kTemplate = "control/player_rig";

// The scene's Control; null when there is none and the content has no rig.
Control* install(ab::Scene& scene, const ab::Content& content);

}  // namespace player_rig
