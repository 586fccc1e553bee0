#pragma once
// The start scene until the hangar arrives: terrain, sky and clouds, parametric jets, particles,
// a trail and a small panel whose button changes a text and beeps.
#include "engine/math/vec.hpp"

namespace ab {
class Engine;
}

namespace showcase {

inline constexpr int kShowcaseSceneIndex = 0;
inline constexpr const char* kShowcaseSceneName = "Showcase";

// The panel, in layout units at the reference resolution (1920×1080), from the top-left corner.
inline constexpr ab::Vec2 kPanelTextPosition{40, 40};
inline constexpr ab::Vec2 kPanelTextSize{760, 64};
inline constexpr ab::Vec2 kPanelButtonPosition{40, 130};
inline constexpr ab::Vec2 kPanelButtonSize{300, 80};
inline constexpr const char* kGreeting = "Afterburn 你好";
inline constexpr const char* kPressedText = "Button pressed 按下了";
inline constexpr ab::Vec2 kNoticePosition{40, 240};
inline constexpr ab::Vec2 kNoticeSize{1400, 48};
inline constexpr const char* kSettingsResetNotice =
    "Your settings file was damaged and has been set aside; settings start fresh. 设置文件已损坏，已重新开始。";

void registerShowcaseScene(ab::Engine& engine);

}  // namespace showcase
