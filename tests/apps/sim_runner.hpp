#pragma once
// Runs afterburn-sim from $AFTERBURN_BIN_DIR with its output captured.
#include <string>
#include <vector>

namespace ab::test {

struct SimRun {
  int exitCode = -1;  // -1 when it could not be started or died of a signal
  std::string out;
  std::string err;
};

SimRun runSim(const std::vector<std::string>& args);

// The whole file as bytes; "" when it cannot be read.
std::string readFile(const std::string& path);

// The content folder the tests run against ($AFTERBURN_CONTENT_DIR, set by ctest).
std::string shippedContentDir();

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Text split at every '\n' (a final newline ends the last line, it does not start another).
std::vector<std::string> lines(const std::string& text);

// A fresh directory under the system temp dir, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace ab::test
