// Reads content files into a Content: templates, assets, then the references between them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/content.hpp"
#include "engine/content/content_file.hpp"
#include "engine/content/json_codec.hpp"
#include "engine/content/layer_table.hpp"

namespace ab {

using content_json::Decoder;
using content_json::escapePointer;
using content_json::GlobalRef;
using content_json::Json;
using content_json::LocalRef;

namespace {

// Read by applyLayers before the entries, and left out of the file list in Content::load because
// it holds no templates or assets.
constexpr const char* kLayerTableFile = "physics/layers.json";
// Compared with the path relative to the content folder, so just the top-level folder of this name
// is skipped.
constexpr const char* kScenarioFolder = "scenarios";

// The component prototypes of a template node, in the same shape as the TemplateNode tree, so that
// child-path references can be checked against what each node will carry.
struct ProtoNode {
  // Not owned: the prototypes stay alive through the ComponentSpecs of the matching TemplateNode.
  std::vector<Component*> components;
  bool incomplete = false;  // a component was left out (already reported): its references are not checked
  std::vector<ProtoNode> children;
};

// What is needed to check a local reference once the whole template is read. The check has to wait
// because a path may lead to a child that comes later in the file.
struct PendingLocal {
  const ValueType* type;
  std::string childPath;
  std::string jsonPath;
};

std::string keyList(std::initializer_list<const char*> keys) {
  std::string s;
  for (const char* k : keys) {
    if (!s.empty()) s += ", ";
    s += k;
  }
  return s;
}

bool allowedKey(std::string_view key, std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// Where in the template a child path leads: the node and its prototypes, or nothing.
std::pair<const TemplateNode*, const ProtoNode*> findNode(const TemplateNode& node, const ProtoNode& proto,
                                                          std::string_view path) {
  const TemplateNode* n = &node;
  const ProtoNode* p = &proto;
  // Takes one name off the front per round: "wing/gun" looks for "wing" among the children, then
  // "gun" among that child's. Empty parts are skipped, and an empty path leads to the starting
  // node itself.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    bool found = false;
    for (size_t i = 0; i < n->children.size(); ++i)
      if (n->children[i].name == part) {
        n = &n->children[i];
        // The two trees grow in step, so one index serves for both.
        p = &p->children[i];
        found = true;
        break;
      }
    if (!found) return {nullptr, nullptr};
  }
  return {n, p};
}

}  // namespace

// Points one reference by id at its template or asset. Returns "" when that worked and otherwise
// the message to report; the caller adds the file and path.
std::string content_json::resolveGlobal(const Content& content, const GlobalRef& r) {
  if (r.type->kind == FieldKind::TemplateRef) {
    const Template* t = content.findTemplate(r.id);
    static_cast<TemplateRef*>(r.target)->ptr = t;
    return t ? "" : "no template \"" + r.id + "\"";
  }
  const RegisteredType* want = content.registry().findType(r.type->cpp);
  const RegisteredType* have = content.assetType(r.id);
  if (!have) return "no asset \"" + r.id + "\"";
  // Types are compared by the address of their registry entry. An unregistered wanted type gives
  // null, which differs from the asset's type and so ends here as well.
  if (have != want) return "asset \"" + r.id + "\" is a " + have->name + ", not a " + (want ? want->name : "?");
  static_cast<AssetRefBase*>(r.target)->ptr = content.assetObject(r.id);
  return "";
}

// Fills a Content from any number of readFile calls, followed by one finish(). Templates, assets
// and problems go straight into the Content, while references by id collect in globals_ until
// their targets have had a chance to be read.
class ContentReader {
 public:
  explicit ContentReader(Content& content) : c_(content) {}

  void readFile(const std::string& file, const std::string& text) {
    Json doc;
    std::vector<content_json::JsonProblem> bad;
    // A document that does not parse adds its problems and no entries, and reading goes on with
    // the next file.
    if (!content_json::parseDocument(text, doc, bad)) {
      for (auto& b : bad) problem(file, b.path, std::move(b.message));
      return;
    }
    // A file holds either a list of entries or a single one. The second entry of a list gets the
    // path "/1", a single entry the empty path.
    if (doc.is_array()) {
      for (size_t i = 0; i < doc.size(); ++i) readEntry(file, doc[i], "/" + std::to_string(i));
    } else {
      readEntry(file, doc, "");
    }
  }

