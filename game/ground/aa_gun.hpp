#pragma once
// `AA_GUN`: an anti-aircraft gun that takes the nearest living unit of a tag every second (from the
// spawn system's live-unit list, reached through its host), points itself at the lead point every
// step and fires on its own cycle while the target is in range and its barrel lies inside a firing
// window measured from a reference axis.
#include <string>
#include <string_view>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"

class boom_f;

class AA_GUN : public ab::Component {
 public:
  static constexpr std::string_view kCannonFireUpdateCall = "CannonFireUpdate";
  static constexpr std::string_view kUpdateTargetCall = "UpdateTarget";
  static constexpr std::string_view kReloadCall = "Reload";
  static constexpr float kTargetInterval = 1;   // s
  static constexpr float kReloadInterval = 40;  // s
  static constexpr float kScanRange = 120000;   // m

  ab::TemplateRef bullet;
  int maxBullet = 0;
  int maxShootDistance = 0;  // m
  int minShootAngle = 0;     // deg
  int maxShootAngle = 0;     // deg
  int residueBullets = 0;
  float fireRate = 0;  // s between firing checks
  float dis = 0;       // m to the target, refreshed each step
  ab::Ref<boom_f> host;
  ab::Ref<ab::Entity> referTransform;
  ab::Ref<boom_f> targetDamageSystem;
  std::string target_tag;

  void CannonFireUpdate();
  boom_f* ScanTarget(const std::string& tag) const;
  ab::Vec3 GetAimPosition(const ab::Entity& aim, float bulletSpeed) const;
  void UpdateTarget();
  void Reload();
  void CannonFire();
  void CmdCannonFire();

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  float muzzleSpeed_ = 0;
};
