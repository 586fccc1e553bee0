#pragma once
// Sound data: mono or stereo signed 16-bit PCM at a sample rate, shared by every source that plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ab {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels = 1);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const { return samples_; }  // interleaved
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frameCount() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
  float length() const;  // s

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
  int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct WavResult {
  AudioClipPtr clip;  // empty on failure
  std::string error;  // names the file and what is wrong
};

// PCM WAV files of 8 or 16 bits, one or two channels.
WavResult loadWav(const std::string& path);
WavResult decodeWav(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace ab
