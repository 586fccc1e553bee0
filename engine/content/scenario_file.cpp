// Reads a scenario file and checks every name in it against the loaded content.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/content_file.hpp"
#include "engine/content/field_access.hpp"
#include "engine/content/field_value_impl.hpp"
#include "engine/content/json_codec.hpp"
#include "engine/content/scenario.hpp"

namespace ab {

using content_json::Json;

namespace {

// A field that is resolved by name here instead of through the content registry, so its target
// keeps a null type and info.
struct BuiltinField {
  const char* component;
  const char* field;
  FieldKind kind;  // how a written value is checked
  bool writable;
};

constexpr BuiltinField kBuiltins[] = {
    {"Transform", "position", FieldKind::Vec3, true},
    {"Transform", "localPosition", FieldKind::Vec3, true},
    {"Transform", "rotation", FieldKind::Quat, true},
    {"Transform", "forward", FieldKind::Vec3, false},
    {"Entity", "active", FieldKind::Bool, true},
    {"Entity", "name", FieldKind::String, false},
    {"Entity", "tag", FieldKind::String, false},
    {"Entity", "layer", FieldKind::Int, false},
    {"Body", "velocity", FieldKind::Vec3, true},
    {"Body", "angularVelocity", FieldKind::Vec3, true},
    {"Body", "speed", FieldKind::Float, false},
};

// The result points into the constant table, so it stays valid for good. nullptr means that this
// pair of names is not in the table.
const BuiltinField* findBuiltin(std::string_view component, std::string_view field) {
  for (const BuiltinField& b : kBuiltins)
    if (component == b.component && field == b.field) return &b;
  return nullptr;
}

// Must name the same components as kBuiltins. One that is only in the table would be looked up in
// the registry instead, and one that is only here would have each of its fields refused.
bool isBuiltinComponent(std::string_view component) {
  return component == "Transform" || component == "Entity" || component == "Body";
}

// Strings take the default branch. A new kind in kBuiltins needs a case here and in decodeScratch,
// or its values would be checked as strings.
const ValueType& builtinType(FieldKind kind) {
  switch (kind) {
    case FieldKind::Vec3: return content_detail::valueTypeOf<Vec3>();
    case FieldKind::Quat: return content_detail::valueTypeOf<Quat>();
    case FieldKind::Bool: return content_detail::valueTypeOf<bool>();
    case FieldKind::Int: return content_detail::valueTypeOf<int>();
    case FieldKind::Float: return content_detail::valueTypeOf<float>();
    default: return content_detail::valueTypeOf<std::string>();
  }
}

// Follows the path one name at a time from `node` down. An empty path is the node itself and
// counts as found. Empty parts are skipped, so "axle//wheel" finds the same child as "axle/wheel".
bool hasChild(const TemplateNode& node, std::string_view path) {
  const TemplateNode* n = &node;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // The npos test ends the loop. npos + 1 wraps to 0, so without it the last part would be cut
    // out again and again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    auto it = std::find_if(n->children.begin(), n->children.end(), [&](const TemplateNode& c) { return c.name == part; });
    if (it == n->children.end()) return false;
    n = &*it;
  }
  return true;
}

// Reads one scenario. Problems are appended to out_ and reading goes on where it can, so one pass
// reports as many as possible; an entry with a problem is mostly left out of the result. The
// caller has to look at `out` to know whether the scenario is complete. Content and `out` are held
// by reference and must outlive the parser, and the content must outlive the Scenario too, which
// points to its templates and types.
class ScenarioParser {
 public:
  ScenarioParser(const Content& content, std::string file, ContentProblems& out)
      : content_(content), file_(std::move(file)), out_(out) {}

