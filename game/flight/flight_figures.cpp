/*
 * Flies scripted manoeuvres on a FlightProbe and reduces each to a few numbers. Where the entry
 * speed depends on the aircraft, a first start only reads its authored top speed; then the inputs
 * are set and a second start places it at speed. A loop then steers, steps and samples at 50 steps
 * a second. Every successful start rebuilds the scene, so an NFM reference taken before one must
 * not be used after it.
 */
#include "game/flight/flight_figures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.hpp"

using namespace flight_figures;

float AltitudeHold::stick(const FlightSample& s) {
  const float climbWanted = std::clamp((target - s.position.y) * 0.05f, -20.0f, 20.0f);
  const float speed = std::fmax(s.speed, 1.0f);
  const float error = (std::asin(std::clamp(climbWanted / speed, -1.0f, 1.0f)) -
                       std::asin(std::clamp(s.velocity.y / speed, -1.0f, 1.0f))) * ab::kRad2Deg;
  // Grows per call, not per second, so the gain assumes one call per fixed step. A steady error of
  // 1 degree needs 5000 calls, 100 s, to reach the 0.5 limit, which leaves half the stick to the
  // proportional part.
  integral = std::clamp(integral + error * 0.0001f, -0.5f, 0.5f);
  return std::clamp(error * 0.02f + integral, -1.0f, 1.0f);
}

float pitchAttitude(const NFM& nfm) {
  const ab::Vec3 f = nfm.rig->rotation() * ab::Vec3::forward();
  // Rounding can push f.y slightly past 1, where asin would return NaN; the clamp prevents that.
  return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * ab::kRad2Deg;
}

float bankAngle(const NFM& nfm) {
  // The result stays within 90 degrees either way, so a bank of 120 reads as 60. The turn below
  // commands at most 85 and stays under that fold.
  return std::asin(std::clamp(-(nfm.rig->rotation() * ab::Vec3::right()).y, -1.0f, 1.0f)) * ab::kRad2Deg;
}

namespace {

constexpr int kStepsPerSecond = 50;
const ab::Vec3 kGravity{0, -9.81f, 0};

ProbeInputs fullThrottle() {
  ProbeInputs in;
  in.throttle = 1;
  in.trim = NFM::TrimMode::onlyPitchTrim;
  return in;
}

// The authored top level speed at sea level, the scale every manoeuvre's start speed is taken from.
float authoredSeaLevelSpeed(FlightProbe& probe, std::string_view id) {
  if (!probe.start(id, {})) return 0;
  return probe.aircraft()->maxLevelFlightSpeed.x;
}

}  // namespace

TopSpeed measureTopSpeed(FlightProbe& probe, std::string_view id, float altitude) {
  if (!probe.start(id, {})) return {};
  const ab::Vec2 authored = probe.aircraft()->maxLevelFlightSpeed;
  const float t = std::clamp(altitude / kHighAltitude, 0.0f, 1.0f);
  // Starting near the expected speed shortens the settling. With authored speeds of 300 and 600
  // m/s, an altitude of 200 m gives t = 1/60 and a guess of 305 m/s.
  const float guess = authored.x + (authored.y - authored.x) * t;
  ProbeInputs in = fullThrottle();
  probe.setInputs(in);
  if (!probe.start(id, {.alt = altitude, .speed = guess})) return {};
  AltitudeHold hold{altitude};
  const int steps = int(kTopSpeedSeconds * kStepsPerSecond);
  float speedBefore = 0;
  for (int i = 0; i < steps; ++i) {
    in.stick.x = hold.stick(probe.sample());
    probe.setInputs(in);
    probe.step();
    // Of 12000 steps this catches number 11000, about 20 s before the end, for the settled test
    // below. At 300 m/s the speed may then differ by less than 1.5 m/s.
    if (i == steps - 20 * kStepsPerSecond) speedBefore = probe.sample().speed;
  }
  const FlightSample end = probe.sample();
  return {end.speed, end.mach, std::fabs(end.speed - speedBefore) < 0.005f * end.speed};
}

LiftOff measureLiftOff(FlightProbe& probe, std::string_view id) {
  ProbeInputs in = fullThrottle();
  in.flap = 1;
  in.gear = true;
  probe.setInputs(in);
  if (!probe.start(id, {.onGround = true})) return {};
  NFM& nfm = *probe.aircraft();
  const ab::Vec3 origin = probe.sample().position;
  const float rotateAt = nfm.flapLimitSpeed * 0.7f;
  LiftOff out;
  for (int i = 0; i < int(kTakeOffSeconds * kStepsPerSecond); ++i) {
    const FlightSample s = probe.sample();
    // Pull to 10 degrees of pitch once fast enough, then let the trim hold the attitude.
    in.stick.x = s.ias > rotateAt && pitchAttitude(nfm) < 10 ? 0.6f : 0.0f;
    probe.setInputs(in);
    probe.step();
    const FlightSample now = probe.sample();
    // OnAir alone is not enough, since a bounce also lifts all wheels for a moment; the extra
    // metre of height filters that out.
    if (now.state == NFM::FlightModelState::OnAir && now.position.y - origin.y > 1) {
      out.distance = distance(now.position, origin);
      out.seconds = now.t;
      break;
    }
  }
  return out;
}

