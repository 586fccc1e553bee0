#pragma once
// Smoothed lines and dots as sprites baked once into the font atlas. A line then costs two
// triangles a segment at any width, and a small dot one quad, where the GUI library's own
// smoothing spends three times the triangles on thin fringe strips (and a software rasteriser
// pays for each of them per 4×4 block they touch).
//
// Line profiles: one texel row per line width, kLineWidthStep apart. Row r spans the line's
// width plus kLineFringe px on each side, its texels evenly spread from edge to edge; a texel
// holds the coverage of a pixel at that distance from the centre line. Dots: one sprite per
// radius, kDotRadiusStep apart, one texel a px.
#include <cstdint>

#include "engine/ui/draw_list.hpp"

namespace ab {

inline constexpr float kLineWidthStep = 0.25f;
inline constexpr float kMaxSpriteLineWidth = 16.0f;
inline constexpr float kLineFringe = 1.0f;
inline constexpr int kLineRows = int(kMaxSpriteLineWidth / kLineWidthStep);
inline constexpr int kLineRowTexels = 72;

// Small dots every kDotRadiusStep up to kMaxSmallDotRadius; past that discs whose radii grow by
// about √2 from one to the next, so that the nearest is drawn at 0.84 to 1.19 times its size and
// its soft edge stays about one px wide, as the library's.
inline constexpr float kDotRadiusStep = 0.5f;
inline constexpr float kMaxSmallDotRadius = 12.0f;
inline constexpr int kSmallDots = int(kMaxSmallDotRadius / kDotRadiusStep);
inline constexpr float kDiscRadii[] = {16, 23, 32, 45, 64, 90, 128, 181};
inline constexpr int kDotSprites = kSmallDots + int(sizeof(kDiscRadii) / sizeof(kDiscRadii[0]));
inline constexpr float kMaxSpriteDotRadius = 181 * 1.19f;

// Coverage of a pixel whose centre is `d` px from the centre line of a line `width` px wide:
// the overlap of the pixel with the line, as the GUI library's smoothed lines draw it.
float lineCoverage(float d, float width);
// The row drawing a line of `width` px (the nearest step), or -1 when the table has none.
int lineProfileRow(float width);
float lineProfileWidth(int row);
// Half the sprite's extent across the line: its width's half and the fringe.
float lineProfileHalfExtent(int row);
// Writes the kLineRowTexels × kLineRows profile texels (white, alpha = coverage) into an RGBA
// bitmap with `stride` bytes a row.
void bakeLineProfiles(uint8_t* rgba, int stride);

// Outlined lines: a line over a dark rim kRimWidth px wider on each side, both smoothed, baked
// as one profile for the rim's and the line's opacities the HUD draws with (other pairs draw as
// two lines). A texel holds, for a draw tinted with the line's colour at full opacity,
//   a = the pair's opacity,  rgb = the line's share of it (line opacity × coverage / a),
// so that one quad blends exactly as the rim and then the line over it would.
inline constexpr float kRimWidth = kStrokeRimWidth;
inline constexpr uint8_t kRimAlpha = 140;  // the HUD's dark outline, 55 %
inline constexpr uint8_t kOutlinedLineAlphas[] = {217, 255};  // the HUD's green at 85 %, and opaque
inline constexpr int kOutlinedLineSets = int(sizeof(kOutlinedLineAlphas));

float outlinedLineHalfExtent(int row);
// The pair's opacity and the line's share of it at `d` px from the centre of a line `width` wide.
void outlinedLineTexel(float d, float width, float lineAlpha, float rimAlpha, float& share, float& opacity);
// kLineRowTexels × kLineRows texels, rows as for plain lines, for one line opacity.
void bakeOutlinedLineProfiles(uint8_t* rgba, int stride, float lineAlpha, float rimAlpha);
// Which baked set draws a line of this alpha over a rim of that one, or -1.
int outlinedLineSet(uint8_t lineAlpha, uint8_t rimAlpha);

// Coverage of a pixel centred (x, y) px from the centre of a disc of radius r, with the same
// one-px soft edge as the library's smoothed fills.
float discCoverage(float x, float y, float r);
// The sprite drawing a disc of radius `r` px (the nearest step), or -1.
int dotSprite(float r);
float dotSpriteRadius(int sprite);
// Side of the sprite's square in texels (= px at its radius): the disc, its soft edge, a clear rim.
int dotSpriteSize(int sprite);
void bakeDot(int sprite, uint8_t* rgba, int stride);

}  // namespace ab
