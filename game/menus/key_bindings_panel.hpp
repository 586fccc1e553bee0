#pragma once
// The settings screen's key bindings: one row per player action with its keys, mouse buttons and
// pad controls as names separated by commas ("H,Mouse1"). A row left at the authored default, or
// emptied, removes the player's override; any other text is stored as "key_<Action>", which the
// input layer reads when the next battle starts.
#include <string>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/mlu_config.hpp"

namespace ab {
class Store;
class TextInput;
}  // namespace ab
struct KeyMapConfig;

class KeyBindingsPanel : public ab::Component {
 public:
  static constexpr float kRowHeight = 46;     // units
  static constexpr float kColumnWidth = 670;  // units: two columns fit a 4:3 window
  static constexpr int kRowsPerColumn = 14;

  ab::AssetRef<KeyMapConfig> keyMap;
  ab::AssetRef<MluConfig> langConfig;
  ab::TemplateRef row;             // a label child "Label" and a text input child "Field"
  ab::Ref<ab::Entity> rowParent;
  std::vector<ab::Ref<ab::TextInput>> fields;  // by action

  // Builds the rows once and shows each action's current binding.
  void Fill(const ab::Store& store);
  void Save(ab::Store& store) const;

  // The authored binding of an action as the rows write it.
  std::string DefaultText(int action) const;
};
