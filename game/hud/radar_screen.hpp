#pragma once
// `RadarScreen`: the player's radar as a B-scope, bearing across and range up, in scope units
// with (0, 0) at the scope's centre. It keeps the sweep line and the designator between frames;
// the HUD draws what it holds.
#include <string>
#include <vector>

#include "engine/math/vec.hpp"

class EasyRadar;

class RadarScreen {
 public:
  static constexpr int kNoiseSymbols = 7;

  struct Symbol {
    ab::Vec2 position;
    bool shown = false;
  };

  EasyRadar* radarObject = nullptr;
  float scanAnimStep = 0;
  ab::Vec2 radarAngleRange;  // scope size (w, h) in units
  ab::Vec2 radarAngleRatio;  // units per degree of bearing, units per metre of range
  float radarScanAnimSpeed = 0;

  // Symbols as the last update left them.
  std::vector<Symbol> uiRadarScreenTargetIcons;
  std::vector<Symbol> uiRadarScreenNoiseIcons;
  Symbol uiRadarScreenTdcIcon;
  Symbol uiRadarScreenTrackModeTargetIcon;
  float uiRadarScreenTrackLine = 0;  // x of the tracked unit's bearing line
  bool trackMode = false;            // the track panel shows instead of the search panel
  std::string uiRadarModeText, uiRadarScanAngleText, uiRadarScanRangeText;

  // Binds the scope to `radar` with a scope of `size` units and resets every symbol.
  void RadarScreenInitialize(EasyRadar* radar, ab::Vec2 size);
  // One frame; nothing happens without a bound radar.
  void update(float dt);

  // Where a radar record lands on the scope.
  ab::Vec2 pointOf(ab::Vec2 targetAngle, float ahead) const;
};
