/*
 * Turns the bound radar's state into symbol positions and captions on the scope.
 * RadarScreenInitialize has to run first: it sizes the icon pools and derives the scale that
 * pointOf applies to radar records. Each update then rewrites the captions and fills either the
 * track symbol, in STT, or the sweep line, target icons and designator. Noise icons are refreshed
 * in both cases. The scale is taken from the configuration at binding time, so a later change of
 * maximum angle or range needs a new binding.
 */
#include "game/hud/radar_screen.hpp"

#include <algorithm>

#include "game/battle/number_text.hpp"
#include "game/hud/hud_text.hpp"
#include "game/sensors/easy_radar.hpp"

namespace {

const char* modeName(RadarConfig::RadarMode m) {
  using M = RadarConfig::RadarMode;
  switch (m) {
    case M::SRC: return "SRC";
    case M::TWS: return "TWS";
    case M::ACM: return "ACM";
    case M::ACQ: return "ACQ";
    case M::STT: return "STT";
    case M::NON: return "NON";
  }
  return "NON";
}

}  // namespace

void RadarScreen::RadarScreenInitialize(EasyRadar* radar, ab::Vec2 size) {
  radarObject = radar;
  uiRadarScreenTargetIcons.clear();
  uiRadarScreenNoiseIcons.assign(kNoiseSymbols, Symbol{});
  uiRadarScreenTrackModeTargetIcon = Symbol{};
  uiRadarScreenTdcIcon = Symbol{};
  radarAngleRange = size;
  scanAnimStep = -size.x / 2;
  // Without a radar the symbols are already reset, and update does nothing because radarObject is
  // null.
  if (!radar) return;
  const RadarConfig& c = radar->cfg();
  // The clamp matters because a negative count cast to size_t would ask for a huge list.
  uiRadarScreenTargetIcons.assign(static_cast<size_t>(std::max(0, c.maxScanModeTarget)), Symbol{});
  // The full scope width spans maxAngle.x: 200 units for 100 degrees give 2 units per degree. A
  // zero angle gives scale 0 instead of a division by zero.
  const float perDegree = c.maxAngle.x > 0 ? size.x / c.maxAngle.x : 0;
  radarScanAnimSpeed = perDegree * c.scanSpeed;
  radarAngleRatio = {perDegree, c.maxDetectionDistance > 0 ? size.y / c.maxDetectionDistance : 0};
}

ab::Vec2 RadarScreen::pointOf(ab::Vec2 targetAngle, float ahead) const {
  // Range 0 lies on the bottom edge. With a height of 200 and a maximum of 40000 m, a unit 10000 m
  // ahead lands at 50 - 100 = -50.
  return {-targetAngle.y * radarAngleRatio.x, ahead * radarAngleRatio.y - radarAngleRange.y / 2};
}

void RadarScreen::update(float dt) {
  if (!radarObject) return;
  const EasyRadar& r = *radarObject;
  const RadarConfig& c = r.cfg();
  const ab::Vec2 window = r.selectScanAngle();
  uiRadarModeText = modeName(r.selectRadarMode);
  uiRadarScanRangeText = hud::fixed(c.maxDetectionDistance / 1000.0, 0);
  uiRadarScanAngleText = numberText(window.x) + " X " + numberText(window.y);

  trackMode = r.selectRadarMode == RadarConfig::RadarMode::STT;
  if (trackMode) {
    const ab::Vec2 p = pointOf(r.radarTrackTargetInfo.targetAngle, r.radarTrackTargetInfo.refPosition.z);
    uiRadarScreenTrackLine = p.x;
    uiRadarScreenTrackModeTargetIcon = {p, true};
  } else {
    const float s = static_cast<float>(r.radarScanSign);
    // Half the scan window's width in scope units: a 60 degree window out of 120 on a 200 unit
    // scope gives 50.
    const float q = (c.maxAngle.x > 0 ? window.x / c.maxAngle.x : 0) * radarAngleRange.x / 2;
    const float sweep = r.radarScanCycleTime();
    const float t = sweep > 0 ? std::clamp(r.radarScanCycle / sweep, 0.0f, 1.0f) : 0.0f;
    // Runs from s * q to -s * q as t goes from 0 to 1. With s = 1 and q = 50, t = 0.25 puts the
    // line at 25; a negative sign sweeps the other way.
    scanAnimStep = s * q + (-s * q - s * q) * t;
    const size_t n = r.radarScannedTargetInfos.size();
    for (size_t i = 0; i < uiRadarScreenTargetIcons.size(); ++i) {
      Symbol& sym = uiRadarScreenTargetIcons[i];
      // Icons without a record are hidden, and records beyond the pool's size are not drawn.
      sym.shown = i < n;
      if (sym.shown)
        sym.position = pointOf(r.radarScannedTargetInfos[i].targetAngle, r.radarScannedTargetInfos[i].refPosition.z);
    }
    const ab::Vec2 goal = pointOf(r.radarTdcTarget.targetAngle, r.radarTdcTarget.refPosition.z);
    // The designator closes a share of the gap per frame: 20 % at dt = 0.02. The cap at 1 keeps a
    // frame longer than 0.1 s from overshooting the goal.
    const float k = std::min(1.0f, 10 * dt);
    uiRadarScreenTdcIcon.position = uiRadarScreenTdcIcon.position + (goal - uiRadarScreenTdcIcon.position) * k;
    uiRadarScreenTdcIcon.shown = true;
  }
  for (size_t i = 0; i < uiRadarScreenNoiseIcons.size(); ++i) {
    Symbol& sym = uiRadarScreenNoiseIcons[i];
    sym.shown = i < r.radarNoiseInfos.size();
    if (sym.shown) sym.position = {0, r.radarNoiseInfos[i].refPosition.z * radarAngleRatio.y - radarAngleRange.y / 2};
  }
}
