/*
 * Checks what the UI records in its draw list, without rendering a pixel, along with the text
 * helpers. The fixture tests set up components or widgets, run a frame and then inspect the
 * commands of one layer, whose contents are rebuilt by each frame. Fill shapes are judged by their
 * total polygon area rather than by exact vertices, so a different tessellation still passes. The
 * last test needs no fixture and covers UTF-8 stepping and estimated text sizes.
 */
#include <cmath>

#include "engine/ui/text_metrics.hpp"
#include "ui_fixture.hpp"

namespace ab {
namespace {

using test::UiFixture;

// Shoelace formula: sums the cross product of each edge, the modulo joining the last point to the
// first. The absolute value makes winding irrelevant, and an empty outline gives 0. A 200 by 100
// rectangle sums to 40000 either way round, so the area is 20000.
double area(const std::vector<Vec2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return std::fabs(a) / 2;
}

// Adds up polygons only, so other command kinds count as nothing, and overlapping polygons would
// be counted twice.
double filledArea(const DrawList& list) {
  double a = 0;
  for (const DrawCommand* c : list.inLayer(DrawLayer::Widgets))
    if (c->kind == DrawCommand::Kind::Polygon) a += area(c->points);
  return a;
}

TEST_F(UiFixture, OverlayRecordsTheFramesPrimitives) {
  struct Hud : Component {
    void lateUpdate() override {
      Overlay& o = UiSystem::of(engine())->overlay();
      o.line({0, 0}, {100, 100}, Color::hex(0x4CFF8A, 0.85f), 2);
      o.marker({640, 360}, 40, Color::hex(0xFF4040));
      o.text({640, 300}, "Shoot", {20, Color::hex(0xFF4040), TextAlign::MiddleCenter});
    }
  };
  auto* hud = scene().createEntity("hud")->addComponent<Hud>();
  frame();
  auto prims = ui->drawList().inLayer(DrawLayer::Overlay);
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_EQ(prims[0]->kind, DrawCommand::Kind::Line);
  EXPECT_FLOAT_EQ(prims[0]->color.a, 0.85f);
  EXPECT_EQ(prims[1]->kind, DrawCommand::Kind::Rect);
  // A marker of size 40 reaches 20 to each side of (640, 360), giving corners 620, 340 and 660,
  // 380.
  EXPECT_EQ(prims[1]->a, (Vec2{620, 340}));
  EXPECT_EQ(prims[1]->b, (Vec2{660, 380}));
  // For text, a is the lower corner and b the size, so a plus half of b is the centre, whatever
  // width was measured.
  EXPECT_NEAR(prims[2]->a.x + prims[2]->b.x / 2, 640, 1e-3) << "centred on its anchor";
  EXPECT_NEAR(prims[2]->a.y + prims[2]->b.y / 2, 300, 1e-3);
  hud->setEnabled(false);
  frame();
  EXPECT_TRUE(ui->drawList().commands().empty()) << "nothing carries over to the next frame";
}

TEST_F(UiFixture, WidgetsDrawInHierarchyOrderAndOnlyWhenShown) {
  ui->setScreenSize({1920, 1080});
  auto* back = widget<RawImage>("back", {500, 500}, {100, 100});
  back->color = {0, 0, 1, 1};
  // Parented to back, so the label must come out before front, which is a later sibling of back.
  auto* label = widget<Text>("label", {0, 0}, {100, 100}, &back->entity());
  label->text = "1234";
  label->style.fontSize = 30;
  auto* front = widget<RawImage>("front", {500, 500}, {50, 50});
  front->color = {1, 0, 0, 1};
  frame();
  auto drawn = ui->drawList().inLayer(DrawLayer::Widgets);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0]->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(drawn[1]->text, "1234") << "a child after its parent";
  EXPECT_FLOAT_EQ(drawn[1]->style.fontSize, 30) << "font size scales with the window (1:1 here)";
  EXPECT_EQ(drawn[2]->color, (Color{1, 0, 0, 1}));

