// Modes, windows, the sweep timer and the operator's switches of the radar.
#include "game/sensors/easy_radar.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/unit_health.hpp"

using Mode = RadarConfig::RadarMode;

namespace {
const RadarConfig kDefaultSet;
}

const RadarConfig& EasyRadar::cfg() const { return config ? *config : kDefaultSet; }

boom_f* EasyRadar::trackedUnit() const { return radarTrackTargetInfo.targetGameObject.get(); }

// STT and TWS have no window of their own and use the first search window, as does SRC when its
// index is outside the list.
ab::Vec2 EasyRadar::selectScanAngle() const {
  const RadarConfig& c = cfg();
  switch (selectRadarMode) {
    case Mode::ACQ: return c.acqModeAngle;
    case Mode::ACM: return c.acmModeAngle;
    case Mode::SRC:
      // The index is a field that content can set and the list's length is authored separately, so
      // both ends are checked.
      if (radarSelectScanAngleIndex >= 0 && radarSelectScanAngleIndex < static_cast<int>(c.scanModeAngles.size()))
        return c.scanModeAngles[static_cast<size_t>(radarSelectScanAngleIndex)];
      break;
    default: break;
  }
  return c.scanModeAngles.empty() ? ab::Vec2{} : c.scanModeAngles.front();
}

// Seconds until the next sweep, from the window's width alone: 120 deg at 60 deg/s gives 2 s. A
// speed of zero or less gives 0, so fixedUpdate scans on every step outside STT.
float EasyRadar::radarScanCycleTime() const {
  const float speed = cfg().scanSpeed;
  return speed > 0 ? selectScanAngle().x / speed : 0;
}

float EasyRadar::radarRealMaxDetectionDistance() const {
  const float maxD = cfg().maxDetectionDistance;
  float sum = 0;
  // SampleNoise stores only the rays that hit, so a slot without an entry counts as full range and
  // an empty list gives maxD.
  for (size_t i = 0; i < kNoiseRays; ++i)
    sum += i < radarNoiseInfos.size() ? std::min(maxD, radarNoiseInfos[i].refPosition.length() / 100) : maxD;
  return sum / kNoiseRays;
}

void EasyRadar::SwitchRadarMode(RadarMode rm) {
  Mode next = rm;
  if (rm == Mode::NON) {
    const auto& modes = cfg().modes;
    if (modes.empty()) return;
    // With the default list SRC, ACM, STT, index 0 steps to ACM, then STT, then wraps to SRC. A
    // mode asked for by name leaves the index where it was.
    radarSelectRadarModeIndex = radarSelectRadarModeIndex + 1 >= static_cast<int>(modes.size()) ? 0 : radarSelectRadarModeIndex + 1;
    next = modes[static_cast<size_t>(radarSelectRadarModeIndex)];
  }
  // This also runs when STT is asked for again: the track is cleared, and the next fixed step
  // finds no unit and falls back to SRC.
  if (selectRadarMode == Mode::STT) radarTrackTargetInfo = {};
  selectRadarMode = next;
}

void EasyRadar::SwitchRadarLockAction() {
  // Called during STT, this also ends the track, because SwitchRadarMode clears it.
  if (cfg().modeWhenLock != Mode::NON) SwitchRadarMode(cfg().modeWhenLock);
  // The angles stay: they centre the acquisition window.
  radarTdcTarget.targetGameObject.reset();
}

void EasyRadar::SwitchRadarTdcTarget() {
  const int n = static_cast<int>(radarScannedTargetInfos.size());
  // Scans refill the list, so an index past the new end goes back to 0. On an empty list the
  // previous target stays selected.
  radarTdcTargetSelectIndex = radarTdcTargetSelectIndex + 1 >= n ? 0 : radarTdcTargetSelectIndex + 1;
  if (n > 0) radarTdcTarget = radarScannedTargetInfos[static_cast<size_t>(radarTdcTargetSelectIndex)];
}

void EasyRadar::SwitchRadarScanAngle() {
  const int n = static_cast<int>(cfg().scanModeAngles.size());
  radarSelectScanAngleIndex = radarSelectScanAngleIndex + 1 >= n ? 0 : radarSelectScanAngleIndex + 1;
}

void EasyRadar::start() {
  unitBase = getComponent<boom_f>();
  radarTdcTarget = {};
  radarNoiseInfos.clear();
  radarNoiseInfos.reserve(kNoiseRays);
}

void EasyRadar::fixedUpdate() {
  if (selectRadarMode == Mode::STT) {
    RadarTargetInfo copy = radarTrackTargetInfo;
    if (TrackUpdate(copy)) {
      radarTrackTargetInfo = copy;
    } else {
      // The scan timer stood still during STT, so what was left of it must run out before the
      // first search sweep.
      selectRadarMode = Mode::SRC;
      radarTrackTargetInfo = {};
    }
    return;
  }
  if (radarScanCycle > 0) {
    radarScanCycle -= time().fixedDeltaTime;
    return;
  }
  if (selectRadarMode == Mode::ACQ)
    Scan(radarTdcTarget.targetAngle, RadarCycleAction::Lock);
  else if (selectRadarMode == Mode::ACM)
    Scan({0, 0}, RadarCycleAction::Lock);
  else
    Scan({0, 0}, RadarCycleAction::Scan);
  // Read after Scan, which may have changed the mode: an ACQ scan that locks nothing is back in
  // SRC here and waits for the wide window's time.
  radarScanCycle = radarScanCycleTime();
  radarScanSign = -radarScanSign;
}

ab::PhysicsWorld* EasyRadar::physics() const { return scene().findSystem<ab::PhysicsWorld>(); }
