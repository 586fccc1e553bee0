// The content reader on one file of any bytes, with every engine and game field registered.
#include "engine/app/content_registration.hpp"
#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "game/game_content.hpp"
#include "tests/fuzz/fuzz_target.hpp"
#include "tests/fuzz/quiet_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  static ab::ContentRegistry& registry = *[] {
    auto* r = new ab::ContentRegistry();
    ab::registerEngineContent(*r);
    registerGameContent(*r);
    return r;
  }();
  auto content = ab::Content::load(registry, {{"fuzz/input.json", fuzzText(data, size)}});
  for (const ab::ContentProblem& p : content->problems()) (void)p.line();
  return 0;
}
