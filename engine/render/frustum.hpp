#pragma once
// The six planes of a camera's view volume, for skipping what cannot show before it reaches GL.
#include "engine/math/mat4.hpp"

namespace ab {

struct Frustum {
  struct Plane {
    Vec3 normal;  // points inwards
    float d = 0;
  };
  Plane planes[6];

  // From a world-to-clip matrix with clip depth −1..1 (projection × view).
  static Frustum fromViewProjection(const Mat4& viewProj);
  // False only when the sphere lies wholly outside one of the planes.
  bool intersectsSphere(const Vec3& centre, float radius) const;
};

// The largest factor by which `m` stretches a length (for the radius of a moved bounding sphere).
float maxScale(const Mat4& m);

// Distance from `point` to a mesh's bounding box (its own centre and half size, moved by
// `model`), taken on the world box that holds the moved one; 0 inside. A big flat tile is then
// judged by its near edge rather than by a sphere as wide as the tile.
float distanceToBox(const Vec3& point, const Mat4& model, const Vec3& centre, const Vec3& halfSize);

}  // namespace ab
