/*
 * Converts between JSON and registered C++ types, guided by the ValueType descriptions.
 * parseDocument turns text into a Json tree. A Decoder walks that tree alongside a type, writes
 * through untyped pointers and reports problems with their JSON path. References are queued while
 * decoding and resolved afterwards; for local ones, steps_ records the route from the outermost
 * object, pushed and popped in pairs by the recursive calls. checkLimits is a separate pass over
 * finished objects, and encode walks a type in the other direction.
 */
#include "engine/content/json_codec.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ab::content_json {

// Replays a recorded route: a step with a field goes to that member, otherwise to an element of a
// sequence. The steps {links}, {index 2}, {target} lead to links[2].target. `object` must have the
// type on which the route was recorded, because nothing is checked here.
void* follow(void* object, const std::vector<Step>& steps) {
  void* p = object;
  for (const Step& s : steps) p = s.field ? s.field->locate(p) : s.sequence->at(p, s.index);
  return p;
}

// An entity field receives the child itself. A component field receives the first component on
// that child, in list order, that the type accepts. If nothing matches, null is stored.
void resolveLocal(const LocalRef& r, void* object, Entity& root) {
  void* p = follow(object, r.steps);
  Entity* target = root.findChild(r.childPath);
  if (r.type->kind == FieldKind::EntityRef) {
    *static_cast<Ref<Entity>*>(p) = Ref<Entity>(target);
    return;
  }
  Component* found = nullptr;
  if (target)
    for (auto& c : target->components())
      if (r.type->accepts(*c)) {
        found = c.get();
        break;
      }
  r.type->setComponent(p, found);
}

// Escapes a key for use inside a JSON pointer, where "/" separates the parts. "a/b~c" becomes
// "a~1b~0c". Going character by character keeps a "~" that was just written from being escaped
// again.
std::string escapePointer(std::string_view key) {
  std::string out;
  for (char ch : key) {
    if (ch == '~') out += "~0";
    else if (ch == '/') out += "~1";
    else out += ch;
  }
  return out;
}

namespace {

// Builds the document like nlohmann's own DOM parser, but knows where it is: a problem names its
// JSON path, nesting is bounded (the parser is iterative, but everything that walks the document
// afterwards recurses), a repeated key is a problem instead of a silent overwrite, and a number
// beyond a double's range is a problem instead of an exception.
class DocumentBuilder {
 public:
  DocumentBuilder(Json& root, std::vector<JsonProblem>& problems) : root_(root), problems_(problems) {}

