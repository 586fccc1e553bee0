#include "engine/ui/ui_renderer.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/glyph_outline.hpp"
#include "engine/ui/imgui_strokes.hpp"
#include "engine/ui/text_layout_cache.hpp"
#include "engine/ui/text_metrics.hpp"
#include "engine/ui/text_sprite_baker.hpp"
#include "engine/ui/text_sprites.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {
namespace {

constexpr float kAtlasFontSize = 28;      // px the glyphs are rasterised at; other sizes scale
constexpr int kProportionalFace = 0;      // faces of the WenQuanYi collection
constexpr int kMonospaceFace = 1;
constexpr char32_t kLastBmpCodepoint = 0xFFFF;  // ImGui is built with 16-bit glyph ids
// The atlas's room for text sprites: a few hundred labels and readouts at 1080 p.
constexpr int kSpriteRegionW = 1024, kSpriteRegionH = 1024;

// An outline of another colour than the baked dark rim is drawn as copies of the text around it.
bool darkOutline(const Color& c) { return c.r + c.g + c.b < 0.15f; }

// Width of the atlas texture for this many texels, as Dear ImGui picks it for its own glyphs.
int atlasWidthFor(double texels) {
  const double side = std::sqrt(texels);
  return side >= 4096 * 0.7 ? 4096 : side >= 2048 * 0.7 ? 2048 : side >= 1024 * 0.7 ? 1024 : 512;
}

// Texel rectangle of a glyph in an atlas of w × h texels.
struct TexelRect {
  int x = 0, y = 0, w = 0, h = 0;
};
TexelRect texelsOf(const ImFontGlyph& g, int w, int h) {
  return {int(std::lround(g.U0 * w)), int(std::lround(g.V0 * h)), int(std::lround((g.U1 - g.U0) * w)),
          int(std::lround((g.V1 - g.V0) * h))};
}

ImU32 toImColor(const Color& c) {
  auto b = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// The library packs its users' rectangles edge to edge, and a quad's edge pixels filter a texel
// beyond their rectangle: each of ours keeps an empty texel on its right and below (glyphs get
// theirs from the library), so that they never pick up a neighbour's ink.
constexpr int kRectPadding = 1;
int addPaddedRect(ImFontAtlas& atlas, int w, int h) {
  return atlas.AddCustomRectRegular(w + kRectPadding, h + kRectPadding);
}

// The rasteriser snaps corners to 1/2^subpixelBits px. A corner that lands on a pixel's centre
// takes that pixel by the edge rule, the same for a sprite as for its letters; one within
// rounding of the snap between the centre and the next step may land on either, depending on
// where on the screen it is drawn.
bool mayRoundOntoPixelCentre(float v, int subpixelBits) {
  const float halfStep = std::ldexp(0.5f, -subpixelBits);
  const float fromCentre = std::fabs(v - std::floor(v) - 0.5f);
  return std::fabs(fromCentre - halfStep) < 3e-4f;  // float rounding of px across a big window
}

// Four offset copies of a dark outline overlap to nearly opaque next to the strokes; the baked
// rim, drawn once, gets that opacity from this gain.
constexpr float kStackedOutlineGain = 1.5f;

// Tint of a baked outlined glyph, so that it draws as `text` over its rim: the rim at its own
// opacity, the letter in the text colour at the text's opacity over the rim.
ImU32 bakedOutlineTint(const Color& text, const Color& outline) {
  const float rim = std::clamp(text.a * outline.a * kStackedOutlineGain, text.a, 1.0f);
  if (rim <= 0) return toImColor({0, 0, 0, 0});
  const float k = text.a / rim;
  return toImColor({text.r * k, text.g * k, text.b * k, rim});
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
  // Per font, parallel to its glyphs: the outlined copy's texels (uvMin, uvMax), or none.
  struct OutlineUv {
    ImVec2 min, max;
    bool baked = false;
  };
  std::vector<OutlineUv> fontOutlines, monoOutlines;
  StrokeSprites strokes;
  mutable TextLayoutCache layouts;
  TextSpriteCache sprites;
  TextSpriteBaker baker;
  int spriteRegionRect = -1;
  ImVec2 spriteRegion{0, 0};  // its top-left texel in the atlas
  ImTextureID bakerTexture = nullptr;
  int subpixelBits = 8;  // of the context's rasteriser
  std::vector<ImDrawVert> spriteQuads;  // a text's letters on their way to its sprite
  bool rebuildFonts = false;
  bool backendsReady = false;
  bool inFrame = false;
  Stats stats;

  bool buildFonts();
  void bakeStrokeSprites(ImFontAtlas& atlas, const std::array<int, 1 + kOutlinedLineSets>& lineRects,
                         const std::array<int, kDotSprites>& dotRects,
                         unsigned char* rgba, int w, int h);
  ImFont* fontFor(char32_t c, bool monospaceDigits) const {
    return monospaceDigits && c < 0x80 && mono ? mono : font;
  }
  Vec2 measure(std::string_view text, float size, bool monospaceDigits) const;
  // Glyph quads of `text` at the atlas size, each glyph from the face it needs (CJK and
  // monospaced digits may come from different faces than their neighbours).
  void shape(std::string_view text, bool monospaceDigits, TextLayout& out) const;
  const TextLayout& layout(std::string_view text, bool monospaceDigits) const;
  // Calls emit(min, max, uvMin, uvMax) for each glyph quad of `l` with its top-left at `o`;
  // `outlined`: each glyph's baked outlined copy, one quad a letter.
  template <class Emit>
  void glyphQuads(ImVec2 o, const TextLayout& l, float size, bool outlined, Emit&& emit) const;
  // A text command's letters: from its sprite when it has one, else glyph by glyph (and its
  // sprite composed at the start of the next frame).
  void drawText(ImDrawList* dl, const DrawCommand& c, ImVec2 topLeft, float size);
  // The atlas texture changed: sprites go, and the baker draws into the new one.
  void retargetSprites();
  void noteMissingGlyphs(std::string_view text);
  void drawCommands();
  // The baked set that draws a stroke over its rim in one strip, or -1 (no rim, or not one baked).
  int bakedRimSet(const DrawCommand& stroke) const;
};

bool UiRenderer::Impl::buildFonts() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas->GetGlyphRangesChineseSimplifiedCommon());
  for (char32_t c : extraGlyphs) builder.AddChar(ImWchar(c));
  ranges.clear();
  builder.BuildRanges(&ranges);
  rebuildFonts = false;  // every letter asked for so far is in this build
  layouts.clear();
  fontOutlines.clear();
  monoOutlines.clear();
  strokes = {};

