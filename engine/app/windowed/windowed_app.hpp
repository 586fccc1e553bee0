#pragma once
// The windowed game loop: window and GL context, then per frame the input pump, the engine's
// frame (scene, drawing, interface), the swap and the frame cap. Also screenshots for tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"

namespace ab {

class Engine;

// A left click injected at a screen pixel (origin top-left, as in the screenshot) on a frame.
struct InjectedClick {
  Vec2 pixel;
  int frame = 1;  // 1 is the first frame
};

// A key pressed on a frame and released on the next.
struct InjectedKey {
  std::string name;  // a key name of Input ("T", "F12", "LeftShift")
  int frame = 1;
};

// Relative mouse motion on a frame (px, y up), as a locked cursor gives it.
struct InjectedMotion {
  Vec2 delta;
  int frame = 1;
};

// A finger down on a pixel (origin top-left) on a frame, lifted on the next.
struct InjectedTouch {
  Vec2 pixel;
  int frame = 1;
};

// The window resized to a client size (px) on a frame, as by dragging its edge.
struct InjectedResize {
  int width = 0, height = 0;
  int frame = 1;
};

struct WindowedOptions {
  int width = 1280;   // px
  int height = 720;   // px
  std::string screenshotPath;  // when set: draw `frames` frames, write the PNG, return
  int frames = 60;
  // When above 0: return once this much simulated time has been stepped (writing the screenshot
  // then, if one is asked for and `frames` has not come first).
  double simulatedSeconds = 0;
  std::vector<InjectedClick> clicks;
  std::vector<InjectedKey> keys;
  std::vector<InjectedMotion> motions;
  std::vector<InjectedTouch> touches;
  std::vector<InjectedResize> resizes;
  // Called once the window is open and the engine's services are all there, before the first frame.
  std::function<void(Engine&)> servicesReady;
  // F12 writes a PNG here (created on first use) and logs its path; empty: F12 does nothing.
  std::string screenshotDir;
};

// "afterburn-YYYYMMDD-HHMMSS-mmm.png" of a moment, local time.
std::string screenshotFileName(long long unixMillis);

// Installs the engine services (installServices with a sound device) unless they are already
// there, once the window is open. Runs until the window closes or the engine asks to quit. Returns the process exit code:
// 0 on a clean close or a written screenshot, 1 when no window opens (the reason in `error`),
// 3 when the PNG cannot be written.
int runWindowed(Engine& engine, const WindowedOptions& options, std::string* error = nullptr);

}  // namespace ab