  // The parser calls these handlers in document order. Returning true continues the parse and
  // false stops it.
  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(Json::number_integer_t v) { return add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
  bool number_float(Json::number_float_t v, const std::string&) { return add(v); }
  bool string(std::string& v) { return add(std::move(v)); }
  bool binary(Json::binary_t& v) { return add(std::move(v)); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& k) {
    Frame& f = stack_.back();
    // Returning true after a repeated key lets one parse report several of them. The later value
    // replaces the earlier one in the tree, but the added problem makes parseDocument return
    // false.
    if (f.node->contains(k)) problems_.push_back({pathOf(true, &k), "\"" + k + "\" is written twice in this object"});
    f.key = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& ex) {
    if (ex.id == 406) {  // number overflow
      // The number has not been stored yet, so the path is that of the slot it would have filled.
      problems_.push_back({pathOf(true), "the number " + token + " is beyond the range of a double"});
      return false;
    }
    std::string what = ex.what();
    // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    auto at = what.find("parse error ");
    problems_.push_back({"", "malformed JSON " + (at == std::string::npos ? what : what.substr(at + 12))});
    return false;
  }

 private:
  // One open container. The node pointer stays valid because a parent gains no elements while its
  // child is open: new values go to the innermost container, which is the top of the stack.
  struct Frame {
    Json* node;
    std::string key;  // objects: the key of the value being read
  };

  // Where the next value goes: the root, the member under the pending key, or the end of the list.
  Json* slot() {
    if (stack_.empty()) return &root_;
    Frame& f = stack_.back();
    if (f.node->is_array()) {
      // Appends a placeholder first so that there is an element to point at; the caller then
      // overwrites it.
      f.node->push_back(nullptr);
      return &f.node->back();
    }
    return &(*f.node)[f.key];
  }
  bool add(Json v) {
    *slot() = std::move(v);
    return true;
  }
  bool open(Json v) {
    // Tested before slot() so that the rejected container adds no element and the reported index
    // is right. The root container counts as level 1, so kMaxJsonDepth levels are still accepted.
    if (stack_.size() >= kMaxJsonDepth) {
      problems_.push_back({pathOf(true),
                           "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
      return false;
    }
    // The slot belongs to the enclosing container, so it has to be fetched before the new frame is
    // pushed.
    Json* node = slot();
    *node = std::move(v);
    stack_.push_back({node, {}});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  // The JSON pointer of the innermost container, or with `intoNext` of the value read next there
  // (`key` instead of the pending key).
  std::string pathOf(bool intoNext, const std::string* key = nullptr) const {
    // For {"a": [1, 2, x]} with x about to be read, the stack holds the object with key "a" and a
    // list of size 2. The result is "/a/2" with `intoNext` and "/a" without it.
    std::string path;
    for (size_t i = 0; i < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      const bool innermost = i + 1 == stack_.size();
      if (innermost && !intoNext) break;
      // An open child is the last element of its list; the value read next comes after it.
      const size_t index = f.node->size() - (innermost ? 0 : 1);
      path += "/" + (f.node->is_array() ? std::to_string(index) : escapePointer(key && innermost ? *key : f.key));
    }
    return path;
  }

  Json& root_;
  std::vector<JsonProblem>& problems_;
  std::vector<Frame> stack_;
};

}  // namespace

// Builds into a local tree, so `out` keeps its old content when the parse stops early. With
// repeated keys the parse does finish: `out` is filled and the result is still false.
bool parseDocument(const std::string& text, Json& out, std::vector<JsonProblem>& problems) {
  Json doc;
  // The caller's list may already hold entries, so success is judged by whether it grew.
  const size_t before = problems.size();
  DocumentBuilder builder(doc, problems);
  const bool parsed = Json::sax_parse(text, &builder);
  if (!parsed && problems.size() == before) problems.push_back({"", "malformed JSON"});
  if (!parsed) return false;
  out = std::move(doc);
  return problems.size() == before;
}

// The names carry their article so that they fit after "got " in a message.
const char* jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

namespace {
std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
}  // namespace

// A float field would silently read 1e39 as infinity.
bool Decoder::fitsFloat(const Json& j, const std::string& path, double maxFloat) {
  // Reads the number as a double, so the comparison happens before anything is narrowed to float.
  const double v = j.get<double>();
  if (std::fabs(v) <= maxFloat) return true;
  problem(path, "the number " + numberText(v) + " is beyond the range of a " + (maxFloat <= FLT_MAX ? "float" : "double"));
  return false;
}

// Passes the condition through so that a caller can test and report in one expression. Callers
// that already know the value is wrong pass false and return the result.
bool Decoder::expect(bool ok, const Json& j, const std::string& path, const char* what) {
  if (!ok) problem(path, std::string("expected ") + what + ", got " + jsonTypeName(j));
  return ok;
}

// Reads between minCount and maxCount numbers into `out`, which needs room for maxCount. Entries
// beyond the list's length keep what the caller put there, which is how defaults such as alpha 1
// work. After a failure the earlier entries may already be overwritten and `count` is not set.
bool Decoder::decodeNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const std::string& path,
                            const char* what, size_t* count) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    problem(path, std::string("expected ") + what + ", got " +
                      (j.is_array() ? "a list of " + std::to_string(j.size()) : std::string(jsonTypeName(j))));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      problem(path + "/" + std::to_string(i), std::string("expected a number, got ") + jsonTypeName(j[i]));
      return false;
    }
    if (!fitsFloat(j[i], path + "/" + std::to_string(i), FLT_MAX)) return false;
    out[i] = float(j[i].get<double>());
  }
  if (count) *count = j.size();
  return true;
}