  auto addFonts = [&] {
    atlas->Clear();
    atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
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
  };
  // First pass: the glyphs' sizes, so the second can reserve room for their outlined copies.
  atlas->TexDesiredWidth = 0;
  addFonts();
  if (!atlas->Build()) return false;
  const int w1 = atlas->TexWidth, h1 = atlas->TexHeight;
  std::vector<TexelRect> sizes[2];
  double texels = 0;
  ImFont* fonts[2] = {font, mono};
  for (int f = 0; f < 2; ++f) {
    if (!fonts[f]) continue;
    for (const ImFontGlyph& g : fonts[f]->Glyphs) {
      TexelRect r = g.Visible ? texelsOf(g, w1, h1) : TexelRect{};
      sizes[f].push_back(r);
      if (r.w > 0) texels += 2.0 * (r.w + 2 * kGlyphOutlineMargin + 1) * (r.h + 2 * kGlyphOutlineMargin + 1);
    }
  }

  addFonts();
  std::vector<int> rectIds[2];
  for (int f = 0; f < 2; ++f)
    for (const TexelRect& r : sizes[f])
      rectIds[f].push_back(r.w > 0 ? addPaddedRect(*atlas, r.w + 2 * kGlyphOutlineMargin, r.h + 2 * kGlyphOutlineMargin) : -1);
  std::array<int, 1 + kOutlinedLineSets> lineRects;
  for (int& r : lineRects) r = addPaddedRect(*atlas, kLineRowTexels, kLineRows);
  std::array<int, kDotSprites> dotRects;
  for (int d = 0; d < kDotSprites; ++d) dotRects[size_t(d)] = addPaddedRect(*atlas, dotSpriteSize(d), dotSpriteSize(d));
  spriteRegionRect = addPaddedRect(*atlas, kSpriteRegionW, kSpriteRegionH);
  texels += double(kSpriteRegionW) * kSpriteRegionH;
  atlas->TexDesiredWidth = atlasWidthFor(texels);
  if (!atlas->Build()) return false;

