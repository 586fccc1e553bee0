/*
 * Gives an engine the services a run needs and, for runs without a window, adds hooks that open
 * each frame's input and then its interface.
 */
#include "engine/app/headless.hpp"

#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {

namespace {
// Kept alive as a service of the engine it hooks into.
class HeadlessFrame : public FrameHooks {
 public:
  explicit HeadlessFrame(Engine& engine) : engine_(engine) {}
  void beginFrame(float) override {
    Input* input = engine_.service<Input>();
    // Input turns over first because the interface is handed this same Input for the frame.
    if (input) input->newFrame();
    if (auto* ui = engine_.service<UiSystem>()) ui->beginFrame(input);
  }

 private:
  Engine& engine_;
};
}  // namespace

void installServices(Engine& engine, bool soundDevice) {
  engine.setService(std::make_shared<RenderSettings>());
  engine.setService(std::make_shared<Input>());
  engine.setService(UiSystem::create());
  engine.setService(soundDevice ? Audio::create() : Audio::createNull());
}

void installHeadlessServices(Engine& engine) {
  installServices(engine, false);
  auto hooks = std::make_shared<HeadlessFrame>(engine);
  // The engine gets a bare pointer here; storing the shared pointer as a service keeps the hooks
  // alive after this function returns.
  engine.setFrameHooks(hooks.get());
  engine.setService(hooks);
}

}  // namespace ab
