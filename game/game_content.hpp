#pragma once
// The one game place that gathers every game folder's authored fields, and the checks that need
// the whole content once it is read.
#include <memory>
#include <string>

namespace ab {
class Content;
class ContentRegistry;
}  // namespace ab

// Each game folder declares `void register<Folder>Content(ab::ContentRegistry&)` in
// game/<folder>/<folder>_content.hpp; this calls every one that exists.
void registerGameContent(ab::ContentRegistry& r);
// After loading: fills what content files point at (language sources) and adds game-wide problems.
void finishGameContent(ab::Content& content, const std::string& contentDir);
// The shipped content folder read once with every game field, for tools, tests and benchmarks;
// it reports its own problems through ok().
std::shared_ptr<const ab::Content> shippedGameContent();
