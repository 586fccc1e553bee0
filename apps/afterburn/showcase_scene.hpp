#pragma once
// The start scene: the start menu over terrain, sky and clouds, parametric jets, particles and a
// trail. Its start button leads to the hangar.
#include "engine/math/vec.hpp"

namespace ab {
class Engine;
}

namespace showcase {

// The notice, in layout units at the reference resolution (1920×1080), from the top-left corner:
// under the title and the version line of the start menu.
inline constexpr ab::Vec2 kNoticePosition{40, 420};
inline constexpr ab::Vec2 kNoticeSize{1400, 48};
inline constexpr const char* kSettingsResetNotice =
    "Your settings file was damaged and has been set aside; settings start fresh. 设置文件已损坏，已重新开始。";

// The start scene, at the start menu's index; the hangar it leads to is registered separately.
void registerShowcaseScene(ab::Engine& engine);

}  // namespace showcase
