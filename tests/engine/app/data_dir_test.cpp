/*
 * Checks where the data and log folders resolve to, given an override path, the XDG variables and
 * HOME. Each case sets the variables through ScopedEnv, calls both resolvers and compares the
 * paths, all below one temporary root so the real home folder is not touched.
 */
#include "engine/app/data_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace ab {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Copies the old value before setting the new one, since setenv may invalidate the pointer
  // getenv returned. A null value unsets the variable, which differs from setting it to "". The
  // name pointer is kept as it is, so it must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Settings and logs live apart by default; --data-dir puts both in one folder.
TEST(DataDirs, SettingsAndLogsFollowTheirXdgFoldersUnlessTheDataDirIsGiven) {
  std::string root = (fs::temp_directory_path() / "afterburn-dirs-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const fs::path home = fs::path(root) / "home";
  // The home folder is not created here, so the resolver has to make the missing parents of the
  // log folder as well.
  ScopedEnv homeEnv("HOME", home.c_str());

  struct Case {
    const char* what;
    std::optional<std::string> xdgData;
    std::optional<std::string> xdgState;
    std::string override;
    fs::path data;
    fs::path logs;
  };
  const fs::path given = fs::path(root) / "given";
  const Case cases[] = {
      {"home fallbacks", std::nullopt, std::nullopt, "", home / ".local/share/afterburn", home / ".local/state/afterburn"},
      {"empty XDG values count as unset", "", "", "", home / ".local/share/afterburn",
       home / ".local/state/afterburn"},
      {"XDG folders", (fs::path(root) / "xd").string(), (fs::path(root) / "xs").string(), "",
       fs::path(root) / "xd/afterburn", fs::path(root) / "xs/afterburn"},
      {"--data-dir holds both", (fs::path(root) / "xd").string(), (fs::path(root) / "xs").string(), given.string(),
       given, given},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both guards end with the loop body, so no case sees the variables of the one before.
    ScopedEnv data("XDG_DATA_HOME", c.xdgData ? c.xdgData->c_str() : nullptr);
    ScopedEnv state("XDG_STATE_HOME", c.xdgState ? c.xdgState->c_str() : nullptr);
    EXPECT_EQ(fs::path(resolveDataDir(c.override)), c.data);
    EXPECT_EQ(fs::path(resolveLogDir(c.override)), c.logs);
    EXPECT_TRUE(fs::is_directory(c.logs)) << "the log folder is made so the log can open";
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace ab
