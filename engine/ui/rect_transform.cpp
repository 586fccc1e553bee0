/*
 * Turns anchors, pivot, offset, scale and rotation into a rectangle and a transform to screen
 * pixels. resolve() walks up the parents and then applies them from the outermost down, and the
 * size, corner, position and hit-test queries are built on it. Nothing is cached, so a query
 * reflects the current fields but repeats the walk. The setters run the same mapping backwards and
 * change only anchoredPosition.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {

// The result applies `o` first and then this transform, which is why the parent stands on the left
// in resolveFromParent. The offset of `o` goes through apply() to pick up this transform's own
// offset too.
UiAffine UiAffine::operator*(const UiAffine& o) const {
  UiAffine r;
  r.m00 = m00 * o.m00 + m01 * o.m10;
  r.m01 = m00 * o.m01 + m01 * o.m11;
  r.m10 = m10 * o.m00 + m11 * o.m10;
  r.m11 = m10 * o.m01 + m11 * o.m11;
  r.t = apply(o.t);
  return r;
}

UiAffine UiAffine::inverse() const {
  const float det = m00 * m11 - m01 * m10;
  UiAffine r;
  // The infinite offset makes containsScreenPoint fail its upper bounds and setScreenPosition drop
  // its non-finite result, so neither needs a case for zero scale.
  if (std::fabs(det) < 1e-12f) {  // scaled to nothing: maps everything far away
    r.m00 = r.m11 = 0;
    r.t = {INFINITY, INFINITY};
    return r;
  }
  const float inv = 1 / det;
  r.m00 = m11 * inv;
  r.m01 = -m01 * inv;
  r.m10 = -m10 * inv;
  r.m11 = m00 * inv;
  // The offset is undone after the axes are inverted, so it has to be mapped through the new
  // matrix and negated.
  r.t = {-(r.m00 * t.x + r.m01 * t.y), -(r.m10 * t.x + r.m11 * t.y)};
  return r;
}

namespace {

// Scales first, then rotates, then moves. With 90 degrees and scale (2, 1) the local x axis
// becomes (0, 2).
UiAffine translateRotateScale(Vec2 t, float deg, Vec2 s) {
  const float a = deg * kDeg2Rad, c = std::cos(a), n = std::sin(a);
  UiAffine m;
  m.m00 = c * s.x;
  m.m01 = -n * s.y;
  m.m10 = n * s.x;
  m.m11 = c * s.y;
  m.t = t;
  return m;
}

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

const UiSystem* RectTransform::ui() const {
  const UiSystem* u = UiSystem::of(engine());
  return u ? u : &UiSystem::fallback();
}

// Entities without a RectTransform are skipped, so their own placement has no effect on the
// rectangle.
RectTransform* RectTransform::parentRect() const {
  for (Entity* p = entity().parent(); p; p = p->parent())
    if (auto* r = p->getComponent<RectTransform>()) return r;
  return nullptr;
}

ResolvedRect RectTransform::resolve() const {
  // The chain from the top-level rectangle down to this one, resolved top-down once.
  constexpr int kMaxDepth = 32;
  const RectTransform* chain[kMaxDepth];
  int n = 0;
  // Stored innermost first. The walk stops at kMaxDepth, and the last rectangle reached is then
  // resolved against the screen.
  for (const RectTransform* r = this; r && n < kMaxDepth; r = r->parentRect()) chain[n++] = r;
  const UiSystem* u = ui();
  const float s = u->scaleFactor();
  ResolvedRect r;
  // Starts with the screen as the parent, in layout units from its bottom-left: 1920 px at a scale
  // factor of 2 is 960 units wide.
  r.toScreen.m00 = r.toScreen.m11 = s;
  r.size = u->screenSize() / s;
  r.min = {};
  for (int i = n - 1; i >= 0; --i) {
    // The previous level's results become the parent here, before resolveFromParent overwrites
    // them.
    r.parentToScreen = r.toScreen;
    r.parentMin = r.min;
    r.parentSize = r.size;
    chain[i]->resolveFromParent(r);
  }
  return r;
}

void RectTransform::resolveFromParent(ResolvedRect& r) const {
  // Size comes first because min and max derive from it. In a parent 800 wide, anchors 0.25 to
  // 0.75 with a sizeDelta of -20 give 400 - 20 = 380, and a pivot of 0.5 spans -190 to 190.
  r.size = mul(r.parentSize, anchorMax - anchorMin) + sizeDelta;
  r.min = -mul(pivot, r.size);
  r.max = mul(Vec2{1, 1} - pivot, r.size);
  r.toScreen = r.parentToScreen * translateRotateScale(anchorReference(r) + anchoredPosition, rotation, scale);
}

Vec2 RectTransform::anchorReference(const ResolvedRect& r) const {
  // The pivot picks the point between the anchors: 0.25 to 0.75 with pivot 0.5 gives 0.5 of the
  // parent's size.
  const Vec2 anchor = anchorMin + mul(anchorMax - anchorMin, pivot);
  return r.parentMin + mul(r.parentSize, anchor);
}

Vec2 RectTransform::size() const { return resolve().size; }
Vec2 RectTransform::rectMin() const { return resolve().min; }
Vec2 RectTransform::rectMax() const { return resolve().max; }
UiAffine RectTransform::localToScreen() const { return resolve().toScreen; }

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const ResolvedRect r = resolve();
  const Vec2 lo = r.min, hi = r.max;
  const UiAffine& m = r.toScreen;
  return {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
}

void RectTransform::screenBounds(Vec2& min, Vec2& max) const {
  const auto c = screenCorners();
  min = max = c[0];
  for (const Vec2& p : c) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

Vec2 RectTransform::screenPosition() const { return resolve().toScreen.t; }

void RectTransform::setScreenPosition(Vec2 px) {
  const ResolvedRect r = resolve();
  const Vec2 local = r.parentToScreen.inverse().apply(px);
  const Vec2 p = local - anchorReference(r);
  // A parent scaled to nothing has no usable inverse; the old position is then kept.
  if (std::isfinite(p.x) && std::isfinite(p.y)) anchoredPosition = p;
}

Vec2 RectTransform::localPosition() const {
  const ResolvedRect r = resolve();
  return anchorReference(r) + anchoredPosition;
}

void RectTransform::setLocalPosition(Vec2 units) {
  const ResolvedRect r = resolve();
  const Vec2 p = units - anchorReference(r);
  if (std::isfinite(p.x) && std::isfinite(p.y)) anchoredPosition = p;
}

bool RectTransform::containsScreenPoint(Vec2 px) const {
  const ResolvedRect r = resolve();
  // Testing in local units lets rotated and scaled rectangles use a plain range check, edges
  // included.
  const Vec2 l = r.toScreen.inverse().apply(px);
  return l.x >= r.min.x && l.x <= r.max.x && l.y >= r.min.y && l.y <= r.max.y;
}

// With no offset the pivot falls at the same fraction of the parent, so it fills for any pivot
// value. Scale and rotation are left as they are.
void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

}  // namespace ab
