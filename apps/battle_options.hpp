/*
 * Fills a plain struct of battle options from the command line, then turns it into the battle's
 * own types. The option setup binds CLI11 to the struct's fields, so the struct must outlive the
 * parsing, and the two conversions read it afterwards. A -1 or an empty team stands for an option
 * that was not given, which leaves the battle choice's own default in place.
 */
#pragma once
// The battle options both programs take: the mode and what the hangar's custom form would set.
#include <CLI/CLI.hpp>
#include <string>

#include "apps/command_line.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/core/fpp.hpp"

struct BattleArgs {
  std::string mode = "full";
  int bots = 0;
  int pilots = -1;
  int spawnDis = -1;
  int spawnAlt = -1;
  int lives = -1;
  std::string team;
  std::string player = "straight";
  double seconds = 0;
  int64_t seed = -1;
};

// The longest a battle is asked to run, s of scene time.
inline constexpr double kMaxBattleSeconds = 86400;

inline void addBattleOptions(CLI::App& cmd, BattleArgs& a) {
  cmd.add_option("--mode", a.mode, "full, fast, duel or custom")->check(CLI::IsMember({"full", "fast", "duel", "custom"}));
  cmd.add_option("--bots", a.bots, "Size step of full and fast battles (bot_count)")->check(CLI::NonNegativeNumber);
  cmd.add_option("--pilots", a.pilots, "Pilots in the battle, the player included")
      ->check(CLI::Range(0, battle::kMostPilots));
  cmd.add_option("--spawn-dis", a.spawnDis, "Spawn distance from the centre, m (below 1: ground start)")
      ->check(CLI::NonNegativeNumber);
  cmd.add_option("--spawn-alt", a.spawnAlt, "Spawn altitude, m (below 100: ground start)")->check(CLI::NonNegativeNumber);
  cmd.add_option("--lives", a.lives, "Lives per pilot")->check(CLI::Range(0, battle::kMostLives));
  cmd.add_option("--team", a.team, "The player's team")->check(CLI::IsMember({"ChaGuan", "DaFangKuai"}));
  cmd.add_option("--player", a.player, "Who flies the player's aircraft: none, straight or bot")
      ->check(CLI::IsMember({"none", "straight", "bot"}));
  // Zero is refused when typed, so a value of 0 after parsing means the option was left out.
  cmd.add_option("--seconds", a.seconds, "Stop after this many seconds even if the mission goes on, at most 86400")
      ->check(finiteIn(0, kMaxBattleSeconds, true));
}

inline battle::BattleChoice battleChoice(const BattleArgs& a) {
  battle::BattleChoice c;
  c.mode = battle::battleModeFromName(a.mode).value_or(battle::BattleMode::Full);
  c.botCount = a.bots;
  // A typed 0 passes this test and replaces the default, as it does in the three tests below; the
  // -1 of an absent option does not.
  if (a.pilots >= 0) c.pilots = a.pilots;
  if (a.spawnDis >= 0) c.spawnDis = a.spawnDis;
  if (a.spawnAlt >= 0) c.spawnAlt = a.spawnAlt;
  if (a.lives >= 0) c.lives = a.lives;
  if (a.team == "ChaGuan") c.playerTeam = QenPSP::Fpp::TeamToInt(QenPSP::Team::ChaGuan);
  if (a.team == "DaFangKuai") c.playerTeam = QenPSP::Fpp::TeamToInt(QenPSP::Team::DaFangKuai);
  return c;
}

// The names are checked at parsing; anything but none or bot, the default included, ends as
// Straight.
inline battle::PlayerSeat playerSeat(const BattleArgs& a) {
  if (a.player == "none") return battle::PlayerSeat::None;
  if (a.player == "bot") return battle::PlayerSeat::Bot;
  return battle::PlayerSeat::Straight;
}
