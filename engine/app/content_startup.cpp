/*
 * Fills a registry from the engine and then from the caller, loads a directory against it, and
 * hands out the content tied to that registry's lifetime.
 */
#include "engine/app/content_startup.hpp"

#include <cstdio>

#include "engine/app/content_registration.hpp"
#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"

namespace ab {

namespace {
// Members are destroyed in reverse order, so the content goes before the registry it was loaded
// against.
struct LoadedContent {
  ContentRegistry registry;
  std::unique_ptr<Content> content;
};
}  // namespace

std::shared_ptr<Content> loadContent(const std::string& dir, const ContentStartup& startup) {
  auto loaded = std::make_shared<LoadedContent>();
  registerEngineContent(loaded->registry);
  if (startup.registerMore) startup.registerMore(loaded->registry);
  loaded->content = Content::load(loaded->registry, dir);
  if (startup.finish) startup.finish(*loaded->content, dir);
  Content* c = loaded->content.get();
  // Aliasing pointer: it points at the content but owns the whole LoadedContent. The raw pointer
  // is taken first because the move empties `loaded`.
  return std::shared_ptr<Content>(std::move(loaded), c);
}

std::shared_ptr<Content> loadContentOrReport(const std::string& dir, const ContentStartup& startup) {
  auto content = loadContent(dir, startup);
  if (content->ok()) return content;
  for (const ContentProblem& p : content->problems()) std::fprintf(stderr, "%s\n", p.line().c_str());
  std::fprintf(stderr, "content in %s: %s\n", dir.c_str(), content->summary().c_str());
  return nullptr;
}

}  // namespace ab
