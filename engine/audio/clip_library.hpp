#pragma once
// Clips by name, so content can name a sound ("engine", "explosion") without a file.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace ab {

class ClipLibrary {
 public:
  // "engine", "afterburner", "explosion", "gun", "missile_launch", "missile_motor", "flare", "warning", "lock_tone", "seeker_tone", "beep".
  static ClipLibrary synthesised();
  // One synthesised library for the whole program, made on first use: what sources fall back
  // to when no ClipLibrary service is registered.
  static const ClipLibrary& standard();

  void add(std::string name, AudioClipPtr clip) { clips_[std::move(name)] = std::move(clip); }
  // Empty for an unknown name.
  AudioClipPtr get(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace ab
