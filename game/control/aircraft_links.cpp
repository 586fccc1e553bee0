/*
 * Forwards the input layer's calls to an aircraft controller and its radar. bind sets the link,
 * and each call tests it first: without one, commands do nothing and queries return zero, null,
 * empty or false. Most calls pass straight through, while SeekerHoldsTarget combines several
 * controller values and DropTrack writes the radar's state directly.
 */
#include "game/control/aircraft_links.hpp"

#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

void BotControlsPilot::bind(bot_controls* c) { c_ = c; }
void EasyRadarControls::bind(EasyRadar* r) { r_ = r; }

ab::Vec3 BotControlsPilot::GetInputRotate() const { return c_ ? c_->inputRotate : ab::Vec3{}; }
void BotControlsPilot::SetInputRotate(const ab::Vec3& v) {
  if (c_) c_->inputRotate = v;
}
// Stores a flag that stays set until it is changed, unlike the launch calls, which act once.
// GunSound reads the same flag.
void BotControlsPilot::SetFire(bool on) {
  if (c_) c_->fire = on;
}
void BotControlsPilot::SetTarget(ab::Ref<boom_f> target) {
  if (c_) c_->target = target;
}
void BotControlsPilot::LaunchMissile(float coolDown) {
  if (c_) c_->LaunchMissile(coolDown);
}
void BotControlsPilot::LaunchFlare() {
  if (c_) c_->LaunchFlare();
}
void BotControlsPilot::SwitchWeapon(QenPSP::SelectWeapon weapon) {
  if (c_) c_->SwitchWeapon(weapon);
}
// Null covers both no controller and no guided missile, so callers need a single test.
ab::Entity* BotControlsPilot::GuideMissileEntity() const {
  Missile* m = c_ ? c_->guideMissile.get() : nullptr;
  return m ? &m->entity() : nullptr;
}
NFM* BotControlsPilot::PilotFlightModel() const { return c_ ? c_->flightModel.get() : nullptr; }
std::string BotControlsPilot::SecoWeaponModel(QenPSP::LoadingSecoWeaponType slot) const {
  const Missile* m = c_ ? c_->SecoWeaponMissile(slot) : nullptr;
  return m ? m->model : std::string();
}

// The plain checks come first and the seeker is asked last. It takes a round left, an infrared
// missile of either listed type, a target that has not exploded and a pylon to look from; if one
// is lacking the answer is false.
bool BotControlsPilot::SeekerHoldsTarget() const {
  constexpr float kOffsetLimit = 30;  // deg, as the sight's seeker circle asks
  if (!c_ || c_->residueSelectWeapons() < 1) return false;
  const Missile* m = c_->selectWeaponMissile();
  if (!m || (m->guide_type != QenPSP::MissileGuideType::earlyInfrared &&
             m->guide_type != QenPSP::MissileGuideType::allAspect_Infrared))
    return false;
  const boom_f* target = c_->target.get();
  if (!target || target->vehicle_state == QenPSP::VehicleState::Explode) return false;
  const ab::Transform* pylon = c_->selectWeaponPylonTransform();
  return pylon && m->Seeker(c_->damageSystem.get(), pylon, target, kOffsetLimit, true);
}

void EasyRadarControls::SwitchRadarTdcTarget() {
  if (r_) r_->SwitchRadarTdcTarget();
}
void EasyRadarControls::SwitchRadarNextMode() {
  if (r_) r_->SwitchRadarMode(EasyRadar::RadarMode::NON);
}
void EasyRadarControls::SwitchRadarScanAngle() {
  if (r_) r_->SwitchRadarScanAngle();
}
void EasyRadarControls::SwitchRadarLockAction() {
  if (r_) r_->SwitchRadarLockAction();
}
bool EasyRadarControls::InTrackMode() const { return r_ && r_->selectRadarMode == EasyRadar::RadarMode::STT; }
void EasyRadarControls::DropTrack() {
  if (!r_) return;
  // Mode and target record are reset together, so no track data outlives the track mode.
  // InTrackMode is false right after this.
  r_->selectRadarMode = EasyRadar::RadarMode::SRC;
  r_->radarTrackTargetInfo = {};
}
