/*
 * Draws its resolved rectangle as one screen quad, through the texture when its id is non-zero and
 * as plain colour otherwise.
 */
#include "engine/ui/raw_image.hpp"

#include "engine/ui/widget_draw.hpp"

namespace ab {

void RawImage::draw(DrawList& list, const UiSystem&) const {
  const ResolvedRect r = rect().resolve();
  const auto q = screenQuad(r.toScreen, r.min, r.max);
  if (texture) list.image(q, texture, color, uvMin, uvMax);
  else fillQuad(list, q, color);
}

}  // namespace ab
