#pragma once
// Temporary data dirs, log capture and child processes for the store tests.
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace ab::test {

// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // True when a line of `level` contains every one of `parts`.
  bool has(log::Level level, const std::vector<std::string>& parts) const;
  size_t count(log::Level level) const;

 private:
  int id_ = 0;
  std::vector<std::pair<log::Level, std::string>> lines_;
};

// Runs `body` (returning an exit code) in a forked child; returns the status waitpid reports.
template <class F>
int inChild(F body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::vector<std::string> filesIn(const std::string& dir);
// Runs SQL on the database at `path` through a connection of its own; "" or SQLite's message.
std::string execSql(const std::string& path, const std::string& sql);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace ab::test
