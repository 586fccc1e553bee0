// The aircraft's visual and sound effects, every fixed step, dead or alive; with nothing drawn only
// the gear, which carries the wheels, is kept up.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/nfm.hpp"
#include "game/flight/wing_anim.hpp"
#include "game/fx/qen_audio_control.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

// An absent effect is skipped, so callers pass their references unchecked. While `on` holds,
// play() is called again on every step, but stop() only if the system is playing.
void setPlaying(ab::ParticleSystem* p, bool on) {
  if (!p) return;
  if (on)
    p->play();
  else if (p->isPlaying())
    p->stop();
}

// A zero-length vector has no direction and gives 0, so an aircraft at rest has no angle of
// attack. The clamp matters because rounding can push the cosine just past 1, where acos returns
// NaN.
float angleBetween(const ab::Vec3& a, const ab::Vec3& b) {
  const float l = a.length() * b.length();
  if (l < 1e-15f) return 0;
  return std::acos(std::clamp(dot(a, b) / l, -1.0f, 1.0f)) * Mathp::kRad2Deg;
}

}  // namespace

void bot_controls::EffUpdate() {
  const NFM* fm = flightModel.get();
  const ab::Rigidbody* body = rigidbody.get();
  if (!fm || !body) return;
  const boom_f* health = damageSystem.get();
  const ab::Entity* model = health ? health->mod_body.get() : nullptr;
  // False when the health object or its body model is absent, or when the model is inactive in the
  // hierarchy.
  const bool bodyShown = model && model->activeInHierarchy();
  const ab::Vec3 velocity = body->velocity();
  // The gear holds the wheel colliders, so it follows the lever even when nothing is drawn.
  if (bodyShown) {
    if (ab::Entity* g = gears.get()) {
      const bool show = velocity.length() < kGearShowSpeed && fm->inputGear;
      // The active flag is written only when it changes.
      if (g->activeSelf() != show) g->setActive(show);
    }
  }
  if (framesDrawn_) lookAndSoundUpdate(*fm, velocity, bodyShown);
}

float bot_controls::partValue(QenPSP::AnimType type, const NFM& fm, float mach) {
  switch (type) {
    case QenPSP::AnimType::Pitch: return fm.animRotate.x;
    case QenPSP::AnimType::Yaw: return fm.animRotate.y;
    case QenPSP::AnimType::Roll: return fm.animRotate.z;
    case QenPSP::AnimType::Flaps: return fm.realInputFlap;
    case QenPSP::AnimType::Gear: return fm.realInputGear;
    case QenPSP::AnimType::Wing:
      // The value is 0 at kSweepMachStart, follows Mach linearly with kSweepMachGain and is held
      // within 0..1.
      return std::clamp((mach - kSweepMachStart) * kSweepMachGain, 0.0f, 1.0f);
  }
  return 0;
}

// Each slot remembers the part's id, its type and the last value sent, so a part whose value has
// not changed is skipped without resolving its reference.
void bot_controls::animateParts(const NFM& fm, float mach) {
  // A change in the number of parts clears the whole cache, so every part is sent its value again.
  if (fedParts_.size() != wingEffs.size()) fedParts_.assign(wingEffs.size(), FedPart{});
  for (size_t i = 0; i < wingEffs.size(); ++i) {
    FedPart& fed = fedParts_[i];
    const ab::Ref<WingAnim>& ref = wingEffs[i];
    // The id test catches a different part placed in the same slot; it then goes through the
    // first-time path below.
    if (fed.fed && fed.id == ref.id()) {
      const float value = partValue(fed.type, fm, mach);
      if (value == fed.value) continue;
      WingAnim* w = ref.get();
      // The stored value is left alone here, so the new value is tried again on the next step.
      if (!w) continue;
      w->angle(value);
      fed.value = value;
      continue;
    }
    WingAnim* w = ref.get();
    if (!w) continue;
    // The type is copied once per id; a later change of type on the same part is not picked up.
    fed = {ref.id(), w->type, partValue(w->type, fm, mach), true};
    w->angle(fed.value);
  }
}

void bot_controls::lookAndSoundUpdate(const NFM& fm, const ab::Vec3& velocity, bool bodyShown) {
  const float speed = velocity.length();
  // Measured between nose and velocity in any direction, so sideslip counts as well as pitch.
  const float aoa = angleBetween(transform().forward(), velocity);
  const float mach = fm.machNumber();

  // The trails and the contrail do not depend on bodyShown, unlike the vapour, the cone and the
  // flames below.
  for (auto& ref : taileffs)
    if (ab::TrailRenderer* trail = ref.get()) trail->emitting = aoa > kTrailAoa && speed > kTrailMinSpeed;
  setPlaying(contrailEff.get(), transform().position().y > kContrailAltitude && fm.engineSpeed > kContrailEngine);

  if (bodyShown) animateParts(fm, mach);
  for (auto& ref : moistureEffs) setPlaying(ref.get(), bodyShown && aoa > kVapourAoa && mach > kVapourMach);
  setPlaying(sonicboomCloudEff.get(), bodyShown && mach > kConeMachLow && mach < kConeMachHigh);

  const float throttle = fm.inputThrottle;
  for (auto& ref : afterburnerEffs) {
    ab::ParticleSystem* flame = ref.get();
    if (!flame) continue;
    if (!bodyShown) {
      setPlaying(flame, false);
      continue;
    }
    flame->play();
    // The flame's length is kept in startLifetime itself: each step reads it and adds an eased
    // change. Just above the throttle threshold the wanted length is about kFlameBase, and one
    // kAfterburnerSpan higher it is kFlameBase + kFlameGrowth.
    const float L = flame->startLifetime;
    if (throttle > kAfterburnerThrottle)
      flame->startLifetime = L + Mathp::OEasyP(L, (throttle - kAfterburnerThrottle) / kAfterburnerSpan * kFlameGrowth + kFlameBase,
                                               kFlameGrowRate);
    else
      flame->startLifetime = L + Mathp::OEasyP(L, 0, kFlameShrinkRate);
  }

  const float spool = fm.engineSpeed;
  QenAudioControl* afterburnerSound = engineAfterburnedAudio.get();
  if (QenAudioControl* dry = engineAudio.get()) {
    // Without an afterburner sound the dry sound carries the engine all the way up.
    if (!afterburnerSound)
      dry->volume(spool * kDrySoundShare);
    else
      dry->volume(spool < kAfterburnerSoundSpool ? spool * kDrySoundShare : 0.0f);
  }
  // With both sounds present only one is heard: at exactly kAfterburnerSoundSpool the dry sound is
  // already 0 and this one plays at the spool value.
  if (afterburnerSound) afterburnerSound->volume(spool < kAfterburnerSoundSpool ? 0.0f : spool);
}
