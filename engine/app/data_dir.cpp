#include "engine/app/data_dir.hpp"

#include <cstdlib>
#include <filesystem>

namespace ab {

std::string resolveDataDir(const std::string& override) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (!override.empty()) {
    dir = override;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = fs::path(xdg) / "afterburn";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "afterburn";
  } else {
    dir = fs::current_path() / "afterburn-data";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

}  // namespace ab
