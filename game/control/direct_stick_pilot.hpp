#pragma once
// The smallest PilotControls: the stick goes straight to the flight model and the weapon calls
// do nothing. For previews and tests of the input layer on an aircraft without its controller.
#include "engine/core/component.hpp"
#include "game/control/control_links.hpp"
#include "game/flight/nfm.hpp"

class DirectStickPilot : public ab::Component, public PilotControls {
 public:
  ab::Ref<NFM> nfm;

  ab::Vec3 GetInputRotate() const override { return nfm ? nfm->inputRotate : ab::Vec3{}; }
  void SetInputRotate(const ab::Vec3& v) override {
    if (nfm) nfm->inputRotate = v;
  }
  void SetFire(bool) override {}
  void SetTarget(ab::Ref<boom_f>) override {}
  void LaunchMissile(float) override {}
  void LaunchFlare() override {}
  void SwitchWeapon(QenPSP::SelectWeapon) override {}
  ab::Entity* GuideMissileEntity() const override { return nullptr; }
  NFM* PilotFlightModel() const override { return nfm.get(); }
  std::string SecoWeaponModel(QenPSP::LoadingSecoWeaponType) const override { return {}; }
  bool SeekerHoldsTarget() const override { return false; }
};
