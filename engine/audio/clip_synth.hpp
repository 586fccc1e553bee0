#pragma once
// Clips made in code at start, so the game needs no sound files.
#include "engine/audio/audio_clip.hpp"

namespace ab::synth {

inline constexpr int kSampleRate = 22050;  // Hz

// A seamless loop of a jet engine: a base tone with harmonics and a breathy noise layer.
// Pitch it up with the spool.
AudioClipPtr engineTone(float baseHz = 110, float seconds = 1.0f);
// A burst of noise with a fast attack and an exponential decay (explosions, gun shots).
// `decay` is the time for the level to fall to 1/e; `lowPass` 0..1 darkens the noise (1 = darkest).
AudioClipPtr noiseBurst(float seconds = 1.2f, float decay = 0.3f, float lowPass = 0.6f, unsigned seed = 1);
// A seamless loop of low-passed noise with a slow swell: a rocket motor's roar, wind.
AudioClipPtr noiseLoop(float seconds = 1.0f, float lowPass = 0.7f, unsigned seed = 1);
// `beeps` square-ish beeps of `beepSeconds` with equal gaps: the missile and stall warnings.
AudioClipPtr warningBeep(float hz = 880, float beepSeconds = 0.12f, int beeps = 1);
// A seamless loop of a tone warbling `warbleHz` times a second: a heat seeker's growl.
AudioClipPtr growlTone(float hz = 440, float warbleHz = 24, float seconds = 1.0f);

}  // namespace ab::synth
