#pragma once
// How fast the windowed loop may draw: the display's vertical sync paces it when that is in
// effect; otherwise the loop sleeps to the target frame rate, so a driver that refuses vsync
// (software GL) does not spin every core. A hidden or minimised window draws slowly whatever
// is asked.
namespace ab {

inline constexpr int kHiddenFrameRate = 10;       // frames per second while nobody can see them
inline constexpr int kFallbackFrameRate = 60;     // frames per second when no target is set

struct FramePacingInput {
  int vsyncInEffect = 0;    // the swap interval the driver accepted (0 when it refused or none was asked)
  int targetFrameRate = 0;  // frames per second; 0 or less: none set
  bool hidden = false;      // minimised or hidden
  bool screenshot = false;  // screenshots run as fast as they can, frame for frame the same
};

// Frames per second to sleep to after each frame; 0: do not sleep.
int frameCapRate(const FramePacingInput& in);

}  // namespace ab
