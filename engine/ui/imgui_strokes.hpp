#pragma once
// Lines, outlines and dots written into a Dear ImGui draw list from the sprites of
// line_sprites.hpp: two vertices a point and two triangles a segment, mitred at the joints as
// the library's own textured lines are. Widths or radii past the sprite tables, and atlases
// without the sprites, fall back to the library's drawing. Private to the interface renderer.
#include <imgui.h>

#include <array>

#include "engine/ui/line_sprites.hpp"

namespace ab {

struct StrokeSprites {
  bool ready = false;
  struct Rows {
    float u0 = 0, u1 = 0;  // u of the rows' first and last texel centres
    float v0 = 0, dv = 0;  // v of row 0's centre, and from one row to the next
  };
  Rows lines;
  std::array<Rows, kOutlinedLineSets> outlinedLines{};
  struct Dot {
    ImVec2 uvMin, uvMax;  // the sprite's square, edge to edge
  };
  std::array<Dot, kDotSprites> dots{};
};

// `outlined` ≥ 0 draws the line over its dark rim in one strip, from that baked set (see
// outlinedLineSet); the colour's own opacity is then the set's.
void strokePolyline(ImDrawList* dl, const ImVec2* points, int count, bool closed, ImU32 col, float thickness,
                    const StrokeSprites& sprites, int outlined = -1);
void strokeLine(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 col, float thickness, const StrokeSprites& sprites,
                int outlined = -1);
// An axis-aligned rectangle's outline, min top-left.
void strokeRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 col, float thickness, const StrokeSprites& sprites,
                int outlined = -1);
void strokeCircle(ImDrawList* dl, ImVec2 centre, float radius, ImU32 col, float thickness,
                  const StrokeSprites& sprites, int outlined = -1);
// Whether a line of this width can be drawn over its rim in one strip.
bool canStrokeOutlined(float thickness, const StrokeSprites& sprites);
void fillDot(ImDrawList* dl, ImVec2 centre, float radius, ImU32 col, const StrokeSprites& sprites);

}  // namespace ab
