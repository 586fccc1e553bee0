#pragma once
// `LazyClouds`: hands the cloud layer's tuning to the shaders every frame as global parameters
// ("ls_time" and the other "ls_*"); the cloud shader reads them.
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

class LazyClouds : public ab::Component {
 public:
  static constexpr float kTimeRate = 0.25f;  // "ls_time" per second of game time at scale 1

  float LS_CloudTimeScale = 2;
  float LS_CloudScale = 4;
  float LS_CloudScattering = 0.6f;
  float LS_CloudIntensity = 4;
  float LS_CloudSharpness = 0.75f;
  float LS_CloudThickness = 1;
  float LS_ShadowScale = 0.75f;
  float LS_DistScale = 10;
  ab::Vec3 LS_CloudColor{1, 0.9f, 0.95f};

  // Sets the nine parameters for `gameTime` seconds since the scene started.
  void apply(double gameTime) const;

 protected:
  void update() override;
};
