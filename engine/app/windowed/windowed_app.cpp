#include "engine/app/windowed/windowed_app.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/app/frame_pacing.hpp"
#include "engine/app/headless.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_event_pump.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {

namespace {

// Screenshots step a fixed frame time so the same command gives the same picture.
constexpr float kScreenshotFrameTime = 1.0f / 60.0f;  // s
constexpr float kMaxFrameTime = 0.25f;                // s, a stall is not simulated as a leap

using Clock = std::chrono::steady_clock;

class WindowedLoop : public FrameHooks {
 public:
  WindowedLoop(Engine& engine, Window& window, const WindowedOptions& options)
      : engine_(engine), window_(window), options_(options) {}

  bool init() {
    if (!renderer_.init()) return false;
    if (auto* ui = engine_.service<UiSystem>()) {
      if (!uiRenderer_.init(window_.sdlWindow(), window_.glContext(), *ui))
        log::warn("render: the interface will not be drawn");
    }
    applySettings();
    return true;
  }

  int run() {
    engine_.setFrameHooks(this);
    auto last = Clock::now();
    int status = 0;
    while (!quit_ && !engine_.quitRequested()) {
      auto frameStart = Clock::now();
      float dt = screenshotMode() ? kScreenshotFrameTime
                                  : std::min(std::chrono::duration<float>(frameStart - last).count(), kMaxFrameTime);
      last = frameStart;
      ++frame_;
      engine_.runFrame(dt);
      const bool timeUp = options_.simulatedSeconds > 0 && simulatedTime() >= options_.simulatedSeconds;
      if (screenshotMode() && (frame_ >= options_.frames || timeUp)) {
        status = writeScreenshot();
        break;
      }
      if (timeUp) break;
      if (playerShotPending_) {
        playerShotPending_ = false;
        writePlayerScreenshot();
      }
      window_.swap();
      capFrameRate(frameStart);
    }
    engine_.setFrameHooks(nullptr);
    uiRenderer_.shutdown();
    return status;
  }

  void beginFrame(float /*dt*/) override {
    Input* input = engine_.service<Input>();
    Input& in = input ? *input : fallbackInput_;
    for (const InjectedResize& r : options_.resizes)
      if (r.frame == frame_) window_.setSize(r.width, r.height);
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    PumpResult pumped = SdlEventPump::pump(in, w, h, [this](const void* e) {
      if (uiRenderer_.ready()) uiRenderer_.processEvent(e);
    });
    if (pumped.quit) quit_ = true;
    // A screenshot run is driven by its injected input alone: another window opening on the same
    // display (tests run side by side) must not pause the battle behind it.
    if (pumped.focusLost && !screenshotMode()) in.setWindowFocus(false);
    if (pumped.focusGained && !screenshotMode()) in.setWindowFocus(true);
    for (const InjectedClick& c : options_.clicks)
      if (c.frame == frame_) in.click({c.pixel.x, float(h) - c.pixel.y});
    for (const InjectedKey& k : options_.keys) {
      auto key = keyFromName(k.name);
      if (!key) continue;
      if (k.frame == frame_) in.pressKey(*key);
      if (k.frame + 1 == frame_) in.releaseKey(*key);
    }
    for (size_t i = 0; i < options_.touches.size(); ++i) {
      const InjectedTouch& t = options_.touches[i];
      const int finger = 1000 + static_cast<int>(i);  // clear of real finger ids
      if (t.frame == frame_) in.touchDown(finger, {t.pixel.x, float(h) - t.pixel.y});
      if (t.frame + 1 == frame_) in.touchUp(finger);
    }
    for (const InjectedMotion& m : options_.motions)
      if (m.frame == frame_) in.addMouseMotion(m.delta);
    in.newFrame();
    if (in.getKeyDown(Key::F12) && !options_.screenshotDir.empty()) playerShotPending_ = true;
    if ((in.getKey(Key::LeftAlt) || in.getKey(Key::RightAlt)) && in.getKeyDown(Key::Return)) {
      if (auto* s = engine_.service<RenderSettings>()) s->setFullscreen(!window_.fullscreen());
    }
    applySettings();
    if (auto* s = engine_.service<RenderSettings>()) s->setScreenSize(window_.drawableWidth(), window_.drawableHeight());
    if (auto* ui = engine_.service<UiSystem>()) {
      ui->setScreenSize({float(window_.drawableWidth()), float(window_.drawableHeight())});
      ui->beginFrame(&in);
    }
    if (uiRenderer_.ready()) uiRenderer_.newFrame();
  }

  void draw(Scene& scene) override { renderer_.render(scene, window_.drawableWidth(), window_.drawableHeight()); }

