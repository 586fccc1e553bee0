// The silent form: keeps the voice bookkeeping so every call behaves as with a device.
#include <unordered_set>

#include "engine/audio/audio_backends.hpp"

namespace ab::detail {
namespace {

// Keeps a set of live ids and nothing else, so voiceCount() answers as it would with a device. Ids
// start at 1 and count up, so a destroyed voice's id is not handed out again.
class NullAudio final : public Audio {
 public:
  bool hasDevice() const override { return false; }
  VoiceId createVoice() override {
    voices_.insert(next_);
    return next_++;
  }
  // Erasing an id that is not in the set does nothing, so destroying a voice twice leaves the
  // count right.
  void destroyVoice(VoiceId v) override { voices_.erase(v); }
  void setClip(VoiceId, const AudioClipPtr&) override {}
  void setGain(VoiceId, float) override {}
  void setPitch(VoiceId, float) override {}
  void setLooping(VoiceId, bool) override {}
  void setSpatial(VoiceId, bool, float, float) override {}
  void setPosition(VoiceId, const Vec3&) override {}
  void play(VoiceId, float) override {}
  void stop(VoiceId) override {}
  void pause(VoiceId) override {}
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  void setListener(const Vec3& p, const Vec3&, const Vec3&) override { listenerPosition_ = p; }

 private:
  std::unordered_set<VoiceId> voices_;
  VoiceId next_ = 1;
};

}  // namespace

std::shared_ptr<Audio> makeNullAudio() { return std::make_shared<NullAudio>(); }

}  // namespace ab::detail
