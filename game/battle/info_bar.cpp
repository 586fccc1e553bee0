/*
 * Runs the battle's HUD from the briefing to the return to the hangar. The start sets both team
 * values from the stored settings, fills the briefing and builds the kill-feed rows. Each update
 * then refreshes money, team bars, keys and table size before it tests the team values for an end.
 * Buttons, keys and the closing timers all act through WindowEnevt, while the return timer loads
 * the hangar scene directly. The values tested here are lowered in GetPlayer as losses are
 * reported.
 */
#include "game/battle/info_bar.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/battle/number_text.hpp"
#include "game/battle/summon.hpp"
#include "game/core/fpp.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"

using namespace QenPSP;

namespace {

void setText(const ab::Ref<ab::Text>& label, std::string value) {
  if (ab::Text* t = label.get()) t->text = std::move(value);
}

}  // namespace

std::string substituteScore(const std::string& pattern, int value) {
  const size_t at = pattern.find(InfoBar::kScoreMarker);
  // For the value 20, both "Score {int}" and the bare "Score" come out as "Score 20".
  if (at == std::string::npos) return pattern + " " + std::to_string(value);
  return pattern.substr(0, at) + std::to_string(value) + pattern.substr(at + InfoBar::kScoreMarker.size());
}

InfoBar::InfoBar() : allies_scores(kTableSize), enemy_scores(kTableSize) {
  // The same constants are passed to schedule, so a timer and its handler meet by name; change
  // neither alone.
  on(std::string(kCloseBriefingCall), [this] { WindowEnevt("close_mission_info_window"); });
  on(std::string(kCloseRewardCall), [this] { WindowEnevt("close_kill_window"); });
  on(std::string(kReturnCall), [this] { ReturnToHanger(); });
  // Buttons and keys report by name with the event as argument.
  auto forward = [this](const std::any& arg) {
    // An argument that holds anything but a std::string, a plain character pointer included, is
    // ignored.
    if (const auto* s = std::any_cast<std::string>(&arg)) WindowEnevt(*s);
  };
  on("WindowEnevt", forward);
  on("ButtomPressDown", forward);
}

std::string InfoBar::text(std::string_view key) const {
  const MluConfig* table = langConfig.get();
  return table ? table->Load(key) : std::string(MluConfig::kMissing);
}

Team InfoBar::playerTeam() const {
  return Fpp::IntToTeam(BattleSettings::read(engine().service<ab::Store>()).playerTeam);
}

std::string InfoBar::playerName() const { return BattleSettings::read(engine().service<ab::Store>()).playerName; }

const ab::Color& InfoBar::colorFor(const std::string& name, Team team) const {
  // The name is compared before the team, so a unit of either side that bears the player's name
  // gets the player's colour.
  if (name == playerName()) return player_color;
  return team == playerTeam() ? allies_color : enemy_color;
}

void InfoBar::start() {
  if (!spawnSystem)
    if (ab::Entity* e = scene().findWithTag(kSpawnSystemTag)) spawnSystem = e->getComponent<summon>();
  const BattleSettings s = BattleSettings::read(engine().service<ab::Store>());
  setText(ifb_text_player_name, s.playerName);
  // A spawnCount of 3 with a maxPlayer of 16 gives each side 3 * 8 = 24. The same number becomes
  // the maximum the team bars are measured against.
  const int value = s.spawnCount * (s.maxPlayer / 2);
  allies_score = enemy_score = allies_score_max = enemy_score_max = value;
  const Team team = Fpp::IntToTeam(s.playerTeam);
  if (team == Team::DaFangKuai) setText(mi_text_end_info, text(dafk_briefing));
  if (team == Team::ChaGuan) setText(mi_text_end_info, text(chaguan_briefing));
  setText(mi_text_end_name, text(mission_name));
  setText(mi_text_end_score, substituteScore(text("ui_game_mission_target_get_score"), value));
  WindowEnevt("open_mission_info_window");
  schedule(kCloseBriefingCall, kBriefingSeconds);
  Create_KillBars();
}

void InfoBar::update() {
  if (const ab::Store* store = engine().service<ab::Store>()) setText(ifb_text_money, wholeNumberText(store->getFloat(keys::kMoney)));
  showTeamBars();
  keyboard();
  fitScoreTable();
  checkMissionEnd();
}

void InfoBar::showTeamBars() {
  auto scale = [](const ab::Ref<ab::Entity>& bar, int value, int max) {
    ab::Entity* e = bar.get();
    ab::RectTransform* r = e ? e->getComponent<ab::RectTransform>() : nullptr;
    if (!r) return;
    // An empty team (no lives at all) shows an empty bar rather than dividing by zero.
    const float fill = max > 0 ? std::clamp(float(value) / float(max), 0.0f, 1.0f) : 0.0f;
    // With 6 of 24 left the bar scales to 0.25; a value that has dropped below zero clamps to 0
    // and hides the bar.
    r->scale.x = fill;
    e->setActive(fill > 0);  // scaled to nothing it still left a sliver of its edge on screen
  };
  scale(scb_score_allies_view, allies_score, allies_score_max);
  scale(scb_score_enemy_view, enemy_score, enemy_score_max);
}

void InfoBar::keyboard() {
  const ab::Input* input = engine().service<ab::Input>();
  if (!input) return;
  // Tab toggles the score table but does nothing while the message window is up. Escape closes
  // whichever of the two is open, so leaving the score table for the message window takes two
  // presses. WindowEnevt does not touch state, so each branch sets it next to its event.
  if (input->getKeyDown(ab::Key::Tab)) {
    if (state == Window_State::score_window) {
      WindowEnevt("close_score_tablet");
      state = Window_State::void_window;
    } else if (state == Window_State::void_window) {
      WindowEnevt("open_score_tablet");
      state = Window_State::score_window;
    }
  } else if (input->getKeyDown(ab::Key::Escape)) {
    if (state == Window_State::msg_window) {
      WindowEnevt("close_msg_window");
      state = Window_State::void_window;
    } else if (state == Window_State::score_window) {
      WindowEnevt("close_score_tablet");
      state = Window_State::void_window;
    } else {
      WindowEnevt("open_msg_window");
      state = Window_State::msg_window;
    }
  }
}

std::string_view InfoBar::outcome() const {
  // The enemy value is tested first, so if both sides reach zero in the same frame the mission
  // counts as a success.
  if (enemy_score <= 0) return "ui_game_mission_success";
  if (allies_score <= 0) return "ui_game_mission_failed";
  return {};
}

void InfoBar::checkMissionEnd() {
  const std::string_view result = outcome();
  if (result.empty()) return;
  setText(mei_text_end_type, text(result));
  setText(mei_text_end_money, " ");
  MissionEnd();
}

void InfoBar::MissionEnd() {
  ended_ = true;
  WindowEnevt("open_mission_end_window");
  // Asked again every frame of the end; the first request decides when the hangar loads.
  if (!isScheduled(kReturnCall)) schedule(kReturnCall, kReturnSeconds);
}

void InfoBar::ReturnToHanger() { engine().loadScene(kHangarScene); }
