#include "engine/ui/ui_renderer.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <set>

#include "engine/core/log.hpp"
#include "engine/ui/text_metrics.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {
namespace {

constexpr float kAtlasFontSize = 28;      // px the glyphs are rasterised at; other sizes scale
constexpr int kProportionalFace = 0;      // faces of the WenQuanYi collection
constexpr int kMonospaceFace = 1;
constexpr char32_t kLastBmpCodepoint = 0xFFFF;  // ImGui is built with 16-bit glyph ids

ImU32 toImColor(const Color& c) {
  auto b = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace

struct UiRenderer::Impl {
  ImGuiContext* context = nullptr;
  UiSystem* ui = nullptr;
  std::string fontPath;
  ImFont* font = nullptr;
  ImFont* mono = nullptr;
  ImVector<ImWchar> ranges;  // must outlive the atlas build
  std::set<char32_t> extraGlyphs;
  bool rebuildFonts = false;
  bool backendsReady = false;
  bool inFrame = false;

  bool buildFonts();
  ImFont* fontFor(char32_t c, bool monospaceDigits) const {
    return monospaceDigits && c < 0x80 && mono ? mono : font;
  }
  Vec2 measure(std::string_view text, float size, bool monospaceDigits) const;
  // Splits text into runs drawn with one font (CJK and digits may need another face than
  // their neighbours), calling run(font, begin, end) for each and newline() at each '\n'.
  template <class Run, class Newline>
  void forEachFontRun(std::string_view text, bool monospaceDigits, Run run, Newline newline) const {
    size_t runStart = 0;
    ImFont* runFont = nullptr;
    auto flush = [&](size_t end) {
      if (runFont && end > runStart) run(runFont, text.data() + runStart, text.data() + end);
    };
    for (size_t i = 0; i < text.size();) {
      const size_t at = i;
      const char32_t c = nextCodepoint(text, i);
      if (c == '\n') {
        flush(at);
        newline();
        runFont = nullptr;
        runStart = i;
        continue;
      }
      ImFont* f = fontFor(c, monospaceDigits);
      if (f != runFont) {
        flush(at);
        runFont = f;
        runStart = at;
      }
    }
    flush(text.size());
  }
  void drawText(ImDrawList* dl, ImVec2 topLeft, std::string_view text, float size, bool monospaceDigits, ImU32 col) const;
  void noteMissingGlyphs(std::string_view text);
  void drawCommands();
};

bool UiRenderer::Impl::buildFonts() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Clear();
  atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas->GetGlyphRangesChineseSimplifiedCommon());
  for (char32_t c : extraGlyphs) builder.AddChar(ImWchar(c));
  ranges.clear();
  builder.BuildRanges(&ranges);

  ImFontConfig cfg;
  cfg.FontNo = kProportionalFace;
  cfg.OversampleH = 1;  // the CJK set is large: keep the atlas within one texture
  font = atlas->AddFontFromFileTTF(fontPath.c_str(), kAtlasFontSize, &cfg, ranges.Data);
  ImFontConfig monoCfg;
  monoCfg.FontNo = kMonospaceFace;
  mono = font ? atlas->AddFontFromFileTTF(fontPath.c_str(), kAtlasFontSize, &monoCfg, atlas->GetGlyphRangesDefault()) : nullptr;
  if (!font) {
    log::error("ui: cannot load the interface font " + fontPath + "; using the built-in Latin font");
    font = atlas->AddFontDefault();
  }
  return atlas->Build();
}

Vec2 UiRenderer::Impl::measure(std::string_view text, float size, bool monospaceDigits) const {
  if (!font) return estimateTextSize(text, size, monospaceDigits);
  float width = 0, line = 0;
  int lines = text.empty() ? 0 : 1;
  forEachFontRun(
      text, monospaceDigits, [&](ImFont* f, const char* b, const char* e) { line += f->CalcTextSizeA(size, FLT_MAX, 0, b, e).x; },
      [&] {
        width = std::max(width, line);
        line = 0;
        ++lines;
      });
  return {std::max(width, line), float(lines) * size};
}

