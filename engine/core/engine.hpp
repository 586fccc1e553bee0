#pragma once
// Owns the current scene, the clock, the random generator and the engine-wide services,
// and drives one frame in the documented order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace ab {

// What the application adds around the scene's own phases.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  virtual void beginFrame(float /*dt*/) {}  // input
  virtual void draw(Scene&) {}
  virtual void gui(Scene&) {}
  virtual void endFrame() {}
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();

  void registerScene(int index, std::string name, SceneBuilder builder);
  bool hasScene(int index) const { return scenes_.count(index) != 0; }
  // The switch happens at the start of the next frame.
  bool loadScene(int index);
  bool loadScene(std::string_view name);
  Scene& scene() { return *scene_; }
  int sceneIndex() const { return scene_->index(); }
  const std::string& sceneName() const { return scene_->name(); }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }

  void setFrameHooks(FrameHooks* hooks) { hooks_ = hooks; }
  // One frame: input, fixed steps, frame hooks, scheduled calls, late frame, drawing, GUI, destruction.
  void runFrame(float realDt);
  // Headless: one frame of exactly one fixed step.
  void step() { runFrame(time_.fixedDeltaTime / (time_.timeScale > 0 ? time_.timeScale : 1)); }
  void stepSeconds(double seconds);

  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  template <class S> void setService(std::shared_ptr<S> s) { services_[typeid(S)] = std::move(s); }
  template <class S> S* service() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

 private:
  void switchScene();

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::map<int, SceneEntry> scenes_;
  std::unique_ptr<Scene> scene_;
  int pendingScene_ = -1;
  Time time_;
  double accumulator_ = 0;
  double sceneFrameTime_ = 0;
  Random random_;
  FrameHooks* hooks_ = nullptr;
  bool quit_ = false;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace ab
