/*
 * Ages a trail's points in each late update, drops the expired ones and, while emitting, adds one
 * at the entity's position once it is far enough from the newest.
 */
#include "engine/render/trail_renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {

void TrailRenderer::lateUpdate() {
  const float dt = time().deltaTime;
  for (TrailPoint& p : points_) p.age += dt;
  std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= lifetime; });
  // Ageing comes first, so a trail that stops emitting still fades.
  if (!emitting) return;
  const Vec3 here = transform().position();
  const auto* settings = engine().service<RenderSettings>();
  const float spacing = minVertexDistance * (settings ? settings->detail().trailSpacing : 1.0f);
  if (points_.empty() || distance(points_.back().position, here) >= spacing) points_.push_back({here, 0});
}

}  // namespace ab