void UiRenderer::Impl::drawText(ImDrawList* dl, ImVec2 topLeft, std::string_view text, float size,
                                bool monospaceDigits, ImU32 col) const {
  ImVec2 pen = topLeft;
  forEachFontRun(
      text, monospaceDigits,
      [&](ImFont* f, const char* b, const char* e) {
        dl->AddText(f, size, pen, col, b, e);
        pen.x += f->CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
      },
      [&] { pen = {topLeft.x, pen.y + size}; });
}

void UiRenderer::Impl::noteMissingGlyphs(std::string_view text) {
  if (!font) return;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodepoint(text, i);
    if (c < 0x80 || c > kLastBmpCodepoint || c == 0xFFFD || extraGlyphs.count(c)) continue;
    if (!font->FindGlyphNoFallback(ImWchar(c))) {
      extraGlyphs.insert(c);
      rebuildFonts = true;  // shown from the next frame on
    }
  }
}

void UiRenderer::Impl::drawCommands() {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const ImGuiIO& io = ImGui::GetIO();
  const Vec2 screen = ui->screenSize();
  // Our draw list is in UiSystem screen px, bottom-left; ImGui is in display px, top-left.
  const float sx = io.DisplaySize.x / screen.x, sy = io.DisplaySize.y / screen.y;
  auto P = [&](Vec2 p) { return ImVec2(p.x * sx, io.DisplaySize.y - p.y * sy); };
  auto rotated = [&](const DrawCommand& c) {
    const Vec2 centre = (c.a + c.b) * 0.5f, h = (c.b - c.a) * 0.5f;
    const float r = c.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    std::array<ImVec2, 4> q;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i)
      q[i] = P({centre.x + corners[i].x * cs - corners[i].y * sn, centre.y + corners[i].x * sn + corners[i].y * cs});
    return q;
  };

  for (DrawLayer layer : {DrawLayer::Overlay, DrawLayer::Widgets, DrawLayer::Gui}) {
    for (const DrawCommand& c : ui->drawList().commands()) {
      if (c.layer != layer) continue;
      const ImU32 col = toImColor(c.color);
      switch (c.kind) {
        case DrawCommand::Kind::Line:
          dl->AddLine(P(c.a), P(c.b), col, c.thickness);
          break;
        case DrawCommand::Kind::Rect:
          if (c.rotation == 0) {
            dl->AddRect(P({c.a.x, c.b.y}), P({c.b.x, c.a.y}), col, 0, 0, c.thickness);
          } else {
            auto q = rotated(c);
            dl->AddPolyline(q.data(), 4, col, ImDrawFlags_Closed, c.thickness);
          }
          break;
        case DrawCommand::Kind::RectFilled:
          if (c.rotation == 0) {
            dl->AddRectFilled(P({c.a.x, c.b.y}), P({c.b.x, c.a.y}), col);
          } else {
            auto q = rotated(c);
            dl->AddQuadFilled(q[0], q[1], q[2], q[3], col);
          }
          break;
        case DrawCommand::Kind::Circle:
          dl->AddCircle(P(c.a), c.radius * sy, col, 0, c.thickness);
          break;
        case DrawCommand::Kind::CircleFilled:
          dl->AddCircleFilled(P(c.a), c.radius * sy, col, 0);
          break;
        case DrawCommand::Kind::Polygon: {
          std::vector<ImVec2> pts;
          pts.reserve(c.points.size());
          for (const Vec2& p : c.points) pts.push_back(P(p));
          float signedArea = 0;
          for (size_t i = 0; i < pts.size(); ++i) {
            const ImVec2& u = pts[i];
            const ImVec2& v = pts[(i + 1) % pts.size()];
            signedArea += u.x * v.y - v.x * u.y;
          }
          // ImGui's anti-aliased fringe expects its own winding.
          if (signedArea < 0) std::reverse(pts.begin(), pts.end());
          dl->AddConvexPolyFilled(pts.data(), int(pts.size()), col);
          break;
        }
        case DrawCommand::Kind::Text: {
          noteMissingGlyphs(c.text);
          const float size = c.style.fontSize * sy;
          const Vec2 measured = c.b.x > 0 || c.b.y > 0 ? c.b : measure(c.text, c.style.fontSize, c.style.monospaceDigits);
          const ImVec2 tl = P({c.a.x, c.a.y + measured.y});
          if (c.style.outline) {
            const ImU32 oc = toImColor(c.style.outlineColor);
            for (ImVec2 d : {ImVec2(-1, 0), ImVec2(1, 0), ImVec2(0, -1), ImVec2(0, 1)})
              drawText(dl, ImVec2(tl.x + d.x, tl.y + d.y), c.text, size, c.style.monospaceDigits, oc);
          }
          drawText(dl, tl, c.text, size, c.style.monospaceDigits, col);
          break;
        }
        case DrawCommand::Kind::Image: {
          if (c.points.size() != 4) break;
          // Texture coordinates in the OpenGL sense: v grows upwards.
          dl->AddImageQuad(ImTextureID(uintptr_t(c.texture)), P(c.points[0]), P(c.points[1]), P(c.points[2]),
                           P(c.points[3]), ImVec2(c.uvMin.x, c.uvMin.y), ImVec2(c.uvMax.x, c.uvMin.y),
                           ImVec2(c.uvMax.x, c.uvMax.y), ImVec2(c.uvMin.x, c.uvMax.y), col);
          break;
        }
      }
    }
  }
}

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}

