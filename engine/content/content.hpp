#pragma once
// Everything authored, read once at start: templates by id, typed assets by id, and every
// problem found while reading them.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/content_problem.hpp"
#include "engine/content/layer_names.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/template.hpp"

namespace ab {

struct ContentOptions {
  // The layer table. Empty: read from physics/layers.json in the content folder (or just "Default").
  std::vector<std::string> layerNames;
};

// A content file given in memory (tests).
struct ContentFile {
  std::string path;  // as if relative to a content folder
  std::string text;
};

class Content {
 public:
  // Reads every content file under `dir`. Problems do not stop the reading: all are collected.
  static std::unique_ptr<Content> load(const ContentRegistry& registry, const std::string& dir,
                                       const ContentOptions& options = {});
  static std::unique_ptr<Content> load(const ContentRegistry& registry, const std::vector<ContentFile>& files,
                                       const ContentOptions& options = {});

  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  bool ok() const { return problems_.empty(); }
  const ContentProblems& problems() const { return problems_; }
  // Adds problems found later (scenario files, game-wide checks) so they print the same way.
  void addProblem(ContentProblem p) { problems_.push_back(std::move(p)); }

  const Template* findTemplate(std::string_view id) const;
  std::vector<std::string> templateIds() const;
  size_t templateCount() const { return templates_.size(); }

  // The asset `id` if it exists and is a T; nullptr otherwise.
  template <class T> const T* asset(std::string_view id) const {
    auto it = assets_.find(std::string(id));
    if (it == assets_.end() || it->second.type->cpp != std::type_index(typeid(T))) return nullptr;
    return static_cast<const T*>(it->second.object.get());
  }
  // Every asset of type T, by id, sorted by id.
  template <class T> std::vector<std::pair<std::string, const T*>> assetsOf() const {
    std::vector<std::pair<std::string, const T*>> out;
    for (auto& id : assetOrder_) {
      const AssetEntry& a = assets_.at(id);
      if (a.type->cpp == std::type_index(typeid(T))) out.emplace_back(id, static_cast<const T*>(a.object.get()));
    }
    return out;
  }
  size_t assetCount() const { return assets_.size(); }
  // The registered type of asset `id`, or nullptr.
  const RegisteredType* assetType(std::string_view id) const;
  const void* assetObject(std::string_view id) const;
  // Where asset `id` was read: its file and the JSON pointer of its object ("" for a file that
  // holds only it), so later checks name the field as the reader does. Empty file when unknown.
  std::pair<std::string, std::string> assetLocation(std::string_view id) const;
  // The file (relative to the content folder) that authored template `id`; empty if none.
  std::string templateFile(std::string_view id) const;

  const ContentRegistry& registry() const { return registry_; }
  const LayerNames& layers() const { return layers_; }
  const std::string& dir() const { return dir_; }

  // "N templates, M assets, P problems"
  std::string summary() const;

 private:
  friend class ContentReader;
  explicit Content(const ContentRegistry& registry) : registry_(registry) {}

  struct AssetEntry {
    const RegisteredType* type = nullptr;
    std::shared_ptr<void> object;
    std::string file;
    std::string path;  // JSON pointer of the asset's object in its file
  };
  struct TemplateEntry {
    std::unique_ptr<Template> tmpl;
    std::string file;
  };

  const ContentRegistry& registry_;
  LayerNames layers_ = LayerNames::defaults();
  std::string dir_;
  std::unordered_map<std::string, TemplateEntry> templates_;
  std::unordered_map<std::string, AssetEntry> assets_;
  std::vector<std::string> assetOrder_;
  ContentProblems problems_;
};

// Where the shipped content is: `explicit` if given, else $AFTERBURN_CONTENT_DIR, else next to
// the executable's build tree, else <prefix>/share/afterburn/content, else the source tree's.
std::string findContentDir(const std::string& explicitDir = {});

}  // namespace ab
