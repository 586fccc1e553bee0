#pragma once
// Sound cues the aircraft controller and the radar do not play themselves.
// `GunSound` (on an aircraft, beside bot_controls): its gun's rattle loops while the controller
// fires with rounds left. `LockTone` (on the player's rig): a steady tone while the player's radar
// holds a target in single-target track. `SeekerTone` (on the player's rig): the growl while the
// selected heat seeker holds the designated target.
#include "engine/core/component.hpp"

namespace ab {
class AudioSource;
}
class Control;

class GunSound : public ab::Component {
 public:
  ab::Ref<ab::AudioSource> source;  // a looping "gun" clip

 protected:
  void start() override;
  void update() override;

 private:
  bool framesDrawn_ = false;
};

class LockTone : public ab::Component {
 public:
  ab::Ref<ab::AudioSource> source;  // a looping "lock_tone" clip
  ab::Ref<Control> control;         // the one on this entity when not set

 protected:
  void update() override;
};

class SeekerTone : public ab::Component {
 public:
  ab::Ref<ab::AudioSource> source;  // a looping "seeker_tone" clip
  ab::Ref<Control> control;         // the one on this entity when not set

 protected:
  void update() override;
};
