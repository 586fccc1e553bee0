#pragma once
// Engine service for quality, vertical sync, the frame-rate cap and the screen size.
// Headless it only records the values (and logs each change); the window applies them.
#include <cstdint>

namespace ab {

inline constexpr int kMinQualityLevel = 0;
inline constexpr int kMaxQualityLevel = 5;
inline constexpr int kDefaultQualityLevel = 3;
inline constexpr int kDefaultScreenWidth = 1280;  // px, also the headless screen
inline constexpr int kDefaultScreenHeight = 720;  // px

// What a quality level switches. Lower levels draw less.
struct QualityDetail {
  float terrainLodDistance = 2000;  // m, distance at which a terrain chunk drops one level of detail
  int terrainMaxLod = 3;            // coarsest level (each level halves the vertex rows)
  float particleBudget = 1;         // share of each particle system's max particles that may live
  int meshSegments = 16;            // around-the-axis segments for parametric meshes built by the game
  bool clouds = true;               // the cloud layer is drawn
  float drawDistance = 30000;       // m, far limit of terrain chunks and fog end
  // Sizes on screen are taken as this share of what they are when a mesh picks its level of
  // detail: below 1 coarser levels take over nearer the camera.
  float meshLodScale = 1;
  float trailSpacing = 1;           // multiplies a trail's distance between points: fewer segments
  bool simpleSky = false;           // a gradient dome coloured per vertex: no sun, no clouds
};

// The table for one level; levels outside 0..5 are clamped.
const QualityDetail& qualityDetail(int level);

class RenderSettings {
 public:
  int qualityLevel() const { return quality_; }
  // Clamped to 0..5. `applyExpensiveChanges` is accepted for the game's call shape; every change applies.
  void setQualityLevel(int level, bool applyExpensiveChanges = true);
  const QualityDetail& detail() const { return qualityDetail(quality_); }

  // 0: no vertical sync; 1: every vertical blank; 2: every second one.
  int vSyncCount() const { return vSync_; }
  void setVSyncCount(int count);
  // Frames per second when vertical sync is off; 0 or less means uncapped.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps);

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The window reports its drawable size here; headless keeps 1280×720 unless told otherwise.
  void setScreenSize(int width, int height);

  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);

  // Bumped on every change, so the window can apply settings only when they moved.
  uint64_t revision() const { return revision_; }

  // Whether anything draws this engine's frames (the window, a renderer benchmark). Headless
  // nothing does, so work that only feeds pictures or sound may be left out. Set it before the
  // scene is built: components look once, when they start.
  bool framesDrawn() const { return framesDrawn_; }
  void setFramesDrawn(bool on) { framesDrawn_ = on; }

 private:
  int quality_ = kDefaultQualityLevel;
  int vSync_ = 1;
  int targetFrameRate_ = 60;
  int width_ = kDefaultScreenWidth;
  int height_ = kDefaultScreenHeight;
  bool fullscreen_ = false;
  bool framesDrawn_ = false;
  uint64_t revision_ = 0;
};

}  // namespace ab
