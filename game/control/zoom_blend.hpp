#pragma once
// The zoom blend shared by the view zoom and the orbit camera: 30 deg fully zoomed, 60 deg normal.
#include <algorithm>

namespace zoom_blend {

inline constexpr float kZoomedFov = 30.0f;  // deg
inline constexpr float kFovSpan = 30.0f;    // deg added at blend 1

// One frame: toward 0 while zoomed, toward 1 otherwise, a full transition taking `speed` seconds
// (0 or less: at once).
inline float step(float t, bool zoomed, float dt, float speed) {
  const float move = speed > 0 ? dt / speed : 1.0f;
  return std::clamp(zoomed ? t - move : t + move, 0.0f, 1.0f);
}

inline float fieldOfView(float t) { return kZoomedFov + kFovSpan * t; }

}  // namespace zoom_blend