  // After every file: references by id may point anywhere.
  void finish() {
    for (GlobalRef& r : globals_)
      if (std::string message = content_json::resolveGlobal(c_, r); !message.empty())
        problem(r.file, r.jsonPath, std::move(message));
    // Emptied so that a further call would not report the same references twice.
    globals_.clear();
  }

 private:
  void problem(const std::string& file, const std::string& path, std::string message) {
    c_.problems_.push_back({file, path, std::move(message)});
  }

  void readEntry(const std::string& file, const Json& j, const std::string& path) {
    // With both keys present the entry is read as a template, and readNode then reports "asset" as
    // an unknown key.
    if (j.is_object() && j.contains("template")) return readTemplate(file, j, path);
    if (j.is_object() && j.contains("asset")) return readAsset(file, j, path);
    problem(file, path, "expected a template {\"template\": id, ...} or an asset {\"asset\": type, \"id\": id, ...}");
  }

  bool readId(const std::string& file, const Json& j, const std::string& path, std::string& out) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
      problem(file, path, std::string("expected a non-empty id string, got ") + content_json::jsonTypeName(j));
      return false;
    }
    out = j.get<std::string>();
    return true;
  }

  void readAsset(const std::string& file, const Json& j, const std::string& path) {
    // An unknown key is reported but does not stop the reading, so further mistakes in the same
    // entry come out in one run.
    for (auto& [key, value] : j.items())
      if (!allowedKey(key, {"asset", "id", "fields"}))
        problem(file, path + "/" + escapePointer(key), "unknown key \"" + key + "\" (asset, id, fields)");
    const Json& typeJson = j["asset"];
    if (!typeJson.is_string()) {
      problem(file, path + "/asset", "expected an asset type name");
      return;
    }
    const std::string& typeName = typeJson.get_ref<const std::string&>();
    const RegisteredType* type = c_.registry_.findAsset(typeName);
    if (!type) {
      problem(file, path + "/asset", "unknown asset type \"" + typeName + "\"");
      return;
    }
    std::string id;
    if (!j.contains("id")) {
      problem(file, path, "an asset needs an \"id\"");
      return;
    }
    if (!readId(file, j["id"], path + "/id", id)) return;
    // The first asset with an id stays, and later ones are dropped before anything of theirs is
    // decoded.
    if (auto it = c_.assets_.find(id); it != c_.assets_.end()) {
      problem(file, path + "/id", "duplicate asset id \"" + id + "\" (first in " + it->second.file + ")");
      return;
    }
    // The object lives behind a shared pointer, so its address stays the same when the entry moves
    // into the map. The references gathered below rely on that, because finish() writes through
    // them later.
    Content::AssetEntry entry{type, type->make(), file, path};
    Decoder dec(c_.registry_, c_.layers_, c_.problems_, file);
    dec.globalRefs = &globals_;
    if (j.contains("fields")) dec.decodeFields(j["fields"], *type, entry.object.get(), path + "/fields");
    // Runs on the finished object even when there is no "fields" key, so the values that make()
    // gave are checked too.
    dec.checkLimits(*type, entry.object.get(), path + "/fields");
    // Stored even if some fields were wrong. References to this id still resolve, and one bad
    // field does not cause a string of "no asset" messages.
    c_.assets_.emplace(id, std::move(entry));
    // Inserting at the lower bound keeps the list sorted, which assetsOf() relies on: with "a" and
    // "c" present, "b" goes between them.
    c_.assetOrder_.insert(std::lower_bound(c_.assetOrder_.begin(), c_.assetOrder_.end(), id), id);
  }

  void readTemplate(const std::string& file, const Json& j, const std::string& path) {
    std::string id;
    if (!readId(file, j["template"], path + "/template", id)) return;
    if (auto it = c_.templates_.find(id); it != c_.templates_.end()) {
      problem(file, path + "/template", "duplicate template id \"" + id + "\" (first in " + it->second.file + ")");
      return;
    }
    auto t = std::make_unique<Template>();
    t->id = id;
    // The default name is the last part of the id: "enemies/scout" gives "scout". Without a slash,
    // rfind returns npos, and adding 1 wraps it to 0, so the whole id is used. A "name" key
    // replaces it.
    t->root.name = id.substr(id.rfind('/') + 1);
    ProtoNode protos;
    std::vector<PendingLocal> locals;
    readNode(file, j, path, t->root, protos, locals, true);
    // Runs after the whole tree is read, so the order of components and children in the file does
    // not matter.
    for (const PendingLocal& l : locals) {
      auto [node, proto] = findNode(t->root, protos, l.childPath);
      if (!node) {
        problem(file, l.jsonPath, "no child \"" + l.childPath + "\" in this template");
      } else if (l.type->kind == FieldKind::ComponentRef && !proto->incomplete &&
                 std::none_of(proto->components.begin(), proto->components.end(),
                              [&](Component* c) { return l.type->accepts(*c); })) {
        // A component reference needs a component on the target node that its type accepts. For
        // other local references it is enough that the node exists. Nodes marked incomplete are
        // passed over, as the missing component may be the one that was left out.
        const RegisteredType* want = c_.registry_.findType(l.type->cpp);
        problem(file, l.jsonPath, "child \"" + l.childPath + "\" has no " + (want ? want->name : "component of the referenced type"));
      }
    }
    c_.templates_.emplace(id, Content::TemplateEntry{std::move(t), file});
  }

  // Reads one entity and, by recursion, its children, filling `node` and `proto` side by side. A
  // value that is wrong is reported and the loop goes on to the next key.
  void readNode(const std::string& file, const Json& j, const std::string& path, TemplateNode& node, ProtoNode& proto,
                std::vector<PendingLocal>& locals, bool root) {
    static const std::initializer_list<const char*> kNodeKeys = {
        "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
    if (!j.is_object()) {
      problem(file, path, std::string("expected an entity object, got ") + content_json::jsonTypeName(j));
      return;
    }
    // The entity's own values are plain ones (bool, Vec3, Quat), so this decoder gets no lists to
    // collect references in.
    Decoder dec(c_.registry_, c_.layers_, c_.problems_, file);
    for (auto& [key, value] : j.items()) {
      std::string kp = path + "/" + escapePointer(key);
      // Accepted at the root alone, where it holds the id; on a child it falls through to the
      // unknown keys.
      if (key == "template" && root) continue;
      if (key == "name") {
        if (value.is_string()) node.name = value.get<std::string>();
        else problem(file, kp, "expected a string");
      } else if (key == "tag") {
        if (value.is_string()) node.tag = value.get<std::string>();
        else problem(file, kp, "expected a string");
      } else if (key == "layer") {
        readLayer(file, value, kp, node.layer);
      } else if (key == "active") {
        dec.decode(value, content_detail::valueTypeOf<bool>(), &node.active, kp);
      } else if (key == "position") {
        dec.decode(value, content_detail::valueTypeOf<Vec3>(), &node.position, kp);
      } else if (key == "rotation") {
        dec.decode(value, content_detail::valueTypeOf<Quat>(), &node.rotation, kp);
      } else if (key == "scale") {
        dec.decode(value, content_detail::valueTypeOf<Vec3>(), &node.scale, kp);
      } else if (key == "components") {
        if (!value.is_array()) {
          problem(file, kp, "expected a list of components");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i)
          readComponent(file, value[i], kp + "/" + std::to_string(i), node, proto, locals);
      } else if (key == "children") {
        if (!value.is_array()) {
          problem(file, kp, "expected a list of child entities");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) {
          std::string cp = kp + "/" + std::to_string(i);
          // Both lists grow here before the child is read, so their indices match even if the
          // child turns out to be invalid. The two references hold during the recursion, which
          // adds to the child's own lists and not to these.
          TemplateNode& child = node.children.emplace_back();
          ProtoNode& childProto = proto.children.emplace_back();
          if (!value[i].is_object() || !value[i].contains("name")) problem(file, cp, "a child entity needs a \"name\"");
          readNode(file, value[i], cp, child, childProto, locals, false);
          // Child paths lead to the first of a name: a second one could never be referred to.
          for (size_t k = 0; k + 1 < node.children.size(); ++k)
            if (node.children[k].name == child.name) {
              problem(file, cp + "/name", "a second child named \"" + child.name + "\" (the first is " + kp + "/" +
                                              std::to_string(k) + ")");
              break;
            }
        }
      } else {
        problem(file, kp, "unknown key \"" + key + "\" (" + keyList(kNodeKeys) + ")");
      }
    }
  }

  // `layer` is written only when the value is good, so after a problem the node keeps the layer it
  // had.
  void readLayer(const std::string& file, const Json& value, const std::string& path, int& layer) {
    if (value.is_string()) {
      int i = c_.layers_.index(value.get_ref<const std::string&>());
      if (i < 0) problem(file, path, "no layer named \"" + value.get<std::string>() + "\"");
      else layer = i;
    } else if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < kLayerCount) {
      layer = value.get<int>();
    } else {
      problem(file, path, "expected a layer name or a number 0..31");
    }
  }

  // Builds one prototype from the JSON and, from it, the ComponentSpec that makes copies on
  // spawned entities. The prototype is also listed in `proto`, for the duplicate check here and
  // the reference check in readTemplate.
  void readComponent(const std::string& file, const Json& j, const std::string& path, TemplateNode& node,
                     ProtoNode& proto, std::vector<PendingLocal>& locals) {
    if (!j.is_object() || !j.contains("type")) {
      // Marks the node so that references to the component left out here are not reported as a
      // second problem.
      proto.incomplete = true;
      problem(file, path, "a component is {\"type\": name, \"fields\": {...}}");
      return;
    }
    for (auto& [key, value] : j.items())
      if (!allowedKey(key, {"type", "fields", "enabled"}))
        problem(file, path + "/" + escapePointer(key), "unknown key \"" + key + "\" (type, fields, enabled)");
    const Json& typeJson = j["type"];
    const RegisteredType* type = typeJson.is_string() ? c_.registry_.findComponent(typeJson.get<std::string>()) : nullptr;
    if (!type) {
      proto.incomplete = true;
      problem(file, path + "/type",
              typeJson.is_string() ? "unknown component type \"" + typeJson.get<std::string>() + "\"" : "expected a component type name");
      return;
    }
    // Components are found by type: a second one of a type would never be the one found.
    for (Component* c : proto.components)
      if (!type->allowMany && type->fromComponent(c)) {
        // The node is not marked incomplete here: the first component of this type is there, so
        // references to the type can still be checked.
        problem(file, path + "/type", "a second " + type->name + " on this entity");
        return;
      }
    bool enabled = true;
    if (j.contains("enabled")) {
      if (j["enabled"].is_boolean()) enabled = j["enabled"].get<bool>();
      else problem(file, path + "/enabled", "expected true or false");
    }
    // Shared because the spec's prototype pointer and its create function both keep using it after
    // this method returns.
    std::shared_ptr<void> prototype = type->make();
    auto refs = std::make_shared<std::vector<LocalRef>>();
    // Records which fields the JSON set, so that create copies those and leaves the others alone.
    auto written = std::make_shared<std::vector<const FieldInfo*>>();
    Decoder dec(c_.registry_, c_.layers_, c_.problems_, file);
    dec.localRefs = refs.get();
    dec.globalRefs = &globals_;
    if (j.contains("fields")) dec.decodeFields(j["fields"], *type, prototype.get(), path + "/fields", written.get());
    dec.checkLimits(*type, prototype.get(), path + "/fields");
    // The path and type are copied for the check in readTemplate; the full references stay in
    // `refs` for link.
    for (const LocalRef& r : *refs) locals.push_back({r.type, r.childPath, r.jsonPath});
    proto.components.push_back(type->toComponent(prototype.get()));

    ComponentSpec spec;
    // This form of shared_ptr points at the Component part but shares ownership of the whole
    // object. The object is thus still destroyed the way make() arranged, even if the Component
    // part has another address.
    spec.prototype = std::shared_ptr<const Component>(prototype, type->toComponent(prototype.get()));
    // Captures by value, since it runs long after this method has returned. The shared pointers
    // keep the prototype and field list alive, but `type` is a plain pointer, so the registry must
    // outlive the Content.
    spec.create = [type, prototype, written, enabled](Entity& e) {
      Component* c = type->addTo(e);
      void* object = type->fromComponent(c);
      // If the JSON gives just "mass", just mass is copied and the rest keeps what addTo set.
      // References by id are copied as they stand in the prototype, so finish() must have run
      // before the first entity is made.
      for (const FieldInfo* f : *written) f->copy(object, prototype.get());
      if (!enabled) c->setEnabled(false);
      return c;
    };
    // Local references cannot be settled in the prototype: they lead to parts of one particular
    // spawned tree, so they are resolved for each instance from its own root.
    if (!refs->empty())
      spec.link = [type, refs](Component& c, Entity& root) {
        void* object = type->fromComponent(&c);
        for (const LocalRef& r : *refs) content_json::resolveLocal(r, object, root);
      };
    node.components.push_back(std::move(spec));
  }

  Content& c_;
  // Gathered over all files, with targets inside assets and prototypes that the Content keeps
  // alive.
  std::vector<GlobalRef> globals_;
};

