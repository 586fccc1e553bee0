#pragma once
// A coloured (optionally textured) rectangle that can be partly filled: bars, dials, rings.
// Named UiImage so it never meets the renderer's pixel Image.
#include <cstdint>

#include "engine/ui/widget.hpp"

namespace ab {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin : uint8_t { Origin0, Origin1, Origin2, Origin3 };

class UiImage : public Widget {
 public:
  Color color{1, 1, 1, 1};
  uint64_t texture = 0;  // renderer texture id; 0 draws plain colour
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  FillOrigin fillOrigin = FillOrigin::Origin0;
  bool fillClockwise = true;
  float ringThickness = 0;  // Radial360: 0 a filled sector, else a ring this many units wide

  void draw(DrawList& list, const UiSystem& ui) const override;
};

}  // namespace ab