  // Text that does not parse, or whose top level is not an object, gives a Scenario with defaults
  // and only `file` set. A bad value for a single key leaves that key's default in place.
  Scenario parse(const std::string& text) {
    Scenario s;
    s.file = file_;
    Json doc;
    std::vector<content_json::JsonProblem> bad;
    if (!content_json::parseDocument(text, doc, bad)) {
      for (auto& b : bad) problem(b.path, std::move(b.message));
      return s;
    }
    if (!doc.is_object()) {
      problem("", "a scenario is an object");
      return s;
    }
    for (auto& [key, value] : doc.items()) {
      std::string kp = "/" + content_json::escapePointer(key);
      if (key == "scenario" || key == "name") {
        if (value.is_string()) s.name = value.get<std::string>();
        else problem(kp, "expected a string");
      } else if (key == "map") {
        readMap(value, kp, s);
      } else if (key == "ground") {
        if (value.is_boolean()) s.ground = value.get<bool>();
        else problem(kp, "expected true or false");
      } else if (key == "seed") {
        // Only an integer without a sign passes: 3 does, -3 and 3.0 do not.
        if (value.is_number_unsigned()) s.seed = value.get<uint64_t>();
        else problem(kp, "expected a whole number 0 or more");
      } else if (key == "seconds") {
        // Both ends are allowed, so 0 and 86400 pass. Otherwise the default length stays.
        if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= kMaxScenarioSeconds)
          s.seconds = value.get<double>();
        else
          problem(kp, "expected a number of seconds 0.." + std::to_string(int64_t(kMaxScenarioSeconds)));
      } else if (key == "entities") {
        readEntities(value, kp, s);
      } else if (key == "timeline") {
        // after the entities, whatever the key order
      } else if (key == "report" || key == "expect") {
        // likewise
      } else {
        problem(kp, "unknown key \"" + key + "\" (scenario, map, ground, seed, seconds, entities, timeline, report, expect)");
      }
    }
    // The order matters. All three look up entity ids, so the entities must be complete by now.
    // "expect" comes after "report" because it adds only the fields and times that are not listed
    // yet; read first, it would leave them to be added a second time by "report".
    if (doc.contains("timeline")) readTimeline(doc["timeline"], "/timeline", s);
    if (doc.contains("report")) readReport(doc["report"], "/report", s);
    if (doc.contains("expect")) readExpect(doc["expect"], "/expect", s);
    if (s.name.empty()) s.name = file_;
    return s;
  }

 private:
  void problem(const std::string& path, std::string message) { out_.push_back({file_, path, std::move(message)}); }

  // An unknown id is reported but still stored in s.map, so a map that is not empty does not prove
  // that the template exists.
  void readMap(const Json& value, const std::string& path, Scenario& s) {
    if (!value.is_string()) return problem(path, "expected a map template id");
    s.map = value.get<std::string>();
    if (!content_.findTemplate(s.map)) problem(path, "no template \"" + s.map + "\"");
  }

  // Checks a value by decoding it into a throwaway variable of the right type. Only the result and
  // the reported problems matter; the caller keeps the value itself as a FieldValue.
  bool decodeScratch(const Json& value, const ValueType& type, const std::string& path) {
    struct {
      Vec3 v3;
      Quat q;
      bool b = false;
      int i = 0;
      float f = 0;
      std::string s;
    } scratch;
    // The decoder writes through an untyped pointer, so the variable picked here must match the
    // type from builtinType. The string is the start value because it is also the default there.
    void* dst = &scratch.s;
    switch (type.kind) {
      case FieldKind::Vec3: dst = &scratch.v3; break;
      case FieldKind::Quat: dst = &scratch.q; break;
      case FieldKind::Bool: dst = &scratch.b; break;
      case FieldKind::Int: dst = &scratch.i; break;
      case FieldKind::Float: dst = &scratch.f; break;
      default: break;
    }
    content_json::Decoder dec(content_.registry(), content_.layers(), out_, file_);
    return dec.decode(value, type, dst, path);
  }

