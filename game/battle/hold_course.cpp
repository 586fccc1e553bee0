/*
 * Writes the same stick, throttle and trim inputs to one flight model at every fixed step, until
 * that model enters its Destory state.
 */
#include "game/battle/hold_course.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "game/battle/aircraft_seat.hpp"
#include "game/flight/nfm.hpp"

NFM* HoldCourse::controlledFlightModel() const { return flightModel.get(); }

void HoldCourse::awake() {
  if (!flightModel) flightModel = getComponent<NFM>();
}

void HoldCourse::fixedUpdate() {
  NFM* fm = flightModel.get();
  if (!fm || fm->fmState == NFM::FlightModelState::Destory) return;
  fm->inputRotate = {};
  fm->inputThrottle = throttle;
  fm->trimState = NFM::TrimMode::onlyPitchTrim;
  // Gear and flap inputs stay untouched until the model reports OnAir.
  if (fm->fmState == NFM::FlightModelState::OnAir) {
    fm->inputGear = false;
    fm->inputFlap = 0;
  }
}

float HoldCourse::gearHeight() const { return battle::wheelStandingHeight(entity()); }
