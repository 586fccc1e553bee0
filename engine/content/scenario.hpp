#pragma once
// A scripted situation played headless: what to build, what happens when, what to report.
// Read from JSON and checked against the loaded content; the runner is in engine/app.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/content/field_value.hpp"

namespace ab {

// "id.Component.field", or "id/child/path.Component.field" for an entity inside the instance.
// Besides registered components, "Transform" (position, localPosition, rotation, forward) and
// "Entity" (active, name, tag, layer) are always there; "Body" (velocity, speed, angularVelocity)
// where the physics module is built.
struct ScenarioTarget {
  std::string text;      // as written
  std::string entity;    // scenario entity id
  std::string child;     // child path inside it, "" for the instance root
  std::string component;
  std::string field;
  const RegisteredType* type = nullptr;  // nullptr for the built-in Transform, Entity and Body
  const FieldInfo* info = nullptr;
  std::string jsonPath;
};

struct ScenarioEntity {
  std::string id;  // also the instance's name
  const Template* tmpl = nullptr;
  Vec3 position;
  Quat rotation;
  bool hasVelocity = false;
  Vec3 velocity;  // m/s, world
  std::vector<std::pair<ScenarioTarget, FieldValue>> fields;
  std::string jsonPath;
};

enum class ScenarioActionKind { Set, Call, Send, Destroy, Input };

// Injected input, applied before the step it is due in.
struct ScenarioInput {
  enum class Kind { Press, Release, Tap, MouseMove, MouseMotion, Click, ButtonDown, ButtonUp };
  Kind kind = Kind::Press;
  std::string key;  // Press, Release, Tap
  Vec2 vector;      // MouseMove (px), MouseMotion (px), Click (px)
  int button = 0;   // ButtonDown, ButtonUp, Click
};

struct ScenarioAction {
  double at = 0;  // s of scene time
  ScenarioActionKind kind = ScenarioActionKind::Set;
  ScenarioTarget target;  // Set: the field; Call, Send, Destroy: entity (and child) only
  std::string name;       // Call and Send
  FieldValue value;       // Set
  ScenarioInput input;
  std::string jsonPath;
};

// What a scenario says should come out: a field's value at a time (or at the end), or whether an
// entity still exists at the end. The times and fields are sampled without being listed in "report".
struct ScenarioExpectation {
  enum class Kind { Field, Exists };
  Kind kind = Kind::Field;
  bool atEnd = true;
  double at = 0;  // s, when not at the end
  ScenarioTarget target;  // Field
  std::string entity;     // Exists
  bool hasEquals = false;
  FieldValue equals;      // numbers and lists of numbers compare within `within`
  double within = 1e-6;
  bool hasAbove = false, hasBelow = false;
  double above = 0, below = 0;
  std::string jsonPath;
};

// The longest a scenario plays, s of scene time (4.3 million steps): a day, not forever.
inline constexpr double kMaxScenarioSeconds = 86400;

struct Scenario {
  std::string file;
  std::string name;
  std::string map;        // template id of the world, "" for an empty world
  bool ground = true;     // flat ground on layer "Default" when there is no map
  uint64_t seed = 1;
  double seconds = 10;    // s of scene time
  std::vector<ScenarioEntity> entities;
  std::vector<ScenarioAction> timeline;  // in time order, then as written
  std::vector<double> sampleTimes;       // s, ascending
  std::vector<ScenarioTarget> reportFields;
  std::vector<ScenarioExpectation> expectations;
};

// Problems go to `out` as file:json/path: message, with `file` as given.
Scenario parseScenario(const Content& content, const std::string& file, const std::string& text, ContentProblems& out);
Scenario loadScenarioFile(const Content& content, const std::string& path, ContentProblems& out);

struct ScenarioReport;
// Each unmet expectation as "file:/expect/i: message".
std::vector<std::string> checkExpectations(const Scenario& scenario, const ScenarioReport& report);

struct ScenarioSample {
  double at = 0;  // s, the time asked for
  double t = 0;   // s, the scene time of the step it was taken after
  std::vector<std::pair<std::string, FieldValue>> values;  // by target text
  FieldValue value(const std::string& target) const;
};

struct ScenarioEntityState {
  std::string id;
  bool exists = true;
  double destroyedAt = -1;  // s, when it was seen gone
};

struct ScenarioReport {
  std::string scenario;
  double seconds = 0;
  int64_t steps = 0;
  uint64_t seed = 1;
  std::vector<ScenarioSample> samples;  // at the asked times
  ScenarioSample end;
  std::vector<ScenarioEntityState> entities;
  ContentProblems problems;

  // The first sample taken at or after t (nullptr if none).
  const ScenarioSample* sampleAt(double t) const;
  const ScenarioEntityState* entity(const std::string& id) const;
  std::string toJson() const;
  std::string toText() const;
};

}  // namespace ab
