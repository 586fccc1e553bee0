// An interface layout written as content: fields, nested records and event bindings by path.
#include "engine/content/content.hpp"
#include "engine/ui/ui_content.hpp"
#include "ui_fixture.hpp"

namespace ab {
namespace {

using test::Recorder;
using test::UiFixture;

// In layout units the Fire button covers x 100 to 300 and y 100 to 200, with its label stretched
// over all of it. The throttle sits in the bottom right corner, 400 wide and 50 high. Its two
// bindings differ in what they pass on: the first a fixed string, the second the slider's new
// value.
constexpr const char* kPanel = R"({"template": "ui/panel",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
  "children": [
    {"name": "Fire", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [100, 100], "sizeDelta": [200, 100]}},
      {"type": "Button", "fields": {"onClick": {"bindings": [{"target": "", "handler": "Button", "argument": "Fire"}]}}}],
     "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Text", "fields": {"text": "开火", "raycastTarget": false,
                                  "style": {"fontSize": 32, "color": "#4CFF8A", "align": "MiddleCenter", "outline": true}}}]}]},
    {"name": "Throttle", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [400, 50]}},
      {"type": "Slider", "fields": {"value": 0.5, "onValueChanged": {"bindings": [
          {"target": "", "handler": "Button", "argument": "Throttle_Change_Value"},
          {"target": "", "handler": "Value", "sendValue": true}]}}}]},
    {"name": "Dial", "components": [
      {"type": "RectTransform"},
      {"type": "Image", "fields": {"fillMethod": "Radial360", "fillAmount": 0.25, "fillOrigin": "Origin2"}}]}
  ]})";

TEST_F(UiFixture, LayoutFromContentWorks) {
  ContentRegistry registry;
  registerUiContent(registry);
  auto content = Content::load(registry, {{"ui/panel.json", kPanel}});
  // Each load problem becomes its own test failure, so a broken layout names its cause before the
  // lookups below fail.
  for (auto& p : content->problems()) ADD_FAILURE() << p.line();
  const Template* t = content->findTemplate("ui/panel");
  // The template is dereferenced next, so a missing one has to stop the test here.
  ASSERT_NE(t, nullptr);

  Entity* panel = scene().instantiate(*t, Vec3{}, Quat{});
  // The Recorder joins the panel after instantiation, so the bindings have to find their handler
  // when the event fires and not when the content is loaded.
  auto* handler = panel->addComponent<Recorder>();
  handler->listen("Button");
  handler->listen("Value");

  auto* label = panel->findChild("Fire/Label")->getComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->style.color, Color::hex(0x4CFF8A));
  EXPECT_EQ(label->style.align, TextAlign::MiddleCenter);
  auto* dial = panel->findChild("Dial")->getComponent<UiImage>();
  EXPECT_EQ(dial->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(dial->fillOrigin, FillOrigin::Origin2);
  auto* throttle = panel->findChild("Throttle")->getComponent<Slider>();
  // The starting value comes from the content; the click below must then move it to the far end
  // for the last check to hold.
  EXPECT_EQ(throttle->value(), 0.5f);

  clickAt(px({200, 150}));  // on the label: it lets the click through to its button
  Vec2 lo, hi;
  throttle->rect().screenBounds(lo, hi);
  // One pixel inside the right edge, so the click still hits. The slider is 400 × 2/3 ≈ 266.7 px
  // wide, which makes the value about 265.7 / 266.7 ≈ 0.996, hence the bound of 0.99 below.
  clickAt({hi.x - 1, (lo.y + hi.y) / 2});  // the far end of the throttle

  // Three calls but two strings: stringArgs passes over the float. The throttle's bindings run in
  // the order they are listed, which puts the value last.
  ASSERT_EQ(handler->calls.size(), 3u);
  EXPECT_EQ(handler->stringArgs(), (std::vector<std::string>{"Fire", "Throttle_Change_Value"}));
  EXPECT_EQ(handler->calls[2].first, "Value");
  EXPECT_GT(std::any_cast<float>(handler->calls[2].second), 0.99f);
}

TEST(UiContent, UnknownFieldsAreReported) {
  ContentRegistry registry;
  registerUiContent(registry);
  auto content = Content::load(registry, {{"ui/bad.json", R"({"template": "ui/bad",
      "components": [{"type": "Button", "fields": {"onClik": {}}}]})"}});
  // Stops here when nothing was reported, since the next line reads the first problem.
  ASSERT_FALSE(content->ok());
  // The message has to quote the misspelt field name, so that whoever wrote the content can find
  // it.
  EXPECT_NE(content->problems()[0].line().find("onClik"), std::string::npos) << content->problems()[0].line();
}

}  // namespace
}  // namespace ab
