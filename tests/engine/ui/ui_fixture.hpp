#pragma once
// An engine with the Input and UiSystem services and a frame start that applies injected input,
// as the headless runner has. Screen 1280×720 against the 1920×1080 reference: 1 unit = 2/3 px.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets.hpp"

namespace ab::test {

struct UiHooks : FrameHooks {
  Engine* engine = nullptr;
  void beginFrame(float) override { beginUiFrame(*engine); }
};

// Records every named call it receives, with its argument.
struct Recorder : Component {
  std::vector<std::pair<std::string, std::any>> calls;
  void listen(const std::string& name) {
    on(name, Handler([this, name](const std::any& a) { calls.emplace_back(name, a); }));
  }
  std::vector<std::string> stringArgs() const {
    std::vector<std::string> out;
    for (auto& [n, a] : calls)
      if (auto* s = std::any_cast<std::string>(&a)) out.push_back(*s);
    return out;
  }
};

struct UiFixture : ::testing::Test {
  Engine engine;
  UiHooks hooks;
  std::shared_ptr<Input> input = std::make_shared<Input>();
  std::shared_ptr<UiSystem> ui = UiSystem::create();

  UiFixture() {
    hooks.engine = &engine;
    engine.setFrameHooks(&hooks);
    engine.setService<Input>(input);
    engine.setService<UiSystem>(ui);
  }
  Scene& scene() { return engine.scene(); }

  // A widget of `size` units whose centre sits `centre` units from the screen's bottom-left.
  template <class W>
  W* widget(const char* name, Vec2 centre, Vec2 size, Entity* parent = nullptr) {
    Entity* e = scene().createEntity(name, parent);
    auto* r = e->addComponent<RectTransform>();
    r->anchorMin = r->anchorMax = parent ? Vec2{0.5f, 0.5f} : Vec2{0, 0};
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    return e->addComponent<W>();
  }
  // Screen px of a point given in layout units (no parent).
  Vec2 px(Vec2 units) const { return units * ui->scaleFactor(); }

  void frame() { engine.step(); }
  void clickAt(Vec2 screenPx) {
    input->click(screenPx);
    frame();
  }
};

}  // namespace ab::test
