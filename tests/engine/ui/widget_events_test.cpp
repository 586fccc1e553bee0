/*
 * Drives the widgets with injected mouse, touch and keyboard input and checks which events come
 * out, in what order and with what arguments. Input takes effect at the start of a frame, so a
 * test injects, steps a frame and then looks. Named bindings end up in a Recorder on a separate
 * entity, while listeners write into local vectors. Positions are given in layout units and turned
 * into pixels by px, except where a test works in pixels directly.
 */
#include "ui_fixture.hpp"

namespace ab {
namespace {

using test::Recorder;
using test::UiFixture;

// The Recorder listens for \"Button\" from the start; a test that binds another name has to listen
// for it first.
struct WidgetEvents : UiFixture {
  Recorder* handler = nullptr;
  void SetUp() override {
    handler = scene().createEntity("control")->addComponent<Recorder>();
    handler->listen("Button");
  }
  Button* button(const char* name, Vec2 centre, const char* arg, Entity* parent = nullptr) {
    auto* b = widget<Button>(name, centre, {200, 100}, parent);
    // The argument is wrapped as a std::string because stringArgs looks for exactly that type; a
    // bare const char* would be recorded but left out of its result.
    b->onClick.bind(&handler->entity(), "Button", std::string(arg));
    return b;
  }
};

TEST_F(WidgetEvents, ButtonClickCallsTheNamedHandlerWithItsArgument) {
  button("fire", {300, 300}, "Fire");
  clickAt(px({300, 300}));
  clickAt(px({600, 600}));  // nowhere
  EXPECT_EQ(handler->stringArgs(), (std::vector<std::string>{"Fire"}));
  EXPECT_EQ(handler->calls[0].first, "Button");
}

// Two half clicks, one pressed on the button and released off it, the other the reverse. The
// button spans x 200 to 400, so 700 is well outside.
TEST_F(WidgetEvents, ClickNeedsPressAndReleaseOverTheButton) {
  auto* b = button("fire", {300, 300}, "Fire");
  input->moveMouse(px({300, 300}));
  input->pressMouseButton(0);
  frame();
  EXPECT_TRUE(b->pressed());
  input->moveMouse(px({700, 300}));
  input->releaseMouseButton(0);
  frame();
  EXPECT_FALSE(b->pressed());
  input->moveMouse(px({700, 300}));
  input->pressMouseButton(0);
  frame();
  input->moveMouse(px({300, 300}));
  input->releaseMouseButton(0);
  frame();
  EXPECT_TRUE(handler->calls.empty()) << "pressed off it, or released off it";
}

TEST_F(WidgetEvents, HiddenDisabledAndLockedButtonsDoNothing) {
  auto* off = button("off", {300, 300}, "Off");
  off->interactable = false;
  auto* hidden = button("hidden", {800, 300}, "Hidden");
  hidden->entity().setActive(false);
  // This button is in working order, so only the locked cursor can keep its click away. The same
  // click after unlocking shows that the lock was the cause.
  button("fire", {1300, 300}, "Fire");
  clickAt(px({300, 300}));
  clickAt(px({800, 300}));
  input->setCursorLocked(true);
  clickAt(px({1300, 300}));
  EXPECT_TRUE(handler->calls.empty());
  input->setCursorLocked(false);
  clickAt(px({1300, 300}));
  EXPECT_EQ(handler->stringArgs(), (std::vector<std::string>{"Fire"}));
}

TEST_F(WidgetEvents, DestroyedTargetIsSkipped) {
  auto* b = button("fire", {300, 300}, "Fire");
  scene().destroy(&handler->entity());
  // The frame lets the destruction go through. From here on handler points at a destroyed
  // component and must not be read, which is why the test collects into its own vector.
  frame();
  std::vector<std::string> listened;
  b->onClick.listen([&](const std::any&) { listened.push_back("clicked"); });
  clickAt(px({300, 300}));
  EXPECT_EQ(listened.size(), 1u) << "the listener still runs; the dead binding is skipped";
}

TEST_F(WidgetEvents, TopmostWidgetTakesThePointer) {
  button("below", {300, 300}, "Below");
  auto* above = button("above", {350, 300}, "Above");  // later: drawn on top
  // A caption without raycasting lets the click through to its button; an image child bubbles up to it.
  auto* caption = widget<Text>("caption", {0, 0}, {200, 100}, &above->entity());
  caption->text = "Fire";
  // A child's centre is given relative to its parent's, so the icon covers x 330 to 370 in the
  // middle of the upper button.
  widget<UiImage>("icon", {0, 0}, {40, 40}, &above->entity());
  // A plain image over the lower button blocks it.
  widget<UiImage>("shade", {220, 300}, {20, 100});

  // The lower button spans x 200 to 400 and the upper one 250 to 450. So 320 is in both but off
  // the icon, while 240 is left of the upper button and right of the shade, which ends at 230.
  clickAt(px({320, 300}));  // overlap: above
  clickAt(px({350, 300}));  // the icon: bubbles to above
  clickAt(px({220, 300}));  // the shade: blocked
  clickAt(px({240, 300}));  // only below
  EXPECT_EQ(handler->stringArgs(), (std::vector<std::string>{"Above", "Above", "Below"}));
}

TEST_F(WidgetEvents, DragSurfaceReportsPointerEvents) {
  auto* surface = widget<PointerEvents>("surface", {960, 540}, {1920, 1080});
  handler->listen("Drag");
  surface->onPointerDown.bind(&handler->entity(), "Button", std::string("Down"));
  surface->onBeginDrag.bind(&handler->entity(), "Button", std::string("Begin"));
  // Bound without a fixed argument, so the event's own payload reaches the handler.
  surface->onDrag.bind(&handler->entity(), "Drag");  // gets the PointerEvent
  surface->onEndDrag.bind(&handler->entity(), "Button", std::string("End"));
  surface->onPointerClick.bind(&handler->entity(), "Button", std::string("Click"));

  input->touchDown(5, {100, 100});
  frame();
  // Two pixels of travel start no drag and report nothing, but the pointer's last position still
  // moves on.
  input->touchMove(5, {102, 100});  // under the drag threshold
  frame();
  input->touchMove(5, {130, 90});
  frame();
  input->touchMove(5, {150, 80});
  frame();
  input->touchUp(5);
  frame();

  std::vector<std::string> names;
  std::vector<Vec2> deltas;
  for (auto& [name, arg] : handler->calls) {
    if (auto* s = std::any_cast<std::string>(&arg)) names.push_back(*s);
    if (auto* e = std::any_cast<PointerEvent>(&arg)) {
      names.push_back("drag");
      deltas.push_back(e->delta);
      EXPECT_EQ(e->pointerId, 5);
      EXPECT_TRUE(e->dragging);
      EXPECT_EQ(e->pressPosition, (Vec2{100, 100}));
    }
  }
  // A drag does not cancel the click: released over the surface it was pressed on, the touch gives
  // Click first and End after it.
  EXPECT_EQ(names, (std::vector<std::string>{"Down", "Begin", "drag", "drag", "Click", "End"}));
  // Deltas run from the previous frame's position and not from the press: 130 - 102 = 28, then 150
  // - 130 = 20.
  EXPECT_EQ(deltas, (std::vector<Vec2>{{28, -10}, {20, -10}}));
}

// The first touch lifts while the second is still down, so each release must go to the widget its
// own touch pressed.
TEST_F(WidgetEvents, TwoTouchesPressTwoButtonsAtOnce) {
  auto* left = widget<PointerEvents>("fire", {300, 300}, {200, 200});
  auto* right = widget<PointerEvents>("flare", {1600, 300}, {200, 200});
  left->onPointerDown.bind(&handler->entity(), "Button", std::string("Fire"));
  left->onPointerUp.bind(&handler->entity(), "Button", std::string("Fire_End"));
  right->onPointerDown.bind(&handler->entity(), "Button", std::string("Flare_Hold"));
  right->onPointerUp.bind(&handler->entity(), "Button", std::string("Flare_Hold_End"));
  input->touchDown(0, px({300, 300}));
  frame();
  input->touchDown(1, px({1600, 300}));
  frame();
  input->touchUp(0);
  frame();
  input->touchUp(1);
  frame();
  EXPECT_EQ(handler->stringArgs(), (std::vector<std::string>{"Fire", "Flare_Hold", "Fire_End", "Flare_Hold_End"}));
}

TEST_F(WidgetEvents, SliderFollowsThePointer) {
  auto* s = widget<Slider>("throttle", {500, 500}, {400, 40});  // spans x 300..700 units
  s->onValueChanged.bind(&handler->entity(), "Button");
  std::vector<float> values;
  s->onValueChanged.listen([&](const std::any& v) { values.push_back(std::any_cast<float>(v)); });
  input->moveMouse(px({400, 500}));
  input->pressMouseButton(0);
  frame();
  // The value is the pointer's share of the span: (400 - 300) / 400 = 0.25, and later (650 - 300)
  // / 400 = 0.875.
  EXPECT_NEAR(s->value(), 0.25f, 1e-4);
  input->moveMouse(px({650, 510}));
  frame();
  EXPECT_NEAR(s->value(), 0.875f, 1e-4);
  input->moveMouse(px({900, 510}));  // past the end: clamped, still dragging
  frame();
  EXPECT_EQ(s->value(), 1);
  input->releaseMouseButton(0);
  frame();
  // The press and the two moves each gave one value; the release changes nothing and so adds none.
  EXPECT_EQ(values.size(), 3u);
  ASSERT_EQ(handler->calls.size(), 3u) << "the binding without a fixed argument gets the value";
  EXPECT_NEAR(std::any_cast<float>(handler->calls[1].second), 0.875f, 1e-4);

  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  // Rounded to the nearest whole number, 3.6 becomes 4, and this change is reported.
  s->setValue(3.6f);
  EXPECT_EQ(s->value(), 4);
  // The silent setter still clamps to the range, so -5 ends at minValue.
  s->setValueWithoutNotify(-5);
  EXPECT_EQ(s->value(), 0);
  EXPECT_EQ(values.back(), 4) << "without notify stays quiet";
}

TEST_F(WidgetEvents, ToggleAndDropdownReportTheirValues) {
  auto* t = widget<Toggle>("vsync", {200, 900}, {60, 60});
  std::vector<bool> toggles;
  t->onValueChanged.listen([&](const std::any& v) { toggles.push_back(std::any_cast<bool>(v)); });
  clickAt(px({200, 900}));
  clickAt(px({200, 900}));
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

  auto* d = widget<Dropdown>("lang", {800, 900}, {300, 60});  // options open below: 840, 780, 720 …
  d->options = {"English", "中文", "Void"};
  std::vector<int> picks;
  d->onValueChanged.listen([&](const std::any& v) { picks.push_back(std::any_cast<int>(v)); });
  frame();
  EXPECT_EQ(d->captionText(), "English");
  // This is where the second option will be, which shows that a closed list takes no clicks.
  clickAt(px({800, 780}));  // closed: nothing is there
  EXPECT_FALSE(d->expanded());
  clickAt(px({800, 900}));
  EXPECT_TRUE(d->expanded());
  // Rows are as high as the dropdown itself, so the second one is centred at 900 - 2 × 60 = 780
  // and has index 1.
  clickAt(px({800, 780}));  // second option
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 1);
  EXPECT_EQ(d->captionText(), "中文");
  clickAt(px({800, 900}));
  clickAt(px({1500, 200}));  // elsewhere: closes, keeps the value
  EXPECT_FALSE(d->expanded());
  // Opening the list and closing it by a click elsewhere report nothing, so the one real choice is
  // the only entry.
  EXPECT_EQ(picks, (std::vector<int>{1}));
}

TEST_F(WidgetEvents, OpenDropdownListCoversWidgetsBelowIt) {
  auto* d = widget<Dropdown>("weapon", {800, 900}, {300, 60});
  d->options = {"A", "B"};
  // The button covers y 730 to 830, which takes in the whole second row of the list. The open list
  // must win over the usual rule that later widgets lie on top.
  button("under", {800, 780}, "Under");  // later, so normally on top
  clickAt(px({800, 900}));
  clickAt(px({800, 780}));
  EXPECT_EQ(d->value(), 1);
  EXPECT_TRUE(handler->calls.empty());
}

TEST_F(WidgetEvents, TextInputEditsWhileFocused) {
  auto* field = widget<TextInput>("name", {500, 500}, {400, 60});
  field->characterLimit = 4;
  std::vector<std::string> ends;
  field->onEndEdit.listen([&](const std::any& v) { ends.push_back(std::any_cast<std::string>(v)); });
  // Text typed without focus is dropped and not held back: it must not turn up once the field is
  // clicked.
  input->typeText("ignored");
  frame();
  EXPECT_EQ(field->text(), "") << "not focused";
  clickAt(px({500, 500}));
  EXPECT_TRUE(field->isFocused());
  input->typeText("ab中");
  frame();
  // The field holds 3 code points, though 5 bytes in UTF-8, so just the x still fits and the rest
  // is cut off.
  input->typeText("xyz");  // over the limit of 4 code points
  frame();
  EXPECT_EQ(field->text(), "ab中x");
  input->pressKey(Key::Backspace);
  input->releaseKey(Key::Backspace);
  frame();
  EXPECT_EQ(field->text(), "ab中");
  // Backspace and Return arrive in the same frame. The deletion must be applied before the edit
  // ends, and it removes the whole three-byte character, so \"ab\" is reported.
  input->pressKey(Key::Backspace);
  input->releaseKey(Key::Backspace);
  input->pressKey(Key::Return);
  frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
  clickAt(px({500, 500}));
  clickAt(px({1500, 900}));  // a click elsewhere also ends the edit
  EXPECT_EQ(ends, (std::vector<std::string>{"ab", "ab"}));
}

TEST_F(WidgetEvents, WidgetsInTemplatesWork) {
  Template t;
  t.root.name = "panel";
  // The template carries its own RectTransform ahead of the Button; the count at the end checks
  // that the Button uses it and does not bring a second one.
  t.root.add<RectTransform>([](RectTransform& r) {
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {300, 300};
    r.sizeDelta = {200, 100};
  });
  t.root.add<Button>();
  Entity* panel = scene().instantiate(t, Vec3{}, Quat{});
  // The binding is made on the instance after it is created, so the template itself stays free of
  // any link to this scene's handler.
  panel->getComponent<Button>()->onClick.bind(&handler->entity(), "Button", std::string("Zoom"));
  clickAt(px({300, 300}));
  EXPECT_EQ(handler->stringArgs(), (std::vector<std::string>{"Zoom"}));
  EXPECT_EQ(panel->getComponents<RectTransform>().size(), 1u);
}

}  // namespace
}  // namespace ab
