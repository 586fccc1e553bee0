#pragma once
// A text label. Its style's font size is in layout units.
#include <string>

#include "engine/ui/text_style.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class Text : public Widget {
 public:
  std::string text;
  TextStyle style;

  Text() { raycastTarget = false; }
  // Width and height of the text in layout units, without wrapping.
  float preferredWidth() const;
  float preferredHeight() const;

  void draw(DrawList& list, const UiSystem& ui) const override;
};

}  // namespace ab
