/*
 * Drives the immediate-mode GUI with simulated mouse, touch and keyboard input. Each test gives
 * the panel a body that issues GUI calls, and every frame runs it again, so the tests keep widget
 * values in captured locals and feed them back in. Results are read from those locals, from the
 * calls recorded for the frame, or from the draw list.
 */
#include "ui_fixture.hpp"

namespace ab {
namespace {

using test::UiFixture;

// A panel drawn in the GUI pass, like the game's debug and camera buttons.
struct Panel : Component {
  // Captures a test's locals by reference, so no frame may run after they leave scope; while it is
  // empty nothing is drawn.
  std::function<void(Gui&)> body;
  void onGUI() override {
    if (auto* ui = UiSystem::of(engine()); ui && body) body(ui->gui());
  }
};

struct GuiTest : UiFixture {
  Panel* panel = nullptr;
  void SetUp() override { panel = scene().createEntity("panel")->addComponent<Panel>(); }
  // Input positions are bottom-left; GUI rects are top-left.
  Vec2 topLeft(float x, float y) const { return {x, ui->screenSize().y - y}; }
};

TEST_F(GuiTest, ButtonReturnsTrueOnlyForAClickInside) {
  int clicks = 0;
  panel->body = [&](Gui& g) { clicks += g.button({100, 50, 128, 36}, "Zoom"); };
  // Flipped on the 720 px screen, this is input position (150, 660), inside the button's x 100 to
  // 228 and y 50 to 86.
  clickAt(topLeft(150, 60));
  EXPECT_EQ(clicks, 1);
  clickAt(topLeft(150, 120));  // below it
  frame();
  EXPECT_EQ(clicks, 1);

  // The press has to start on the button: letting go over it is not enough, so the count stays at
  // 1.
  input->moveMouse(topLeft(10, 10));  // pressed outside, released inside
  input->pressMouseButton(0);
  frame();
  input->moveMouse(topLeft(150, 60));
  input->releaseMouseButton(0);
  frame();
  EXPECT_EQ(clicks, 1);

  input->touchDown(0, topLeft(110, 70));  // a tap works like a click
  frame();
  input->touchUp(0);
  frame();
  EXPECT_EQ(clicks, 2);
  // Only the latest frame's calls are held, hence one entry after many frames.
  ASSERT_EQ(ui->gui().calls().size(), 1u);
  EXPECT_EQ(ui->gui().calls()[0].kind, GuiCall::Kind::Button);
}

TEST_F(GuiTest, CallsAreRecordedAndDrawnBottomLeft) {
  TextStyle big{30, {1, 0, 0, 1}, TextAlign::MiddleCenter};
  panel->body = [&](Gui& g) {
    g.box({0, 0, 200, 100}, "挂架1");
    g.label({10, 40, 180, 20}, "无武器", &big);
  };
  frame();
  const auto& calls = ui->gui().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, GuiCall::Kind::Box);
  EXPECT_EQ(calls[1].text, "无武器");
  auto box = ui->drawList().inLayer(DrawLayer::Gui);
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(box[0]->kind, DrawCommand::Kind::RectFilled);
  // The box's lower edge is 720 - 100 = 620; a is the lower-left corner and b the upper-right.
  EXPECT_EQ(box[0]->a, (Vec2{0, 620})) << "a box at the top-left of a 720 px screen";
  EXPECT_EQ(box[0]->b, (Vec2{200, 720}));
  auto label = ui->drawList().withText("无武器");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0]->style.color, (Color{1, 0, 0, 1}));
  // Centred in the rect spanning y 660..680 (bottom-left), whatever its measured width.
  EXPECT_NEAR(label[0]->a.x + label[0]->b.x / 2, 100, 1e-3);
  EXPECT_NEAR(label[0]->a.y + label[0]->b.y / 2, 670, 1e-3);
  frame();
  EXPECT_EQ(ui->gui().calls().size(), 2u) << "each frame records afresh";
}

TEST_F(GuiTest, HorizontalSliderTracksADragFromItsThumb) {
  float v = 0.5f;
  // The returned value is passed in again next frame, so the drag position persists only through
  // v.
  panel->body = [&](Gui& g) { v = g.horizontalSlider({100, 100, 210, 20}, v, 0, 1); };
  frame();
  EXPECT_EQ(v, 0.5f);
  input->moveMouse(topLeft(105, 110));  // the left end (thumb 10 px wide)
  input->pressMouseButton(0);
  frame();
  EXPECT_NEAR(v, 0, 1e-4);
  // The thumb's centre travels 210 - 10 = 200 px, from x 105 to 305, so 255 gives 150 / 200 =
  // 0.75.
  input->moveMouse(topLeft(255, 300));  // dragging may leave the rect vertically
  frame();
  EXPECT_NEAR(v, 0.75f, 1e-4);
  input->releaseMouseButton(0);
  // The pointer returns to the zero end in the same frame as the release, so a drag still active
  // would show as 0.
  input->moveMouse(topLeft(105, 110));
  frame();
  EXPECT_NEAR(v, 0.75f, 1e-4) << "released: the value stays";
}

TEST_F(GuiTest, TextFieldTakesTypingWhenClicked) {
  std::string loadout = "1,2";
  panel->body = [&](Gui& g) { loadout = g.textField({0, 20, 600, 20}, loadout, 5); };
  input->typeText("x");
  frame();
  EXPECT_EQ(loadout, "1,2");
  clickAt(topLeft(50, 30));
  // Three characters plus three would make six, so the final 0 is dropped.
  input->typeText(",30");
  frame();
  EXPECT_EQ(loadout, "1,2,3") << "stops at 5 characters";
  input->pressKey(Key::Backspace);
  frame();
  EXPECT_EQ(loadout, "1,2,");
  input->releaseKey(Key::Backspace);
  clickAt(topLeft(50, 300));  // clicking elsewhere drops focus
  input->typeText("9");
  frame();
  EXPECT_EQ(loadout, "1,2,");
}

}  // namespace
}  // namespace ab
