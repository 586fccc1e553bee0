#pragma once
// Declares the shared enumerations and the language table asset, and finishes the language
// tables once the content is read.
#include <string>

namespace ab {
class Content;
class ContentRegistry;
}  // namespace ab

void registerCoreContent(ab::ContentRegistry& r);

// Reads each language table's `source` file (relative to `contentDir`) into its source text.
// A missing or unreadable file becomes a content problem at /fields/source of the asset.
void resolveLanguageSources(ab::Content& content, const std::string& contentDir);