namespace {

// Names given in the options win and the file is then not looked at. Otherwise the table in the
// folder is read, and without one the layers stay as they were.
void applyLayers(LayerNames& layers, const ContentOptions& options, const std::string& dir, ContentProblems& problems) {
  if (!options.layerNames.empty()) {
    layers = LayerNames{};
    // Names beyond the size of the table are ignored, and slots without a name stay as a fresh
    // LayerNames has them.
    for (size_t i = 0; i < options.layerNames.size() && i < layers.names.size(); ++i) layers.names[i] = options.layerNames[i];
    return;
  }
  // The load from memory passes an empty folder and so never touches the disk.
  if (dir.empty()) return;
  std::error_code ec;
  const std::filesystem::path table = std::filesystem::path(dir) / kLayerTableFile;
  // Looks at the link itself and not at its target. A link that leads nowhere therefore counts as
  // present and is reported below, instead of passing for a folder without a table.
  if (!std::filesystem::exists(std::filesystem::symlink_status(table, ec))) return;  // no table: "Default" only
  std::string text;
  if (std::string why = readContentFile(table.string(), text); !why.empty()) {
    problems.push_back({kLayerTableFile, "", why});
    return;
  }
  readLayerTable(text, kLayerTableFile, layers, problems);
}

}  // namespace

