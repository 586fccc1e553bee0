#pragma once
// A stand-in pilot for aircraft that carry no controller of their own: it holds the throttle and
// a centred stick with pitch trim, so the aircraft flies straight ahead, and raises the gear once
// airborne. It also answers what the health component and the spawn system ask of a controller.
#include "game/combat/battle_links.hpp"

class HoldCourse : public AircraftController {
 public:
  float throttle = 1;
  ab::Ref<NFM> flightModel;  // the one on this entity when not set
  ab::Ref<Player> player;
  ab::Ref<Airfield> airfield;
  QenPSP::LoadingSecoWeaponType loadingSecoWeapon = QenPSP::LoadingSecoWeaponType::CustomToAirWeapon;
  bool isPlayer = false;

  NFM* controlledFlightModel() const override;
  ab::Ref<Player> pilotRecord() const override { return player; }
  void setAirfield(ab::Ref<Airfield> a) override { airfield = a; }
  void setIsPlayer(bool on) override { isPlayer = on; }
  void setPilotRecord(ab::Ref<Player> p) override { player = p; }
  void setSecondaryWeaponSet(QenPSP::LoadingSecoWeaponType set) override { loadingSecoWeapon = set; }
  // From the wheels: the root's height above the ground with every wheel just touching.
  float gearHeight() const override;

 protected:
  void awake() override;
  void fixedUpdate() override;
};