  void gui(Scene&) override {
    if (uiRenderer_.ready()) uiRenderer_.render();
  }

 private:
  bool screenshotMode() const { return !options_.screenshotPath.empty(); }
  // Steps are counted, not summed (a float sum of 0.02 s falls behind a whole step within
  // minutes), and half a step of slack keeps 0.02f's rounding from adding one.
  double simulatedTime() const {
    const Time& t = engine_.time();
    return (double(t.fixedStepCount) + 0.5) * double(t.fixedDeltaTime);
  }

  void applySettings() {
    auto* s = engine_.service<RenderSettings>();
    if (!s || s->revision() == appliedRevision_) return;
    appliedRevision_ = s->revision();
    if (s->fullscreen() != window_.fullscreen()) window_.setFullscreen(s->fullscreen());
    // Screenshots never wait for the display.
    int vsync = screenshotMode() ? 0 : s->vSyncCount();
    if (vsync != appliedVSync_) {
      // Some drivers refuse to change the interval at all; only a sync asked for and missing matters.
      const bool accepted = window_.setVSync(vsync);
      if (!accepted && vsync > 0) log::warn("render: vertical sync " + std::to_string(vsync) + " is not available");
      appliedVSync_ = vsync;
      vsyncInEffect_ = accepted ? vsync : window_.vSync();
    }
  }

  // Without a vsync in effect nothing else would keep the loop from spinning a core flat out.
  void capFrameRate(Clock::time_point frameStart) {
    const auto* s = engine_.service<RenderSettings>();
    const int rate = frameCapRate({.vsyncInEffect = vsyncInEffect_,
                                   .targetFrameRate = s ? s->targetFrameRate() : 0,
                                   .hidden = window_.hidden(),
                                   .screenshot = screenshotMode()});
    if (rate <= 0) return;
    auto budget = std::chrono::duration<double>(1.0 / rate);
    auto end = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
    if (Clock::now() < end) std::this_thread::sleep_until(end);
  }

  int writeScreenshot() {
    Image img = window_.readPixels();
    if (!savePng(img, options_.screenshotPath)) {
      log::error("afterburn: cannot write the screenshot " + options_.screenshotPath);
      return 3;
    }
    log::info("afterburn: screenshot " + options_.screenshotPath + " (" + std::to_string(img.width) + "x" +
              std::to_string(img.height) + ", frame " + std::to_string(frame_) + ")");
    return 0;
  }

  // The frame just drawn, before the swap, into the screenshot folder.
  void writePlayerScreenshot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(options_.screenshotDir, ec);
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string path = (fs::path(options_.screenshotDir) / screenshotFileName(now)).string();
    if (ec || !savePng(window_.readPixels(), path)) {
      log::error("afterburn: cannot write the screenshot " + path);
      return;
    }
    log::info("afterburn: screenshot " + path);
  }

  Engine& engine_;
  Window& window_;
  const WindowedOptions& options_;
  Renderer renderer_;
  Input fallbackInput_;  // events still drain (and quit works) when no Input service is registered
  UiRenderer uiRenderer_;
  int frame_ = 0;
  bool quit_ = false;
  bool playerShotPending_ = false;
  uint64_t appliedRevision_ = ~uint64_t(0);
  int appliedVSync_ = -1;
  int vsyncInEffect_ = 0;
};

}  // namespace

std::string screenshotFileName(long long unixMillis) {
  const std::time_t secs = static_cast<std::time_t>(unixMillis / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "afterburn-%Y%m%d-%H%M%S", &local);
  char out[80];
  std::snprintf(out, sizeof out, "%s-%03d.png", buf, static_cast<int>(unixMillis % 1000));
  return out;
}

int runWindowed(Engine& engine, const WindowedOptions& options, std::string* errorOut) {
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.resizable = options.screenshotPath.empty();  // a screenshot keeps the size asked for
  std::string error;
  auto window = Window::open(wo, &error);
  if (!window) {
    if (errorOut) *errorOut = error;
    return 1;
  }
  // Only now that a window exists: no sound device is opened for a run that cannot show anything.
  if (!engine.service<RenderSettings>()) installServices(engine, true);
  if (auto* s = engine.service<RenderSettings>()) {
    s->setScreenSize(window->drawableWidth(), window->drawableHeight());
    s->setFramesDrawn(true);
  }
  if (options.servicesReady) options.servicesReady(engine);
  SdlEventPump::enableGamepads();
  WindowedLoop loop(engine, *window, options);
  if (!loop.init()) {
    if (errorOut) *errorOut = "the OpenGL programs do not build (see the log)";
    return 1;
  }
  const int status = loop.run();
  SdlEventPump::closeGamepads();
  return status;
}

}  // namespace ab
