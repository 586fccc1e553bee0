#pragma once
// A text label that shows the language table's text of a key.
#include <string>
#include <string_view>

#include "engine/content/content_refs.hpp"
#include "engine/ui/text.hpp"
#include "game/core/mlu_config.hpp"

class QENText : public ab::Text {
 public:
  ab::AssetRef<MluConfig> langConfig;
  std::string textIndex;  // key shown at start-up; empty keeps the authored text

  // Shows the text of `key`. Without a language table the label is left as it is.
  void Text(std::string_view key);

 protected:
  void start() override;
};
