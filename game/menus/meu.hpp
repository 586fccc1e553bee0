#pragma once
// `meu`: the start menu, drawn with the immediate-mode GUI over the start scene. The title, the
// version line and three buttons: start (loads the hangar, the scene named "SampleScene"),
// settings (opens the settings screen) and quit.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text_style.hpp"
#include "game/core/mlu_config.hpp"

namespace ab {
class Store;
}
class SettingsScreen;

class meu : public ab::Component {
 public:
  static constexpr std::string_view kHangarSceneName = "SampleScene";

  ab::TextStyle labeltext, labelcolor, labelred;
  ab::AssetRef<MluConfig> langConfig;
  std::vector<std::string> langs;  // language codes by the stored "lang" index
  ab::Ref<SettingsScreen> settingsScreen;  // found in the scene when not authored

  // One pass of the menu in a `width` × `height` screen; what the buttons asked for is done.
  void DrawMenu(float width, float height);
  // The language key of the line telling the player their settings are not kept as they should
  // be (a damaged file set aside, a file that cannot be written or used); empty when all is well.
  static std::string_view StoreNotice(const ab::Store* store);

 protected:
  void start() override;
  void onGUI() override;

 private:
  std::string Text(std::string_view key) const;
};
