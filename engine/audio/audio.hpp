#pragma once
// The sound service: OpenAL Soft when a device opens, otherwise a silent stand-in that keeps
// every call working. Sources and the listener are components (audio_source.hpp, audio_listener.hpp)
// that talk to this service through voice ids.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/vec.hpp"

namespace ab {

using VoiceId = uint32_t;  // 0 is never a voice

class Audio {
 public:
  virtual ~Audio() = default;

  // Opens the default device; with none (or env AFTERBURN_NO_AUDIO=1) logs one line and
  // returns the silent form.
  static std::shared_ptr<Audio> create();
  static std::shared_ptr<Audio> createNull();

  virtual bool hasDevice() const = 0;

  // 0..1, multiplies every voice.
  void setMasterVolume(float v);
  float masterVolume() const { return masterVolume_; }

  // One playing channel; a source owns one for its clip and borrows short ones for one-shots.
  virtual VoiceId createVoice() = 0;
  virtual void destroyVoice(VoiceId v) = 0;
  virtual void setClip(VoiceId v, const AudioClipPtr& clip) = 0;
  virtual void setGain(VoiceId v, float gain) = 0;
  virtual void setPitch(VoiceId v, float pitch) = 0;
  virtual void setLooping(VoiceId v, bool loop) = 0;
  // spatial false plays at the listener (no attenuation or panning).
  virtual void setSpatial(VoiceId v, bool spatial, float minDistance, float maxDistance) = 0;
  virtual void setPosition(VoiceId v, const Vec3& p) = 0;
  virtual void play(VoiceId v, float offsetSeconds = 0) = 0;
  virtual void stop(VoiceId v) = 0;
  virtual void pause(VoiceId v) = 0;
  virtual int voiceCount() const = 0;

  virtual void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
  Vec3 listenerPosition() const { return listenerPosition_; }

 protected:
  virtual void masterVolumeChanged() {}
  float masterVolume_ = 1;
  Vec3 listenerPosition_;
};

}  // namespace ab
