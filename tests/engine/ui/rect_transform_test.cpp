/*
 * Checks how a rectangle's anchors, pivot, offset and size turn into screen pixels, and back
 * again. The tests set the fields on a RectTransform directly and read the result with no frame
 * step between, so bounds and positions must follow the fields at once. The fixture's UiSystem
 * supplies the screen size, and the scale comes from its height against 1080. Y grows upwards.
 */
#include "engine/ui/rect_transform.hpp"

#include "ui_fixture.hpp"

namespace ab {
namespace {

using test::UiFixture;

// The tolerance of a thousandth of a pixel absorbs float rounding in scales such as 2/3 and in the
// rotations.
void expectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

struct Layout {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 min, max;  // expected screen bounds, px at 1280×720 (scale 2/3)
};

TEST_F(UiFixture, TopLevelRectanglesResolveAgainstTheScreen) {
  // With both anchors at one point, sizeDelta is the size itself; with anchors apart, it is added
  // to the stretch between them. The bottom bar is 1280 - 60 × 2/3 = 1240 px wide, so it runs from
  // 20 to 1260, and its bottom pivot sits 30 × 2/3 = 20 px up.
  const Layout cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150}, {540, 310}, {740, 410}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-15, -15}, {150, 60}, {1170, 670}, {1270, 710}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-60, 90}, {20, 20}, {1260, 80}},
      {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1280, 720}},
  };
  for (const Layout& c : cases) {
    auto* r = scene().createEntity(c.what)->addComponent<RectTransform>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    Vec2 lo, hi;
    r->screenBounds(lo, hi);
    expectNear(lo, c.min, c.what);
    expectNear(hi, c.max, c.what);
  }
}

TEST_F(UiFixture, LayoutScalesWithTheWindowHeight) {
  auto* r = scene().createEntity("panel")->addComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = {1, 0};
  r->sizeDelta = {300, 300};
  ui->setScreenSize({1920, 1080});
  Vec2 lo, hi;
  r->screenBounds(lo, hi);
  expectNear(lo, {1620, 0}, "reference size");
  // The width has no say in the scale: 540 / 1080 = 0.5, so 300 units become 150 px and the left
  // edge lands at 2560 - 150 = 2410.
  ui->setScreenSize({2560, 540});  // half the height: half the size, still in the corner
  r->screenBounds(lo, hi);
  expectNear(lo, {2410, 0}, "wide and short");
  expectNear(hi, {2560, 150}, "wide and short");
}

TEST_F(UiFixture, ChildrenFollowTheirParentsTransform) {
  ui->setScreenSize({1920, 1080});  // 1 unit = 1 px keeps the numbers plain
  Entity* base = scene().createEntity("base");
  auto* parent = base->addComponent<RectTransform>();
  parent->anchorMin = parent->anchorMax = {0, 0};
  parent->anchoredPosition = {400, 300};
  parent->sizeDelta = {200, 100};
  parent->rotation = 90;
  parent->scale = {2, 2};
  auto* child = scene().createEntity("knob", base)->addComponent<RectTransform>();
  child->anchorMin = child->anchorMax = {1, 0.5f};  // middle of the parent's right edge
  child->sizeDelta = {10, 10};

  // The right edge is 100 units from the pivot; rotated 90° it points up, scaled 2×.
  expectNear(child->screenPosition(), {400, 500}, "anchored to the rotated edge");
  expectNear(child->localPosition(), {100, 0}, "local to the parent's pivot");
  // The child's half size of 5 units is doubled by its parent's scale, so it reaches 10 px either
  // side of (400, 500).
  EXPECT_TRUE(child->containsScreenPoint({405, 505}));
  EXPECT_FALSE(child->containsScreenPoint({420, 500})) << "10 units × 2 = 20 px wide: 420 is outside";

  // The inverse path: turning (-100, 20) back by 90° gives (20, 100), and halving that for the
  // scale gives (10, 50).
  child->setScreenPosition({300, 320});
  expectNear(child->screenPosition(), {300, 320}, "moved onto a screen point");
  expectNear(child->localPosition(), {10, 50}, "screen offset (-100, 20) undone by rotation and scale");

  parent->scale = {0, 0};  // degenerate: nothing is hit, nothing blows up
  EXPECT_FALSE(child->containsScreenPoint({400, 300}));
  // A zero scale has no inverse, so a plain division here would leave an infinity or NaN in the
  // anchored position, which would then stay in the layout.
  child->setScreenPosition({1, 1});
  EXPECT_TRUE(std::isfinite(child->anchoredPosition.x));
}

TEST_F(UiFixture, RotatedRectangleHitsItsOwnShape) {
  ui->setScreenSize({1920, 1080});
  auto* r = scene().createEntity("bar")->addComponent<RectTransform>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->anchoredPosition = {500, 500};
  r->sizeDelta = {200, 20};
  r->rotation = 45;
  // The offset (60, 60) is about 85 units along the bar, within its half length of 100, and 0
  // across it.
  EXPECT_TRUE(r->containsScreenPoint({560, 560})) << "along the rotated long axis";
  // The offset (90, 0) is about 64 units along and 64 across, far beyond the half thickness of 10.
  EXPECT_FALSE(r->containsScreenPoint({590, 500})) << "inside the unrotated box, outside the bar";
}

}  // namespace
}  // namespace ab