namespace {
// Lists the choices for an error message, for example "Off 0, On 1".
std::string memberList(const EnumType& e) {
  std::string s;
  for (auto& [name, value] : e.members) {
    if (!s.empty()) s += ", ";
    s += name + " " + std::to_string(value);
  }
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Accepts a member name or an integer value, and both must belong to the registered enum. Nothing
// is stored on failure.
bool Decoder::decodeEnum(const Json& j, const ValueType& type, void* dst, const std::string& path) {
  const EnumType* e = registry_.findEnum(type.cpp);
  if (!e) {
    problem(path, "this field's enum type is not registered");
    return false;
  }
  if (j.is_string()) {
    const auto* m = e->byName(j.get_ref<const std::string&>());
    if (!m) {
      problem(path, "\"" + j.get<std::string>() + "\" is not a member of " + e->name + " (" + memberList(*e) + ")");
      return false;
    }
    type.setInt(dst, m->second);
    return true;
  }
  // A number written with a fraction, even 1.0, is not an integer to the library and falls through
  // to the final message.
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (!e->byValue(v)) {
      problem(path, std::to_string(v) + " is not a value of " + e->name + " (" + memberList(*e) + ")");
      return false;
    }
    type.setInt(dst, v);
    return true;
  }
  return expect(false, j, path, "a member name or value");
}

bool Decoder::decodeColor(const Json& j, Color& c, const std::string& path) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // The length test guarantees whole pairs of digits, so s[i + 1] below stays inside the string.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    float ch[4] = {0, 0, 0, 1};
    // Two digits make one channel. For "#FF8000", i = 1 gives 255 / 255 = 1 for red, i = 3 gives
    // 128 / 255, about 0.502, for green, and i = 5 gives 0 for blue. Alpha keeps its initial 1.
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) ok = false;
      else ch[(i - 1) / 2] = float(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
      problem(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
      return false;
    }
    c = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  // With three numbers the fourth entry stays at 1, an opaque colour.
  float v[4] = {0, 0, 0, 1};
  if (!decodeNumbers(j, v, 3, 4, path, "a colour \"#RRGGBB\" or [r, g, b, a]")) return false;
  c = Color(v[0], v[1], v[2], v[3]);
  return true;
}

// Takes three forms: an object holding "smooth" or "linear" points, a list of key objects, or a
// list of number keys. The two kinds of key may be mixed in one list. `c` is assigned after the
// whole value has been read, so a failure leaves the old curve.
bool Decoder::decodeCurve(const Json& j, Curve& c, const std::string& path) {
  if (j.is_object()) {
    bool smooth = j.contains("smooth");
    // The size test also rejects an object that holds both "smooth" and "linear".
    if (j.size() != 1 || (!smooth && !j.contains("linear"))) {
      problem(path, "expected a list of keys, {\"smooth\": [[t, v], ...]} or {\"linear\": [[t, v], ...]}");
      return false;
    }
    const char* key = smooth ? "smooth" : "linear";
    const Json& pts = j[key];
    std::string ptsPath = path + "/" + key;
    if (!expect(pts.is_array(), pts, ptsPath, "a list of [time, value] points")) return false;
    std::vector<std::pair<float, float>> points;
    for (size_t i = 0; i < pts.size(); ++i) {
      float tv[2];
      if (!decodeNumbers(pts[i], tv, 2, 2, ptsPath + "/" + std::to_string(i), "[time, value]")) return false;
      points.emplace_back(tv[0], tv[1]);
    }
    c = smooth ? Curve::smooth(points) : Curve::linear(points);
    return true;
  }
  if (!expect(j.is_array(), j, path, "a list of curve keys")) return false;
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& k = j[i];
    std::string kp = path + "/" + std::to_string(i);
    // In the object form, names that are left out keep the defaults of Keyframe.
    Keyframe key;
    if (k.is_object()) {
      for (auto& [name, value] : k.items()) {
        float* slot = name == "time" ? &key.time : name == "value" ? &key.value
                    : name == "in" ? &key.inTangent : name == "out" ? &key.outTangent : nullptr;
        if (!slot) {
          problem(kp + "/" + escapePointer(name), "a curve key has no field \"" + name + "\" (time, value, in, out)");
          return false;
        }
        const std::string vp = kp + "/" + escapePointer(name);
        if (!expect(value.is_number(), value, vp, "a number") || !fitsFloat(value, vp, FLT_MAX)) return false;
        *slot = float(value.get<double>());
      }
    } else {
      // Tangents that are not written stay 0, so [1, 5] becomes time 1, value 5 and two zero
      // tangents.
      float v[4] = {0, 0, 0, 0};
      if (!decodeNumbers(k, v, 2, 4, kp, "a key [time, value] or [time, value, in, out]")) return false;
      key = {v[0], v[1], v[2], v[3]};
    }
    keys.push_back(key);
  }
  c = Curve(std::move(keys));
  return true;
}

