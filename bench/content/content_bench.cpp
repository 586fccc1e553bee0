// Reading the content at start, and building entities from templates.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/content_startup.hpp"
#include "engine/app/scenario_probe.hpp"
#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/engine.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "game/game_content.hpp"
#endif

namespace {

// The whole shipped folder with every registration, as afterburn-sim reads it at start.
void loadShipped(benchmark::State& state) {
  ab::ContentStartup startup;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  startup.registerMore = registerGameContent;
  startup.finish = finishGameContent;
#endif
  std::string dir = ab::findContentDir();
  size_t templates = 0;
  // Each pass makes a full loadContent call, and `content` dies at the end of the pass, so freeing
  // it is timed as well; only the template count is carried out of the loop for the counter.
  for (auto _ : state) {
    auto content = ab::loadContent(dir, startup);
    templates = content->templateCount();
    benchmark::DoNotOptimize(content.get());
  }
  state.counters["templates"] = double(templates);
}
BENCHMARK(loadShipped)->Name("Content/LoadShipped")->Unit(benchmark::kMillisecond);

// An aircraft-sized template: a body with a dozen parts, each with a few components and references.
std::string aircraftLike(int i) {
  // The JSON is joined by hand, with a comma before each child except the first so that the array
  // stays valid. For i = 7 the id is "synthetic/7" and the body holds Part0 to Part11, 13 named or
  // root nodes in all. The body's "target" names Part3, so the loop must keep making at least four
  // parts.
  std::string children;
  for (int c = 0; c < 12; ++c) {
    if (c) children += ",";
    children += R"({"name": "Part)" + std::to_string(c) + R"(", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{"type": "ScenarioProbe", "fields": {"label": "part", "velocity": [0, 0, 1], "tickInterval": 0.5}}]})";
  }
  return R"({"template": "synthetic/)" + std::to_string(i) + R"(", "components": [
      {"type": "ScenarioProbe", "fields": {"label": "body", "target": "Part3", "counter": 4, "lifetime": 30}}],
      "children": [)" + children + "]}";
}

// Hundreds of templates, the size the shipped content will grow to.
void loadSynthetic(benchmark::State& state) {
  ab::ContentRegistry registry;
  ab::registerScenarioProbe(registry);
  std::vector<ab::ContentFile> files;
  // File name and template id both carry i, so no two templates share either. The text is built
  // ahead of the loop, which leaves only the load to be timed.
  for (int i = 0; i < state.range(0); ++i) files.push_back({"synthetic/" + std::to_string(i) + ".json", aircraftLike(i)});
  for (auto _ : state) {
    auto content = ab::Content::load(registry, files);
    if (!content->ok()) state.SkipWithError(content->problems()[0].line().c_str());
    benchmark::DoNotOptimize(content.get());
  }
}
BENCHMARK(loadSynthetic)->Name("Content/LoadTemplates")->Arg(500)->Unit(benchmark::kMillisecond);

void instantiate(benchmark::State& state) {
  ab::ContentRegistry registry;
  ab::registerScenarioProbe(registry);
  auto content = ab::Content::load(registry, {{"a.json", aircraftLike(0)}});
  // The id has to match what aircraftLike(0) writes, because the result is dereferenced at once;
  // `content` must outlive `t`.
  const ab::Template& t = *content->findTemplate("synthetic/0");
  ab::Engine engine;
  for (auto _ : state) {
    ab::Entity* e = engine.scene().instantiate(t, {}, {});
    // Removal is untimed, and destroying the copy in every pass keeps the scene from growing with
    // the iteration count.
    state.PauseTiming();
    engine.scene().destroy(e);
    engine.step();
    state.ResumeTiming();
  }
}
BENCHMARK(instantiate)->Name("Content/InstantiateTemplate")->Unit(benchmark::kMicrosecond);

}  // namespace