  unsigned char* rgba = nullptr;
  int w = 0, h = 0;
  atlas->GetTexDataAsRGBA32(&rgba, &w, &h);
  bakeStrokeSprites(*atlas, lineRects, dotRects, rgba, w, h);
  const ImFontAtlasCustomRect* region = atlas->GetCustomRectByIndex(spriteRegionRect);
  if (region && region->IsPacked()) {
    spriteRegion = ImVec2(region->X, region->Y);
    sprites.resize(kSpriteRegionW, kSpriteRegionH);
  } else {
    sprites.resize(0, 0);
  }
  bakerTexture = nullptr;  // a new texture is made from this build
  const unsigned char* alpha = atlas->TexPixelsAlpha8;
  fonts[0] = font;
  fonts[1] = mono;
  std::vector<OutlineUv>* outlines[2] = {&fontOutlines, &monoOutlines};
  for (int f = 0; f < 2; ++f) {
    if (!fonts[f] || !rgba || !alpha) continue;
    const ImVector<ImFontGlyph>& glyphs = fonts[f]->Glyphs;
    outlines[f]->assign(size_t(glyphs.Size), {});
    if (size_t(glyphs.Size) != rectIds[f].size()) continue;  // the same fonts give the same glyphs
    for (int i = 0; i < glyphs.Size; ++i) {
      const ImFontGlyph& g = glyphs[i];
      if (rectIds[f][size_t(i)] < 0 || !g.Visible) continue;
      const TexelRect src = texelsOf(g, w, h);
      const ImFontAtlasCustomRect* dst = atlas->GetCustomRectByIndex(rectIds[f][size_t(i)]);
      if (!dst->IsPacked() || src.w != sizes[f][size_t(i)].w || src.h != sizes[f][size_t(i)].h) continue;
      bakeGlyphOutline(alpha + size_t(src.y) * w + src.x, src.w, src.h, w,
                       rgba + (size_t(dst->Y) * w + dst->X) * 4, w * 4);
      OutlineUv& uv = (*outlines[f])[size_t(i)];
      uv.min = ImVec2(float(dst->X) / w, float(dst->Y) / h);
      uv.max = ImVec2(float(dst->X + src.w + 2 * kGlyphOutlineMargin) / w, float(dst->Y + src.h + 2 * kGlyphOutlineMargin) / h);
      uv.baked = true;
    }
  }
  return true;
}

void UiRenderer::Impl::bakeStrokeSprites(ImFontAtlas& atlas, const std::array<int, 1 + kOutlinedLineSets>& lineRects,
                                         const std::array<int, kDotSprites>& dotRects, unsigned char* rgba, int w,
                                         int h) {
  strokes = {};
  if (!rgba || w <= 0 || h <= 0) return;
  const int stride = w * 4;
  for (size_t set = 0; set < lineRects.size(); ++set) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(lineRects[set]);
    if (!r || !r->IsPacked()) return;
    unsigned char* at = rgba + (size_t(r->Y) * w + r->X) * 4;
    if (set == 0) bakeLineProfiles(at, stride);
    else bakeOutlinedLineProfiles(at, stride, kOutlinedLineAlphas[set - 1] / 255.0f, kRimAlpha / 255.0f);
    StrokeSprites::Rows& rows = set == 0 ? strokes.lines : strokes.outlinedLines[set - 1];
    rows.u0 = (float(r->X) + 0.5f) / float(w);
    rows.u1 = (float(r->X + kLineRowTexels) - 0.5f) / float(w);
    rows.v0 = (float(r->Y) + 0.5f) / float(h);
    rows.dv = 1.0f / float(h);
  }
  for (int d = 0; d < kDotSprites; ++d) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(dotRects[size_t(d)]);
    if (!r || !r->IsPacked()) return;
    bakeDot(d, rgba + (size_t(r->Y) * w + r->X) * 4, stride);
    strokes.dots[size_t(d)].uvMin = ImVec2(float(r->X) / float(w), float(r->Y) / float(h));
    strokes.dots[size_t(d)].uvMax =
        ImVec2(float(r->X + dotSpriteSize(d)) / float(w), float(r->Y + dotSpriteSize(d)) / float(h));
  }
  strokes.ready = true;
}

