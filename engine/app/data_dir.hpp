#pragma once
#include <string>

namespace ab {

// $XDG_DATA_HOME/afterburn, or ~/.local/share/afterburn; `override` wins when not empty.
std::string resolveDataDir(const std::string& override = {});

// Where the log files go: $XDG_STATE_HOME/afterburn, or ~/.local/state/afterburn;
// `dataDirOverride` (the --data-dir option) wins when not empty, keeping a test run in one folder.
std::string resolveLogDir(const std::string& dataDirOverride = {});

}  // namespace ab
