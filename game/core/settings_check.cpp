/*
 * Compares the type of each stored entry with the type the game reads that key as, and words a
 * line for each mismatch. The expected types come from a fixed table plus one rule for the
 * numbered aircraft keys. Building the lines is separate from logging them, so they can be
 * inspected without any log output. The store is read and never changed here.
 */
#include "game/core/settings_check.hpp"

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/storage/store.hpp"
#include "game/core/settings_keys.hpp"

namespace QenPSP {
namespace {

using ab::StoredType;

// Pairs a key with its expected type. The table repeats what settings_keys.hpp states in its
// comments, so a key added or retyped there must be changed here too, or its entries are skipped
// or misreported.
struct TypedKey {
  std::string_view key;
  StoredType type;
};

// The types of settings_keys.hpp.
constexpr TypedKey kTypedKeys[] = {
    {keys::kFirstTimePlay, StoredType::Int},       {keys::kGlobalVolume, StoredType::Float},
    {keys::kEngineVolume, StoredType::Float},      {keys::kWeaponVolume, StoredType::Float},
    {keys::kEnvVolume, StoredType::Float},         {keys::kBgmVolume, StoredType::Float},
    {keys::kMouseSensitivity, StoredType::Float},  {keys::kTsSensitivity, StoredType::Float},
    {keys::kPlayerName, StoredType::String},       {keys::kSelectLanguage, StoredType::String},
    {keys::kLang, StoredType::Int},                {keys::kTargetFrame, StoredType::Int},
    {keys::kVerticalSynchronization, StoredType::Int}, {keys::kQualityLevel, StoredType::Int},
    {keys::kBotCount, StoredType::Int},            {keys::kMaxPlayer, StoredType::Int},
    {keys::kSpawnDis, StoredType::Int},            {keys::kSpawnAlt, StoredType::Int},
    {keys::kSpawnCount, StoredType::Int},          {keys::kSelectPlane, StoredType::Int},
    {keys::kBattleRank, StoredType::Float},        {keys::kPlayerTeam, StoredType::Int},
    {keys::kMoney, StoredType::Float},             {keys::kCustomWeaponType, StoredType::Int},
    {keys::kLoadout, StoredType::String},          {keys::kAiDifficulty, StoredType::Int},
    {keys::kWindowMode, StoredType::Int},          {keys::kInvertPitch, StoredType::Int},
    {keys::kGamepadEnabled, StoredType::Int},      {keys::kGamepadDeadZone, StoredType::Float},
};

// The type the game reads `key` with, or false for keys it does not know.
bool expectedType(std::string_view key, StoredType& type) {
  for (const TypedKey& k : kTypedKeys)
    if (k.key == key) {
      type = k.type;
      return true;
    }
  // These keys end in a catalogue index, so they are matched by their start: "has_aircrafts_3"
  // expects a float. A key shorter than the prefix is compared whole and fails to match.
  if (key.substr(0, keys::kHasAircraftsPrefix.size()) == keys::kHasAircraftsPrefix) {
    type = StoredType::Float;
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> MistypedSettings(const ab::Store& store) {
  std::vector<std::string> lines;
  const std::string file = store.path().empty() ? std::string("settings") : store.path();
  for (const ab::StoredEntry& e : store.entries()) {
    StoredType want{};
    // The order matters: want is filled in when expectedType succeeds, so it is compared after
    // that. Unknown keys are passed over without a line.
    if (!expectedType(e.key, want) || want == e.type) continue;
    lines.push_back(file + ": key \"" + e.key + "\" holds " + (e.type == StoredType::Int ? "an " : "a ") +
                    ab::storedTypeName(e.type) + ", the game reads " + (want == StoredType::Int ? "an " : "a ") +
                    ab::storedTypeName(want) + "; it counts as unset");
  }
  return lines;
}

void ReportMistypedSettings(const ab::Store& store) {
  for (const std::string& line : MistypedSettings(store)) ab::log::warn(line);
}

}  // namespace QenPSP
