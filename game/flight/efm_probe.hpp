#pragma once
// Flies one body under the simple flight model over the flat test field, headless, with its
// inputs held, so the model can be probed like the aircraft are.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"

namespace ab {
class Content;
class Engine;
}  // namespace ab
class EFM;

struct BodyStart {
  float alt = 3000;     // m
  float speed = 300;    // m/s, along the heading
  float heading = 0;    // deg, 0 along +z
};

// What the probe writes into the flight model before every fixed step.
struct BodyInputs {
  ab::Vec3 stick;       // x pitch (+ nose up), y yaw (+ nose left), -1..1
  float throttle = 1;   // 0..1
  bool trim = true;
  int thrust = -1;      // N; negative keeps the template's
};

struct BodySample {
  float t = 0;          // s since the start
  ab::Vec3 position;    // m
  ab::Vec3 velocity;    // m/s
  float speed = 0;      // m/s
  float mach = 0;
  float attack = 0;     // deg, angle of attack
  float side = 0;       // deg, side angle
  ab::Vec3 load;        // g, body axes, from the velocity change less gravity
  ab::Vec3 rate;        // deg/s, body axes
};

class EfmProbe {
 public:
  // Flies with content already read (with at least the engine's and the flight folder's fields).
  explicit EfmProbe(std::shared_ptr<const ab::Content> content);
  ~EfmProbe();
  // Reads the content folder with the engine's and the flight folder's fields. On failure returns
  // nullptr and `error` lists what keeps the probe from flying.
  static std::unique_ptr<EfmProbe> load(const std::string& contentDir, std::string& error);
  // Empty when `content` has everything the probe flies with; otherwise the problems, one a line.
  static std::string bodyProblems(const ab::Content& content);

  // Template ids whose root carries the simple flight model, sorted.
  std::vector<std::string> bodyIds() const;
  // A fresh scene with the field and the body; false when the template is missing or has no EFM.
  bool start(std::string_view bodyId, const BodyStart& start);
  void setInputs(const BodyInputs& inputs) { inputs_ = inputs; }
  void step();

  ab::Engine& engine() { return *engine_; }
  EFM* body() const;
  BodySample sample() const { return sample_; }

 private:
  void measure();

  std::shared_ptr<const ab::Content> content_;
  std::unique_ptr<ab::Engine> engine_;
  ab::Ref<EFM> body_;
  BodyInputs inputs_;
  BodySample sample_;
};
