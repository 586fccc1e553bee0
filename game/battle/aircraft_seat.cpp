#include "game/battle/aircraft_seat.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/hold_course.hpp"
#include "game/pilot/bot_controls.hpp"

namespace battle {

// Stops at the first pilot found, so `standIn_` stays null beside `controls_`. Both are raw
// pointers into the aircraft, so the seat must not outlive it.
AircraftSeat::AircraftSeat(ab::Entity& plane) {
  controls_ = plane.getComponent<bot_controls>();
  if (controls_) return;
  standIn_ = plane.getComponent<AircraftController>();
  // Until the aircraft carries a pilot of its own it flies straight on.
  if (!standIn_) standIn_ = plane.addComponent<HoldCourse>();
}

void AircraftSeat::setAirfield(Airfield* airfield) {
  if (controls_) controls_->airfield = airfield;
  if (standIn_) standIn_->setAirfield(airfield);
}

void AircraftSeat::setIsPlayer(bool isPlayer) {
  if (controls_) controls_->isPlayer = isPlayer;
  if (standIn_) standIn_->setIsPlayer(isPlayer);
}

void AircraftSeat::setPilot(ab::Ref<Player> pilot) {
  if (controls_) controls_->player = pilot;
  if (standIn_) standIn_->setPilotRecord(pilot);
}

void AircraftSeat::setSecondaryWeapons(QenPSP::LoadingSecoWeaponType set) {
  if (controls_) controls_->loadingSecoWeapon = set;
  if (standIn_) standIn_->setSecondaryWeaponSet(set);
}

void AircraftSeat::beginTakeoff() {
  if (controls_) {
    controls_->action = bot_controls::State::State_Takeoff;
    controls_->targetWayPoint = 0;
  }
  if (standIn_) standIn_->beginTakeoff();
}

float AircraftSeat::gearHeight() const {
  // An aircraft authored without its gear height stands on its wheels rather than in the runway.
  if (controls_) return controls_->gear_high > 0 ? controls_->gear_high : wheelStandingHeight(controls_->entity());
  return standIn_ ? standIn_->gearHeight() : 0;
}

float wheelStandingHeight(const ab::Entity& plane) {
  float h = 0;
  for (const ab::WheelCollider* w : plane.getComponentsInChildren<ab::WheelCollider>(true)) {
    // Goes through the world into the root's frame, so a wheel nested under other parts is
    // measured correctly. A centre 1 m below the root with 0.3 m of suspension and a 0.4 m radius
    // gives 1.7 m. The largest value wins; without wheels the result is 0.
    const ab::Vec3 top = plane.transform().inverseTransformPoint(w->transform().transformPoint(w->center));
    h = std::max(h, -(top.y - w->suspensionDistance - w->radius));
  }
  return h;
}

void AircraftSeat::reloadAll() {
  if (controls_) controls_->LoopReload();
  if (standIn_) standIn_->reloadAllWeapons();
}

}  // namespace battle
