#pragma once
// A sound at its entity's position. State (playing, time, volume) is kept here and advances with
// the frame time, so it reads the same with or without a sound device.
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/component.hpp"

namespace ab {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  std::string clipName;    // content names a clip: looked up while clip is empty (ClipLibrary service, else the standard one)
  float volume = 1;        // 0..1
  float pitch = 1;         // playback speed factor
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  bool spatial = true;     // false: heard at full volume wherever the listener is
  float minDistance = 20;  // m, full volume inside
  float maxDistance = 3000;  // m, no further attenuation beyond

  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // s into the clip (hides Component::time(); use Component::time() for the clock)
  float time() const { return time_; }
  void setTime(float t);
  // Plays `clip` once over whatever this source plays; fire and forget.
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;
  void lateUpdate() override;

 private:
  struct OneShot {
    VoiceId voice = 0;
    float remaining = 0;  // s
  };
  Audio* audio() const;
  void resolveClip();
  void ensureVoice();
  void pushState();
  float effectiveGain(float scale) const;

  VoiceId voice_ = 0;
  AudioClipPtr voiceClip_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace ab
