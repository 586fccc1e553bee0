// The interface drawn through Dear ImGui into a real OpenGL 3.3 window (Xvfb in CI).
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <cmath>

#include "engine/ui/ui_renderer.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {
namespace {

constexpr int kW = 320, kH = 240;

struct Window : ::testing::Test {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  UiSystem ui;
  UiRenderer renderer;

  void SetUp() override {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("ui", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    gl = SDL_GL_CreateContext(window);
    ASSERT_NE(gl, nullptr) << SDL_GetError();
    ui.setScreenSize({kW, kH});
    ASSERT_TRUE(renderer.init(window, gl, ui));
  }
  void TearDown() override {
    renderer.shutdown();
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // One frame: the caller's primitives on black, read back bottom-up RGBA.
  std::vector<uint8_t> draw(const std::function<void()>& content, float background = 0) {
    ui.beginFrame(nullptr);
    renderer.newFrame();
    content();
    glViewport(0, 0, kW, kH);
    glClearColor(background, background, background, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.render();
    std::vector<uint8_t> px(kW * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  static const uint8_t* at(const std::vector<uint8_t>& px, int x, int y) { return &px[(y * kW + x) * 4]; }
  static int lit(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(px, x, y)[0] + at(px, x, y)[1] + at(px, x, y)[2] > 200;
    return n;
  }
};

TEST_F(Window, PrimitivesLandWhereTheDrawListSays) {
  auto px = draw([&] {
    ui.overlay().rectFilled({10, 10}, {60, 40}, {1, 0, 0, 1});  // bottom-left origin
    ui.drawList().setLayer(DrawLayer::Widgets);
    // Clockwise on screen, as a clockwise radial fill makes it.
    ui.drawList().polygon({{200, 100}, {200, 160}, {260, 160}, {260, 100}}, {0, 1, 0, 1});
  });
  EXPECT_GT(at(px, 35, 25)[0], 240) << "red box near the bottom";
  EXPECT_LT(at(px, 35, 220)[0], 10) << "nothing mirrored at the top";
  EXPECT_GT(at(px, 230, 130)[1], 240) << "a polygon fills whatever its winding";
}

TEST_F(Window, LatinAndChineseTextIsDrawn) {
  TextStyle big{40, {1, 1, 1, 1}, TextAlign::MiddleCenter};
  big.outline = true;
  auto px = draw([&] { ui.overlay().text({160, 120}, "挂架 12", big); });
  EXPECT_GT(lit(px, 40, 90, 280, 150), 200) << "glyphs were drawn around the anchor";
  EXPECT_EQ(lit(px, 0, 0, kW, 60), 0) << "and nowhere else";
  // Measurement now comes from the font itself.
  const Vec2 size = ui.measureText("挂架", 40);
  EXPECT_GT(size.x, 60);
  EXPECT_LT(size.x, 100);
}

// Pixels in a box that read as the outline (dark), and as the HUD's green.
struct Inks {
  int dark = 0, green = 0;
};
Inks inks(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
  Inks n;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &px[(y * kW + x) * 4];
      n.dark += p[0] + p[1] + p[2] < 150;
      n.green += p[1] > 180 && p[0] < 120 && p[2] < 170;
    }
  return n;
}

TEST_F(Window, OutlinedTextIsOneQuadALetterWithADarkRimOverBrightSky) {
  const Color hudGreen{0.30f, 1.0f, 0.54f, 0.85f};
  struct Case {
    const char* what;
    bool outline;
    Color outlineColor;
    int quadsPerLetter;
    float darkPerGreen;  // at least this many dark pixels per green one (0: none may be dark)
  };
  const Case cases[] = {
      {"plain", false, {0, 0, 0, 0.8f}, 1, 0},
      {"dark outline, baked", true, {0, 0, 0, 0.8f}, 1, 0.5f},
      {"faint dark outline, baked", true, {0.03f, 0.03f, 0.03f, 0.3f}, 1, 0.05f},
      {"coloured outline, drawn around", true, {0.2f, 0.2f, 1, 1}, 5, 0},
  };
  for (const Case& c : cases) {
    TextStyle st{32, hudGreen, TextAlign::MiddleCenter};
    st.monospaceDigits = true;
    st.outline = c.outline;
    st.outlineColor = c.outlineColor;
    // Over white: the brightest sky there is.
    auto px = draw([&] { ui.overlay().text({160, 120}, "HUD 88", st); }, 1.0f);
    EXPECT_EQ(renderer.stats().vertices, 5 * 4 * c.quadsPerLetter) << c.what << ": five letters, the space draws nothing";
    EXPECT_EQ(renderer.stats().drawCalls, 1) << c.what;
    const Inks n = inks(px, 60, 90, 260, 150);
    EXPECT_GT(n.green, 150) << c.what << ": the letters keep the HUD's green";
    if (c.darkPerGreen > 0)
      EXPECT_GT(n.dark, c.darkPerGreen * n.green) << c.what << ": a rim round every letter";
    else
      EXPECT_LT(n.dark, 20) << c.what;
    EXPECT_EQ(inks(px, 0, 0, kW, 60).dark, 0) << c.what << ": and nothing far from the text";
  }
}

// Ink of a white shape over black, in pixels' worth of full coverage.
double ink(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += px[(y * kW + x) * 4 + 1] / 255.0;
  return sum;
}

// Lines, outlines and discs come from sprites in the atlas: two triangles a segment and one quad a
// disc, with the ink of a smoothed shape of their size. Past the sprite tables the library draws them.
TEST_F(Window, StrokesAndDotsPutDownTheirInkWithFewTriangles) {
  const Color white{1, 1, 1, 1};
  struct Case {
    const char* what;
    std::function<void(DrawList&)> draw;
    double ink;   // expected, in px
    int maxIndices;
  };
  const double pi = 3.14159265;
  const Case cases[] = {
      {"1.5 px line", [&](DrawList& d) { d.line({60, 100.3f}, {260, 100.3f}, white, 1.5f); }, 200 * 1.5, 6},
      {"3 px slanted line", [&](DrawList& d) { d.line({60, 60}, {260, 180}, white, 3); }, std::hypot(200, 120) * 3, 6},
      {"2 px box", [&](DrawList& d) { d.rect({100, 80}, {220, 160}, white, 2); }, 2 * (120 + 80) * 2, 24},
      {"rotated 2 px box", [&](DrawList& d) { d.rect({100, 80}, {220, 160}, white, 2, 30); }, 2 * (120 + 80) * 2, 24},
      {"1.5 px ring", [&](DrawList& d) { d.circle({160, 120}, 60, white, 1.5f); }, 2 * pi * 59.5 * 1.5, 6 * 128},
      {"small dot", [&](DrawList& d) { d.circleFilled({160, 120}, 3.5f, white); }, pi * 3.5 * 3.5, 6},
      {"20 px line, past the table", [&](DrawList& d) { d.line({60, 120}, {260, 120}, white, 20); }, 200 * 20, 18},
      {"big disc", [&](DrawList& d) { d.circleFilled({160, 120}, 40, white); }, pi * 40 * 40, 6},
  };
  for (const Case& c : cases) {
    ui.drawList().setLayer(DrawLayer::Overlay);
    auto px = draw([&] { c.draw(ui.drawList()); });
    const double got = ink(px, 0, 0, kW, kH);
    EXPECT_NEAR(got, c.ink, 0.05 * c.ink + 3) << c.what;
    EXPECT_LE(renderer.stats().indices, c.maxIndices) << c.what;
    EXPECT_GT(renderer.stats().indices, 0) << c.what;
  }
}

// The HUD's lines carry a dark rim: drawn as one strip, they look as the rim and the line drawn
// in turn (two commands, the reference picture).
TEST_F(Window, ALineOverItsRimIsOneStripThatLooksLikeTheTwo) {
  struct Case {
    const char* what;
    Color line;
    std::function<void(DrawList&, Color, float, bool)> pair;
    int mergedIndices;
  };
  const Color rim{0, 0, 0, 0.55f};
  auto line = [rim](DrawList& d, Color c, float w, bool oneCommand) {
    if (oneCommand) return d.line({40, 50}, {280, 190}, c, w, rim);
    d.line({40, 50}, {280, 190}, rim, w + 2 * kStrokeRimWidth);
    d.line({40, 50}, {280, 190}, c, w);
  };
  auto box = [rim](DrawList& d, Color c, float w, bool oneCommand) {
    if (oneCommand) return d.rect({100, 80}, {220, 160}, c, w, 0, rim);
    d.rect({100, 80}, {220, 160}, rim, w + 2 * kStrokeRimWidth);
    d.rect({100, 80}, {220, 160}, c, w);
  };
  auto ring = [rim](DrawList& d, Color c, float w, bool oneCommand) {
    if (oneCommand) return d.circle({160, 120}, 50, c, w, rim);
    d.circle({160, 120}, 50, rim, w + 2 * kStrokeRimWidth);
    d.circle({160, 120}, 50, c, w);
  };
  const Case cases[] = {
      {"HUD green line", {0.30f, 1.0f, 0.54f, 217 / 255.0f}, line, 6},
      {"opaque red box", {1.0f, 0.25f, 0.25f, 1}, box, 24},
      {"HUD green ring", {0.30f, 1.0f, 0.54f, 217 / 255.0f}, ring, 6 * 128},
  };
  for (const Case& c : cases)
    for (float background : {0.0f, 1.0f}) {
      ui.drawList().setLayer(DrawLayer::Overlay);
      auto two = draw([&] { c.pair(ui.drawList(), c.line, 1.5f, false); }, background);
      const int twoIndices = renderer.stats().indices;
      auto one = draw([&] { c.pair(ui.drawList(), c.line, 1.5f, true); }, background);
      EXPECT_EQ(renderer.stats().indices * 2, twoIndices) << c.what << ": half the triangles";
      EXPECT_LE(renderer.stats().indices, c.mergedIndices) << c.what;
      int worst = 0, inked = 0;
      for (size_t i = 0; i < one.size(); ++i) {
        worst = std::max(worst, std::abs(int(one[i]) - int(two[i])));
        inked += i % 4 == 1 && std::abs(int(one[i]) - int(background * 255)) > 40;
      }
      EXPECT_LE(worst, 4) << c.what << " over " << background;
      EXPECT_GT(inked, 100) << c.what << ": something was drawn";
    }
  // A rim of an opacity with no baked set is drawn as its own stroke under the line.
  const Color green{0.30f, 1.0f, 0.54f, 217 / 255.0f}, faint{0, 0, 0, 0.3f};
  ui.drawList().setLayer(DrawLayer::Overlay);
  auto apart = draw([&] {
    ui.drawList().line({40, 50}, {280, 190}, faint, 1.5f + 2 * kStrokeRimWidth);
    ui.drawList().line({40, 50}, {280, 190}, green, 1.5f);
  });
  const int apartIndices = renderer.stats().indices;
  auto withRim = draw([&] { ui.drawList().line({40, 50}, {280, 190}, green, 1.5f, faint); });
  EXPECT_EQ(renderer.stats().indices, apartIndices);
  EXPECT_EQ(withRim, apart);
}

// A text drawn again as it was is one quad from the atlas, and looks as its letters did.
TEST_F(Window, ARepeatedTextIsOneQuadThatLooksAsItsLettersDid) {
  const Color hudGreen{0.30f, 1.0f, 0.54f, 0.85f};
  struct Case {
    const char* what;
    bool outline;
    Color outlineColor;
    int quadsPerLetter;
    int maxDifference;  // /255: letter by letter, the screen rounds once for every layer
  };
  const Case cases[] = {
      {"plain", false, {0, 0, 0, 0}, 1, 2},
      {"dark outline, baked", true, {0, 0, 0, 0.55f}, 1, 2},
      {"coloured outline, drawn around", true, {0.2f, 0.2f, 1, 1}, 5, 3},
  };
  for (const Case& c : cases) {
    TextStyle st{19.3f, hudGreen, TextAlign::MiddleCenter};
    st.monospaceDigits = true;
    st.outline = c.outline;
    st.outlineColor = c.outlineColor;
    // Letters overlap their neighbours' rims, and the anchor is between pixels.
    auto frame = [&](const char* text) {
      return draw([&] { ui.overlay().text({161.37f, 118.71f}, text, st); }, 0.45f);
    };
    const auto letters = frame("RNG 12.4 KM 苍狐");
    EXPECT_EQ(renderer.stats().vertices, 11 * 4 * c.quadsPerLetter) << c.what << ": the first time, letter by letter";
    const auto sprite = frame("RNG 12.4 KM 苍狐");
    EXPECT_EQ(renderer.stats().vertices, 4) << c.what << ": then one quad";
    EXPECT_EQ(renderer.stats().drawCalls, 1) << c.what;
    int worst = 0, inked = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
      worst = std::max(worst, std::abs(int(letters[i]) - int(sprite[i])));
      inked += i % 4 == 1 && std::abs(int(letters[i]) - 115) > 40;
    }
    EXPECT_LE(worst, c.maxDifference) << c.what;
    EXPECT_GT(inked, 150) << c.what << ": the text was drawn";
    frame("RNG 12.5 KM 苍狐");
    EXPECT_EQ(renderer.stats().vertices, 11 * 4 * c.quadsPerLetter) << c.what << ": a changed text is laid out anew";
  }
}

TEST_F(Window, GlyphsOutsideTheCommonSetAreAddedOnDemand) {
  TextStyle s{40, {1, 1, 1, 1}, TextAlign::MiddleCenter};
  const char* rare = "\xE9\xBE\x98";  // 龘, not among the common simplified characters
  auto first = draw([&] { ui.overlay().text({160, 120}, rare, s); });
  auto second = draw([&] { ui.overlay().text({160, 120}, rare, s); });
  EXPECT_GT(lit(second, 100, 80, 220, 160), lit(first, 100, 80, 220, 160)) << "the rebuilt atlas has the glyph";
}

// A letter asked for ahead through the interface service is in the atlas at the first frame
// that shows it (one that was not shows its fallback first: see above).
TEST_F(Window, GlyphsAskedForAheadShowAtOnce) {
  TextStyle s{40, {1, 1, 1, 1}, TextAlign::MiddleCenter};
  const char* rare = "\xE9\xBE\x98";  // 龘, not among the common simplified characters
  ui.requireGlyphs(rare);
  auto first = draw([&] { ui.overlay().text({160, 120}, rare, s); });
  auto second = draw([&] { ui.overlay().text({160, 120}, rare, s); });
  EXPECT_GT(lit(first, 100, 80, 220, 160), 100);
  EXPECT_EQ(lit(first, 100, 80, 220, 160), lit(second, 100, 80, 220, 160));
}

TEST(UiRendererFiles, WritesNoIniFile) {
  const auto dir = std::filesystem::temp_directory_path() / "afterburn-ui-ini-test";
  std::filesystem::create_directories(dir);
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::filesystem::current_path(before);
      GTEST_SKIP() << "no display";
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("ini", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    UiSystem ui;
    UiRenderer r;
    ASSERT_TRUE(r.init(w, gl, ui));
    for (int i = 0; i < 3; ++i) {
      r.newFrame();
      r.render();
    }
    r.shutdown();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_Quit();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "imgui.ini"));
  std::filesystem::current_path(before);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ab
