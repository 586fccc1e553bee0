/*
 * Picks one directory for data and one for logs by the same rule: the override, then the XDG
 * variable, then HOME, then a folder under the current directory. An XDG variable or HOME that is
 * set but empty counts as unset.
 */
#include "engine/app/data_dir.hpp"

#include <cstdlib>
#include <filesystem>

namespace ab {

namespace {

std::string resolveXdgDir(const std::string& override, const char* xdgVariable, const char* homeRelative,
                          const char* fallback) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (!override.empty()) {
    // Used exactly as given, with no "afterburn" folder added.
    dir = override;
  } else if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) {
    dir = fs::path(xdg) / "afterburn";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / homeRelative / "afterburn";
  } else {
    dir = fs::current_path() / fallback;
  }
  std::error_code ec;
  // With an error code passed in, a failed creation does not throw, and the path is returned all
  // the same.
  fs::create_directories(dir, ec);
  return dir.string();
}

}  // namespace

std::string resolveDataDir(const std::string& override) {
  return resolveXdgDir(override, "XDG_DATA_HOME", ".local/share", "afterburn-data");
}

std::string resolveLogDir(const std::string& dataDirOverride) {
  return resolveXdgDir(dataDirOverride, "XDG_STATE_HOME", ".local/state", "afterburn-state");
}

}  // namespace ab
