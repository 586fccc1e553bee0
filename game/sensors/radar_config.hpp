#pragma once
// The authored description of a radar set: range, modes, windows, sweep speed, gimbal limits.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/layer_mask.hpp"
#include "engine/math/vec.hpp"

class RadarConfig {
 public:
  // NON passed to a mode switch means "the next mode of the list"; as modeWhenLock it means
  // that the lock action changes no mode.
  enum class RadarMode : int32_t { SRC = 0, TWS = 1, ACM = 2, ACQ = 3, STT = 4, NON = 5 };
  enum class RadarDetectionType : int32_t { ToAir = 0, ToGround = 1 };
  enum class RadarFilterMode : int32_t { Pulse = 0, PD = 1 };

  std::string model = "APQ-72";
  float maxDetectionDistance = 80000;  // m; also the scope's range scale
  std::vector<RadarMode> modes{RadarMode::SRC, RadarMode::ACM, RadarMode::STT};
  RadarDetectionType radarDetectionType = RadarDetectionType::ToAir;
  RadarMode modeWhenLock = RadarMode::ACQ;
  float scanSpeed = 60;  // deg/s
  std::vector<ab::Vec2> scanModeAngles{{120, 12}, {60, 12}, {20, 12}};  // search windows (width, height), deg
  int maxScanModeTarget = 20;
  ab::Vec2 acmModeAngle{13, 12};
  ab::Vec2 acqModeAngle{7, 12};
  ab::Vec2 maxAngle{120, 60};  // gimbal limits (total width, total height), deg
  ab::LayerMask physicsScanLayer;
};
