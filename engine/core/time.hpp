#pragma once
#include <cstdint>

namespace ab {

inline constexpr float kFixedStep = 0.02f;      // s
inline constexpr int kMaxFixedStepsPerFrame = 8;

struct Time {
  float deltaTime = 0;          // this frame, scaled (the fixed step inside fixed hooks)
  float unscaledDeltaTime = 0;  // this frame, real
  float fixedDeltaTime = kFixedStep;
  float timeScale = 1;
  double time = 0;              // since scene start, scaled; the step's time inside fixed hooks
  double fixedTime = 0;
  double realTime = 0;          // since engine start, unscaled
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace ab
