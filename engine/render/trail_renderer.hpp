#pragma once
// A ribbon behind a moving entity: points are dropped while emitting and fade after `lifetime` seconds.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

struct TrailPoint {
  Vec3 position;  // world
  float age = 0;  // s
};

class TrailRenderer : public Component {
 public:
  bool emitting = true;
  float lifetime = 1.5f;        // s a point lives
  float startWidth = 0.5f;      // m at the entity
  float endWidth = 0;           // m at the oldest point
  float minVertexDistance = 1;  // m between dropped points
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};

  int pointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<TrailPoint>& points() const { return points_; }
  void clear() { points_.clear(); }
  float widthAt(float lifeShare) const { return startWidth + (endWidth - startWidth) * lifeShare; }

 protected:
  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace ab