void UiRenderer::Impl::shape(std::string_view text, bool monospaceDigits, TextLayout& out) const {
  out = {};
  out.lines = text.empty() ? 0 : 1;
  float x = 0, y = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodepoint(text, i);
    if (c == '\n') {
      out.width = std::max(out.width, x);
      x = 0;
      y += kAtlasFontSize;
      ++out.lines;
      continue;
    }
    if (c == '\r') continue;
    ImFont* f = fontFor(c, monospaceDigits);
    if (!f) continue;
    const ImFontGlyph* g = f->FindGlyph(c > kLastBmpCodepoint ? ImWchar(0xFFFD) : ImWchar(c));
    if (!g) continue;
    if (g->Visible) {
      GlyphQuad& q = out.glyphs.emplace_back();
      q.min = {x + g->X0, y + g->Y0};
      q.max = {x + g->X1, y + g->Y1};
      q.uvMin = {g->U0, g->V0};
      q.uvMax = {g->U1, g->V1};
      const std::vector<OutlineUv>& outlines = f == mono ? monoOutlines : fontOutlines;
      const size_t index = size_t(g - f->Glyphs.Data);
      if (index < outlines.size() && outlines[index].baked) {
        q.hasOutline = true;
        q.outlineUvMin = {outlines[index].min.x, outlines[index].min.y};
        q.outlineUvMax = {outlines[index].max.x, outlines[index].max.y};
      }
    }
    x += g->AdvanceX;
  }
  out.width = std::max(out.width, x);
}

const TextLayout& UiRenderer::Impl::layout(std::string_view text, bool monospaceDigits) const {
  return layouts.get(text, monospaceDigits, [this](std::string_view t, bool m, TextLayout& out) { shape(t, m, out); });
}

Vec2 UiRenderer::Impl::measure(std::string_view text, float size, bool monospaceDigits) const {
  if (!font) return estimateTextSize(text, size, monospaceDigits);
  const TextLayout& l = layout(text, monospaceDigits);
  return {l.width * size / kAtlasFontSize, float(l.lines) * size};
}

template <class Emit>
void UiRenderer::Impl::glyphQuads(ImVec2 o, const TextLayout& l, float size, bool outlined, Emit&& emit) const {
  const float k = size / kAtlasFontSize;
  const float grow = float(kGlyphOutlineMargin);
  for (const GlyphQuad& q : l.glyphs) {
    if (outlined && q.hasOutline) {
      // One texel of the outlined copy is one px at the atlas size, as for the plain glyph.
      emit(ImVec2(o.x + (q.min.x - grow) * k, o.y + (q.min.y - grow) * k),
           ImVec2(o.x + (q.max.x + grow) * k, o.y + (q.max.y + grow) * k), ImVec2(q.outlineUvMin.x, q.outlineUvMin.y),
           ImVec2(q.outlineUvMax.x, q.outlineUvMax.y));
    } else {
      emit(ImVec2(o.x + q.min.x * k, o.y + q.min.y * k), ImVec2(o.x + q.max.x * k, o.y + q.max.y * k),
           ImVec2(q.uvMin.x, q.uvMin.y), ImVec2(q.uvMax.x, q.uvMax.y));
    }
  }
}

