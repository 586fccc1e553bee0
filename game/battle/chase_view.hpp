#pragma once
// A plain chase view for the window until the player's cameras exist: it takes the player's
// aircraft as the spawn system hands it to the input layer ("GetPlayer"), and each late frame
// puts the main camera behind and above it, looking along its path.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class boom_f;

class ChaseView : public ab::Component {
 public:
  static constexpr float kDefaultDistance = 16;  // m, when the aircraft's label has none
  static constexpr float kRise = 0.25f;          // of the distance, above the aircraft
  static constexpr float kLookAhead = 40;        // m ahead of the aircraft

  ab::Ref<boom_f> target;

  ChaseView();

 protected:
  void lateUpdate() override;
};
