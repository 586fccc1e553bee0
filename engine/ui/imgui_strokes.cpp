/*
 * Draws lines, rects, circles and dots as quads textured from prebaked sprites, falling back to
 * the library's own primitives when the sprites are not ready or none fits the size. strokeLine(),
 * strokeRect() and strokeCircle() build a point list and hand it to strokePolyline(), which lays
 * two vertices at each point and joins them into a strip, with the stroke's profile running across
 * it. fillDot() stands apart and draws a single square.
 */
#include "engine/ui/imgui_strokes.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace ab {
namespace {

// The library caps a mitre at ten times the half width on near-reversals.
constexpr float kMaxMitreInvLen2 = 100.0f;

// Unit normal of the segment: (0, 0) to (10, 0) gives (0, -1). Coincident points give a zero
// vector instead of a division by zero.
ImVec2 normalOf(ImVec2 a, ImVec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  if (len2 <= 0) return {0, 0};
  const float inv = 1.0f / std::sqrt(len2);
  return {dy * inv, -dx * inv};
}

}  // namespace

// Worth asking before requesting a rim: when this is false, strokePolyline() draws a plain line
// without one.
bool canStrokeOutlined(float thickness, const StrokeSprites& sprites) {
  return sprites.ready && lineProfileRow(thickness) >= 0;
}

void strokePolyline(ImDrawList* dl, const ImVec2* points, int count, bool closed, ImU32 col, float thickness,
                    const StrokeSprites& sprites, int outlined) {
  if (count < 2 || (col & IM_COL32_A_MASK) == 0) return;
  const int row = sprites.ready ? lineProfileRow(thickness) : -1;
  if (row < 0) {
    dl->AddPolyline(points, count, col, closed ? ImDrawFlags_Closed : ImDrawFlags_None, thickness);
    return;
  }
  const bool rim = outlined >= 0 && outlined < kOutlinedLineSets;
  const StrokeSprites::Rows& rows = rim ? sprites.outlinedLines[size_t(outlined)] : sprites.lines;
  // The colour's alpha has only decided above whether to draw at all; outlined sets are drawn at
  // full vertex alpha.
  if (rim) col |= IM_COL32_A_MASK;
  const float e = rim ? outlinedLineHalfExtent(row) : lineProfileHalfExtent(row);
  const float v = rows.v0 + float(row) * rows.dv;
  const ImVec2 uvLeft(rows.u0, v), uvRight(rows.u1, v);
  const int segments = closed ? count : count - 1;
  dl->PrimReserve(segments * 6, count * 2);
  // Read after PrimReserve(), which may start a new vertex offset and reset this index.
  const unsigned base = dl->_VtxCurrentIdx;
  for (int i = 0; i < count; ++i) {
    const bool hasPrev = closed || i > 0, hasNext = closed || i < count - 1;
    const ImVec2 p = points[i];
    const ImVec2 nPrev = hasPrev ? normalOf(points[(i + count - 1) % count], p) : ImVec2(0, 0);
    const ImVec2 nNext = hasNext ? normalOf(p, points[(i + 1) % count]) : ImVec2(0, 0);
    ImVec2 m = hasPrev && hasNext ? ImVec2((nPrev.x + nNext.x) / 2, (nPrev.y + nNext.y) / 2) : hasPrev ? nPrev : nNext;
    const float len2 = m.x * m.x + m.y * m.y;
    if (len2 > 1e-6f) {
      // The averaged normal is shorter than 1 at a bend; dividing by its squared length puts the
      // edge back at distance e from both segments. Normals (1, 0) and (0, 1) average to (0.5,
      // 0.5), so len2 is 0.5, k is 2 and m becomes (1, 1).
      const float k = std::min(1.0f / len2, kMaxMitreInvLen2);
      m = ImVec2(m.x * k, m.y * k);
    }
    dl->PrimWriteVtx(ImVec2(p.x + m.x * e, p.y + m.y * e), uvLeft, col);
    dl->PrimWriteVtx(ImVec2(p.x - m.x * e, p.y - m.y * e), uvRight, col);
  }
  for (int s = 0; s < segments; ++s) {
    // The modulo closes the loop: with 4 points, segment 3 joins vertices 6 and 7 to 0 and 1.
    const unsigned i = base + unsigned(s) * 2, j = base + unsigned((s + 1) % count) * 2;
    dl->PrimWriteIdx(ImDrawIdx(i));
    dl->PrimWriteIdx(ImDrawIdx(j));
    dl->PrimWriteIdx(ImDrawIdx(j + 1));
    dl->PrimWriteIdx(ImDrawIdx(i));
    dl->PrimWriteIdx(ImDrawIdx(j + 1));
    dl->PrimWriteIdx(ImDrawIdx(i + 1));
  }
}

void strokeLine(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 col, float thickness, const StrokeSprites& sprites,
                int outlined) {
  // The same half-px shift as the library's lines, so they land on the same pixels.
  const ImVec2 pts[2] = {ImVec2(a.x + 0.5f, a.y + 0.5f), ImVec2(b.x + 0.5f, b.y + 0.5f)};
  strokePolyline(dl, pts, 2, false, col, thickness, sprites, outlined);
}

void strokeRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 col, float thickness, const StrokeSprites& sprites,
                int outlined) {
  // Inset by half a px on each side: 10 to 20 becomes 10.5 to 19.5, so a 1 px stroke stays within
  // the rect.
  const ImVec2 a(min.x + 0.5f, min.y + 0.5f), b(max.x - 0.5f, max.y - 0.5f);
  const ImVec2 pts[4] = {a, ImVec2(b.x, a.y), b, ImVec2(a.x, b.y)};
  strokePolyline(dl, pts, 4, true, col, thickness, sprites, outlined);
}

void strokeCircle(ImDrawList* dl, ImVec2 centre, float radius, ImU32 col, float thickness,
                  const StrokeSprites& sprites, int outlined) {
  if (radius <= 0 || (col & IM_COL32_A_MASK) == 0) return;
  // The library's own point set for a circle of this size, stroked with the sprites.
  dl->PathClear();
  dl->_PathArcToFastEx(centre, radius - 0.5f, 0, IM_DRAWLIST_ARCFAST_SAMPLE_MAX, 0);
  dl->_Path.Size--;  // the last point repeats the first
  strokePolyline(dl, dl->_Path.Data, dl->_Path.Size, true, col, thickness, sprites, outlined);
  // The path is the draw list's shared scratch buffer; points left in it would become part of the
  // next path.
  dl->PathClear();
}

void fillDot(ImDrawList* dl, ImVec2 centre, float radius, ImU32 col, const StrokeSprites& sprites) {
  const int s = sprites.ready ? dotSprite(radius) : -1;
  if (s < 0) {
    dl->AddCircleFilled(centre, radius, col, 0);
    return;
  }
  if (radius <= 0 || (col & IM_COL32_A_MASK) == 0) return;
  // The sprite's square scaled so its disc has this radius.
  const float half = float(dotSpriteSize(s)) / 2 * radius / dotSpriteRadius(s);
  const StrokeSprites::Dot& d = sprites.dots[size_t(s)];
  dl->PrimReserve(6, 4);
  dl->PrimRectUV(ImVec2(centre.x - half, centre.y - half), ImVec2(centre.x + half, centre.y + half), d.uvMin, d.uvMax,
                 col);
}

}  // namespace ab
