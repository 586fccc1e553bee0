/*
 * Chooses the content folder from a fixed order of candidates, and the first that applies wins. A
 * folder named by the caller or the environment is returned without a look at the disk, so a wrong
 * one shows up when the content is loaded.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/content/content.hpp"

namespace ab {

namespace {
// A folder that looks like shipped content.
bool isContentDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}
}  // namespace

std::string findContentDir(const std::string& explicitDir) {
  namespace fs = std::filesystem;
  if (!explicitDir.empty()) return explicitDir;
  if (const char* env = std::getenv("AFTERBURN_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  // On Linux this link names the running program. For /src/build/bin/sim the first guess is
  // /src/content, the second /src/build/share/afterburn/content.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path bin = exe.parent_path();
    // Build tree: <source>/<build>/bin/afterburn-sim, content beside the build folder.
    if (isContentDir(bin.parent_path().parent_path() / "content") &&
        fs::exists(bin.parent_path() / "CMakeCache.txt", ec))
      return (bin.parent_path().parent_path() / "content").string();
    // Installed: <prefix>/bin/afterburn-sim and <prefix>/share/afterburn/content.
    if (isContentDir(bin.parent_path() / "share/afterburn/content"))
      return (bin.parent_path() / "share/afterburn/content").string();
  }
#ifdef AFTERBURN_SOURCE_CONTENT_DIR
  return AFTERBURN_SOURCE_CONTENT_DIR;
#else
  return "content";
#endif
}

}  // namespace ab
