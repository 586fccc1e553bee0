#pragma once
// A texture (or a plain colour) over the whole rectangle: screen overlays, render targets.
#include <cstdint>

#include "engine/ui/widget.hpp"

namespace ab {

class RawImage : public Widget {
 public:
  Color color{1, 1, 1, 1};
  uint64_t texture = 0;   // renderer texture id; 0 draws plain colour
  Vec2 uvMin{0, 0}, uvMax{1, 1};

  RawImage() { raycastTarget = false; }
  void draw(DrawList& list, const UiSystem& ui) const override;
};

}  // namespace ab
