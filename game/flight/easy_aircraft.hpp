#pragma once
// A scripted target: flies at constant speed and constant turn rates and banks its visual model
// into the turn.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/shared_refs.hpp"

namespace ab {
class Rigidbody;
}

class EasyAircraft : public ab::Component {
 public:
  ab::Ref<ab::Entity> model;  // visual model that banks
  ab::Vec2 inputRotate;       // constant turn command: x pitch, y yaw
  ab::Vec2 maxRotate;         // deg/s at full command
  float maxSpeed = 0;         // m/s
  // The unit's health component; the rigid body on its entity is the one driven.
  ab::Ref<boom_f> damageSystem;

  static constexpr float kDeg2Rad = 0.017453292f;
  static constexpr float kBankGain = 0.1f;
  static constexpr float kBankStep = 0.5f;      // deg per step at most
  static constexpr float kBankPushBias = 0.1f;  // keeps a pure push from reading as level

 protected:
  void fixedUpdate() override;

 private:
  ab::Rigidbody* body() const;
  void bank();
};
