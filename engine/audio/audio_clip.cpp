/*
 * Turns the bytes of a WAV file into the 16-bit samples of an AudioClip. loadWav reads the whole
 * file into memory and hands it to decodeWav, which walks the chunks in file order and returns at
 * the first data chunk. Malformed or unsupported input gives a WavResult with an empty clip and a
 * message.
 */
#include "engine/audio/audio_clip.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

namespace ab {

// Odd arguments are replaced, not rejected: a rate of 0 or less becomes 1, so length() never
// divides by zero, and a channel count other than 2 becomes mono.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels == 2 ? 2 : 1) {}

float AudioClip::length() const { return float(frameCount()) / float(sampleRate_); }

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The top byte is widened before its shift, because 128 or more shifted by 24 does not fit a
// signed int.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

WavResult fail(const std::string& name, const std::string& why) { return {nullptr, name + ": " + why}; }

}  // namespace

WavResult decodeWav(const std::string& name, const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail(name, "not a RIFF/WAVE file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFmt = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    uint32_t size = le32(chunk + 4);
    size_t body = pos + 8;
    // Compares against the bytes left instead of adding size to body, a sum that could wrap where
    // size_t has 32 bits.
    if (size > b.size() - body) return fail(name, "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return fail(name, "fmt chunk too short");
      format = le16(b.data() + body);
      channels = le16(b.data() + body + 2);
      rate = le32(b.data() + body + 4);
      bits = le16(b.data() + body + 14);
      // The extensible form keeps the real format code in the first two bytes of its sub-format
      // field, at offset 24, hence the 26 bytes required.
      if (format == kFormatExtensible && size >= 26) format = le16(b.data() + body + 24);
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFmt) return fail(name, "data chunk before the fmt chunk");
      if (format != kFormatPcm) return fail(name, "format " + std::to_string(format) + " is not integer PCM");
      if (channels != 1 && channels != 2) return fail(name, std::to_string(channels) + " channels (1 or 2 supported)");
      if (bits != 8 && bits != 16) return fail(name, std::to_string(bits) + "-bit samples (8 or 16 supported)");
      if (rate == 0) return fail(name, "sample rate 0");
      std::vector<int16_t> samples;
      const uint8_t* d = b.data() + body;
      if (bits == 16) {
        samples.resize(size / 2);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(le16(d + 2 * i));
      } else {
        samples.resize(size);
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < size; ++i) samples[i] = int16_t((int(d[i]) - 128) * 256);
      }
      // Drops an incomplete last frame: 5 stereo samples become 4.
      samples.resize(samples.size() / channels * channels);
      return {std::make_shared<AudioClip>(name, std::move(samples), int(rate), channels), {}};
    }
    pos = body + size + (size & 1);  // chunks are padded to an even length
  }
  return fail(name, haveFmt ? "no data chunk" : "no fmt chunk");
}

WavResult loadWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail(path, "cannot be opened");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decodeWav(path, bytes);
}

}  // namespace ab
