#pragma once
// `MissileLauncher`: a surface-to-air missile site. It scans the spawn system's live units every
// second, points itself at its target every step and launches whenever its missile's seeker takes
// the target and the rail is ready again `setuptime` s after the last launch. In ground-controlled
// mode it hands its target to its own missiles that have none.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/qen_psp_enums.hpp"

class boom_f;
class Missile;

class MissileLauncher : public ab::Component {
 public:
  static constexpr std::string_view kWaitCall = "Wait";
  static constexpr std::string_view kSetupCall = "Setup";
  static constexpr float kScanInterval = 1;  // s

  ab::Ref<boom_f> host;
  ab::TemplateRef missile;
  ab::Ref<Missile> missilePart;  // the template's, found at start-up
  ab::Ref<boom_f> target;
  ab::Ref<ab::Entity> pylon;
  std::vector<ab::Ref<Missile>> ownMissiles;
  std::string target_tag;
  int maxDistance = 0;            // m
  int forceShootDistance = 8000;  // m
  int speedGate = 0;              // m/s
  bool gciMode = false;
  int ammoCount = 100000000;
  float setuptime = 0;  // s between launches
  QenPSP::CoolDownState ready = QenPSP::CoolDownState::Ready;
  int minPitchAngle = 0;  // deg, negative is nose up
  int maxPitchAngle = 0;

  void ScanTarget();
  void Setup();
  void Wait();

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
};
