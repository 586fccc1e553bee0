#include "engine/ui/raw_image.hpp"

#include "engine/ui/widget_draw.hpp"

namespace ab {

void RawImage::draw(DrawList& list, const UiSystem&) const {
  const RectTransform& r = rect();
  const auto q = screenQuad(r.localToScreen(), r.rectMin(), r.rectMax());
  if (texture) list.image(q, texture, color, uvMin, uvMax);
  else fillQuad(list, q, color);
}

}  // namespace ab
