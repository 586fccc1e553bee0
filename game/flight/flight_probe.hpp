#pragma once
// Flies one aircraft over the flat test field, headless, with its inputs held: the flight command,
// the scenario tests and the benchmarks all start their flights here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"
#include "game/flight/nfm.hpp"

namespace ab {
class Content;
class Engine;
class Entity;
class Rigidbody;
struct Template;
}  // namespace ab

// An air start begins with the engine spooled to the throttle and flaps and gear where commanded;
// a ground start stands with the gear down. Set the inputs before start().
struct ProbeStart {
  float alt = 3000;       // m, air start
  float speed = 250;      // m/s, air start, level along the heading
  float heading = 0;      // deg, 0 along +z
  float pitch = 0;        // deg, nose above the flight path at the air start
  bool onGround = false;  // standing still at the runway threshold instead, facing down the runway
};

// What the probe writes into the flight model before every fixed step.
struct ProbeInputs {
  ab::Vec3 stick;         // pitch (+ nose up), yaw (+ nose left), roll (+ right), -1..1
  float throttle = 0;
  float flap = 0;
  bool gear = false;
  NFM::TrimMode trim = NFM::TrimMode::nonTrim;
  // False when something on the aircraft (its controller) writes the stick and trim itself.
  bool holdStick = true;
};

struct FlightSample {
  float t = 0;            // s since the start
  ab::Vec3 position;      // m
  ab::Vec3 velocity;      // m/s
  float speed = 0;        // m/s
  float ias = 0;          // m/s
  float mach = 0;
  ab::Vec3 gForce;        // g, body axes
  float aoa = 0;          // deg
  float engine = 0;       // spool 0..1
  float throttle = 0;
  float flap = 0;         // position 0..1
  float gear = 0;         // position 0..1
  NFM::FlightModelState state = NFM::FlightModelState::OnAir;
};

const char* flightStateName(NFM::FlightModelState s);

class FlightProbe {
 public:
  static constexpr const char* kFieldId = "maps/flat_field";
  static constexpr const char* kAircraftFolder = "aircraft/";
  static constexpr float kRunwayLineUp = 30;  // m past the threshold where a ground start stands

  // Flies with content already read (with at least the engine's and the flight folder's fields).
  explicit FlightProbe(std::shared_ptr<const ab::Content> content);
  ~FlightProbe();
  // Reads the content folder with the engine's and the flight folder's fields. On failure returns
  // nullptr and `error` lists what keeps the probe from flying.
  static std::unique_ptr<FlightProbe> load(const std::string& contentDir, std::string& error);
  // Empty when `content` has everything the probe flies with; otherwise the problems, one a line.
  static std::string flightProblems(const ab::Content& content);

  // Template ids under kAircraftFolder whose root carries a flight model, sorted.
  std::vector<std::string> aircraftIds() const;
  // A fresh scene with the field and `count` copies of the aircraft (spread out sideways);
  // false when the template is missing or cannot fly.
  bool start(std::string_view aircraftId, const ProbeStart& start, int count = 1);
  void setInputs(const ProbeInputs& inputs) { inputs_ = inputs; }
  // Called for every aircraft right after it is built, before its components start.
  void setSpawnHook(std::function<void(ab::Entity&)> hook) { spawnHook_ = std::move(hook); }
  // One fixed step with the inputs held.
  void step();
  void stepSeconds(float seconds);

  ab::Engine& engine() { return *engine_; }
  const ab::Content& content() const { return *content_; }
  NFM* aircraft(size_t i = 0) const;
  size_t aircraftCount() const { return aircraft_.size(); }
  FlightSample sample(size_t i = 0) const;
  float elapsed() const { return elapsed_; }
  // Wall-clock seconds spent in the aircraft's fixed-step hooks since start(), for benchmarks.
  double flightModelSeconds() const { return *clock_; }

 private:
  void buildScene(const ab::Template& aircraft, const ProbeStart& start, int count);
  ab::Entity* spawnOne(const ab::Template& aircraft, const ProbeStart& start, const ab::Vec3& sideways, float offset);

  std::shared_ptr<const ab::Content> content_;
  std::unique_ptr<ab::Engine> engine_;
  std::vector<ab::Ref<NFM>> aircraft_;
  std::shared_ptr<double> clock_ = std::make_shared<double>(0);
  ProbeInputs inputs_;
  std::function<void(ab::Entity&)> spawnHook_;
  float elapsed_ = 0;
};
