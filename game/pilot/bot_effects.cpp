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

void setPlaying(ab::ParticleSystem* p, bool on) {
  if (!p) return;
  if (on)
    p->play();
  else if (p->isPlaying())
    p->stop();
}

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
  const bool bodyShown = model && model->activeInHierarchy();
  const ab::Vec3 velocity = body->velocity();
  // The gear holds the wheel colliders, so it follows the lever even when nothing is drawn.
  if (bodyShown) {
    if (ab::Entity* g = gears.get()) {
      const bool show = velocity.length() < kGearShowSpeed && fm->inputGear;
      if (g->activeSelf() != show) g->setActive(show);
    }
  }
  if (framesDrawn_) lookAndSoundUpdate(*fm, velocity, bodyShown);
}

void bot_controls::lookAndSoundUpdate(const NFM& fm, const ab::Vec3& velocity, bool bodyShown) {
  const float speed = velocity.length();
  const float aoa = angleBetween(transform().forward(), velocity);
  const float mach = fm.machNumber();

  for (auto& ref : taileffs)
    if (ab::TrailRenderer* trail = ref.get()) trail->emitting = aoa > kTrailAoa && speed > kTrailMinSpeed;
  setPlaying(contrailEff.get(), transform().position().y > kContrailAltitude && fm.engineSpeed > kContrailEngine);

  if (bodyShown) {
    for (auto& ref : wingEffs) {
      WingAnim* w = ref.get();
      if (!w) continue;
      switch (w->type) {
        case QenPSP::AnimType::Pitch: w->angle(fm.animRotate.x); break;
        case QenPSP::AnimType::Yaw: w->angle(fm.animRotate.y); break;
        case QenPSP::AnimType::Roll: w->angle(fm.animRotate.z); break;
        case QenPSP::AnimType::Flaps: w->angle(fm.realInputFlap); break;
        case QenPSP::AnimType::Gear: w->angle(fm.realInputGear); break;
        case QenPSP::AnimType::Wing: w->angle(std::clamp((mach - kSweepMachStart) * kSweepMachGain, 0.0f, 1.0f)); break;
      }
    }
  }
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
  if (afterburnerSound) afterburnerSound->volume(spool < kAfterburnerSoundSpool ? 0.0f : spool);
}