bool Decoder::decodeLayerMask(const Json& j, LayerMask& m, const std::string& path) {
  if (!expect(j.is_array(), j, path, "a list of layer names")) return false;
  // Collected in a local mask so that a bad entry leaves `m` unchanged. Naming a layer twice has
  // no further effect because the bits are combined with OR.
  LayerMask out;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string ip = path + "/" + std::to_string(i);
    int layer = -1;
    if (j[i].is_string()) {
      layer = layers_.index(j[i].get_ref<const std::string&>());
      if (layer < 0) {
        problem(ip, "no layer named \"" + j[i].get<std::string>() + "\"");
        return false;
      }
    } else if (j[i].is_number_integer()) {
      layer = j[i].get<int>();
      if (layer < 0 || layer >= kLayerCount) {
        problem(ip, "layer " + std::to_string(layer) + " is outside 0..31");
        return false;
      }
    } else {
      return expect(false, j[i], ip, "a layer name");
    }
    out = out | LayerMask::of(layer);
  }
  m = out;
  return true;
}

// Writes one JSON value into `dst`, which must point to an object of the C++ type that `type`
// describes: the casts are not checked. The JSON kind is tested before a value is read, because
// the library throws on a mismatch. Records, arrays and lists recurse, and each level extends
// `path`.
bool Decoder::decode(const Json& j, const ValueType& type, void* dst, const std::string& path) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!expect(j.is_boolean(), j, path, "true or false")) return false;
      *static_cast<bool*>(dst) = j.get<bool>();
      return true;
    case FieldKind::Int: {
      int64_t v;
      if (j.is_number_integer()) {
        // Converting an unsigned number above INT64_MAX would wrap: 18446744073709551615 would
        // turn into -1. Clamping keeps it large, so a field with a lower maximum reports it as out
        // of range.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX)) v = INT64_MAX;
        else v = j.get<int64_t>();
      } else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
                 std::fabs(j.get<double>()) < 9e18) {
        // Whole numbers written as floats, such as 3.0 or 1e3, are accepted. The 9e18 bound keeps
        // the value inside int64_t, whose limit is about 9.22e18; casting a larger double would be
        // undefined.
        v = int64_t(j.get<double>());
      } else {
        return expect(false, j, path, "a whole number");
      }
      if (v < type.minInt || v > type.maxInt) {
        problem(path, std::to_string(v) + " is out of range (" + std::to_string(type.minInt) + ".." +
                          std::to_string(type.maxInt) + ")");
        return false;
      }
      type.setInt(dst, v);
      return true;
    }
    case FieldKind::Float:
      if (!expect(j.is_number(), j, path, "a number") || !fitsFloat(j, path, type.maxFloat)) return false;
      type.setFloat(dst, j.get<double>());
      return true;
    case FieldKind::String:
      if (!expect(j.is_string(), j, path, "a string")) return false;
      *static_cast<std::string*>(dst) = j.get<std::string>();
      return true;
    case FieldKind::Enum:
      return decodeEnum(j, type, dst, path);
    case FieldKind::Vec2: {
      float v[2];
      if (!decodeNumbers(j, v, 2, 2, path, "[x, y]")) return false;
      *static_cast<Vec2*>(dst) = {v[0], v[1]};
      return true;
    }
    case FieldKind::Vec3: {
      float v[3];
      if (!decodeNumbers(j, v, 3, 3, path, "[x, y, z]")) return false;
      *static_cast<Vec3*>(dst) = {v[0], v[1], v[2]};
      return true;
    }
    case FieldKind::Vec4: {
      float v[4];
      if (!decodeNumbers(j, v, 4, 4, path, "[x, y, z, w]")) return false;
      *static_cast<Vec4*>(dst) = {v[0], v[1], v[2], v[3]};
      return true;
    }
    case FieldKind::Color:
      return decodeColor(j, *static_cast<Color*>(dst), path);
    case FieldKind::Quat: {
      float v[4];
      size_t n = 0;
      if (!decodeNumbers(j, v, 3, 4, path, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", &n)) return false;
      // Normalising a zero quaternion gives NaN: every rotation built from it would be NaN too.
      if (n == 4 && double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2] + double(v[3]) * v[3] < 1e-12) {
        problem(path, "a quaternion of length 0 is no rotation");
        return false;
      }
      *static_cast<Quat*>(dst) = n == 3 ? Quat::euler(v[0], v[1], v[2]) : Quat(v[0], v[1], v[2], v[3]).normalized();
      return true;
    }
    case FieldKind::Curve:
      return decodeCurve(j, *static_cast<Curve*>(dst), path);
    case FieldKind::LayerMask:
      return decodeLayerMask(j, *static_cast<LayerMask*>(dst), path);
    case FieldKind::EntityRef:
    case FieldKind::ComponentRef: {
      if (!expect(j.is_string() || j.is_null(), j, path, "a child path")) return false;
      if (j.is_null()) return true;
      if (!localRefs) {
        problem(path, "references to entities or components exist only inside templates");
        return false;
      }
      // The route is stored with the reference because steps_ is unwound as the calls return. The
      // target cannot be looked up here, since the decoder has no entity to search.
      localRefs->push_back({steps_, &type, j.get<std::string>(), path});
      return true;
    }
    case FieldKind::TemplateRef:
    case FieldKind::AssetRef: {
      if (!expect(j.is_string() || j.is_null(), j, path, type.kind == FieldKind::AssetRef ? "an asset id" : "a template id"))
        return false;
      if (j.is_null()) return true;
      std::string id = j.get<std::string>();
      if (type.kind == FieldKind::TemplateRef) static_cast<TemplateRef*>(dst)->id = id;
      else static_cast<AssetRefBase*>(dst)->id = id;
      // Keeps the address of the reference itself, so the decoded object must not move before this
      // entry is resolved. The pointer inside the reference is not set here.
      if (globalRefs) globalRefs->push_back({dst, &type, std::move(id), file_, path});
      return true;
    }
    case FieldKind::Record: {
      const RegisteredType* rec = registry_.findType(type.cpp);
      if (!rec || rec->role != TypeRole::Record) {
        problem(path, "this field's struct type is not registered");
        return false;
      }
      return decodeFields(j, *rec, dst, path);
    }
    case FieldKind::Array:
    case FieldKind::List: {
      if (!expect(j.is_array(), j, path, "a list")) return false;
      // An array has a fixed length, so the count must match exactly; a list is resized to fit
      // instead.
      if (type.kind == FieldKind::Array && j.size() != type.fixedSize) {
        problem(path, "expected a list of " + std::to_string(type.fixedSize) + ", got a list of " +
                          std::to_string(j.size()));
        return false;
      }
      // Resizing once before the loop keeps element addresses stable, which matters because a
      // global reference queued for element 0 still points there after the later ones are decoded.
      if (type.kind == FieldKind::List) type.resize(dst, j.size());
      bool ok = true;
      for (size_t i = 0; i < j.size(); ++i) {
        steps_.push_back({nullptr, &type, i});
        // decode stands to the left of && so that the remaining elements are still read and their
        // problems reported after one has failed.
        ok = decode(j[i], *type.element, type.at(dst, i), path + "/" + std::to_string(i)) && ok;
        steps_.pop_back();
      }
      return ok;
    }
  }
  return false;
}