UiRenderer::~UiRenderer() { shutdown(); }

bool UiRenderer::init(void* sdlWindow, void* glContext, UiSystem& ui, const std::string& fontPath) {
  shutdown();
  Impl& m = *impl_;
  m.ui = &ui;
  m.fontPath = fontPath.empty() ? kDefaultFontPath : fontPath;
  IMGUI_CHECKVERSION();
  m.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working directory: settings live in our store
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game hides and locks the cursor itself
  if (!m.buildFonts()) {
    log::error("ui: the font atlas could not be built");
    shutdown();
    return false;
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext) ||
      !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    log::error("ui: Dear ImGui's SDL2/OpenGL 3 backends failed to start");
    shutdown();
    return false;
  }
  m.backendsReady = true;
  Impl* impl = impl_.get();
  ui.setTextMeasure([impl](std::string_view t, float size, bool mono) { return impl->measure(t, size, mono); });
  return true;
}

void UiRenderer::processEvent(const void* sdlEvent) {
  if (impl_->backendsReady && sdlEvent) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void UiRenderer::newFrame() {
  Impl& m = *impl_;
  if (!m.backendsReady || m.inFrame) return;
  if (m.rebuildFonts) {
    m.rebuildFonts = false;
    m.buildFonts();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m.inFrame = true;
}

void UiRenderer::render() {
  Impl& m = *impl_;
  if (!m.backendsReady) return;
  if (!m.inFrame) newFrame();
  m.drawCommands();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  m.inFrame = false;
}

void UiRenderer::shutdown() {
  Impl& m = *impl_;
  if (m.ui) m.ui->setTextMeasure({});
  if (m.backendsReady) {
    if (m.inFrame) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  if (m.context) ImGui::DestroyContext(m.context);
  m.context = nullptr;
  m.backendsReady = m.inFrame = false;
  m.font = m.mono = nullptr;
  m.ui = nullptr;
}

bool UiRenderer::ready() const { return impl_->backendsReady; }

void UiRenderer::requireGlyphs(std::string_view utf8) {
  Impl& m = *impl_;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCodepoint(utf8, i);
    if (c < 0x80 || c > kLastBmpCodepoint || c == 0xFFFD) continue;
    if (m.font && m.font->FindGlyphNoFallback(ImWchar(c))) continue;
    if (m.extraGlyphs.insert(c).second) m.rebuildFonts = true;
  }
  if (m.rebuildFonts && m.context && !m.backendsReady) m.buildFonts();
}

}  // namespace ab