Content::~Content() = default;

std::unique_ptr<Content> Content::load(const ContentRegistry& registry, const std::string& dir,
                                       const ContentOptions& options) {
  namespace fs = std::filesystem;
  // The constructor is private, so std::make_unique cannot call it.
  auto c = std::unique_ptr<Content>(new Content(registry));
  c->dir_ = dir;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    // The caller gets a Content even now, never null, and has to look at ok().
    c->problems_.push_back({dir, "", "not a content folder"});
    return c;
  }
  // Must come before the entries, because layer names in them are looked up in this table as they
  // are read.
  applyLayers(c->layers_, options, dir, c->problems_);
  for (const std::string& d : registry.declarationProblems()) c->problems_.push_back({"(registry)", "", d});

  std::vector<std::string> rels;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Lexically: a symlink is reported under its own name, not its target's.
    std::string rel = it->path().lexically_relative(dir).generic_string();
    std::string leaf = it->path().filename().string();
    bool hidden = !leaf.empty() && leaf[0] == '.';
    if (it->is_directory(ec)) {
      // Keeps the iterator from entering the folder; it has to be called before the next
      // increment.
      if (hidden || rel == kScenarioFolder) it.disable_recursion_pending();
      continue;
    }
    if (!hidden && it->path().extension() == ".json" && rel != kLayerTableFile) rels.push_back(rel);
  }
  // The file system gives names in no fixed order. Sorting makes the order of problems, and which
  // of two duplicate ids counts as the first, the same on every run.
  std::sort(rels.begin(), rels.end());
  ContentReader reader(*c);
  for (const std::string& rel : rels) {
    std::string text;
    if (std::string why = readContentFile((fs::path(dir) / rel).string(), text); why.empty())
      reader.readFile(rel, text);
    else
      c->problems_.push_back({rel, "", std::move(why)});
  }
  // Comes after the last file and before the required assets are checked, so problems with
  // references are listed first.
  reader.finish();
  for (const ContentRegistry::RequiredAsset& r : registry.requiredAssets()) {
    const RegisteredType* want = registry.findType(r.cpp);
    const RegisteredType* have = c->assetType(r.id);
    // The test for null is needed: a missing asset and an unregistered type are both null and
    // would otherwise compare as a match.
    if (have && have == want) continue;
    const std::string name = want ? want->name : "?";
    // A missing asset has no file to name, so the problem is listed under the id with ".json"
    // added.
    c->problems_.push_back({r.id + ".json", "", (have ? "asset \"" + r.id + "\" is a " + have->name + ", not a " + name
                                                      : "missing: no " + name + " asset \"" + r.id + "\"") +
                                                   " (" + r.why + ")"});
  }
  return c;
}