bool Decoder::decodeField(const Json& j, const RegisteredType&, const FieldInfo& field, void* object,
                          const std::string& path) {
  // Records the field as a step so that a reference found below it can be traced from `object`.
  // There is no return between push and pop, so the stack is balanced after a failure too.
  steps_.push_back({&field, nullptr, 0});
  bool ok = decode(j, *field.type, field.locate(object), path);
  steps_.pop_back();
  return ok;
}

// Carries on after an unknown or bad field, so one call can report several problems. Fields
// missing from the JSON keep their current values. `written` receives the fields that decoded
// fully, at this level alone: nested records do not add theirs.
bool Decoder::decodeFields(const Json& j, const RegisteredType& type, void* object, const std::string& path,
                           std::vector<const FieldInfo*>* written) {
  if (!expect(j.is_object(), j, path, "an object of fields")) return false;
  bool ok = true;
  for (auto& [name, value] : j.items()) {
    std::string fp = path + "/" + escapePointer(name);
    const FieldInfo* f = type.field(name);
    if (!f) {
      problem(fp, type.name + " has no field \"" + name + "\"");
      ok = false;
      continue;
    }
    if (decodeField(value, type, *f, object, fp)) {
      if (written) written->push_back(f);
    } else {
      ok = false;
    }
  }
  return ok;
}

