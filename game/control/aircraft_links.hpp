#pragma once
// The input layer's links onto the aircraft controller (`bot_controls`) and its radar
// (`EasyRadar`). Control talks to PilotControls and PilotRadarControls only, so a test can stand
// in for either; these adapters are what a battle's aircraft gets.
#include "game/control/control_links.hpp"

class bot_controls;
class EasyRadar;

class BotControlsPilot final : public PilotControls {
 public:
  void bind(bot_controls* c);

  ab::Vec3 GetInputRotate() const override;
  void SetInputRotate(const ab::Vec3& v) override;
  void SetFire(bool on) override;
  void SetTarget(ab::Ref<boom_f> target) override;
  void LaunchMissile(float coolDown) override;
  void LaunchFlare() override;
  void SwitchWeapon(QenPSP::SelectWeapon weapon) override;
  ab::Entity* GuideMissileEntity() const override;
  NFM* PilotFlightModel() const override;
  std::string SecoWeaponModel(QenPSP::LoadingSecoWeaponType slot) const override;
  bool SeekerHoldsTarget() const override;

 private:
  ab::Ref<bot_controls> c_;
};

class EasyRadarControls final : public PilotRadarControls {
 public:
  void bind(EasyRadar* r);

  void SwitchRadarTdcTarget() override;
  void SwitchRadarNextMode() override;
  void SwitchRadarScanAngle() override;
  void SwitchRadarLockAction() override;
  bool InTrackMode() const override;
  void DropTrack() override;

 private:
  ab::Ref<EasyRadar> r_;
};
