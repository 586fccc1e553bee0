#pragma once
// What the frame-time benchmarks share: a 1280×720 window without vertical sync, and timing
// whole frames (the engine's frame, drawing, swap, and waiting for the GPU) one per iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/render_settings.hpp"

namespace benchgl {

inline constexpr int kWidth = 1280, kHeight = 720;
inline constexpr int kWarmUpFrames = 5;  // uploads happen in the first frames
inline constexpr int kOpenAttempts = 5;

// The window, with the engine told its size; null (and the benchmark skipped) without a display.
inline std::unique_ptr<ab::Window> openWindow(benchmark::State& state, ab::Engine& engine) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return nullptr;
  }
  std::string why;
  // A busy display server sometimes refuses a connection for a moment: try again before giving up.
  std::unique_ptr<ab::Window> window;
  for (int attempt = 0; attempt < kOpenAttempts && !window; ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    window = ab::Window::open({"bench", kWidth, kHeight, false}, &why);
  }
  if (!window) {
    state.SkipWithError(("no OpenGL window: " + why).c_str());
    return nullptr;
  }
  window->setVSync(0);
  // An engine with its services already installed keeps its settings (components may hold them).
  ab::RenderSettings* settings = engine.service<ab::RenderSettings>();
  if (!settings) {
    auto made = std::make_shared<ab::RenderSettings>();
    engine.setService(made);
    settings = made.get();
  }
  settings->setScreenSize(window->drawableWidth(), window->drawableHeight());
  settings->setFramesDrawn(true);
  return window;
}

class DrawHooks : public ab::FrameHooks {
 public:
  DrawHooks(ab::Renderer& r, ab::Window& w) : r_(r), w_(w) {}
  void draw(ab::Scene& s) override { r_.render(s, w_.drawableWidth(), w_.drawableHeight()); }

 private:
  ab::Renderer& r_;
  ab::Window& w_;
};

// Draws the engine's current scene; returns the mean frame time in ms.
inline double timeFrames(benchmark::State& state, ab::Engine& engine, ab::Window& window, ab::Renderer& renderer) {
  DrawHooks hooks(renderer, window);
  engine.setFrameHooks(&hooks);
  for (int i = 0; i < kWarmUpFrames; ++i) engine.runFrame(1.0f / 60), window.swap();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.runFrame(1.0f / 60);
    window.swap();
    renderer.finish();
    double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    total += dt;
  }
  engine.setFrameHooks(nullptr);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  return state.iterations() ? total * 1000 / double(state.iterations()) : 0;
}

}  // namespace benchgl
