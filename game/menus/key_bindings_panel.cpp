/*
 * Shows one text field per player action and writes the edited bindings back to the store. Fill
 * builds the rows on its first successful call and loads the texts; Save reads them back. Both use
 * a field's index as the action number, and both compare against or fall back to DefaultText, so
 * the store holds only bindings that differ from the default.
 */
#include "game/menus/key_bindings_panel.hpp"

#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "game/control/key_map.hpp"
#include "game/control/player_action.hpp"
#include "game/menus/text_keys.hpp"

namespace {

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  // Inner blanks survive: " A, B " becomes "A, B".
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

std::string KeyBindingsPanel::DefaultText(int action) const {
  const KeyMapConfig* config = keyMap.get();
  if (!config) return {};
  const std::string_view name = playerActionName(static_cast<PlayerAction>(action));
  std::string out;
  for (const ActionBinding& b : config->bindings) {
    if (b.action != name) continue;
    // Keys come before pad names, and all bindings of the action are merged: keys W and Up with
    // pad A give "W,Up,A".
    for (const auto* list : {&b.keys, &b.pad})
      for (const std::string& n : *list) out += (out.empty() ? "" : ",") + n;
  }
  return out;
}

void KeyBindingsPanel::Fill(const ab::Store& store) {
  // Later calls find the fields in place and just refresh their texts.
  if (fields.empty() && row && rowParent) {
    for (int i = 0; i < kPlayerActionCount; ++i) {
      ab::Entity* copy = scene().instantiate(*row.get(), rowParent.get());
      if (!copy) break;
      if (auto* rect = copy->getComponent<ab::RectTransform>())
        rect->anchoredPosition = {float(i / kRowsPerColumn) * kColumnWidth, -float(i % kRowsPerColumn) * kRowHeight};
      const std::string name(playerActionName(static_cast<PlayerAction>(i)));
      if (ab::Entity* label = copy->findChild("Label"))
        if (auto* text = label->getComponent<ab::Text>())
          text->text = langConfig ? langConfig->Load(std::string(text_keys::kActionPrefix) + name) : name;
      ab::Entity* field = copy->findChild("Field");
      // A row without a field still adds an empty entry; skipping it would shift later fields onto
      // the wrong action.
      fields.emplace_back(field ? field->getComponent<ab::TextInput>() : nullptr);
    }
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    ab::TextInput* field = fields[i].get();
    if (!field) continue;
    const std::string stored = store.getString(KeyMap::settingKey(static_cast<PlayerAction>(i)));
    field->setTextWithoutNotify(stored.empty() ? DefaultText(int(i)) : stored);
  }
}

void KeyBindingsPanel::Save(ab::Store& store) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    const ab::TextInput* field = fields[i].get();
    if (!field) continue;
    const std::string key = KeyMap::settingKey(static_cast<PlayerAction>(i));
    const std::string text = Trimmed(field->text());
    // Clearing a field or typing the default removes the stored key, so the next Fill shows the
    // default from the key map again.
    if (text.empty() || text == DefaultText(int(i))) store.remove(key);
    else store.setString(key, text);
  }
}
