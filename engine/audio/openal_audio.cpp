// OpenAL Soft behind the Audio interface. OpenAL is right-handed (-z forward) and our world is
// left-handed (+z forward): flipping z on every position and direction keeps the scene consistent.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backends.hpp"
#include "engine/core/log.hpp"

namespace ab::detail {
namespace {

constexpr float kMinPitch = 0.01f;  // OpenAL rejects 0 and below

// Maps each voice id to an OpenAL source and shares one OpenAL buffer among the voices that play
// the same clip. A voice whose source is 0 still counts and can be destroyed, but the setters and
// playback calls skip it.
class OpenAlAudio final : public Audio {
 public:
  OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }
  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
  // first. The context must stay current for those deletions, is then released before it is
  // destroyed, and the device closes last.
  ~OpenAlAudio() override {
    for (auto& [id, src] : voices_) {
      alSourceStop(src);
      alDeleteSources(1, &src);
    }
    for (auto& [clip, buf] : buffers_) alDeleteBuffers(1, &buf.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  bool hasDevice() const override { return true; }

  VoiceId createVoice() override {
    ALuint src = 0;
    // Reading the error also clears it, so the check after alGenSources sees just that call's
    // result and not an older failure.
    alGetError();
    alGenSources(1, &src);
    // Out of hardware voices: the id still works, it is just silent.
    if (alGetError() != AL_NO_ERROR) src = 0;
    VoiceId id = next_++;
    voices_[id] = src;
    return id;
  }
  void destroyVoice(VoiceId v) override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    if (it->second) {
      alSourceStop(it->second);
      alDeleteSources(1, &it->second);
    }
    voices_.erase(it);
  }
  void setClip(VoiceId v, const AudioClipPtr& clip) override {
    if (ALuint s = source(v)) {
      // OpenAL does not allow the buffer of a playing or paused source to be changed, hence the
      // stop. A null clip attaches buffer 0, which detaches the old one.
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, clip ? ALint(buffer(clip)) : 0);
    }
  }
  void setGain(VoiceId v, float g) override {
    if (ALuint s = source(v)) alSourcef(s, AL_GAIN, std::max(0.0f, g));
  }
  void setPitch(VoiceId v, float p) override {
    if (ALuint s = source(v)) alSourcef(s, AL_PITCH, std::max(kMinPitch, p));
  }
  void setLooping(VoiceId v, bool loop) override {
    if (ALuint s = source(v)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  void setSpatial(VoiceId v, bool spatial, float minDistance, float maxDistance) override {
    ALuint s = source(v);
    if (!s) return;
    // A non-spatial voice is placed relative to the listener at distance 0 with no rolloff, so it
    // sounds the same wherever the listener goes.
    alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    if (!spatial) alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, minDistance));
    // Keeps the maximum from falling below the minimum. With the inverse model and rolloff 1, a
    // minimum of 10 gives full gain up to distance 10 and 10/40 = 0.25 at distance 40; beyond the
    // maximum the gain stops falling.
    alSourcef(s, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
    alSourcef(s, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
  }
  void setPosition(VoiceId v, const Vec3& p) override {
    ALuint s = source(v);
    if (!s) return;
    ALint relative = AL_FALSE;
    alGetSourcei(s, AL_SOURCE_RELATIVE, &relative);
    // A relative voice must stay at the origin set by setSpatial, so a world position is ignored
    // for it.
    if (!relative) alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
  }
  void play(VoiceId v, float offset) override {
    if (ALuint s = source(v)) {
      alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, offset));
      alSourcePlay(s);
    }
  }
  void stop(VoiceId v) override {
    if (ALuint s = source(v)) alSourceStop(s);
  }
  void pause(VoiceId v) override {
    if (ALuint s = source(v)) alSourcePause(s);
  }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

  void setListener(const Vec3& p, const Vec3& f, const Vec3& u) override {
    listenerPosition_ = p;
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }

 protected:
  void masterVolumeChanged() override { alListenerf(AL_GAIN, masterVolume_); }

 private:
  struct Buffer {
    AudioClipPtr clip;  // keeps the samples' owner alive as long as OpenAL may read the buffer
    ALuint name = 0;
  };
  // Gives 0 both for an unknown id and for a voice that got no source, so callers need one test
  // for the two cases.
  ALuint source(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0 : it->second;
  }
  ALuint buffer(const AudioClipPtr& clip) {
    // The raw pointer works as a key because the entry also holds the shared pointer: the clip
    // cannot be freed and its address reused by another clip while the entry exists.
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.name;
    ALuint b = 0;
    alGenBuffers(1, &b);
    const ALenum fmt = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b, fmt, clip->samples().data(), ALsizei(clip->samples().size() * sizeof(int16_t)), clip->sampleRate());
    buffers_[clip.get()] = {clip, b};
    return b;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<VoiceId, ALuint> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  VoiceId next_ = 1;
};

}  // namespace

std::shared_ptr<Audio> openOpenAlAudio() {
  // Our own log line says what happened; OpenAL's error lines would only repeat it.
  setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // On failure, whatever was already opened is undone here, since no OpenAlAudio exists yet to do
  // it. On success the object takes over both handles.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  log::info(std::string("audio: playing through ") + (name ? name : "the default device"));
  return std::make_shared<OpenAlAudio>(device, context);
}

}  // namespace ab::detail
