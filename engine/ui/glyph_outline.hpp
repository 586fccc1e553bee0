#pragma once
// Outlined glyphs baked once into the font atlas, so that outlined text costs one quad a letter.
//
// A baked texel holds
//   rgb = glyph / (glyph or rim),  a = glyph or rim
// so that a draw tinted (C, β) blends to  D·(1 − β·a) + C·β·glyph : a black rim of opacity β
// with the glyph over it in colour C·β (the text colour at its own opacity, when C = T·α/β).
#include <cstdint>

namespace ab {

// Rim width in atlas px (glyphs are rasterised at the atlas size and scaled to the text's).
inline constexpr float kGlyphOutlineRadius = 1.5f;
// Texels added on each side of an outlined glyph: the rim, its soft edge and one texel for
// bilinear filtering.
inline constexpr int kGlyphOutlineMargin = 4;

// Writes the outlined copy of a `w` × `h` coverage bitmap (`srcStride` bytes a row) into an RGBA
// bitmap of (w + 2·margin) × (h + 2·margin) texels, 4 bytes each, `dstStride` bytes a row.
void bakeGlyphOutline(const uint8_t* coverage, int w, int h, int srcStride, uint8_t* rgba, int dstStride,
                      float radius = kGlyphOutlineRadius, int margin = kGlyphOutlineMargin);

}  // namespace ab
