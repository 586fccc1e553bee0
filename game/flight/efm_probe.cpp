/*
 * Flies a single body in a private engine and records how it moves. Content is read and checked
 * first, then start builds a new engine with the field and the body, and each step writes the held
 * inputs, advances the engine by one fixed step and measures the result. Inputs survive a restart,
 * while the sample is cleared. The body is held by a reference that can become empty, so stepping
 * and measuring both test it.
 */
#include "game/flight/efm_probe.hpp"

#include <algorithm>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/efm.hpp"
#include "game/flight/flat_field.hpp"
#include "game/flight/flight_content.hpp"
#include "game/flight/flight_probe.hpp"

namespace {

// Bodies live with the tests and the weapons; the field and the air are the flight probe's.
bool blocksBody(const ab::ContentProblem& p) {
  const bool bodyFile = p.file.rfind("test/", 0) == 0 || p.file.rfind("weapons/", 0) == 0;
  // Weapon and test files may use types that this probe never registers; those complaints do not
  // stop a body from flying. Comparing rfind at position 0 with 0 is a prefix test.
  const bool otherFoldersType = p.message.rfind("unknown asset type", 0) == 0 || p.message.rfind("unknown component type", 0) == 0;
  return bodyFile && !otherFoldersType;
}

}  // namespace

EfmProbe::EfmProbe(std::shared_ptr<const ab::Content> content)
    : content_(std::move(content)), engine_(std::make_unique<ab::Engine>()) {}
EfmProbe::~EfmProbe() = default;

std::string EfmProbe::bodyProblems(const ab::Content& content) {
  std::string out = FlightProbe::flightProblems(content);
  for (const ab::ContentProblem& p : content.problems())
    if (blocksBody(p)) out += p.line() + "\n";
  return out;
}

std::unique_ptr<EfmProbe> EfmProbe::load(const std::string& contentDir, std::string& error) {
  ab::ContentStartup startup;
  startup.registerMore = registerFlightContent;
  startup.finish = [](ab::Content& c, const std::string&) { checkFlightContent(c); };
  std::shared_ptr<ab::Content> content = ab::loadContent(contentDir, startup);
  // Assigned on success too, so an old message in the caller's string is cleared.
  error = bodyProblems(*content);
  if (!error.empty()) return nullptr;
  return std::make_unique<EfmProbe>(std::move(content));
}

std::vector<std::string> EfmProbe::bodyIds() const {
  ab::Engine scratch;
  std::vector<std::string> ids;
  for (const std::string& id : content_->templateIds()) {
    // Whether a template carries an EFM is found by building it in a scratch engine, which leaves
    // the probe's own flight untouched.
    ab::Entity* e = scratch.scene().instantiate(*content_->findTemplate(id), ab::Vec3{}, ab::Quat::identity());
    if (e && e->getComponent<EFM>()) ids.push_back(id);
    if (e) scratch.scene().destroy(e);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool EfmProbe::start(std::string_view bodyId, const BodyStart& start) {
  const ab::Template* t = content_->findTemplate(bodyId);
  // An unknown id returns before anything is replaced, so the previous flight carries on.
  if (!t) return false;
  body_.reset();
  engine_ = std::make_unique<ab::Engine>();
  const FlatField* field = content_->asset<FlatField>(FlightProbe::kFieldId);
  // The start values are captured by copy, as the scene builder runs later, from within the
  // engine.
  engine_->registerScene(0, "BodyProbe", [this, t, field, start](ab::Scene& scene) {
    scene.system<ab::PhysicsWorld>();
    buildFlatField(scene, *field);
    const ab::Quat course = ab::Quat::euler(0, start.heading, 0);
    ab::Entity* e = scene.instantiate(*t, ab::Vec3{0, start.alt, 0}, course);
    EFM* efm = e ? e->getComponent<EFM>() : nullptr;
    auto* rb = e ? e->getComponent<ab::Rigidbody>() : nullptr;
    // The body is thrown away and body_ stays empty, which makes start return false.
    if (!efm || !rb) {
      if (e) scene.destroy(e);
      return;
    }
    rb->setVelocity(course * ab::Vec3::forward() * start.speed);
    body_ = efm;
  });
  engine_->loadScene(0);
  engine_->runFrame(0);  // builds the scene without stepping it
  // Clearing comes before measuring: with t at 0, measure skips the load, as there is no earlier
  // velocity to compare with.
  sample_ = {};
  measure();
  return body_.get() != nullptr;
}

EFM* EfmProbe::body() const { return body_.get(); }

void EfmProbe::step() {
  if (EFM* efm = body_.get()) {
    efm->inputRotate = inputs_.stick;
    efm->inputThrottle = inputs_.throttle;
    efm->trim = inputs_.trim;
    // Zero is a real override that cuts the motor; a negative value leaves the model's current
    // thrust alone.
    if (inputs_.thrust >= 0) efm->thrust = inputs_.thrust;
  }
  engine_->step();
  sample_.t += engine_->time().fixedDeltaTime;
  measure();
}

void EfmProbe::measure() {
  const EFM* efm = body_.get();
  const ab::Rigidbody* rb = efm ? efm->getComponent<ab::Rigidbody>() : nullptr;
  if (!rb) return;
  // Must be read before the sample is overwritten below, since the load comes from the difference
  // between the two.
  const ab::Vec3 before = sample_.velocity;
  const ab::Quat toBody = rb->rotation().inverse();
  sample_.position = rb->position();
  sample_.velocity = rb->velocity();
  sample_.speed = sample_.velocity.length();
  sample_.mach = sample_.speed / Mathp::GetMachNumberInAlt(sample_.position.y);
  const ab::Vec2 angles = EFM::FlowAngles(toBody * sample_.velocity);
  sample_.attack = angles.x;
  sample_.side = angles.y;
  sample_.rate = toBody * rb->angularVelocity() * ab::kRad2Deg;
  auto* world = engine_->scene().findSystem<ab::PhysicsWorld>();
  const ab::Vec3 gravity = world ? world->gravity() : ab::Vec3{0, -9.81f, 0};
  const float dt = engine_->time().fixedDeltaTime;
  // Taking gravity out leaves what an accelerometer would read: steady level flight gives 1 g
  // upwards, free fall gives 0.
  if (sample_.t > 0) sample_.load = toBody * ((sample_.velocity - before) / dt - gravity) / gravity.length();
}
