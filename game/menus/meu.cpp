#include "game/menus/meu.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/menus/language_choice.hpp"
#include "game/menus/settings_screen.hpp"
#include "game/menus/text_keys.hpp"

namespace {

constexpr ab::Color kLabelText{225 / 255.0f, 225 / 255.0f, 225 / 255.0f, 1};
constexpr ab::Color kLabelRed{210 / 255.0f, 0, 0, 1};
constexpr float kTitleFont = 0.125f, kVersionFont = 0.04f, kButtonFont = 0.03f;  // of the screen height
constexpr float kLeft = 0.025f, kTitleTop = 0.02f, kVersionTop = 0.28f, kNoticeTop = 0.38f;
constexpr float kNoticeFont = 0.035f;
constexpr ab::Color kNoticeColor{1, 176 / 255.0f, 46 / 255.0f, 1};
constexpr float kButtonX = 0.1f, kButtonW = 0.125f, kButtonH = 0.075f;
constexpr float kStartY = 0.5f, kSettingsY = 0.65f, kQuitY = 0.8f;

}  // namespace

void meu::start() {
  labeltext.color = kLabelText;
  labelcolor.color = kLabelRed;
  labelred.color = kLabelRed;
  if (const MluConfig* lang = langConfig.get()) {
    SelectStoredLanguage(*lang, langs);
    lang->Initialize();
  }
  if (!settingsScreen) settingsScreen = scene().findComponent<SettingsScreen>();
  // The game opens in the window mode the player chose.
  if (const ab::Store* store = QenPSP::Fpp::store()) SettingsScreen::ApplyWindowMode(*store, engine());
}

std::string_view meu::StoreNotice(const ab::Store* store) {
  if (!store) return {};
  if (store->recoveredFromDamage()) return text_keys::kMenuStoreDamaged;
  if (store->losesChanges()) return text_keys::kMenuStoreReadOnly;
  return {};
}

std::string meu::Text(std::string_view key) const {
  const MluConfig* lang = langConfig.get();
  return lang ? lang->Load(key) : std::string(MluConfig::kMissing);
}

void meu::onGUI() {
  const ab::UiSystem* ui = ab::UiSystem::of(engine());
  const ab::Vec2 screen = ui ? ui->screenSize() : ab::UiSystem::fallback().screenSize();
  DrawMenu(screen.x, screen.y);
}

void meu::DrawMenu(float W, float H) {
  ab::UiSystem* ui = ab::UiSystem::of(engine());
  if (!ui) return;
  ab::Gui& gui = ui->gui();
  // The settings screen covers the menu while it is open: the title and the version line would
  // show through its rows, and it takes the pointer.
  if (const SettingsScreen* settings = settingsScreen.get(); settings && settings->IsOpen()) return;
  const std::string title = Text(text_keys::kMenuTitle);
  labelcolor.fontSize = std::floor(kTitleFont * H);
  // A window narrower than 16:9 has no room for the title at that size: shrink it to fit.
  const float room = W * (1 - 2 * kLeft);
  if (const float width = ui->measureText(title, labelcolor.fontSize, false).x; width > room)
    labelcolor.fontSize = std::floor(labelcolor.fontSize * room / width);
  gui.label({kLeft * W, kTitleTop * H, 1000, 600}, title, &labelcolor);
  labeltext.fontSize = std::floor(kVersionFont * H);
  labeltext.outline = true;  // light grey over a pale sky and clouds
  gui.label({kLeft * W, kVersionTop * H, 200, 200}, Text(text_keys::kMenuVersion) + AFTERBURN_VERSION, &labeltext);
  if (const std::string_view notice = StoreNotice(QenPSP::Fpp::store()); !notice.empty()) {
    ab::TextStyle noticeStyle = labeltext;
    noticeStyle.color = kNoticeColor;
    noticeStyle.fontSize = std::floor(kNoticeFont * H);
    noticeStyle.outline = true;  // over sky, hills and sea alike
    gui.label({kLeft * W, kNoticeTop * H, 0.9f * W, 0.06f * H}, Text(notice), &noticeStyle);
  }

  const float bw = kButtonW * W, bh = kButtonH * H, bx = kButtonX * W;
  ab::TextStyle buttonText = gui.buttonStyle;
  buttonText.fontSize = std::floor(kButtonFont * H);
  if (gui.button({bx, kStartY * H, bw, bh}, Text(text_keys::kMenuStart), &buttonText)) engine().loadScene(kHangarSceneName);
  // Settings and quit do what they say on the desktop.
  if (gui.button({bx, kSettingsY * H, bw, bh}, Text(text_keys::kMenuSettings), &buttonText))
    if (SettingsScreen* settings = settingsScreen.get()) settings->Open();
  if (gui.button({bx, kQuitY * H, bw, bh}, Text(text_keys::kMenuQuit), &buttonText)) engine().quit();
}
