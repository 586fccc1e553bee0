/*
 * Turns the JSON text of a layer table into names indexed by layer number. One reader takes both
 * the object and the list form, and both store through the same range check. It stops at the first
 * bad entry, reporting that entry's JSON path. The caller's table is replaced only after the whole
 * document has been read.
 */
#include "engine/content/layer_table.hpp"

#include "engine/content/json_codec.hpp"

namespace ab {

using content_json::Json;

namespace {

// A repeated index is not refused: the later name replaces the earlier one.
bool setLayer(LayerNames& out, long index, const std::string& name) {
  if (index < 0 || index >= kLayerCount) return false;
  out.names[size_t(index)] = name;
  return true;
}

bool readEntries(const Json& j, const std::string& path, const std::string& file, LayerNames& out,
                 ContentProblems& problems) {
  if (j.is_object()) {
    for (auto& [name, index] : j.items())
      if (!index.is_number_integer() || !setLayer(out, index.get<long>(), name)) {
        problems.push_back({file, path + "/" + content_json::escapePointer(name), "expected a layer number 0..31"});
        return false;
      }
    return true;
  }
  if (!j.is_array()) {
    problems.push_back({file, path, "expected a list of layer names"});
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    std::string ep = path + "/" + std::to_string(i);
    // The slot stays empty but still counts: in ["A", null, "B"], B is layer 2.
    if (e.is_null()) continue;
    if (e.is_string()) {
      if (!setLayer(out, long(i), e.get<std::string>())) {
        problems.push_back({file, ep, "more than 32 layers"});
        return false;
      }
      continue;
    }
    const Json* index = e.is_object() ? (e.contains("index") ? &e["index"] : e.contains("layer") ? &e["layer"] : nullptr) : nullptr;
    // The order matters: the type checks come before the get calls, which throw on a mismatch, and
    // setLayer stores only once both values have the right type.
    if (!index || !index->is_number_integer() || !e.contains("name") || !e["name"].is_string() ||
        !setLayer(out, index->get<long>(), e["name"].get<std::string>())) {
      problems.push_back({file, ep, "expected a layer name or {\"index\": 0..31, \"name\": text}"});
      return false;
    }
  }
  return true;
}

}  // namespace

bool readLayerTable(const std::string& text, const std::string& file, LayerNames& out, ContentProblems& problems) {
  // With exceptions off, malformed text comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back({file, "", "malformed JSON"});
    return false;
  }
  LayerNames names;
  const Json& entries = doc.is_object() && doc.contains("layers") ? doc["layers"] : doc;
  if (!readEntries(entries, doc.is_object() && doc.contains("layers") ? "/layers" : "", file, names, problems)) return false;
  // Runs after the entries, so a name given for layer 0 is kept and [] yields just "Default".
  if (names.names[0].empty()) names.names[0] = "Default";
  out = names;
  return true;
}

}  // namespace ab
