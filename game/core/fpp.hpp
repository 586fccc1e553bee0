#pragma once
// Typed access to the stored settings and small lookups shared by every subsystem. Static: bind
// it to the engine's store once; unbound, every property reads its default and writes go nowhere.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/seco_weapon_holder.hpp"

namespace ab {
class Collider;
class Engine;
class RenderSettings;
class Store;
}  // namespace ab

class MluConfig;

namespace QenPSP {

class Fpp {
 public:
  // The store and the graphics service the functions below read and apply. nullptr unbinds.
  static void bind(ab::Store* store);
  static void bindGraphics(ab::RenderSettings* graphics);
  // Both from the engine's services (either may be missing).
  static void bind(ab::Engine& engine);
  static void unbind();
  static ab::Store* store();

  // Unbinds when it goes out of scope, so a test or tool never leaves a dangling store behind.
  class Binding {
   public:
    explicit Binding(ab::Store& store, ab::RenderSettings* graphics = nullptr);
    explicit Binding(ab::Engine& engine);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
  };

  // Properties: each reads the store on every access.
  static float globalVolume();
  static float engineVolume();
  static float weaponVolume();
  static float environmentVolume();
  static float bgmVolume();
  static float mouseSensitivity();
  static float touchScreenSensitivity();
  static int targetFrameRate();
  static int botDifficulty();
  static bool vertSync();  // only a stored 1 is on
  static LoadingSecoWeaponType secoWeaponType();
  static void secoWeaponType(LoadingSecoWeaponType value);

  // Vertical sync, or the target frame rate without it, then the quality level.
  static void UpdateGfxSetting();

  static int TeamToInt(Team team);
  static Team IntToTeam(int value);
  static bool IsPlayerTeam(Team team);

  // English class name, not localised; "" for an unknown value.
  static std::string GetVehicleTypeName(VehicleType type);
  // The language-table key naming a seeker kind; "" for kinds without one.
  static std::string_view GuideTypeNameKey(MissileGuideType type);
  // The seeker kind's text in `lang`; "" without a lookup for kinds without a key.
  static std::string GetGuideTypeName(MissileGuideType type, const MluConfig& lang);
  // The seeker takes its target from the launching unit's radar.
  static bool isRadarGuide(MissileGuideType type);
  static bool isAirToGroundWeapon(MissileGuideType type);

  // Always three entries, in LoadingSecoWeaponType order; empty where a set has no Missile.
  static SecoWeapons GetAircraftSecoWeapons(const SecoWeaponHolder& controls);
  // The same colliders ordered by the distance from `point` to each one's closest surface
  // point; equal distances keep their order. Missing entries sort last.
  static std::vector<ab::Collider*> GetClosestColliders(const std::vector<ab::Collider*>& colliders,
                                                        const ab::Vec3& point);

  static constexpr std::string_view kVertSyncLog = "垂直同步模式";
  static constexpr std::string_view kTargetFrameLog = "目标帧数";
};

}  // namespace QenPSP
