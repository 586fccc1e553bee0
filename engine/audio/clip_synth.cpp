#include "engine/audio/clip_synth.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ab::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.8f;         // of full scale, headroom for mixing
constexpr float kEdgeFade = 0.005f;   // s, fades that keep beeps and bursts free of clicks

// Small deterministic generator so a clip sounds the same on every run.
struct Noise {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;  // -1..1
  }
};

AudioClipPtr toClip(const char* name, const std::vector<float>& v) {
  float peak = 0;
  for (float x : v) peak = std::max(peak, std::fabs(x));
  const float gain = peak > 0 ? kPeak / peak : 0;
  std::vector<int16_t> s(v.size());
  for (size_t i = 0; i < v.size(); ++i) s[i] = int16_t(std::lround(v[i] * gain * 32767.0f));
  return std::make_shared<AudioClip>(name, std::move(s), kSampleRate, 1);
}

size_t frames(float seconds) { return size_t(std::max(1.0f, std::round(std::max(seconds, 0.0f) * kSampleRate))); }

}  // namespace

AudioClipPtr engineTone(float baseHz, float seconds) {
  const size_t n = frames(seconds);
  const float len = float(n) / kSampleRate;
  // Whole cycles in the clip, so the loop point is seamless.
  const float cycles = std::max(1.0f, std::round(std::max(baseHz, 1.0f) * len));
  const float f0 = cycles / len;
  const struct { float mult, amp; } partials[] = {{1, 1.0f}, {2, 0.5f}, {3, 0.3f}, {5, 0.12f}, {8, 0.06f}};
  std::vector<float> v(n);
  Noise noise{12345};
  float hiss = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    float x = 0;
    for (auto p : partials) x += p.amp * std::sin(kTwoPi * f0 * p.mult * t);
    hiss += 0.15f * (noise.next() - hiss);  // breathy low-passed noise
    v[i] = x + 0.6f * hiss;
  }
  return toClip("engine_tone", v);
}

AudioClipPtr noiseBurst(float seconds, float decay, float lowPass, unsigned seed) {
  const size_t n = frames(seconds);
  const float alpha = 1.0f - std::clamp(lowPass, 0.0f, 0.98f);
  const float tau = std::max(decay, 0.001f);
  std::vector<float> v(n);
  Noise noise{seed * 2654435761u + 1};
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    y += alpha * (noise.next() - y);
    const float attack = std::min(1.0f, t / kEdgeFade);
    v[i] = y * attack * std::exp(-t / tau);
  }
  return toClip("noise_burst", v);
}

AudioClipPtr noiseLoop(float seconds, float lowPass, unsigned seed) {
  const size_t n = frames(seconds);
  const size_t fade = std::max<size_t>(1, n / 8);  // the tail is cross-faded into the head
  const float alpha = 1.0f - std::clamp(lowPass, 0.0f, 0.98f);
  std::vector<float> raw(n + fade);
  Noise noise{seed * 2246822519u + 7};
  float y = 0;
  for (float& x : raw) {
    y += alpha * (noise.next() - y);
    x = y;
  }
  const float len = float(n) / kSampleRate;
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    // One whole swell per loop, so the level matches at the seam too.
    const float swell = 0.85f + 0.15f * std::sin(kTwoPi * (float(i) / kSampleRate) / len);
    float x = raw[i];
    if (i < fade) {
      const float w = float(i) / float(fade);
      x = raw[i] * w + raw[n + i] * (1 - w);
    }
    v[i] = x * swell;
  }
  return toClip("noise_loop", v);
}

AudioClipPtr warningBeep(float hz, float beepSeconds, int beeps) {
  beeps = std::max(1, beeps);
  const size_t beepFrames = frames(beepSeconds);
  const size_t n = beepFrames * 2 * size_t(beeps);  // each beep is followed by an equal gap
  std::vector<float> v(n, 0.0f);
  for (int b = 0; b < beeps; ++b) {
    const size_t start = beepFrames * 2 * size_t(b);
    for (size_t i = 0; i < beepFrames; ++i) {
      const float t = float(i) / kSampleRate;
      const float tail = float(beepFrames - i) / kSampleRate;
      const float env = std::min({1.0f, t / kEdgeFade, tail / kEdgeFade});
      // Odd harmonics: a square-ish tone that cuts through engine noise.
      const float w = kTwoPi * hz * t;
      v[start + i] = env * (std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5);
    }
  }
  return toClip("warning_beep", v);
}

AudioClipPtr growlTone(float hz, float warbleHz, float seconds) {
  const size_t n = frames(seconds);
  const float len = float(n) / kSampleRate;
  // Whole cycles of tone and warble, so the loop point is seamless.
  const float tone = std::max(1.0f, std::round(std::max(hz, 1.0f) * len)) / len;
  const float warble = std::max(1.0f, std::round(std::max(warbleHz, 1.0f) * len)) / len;
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    const float am = 0.55f + 0.45f * std::sin(kTwoPi * warble * t);
    const float w = kTwoPi * tone * t;
    v[i] = am * (std::sin(w) + 0.5f * std::sin(2 * w) + 0.25f * std::sin(3 * w));
  }
  return toClip("growl_tone", v);
}

}  // namespace ab::synth
