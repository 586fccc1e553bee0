#pragma once
// One thing wrong with the content, located by file and JSON path.
#include <string>
#include <vector>

namespace ab {

struct ContentProblem {
  std::string file;  // relative to the content folder
  std::string path;  // JSON pointer, e.g. /components/0/fields/mass
  std::string message;

  // "file:json/path: message"
  std::string line() const { return file + ":" + (path.empty() ? "/" : path) + ": " + message; }
};

using ContentProblems = std::vector<ContentProblem>;

}  // namespace ab