void UiRenderer::Impl::drawText(ImDrawList* dl, const DrawCommand& c, ImVec2 topLeft, float size) {
  const TextLayout& l = layout(c.text, c.style.monospaceDigits);
  if (l.glyphs.empty()) return;
  const bool baked = c.style.outline && darkOutline(c.style.outlineColor);
  const bool around = c.style.outline && !baked;
  const ImU32 fill = baked ? bakedOutlineTint(c.color, c.style.outlineColor) : toImColor(c.color);
  const ImU32 outline = around ? toImColor(c.style.outlineColor) : 0;
  // Letters land on whole px, so a text looks the same wherever it is drawn.
  const ImVec2 o(std::floor(topLeft.x), std::floor(topLeft.y));
  static const ImVec2 kAround[] = {ImVec2(-1, 0), ImVec2(1, 0), ImVec2(0, -1), ImVec2(0, 1)};

  const TextSpriteKey key{c.text, size, fill, outline, uint8_t((c.style.monospaceDigits ? 1 : 0) | (baked ? 2 : 0))};
  const bool useSprites = bakerTexture && sprites.width() > 0 && !baker.failed();
  const TextSprite* known = useSprites ? sprites.find(key) : nullptr;
  if (known && known->drawn) {
    const TextSprite& s = *known;
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const float iw = 1.0f / float(atlas.TexWidth), ih = 1.0f / float(atlas.TexHeight);
    const ImVec2 t(spriteRegion.x + float(s.x), spriteRegion.y + float(s.y));
    dl->PrimReserve(6, 4);
    dl->PrimRectUV(ImVec2(o.x + float(s.dx), o.y + float(s.dy)), ImVec2(o.x + float(s.dx + s.w), o.y + float(s.dy + s.h)),
                   ImVec2(t.x * iw, t.y * ih), ImVec2((t.x + float(s.w)) * iw, (t.y + float(s.h)) * ih), IM_COL32_WHITE);
    return;
  }

  const int passes = around ? 5 : 1;
  dl->PrimReserve(int(l.glyphs.size()) * 6 * passes, int(l.glyphs.size()) * 4 * passes);
  auto toScreen = [dl](ImU32 col) {
    return [dl, col](ImVec2 a, ImVec2 b, ImVec2 ua, ImVec2 ub) { dl->PrimRectUV(a, b, ua, ub, col); };
  };
  if (around)
    for (ImVec2 d : kAround) glyphQuads(ImVec2(o.x + d.x, o.y + d.y), l, size, false, toScreen(outline));
  glyphQuads(o, l, size, baked, toScreen(fill));
  if (!useSprites || known || sprites.full()) return;

  // The same quads about the text's top-left, for its sprite.
  spriteQuads.clear();
  auto toSprite = [this](ImU32 col) {
    return [this, col](ImVec2 a, ImVec2 b, ImVec2 ua, ImVec2 ub) {
      spriteQuads.push_back({a, ua, col});
      spriteQuads.push_back({ImVec2(b.x, a.y), ImVec2(ub.x, ua.y), col});
      spriteQuads.push_back({b, ub, col});
      spriteQuads.push_back({ImVec2(a.x, b.y), ImVec2(ua.x, ub.y), col});
    };
  };
  if (around)
    for (ImVec2 d : kAround) glyphQuads(d, l, size, false, toSprite(outline));
  glyphQuads(ImVec2(0, 0), l, size, baked, toSprite(fill));
  ImVec2 lo(spriteQuads[0].pos), hi(spriteQuads[0].pos);
  for (const ImDrawVert& v : spriteQuads) {
    // Such a text would not look the same everywhere: it stays letter by letter.
    if (mayRoundOntoPixelCentre(v.pos.x, subpixelBits) || mayRoundOntoPixelCentre(v.pos.y, subpixelBits)) return;
    lo = ImVec2(std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y));
    hi = ImVec2(std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y));
  }
  const int x0 = int(std::floor(lo.x)), y0 = int(std::floor(lo.y));
  const int w = int(std::ceil(hi.x)) - x0, h = int(std::ceil(hi.y)) - y0;
  const TextSprite* s = sprites.add(key, w, h, x0, y0);
  if (!s) return;
  for (ImDrawVert& v : spriteQuads) v.pos = ImVec2(v.pos.x - float(x0), v.pos.y - float(y0));
  baker.queue(s->x, s->y, s->w, s->h, spriteQuads);
}

