/*
 * Tests the sounds made in code, the library that names them and the WAV decoder. The synth tests
 * judge samples by measures, not by stored recordings: rms gives the loudness of a range, and the
 * largest step between neighbours is the yardstick for a seamless loop. The decoder tests build
 * their files in memory with wav, so single header fields can be made wrong on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/audio/clip_synth.hpp"

namespace ab {
namespace {

// Root mean square over the samples [from, to), in raw 16-bit units. The squares are summed as
// doubles so they cannot overflow an int; the range must not be empty, or the division is by zero.
double rms(const AudioClip& c, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(c.samples()[i]) * c.samples()[i];
  return std::sqrt(sum / double(to - from));
}

TEST(ClipSynth, EngineToneLoopsWithoutAJump) {
  auto c = synth::engineTone(110, 1.0f);
  ASSERT_EQ(c->frameCount(), size_t(synth::kSampleRate));
  EXPECT_NEAR(c->length(), 1.0f, 1e-6);
  const auto& s = c->samples();
  int maxStep = 0;
  // int16_t operands are promoted to int before the subtraction, so even a swing from -32768 to
  // 32767 gives its true size, 65535.
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
  // Wrapping from the last sample to the first is no bigger a step than any inside the clip.
  EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
  EXPECT_GT(rms(*c, 0, s.size()), 3000) << "audible";
}

TEST(ClipSynth, NoiseBurstDecaysAndIsRepeatable) {
  auto a = synth::noiseBurst(1.0f, 0.2f, 0.5f, 7);
  auto b = synth::noiseBurst(1.0f, 0.2f, 0.5f, 7);
  auto other = synth::noiseBurst(1.0f, 0.2f, 0.5f, 8);
  const size_t n = a->frameCount();
  EXPECT_EQ(a->samples(), b->samples()) << "same seed, same sound";
  EXPECT_NE(a->samples(), other->samples());
  // Compares the first tenth of the burst with the last tenth.
  EXPECT_GT(rms(*a, 0, n / 10), 20 * rms(*a, n * 9 / 10, n)) << "loud start, quiet tail";
  EXPECT_LT(std::abs(a->samples().front()), 1000) << "soft attack, no click";
}

TEST(ClipSynth, NoiseLoopWrapsWithoutAJump) {
  auto c = synth::noiseLoop(1.0f, 0.75f, 4);
  const auto& s = c->samples();
  int maxStep = 0;
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
  EXPECT_GT(rms(*c, 0, s.size()), 3000) << "audible";
  // A second call with the same arguments must give identical samples.
  EXPECT_EQ(c->samples(), synth::noiseLoop(1.0f, 0.75f, 4)->samples());
}

TEST(ClipSynth, WarningBeepsAreSeparatedByGaps) {
  auto c = synth::warningBeep(880, 0.1f, 3);
  const size_t beep = size_t(0.1f * synth::kSampleRate);
  // Three beeps and three equally long gaps, so the clip ends in silence: at 22050 Hz a beep is
  // 2205 frames and the clip 13230.
  ASSERT_EQ(c->frameCount(), beep * 6);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(rms(*c, 2 * k * beep, 2 * k * beep + beep), 5000) << "beep " << k;
    // Compared with exactly 0, so a gap may not hold even one non-zero sample. For k = 1 the beep
    // is [4410, 6615) and the gap [6615, 8820).
    EXPECT_EQ(rms(*c, 2 * k * beep + beep, 2 * (k + 1) * beep), 0) << "gap " << k;
  }
}

TEST(ClipSynth, GrowlLoopsWithoutAJumpAndWarbles) {
  // One warble lasts 22050 / 25 = 882 frames. A crest a quarter of the way in is near frame 220
  // and a trough at three quarters near 661; the windows below reach 110 frames to either side.
  auto c = synth::growlTone(440, 25, 1.0f);
  const auto& s = c->samples();
  int maxStep = 0;
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
  // 25 warbles in 22050 frames: loud around a crest (frame 220), quiet around a trough (660).
  EXPECT_GT(rms(*c, 110, 330), 3 * rms(*c, 550, 770));
  EXPECT_GT(rms(*c, 0, s.size()), 3000) << "audible";
}

TEST(ClipLibrary, NamesTheSynthesisedSounds) {
  auto lib = ClipLibrary::synthesised();
  for (const char* name : {"engine", "afterburner", "explosion", "gun", "missile_launch", "missile_motor", "flare", "warning",
                           "lock_tone", "seeker_tone", "beep"}) {
    ASSERT_TRUE(lib.get(name)) << name;
    EXPECT_GT(lib.get(name)->length(), 0) << name;
  }
  EXPECT_EQ(lib.get("no_such_sound"), nullptr);
}

// A WAV file in memory: RIFF header, optional extra chunk, fmt and data.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extraChunk = false) {
  std::vector<uint8_t> b;
  // Appends the raw bytes of a value, so the integers come out little-endian, as WAV wants, on a
  // little-endian host.
  auto put = [&](const void* p, size_t n) { b.insert(b.end(), (const uint8_t*)p, (const uint8_t*)p + n); };
  auto u32 = [&](uint32_t v) { put(&v, 4); };
  auto u16 = [&](uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // The RIFF size stays 0, so the good files below decode only if the reader does not insist on
  // it.
  u32(0);
  put("WAVE", 4);
  if (extraChunk) {  // odd-sized, so the reader must skip its pad byte
    put("LIST", 4);
    u32(3);
    // Three bytes of content plus the pad byte, which the chunk size of 3 leaves out.
    put("abc\0", 4);
  }
  put("fmt ", 4);
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(uint16_t(channels * bits / 8));
  u16(bits);
  put("data", 4);
  u32(uint32_t(data.size()));
  put(data.data(), data.size());
  return b;
}

TEST(Wav, DecodesPcm16StereoAnd8BitMono) {
  // Two stereo frames: (1000, -1000), (32767, -32768).
  auto r = decodeWav("s.wav", wav(1, 2, 44100, 16, {0xE8, 0x03, 0x18, 0xFC, 0xFF, 0x7F, 0x00, 0x80}, true));
  ASSERT_TRUE(r.clip) << r.error;
  EXPECT_EQ(r.clip->channels(), 2);
  EXPECT_EQ(r.clip->sampleRate(), 44100);
  EXPECT_EQ(r.clip->samples(), (std::vector<int16_t>{1000, -1000, 32767, -32768}));
  EXPECT_EQ(r.clip->frameCount(), 2u);

  auto m = decodeWav("m.wav", wav(1, 1, 8000, 8, {0, 128, 255}));
  ASSERT_TRUE(m.clip) << m.error;
  // 8-bit WAV samples are unsigned with silence at 128, so each becomes (b - 128) * 256: 0 gives
  // -32768 and 255 gives 32512.
  EXPECT_EQ(m.clip->samples(), (std::vector<int16_t>{-32768, 0, 127 * 256}));
  EXPECT_NEAR(m.clip->length(), 3.0f / 8000, 1e-7);
}

TEST(Wav, BadFilesSayWhatIsWrong) {
  auto truncated = wav(1, 1, 8000, 16, {1, 2, 3, 4});
  // The data chunk still declares 4 bytes while 2 are left.
  truncated.resize(truncated.size() - 2);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"float", wav(3, 1, 8000, 32, {0, 0, 0, 0}), "not integer PCM"},
      {"24-bit", wav(1, 1, 8000, 24, {0, 0, 0}), "24-bit samples"},
      {"5 channels", wav(1, 5, 8000, 16, {0, 0}), "5 channels"},
      {"truncated", truncated, "runs past the end"},
  };
  for (const Case& c : cases) {
    // Errors are returned with the given name in front, and the clip stays empty.
    auto r = decodeWav("bad.wav", c.bytes);
    EXPECT_FALSE(r.clip) << c.what;
    EXPECT_NE(r.error.find("bad.wav: "), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
  }
  auto missing = loadWav("/nonexistent/dir/x.wav");
  EXPECT_FALSE(missing.clip);
  EXPECT_EQ(missing.error, "/nonexistent/dir/x.wav: cannot be opened");
}

}  // namespace
}  // namespace ab
