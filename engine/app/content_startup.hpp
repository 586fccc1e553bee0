#pragma once
// Reading the content once at start. Bad content stops the program here, with every problem
// printed as file:json/path: message and exit code kContentErrorExitCode.
#include <functional>
#include <memory>
#include <string>

namespace ab {

class Content;
class ContentRegistry;

inline constexpr int kContentErrorExitCode = 3;

struct ContentStartup {
  // Called after the engine's own registration (the game passes registerGameContent).
  std::function<void(ContentRegistry&)> registerMore;
  // Called after loading, before the problems are counted (the game passes finishGameContent).
  std::function<void(Content&, const std::string& dir)> finish;
};

// Registers, loads `dir` and runs `finish`. The returned Content keeps its registry alive; it
// carries its problems (check ok()).
std::shared_ptr<Content> loadContent(const std::string& dir, const ContentStartup& startup = {});
// The same, printing each problem to stderr and returning nullptr when there are any.
std::shared_ptr<Content> loadContentOrReport(const std::string& dir, const ContentStartup& startup = {});

}  // namespace ab
