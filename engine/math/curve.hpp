#pragma once
// Keyframed float curve with Hermite tangents, clamped outside its keys.
#include <vector>

namespace ab {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  // Keys at the given points with tangents from the neighbouring slopes.
  static Curve smooth(const std::vector<std::pair<float, float>>& points);
  static Curve linear(const std::vector<std::pair<float, float>>& points);

  float evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void setKeys(std::vector<Keyframe> keys);
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace ab
