#pragma once
// Settings the desktop game adds to the stored ones, on the same settings screen.
#include <string_view>

namespace desktop_keys {

inline constexpr std::string_view kWindowMode = "window_mode";  // int: kWindowed or kFullscreen
inline constexpr int kWindowed = 0;
inline constexpr int kFullscreen = 1;
inline constexpr std::string_view kInvertPitch = "invert_pitch";  // int, 1 = mouse up pitches down

}  // namespace desktop_keys
