#pragma once
// What the input layer drives on the player's aircraft. The aircraft controller (`bot_controls`)
// and the radar (`EasyRadar`) implement these beside their component base, so `Control` reaches
// them through the aircraft's entity without a back door into their folders. Where none is found
// the step that needs it is skipped.
#include <string>

#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

class boom_f;
class NFM;

// Implemented by bot_controls.
class PilotControls {
 public:
  virtual ~PilotControls() = default;
  // x pitch (+1 pulls the nose up), y yaw, z roll; non-zero pitch or yaw flies by it instead of the sight.
  virtual ab::Vec3 GetInputRotate() const = 0;
  virtual void SetInputRotate(const ab::Vec3& v) = 0;
  virtual void SetFire(bool on) = 0;
  virtual void SetTarget(ab::Ref<boom_f> target) = 0;
  virtual void LaunchMissile(float coolDown) = 0;
  virtual void LaunchFlare() = 0;
  virtual void SwitchWeapon(QenPSP::SelectWeapon weapon) = 0;
  // The weapon it guides right now, or null.
  virtual ab::Entity* GuideMissileEntity() const = 0;
  virtual NFM* PilotFlightModel() const = 0;
  // The missile `model` of a secondary slot; empty when the slot has none.
  virtual std::string SecoWeaponModel(QenPSP::LoadingSecoWeaponType slot) const = 0;
  // The selected weapon is a heat seeker with rounds left whose seeker, still on its pylon,
  // holds the designated target: the cue for the growl.
  virtual bool SeekerHoldsTarget() const = 0;
};

// Implemented by EasyRadar.
class PilotRadarControls {
 public:
  virtual ~PilotRadarControls() = default;
  virtual void SwitchRadarTdcTarget() = 0;
  // The next mode of the radar's list (SwitchRadarMode with NON).
  virtual void SwitchRadarNextMode() = 0;
  virtual void SwitchRadarScanAngle() = 0;
  virtual void SwitchRadarLockAction() = 0;
  // In single-target track (STT).
  virtual bool InTrackMode() const = 0;
  // Back to search (SRC) with the track record cleared.
  virtual void DropTrack() = 0;
};

// The first component on `e` (not its children) that implements I, or null.
template <class I> I* findLink(const ab::Entity* e);
// The first component on `e` or below it that implements I, or null.
template <class I> I* findLinkInChildren(const ab::Entity* e);

template <class I> I* findLink(const ab::Entity* e) {
  if (!e) return nullptr;
  for (const auto& c : e->components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && c->enabled()) return i;
  return nullptr;
}

template <class I> I* findLinkInChildren(const ab::Entity* e) {
  if (!e) return nullptr;
  if (I* i = findLink<I>(e)) return i;
  for (ab::Transform* ch : e->transform().children())
    if (I* i = findLinkInChildren<I>(&ch->entity())) return i;
  return nullptr;
}
