#pragma once
// `InfoBar`: the battle's scores and messages, on the entity tagged "Score_System". One
// scoreboard table per team, a kill feed of the latest kills, two team bars, and the briefing,
// reward, death, pause and mission-end windows. It pays the player's rewards into the stored
// money, ends the mission when a team's value reaches zero and returns to the hangar.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/math/vec.hpp"
#include "game/combat/battle_links.hpp"
#include "game/core/kill_bar_ui.hpp"
#include "game/core/player_score.hpp"

namespace ab {
class Entity;
class Text;
class UiImage;
}  // namespace ab
class MluConfig;
class summon;

class InfoBar : public ScoreBoard {
 public:
  enum class Window_State : int32_t { void_window = 0, score_window = 1, msg_window = 2 };

  static constexpr int kTableSize = 32;
  static constexpr float kRowStep = 40;        // units between scoreboard rows
  static constexpr float kKillRowStep = 35;    // units between kill-feed rows
  static constexpr float kKillTypeGap = 55;    // units from the attacker text to the kill-type icon
  static constexpr float kBriefingSeconds = 5;
  static constexpr float kRewardSeconds = 1.5f;
  static constexpr float kReturnSeconds = 10;
  static constexpr int kHangarScene = 0;
  static constexpr float kKillRewardShare = 0.08f;
  static constexpr float kTeamKillPenaltyShare = -0.75f;
  static constexpr float kRewardPerDamage = 5;
  static constexpr std::string_view kScoreMarker = "{int}";
  static constexpr std::string_view kCloseBriefingCall = "Close_MissionInfoWait";
  static constexpr std::string_view kCloseRewardCall = "Close_KillWait";
  static constexpr std::string_view kReturnCall = "ReturnToHanger";
  // Sent to the input layer's entity: spectator mode (an int) and the aircraft handed back.
  static constexpr std::string_view kSpectatorMessage = "Spectator";

  ab::AssetRef<MluConfig> langConfig;
  ab::Color player_color{1.0f, 0.824f, 0.29f, 1};
  ab::Color allies_color{0.31f, 0.639f, 1.0f, 1};
  ab::Color enemy_color{1.0f, 0.353f, 0.31f, 1};
  ab::Ref<ab::Text> ifb_text_money;
  ab::Ref<ab::Text> ifb_text_player_name;
  ab::Ref<ab::Text> dif_text_killer_name;
  ab::Ref<ab::Text> kif_text_hit_type;
  ab::Ref<ab::Text> kif_text_hit_money;
  ab::Ref<ab::Text> mei_text_end_type;
  ab::Ref<ab::Text> mei_text_end_info;
  ab::Ref<ab::Text> mei_text_end_money;
  ab::Ref<ab::Text> mi_text_end_name;
  ab::Ref<ab::Text> mi_text_end_info;
  ab::Ref<ab::Text> mi_text_end_score;
  ab::Ref<ab::Entity> scb_score_allies_view;
  ab::Ref<ab::Entity> scb_score_enemy_view;
  int allies_score = 0;
  int enemy_score = 0;
  int allies_score_max = 0;
  int enemy_score_max = 0;
  ab::Ref<ab::Entity> scw_window;
  ab::Ref<ab::Entity> msg_window;
  ab::Ref<ab::Entity> death_window;
  ab::Ref<ab::Entity> kill_window;
  ab::Ref<ab::Entity> mission_end_window;
  ab::Ref<ab::Entity> mission_info_window;
  ab::Ref<ab::Entity> touch_ui;
  std::vector<QenPSP::PlayerScorePtr> allies_scores;  // empty entries are null
  std::vector<QenPSP::PlayerScorePtr> enemy_scores;
  std::vector<QenPSP::KillBarPtr> killbar_scores;
  int killbar_length = 8;
  ab::TemplateRef scw_score_bar_left;   // row of the player's team
  ab::TemplateRef scw_score_bar_right;  // row of the other team
  ab::TemplateRef kb_kill_bar;
  ab::Ref<ab::Entity> scw_score_tablet_base;
  ab::Ref<ab::Entity> kb_kill_bar_base;
  // Language keys of the mission's name and of each side's briefing.
  std::string mission_name;
  std::string chaguan_briefing;
  std::string dafk_briefing;
  ab::Vec2 score_bar_left_sp{-480, -90};
  ab::Vec2 score_bar_right_sp{480, -90};
  Window_State state = Window_State::void_window;
  ab::Ref<ab::Entity> new_ui;         // the HUD's entity
  ab::Ref<ab::Entity> controlSystem;  // the input layer's entity
  ab::Ref<summon> spawnSystem;

  // One line of the kill feed as it was written, kept for reports after both units are gone.
  struct KillLine {
    double time = 0;
    std::string killer;  // " " when nobody is named
    std::string killed;
    QenPSP::Team killerTeam = QenPSP::Team::Void;
    QenPSP::Team killedTeam = QenPSP::Team::Void;
  };

  // A pilot and model with everything reported for them: kills and deaths (team value lost).
  struct PilotTally {
    std::string name;
    QenPSP::Team team = QenPSP::Team::Void;
    std::string model;
    int kill = 0;
    int death = 0;
  };

  InfoBar();

  void GetPlayer(const QenPSP::PlayerScorePtr& report) override;
  void UpdateKillBars(const QenPSP::PlayerScorePtr& report) override;
  void Player_KillInfo(const QenPSP::DamagePtr& damage, QenPSP::VehicleState state, QenPSP::KillType kind) override;
  void Player_DeathInfo(const QenPSP::DamagePtr& damage, bool flag) override;
  void WindowEnevt(const std::string& event) override;
  void ButtomPressDown(const std::string& event) { WindowEnevt(event); }
  void CreateScroe(QenPSP::Player_Score& entry);
  void UpdateScroeBar(QenPSP::Player_Score& entry);
  void Create_KillBars();
  void MissionEnd();
  void ReturnToHanger();

  // The language table's text of `key`, or "null".
  std::string text(std::string_view key) const;
  // "" while the mission goes on; the outcome key once a team's value is down to zero.
  std::string_view outcome() const;
  bool missionEnded() const { return ended_; }
  const std::vector<KillLine>& killFeed() const { return killFeed_; }
  // Every pilot and model of one side in the order first reported, for reports: the tables
  // above hold 32 a side, and a bigger battle hands their last entry on.
  const std::vector<PilotTally>& tally(bool allies) const { return allies ? alliesTally_ : enemyTally_; }
  // Every reward paid so far, in order (hits and kills; penalties are negative).
  const std::vector<float>& rewards() const { return rewards_; }

 protected:
  void start() override;
  void update() override;

 private:
  QenPSP::Team playerTeam() const;
  std::string playerName() const;
  const ab::Color& colorFor(const std::string& name, QenPSP::Team team) const;
  void keyboard();
  void checkMissionEnd();
  void showTeamBars();
  void fitScoreTable();
  void setWindow(const ab::Ref<ab::Entity>& window, bool on);
  void spectate();
  void returnFromSpectator();

  std::vector<KillLine> killFeed_;
  std::vector<PilotTally> alliesTally_, enemyTally_;
  std::vector<float> rewards_;
  bool ended_ = false;
};

// "{int}" in `pattern` replaced by `value` (the first one); without the marker, the text followed
// by a space and the number.
std::string substituteScore(const std::string& pattern, int value);
