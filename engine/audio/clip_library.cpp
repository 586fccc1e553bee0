/*
 * Fills a map from names to sounds computed in code and hands the clips out by name. The shared
 * library is built through the same function as a private copy, then read through a const
 * reference.
 */
#include "engine/audio/clip_library.hpp"

#include "engine/audio/clip_synth.hpp"

namespace ab {

ClipLibrary ClipLibrary::synthesised() {
  ClipLibrary lib;
  lib.add("engine", synth::engineTone(110, 1.0f));
  lib.add("afterburner", synth::engineTone(55, 1.0f));
  lib.add("explosion", synth::noiseBurst(2.0f, 0.45f, 0.85f, 1));
  lib.add("gun", synth::noiseBurst(0.12f, 0.03f, 0.3f, 2));
  lib.add("missile_launch", synth::noiseBurst(1.2f, 0.5f, 0.5f, 3));
  lib.add("missile_motor", synth::noiseLoop(1.0f, 0.75f, 4));
  lib.add("flare", synth::noiseBurst(0.5f, 0.12f, 0.15f, 5));
  lib.add("warning", synth::warningBeep(880, 0.12f, 1));
  lib.add("lock_tone", synth::warningBeep(1320, 0.06f, 1));
  lib.add("seeker_tone", synth::growlTone(440, 24));
  lib.add("beep", synth::warningBeep(660, 0.15f, 1));
  return lib;
}

const ClipLibrary& ClipLibrary::standard() {
  // A function-local static is built on the first call, and C++ makes other threads wait until
  // that is done.
  static const ClipLibrary lib = synthesised();
  return lib;
}

AudioClipPtr ClipLibrary::get(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

}  // namespace ab