void UiRenderer::Impl::retargetSprites() {
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  sprites.clear();
  bakerTexture = atlas.TexID;
  baker.setTarget(uint32_t(uintptr_t(atlas.TexID)), atlas.TexWidth, atlas.TexHeight, int(spriteRegion.x),
                  int(spriteRegion.y), sprites.width(), sprites.height());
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

int UiRenderer::Impl::bakedRimSet(const DrawCommand& stroke) const {
  const ImU32 r = toImColor(stroke.rim), l = toImColor(stroke.color);
  if ((r & IM_COL32_A_MASK) == 0 || (r & ~IM_COL32_A_MASK) != 0) return -1;  // no rim, or not black
  if (!canStrokeOutlined(stroke.thickness, strokes)) return -1;
  return outlinedLineSet(uint8_t(l >> IM_COL32_A_SHIFT), uint8_t(r >> IM_COL32_A_SHIFT));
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

  const std::vector<DrawCommand>& commands = ui->drawList().commands();
  if (sprites.full()) sprites.clear();  // made again from this frame's texts
  for (DrawLayer layer : {DrawLayer::Overlay, DrawLayer::Widgets, DrawLayer::Gui}) {
    for (const DrawCommand& c : commands) {
      if (c.layer != layer) continue;
      const ImU32 col = toImColor(c.color);
      // A stroke and its rim: in one strip from a baked set, else the rim first and the stroke over it.
      const bool stroke = c.kind == DrawCommand::Kind::Line || c.kind == DrawCommand::Kind::Rect ||
                          c.kind == DrawCommand::Kind::Circle;
      const int outlined = stroke ? bakedRimSet(c) : -1;
      auto drawStroke = [&](ImU32 colour, float thickness, int set) {
        switch (c.kind) {
          case DrawCommand::Kind::Line: strokeLine(dl, P(c.a), P(c.b), colour, thickness, strokes, set); break;
          case DrawCommand::Kind::Rect:
            if (c.rotation == 0) {
              strokeRect(dl, P({c.a.x, c.b.y}), P({c.b.x, c.a.y}), colour, thickness, strokes, set);
            } else {
              auto q = rotated(c);
              strokePolyline(dl, q.data(), 4, true, colour, thickness, strokes, set);
            }
            break;
          default: strokeCircle(dl, P(c.a), c.radius * sy, colour, thickness, strokes, set); break;
        }
      };
      if (stroke) {
        if (outlined < 0 && c.rim.a > 0) drawStroke(toImColor(c.rim), c.thickness + 2 * kStrokeRimWidth, -1);
        drawStroke(col, c.thickness, outlined);
        continue;
      }
      switch (c.kind) {
        case DrawCommand::Kind::RectFilled:
          if (c.rotation == 0) {
            dl->AddRectFilled(P({c.a.x, c.b.y}), P({c.b.x, c.a.y}), col);
          } else {
            auto q = rotated(c);
            dl->AddQuadFilled(q[0], q[1], q[2], q[3], col);
          }
          break;
        case DrawCommand::Kind::CircleFilled:
          fillDot(dl, P(c.a), c.radius * sy, col, strokes);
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
          drawText(dl, c, P({c.a.x, c.a.y + measured.y}), size);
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
        case DrawCommand::Kind::Line:
        case DrawCommand::Kind::Rect:
        case DrawCommand::Kind::Circle: break;  // drawn above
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
  GLint subpixelBits = 0;
  glGetIntegerv(GL_SUBPIXEL_BITS, &subpixelBits);
  if (subpixelBits > 0 && subpixelBits < 16) m.subpixelBits = subpixelBits;
  Impl* impl = impl_.get();
  ui.setTextMeasure([impl](std::string_view t, float size, bool mono) { return impl->measure(t, size, mono); });
  ui.setGlyphRequest([this](std::string_view t) { requireGlyphs(t); });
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
    log::info("ui: the font atlas is rebuilt with " + std::to_string(m.extraGlyphs.size()) +
              " letters beyond the common set");
    m.buildFonts();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();  // makes the atlas texture when there is none
  if (ImGui::GetIO().Fonts->TexID != m.bakerTexture) m.retargetSprites();
  // Last frame's new sprites, now: drawn in the middle of a frame they would wait for the
  // rasteriser to finish the world drawn before them, which reads nothing of theirs.
  if (m.baker.flush()) m.sprites.markDrawn();
  else m.sprites.clear();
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
  ImDrawData* data = ImGui::GetDrawData();
  m.stats = {};
  if (data) {
    m.stats.vertices = data->TotalVtxCount;
    m.stats.indices = data->TotalIdxCount;
    for (int i = 0; i < data->CmdListsCount; ++i) m.stats.drawCalls += data->CmdLists[i]->CmdBuffer.Size;
  }
  ImGui_ImplOpenGL3_RenderDrawData(data);
  m.inFrame = false;
}

void UiRenderer::shutdown() {
  Impl& m = *impl_;
  if (m.ui) {
    m.ui->setTextMeasure({});
    m.ui->setGlyphRequest({});
  }
  if (m.backendsReady) {
    m.baker.release();
    m.bakerTexture = nullptr;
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

const UiRenderer::Stats& UiRenderer::stats() const { return impl_->stats; }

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