namespace {

// Every number inside a value: the value itself, a vector's components, a list's numbers.
template <class F>
void forEachNumber(const ValueType& type, const void* v, const std::string& path, F f) {
  switch (type.kind) {
    case FieldKind::Int: f(double(type.getInt(v)), path); break;
    case FieldKind::Float: f(type.getFloat(v), path); break;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4: {
      const size_t n = type.kind == FieldKind::Vec2 ? 2 : type.kind == FieldKind::Vec3 ? 3 : 4;
      // Treats the vector as an array of floats, which relies on its components lying one after
      // another in the order x, y, z, w.
      const float* c = static_cast<const float*>(v);
      for (size_t i = 0; i < n; ++i) f(double(c[i]), path + "/" + std::to_string(i));
      break;
    }
    // Other kinds, such as colours, rotations and curves, contribute no numbers, so a range on
    // such a field has no effect.
    default: break;
  }
}

}  // namespace

// Visits the type's registered fields whether or not the JSON mentioned them, so default values
// are checked as well. The cast is there because locate takes a non-const pointer.
void Decoder::checkLimits(const RegisteredType& type, const void* object, const std::string& path) {
  for (const FieldInfo& f : type.fields) checkValue(*f.type, f.locate(const_cast<void*>(object)), f.limits,
                                                    path + "/" + escapePointer(f.name));
}

void Decoder::checkValue(const ValueType& type, const void* v, const FieldLimits& limits, const std::string& path) {
  if (type.kind == FieldKind::Record) {
    // A record is checked against the limits of its own fields; those passed in from the outer
    // field are not applied to it.
    if (const RegisteredType* rec = registry_.findType(type.cpp)) checkLimits(*rec, v, path);
    return;
  }
  if (type.kind == FieldKind::Array || type.kind == FieldKind::List) {
    const size_t n = type.size(v);
    if (n < limits.minCount)
      problem(path, "needs at least " + std::to_string(limits.minCount) + (limits.minCount == 1 ? " entry" : " entries") +
                        ", has " + std::to_string(n));
    // The elements get the same limits as the list, so a range applies to the numbers inside it
    // and a minimum count also applies to lists nested in it. This runs even when the list is too
    // short.
    for (size_t i = 0; i < n; ++i)
      checkValue(*type.element, type.at(const_cast<void*>(v), i), limits, path + "/" + std::to_string(i));
    return;
  }
  if (!limits.hasRange()) return;
  forEachNumber(type, v, path, [&](double x, const std::string& at) {
    if (!limits.accepts(x)) problem(at, numberText(x) + " is out of range (" + limits.rangeText() + ")");
  });
}

