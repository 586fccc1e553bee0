/*
 * Holds the table of quality levels and the setters that record display settings. Each setter
 * stores its value and then bumps revision_, which a reader compares with the number it saw last.
 */
#include "engine/render/render_settings.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/log.hpp"

namespace ab {

namespace {
// Level 0 suits a slow phone, 5 a desktop with a real GPU.
const std::array<QualityDetail, kMaxQualityLevel + 1> kQualityTable = {{
    {500, 4, 0.25f, 6, false, 12000, 0.3f, 4, true},
    {700, 3, 0.4f, 8, false, 16000, 0.6f, 3, true},
    {1000, 3, 0.6f, 10, true, 20000, 0.8f, 2},
    {1200, 3, 0.8f, 12, true, 25000, 1.0f, 1},
    {3000, 2, 1.0f, 16, true, 30000, 1.25f, 1},
    {4500, 2, 1.0f, 24, true, 40000, 1.5f, 1},
}};
}  // namespace

// The reference points into a constant table, so it stays valid for the whole run. Table rows that
// omit the last member get its default, simpleSky = false.
const QualityDetail& qualityDetail(int level) {
  return kQualityTable[std::clamp(level, kMinQualityLevel, kMaxQualityLevel)];
}

void RenderSettings::setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  quality_ = std::clamp(level, kMinQualityLevel, kMaxQualityLevel);
  ++revision_;
  log::info("render: quality level " + std::to_string(quality_));
}

void RenderSettings::setVSyncCount(int count) {
  // A count of 7 is stored as 4, and -1 as 0.
  vSync_ = std::clamp(count, 0, 4);
  ++revision_;
  log::info("render: vertical sync " + std::to_string(vSync_));
}

void RenderSettings::setTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  ++revision_;
  log::info("render: target frame rate " + std::to_string(fps));
}

void RenderSettings::setScreenSize(int width, int height) {
  // A zero or negative size is dropped whole: the old size and the revision both stay.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  ++revision_;
}

void RenderSettings::setFullscreen(bool on) {
  fullscreen_ = on;
  ++revision_;
}

}  // namespace ab
