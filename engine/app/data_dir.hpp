#pragma once
#include <string>

namespace ab {

// $XDG_DATA_HOME/afterburn, or ~/.local/share/afterburn; `override` wins when not empty.
std::string resolveDataDir(const std::string& override = {});

}  // namespace ab
