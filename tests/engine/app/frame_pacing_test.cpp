/*
 * Tabulates the frame cap chosen for combinations of vsync, target rate, hidden window and
 * screenshot mode.
 */
#include "engine/app/frame_pacing.hpp"

#include <gtest/gtest.h>

namespace ab {
namespace {

// The cap looks at the vsync the driver kept, not the one asked for: a refused sync is capped.
TEST(FramePacing, TheLoopSleepsWheneverNoVerticalSyncPacesIt) {
  // A cap of 0 means the loop does not sleep. In these cases hidden beats both vsync and the
  // target, so a target of 144 still gives kHiddenFrameRate. After that, a sync in effect gives 0,
  // a positive target is used as it is, and a zero or negative one gives kFallbackFrameRate.
  const struct {
    const char* name;
    FramePacingInput in;
    int cap;
  } cases[] = {
      {"sync asked and in effect", {.vsyncInEffect = 1, .targetFrameRate = 60}, 0},
      {"every second blank", {.vsyncInEffect = 2, .targetFrameRate = 60}, 0},
      {"sync asked but refused", {.vsyncInEffect = 0, .targetFrameRate = 60}, 60},
      {"sync off, target 144", {.vsyncInEffect = 0, .targetFrameRate = 144}, 144},
      {"sync refused, no target", {.vsyncInEffect = 0, .targetFrameRate = 0}, kFallbackFrameRate},
      {"negative target", {.vsyncInEffect = 0, .targetFrameRate = -1}, kFallbackFrameRate},
      {"minimised with sync", {.vsyncInEffect = 1, .targetFrameRate = 60, .hidden = true}, kHiddenFrameRate},
      {"minimised without sync", {.vsyncInEffect = 0, .targetFrameRate = 144, .hidden = true}, kHiddenFrameRate},
      {"screenshot", {.vsyncInEffect = 0, .targetFrameRate = 60, .screenshot = true}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(frameCapRate(c.in), c.cap) << c.name;
}

}  // namespace
}  // namespace ab
