#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/widget_draw.hpp"

namespace ab {
namespace {

constexpr float kDegreesPerSegment = 6;  // smoothness of radial fills

// Where a ray from the box centre at `deg` leaves the box [lo, hi] (radial fills fill the box, not a circle).
Vec2 boxEdge(Vec2 lo, Vec2 hi, float deg) {
  const Vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const float a = deg * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
  const float tx = std::fabs(dx) > 1e-6f ? h.x / std::fabs(dx) : INFINITY;
  const float ty = std::fabs(dy) > 1e-6f ? h.y / std::fabs(dy) : INFINITY;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

Vec2 ellipse(Vec2 c, Vec2 r, float deg) {
  const float a = deg * kDeg2Rad;
  return {c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y};
}

float originAngle(FillOrigin o) {
  switch (o) {
    case FillOrigin::Origin0: return -90;  // bottom
    case FillOrigin::Origin1: return 0;    // right
    case FillOrigin::Origin2: return 90;   // top
    case FillOrigin::Origin3: return 180;  // left
  }
  return -90;
}

}  // namespace

void UiImage::draw(DrawList& list, const UiSystem&) const {
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  Vec2 lo = r.min, hi = r.max;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  Vec2 uvLo{0, 0}, uvHi{1, 1};

  if (fillMethod == FillMethod::Radial360) {
    if (fill <= 0) return;
    const float start = originAngle(fillOrigin);
    const float sweep = (fillClockwise ? -360.0f : 360.0f) * fill;
    const Vec2 c = (lo + hi) * 0.5f, outer = (hi - lo) * 0.5f;
    const float ring = std::max(0.0f, ringThickness);
    if (ring > 0) {
      // An elliptical ring: one convex quad per segment.
      const Vec2 inner{std::max(0.0f, outer.x - ring), std::max(0.0f, outer.y - ring)};
      const int segments = std::max(1, int(std::ceil(std::fabs(sweep) / kDegreesPerSegment)));
      for (int i = 0; i < segments; ++i) {
        const float a0 = start + sweep * float(i) / segments, a1 = start + sweep * float(i + 1) / segments;
        list.polygon({m.apply(ellipse(c, outer, a0)), m.apply(ellipse(c, outer, a1)), m.apply(ellipse(c, inner, a1)),
                      m.apply(ellipse(c, inner, a0))},
                     color);
      }
      return;
    }
    // The box cut by a wedge: convex while the wedge is at most half a turn, so two pieces at most,
    // each the centre, the two edge points and the box corners between them.
    const Vec2 corners[4] = {{outer.x, outer.y}, {-outer.x, outer.y}, {-outer.x, -outer.y}, {outer.x, -outer.y}};
    float cornerAngle[4];
    for (int k = 0; k < 4; ++k) cornerAngle[k] = std::atan2(corners[k].y, corners[k].x) * kRad2Deg;
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const int pieces = std::fabs(sweep) > 180 ? 2 : 1;
    for (int i = 0; i < pieces; ++i) {
      const float a0 = start + sweep * float(i) / pieces, span = std::fabs(sweep) / pieces;
      std::vector<Vec2> piece{m.apply(c), m.apply(boxEdge(lo, hi, a0))};
      std::pair<float, int> inside[4];
      int n = 0;
      for (int k = 0; k < 4; ++k) {
        const float along = std::fmod((cornerAngle[k] - a0) * dir + 720.0f, 360.0f);
        if (along > 0 && along < span) inside[n++] = {along, k};
      }
      // Insertion sort: at most four corners, and it keeps GCC from a false array-bounds warning.
      for (int j = 1; j < n; ++j)
        for (int k = j; k > 0 && inside[k] < inside[k - 1]; --k) std::swap(inside[k], inside[k - 1]);
      for (int j = 0; j < n; ++j) piece.push_back(m.apply(c + corners[inside[j].second]));
      piece.push_back(m.apply(boxEdge(lo, hi, a0 + dir * span)));
      list.polygon(std::move(piece), color);
    }
    return;
  }
  if (fillMethod == FillMethod::Horizontal) {
    if (fill <= 0) return;
    const float w = (hi.x - lo.x) * fill;
    if (fillOrigin == FillOrigin::Origin1) {
      lo.x = hi.x - w;
      uvLo.x = 1 - fill;
    } else {
      hi.x = lo.x + w;
      uvHi.x = fill;
    }
  } else if (fillMethod == FillMethod::Vertical) {
    if (fill <= 0) return;
    const float h = (hi.y - lo.y) * fill;
    if (fillOrigin == FillOrigin::Origin1) {
      lo.y = hi.y - h;
      uvLo.y = 1 - fill;
    } else {
      hi.y = lo.y + h;
      uvHi.y = fill;
    }
  }
  const auto q = screenQuad(m, lo, hi);
  if (texture) list.image(q, texture, color, uvLo, uvHi);
  else fillQuad(list, q, color);
}

}  // namespace ab