  // The pointer is good only until s.entities grows, since adding an entity may move the others.
  const ScenarioEntity* findEntity(const Scenario& s, const std::string& id) const {
    for (const ScenarioEntity& e : s.entities)
      if (e.id == id) return &e;
    return nullptr;
  }

  // "id[/child].rest": checks the entity and child; returns false after reporting.
  bool splitEntity(const Scenario& s, const std::string& text, const std::string& path, ScenarioTarget& t,
                   std::string& rest, bool needRest) {
    // Set before anything can fail, because readField quotes t.text in its messages.
    t.text = text;
    t.jsonPath = path;
    // The first dot ends the entity part. "car/axle/wheel.Body.speed" gives the head
    // "car/axle/wheel" and the rest "Body.speed". Without a dot, the whole text is the head and
    // the rest is empty.
    size_t dot = text.find('.');
    std::string head = text.substr(0, dot);
    rest = dot == std::string::npos ? "" : text.substr(dot + 1);
    // The first slash ends the id, and later ones belong to the child path: "car/axle/wheel"
    // becomes entity "car" and child "axle/wheel".
    size_t slash = head.find('/');
    t.entity = head.substr(0, slash);
    t.child = slash == std::string::npos ? "" : head.substr(slash + 1);
    // Catches both "car" and "car." when something has to follow the entity.
    if (needRest && rest.empty()) {
      problem(path, "expected \"entity.Component.field\", got \"" + text + "\"");
      return false;
    }
    const ScenarioEntity* e = findEntity(s, t.entity);
    if (!e) {
      problem(path, "no entity \"" + t.entity + "\" in this scenario");
      return false;
    }
    if (e->tmpl && !hasChild(e->tmpl->root, t.child)) {
      problem(path, "no child \"" + t.child + "\" in template \"" + e->tmpl->id + "\"");
      return false;
    }
    return true;
  }