namespace {

// Needs an id that has already started successfully, because the result of start() is not checked
// before the aircraft is dereferenced.
Turn sustainedTurnFrom(FlightProbe& probe, std::string_view id, float startSpeed) {
  ProbeInputs in = fullThrottle();
  probe.setInputs(in);
  probe.start(id, {.alt = kTurnAltitude, .speed = startSpeed});
  NFM& nfm = *probe.aircraft();
  float bank = 45;  // deg, right wing down: adjusted so that the height holds
  HeadingMeter meter;
  Turn out;
  constexpr int kSettle = 60 * kStepsPerSecond, kMeasure = 30 * kStepsPerSecond;
  float load = 0;
  for (int i = 0; i < kSettle + kMeasure; ++i) {
    const FlightSample s = probe.sample();
    const float climbWanted = std::clamp((kTurnAltitude - s.position.y) * 0.05f, -20.0f, 20.0f);
    // Back stick stays full, so height is held through bank alone: climbing faster than wanted
    // adds bank, which tilts lift away from the vertical. An excess of 10 m/s adds 0.1 degrees per
    // step.
    bank = std::clamp(bank + (s.velocity.y - climbWanted) * 0.01f, 20.0f, 85.0f);
    in.stick = {1, 0, std::clamp((bank - bankAngle(nfm)) * 0.02f, -1.0f, 1.0f)};
    probe.setInputs(in);
    probe.step();
    // The first 60 s let speed and bank settle; only the last 30 s count towards rate and load.
    if (i >= kSettle) {
      meter.add(probe.sample().velocity);
      load += probe.sample().gForce.y;
    }
  }
  out.rate = std::fabs(meter.turned) / (kMeasure / float(kStepsPerSecond));
  out.speed = probe.sample().speed;
  out.load = load / kMeasure;
  return out;
}

}  // namespace

Turn measureSustainedTurn(FlightProbe& probe, std::string_view id) {
  const float top = authoredSeaLevelSpeed(probe, id);
  if (top <= 0) return {};
  // A hard turn can settle on either side of the drag curve; the figure is the better one.
  Turn best;
  for (float fraction : kTurnEntrySpeeds) {
    const Turn t = sustainedTurnFrom(probe, id, top * fraction);
    if (t.rate > best.rate) best = t;
  }
  return best;
}

Turn measureInstantaneousTurn(FlightProbe& probe, std::string_view id) {
  const float top = authoredSeaLevelSpeed(probe, id);
  if (top <= 0) return {};
  Turn best;
  constexpr int kWindow = 5;  // steps the rate is taken over
  const float dt = float(kWindow) / kStepsPerSecond;
  for (float fraction : kPullSpeeds) {
    ProbeInputs in = fullThrottle();
    in.stick.x = 1;
    probe.setInputs(in);
    probe.start(id, {.alt = kTurnAltitude, .speed = top * fraction});
    ab::Vec3 history[kWindow + 1];
    for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
      probe.step();
      const FlightSample s = probe.sample();
      for (int k = 0; k < kWindow; ++k) history[k] = history[k + 1];
      history[kWindow] = s.velocity;
      // Six velocities span five steps, 0.1 s. The buffer is first full at i = 5, and an earlier
      // pass would read zero vectors.
      if (i < kWindow) continue;
      // The turn the wing makes: the acceleration across the path without gravity's share, so a
      // pull-up and a level turn compare.
      const ab::Vec3 mean = (history[0] + history[kWindow]) * 0.5f;
      const float v = mean.length();
      if (v < 1) continue;
      const ab::Vec3 along = mean * (1 / v);
      const ab::Vec3 accel = (history[kWindow] - history[0]) * (1 / dt) - kGravity;
      const ab::Vec3 across = accel - along * dot(accel, along);
      // Acceleration across the path divided by speed is the turn rate in radians: 60 m/s² at 200
      // m/s is 0.3 rad/s, about 17 deg/s.
      const float rate = across.length() / v * ab::kRad2Deg;
      if (rate > best.rate) best = {rate, s.speed, s.gForce.y};
    }
  }
  return best;
}

float measureRollRate(FlightProbe& probe, std::string_view id) {
  const float top = authoredSeaLevelSpeed(probe, id);
  if (top <= 0) return 0;
  ProbeInputs in = fullThrottle();
  in.stick.z = 1;
  probe.setInputs(in);
  probe.start(id, {.alt = kRollAltitude, .speed = top * 0.6f});
  NFM& nfm = *probe.aircraft();
  float best = 0;
  for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
    probe.step();
    const ab::Vec3 forward = nfm.rig->rotation() * ab::Vec3::forward();
    // Projecting on the nose axis leaves out pitch and yaw rates, and the absolute value makes the
    // roll direction irrelevant.
    best = std::max(best, std::fabs(dot(nfm.rig->angularVelocity(), forward)) * ab::kRad2Deg);
  }
  return best;
}

FlightFigures measureFlightFigures(FlightProbe& probe, std::string_view id) {
  FlightFigures f;
  f.seaLevel = measureTopSpeed(probe, id, kSeaLevelAltitude);
  f.high = measureTopSpeed(probe, id, kHighAltitude);
  f.liftOff = measureLiftOff(probe, id);
  f.sustained = measureSustainedTurn(probe, id);
  f.instantaneous = measureInstantaneousTurn(probe, id);
  f.rollRate = measureRollRate(probe, id);
  return f;
}
