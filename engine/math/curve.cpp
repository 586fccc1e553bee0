/*
 * Builds keyframed curves and evaluates them with cubic Hermite interpolation. Keys enter through
 * setKeys(), whose sorting the binary search in evaluate() depends on.
 */
#include "engine/math/curve.hpp"

#include <algorithm>

namespace ab {

Curve::Curve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

void Curve::setKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Stable, so inner keys sharing a time keep their given order and form a step; at that exact
  // time the last of them wins.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

static Curve fromPoints(const std::vector<std::pair<float, float>>& pts, bool smooth) {
  std::vector<Keyframe> keys;
  for (auto [t, v] : pts) keys.push_back({t, v, 0, 0});
  // Slopes join neighbours in the list before any sorting, so points are expected in time order.
  for (size_t i = 0; i < keys.size(); ++i) {
    auto slope = [&](size_t a, size_t b) {
      float dt = keys[b].time - keys[a].time;
      return dt != 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    float in = i > 0 ? slope(i - 1, i) : 0.0f;
    float out = i + 1 < keys.size() ? slope(i, i + 1) : 0.0f;
    if (smooth) {
      // Inner keys average both slopes: (0,0), (1,1), (2,0) gives 1 and -1, so the middle tangent
      // is 0.
      float s = i == 0 ? out : (i + 1 == keys.size() ? in : 0.5f * (in + out));
      keys[i].inTangent = keys[i].outTangent = s;
    } else {
      keys[i].inTangent = in;
      keys[i].outTangent = out;
    }
  }
  return Curve(std::move(keys));
}

Curve Curve::smooth(const std::vector<std::pair<float, float>>& points) { return fromPoints(points, true); }
Curve Curve::linear(const std::vector<std::pair<float, float>>& points) { return fromPoints(points, false); }

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit of time, so dt rescales them to the 0..1 span of s.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace ab
