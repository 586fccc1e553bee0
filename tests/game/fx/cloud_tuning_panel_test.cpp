// The cloud and sun panel headless: its rows, a slider that retunes the cloud layer, the sun's
// dying swing, and the key that shows it.
#include "game/fx/cloud_tuning_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/headless.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/shader_globals.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/fx/lazy_clouds.hpp"
#include "game/fx/panel_key.hpp"

namespace {

// Runs the panel without a window and reads back the GUI calls it recorded in the last frame, or
// feeds it mouse and key input and looks at the clouds and the sun. SetUp creates the cloud layer
// and the sun under the names the panel's class defines, then the panel, and steps once so that it
// has found both and drawn its rows. Input takes effect in the next engine step, so the tests step
// between one input event and the next.
struct CloudPanelTest : ::testing::Test {
  ab::Engine engine;
  LazyClouds* clouds = nullptr;
  ab::Entity* sun = nullptr;
  ab::Entity* panelEntity = nullptr;
  main* panel = nullptr;

  void SetUp() override {
    // Shader globals are shared by the whole process, so values left by an earlier test would
    // otherwise still be there.
    ab::Shader::clearGlobals();
    ab::installHeadlessServices(engine);
    // At the interface's reference size a layout unit is a pixel.
    ab::UiSystem::of(engine)->setScreenSize(ab::UiSystem::of(engine)->referenceResolution());
    clouds = engine.scene().createEntity(main::kCloudsName)->addComponent<LazyClouds>();
    sun = engine.scene().createEntity(main::kSunName);
    panelEntity = engine.scene().createEntity("CloudPanel");
    panel = panelEntity->addComponent<main>();
    engine.step();
  }
  ab::Input& input() { return *engine.service<ab::Input>(); }
  const std::vector<ab::GuiCall>& calls() { return ab::UiSystem::of(engine)->gui().calls(); }
  // GUI rects are top-left, input bottom-left.
  ab::Vec2 at(float x, float y) { return {x, ab::UiSystem::of(engine)->screenSize().y - y}; }
};

TEST_F(CloudPanelTest, NineRowsOfLabelAndSliderOneEveryTwentyFivePixels) {
  ASSERT_EQ(panel->ls.get(), clouds);
  ASSERT_EQ(panel->mainLight.get(), sun);
  const char* labels[] = {"Cloud scattering", "Cloud thickness", "Cloud sharpness", "Shadow depth", "Cloud intensity",
                          "Cloud scale",      "Cloud speed",     "Distance scale",  "Light rotation"};
  ASSERT_EQ(calls().size(), 18u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(labels[i]);
    // Calls come in pairs, label then slider, so row i sits at 2i and 2i + 1; the ninth row is
    // calls 16 and 17.
    const ab::GuiCall& label = calls()[size_t(2 * i)];
    const ab::GuiCall& slider = calls()[size_t(2 * i + 1)];
    EXPECT_EQ(label.kind, ab::GuiCall::Kind::Label);
    EXPECT_EQ(label.text, labels[i]);
    EXPECT_EQ(slider.kind, ab::GuiCall::Kind::HorizontalSlider);
    EXPECT_FLOAT_EQ(label.rect.x, 25);
    EXPECT_FLOAT_EQ(slider.rect.x, 200);
    for (const ab::GuiCall* c : {&label, &slider}) {
      // The first row starts at 25 and the ninth, i = 8, at 25 + 200 = 225.
      EXPECT_FLOAT_EQ(c->rect.y, 25.0f + 25.0f * float(i));
      EXPECT_FLOAT_EQ(c->rect.width, 100);
      EXPECT_FLOAT_EQ(c->rect.height, 30);
    }
  }
  EXPECT_FLOAT_EQ(calls()[1].value, 0.6f) << "the scattering slider shows the field";

  // In a smaller window the rows shrink with its height, as the widgets do.
  ab::UiSystem::of(engine)->setScreenSize({1280, 720});
  engine.step();
  ASSERT_EQ(calls().size(), 18u);
  const ab::GuiCall& lastLabel = calls()[16];
  const ab::GuiCall& lastSlider = calls()[17];
  // The scale is 2/3, so the last row's top moves from 225 to 150.
  const float k = 720.0f / 1080.0f;
  EXPECT_FLOAT_EQ(lastLabel.rect.x, 25 * k);
  EXPECT_FLOAT_EQ(lastSlider.rect.x, 200 * k);
  EXPECT_FLOAT_EQ(lastSlider.rect.y, 225 * k);
  EXPECT_FLOAT_EQ(lastSlider.rect.width, 100 * k);
  EXPECT_FLOAT_EQ(lastLabel.rect.height, 30 * k);
}

TEST_F(CloudPanelTest, DraggingTheScatteringSliderRetunesTheCloudLayer) {
  // The thumb of 0.6 on 0..2 stands 30 % along the slider at x 200..300 (its thumb 10 px wide).
  input().moveMouse(at(205 + 0.3f * 90, 40));
  // The press lands on the thumb at x 232, in a frame of its own, so the move that follows is a
  // drag and not a click elsewhere on the track.
  input().pressMouseButton(0);
  engine.step();
  // The centre of a 10 px thumb can travel from 205 to 295, so this is the far end and gives the
  // slider's maximum of 2.
  input().moveMouse(at(295, 40));
  engine.step();
  input().releaseMouseButton(0);
  engine.step();
  EXPECT_NEAR(clouds->LS_CloudScattering, 2, 1e-4);
  EXPECT_NEAR(ab::Shader::getGlobalFloat("ls_cloudscattering"), 2, 1e-4) << "the shaders see the new value";
  EXPECT_FLOAT_EQ(clouds->LS_CloudThickness, 1) << "the other rows keep theirs";
}

TEST_F(CloudPanelTest, AFlickOfTheLightSliderSwingsTheSunAndTheSwingDiesAway) {
  const ab::Vec3 before = sun->transform().forward();
  // Sets the swing directly, in place of a drag on the light slider.
  panel->rotation = 1;
  engine.step();
  // One frame keeps 95 % of the swing. The sun still turns by the full 1 degree in that frame,
  // since a turn of 0.95 would fall outside the tolerance below.
  EXPECT_NEAR(panel->rotation, 0.95f, 1e-5);
  // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives NaN,
  // hence the clamp; the factor turns radians into degrees.
  const float turned = std::acos(std::clamp(dot(before, sun->transform().forward()), -1.0f, 1.0f)) * 57.29578f;
  EXPECT_NEAR(turned, 1, 0.02) << "about its own x axis by the swing";
  EXPECT_NEAR(sun->transform().right().x, 1, 1e-5);
  // After 101 frames in all, 0.95 to the power 101 leaves about 0.006, under the 0.01 limit.
  for (int i = 0; i < 100; ++i) engine.step();
  EXPECT_LT(std::abs(panel->rotation), 0.01f);
}

TEST_F(CloudPanelTest, WithoutTheSunNothingIsDrawnAndTheKeyShowsAndHidesThePanel) {
  engine.scene().destroy(sun);
  engine.step();
  engine.step();
  EXPECT_TRUE(calls().empty());

  // The key sits on an entity of its own, because the panel's entity is switched off while the
  // panel is hidden.
  auto* key = engine.scene().createEntity("CloudPanelKey")->addComponent<PanelKey>();
  key->panel = panelEntity;
  panelEntity->setActive(false);
  engine.step();
  input().pressKey(ab::Key::F9);
  engine.step();
  input().releaseKey(ab::Key::F9);
  EXPECT_TRUE(panelEntity->activeSelf());
  // A frame with the key up separates the two presses, so the second counts as a new one.
  engine.step();
  input().pressKey(ab::Key::F9);
  engine.step();
  input().releaseKey(ab::Key::F9);
  EXPECT_FALSE(panelEntity->activeSelf());
}

}  // namespace
