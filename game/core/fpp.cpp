/*
 * Gives the game static access to the player's settings, and holds small lookups for teams,
 * vehicles, weapons and colliders. The settings go through two shared pointers, one to the store
 * and one to the render settings, which have to be bound before use and unbound before their
 * objects go away. Reads go to the store on each call, so a changed setting is seen by the next
 * caller. Graphics settings are different: they take effect only when UpdateGfxSetting pushes them
 * to the renderer.
 */
#include "game/core/fpp.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/storage/store.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"

namespace QenPSP {

namespace {

// Neither pointer owns its object. Both may be null, and every use has to check for that.
ab::Store* gStore = nullptr;
ab::RenderSettings* gGraphics = nullptr;

// Without a store each number reads as 0, so volumes are silent and switches are off instead of
// the call failing.
float readFloat(std::string_view key) { return gStore ? gStore->getFloat(key) : 0.0f; }
int readInt(std::string_view key) { return gStore ? gStore->getInt(key) : 0; }

}  // namespace

void Fpp::bind(ab::Store* store) { gStore = store; }
void Fpp::bindGraphics(ab::RenderSettings* graphics) { gGraphics = graphics; }
void Fpp::bind(ab::Engine& engine) {
  gStore = engine.service<ab::Store>();
  gGraphics = engine.service<ab::RenderSettings>();
}
void Fpp::unbind() {
  gStore = nullptr;
  gGraphics = nullptr;
}
ab::Store* Fpp::store() { return gStore; }

// Ties the binding to a scope. The end of the scope clears both pointers and does not bring back
// an earlier binding, so these scopes must not be nested.
Fpp::Binding::Binding(ab::Store& store, ab::RenderSettings* graphics) {
  bind(&store);
  bindGraphics(graphics);
}
Fpp::Binding::Binding(ab::Engine& engine) { bind(engine); }
Fpp::Binding::~Binding() { unbind(); }

float Fpp::globalVolume() { return readFloat(keys::kGlobalVolume); }
float Fpp::engineVolume() { return readFloat(keys::kEngineVolume); }
float Fpp::weaponVolume() { return readFloat(keys::kWeaponVolume); }
float Fpp::environmentVolume() { return readFloat(keys::kEnvVolume); }
float Fpp::bgmVolume() { return readFloat(keys::kBgmVolume); }
float Fpp::mouseSensitivity() { return readFloat(keys::kMouseSensitivity); }
float Fpp::touchScreenSensitivity() { return readFloat(keys::kTsSensitivity); }
int Fpp::targetFrameRate() { return readInt(keys::kTargetFrame); }
int Fpp::botDifficulty() { return readInt(keys::kAiDifficulty); }
// Only a stored 1 turns it on; any other number counts as off.
bool Fpp::vertSync() { return readInt(keys::kVerticalSynchronization) == 1; }

LoadingSecoWeaponType Fpp::secoWeaponType() {
  // The stored number is cast without a range check, so callers must be ready for a value that
  // names no slot.
  return static_cast<LoadingSecoWeaponType>(readInt(keys::kCustomWeaponType));
}
void Fpp::secoWeaponType(LoadingSecoWeaponType value) {
  if (gStore) gStore->setInt(keys::kCustomWeaponType, static_cast<int>(value));
}

void Fpp::UpdateGfxSetting() {
  // With vertical sync on, the target frame rate is left as it was, since the display sets the
  // pace. Otherwise the rate is applied and the sync count goes to 0.
  if (vertSync()) {
    if (gGraphics) gGraphics->setVSyncCount(1);
    ab::log::info(kVertSyncLog);
  } else {
    int rate = targetFrameRate();
    if (gGraphics) {
      gGraphics->setTargetFrameRate(rate);
      gGraphics->setVSyncCount(0);
    }
    ab::log::info(std::string(kTargetFrameLog) + std::to_string(rate));
  }
  // Applied in both cases, after the sync settings.
  if (gGraphics) gGraphics->setQualityLevel(readInt(keys::kQualityLevel), true);
}

// Void also becomes 0, so it does not survive a round trip: IntToTeam(0) gives DaFangKuai.
int Fpp::TeamToInt(Team team) { return team == Team::ChaGuan ? 1 : 0; }

Team Fpp::IntToTeam(int value) {
  switch (value) {
    case 0: return Team::DaFangKuai;
    case 1: return Team::ChaGuan;
    default: return Team::Void;
  }
}

// A stored number other than 0 or 1 becomes Void, and then only Void matches. With no store the
// number is 0, which makes DaFangKuai the player's team.
bool Fpp::IsPlayerTeam(Team team) { return team == IntToTeam(readInt(keys::kPlayerTeam)); }

std::string Fpp::GetVehicleTypeName(VehicleType type) {
  switch (type) {
    case VehicleType::Fighter: return "Fighter";
    case VehicleType::Striker: return "Striker";
    case VehicleType::Bomber: return "Bomber";
    case VehicleType::Tank: return "Tank";
    case VehicleType::SPAA: return "SPAA";
  }
  // Reached only by a value that is none of the listed types.
  return {};
}

// Returns a language table key, not text for display. Active and semi-active radar share one key,
// and the three types at the end have none and give an empty result.
std::string_view Fpp::GuideTypeNameKey(MissileGuideType type) {
  switch (type) {
    case MissileGuideType::earlyInfrared: return "weapon_type_early_infrared";
    case MissileGuideType::allAspect_Infrared: return "weapon_type_all_aspect_infrared";
    case MissileGuideType::semi_activeRadar:
    case MissileGuideType::activeRadar: return "weapon_type_semi_active_radar";
    case MissileGuideType::semi_activeRadar_toSea: return "weapon_type_semi_active_radar_tosea";
    case MissileGuideType::unGuided: return "weapon_type_unguided";
    case MissileGuideType::TvGuide: return "weapon_type_tv_guide";
    case MissileGuideType::MCLOS: return "weapon_type_mclos";
    case MissileGuideType::freelyFalling: return "weapon_type_ccip";
    case MissileGuideType::semi_activeRadar_Pd:
    case MissileGuideType::groundContorlInterception:
    case MissileGuideType::semi_activeRadar_Ground: break;
  }
  return {};
}

std::string Fpp::GetGuideTypeName(MissileGuideType type, const MluConfig& lang) {
  std::string_view key = GuideTypeNameKey(type);
  // An empty key is never looked up, so a type without a name shows as empty text.
  return key.empty() ? std::string() : lang.Load(key);
}

// Covers three of the semi-active kinds; activeRadar and semi_activeRadar_Ground are not among
// them.
bool Fpp::isRadarGuide(MissileGuideType type) {
  return type == MissileGuideType::semi_activeRadar || type == MissileGuideType::semi_activeRadar_Pd ||
         type == MissileGuideType::semi_activeRadar_toSea;
}

bool Fpp::isAirToGroundWeapon(MissileGuideType type) {
  switch (type) {
    case MissileGuideType::semi_activeRadar_toSea:
    case MissileGuideType::unGuided:
    case MissileGuideType::TvGuide:
    case MissileGuideType::MCLOS:
    case MissileGuideType::freelyFalling: return true;
    default: return false;
  }
}

SecoWeapons Fpp::GetAircraftSecoWeapons(const SecoWeaponHolder& controls) {
  SecoWeapons out{};
  // The slot's number is also its index in the result, so the enumerators must run from 0 without
  // gaps.
  for (int i = 0; i < kSecoWeaponTypeCount; ++i)
    out[static_cast<size_t>(i)] = controls.SecoWeaponMissile(static_cast<LoadingSecoWeaponType>(i));
  return out;
}

// Returns all the colliders, nearest first, not just the closest one. Null entries are kept too.
std::vector<ab::Collider*> Fpp::GetClosestColliders(const std::vector<ab::Collider*>& colliders,
                                                    const ab::Vec3& point) {
  std::vector<std::pair<float, ab::Collider*>> byDistance;
  byDistance.reserve(colliders.size());
  for (ab::Collider* c : colliders) {
    // Null gets an infinite distance and so sorts to the end. Measuring once per collider up front
    // avoids repeating the query in each comparison.
    float d = c ? ab::distance(c->closestPoint(point), point) : std::numeric_limits<float>::infinity();
    byDistance.emplace_back(d, c);
  }
  // Stable, so equal distances keep their input order: 5, null, 2, 5 comes out as 2, the first 5,
  // the second 5, null.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ab::Collider*> out;
  out.reserve(byDistance.size());
  for (auto& [d, c] : byDistance) out.push_back(c);
  return out;
}

}  // namespace QenPSP
