/*
 * Turns game state into looping sounds by polling it each update: the gun's fire flag and rounds,
 * the radar's track mode and the seeker's hold.
 */
#include "game/control/battle_sound_cues.hpp"

#include "engine/audio/audio_source.hpp"
#include "game/control/control.hpp"
#include "game/core/frames_drawn.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

// Calls play or stop only when the source's state differs from the wanted one, so it can be called
// each frame.
void playWhile(ab::AudioSource* s, bool on) {
  if (!s) return;
  if (on && !s->isPlaying()) s->play();
  else if (!on && s->isPlaying()) s->stop();
}

}  // namespace

void GunSound::start() { framesDrawn_ = framesDrawn(engine()); }

void GunSound::update() {
  // Every aircraft has one: headless, where nothing is heard, it leaves the frame pass for good.
  if (!framesDrawn_) {
    ab::Component::update();
    return;
  }
  // A missing controller counts as not firing, so a rattle still playing is stopped.
  const auto* c = getComponent<bot_controls>();
  playWhile(source.get(), c && c->fire && c->residueBullets > 0);
}

void LockTone::update() {
  if (!control) control = getComponent<Control>();
  const PilotRadarControls* radar = control ? control->radarControls() : nullptr;
  playWhile(source.get(), radar && radar->InTrackMode());
}

void SeekerTone::update() {
  if (!control) control = getComponent<Control>();
  const PilotControls* pilot = control ? control->controls() : nullptr;
  playWhile(source.get(), pilot && pilot->SeekerHoldsTarget());
}