  back->entity().setActive(false);
  frame();
  // The list is fetched again because the earlier pointers refer to commands of the previous
  // frame.
  drawn = ui->drawList().inLayer(DrawLayer::Widgets);
  ASSERT_EQ(drawn.size(), 1u) << "hiding a parent hides its children";
  EXPECT_EQ(drawn[0]->color, (Color{1, 0, 0, 1}));
}

TEST_F(UiFixture, ImageFillCoversItsShareOfTheRectangle) {
  ui->setScreenSize({1920, 1080});
  auto* img = widget<UiImage>("dial", {500, 500}, {200, 100});
  struct Case {
    FillMethod method;
    float amount;
    FillOrigin origin;
    float ring;
    double expected;  // px²
  };
  const double full = 200.0 * 100.0;
  // Outer half-axes 100 and 50, inner 90 and 40: pi times (5000 - 3600), about 4398 px².
  const double ringArea = kPi * (100.0 * 50.0 - 90.0 * 40.0);  // ellipse annulus 10 units wide
  const Case cases[] = {
      {FillMethod::None, 0.3f, FillOrigin::Origin0, 0, full},
      {FillMethod::Horizontal, 0.25f, FillOrigin::Origin0, 0, full * 0.25},
      {FillMethod::Vertical, 0.6f, FillOrigin::Origin1, 0, full * 0.6},
      {FillMethod::Radial360, 0.5f, FillOrigin::Origin0, 0, full * 0.5},
      {FillMethod::Radial360, 0.25f, FillOrigin::Origin2, 0, full * 0.25},
      {FillMethod::Radial360, 1.0f, FillOrigin::Origin0, 0, full},
      {FillMethod::Radial360, 0.0f, FillOrigin::Origin0, 0, 0},
      {FillMethod::Radial360, 0.5f, FillOrigin::Origin0, 10, ringArea * 0.5},
  };
  // One image serves all cases, so each sets all four fields and nothing is left from the case
  // before. The None case expects the full area although its amount is 0.3.
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    img->fillOrigin = c.origin;
    img->ringThickness = c.ring;
    frame();
    const double tolerance = c.ring > 0 ? 0.01 * ringArea : 1.0;  // the ring is polygonal
    EXPECT_NEAR(filledArea(ui->drawList()), c.expected, tolerance)
        << "method " << int(c.method) << " amount " << c.amount << " ring " << c.ring;
  }
  // Half a radial fill from the bottom, clockwise, covers the left half of the box.
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.5f;
  img->fillOrigin = FillOrigin::Origin0;
  img->ringThickness = 0;
  frame();
  // The box is centred on x = 500, so its left half has no point beyond that. Area alone could not
  // tell which half was filled.
  for (const DrawCommand* c : ui->drawList().inLayer(DrawLayer::Widgets))
    for (const Vec2& p : c->points) EXPECT_LE(p.x, 500 + 1e-3);
}

TEST(TextMetrics, Utf8AndEstimatedWidths) {
  std::string s = "a中\xF0\x9F\x9A\x80";  // a, 中, rocket
  // The index is moved on by each call: 1, then 3, then 4 bytes, ending at the string's size of 8.
  size_t i = 0;
  EXPECT_EQ(nextCodepoint(s, i), U'a');
  EXPECT_EQ(nextCodepoint(s, i), U'中');
  EXPECT_EQ(nextCodepoint(s, i), char32_t(0x1F680));
  EXPECT_EQ(i, s.size());
  // A three-byte lead with only one continuation byte must decode to the replacement character
  // without reading past the end.
  std::string bad = "\xE4\xB8";  // cut short
  i = 0;
  EXPECT_EQ(nextCodepoint(bad, i), char32_t(0xFFFD));
  popCodepoint(s);
  EXPECT_EQ(s, "a中");
  popCodepoint(s);
  EXPECT_EQ(s, "a");

  // Two square glyphs at size 20 make 40; below, two lines of height 20 also make 40.
  EXPECT_FLOAT_EQ(estimateTextSize("中文", 20).x, 40) << "ideographs are square";
  EXPECT_LT(estimateTextSize("ab", 20).x, estimateTextSize("中文", 20).x);
  EXPECT_EQ(estimateTextSize("111", 20, true).x, estimateTextSize("808", 20, true).x);
  EXPECT_FLOAT_EQ(estimateTextSize("a\nb", 20).y, 40);
  EXPECT_EQ(estimateTextSize("", 20).y, 0);
}

}  // namespace
}  // namespace ab
