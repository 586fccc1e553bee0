#pragma once
// Flies a FlightProbe's aircraft under their own controllers: the player's path steering to a
// fixed world point (the input layer's aim point stands still), with the gun trigger held or
// not. The flight command's --aim and --fire, the steering tests and the benchmarks use it.
#include <cstddef>

#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"

class FlightProbe;
class PlayerAim;
class bot_controls;

class AimProbe {
 public:
  // Installs itself on `probe`; set the aim and the trigger before probe.start().
  explicit AimProbe(FlightProbe& probe);

  void aimAt(const ab::Vec3& point);
  void setFire(bool on) { fire_ = on; }
  // Controllers steer as the player's aircraft (true) or as bots holding their commands (false).
  void setPlayer(bool on) { player_ = on; }

  bot_controls* controller(size_t i = 0) const;
  // Degrees between the aircraft's nose and the aim point.
  float noseAngle(size_t i = 0) const;
  const ab::Vec3& aim() const { return aim_; }

 private:
  FlightProbe& probe_;
  ab::Vec3 aim_;
  bool fire_ = false;
  bool player_ = true;
  ab::Ref<PlayerAim> published_;
};
