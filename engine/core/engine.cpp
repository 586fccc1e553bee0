/*
 * Drives the frame: a pending scene switch, then as many fixed steps as the accumulated scaled
 * time covers, then the once-per-frame phases. loadScene() only records an index, so the running
 * scene is not replaced under its own callers.
 */
#include "engine/core/engine.hpp"

#include "engine/core/log.hpp"

namespace ab {

// An empty scene with index -1 makes scene() valid before the first load.
Engine::Engine() : scene_(std::make_unique<Scene>(*this, -1, "")) {}

// Destroyed first, while the services, declared later and so otherwise destroyed earlier, still
// exist.
Engine::~Engine() { scene_.reset(); }

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
  scenes_[index] = {std::move(name), std::move(builder)};
}

bool Engine::loadScene(int index) {
  if (!scenes_.count(index)) {
    log::warn("loadScene: no scene with index " + std::to_string(index));
    return false;
  }
  pendingScene_ = index;
  return true;
}

bool Engine::loadScene(std::string_view name) {
  for (auto& [index, entry] : scenes_)
    if (entry.name == name) return loadScene(index);
  log::warn("loadScene: no scene named '" + std::string(name) + "'");
  return false;
}

void Engine::switchScene() {
  int index = pendingScene_;
  // Cleared before the builder runs, so a loadScene() made by the builder is kept for the next
  // frame.
  pendingScene_ = -1;
  const SceneEntry& entry = scenes_.at(index);
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, index, entry.name);
  time_.time = time_.fixedTime = 0;
  sceneFrameTime_ = 0;
  accumulator_ = 0;
  log::info("scene: " + entry.name);
  if (entry.builder) entry.builder(*scene_);
}

void Engine::runFrame(float realDt) {
  if (pendingScene_ >= 0) switchScene();
  Scene& s = *scene_;
  time_.unscaledDeltaTime = realDt;
  time_.realTime += realDt;
  ++time_.frameCount;
  const float scaled = realDt * time_.timeScale;
  const float fixed = time_.fixedDeltaTime;

  if (hooks_) hooks_->beginFrame(realDt);

  // With a fixed step of 0.02, a 0.05 frame runs two steps and carries 0.01 over.
  accumulator_ += scaled;
  int steps = 0;
  // The small tolerance keeps a frame of exactly one step from losing it to rounding.
  while (accumulator_ + 1e-7 >= fixed && steps < kMaxFixedStepsPerFrame) {
    accumulator_ -= fixed;
    time_.fixedTime += fixed;
    time_.time = time_.fixedTime;
    time_.deltaTime = fixed;
    time_.inFixedStep = true;
    s.runStarts();
    s.runFixedStep(fixed);
    time_.inFixedStep = false;
    ++time_.fixedStepCount;
    ++steps;
  }
  // The tolerance can leave a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
  if (steps == kMaxFixedStepsPerFrame && accumulator_ >= fixed) accumulator_ = 0;  // drop the backlog

  sceneFrameTime_ += scaled;
  // The steps overwrote time and deltaTime; the frame phases need the frame's own values.
  time_.time = sceneFrameTime_;
  time_.deltaTime = scaled;
  s.runStarts();
  s.runUpdate(scaled);
  s.runScheduled();
  s.runLateUpdate(scaled);
  if (hooks_) hooks_->draw(s);
  s.runDraw();
  s.runGUI();
  if (hooks_) hooks_->gui(s);
  s.sweepDestroyed();
  if (hooks_) hooks_->endFrame();
}

void Engine::stepSeconds(double seconds) {
  // Rounds to the nearest step: 0.055 s at 0.02 gives 2.75, so 3 steps.
  int64_t n = int64_t(seconds / time_.fixedDeltaTime + 0.5);
  for (int64_t i = 0; i < n && !quit_; ++i) step();
}

}  // namespace ab
