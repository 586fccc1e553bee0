// The settings screen.
#include <any>
#include <charconv>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/key_bindings_panel.hpp"
#include "game/menus/number_text.hpp"
#include "game/menus/text_keys.hpp"
#include "game/menus/settings_screen.hpp"

using namespace QenPSP;

namespace {

// The shortest text that reads back as the same float: saving the screen unchanged must not
// round a stored sensitivity to six digits.
std::string DecimalText(float v) {
  // std::to_chars writes no terminating zero, so the string is built from the range up to `end`. A
  // stored 0.1f comes out as "0.1" and 0.75f as "0.75"; "0" is returned only if the conversion
  // fails.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// An unset widget reference is skipped, here and in the helpers below, so a screen that lacks some
// widgets still opens and saves. Filling goes through the non-notifying setters because showing a
// stored value is not a change made by the player.
void SetSlider(const ab::Ref<ab::Slider>& s, float v) {
  if (auto* slider = s.get()) slider->setValueWithoutNotify(v);
}
// Without the slider the key is not written, so the stored value stays as it was.
void StoreSlider(ab::Store& store, std::string_view key, const ab::Ref<ab::Slider>& s) {
  if (auto* slider = s.get()) store.setFloat(key, slider->value());
}
void SetField(const ab::Ref<ab::TextInput>& f, std::string text) {
  if (auto* field = f.get()) field->setTextWithoutNotify(std::move(text));
}
void SetDropdown(const ab::Ref<ab::Dropdown>& d, int v) {
  if (auto* dd = d.get()) dd->setValueWithoutNotify(v);
}

}  // namespace

void SettingsScreen::awake() {
  // The pointer form of any_cast gives null for a payload that is not exactly a std::string; such
  // an event is ignored. The result of ScreenButtomEvent is dropped here and matters only to
  // direct callers.
  on("ScreenButtomEvent", ab::Component::Handler([this](const std::any& a) {
       if (auto* e = std::any_cast<std::string>(&a)) ScreenButtomEvent(*e);
     }));
}

bool SettingsScreen::ScreenButtomEvent(std::string_view eventName) {
  if (eventName == "openSettingScreen") {
    Open();
  } else if (eventName == "saveSetting") {
    Save();
  } else if (eventName == "closeSettingScreen") {
    // Closing hides the panel and then saves, so it keeps the edits just as "saveSetting" does; no
    // event discards them. Save also reloads the scene.
    if (auto* screen = uiSettingScreen.get()) screen->setActive(false);
    Save();
  } else if (eventName == "openKeyBindings" || eventName == "closeKeyBindings") {
    if (auto* window = uiKeyBindingsWindow.get()) window->setActive(eventName == "openKeyBindings");
  } else {
    return false;
  }
  return true;
}

bool SettingsScreen::IsOpen() const {
  // A screen under an inactive parent counts as closed, even if its own active flag is set.
  const ab::Entity* screen = uiSettingScreen.get();
  return screen && screen->activeInHierarchy();
}

// Shows the panel first, then copies the store into the widgets. The window mode words are set
// before the store is looked up, so they appear even without one; the other widgets then keep what
// they last showed.
void SettingsScreen::Open() {
  if (auto* screen = uiSettingScreen.get()) screen->setActive(true);
  if (auto* mode = uiGfxSetting_WindowMode.get(); mode && langConfig) {
    // The dropdown's index is what Save stores as the window mode, and ApplyWindowMode compares it
    // with keys::kFullscreen. The order of these two entries is therefore tied to the stored
    // values and can't be swapped on its own.
    mode->options = {langConfig->Load(text_keys::kSettingsWindowed), langConfig->Load(text_keys::kSettingsFullscreen)};
    mode->refreshShownValue();
  }
  ab::Store* s = Fpp::store();
  if (!s) return;
  SetDropdown(botCountSelect, s->getInt(keys::kBotCount));
  SetDropdown(langSelect, s->getInt(keys::kLang));
  SetSlider(uiSfxSetting_Bgm, s->getFloat(keys::kBgmVolume));
  SetSlider(uiSfxSetting_Env, s->getFloat(keys::kEnvVolume));
  SetSlider(uiSfxSetting_Engine, s->getFloat(keys::kEngineVolume));
  SetSlider(uiSfxSetting_Game, s->getFloat(keys::kGlobalVolume));
  SetSlider(uiSfxSetting_Weapon, s->getFloat(keys::kWeaponVolume));
  SetField(uiConSetting_MouseSensitivity, DecimalText(s->getFloat(keys::kMouseSensitivity)));
  SetField(uiConSetting_TouchScreenSensitivity, DecimalText(s->getFloat(keys::kTsSensitivity)));
  SetField(uiGfxSetting_TargetFps, std::to_string(s->getInt(keys::kTargetFrame)));
  // Only a stored 1 shows as on, which matches the 1 or 0 that Save writes.
  if (auto* t = uiGfxSetting_UseVertSync.get()) t->setIsOnWithoutNotify(s->getInt(keys::kVerticalSynchronization) == 1);
  SetSlider(uiGfxSetting_QualityLevel, float(s->getInt(keys::kQualityLevel)));
  SetDropdown(uiGfxSetting_WindowMode, s->getInt(keys::kWindowMode));
  if (auto* t = uiConSetting_InvertPitch.get()) t->setIsOnWithoutNotify(s->getInt(keys::kInvertPitch) == 1);
  // The fallback of 1 makes a store without this key show controllers as enabled, unlike the two
  // toggles above, which read the key without a fallback of their own.
  if (auto* t = uiConSetting_Gamepad.get()) t->setIsOnWithoutNotify(s->getInt(keys::kGamepadEnabled, 1) != 0);
  SetSlider(uiConSetting_GamepadDeadZone, s->getFloat(keys::kGamepadDeadZone, kDefaultGamepadDeadZone));
  if (auto* k = keyBindings.get()) k->Fill(*s);
}

// Writes each widget that exists to the store, then applies the graphics, then reloads the scene.
// The order matters: ApplyWindowMode reads the store, so the new values must be there first.
// Without a store nothing is written, yet the graphics update and the reload still run.
void SettingsScreen::Save() {
  ab::Store* s = Fpp::store();
  if (s) {
    if (auto* d = botCountSelect.get()) s->setInt(keys::kBotCount, d->value());
    if (auto* d = langSelect.get()) s->setInt(keys::kLang, d->value());
    StoreSlider(*s, keys::kBgmVolume, uiSfxSetting_Bgm);
    StoreSlider(*s, keys::kEnvVolume, uiSfxSetting_Env);
    StoreSlider(*s, keys::kEngineVolume, uiSfxSetting_Engine);
    StoreSlider(*s, keys::kGlobalVolume, uiSfxSetting_Game);
    StoreSlider(*s, keys::kWeaponVolume, uiSfxSetting_Weapon);
    // Text that the parser rejects leaves the stored sensitivity unchanged, so a half-typed number
    // can't overwrite a good one. The touch screen and frame rate fields follow the same rule.
    if (auto* f = uiConSetting_MouseSensitivity.get())
      if (auto v = ParseDecimal(f->text())) s->setFloat(keys::kMouseSensitivity, *v);
    if (auto* f = uiConSetting_TouchScreenSensitivity.get())
      if (auto v = ParseDecimal(f->text())) s->setFloat(keys::kTsSensitivity, *v);
    if (auto* f = uiGfxSetting_TargetFps.get())
      if (auto v = ParseWholeInt(f->text())) s->setInt(keys::kTargetFrame, *v);
    if (auto* t = uiGfxSetting_UseVertSync.get()) s->setInt(keys::kVerticalSynchronization, t->isOn() ? 1 : 0);
    // The cast drops the fraction, so a slider resting at 2.9 is stored as 2.
    if (auto* q = uiGfxSetting_QualityLevel.get()) s->setInt(keys::kQualityLevel, static_cast<int>(q->value()));
    if (auto* d = uiGfxSetting_WindowMode.get()) s->setInt(keys::kWindowMode, d->value());
    if (auto* t = uiConSetting_InvertPitch.get()) s->setInt(keys::kInvertPitch, t->isOn() ? 1 : 0);
    if (auto* t = uiConSetting_Gamepad.get()) s->setInt(keys::kGamepadEnabled, t->isOn() ? 1 : 0);
    StoreSlider(*s, keys::kGamepadDeadZone, uiConSetting_GamepadDeadZone);
    if (auto* k = keyBindings.get()) k->Save(*s);
  }
  Fpp::UpdateGfxSetting();
  if (s) ApplyWindowMode(*s, engine());
  // Comes last so that the scene being loaded starts from the values just stored.
  engine().loadScene(reloadScene);
}

// Static, so it can be used with a store and an engine but no open screen. Any stored value other
// than keys::kFullscreen means windowed, and without a graphics service the call does nothing.
void SettingsScreen::ApplyWindowMode(const ab::Store& store, ab::Engine& engine) {
  if (auto* graphics = engine.service<ab::RenderSettings>())
    graphics->setFullscreen(store.getInt(keys::kWindowMode) == keys::kFullscreen);
}
