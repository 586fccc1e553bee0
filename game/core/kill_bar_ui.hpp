#pragma once
// One row of the kill feed, shared by reference with the scoreboard that moves it.
#include <memory>

#include "engine/core/object.hpp"
#include "game/core/shared_refs.hpp"

namespace QenPSP {

struct Kill_Bar_UI {
  ab::Ref<ab::Entity> kb_base;  // shown or hidden as a whole
  ab::Ref<ab::Text> killed;
  ab::Ref<ab::Text> killer;
  ab::Ref<ab::UiImage> type;  // kill-type icon between the two texts
  int level = 0;            // row slot, 0 at the top
  bool display = false;     // the row currently shows an entry

  Kill_Bar_UI() = default;
  Kill_Bar_UI(const Kill_Bar_UI&) = delete;
  Kill_Bar_UI& operator=(const Kill_Bar_UI&) = delete;
};

using KillBarPtr = std::shared_ptr<Kill_Bar_UI>;

}  // namespace QenPSP
