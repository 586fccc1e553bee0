#pragma once
// The figures of an aircraft as flown over the flat test field: top level speeds, lift-off,
// sustained and instantaneous turn, roll rate. Each is a short closed-loop flight on the probe, so
// the hangar's numbers and the roster table can be checked against what the flight model does.
#include <cmath>
#include <string_view>

#include "game/flight/flight_probe.hpp"

// A slow altitude hold through the pitch stick: the climb rate wanted follows the height error, the
// flight path follows the climb rate, with a little integral for the trim the speed factor leaves over.
struct AltitudeHold {
  float target = 0;    // m
  float integral = 0;  // stick
  float stick(const FlightSample& s);
};

// Nose elevation above the horizon and bank (right wing down positive), degrees.
float pitchAttitude(const NFM& nfm);
float bankAngle(const NFM& nfm);

struct TopSpeed {
  float speed = 0;  // m/s, settled
  float mach = 0;
  bool settled = false;  // the speed changed less than 0.5 % over the last 20 s
};

struct LiftOff {
  float distance = -1;  // m rolled from brake release; -1: never left the ground
  float seconds = 0;
};

struct Turn {
  float rate = 0;   // deg/s of the flight path
  float speed = 0;  // m/s where it was measured
  float load = 0;   // g
};

struct FlightFigures {
  TopSpeed seaLevel;  // at kSeaLevelAltitude
  TopSpeed high;      // at kHighAltitude
  LiftOff liftOff;    // flaps down, full throttle
  Turn sustained;     // at kTurnAltitude, full throttle, full back stick, height held
  Turn instantaneous; // best pull over kPullSpeeds at kTurnAltitude
  float rollRate = 0; // deg/s, full stick from wings level at kRollAltitude
};

// Heading change about the vertical, unwrapped.
struct HeadingMeter {  // degrees the velocity has turned about the vertical
  float heading = 0, turned = 0;
  bool started = false;
  void add(const ab::Vec3& v) {
    const float h = std::atan2(v.x, v.z) * ab::kRad2Deg;
    if (started) {
      float d = h - heading;
      d -= d > 180 ? 360 : (d < -180 ? -360 : 0);
      turned += d;
    }
    heading = h;
    started = true;
  }
};

namespace flight_figures {
inline constexpr float kSeaLevelAltitude = 200;  // m: low enough for sea level, clear of the field
inline constexpr float kHighAltitude = 12000;    // m: the hangar's second speed
inline constexpr float kTurnAltitude = 1000;     // m
inline constexpr float kRollAltitude = 3000;     // m
inline constexpr float kTopSpeedSeconds = 240;
inline constexpr float kTakeOffSeconds = 60;
// Entry speeds of the sustained turns, as fractions of the sea-level top speed.
inline constexpr float kTurnEntrySpeeds[] = {0.45f, 0.6f, 0.75f};
// Start speeds of the pulls as fractions of the sea-level top speed.
inline constexpr float kPullSpeeds[] = {0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f};
}  // namespace flight_figures

// Each flies a fresh start of `aircraftId` on `probe`; an aircraft the probe cannot fly gives zeros.
TopSpeed measureTopSpeed(FlightProbe& probe, std::string_view aircraftId, float altitude);
LiftOff measureLiftOff(FlightProbe& probe, std::string_view aircraftId);
Turn measureSustainedTurn(FlightProbe& probe, std::string_view aircraftId);
Turn measureInstantaneousTurn(FlightProbe& probe, std::string_view aircraftId);
float measureRollRate(FlightProbe& probe, std::string_view aircraftId);
FlightFigures measureFlightFigures(FlightProbe& probe, std::string_view aircraftId);
