#pragma once
// Internal to engine/content: reads registered values from JSON and writes them back.
// The only headers that see nlohmann-json are this one and the .cpp files of this folder.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content_problem.hpp"
#include "engine/content/layer_names.hpp"
#include "engine/content/registry.hpp"

namespace ab::content_json {

using Json = nlohmann::json;

// One step from a component to a value inside it: a field, or an element of an array or list.
struct Step {
  const FieldInfo* field = nullptr;  // a field, or else:
  const ValueType* sequence = nullptr;
  size_t index = 0;
};
void* follow(void* object, const std::vector<Step>& steps);

// A reference by child path, resolved for each copy of the template.
struct LocalRef {
  std::vector<Step> steps;
  const ValueType* type = nullptr;
  std::string childPath;
  std::string jsonPath;
};

// A reference by id, resolved once every file has been read.
struct GlobalRef {
  void* target = nullptr;  // TemplateRef* or AssetRefBase*
  const ValueType* type = nullptr;
  std::string id;
  std::string file;
  std::string jsonPath;
};

// Sets one reference on a live object. Resolves entity and component references relative to `root`.
void resolveLocal(const LocalRef& r, void* object, Entity& root);

std::string escapePointer(std::string_view key);

class Decoder {
 public:
  Decoder(const ContentRegistry& registry, const LayerNames& layers, ContentProblems& problems, std::string file)
      : registry_(registry), layers_(layers), problems_(problems), file_(std::move(file)) {}

  // Where references go. Without a local list, entity and component references are an error.
  std::vector<LocalRef>* localRefs = nullptr;
  std::vector<GlobalRef>* globalRefs = nullptr;

  // Writes `j` into the value at `dst`. Returns false (after reporting) when it is wrong.
  bool decode(const Json& j, const ValueType& type, void* dst, const std::string& path);
  // Writes the fields of a "fields" object into `object` of registered `type`.
  bool decodeFields(const Json& j, const RegisteredType& type, void* object, const std::string& path,
                    std::vector<const FieldInfo*>* written = nullptr);
  bool decodeField(const Json& j, const RegisteredType& type, const FieldInfo& field, void* object,
                   const std::string& path);

  // Reports every value of `object` (written or left at its default) outside its field's limits.
  void checkLimits(const RegisteredType& type, const void* object, const std::string& path);

  void problem(const std::string& path, std::string message) {
    problems_.push_back({file_, path, std::move(message)});
  }
  const std::string& file() const { return file_; }

 private:
  bool expect(bool ok, const Json& j, const std::string& path, const char* what);
  bool fitsFloat(const Json& j, const std::string& path, double maxFloat);
  void checkValue(const ValueType& type, const void* v, const FieldLimits& limits, const std::string& path);
  bool decodeNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const std::string& path,
                     const char* what, size_t* count = nullptr);
  bool decodeEnum(const Json& j, const ValueType& type, void* dst, const std::string& path);
  bool decodeColor(const Json& j, Color& c, const std::string& path);
  bool decodeCurve(const Json& j, Curve& c, const std::string& path);
  bool decodeLayerMask(const Json& j, LayerMask& m, const std::string& path);

  const ContentRegistry& registry_;
  const LayerNames& layers_;
  ContentProblems& problems_;
  std::string file_;
  std::vector<Step> steps_;
};

// The value at `src` as JSON: enums by name, ids for templates and assets, quaternions as Euler
// degrees. Entity and component references read as the child path from `root` when the target is
// under it ("" for the root itself), else as the target entity's name.
Json encode(const ContentRegistry& registry, const LayerNames& layers, const ValueType& type, const void* src,
            const Entity* root = nullptr);

const char* jsonTypeName(const Json& j);

// Deeper documents are refused: every reader of a document walks it recursively.
inline constexpr size_t kMaxJsonDepth = 128;

struct JsonProblem {
  std::string path;  // JSON pointer, "" for the document
  std::string message;
};

// Parses a whole file. Returns false with the problems appended: malformed text ("malformed JSON at
// line L, column C: ..."), nesting deeper than kMaxJsonDepth, a number beyond a double's range, a
// key written twice in one object. `out` holds the document only when it parsed.
bool parseDocument(const std::string& text, Json& out, std::vector<JsonProblem>& problems);

}  // namespace ab::content_json

namespace ab {
class Content;
namespace content_json {
// Points a template or asset reference at what `content` holds. Returns "" or the problem.
std::string resolveGlobal(const Content& content, const GlobalRef& r);
}  // namespace content_json
}  // namespace ab
