/*
 * Plays one main clip plus overlapping one-shots through voices of the Audio service, while
 * keeping its own playing state and clock. The main voice is created by the first play and kept
 * until onDestroy; each one-shot has its own voice, which lateUpdate destroys once its time runs
 * out. lateUpdate also pushes field changes, such as volume or position, to the main voice, so
 * callers just set the fields.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"

namespace ab {

Audio* AudioSource::audio() const { return engine().service<Audio>(); }

void AudioSource::resolveClip() {
  // A clip already set wins over the name; while clip stays empty, each call looks it up again.
  if (clip || clipName.empty()) return;
  const ClipLibrary* lib = engine().service<ClipLibrary>();
  clip = (lib ? *lib : ClipLibrary::standard()).get(clipName);
}

void AudioSource::onEnable() {
  resolveClip();
  if (playOnAwake && clip) play();
}

void AudioSource::start() {
  // A source made in code gets its clip after it was enabled.
  resolveClip();
  // onEnable may have started playback already; the flags prevent a second start and keep a pause
  // in force.
  if (playOnAwake && clip && !playing_ && !paused_) play();
}

// The main voice is only stopped, ready for reuse when enabled again, while one-shots are cut off
// for good.
void AudioSource::onDisable() {
  stop();
  for (OneShot& s : oneShots_)
    if (Audio* a = audio()) a->destroyVoice(s.voice);
  oneShots_.clear();
}

void AudioSource::onDestroy() {
  if (Audio* a = audio()) {
    if (voice_) a->destroyVoice(voice_);
    for (OneShot& s : oneShots_) a->destroyVoice(s.voice);
  }
  voice_ = 0;
  oneShots_.clear();
  playing_ = false;
}

float AudioSource::effectiveGain(float scale) const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale; }

void AudioSource::ensureVoice() {
  Audio* a = audio();
  if (!a) return;
  if (!voice_) voice_ = a->createVoice();
  // voiceClip_ records what the voice holds, so the clip is handed over only when it changed.
  if (voiceClip_ != clip) {
    a->setClip(voice_, clip);
    voiceClip_ = clip;
  }
}

void AudioSource::pushState() {
  Audio* a = audio();
  if (!a || !voice_) return;
  a->setGain(voice_, effectiveGain(1));
  a->setPitch(voice_, pitch);
  a->setLooping(voice_, loop);
  a->setSpatial(voice_, spatial, minDistance, maxDistance);
  if (spatial) a->setPosition(voice_, transform().position());
}

void AudioSource::play() {
  resolveClip();
  if (!clip) return;
  ensureVoice();
  playing_ = true;
  paused_ = false;
  time_ = 0;
  pushState();
  if (Audio* a = audio(); a && voice_) a->play(voice_, 0);
}

void AudioSource::stop() {
  if (playing_ || paused_)
    if (Audio* a = audio(); a && voice_) a->stop(voice_);
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  if (Audio* a = audio(); a && voice_) a->pause(voice_);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
  // Fields may have changed during the pause, so they are pushed before sound resumes at time_.
  pushState();
  if (Audio* a = audio(); a && voice_) a->play(voice_, time_);
}

void AudioSource::setTime(float t) {
  const float len = clip ? clip->length() : 0;
  // Without a clip the length is 0 and so is the time. On a paused source only time_ moves, and
  // unPause() resumes there; play() would reset it to 0.
  time_ = std::clamp(t, 0.0f, len);
  if (playing_)
    if (Audio* a = audio(); a && voice_) a->play(voice_, time_);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  OneShot s;
  s.remaining = oneShot->length();
  if (Audio* a = audio()) {
    s.voice = a->createVoice();
    a->setClip(s.voice, oneShot);
    // Only volume is clamped, not the product: volume 0.5 with scale 3 gives 1.5. The gain is set
    // once, so later volume or mute changes do not reach this one-shot.
    a->setGain(s.voice, effectiveGain(std::max(0.0f, volumeScale)));
    a->setPitch(s.voice, pitch);
    a->setLooping(s.voice, false);
    a->setSpatial(s.voice, spatial, minDistance, maxDistance);
    if (spatial) a->setPosition(s.voice, transform().position());
    a->play(s.voice, 0);
  }
  oneShots_.push_back(s);
}

void AudioSource::lateUpdate() {
  // Play time follows the game clock, so it reads the same with or without a device.
  const float advance = Component::time().deltaTime * std::max(0.0f, pitch);
  if (playing_ && clip) {
    time_ += advance;
    const float len = clip->length();
    if (time_ >= len) {
      if (loop && len > 0) {
        // The remainder carries over: 2.5 s in a 2 s clip continues at 0.5 s, even if one frame
        // spans several loops.
        time_ = std::fmod(time_, len);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  if (clip != voiceClip_ && voice_) {
    // The clip was swapped under a playing source: restart with the new one.
    ensureVoice();
    if (Audio* a = audio(); a && playing_) {
      a->play(voice_, 0);
      time_ = 0;
    }
  }
  Audio* a = audio();
  // Without a device (headless) the voices' settings and places go nowhere.
  const bool heard = a && a->hasDevice();
  if (heard) pushState();
  for (OneShot& s : oneShots_) {
    s.remaining -= advance;
    if (heard && spatial) a->setPosition(s.voice, transform().position());
  }
  // Expiry does not depend on a device, so voices also go back to a silent service.
  std::erase_if(oneShots_, [a](const OneShot& s) {
    if (s.remaining > 0) return false;
    if (a) a->destroyVoice(s.voice);
    return true;
  });
}

}  // namespace ab
