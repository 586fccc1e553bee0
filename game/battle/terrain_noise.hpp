#pragma once
// Seeded 2D noise for the map generator. Integer hashing only, so a seed gives the same map on
// every machine and compiler (no std:: distributions, no global state).
#include <cstdint>

namespace battle {

class TerrainNoise {
 public:
  explicit TerrainNoise(uint32_t seed) : seed_(seed) {}

  // Smooth value noise in [-1, 1] with unit feature size.
  float value(float x, float y) const;
  // Sum of `octaves` layers, each twice the frequency and `gain` the amplitude; about [-1, 1].
  float fbm(float x, float y, int octaves, float gain = 0.5f) const;
  // Sharp crests where the noise crosses zero; [0, 1], ridges near 1.
  float ridged(float x, float y, int octaves, float gain = 0.5f) const;

 private:
  float lattice(int32_t ix, int32_t iy, uint32_t salt) const;
  uint32_t seed_;
};

}  // namespace battle
