/*
 * Picks the loop's sleep rate; the first matching case wins, so screenshots outrank a hidden
 * window.
 */
#include "engine/app/frame_pacing.hpp"

namespace ab {

int frameCapRate(const FramePacingInput& in) {
  if (in.screenshot) return 0;
  if (in.hidden) return kHiddenFrameRate;
  if (in.vsyncInEffect > 0) return 0;
  return in.targetFrameRate > 0 ? in.targetFrameRate : kFallbackFrameRate;
}

}  // namespace ab
