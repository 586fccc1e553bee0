#pragma once
// Flight math shared by the flight model, pilots, radars, missiles, air defences and the HUD.
// Angles are degrees; vectors are in the world's left-handed, y-up frame.
#include <array>
#include <span>

#include "engine/math/vec.hpp"

namespace ab {
class Rigidbody;
}

class Mathp {
 public:
  static constexpr float kRad2Deg = 57.295776f;  // single precision of 180/pi
  static constexpr float kPi = 3.1415927f;
  // The speed of sound stops falling here; 11100 m rather than the textbook 11000.
  static constexpr float kSoundCeiling = 11100.0f;   // m
  static constexpr float kTemperatureLapse = -0.0065f;  // K per m
  static constexpr float kSeaLevelTemperature = 288.15f;  // K
  static constexpr float kGammaR = 401.8f;  // 1.4 * 287, J/(kg K)
  static constexpr float kPidClamp = 100.0f;
  static constexpr float kEasyPClamp = 10.0f;
  static constexpr float kOEasyPClamp = 100.0f;

  // Ease-in from 0, reaching +-1 at +-1, symmetric about 0.
  static float Smoothness(float inputValue);
  // Ease-out, sin(x pi/2), no sign handling.
  static float BlowSmoothness(float inputValue);
  // (-elevation, -azimuth) of a direction: for a body-frame velocity, (angle of attack, sideslip).
  static ab::Vec2 Angle(const ab::Vec3& to);
  // First-order filter; `a` is the weight of the new sample.
  static float Fof(float input, float lastOutput, float a);
  // (pitch, yaw, 0) Euler angles looking from `from` to `to`. `angle_fix` is kept for callers; it changes nothing.
  static ab::Vec3 LookATv3(const ab::Vec3& from, const ab::Vec3& to, bool angle_fix);
  // Speed of sound at an altitude, m/s, constant above kSoundCeiling. Divide a speed by it for Mach.
  static float GetMachNumberInAlt(float alt);
  // `maxnumber` is the last valid index; stepping by +-1 cycles through the list.
  static int ClampLoop(int count, int maxnumber);
  // One wrap into [-180, 180]: 180 gives -180, -180 gives 180.
  static float Anglefix(float angle);
  // One PID step with per-step gains PIDK = {P, I, D}. Returns {output, error, integral};
  // the caller passes error and integral back next step. Missing gains read as 0.
  static std::array<float, 3> PID(float value, float lasterror, float lasti, float tagert, std::span<const float> PIDK);
  // Clamped PD step; `rt_error` receives the error for the caller's next call.
  static float EasyP(float value, float tagert, float K, float& rt_error, float lasterror, float KD);
  // Clamped proportional step towards a target: add the result to the current value.
  static float OEasyP(float value, float tagert, float K);
  // How much the distance shrinks over the next second if both keep their velocities. Positive is closing.
  static float RelativeVelocity(const ab::Vec3& hostPosition, const ab::Vec3& hostVelocity,
                                const ab::Vec3& toPosition, const ab::Vec3& toVelocity);
  static float RelativeVelocity(const ab::Rigidbody& host, const ab::Rigidbody& to);
};
