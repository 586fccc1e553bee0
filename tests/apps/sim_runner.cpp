/*
 * Runs a program as a child process and hands back its exit code and both output streams as
 * strings. runSim sends the child's stdout and stderr to two files in its own ScratchDir, waits
 * for the child to end, then reads the files before the directory's destructor deletes them. A
 * missing environment variable or a failed spawn comes back as text in err, with exitCode left at
 * its default.
 */
#include "tests/apps/sim_runner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace ab::test {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string shippedContentDir() {
  const char* dir = std::getenv("AFTERBURN_CONTENT_DIR");
  return dir ? dir : "";
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // Text after the last newline still counts as a line, and empty lines are kept: "a\n\nb" gives
    // "a", "", "b".
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "afterburn-cli-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern holds the real directory name afterwards.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

SimRun runSim(const std::vector<std::string>& args) {
  SimRun run;
  const char* binDir = std::getenv("AFTERBURN_BIN_DIR");
  if (!binDir) {
    run.err = "AFTERBURN_BIN_DIR is not set (run through ctest)";
    return run;
  }
  const std::string exe = (fs::path(binDir) / "afterburn-sim").string();
  ScratchDir capture;
  const std::string outPath = capture.path() + "/out", errPath = capture.path() + "/err";

  // No shell between us and the program: arguments go through exactly as written.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    run.err = "cannot start " + exe;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

}  // namespace ab::test
