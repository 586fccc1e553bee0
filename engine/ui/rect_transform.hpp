#pragma once
// A widget's rectangle: anchors in its parent's rectangle (the screen for a top-level widget),
// a pivot, an offset, a size, a scale and a rotation. Layout units are pixels at the reference
// resolution; UiSystem::scaleFactor() turns them into screen pixels. Screen positions here are
// px with the origin at the bottom-left, y up. Everything is resolved on demand without a GPU.
#include <array>

#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class UiSystem;

// Maps a rectangle's local units (origin at its pivot) to screen px.
struct UiAffine {
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;  // columns are the local x and y axes
  Vec2 t;
  Vec2 apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y}; }
  Vec2 applyVector(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
  UiAffine operator*(const UiAffine& o) const;
  UiAffine inverse() const;
};

// A rectangle worked out from its chain of parents in one pass.
struct ResolvedRect {
  UiAffine toScreen;  // local units (origin at the pivot) to screen px
  Vec2 size;          // units
  Vec2 min, max;      // the rectangle in local units: -pivot * size .. (1 - pivot) * size
  Vec2 parentMin;     // the parent's rectangle in its own local units (the screen for a top-level one)
  Vec2 parentSize;
  UiAffine parentToScreen;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};      // fraction of this rectangle
  Vec2 anchoredPosition;       // units from the anchor point to the pivot
  Vec2 sizeDelta{100, 100};    // units added to the anchors' span
  Vec2 scale{1, 1};
  float rotation = 0;          // degrees, counter-clockwise

  // The nearest ancestor with a RectTransform, or nullptr (then the screen is the parent).
  RectTransform* parentRect() const;
  // Everything below at once; prefer it when several values are needed.
  ResolvedRect resolve() const;
  // Size in units, and the rectangle in local units relative to the pivot.
  Vec2 size() const;
  Vec2 rectMin() const;  // local units, = -pivot * size
  Vec2 rectMax() const;
  UiAffine localToScreen() const;

  // The four corners in screen px, counter-clockwise from the bottom-left.
  std::array<Vec2, 4> screenCorners() const;
  // Axis-aligned bounds of the corners in screen px.
  void screenBounds(Vec2& min, Vec2& max) const;
  Vec2 screenPosition() const;  // the pivot in screen px
  // Moves the pivot onto a screen point (markers over world positions).
  void setScreenPosition(Vec2 px);
  // The pivot relative to the parent's pivot, in the parent's units.
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 units);
  bool containsScreenPoint(Vec2 px) const;

  // Anchors and offsets that fill the parent.
  void stretchToParent();

 private:
  const UiSystem* ui() const;
  // Fills this rectangle's part of `r` from its parent's rectangle already in `r`.
  void resolveFromParent(ResolvedRect& r) const;
  Vec2 anchorReference(const ResolvedRect& r) const;  // in the parent's local units
};

}  // namespace ab
