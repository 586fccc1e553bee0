/*
 * Translates a battle mode into stored settings and reads them back for the battle.
 * writeBattleChoice starts from the mode's preset and lets each explicit value in the choice
 * replace it. Pilots and lives given explicitly are written as they are; BattleSettings::read is
 * where they are brought into range.
 */
#include "game/battle/battle_settings.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/storage/store.hpp"
#include "game/core/settings_keys.hpp"

namespace keys = QenPSP::keys;

namespace battle {
namespace {

// Pilots per size step: full battles grow by 16, fast ones by 8.
constexpr int kFullPilotsStep = 16;
constexpr int kFastPilotsStep = 8;
constexpr int kDuelPilots = 2;

struct ModeValues {
  int spawnDis, spawnAlt, lives;
};
constexpr ModeValues kFull{0, 0, 30};
constexpr ModeValues kFast{25000, 6000, 10};
constexpr ModeValues kDuel{3000, 100, 10};

}  // namespace

// Matches exactly, including case; any other name gives no mode.
std::optional<BattleMode> battleModeFromName(const std::string& name) {
  if (name == "full") return BattleMode::Full;
  if (name == "fast") return BattleMode::Fast;
  if (name == "duel") return BattleMode::Duel;
  if (name == "custom") return BattleMode::Custom;
  return std::nullopt;
}

int pilotsForSizeStep(int perStep, int botCount) {
  // Computed in 64 bits so that a huge botCount cannot overflow before the clamp. With 16 per
  // step, botCount 2 gives 48, 100 gives 1616 and is cut to 1024, and -1 gives 0.
  const int64_t pilots = int64_t(perStep) * (int64_t(botCount) + 1);
  return int(std::clamp<int64_t>(pilots, 0, kMostPilots));
}

void writeBattleChoice(ab::Store& store, const BattleChoice& c) {
  int pilots = kDuelPilots;
  ModeValues v = kDuel;
  switch (c.mode) {
    case BattleMode::Full:
      pilots = pilotsForSizeStep(kFullPilotsStep, c.botCount);
      v = kFull;
      break;
    case BattleMode::Fast:
      pilots = pilotsForSizeStep(kFastPilotsStep, c.botCount);
      v = kFast;
      break;
    case BattleMode::Duel:
    case BattleMode::Custom:  // a custom form starts from the duel's values
      break;
  }
  store.setInt(keys::kBotCount, c.botCount);
  // Overrides work in every mode. Fast with botCount 1 and lives 5 stores 16 pilots, distance
  // 25000, altitude 6000 and 5 lives.
  store.setInt(keys::kMaxPlayer, c.pilots.value_or(pilots));
  store.setInt(keys::kSpawnDis, c.spawnDis.value_or(v.spawnDis));
  store.setInt(keys::kSpawnAlt, c.spawnAlt.value_or(v.spawnAlt));
  store.setInt(keys::kSpawnCount, c.lives.value_or(v.lives));
  if (c.playerTeam) store.setInt(keys::kPlayerTeam, *c.playerTeam);
}

}  // namespace battle

BattleSettings BattleSettings::read(const ab::Store* store) {
  BattleSettings s;
  if (!store) return s;
  // Clamped on reading because the store may hold a value that never went through
  // pilotsForSizeStep: 5000 becomes 1024 and a negative count 0.
  s.maxPlayer = std::clamp(store->getInt(keys::kMaxPlayer), 0, battle::kMostPilots);
  s.spawnDis = store->getInt(keys::kSpawnDis);
  s.spawnAlt = store->getInt(keys::kSpawnAlt);
  s.spawnCount = std::clamp(store->getInt(keys::kSpawnCount), 0, battle::kMostLives);
  s.playerTeam = store->getInt(keys::kPlayerTeam);
  s.selectPlane = store->getInt(keys::kSelectPlane);
  s.battleRank = store->getFloat(keys::kBattleRank);
  s.playerName = store->getString(keys::kPlayerName);
  return s;
}
