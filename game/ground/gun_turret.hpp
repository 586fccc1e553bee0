#pragma once
// `GunTurret`: picks a target of one unit kind from the spawn system's live units once a second
// while it has none, turns its yaw and pitch parts toward the lead point at limited rates and
// fires a gun or launches missiles from a magazine that refills `reloadTime` s after it runs dry.
#include <string>
#include <string_view>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

class boom_f;
class Missile;

class GunTurret : public ab::Component {
 public:
  enum class TurretState : int32_t { ready = 0, reload = 1 };
  enum class TurretWeaponType : int32_t { Missile = 0, Bullet = 1, Non = 2 };

  static constexpr std::string_view kReloadCall = "Reload";
  static constexpr float kSearchInterval = 1;    // s between searches while without a target
  static constexpr float kBlockedRayLength = 100;  // m in front of the muzzle that must be clear
  static constexpr float kUnlimitedYaw = -1;

  ab::Ref<boom_f> host;
  ab::Ref<boom_f> target;
  ab::TemplateRef launchWeapon;
  ab::Ref<ab::Entity> cannonTransform;
  ab::Ref<ab::Entity> turretPitchRotateTransform;
  ab::Ref<ab::Entity> turretYawRotateTransform;
  std::string targetTag;
  QenPSP::UnitVagueType targetType = QenPSP::UnitVagueType::Aircraft;
  int maxDistance = 2500;         // m
  int minSpeedGate = 50;          // m/s
  int maxShootDistance = 2000;    // m
  int forceShootDistance = 1000;  // m
  int maxAmmoCount = 4000;
  int reloadTime = 60;            // s
  float minShootInterval = 0.02f;  // s
  ab::Vec2 turretRotateSpeed{60, 90};  // deg/s: x pitch, y yaw
  float turretRotateMultiplier = 1000;
  float turretYawAxisMaxAngle = kUnlimitedYaw;  // deg either side of the start heading
  ab::Vec2 turretPitchAxisLimitAngle{-45, 45};  // deg of local pitch, negative is nose up
  TurretState state = TurretState::ready;
  TurretWeaponType type = TurretWeaponType::Non;
  float updateTargetWaittingTime = 0;
  float shootInterval = 0;
  float turretYawAngleStart = 0;
  int ammoCount = 0;

  boom_f* GetTarget() const;
  void Shoot();
  ab::Vec3 GetAimPosition(const boom_f& aim) const;
  void Reload();

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void turn(float dt, const ab::Vec3& aimPoint);
  bool lineBlocked() const;
  bool seekerAccepts(const boom_f& aim) const;

  const Missile* missilePart_ = nullptr;  // the template's, asked before each launch
  float bulletSpeed_ = 0;                  // m/s of the gun's bullet
};
