#pragma once
// `PanelKey`: a key that shows and hides a debug panel's entity in the window (the cloud panel).
#include <string>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"

namespace ab {
class Entity;
}

class PanelKey : public ab::Component {
 public:
  std::string key = "F9";  // key name as in the key map
  ab::Ref<ab::Entity> panel;

 protected:
  void update() override;
};