namespace {
// Climbs from `e` to `root`, putting each name in front. For a wheel under an axle under the root,
// the path grows from "wheel" to "axle/wheel" and is returned on reaching the root. The root
// itself gives "". If the climb ends without meeting `root`, the entity's bare name is returned.
Json entityJson(const Entity* e, const Entity* root) {
  if (!e) return nullptr;
  std::string path;
  for (const Entity* cur = e; cur; cur = cur->parent()) {
    if (cur == root) return path;
    path = path.empty() ? cur->name() : cur->name() + "/" + path;
  }
  return e->name();
}
}  // namespace

// Turns the value at `src` into JSON, with `src` pointing to the type that `type` describes.
// `root` is passed down unchanged, so references nested in records and lists are written relative
// to the same entity.
Json encode(const ContentRegistry& registry, const LayerNames& layers, const ValueType& type, const void* src,
            const Entity* root) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(src);
    case FieldKind::Int: return type.getInt(src);
    case FieldKind::Float: return type.getFloat(src);
    case FieldKind::String: return *static_cast<const std::string*>(src);
    case FieldKind::Enum: {
      int64_t v = type.getInt(src);
      if (const EnumType* e = registry.findEnum(type.cpp))
        if (const auto* m = e->byValue(v)) return m->first;
      // A value without a registered name is written as its number, so it is not lost from the
      // output.
      return v;
    }
    case FieldKind::Vec2: {
      auto& v = *static_cast<const Vec2*>(src);
      return Json::array({v.x, v.y});
    }
    case FieldKind::Vec3: {
      auto& v = *static_cast<const Vec3*>(src);
      return Json::array({v.x, v.y, v.z});
    }
    case FieldKind::Vec4: {
      auto& v = *static_cast<const Vec4*>(src);
      return Json::array({v.x, v.y, v.z, v.w});
    }
    case FieldKind::Color: {
      auto& c = *static_cast<const Color*>(src);
      return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Quat: {
      // Written as three angles; the decoder tells them from a quaternion by the count of three.
      Vec3 e = static_cast<const Quat*>(src)->eulerAngles();
      return Json::array({e.x, e.y, e.z});
    }
    case FieldKind::Curve: {
      // Keys are written out in full as [time, value, in, out], a form decodeCurve reads. A curve
      // authored as "smooth" or "linear" therefore comes back as explicit keys.
      Json keys = Json::array();
      for (const Keyframe& k : static_cast<const Curve*>(src)->keys())
        keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
      return keys;
    }
    case FieldKind::LayerMask: {
      Json names = Json::array();
      uint32_t bits = static_cast<const LayerMask*>(src)->bits;
      for (int i = 0; i < kLayerCount; ++i)
        if (bits & (1u << i)) {
          // A layer without a name is written as its index, which decodeLayerMask accepts
          // alongside names.
          if (layers.names[i].empty()) names.push_back(i);
          else names.push_back(layers.names[i]);
        }
      return names;
    }
    case FieldKind::EntityRef: {
      return entityJson(static_cast<const Ref<Entity>*>(src)->get(), root);
    }
    case FieldKind::ComponentRef: {
      Component* c = type.getComponent(src);
      return entityJson(c ? &c->entity() : nullptr, root);
    }
    case FieldKind::TemplateRef: {
      auto& r = *static_cast<const TemplateRef*>(src);
      // An empty id means that nothing was authored, which is written as null.
      return r.id.empty() ? Json(nullptr) : Json(r.id);
    }
    case FieldKind::AssetRef: {
      auto& r = *static_cast<const AssetRefBase*>(src);
      return r.id.empty() ? Json(nullptr) : Json(r.id);
    }
    case FieldKind::Record: {
      // If the record type is not registered, the object stays empty.
      Json obj = Json::object();
      if (const RegisteredType* rec = registry.findType(type.cpp))
        for (const FieldInfo& f : rec->fields)
          obj[f.name] = encode(registry, layers, *f.type, f.locate(const_cast<void*>(src)), root);
      return obj;
    }
    case FieldKind::Array:
    case FieldKind::List: {
      Json list = Json::array();
      size_t n = type.size(src);
      for (size_t i = 0; i < n; ++i) list.push_back(encode(registry, layers, *type.element, type.at(const_cast<void*>(src), i), root));
      return list;
    }
  }
  return nullptr;
}

}  // namespace ab::content_json
