/*
 * Stateless arithmetic for easing, direction angles, the speed of sound and controller steps. PID
 * and EasyP rely on the caller to carry the last error, and for PID the integral, between calls.
 * They take no time step, so gains tuned at one call rate act differently at another. Angle
 * negates both angles while LookATv3 negates pitch alone, so their results are not
 * interchangeable.
 */
#include "game/core/mathp.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.hpp"

namespace {
float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

float Mathp::Smoothness(float inputValue) {
  float s = inputValue >= 0 ? 1.0f : -1.0f;
  return s * (1.0f - std::cos(inputValue * kPi * 0.5f));
}

float Mathp::BlowSmoothness(float inputValue) { return std::sin(inputValue * kPi * 0.5f); }

ab::Vec2 Mathp::Angle(const ab::Vec3& to) {
  float elevation = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z));
  float azimuth = std::atan2(to.x, to.z);
  return {elevation * -kRad2Deg, azimuth * -kRad2Deg};
}

float Mathp::Fof(float input, float lastOutput, float a) { return input * a + (1.0f - a) * lastOutput; }

ab::Vec3 Mathp::LookATv3(const ab::Vec3& from, const ab::Vec3& to, bool /*angle_fix*/) {
  ab::Vec3 d = to - from;
  float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
  float yaw = std::atan2(d.x, d.z) * kRad2Deg;
  return {-Anglefix(pitch), Anglefix(yaw), 0.0f};
}

float Mathp::GetMachNumberInAlt(float alt) {
  // At the 11100 m ceiling this is 288.15 - 72.15 = 216 K, which levels the result off near 294.6
  // m/s.
  float temperature = std::min(alt, kSoundCeiling) * kTemperatureLapse + kSeaLevelTemperature;
  return std::sqrt(temperature * kGammaR);
}

int Mathp::ClampLoop(int count, int maxnumber) {
  if (count > maxnumber) return 0;
  if (count < 0) return maxnumber;
  return count;
}

float Mathp::Anglefix(float angle) {
  // One turn is removed at most: 190 becomes -170, but 560 becomes 200.
  if (angle >= 180.0f) return angle - 360.0f;
  if (angle <= -180.0f) return angle + 360.0f;
  return angle;
}

std::array<float, 3> Mathp::PID(float value, float lasterror, float lasti, float tagert, std::span<const float> PIDK) {
  auto gain = [&](size_t i) { return i < PIDK.size() ? PIDK[i] : 0.0f; };
  float e = tagert - value;
  float d = clampf((e - lasterror) * gain(2), -kPidClamp, kPidClamp);
  // The integral is kept already multiplied by its gain, and clamping it before it is returned
  // stops a lasting error from winding it up.
  float i = clampf(e * gain(1) + lasti, -kPidClamp, kPidClamp);
  float p = clampf(e * gain(0), -kPidClamp, kPidClamp);
  float out = clampf(d + (p + i), -kPidClamp, kPidClamp);
  return {out, e, i};
}

float Mathp::EasyP(float value, float tagert, float K, float& rt_error, float lasterror, float KD) {
  float e = tagert - value;
  // lasterror arrives by value, so a caller may pass the same variable for both without spoiling
  // the derivative below.
  rt_error = e;
  float p = clampf(e * K, -kEasyPClamp, kEasyPClamp);
  float d = clampf((e - lasterror) * KD, -kEasyPClamp, kEasyPClamp);
  return clampf(p + d, -kEasyPClamp, kEasyPClamp);
}

float Mathp::OEasyP(float value, float tagert, float K) {
  return clampf((tagert - value) * K, -kOEasyPClamp, kOEasyPClamp);
}

float Mathp::RelativeVelocity(const ab::Vec3& hostPosition, const ab::Vec3& hostVelocity,
                              const ab::Vec3& toPosition, const ab::Vec3& toVelocity) {
  // Units that pass each other within the second can read as opening: 100 m apart and closing
  // head-on at 300 m/s gives 100 - 200 = -100.
  float now = (hostPosition - toPosition).length();
  float next = ((hostPosition + hostVelocity) - (toPosition + toVelocity)).length();
  return now - next;
}

float Mathp::RelativeVelocity(const ab::Rigidbody& host, const ab::Rigidbody& to) {
  return RelativeVelocity(host.position(), host.velocity(), to.position(), to.velocity());
}
