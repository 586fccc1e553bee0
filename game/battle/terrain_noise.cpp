/*
 * Builds terrain noise from a seeded hash: lattice() gives each integer point a fixed number,
 * value() blends the four around a position, and fbm() and ridged() add up layers of that. Nothing
 * is stored but the seed, so calls can come in any order.
 */
#include "game/battle/terrain_noise.hpp"

#include <cmath>

namespace battle {
namespace {

uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float TerrainNoise::lattice(int32_t ix, int32_t iy, uint32_t salt) const {
  uint32_t h = mix(seed_ ^ mix(static_cast<uint32_t>(ix) * 0x9E3779B1U ^ mix(static_cast<uint32_t>(iy) + salt)));
  // The low 24 bits run from 0 to 16777215, which maps to -1 to 1.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float TerrainNoise::value(float x, float y) const {
  float fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  // The fade curve is flat at 0 and 1, so no crease shows at cell borders.
  float tx = fade(x - fx), ty = fade(y - fy);
  float a = lattice(ix, iy, 0), b = lattice(ix + 1, iy, 0);
  float c = lattice(ix, iy + 1, 0), d = lattice(ix + 1, iy + 1, 0);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float TerrainNoise::fbm(float x, float y, int octaves, float gain) const {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // The offset keeps the octaves' lattices from lining up at the origin.
    sum += amp * value(x + 17.31f * static_cast<float>(i), y - 9.73f * static_cast<float>(i));
    norm += amp;
    amp *= gain;
    x *= 2.03f;
    y *= 2.03f;
  }
  // Dividing by the summed amplitudes keeps the range: three octaves at gain 0.5 divide by 1.75.
  // Zero octaves return 0.
  return norm > 0 ? sum / norm : 0;
}

float TerrainNoise::ridged(float x, float y, int octaves, float gain) const {
  float sum = 0, amp = 1, norm = 0, weight = 1;
  for (int i = 0; i < octaves; ++i) {
    float n = 1.0f - std::fabs(value(x + 5.1f * static_cast<float>(i), y + 3.7f * static_cast<float>(i)));
    // A value of 0.5 gives 0.25, which then damps the next octave.
    n *= n * weight;
    weight = n < 1 ? n : 1;  // higher octaves only roughen the crests
    sum += amp * n;
    norm += amp;
    amp *= gain;
    x *= 2.07f;
    y *= 2.07f;
  }
  return norm > 0 ? sum / norm : 0;
}

}  // namespace battle
