#pragma once
// The one seedable generator, so a battle with the same seed and inputs plays the same way.
#include <cstdint>

namespace ab {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t nextU32();
  // Integer in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  // Float in [lo, hi], both ends reachable.
  float range(float lo, float hi);
  // Float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  uint64_t seed_ = 1;
  uint64_t s_[2] = {0, 0};
};

}  // namespace ab
