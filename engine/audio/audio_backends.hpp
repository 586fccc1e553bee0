#pragma once
// The two forms of the sound service; Audio::create picks one.
#include <memory>

#include "engine/audio/audio.hpp"

namespace ab::detail {

std::shared_ptr<Audio> makeNullAudio();
// Empty when no device or context can be opened.
std::shared_ptr<Audio> openOpenAlAudio();

}  // namespace ab::detail