  // "Component.field" after the entity part.
  bool readField(const std::string& rest, const std::string& path, ScenarioTarget& t) {
    // Again only the first dot splits. "Body.velocity.x" asks Body for a field "velocity.x", which
    // is refused because the table has no such name.
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
      problem(path, "expected \"entity.Component.field\", got \"" + t.text + "\"");
      return false;
    }
    t.component = rest.substr(0, dot);
    t.field = rest.substr(dot + 1);
    // Built-in names are tried first, so a registered component with one of these names is not
    // reached. t.type stays null, which is how checkValue tells the two cases apart.
    if (isBuiltinComponent(t.component)) {
      if (findBuiltin(t.component, t.field)) return true;
      problem(path, t.component + " has no field \"" + t.field + "\"");
      return false;
    }
    t.type = content_.registry().findComponent(t.component);
    if (!t.type) {
      problem(path, "unknown component type \"" + t.component + "\"");
      return false;
    }
    t.info = t.type->field(t.field);
    if (!t.info) {
      problem(path, t.component + " has no field \"" + t.field + "\"");
      return false;
    }
    return true;
  }

  // On false the problem is already reported and `t` may be half filled, so callers must drop it.
  bool readTarget(const Scenario& s, const Json& j, const std::string& path, ScenarioTarget& t) {
    if (!j.is_string()) {
      problem(path, "expected \"entity.Component.field\"");
      return false;
    }
    std::string rest;
    return splitEntity(s, j.get<std::string>(), path, t, rest, true) && readField(rest, path, t);
  }

  // Needs a target that readField has accepted. A null type then means that the field is in
  // kBuiltins, which is why `b` is used without a null test.
  bool checkValue(const ScenarioTarget& t, const Json& value, const std::string& path, bool writing) {
    if (!t.type) {
      const BuiltinField* b = findBuiltin(t.component, t.field);
      if (writing && !b->writable) {
        problem(path, t.component + "." + t.field + " can be read, not written");
        return false;
      }
      return decodeScratch(value, builtinType(b->kind), path);
    }
    return checkFieldValue(content_, *t.type, *t.info, toFieldValue(value), file_, path, out_);
  }

  // An entity with a bad id, template, placement or key is dropped whole, so later references to
  // its id are reported as unknown too.
  void readEntities(const Json& list, const std::string& path, Scenario& s) {
    if (!list.is_array()) return problem(path, "expected a list of entities");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string ep = path + "/" + std::to_string(i);
      if (!j.is_object()) {
        problem(ep, "expected an entity {\"id\": ..., \"template\": ...}");
        continue;
      }
      ScenarioEntity e;
      e.jsonPath = ep;
      bool ok = true;
      // splitEntity cuts at '.' and '/', so an id containing either could not be referred to. The
      // tests run left to right: the key must be there before it is read, and be a string before
      // it is taken as one.
      if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty() ||
          j["id"].get<std::string>().find_first_of("./") != std::string::npos) {
        problem(ep + "/id", "an entity needs an \"id\" without '.' or '/'");
        ok = false;
      } else {
        e.id = j["id"].get<std::string>();
        // Compares with the entities accepted so far; one that was dropped does not reserve its
        // id.
        if (findEntity(s, e.id)) {
          problem(ep + "/id", "duplicate entity id \"" + e.id + "\"");
          ok = false;
        }
      }
      if (!j.contains("template") || !j["template"].is_string()) {
        problem(ep + "/template", "an entity needs a \"template\" id");
        ok = false;
      } else if (!(e.tmpl = content_.findTemplate(j["template"].get<std::string>()))) {
        problem(ep + "/template", "no template \"" + j["template"].get<std::string>() + "\"");
        ok = false;
      }
      content_json::Decoder dec(content_.registry(), content_.layers(), out_, file_);
      // The keys skipped here are handled elsewhere: id and template above, and fields once the
      // entity is stored.
      for (auto& [key, value] : j.items()) {
        std::string kp = ep + "/" + content_json::escapePointer(key);
        if (key == "id" || key == "template" || key == "fields") continue;
        // decode stands before `&& ok` on purpose. The other way round, an earlier problem would
        // skip the call, and mistakes in this value would go unreported.
        if (key == "position") ok = dec.decode(value, content_detail::valueTypeOf<Vec3>(), &e.position, kp) && ok;
        else if (key == "rotation") ok = dec.decode(value, content_detail::valueTypeOf<Quat>(), &e.rotation, kp) && ok;
        else if (key == "velocity") {
          e.hasVelocity = dec.decode(value, content_detail::valueTypeOf<Vec3>(), &e.velocity, kp);
          ok = e.hasVelocity && ok;
        } else {
          problem(kp, "unknown key \"" + key + "\" (id, template, position, rotation, velocity, fields)");
          ok = false;
        }
      }
      if (!ok) continue;
      // Stored before its fields are read, because splitEntity finds the entity by id in
      // s.entities. The reference to back() holds during the call, as readEntityFields adds no
      // entities.
      s.entities.push_back(e);
      if (j.contains("fields")) readEntityFields(j["fields"], ep + "/fields", s, s.entities.back());
    }
  }

  // A bad field is reported and left out by itself; the entity and its other fields stay.
  void readEntityFields(const Json& fields, const std::string& path, Scenario& s, ScenarioEntity& e) {
    if (!fields.is_object()) return problem(path, "expected {\"Component.field\": value, ...}");
    for (auto& [key, value] : fields.items()) {
      std::string kp = path + "/" + content_json::escapePointer(key);
      // "Component.field" or "child/path.Component.field", relative to this entity.
      bool hasChild = std::count(key.begin(), key.end(), '.') >= 2;
      // Puts the id in front, so that the normal target parsing can be used. For the entity "car",
      // "Body.velocity" becomes "car.Body.velocity" and "wheel.Body.velocity" becomes
      // "car/wheel.Body.velocity".
      std::string full = hasChild ? e.id + "/" + key : e.id + "." + key;
      ScenarioTarget t;
      std::string rest;
      if (!splitEntity(s, full, kp, t, rest, true) || !readField(rest, kp, t) || !checkValue(t, value, kp, true)) continue;
      // Back to the key as written; the longer form was needed only to resolve it and for
      // messages.
      t.text = key;
      e.fields.emplace_back(t, toFieldValue(value));
    }
  }

  void readTimeline(const Json& list, const std::string& path, Scenario& s) {
    if (!list.is_array()) return problem(path, "expected a list of actions");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string ap = path + "/" + std::to_string(i);
      if (!j.is_object()) {
        problem(ap, "expected an action {\"at\": seconds, ...}");
        continue;
      }
      ScenarioAction a;
      // Uses the position in the file. Sorting moves the action later, but its path still points
      // to the right entry.
      a.jsonPath = ap;
      if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0) {
        problem(ap + "/at", "an action needs \"at\": seconds 0 or more");
        continue;
      }
      a.at = j["at"].get<double>();
      if (readAction(s, j, ap, a)) s.timeline.push_back(std::move(a));
    }
    // The sort must be stable, so that actions due at the same time keep their written order.
    // Entries at 2, 1 and 2 seconds end up as the second, the first and the third.
    std::stable_sort(s.timeline.begin(), s.timeline.end(),
                     [](const ScenarioAction& x, const ScenarioAction& y) { return x.at < y.at; });
  }

  // Fills `a` from one entry. The verb is the key that is present, and its value is the argument.
  // Returns false once a problem is reported, and readTimeline then leaves the entry out.
  bool readAction(const Scenario& s, const Json& j, const std::string& ap, ScenarioAction& a) {
    static const char* kVerbs[] = {"set", "call", "send", "destroy", "press", "release", "tap",
                                   "mouseMove", "mouseMotion", "click", "buttonDown", "buttonUp"};
    const char* verb = nullptr;
    for (const char* v : kVerbs)
      if (j.contains(v)) {
        // Goes on after the first match to catch entries with two verbs, whose order would be
        // unclear.
        if (verb) {
          problem(ap, std::string("one action per entry: both \"") + verb + "\" and \"" + v + "\"");
          return false;
        }
        verb = v;
      }
    if (!verb) {
      problem(ap, "expected one of set, call, send, destroy, press, release, tap, mouseMove, mouseMotion, click, "
                  "buttonDown, buttonUp");
      return false;
    }
    std::string v = verb;
    std::string vp = ap + "/" + v;
    const Json& arg = j[v];
    // "value" is allowed only beside "set" and "button" only beside "click". Anything else is
    // refused, so a misspelled key is not silently ignored.
    for (auto& [key, value] : j.items())
      if (key != "at" && key != v && !(v == "set" && key == "value") && !(v == "click" && key == "button")) {
        problem(ap + "/" + content_json::escapePointer(key), "unknown key \"" + key + "\" in a \"" + v + "\" action");
        return false;
      }
    if (v == "set") {
      a.kind = ScenarioActionKind::Set;
      if (!readTarget(s, arg, vp, a.target)) return false;
      if (!j.contains("value")) {
        problem(ap, "a \"set\" action needs a \"value\"");
        return false;
      }
      // Checked here, before the run, so that a wrong type or a read-only field such as Body.speed
      // is reported with its place in the file.
      if (!checkValue(a.target, j["value"], ap + "/value", true)) return false;
      a.value = toFieldValue(j["value"]);
      return true;
    }
    if (v == "call" || v == "send" || v == "destroy") {
      a.kind = v == "call" ? ScenarioActionKind::Call : v == "send" ? ScenarioActionKind::Send : ScenarioActionKind::Destroy;
      if (!arg.is_string()) {
        problem(vp, v == "destroy" ? "expected an entity id" : "expected \"entity.Name\"");
        return false;
      }
      std::string rest;
      // Call and send need a name after the entity, as in "door.Open". Destroy must have none,
      // which is tested next, since splitEntity accepts a rest it does not require.
      if (!splitEntity(s, arg.get<std::string>(), vp, a.target, rest, v != "destroy")) return false;
      if (v == "destroy" && !rest.empty()) {
        problem(vp, "expected an entity id, got \"" + arg.get<std::string>() + "\"");
        return false;
      }
      // Everything after the first dot, taken as written and not looked up here. It is empty for
      // destroy.
      a.name = rest;
      return true;
    }
    a.kind = ScenarioActionKind::Input;
    using K = ScenarioInput::Kind;
    if (v == "press" || v == "release" || v == "tap") {
      a.input.kind = v == "press" ? K::Press : v == "release" ? K::Release : K::Tap;
      if (!arg.is_string()) {
        problem(vp, "expected a key name");
        return false;
      }
      a.input.key = arg.get<std::string>();
      return true;
    }
    if (v == "buttonDown" || v == "buttonUp") {
      a.input.kind = v == "buttonDown" ? K::ButtonDown : K::ButtonUp;
      // The integer test comes first, because reading a string or a list as an int would throw.
      if (!arg.is_number_integer() || arg.get<int>() < 0 || arg.get<int>() > 2) {
        problem(vp, "expected a mouse button 0, 1 or 2");
        return false;
      }
      a.input.button = arg.get<int>();
      return true;
    }
    // The other verbs have returned by now, so only the three with a position or motion remain.
    // Each takes a Vec2.
    a.input.kind = v == "mouseMove" ? K::MouseMove : v == "mouseMotion" ? K::MouseMotion : K::Click;
    content_json::Decoder dec(content_.registry(), content_.layers(), out_, file_);
    if (!dec.decode(arg, content_detail::valueTypeOf<Vec2>(), &a.input.vector, vp)) return false;
    // Only a click can get here with this key, as the key check above refuses it elsewhere.
    // Without it, button 0 is used.
    if (j.contains("button")) {
      if (!j["button"].is_number_integer() || j["button"].get<int>() < 0 || j["button"].get<int>() > 2) {
        problem(ap + "/button", "expected a mouse button 0, 1 or 2");
        return false;
      }
      a.input.button = j["button"].get<int>();
    }
    return true;
  }

  // Bad times and fields are reported one by one under their own index, and the good ones beside
  // them are kept.
  void readReport(const Json& r, const std::string& path, Scenario& s) {
    if (!r.is_object()) return problem(path, "expected {\"at\": [seconds...], \"fields\": [\"entity.Component.field\"...]}");
    for (auto& [key, value] : r.items()) {
      std::string kp = path + "/" + content_json::escapePointer(key);
      if (key == "at") {
        if (!value.is_array()) {
          problem(kp, "expected a list of seconds");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) {
          // Repeated times are not merged: [1, 1] stays two entries.
          if (value[i].is_number() && value[i].get<double>() >= 0) s.sampleTimes.push_back(value[i].get<double>());
          else problem(kp + "/" + std::to_string(i), "expected seconds 0 or more");
        }
        std::sort(s.sampleTimes.begin(), s.sampleTimes.end());
      } else if (key == "fields") {
        if (!value.is_array()) {
          problem(kp, "expected a list of \"entity.Component.field\"");
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) {
          ScenarioTarget t;
          if (readTarget(s, value[i], kp + "/" + std::to_string(i), t)) s.reportFields.push_back(t);
        }
      } else {
        problem(kp, "unknown key \"" + key + "\" (at, fields)");
      }
    }
  }

  // An expectation with any problem is dropped whole, and its field and time are then not added to
  // what is sampled.
  void readExpect(const Json& list, const std::string& path, Scenario& s) {
    if (!list.is_array()) return problem(path, "expected a list of expectations");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& j = list[i];
      std::string ep = path + "/" + std::to_string(i);
      if (!j.is_object()) {
        problem(ep, "expected {\"field\": ..., \"equals\": ...} or {\"exists\": id, \"equals\": true}");
        continue;
      }
      ScenarioExpectation x;
      x.jsonPath = ep;
      bool ok = true;
      for (auto& [key, value] : j.items()) {
        std::string kp = ep + "/" + content_json::escapePointer(key);
        if (key == "field") {
          x.kind = ScenarioExpectation::Kind::Field;
          ok = readTarget(s, value, kp, x.target) && ok;
        } else if (key == "exists") {
          x.kind = ScenarioExpectation::Kind::Exists;
          if (!value.is_string() || !findEntity(s, value.get<std::string>())) {
            problem(kp, "expected the id of an entity of this scenario");
            ok = false;
          } else {
            x.entity = value.get<std::string>();
          }
        } else if (key == "at") {
          // The text "end" needs no action, since atEnd is true by default. Other text and
          // negative numbers are refused.
          if (value.is_number() && value.get<double>() >= 0) {
            x.atEnd = false;
            x.at = value.get<double>();
          } else if (!(value.is_string() && value.get<std::string>() == "end")) {
            problem(kp, "expected seconds or \"end\"");
            ok = false;
          }
        } else if (key == "equals") {
          x.hasEquals = true;
          x.equals = toFieldValue(value);
        } else if (key == "within" || key == "above" || key == "below") {
          if (!value.is_number()) {
            problem(kp, "expected a number");
            ok = false;
            // Moves on to the next key, so that other mistakes in the same entry are reported as
            // well.
            continue;
          }
          double v = value.get<double>();
          if (key == "within") x.within = v;
          else if (key == "above") x.hasAbove = true, x.above = v;
          else x.hasBelow = true, x.below = v;
        } else {
          problem(kp, "unknown key \"" + key + "\" (field, exists, at, equals, within, above, below)");
          ok = false;
        }
      }
      // Reported against the entry itself, as there is no key to point to.
      if (!j.contains("field") && !j.contains("exists")) {
        problem(ep, "an expectation names a \"field\" or an entity that \"exists\"");
        ok = false;
      }
      if (!ok) continue;
      // A field can only be compared if the run sampled it, so its target and time are added here.
      // "exists" needs neither, because it is judged from the entity states.
      if (x.kind == ScenarioExpectation::Kind::Field) {
        // Compared by text because that is the name under which a sample's values are looked up.
        bool listed = std::any_of(s.reportFields.begin(), s.reportFields.end(),
                                  [&](const ScenarioTarget& t) { return t.text == x.target.text; });
        if (!listed) s.reportFields.push_back(x.target);
        // Times are compared exactly: 0.5 in both "report" and "expect" is sampled once, while 0.5
        // and 0.5001 are two samples.
        if (!x.atEnd && std::find(s.sampleTimes.begin(), s.sampleTimes.end(), x.at) == s.sampleTimes.end()) {
          s.sampleTimes.push_back(x.at);
          // Sorted again after each addition to keep the times ascending, as readReport left them.
          std::sort(s.sampleTimes.begin(), s.sampleTimes.end());
        }
      }
      s.expectations.push_back(std::move(x));
    }
  }

  const Content& content_;
  std::string file_;
  ContentProblems& out_;
};

}  // namespace

Scenario parseScenario(const Content& content, const std::string& file, const std::string& text, ContentProblems& out) {
  return ScenarioParser(content, file, out).parse(text);
}

// If the file can't be read, the reason goes to `out` with an empty JSON path, and the result is a
// default Scenario with just its file name set.
Scenario loadScenarioFile(const Content& content, const std::string& path, ContentProblems& out) {
  std::string text;
  // readContentFile returns the reason for a failure, so an empty string means that `text` has
  // been filled.
  if (std::string why = readContentFile(path, text); !why.empty()) {
    out.push_back({path, "", std::move(why)});
    Scenario s;
    s.file = path;
    return s;
  }
  return parseScenario(content, path, text, out);
}

}  // namespace ab