// Reads the files in the order given, which decides which duplicate is kept. Required assets are
// not checked here, so a test can supply just the files it needs.
std::unique_ptr<Content> Content::load(const ContentRegistry& registry, const std::vector<ContentFile>& files,
                                       const ContentOptions& options) {
  auto c = std::unique_ptr<Content>(new Content(registry));
  applyLayers(c->layers_, options, {}, c->problems_);
  for (const std::string& d : registry.declarationProblems()) c->problems_.push_back({"(registry)", "", d});
  ContentReader reader(*c);
  for (const ContentFile& f : files) reader.readFile(f.path, f.text);
  reader.finish();
  return c;
}

const Template* Content::findTemplate(std::string_view id) const {
  auto it = templates_.find(std::string(id));
  // The template sits behind a unique_ptr, so this address stays good when the map grows.
  return it == templates_.end() ? nullptr : it->second.tmpl.get();
}

std::vector<std::string> Content::templateIds() const {
  std::vector<std::string> ids;
  for (auto& [id, t] : templates_) ids.push_back(id);
  // The map has no fixed order, so the ids are sorted to give callers a stable list.
  std::sort(ids.begin(), ids.end());
  return ids;
}

const RegisteredType* Content::assetType(std::string_view id) const {
  auto it = assets_.find(std::string(id));
  return it == assets_.end() ? nullptr : it->second.type;
}

std::string Content::templateFile(std::string_view id) const {
  auto it = templates_.find(std::string(id));
  return it == templates_.end() ? std::string() : it->second.file;
}

// The pointer carries no type: compare assetType() first, as resolveGlobal does, or use
// asset<T>(), which checks.
const void* Content::assetObject(std::string_view id) const {
  auto it = assets_.find(std::string(id));
  return it == assets_.end() ? nullptr : it->second.object.get();
}

std::pair<std::string, std::string> Content::assetLocation(std::string_view id) const {
  auto it = assets_.find(std::string(id));
  return it == assets_.end() ? std::pair<std::string, std::string>() : std::pair(it->second.file, it->second.path);
}

std::string Content::summary() const {
  return std::to_string(templates_.size()) + " templates, " + std::to_string(assets_.size()) + " assets, " +
         std::to_string(problems_.size()) + " problems";
}

}  // namespace ab
