#include "engine/app/headless.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"

namespace ab {
namespace {

// The game's components run without a window, GPU or sound device, and injected input reaches
// the widgets the way the window's events do.
TEST(HeadlessServices, AButtonClickedByInjectedInputFiresWithoutAWindow) {
  Engine engine;
  installHeadlessServices(engine);
  ASSERT_NE(engine.service<Audio>(), nullptr);
  EXPECT_FALSE(engine.service<Audio>()->hasDevice());

  int clicks = 0;
  Camera* cam = nullptr;
  engine.registerScene(0, "test", [&](Scene& s) {
    cam = s.createEntity("cam")->addComponent<Camera>();
    auto* button = s.createEntity("button")->addComponent<Button>();
    button->rect().sizeDelta = {200, 100};  // centred on the screen
    button->onClick.listen([&](const std::any&) { ++clicks; });
  });
  engine.loadScene(0);
  engine.step();
  engine.step();

  Input* input = engine.service<Input>();
  input->click({640, 360});
  engine.step();
  engine.step();
  EXPECT_EQ(clicks, 1);
  input->click({20, 20});  // off the button
  engine.step();
  EXPECT_EQ(clicks, 1);

  // The camera projects onto the headless screen.
  ASSERT_NE(cam, nullptr);
  Vec3 centre = cam->worldToScreenPoint({0, 0, 10});
  EXPECT_FLOAT_EQ(centre.x, kDefaultScreenWidth / 2.0f);
  EXPECT_FLOAT_EQ(centre.y, kDefaultScreenHeight / 2.0f);
}

}  // namespace
}  // namespace ab
