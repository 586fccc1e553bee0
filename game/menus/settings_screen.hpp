#pragma once
// The settings screen: volumes, sensitivities, frame rate, vertical sync, quality, language, bot
// count, and the desktop's window mode and pitch inversion. Opening fills the widgets from the
// store; saving stores what parses, applies the graphics and reloads the scene so that language
// and settings take effect everywhere. The hangar and the start menu each hold one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/mlu_config.hpp"

namespace ab {
class Dropdown;
class Engine;
class Slider;
class Store;
class TextInput;
class Toggle;
}  // namespace ab

class KeyBindingsPanel;

class SettingsScreen : public ab::Component {
 public:
  ab::AssetRef<MluConfig> langConfig;  // words of the options the code fills
  int reloadScene = 0;  // scene loaded again after saving: the hangar, or the start menu
  ab::Ref<ab::Dropdown> langSelect, botCountSelect;
  ab::Ref<ab::Entity> uiSettingScreen;
  ab::Ref<ab::Slider> uiSfxSetting_Engine, uiSfxSetting_Env, uiSfxSetting_Weapon, uiSfxSetting_Bgm, uiSfxSetting_Game;
  ab::Ref<ab::TextInput> uiConSetting_MouseSensitivity, uiConSetting_TouchScreenSensitivity, uiGfxSetting_TargetFps;
  ab::Ref<ab::Toggle> uiGfxSetting_UseVertSync;
  ab::Ref<ab::Slider> uiGfxSetting_QualityLevel;
  ab::Ref<ab::Dropdown> uiGfxSetting_WindowMode;  // windowed, full screen
  ab::Ref<ab::Toggle> uiConSetting_InvertPitch;
  ab::Ref<ab::Toggle> uiConSetting_Gamepad;          // game controllers on or off
  ab::Ref<ab::Slider> uiConSetting_GamepadDeadZone;  // stick travel that counts as rest
  // Shown while nothing is stored: the shipped key map's own zone.
  static constexpr float kDefaultGamepadDeadZone = 0.2f;
  ab::Ref<KeyBindingsPanel> keyBindings;  // its window opens with "openKeyBindings"
  ab::Ref<ab::Entity> uiKeyBindingsWindow;

  // "openSettingScreen", "saveSetting", "closeSettingScreen", "openKeyBindings" and
  // "closeKeyBindings"; true when it was one of them.
  bool ScreenButtomEvent(std::string_view eventName);
  void Open();
  bool IsOpen() const;
  void Save();

  // Applies the stored window mode to the graphics service.
  static void ApplyWindowMode(const ab::Store& store, ab::Engine& engine);

 protected:
  void awake() override;
};
