/*
 * Turns an aircraft template into a repeatable flight. start() replaces the engine and lets
 * buildScene and spawnOne set up the field and the aircraft; step() writes the held inputs into
 * each flight model and advances one fixed step; sample() reads the outcome back. Spawning already
 * uses the inputs for flaps, gear and engine, so they have to be set before start(). load()
 * returns a probe only when flightProblems finds nothing.
 */
#include "game/flight/flight_probe.hpp"

#include <algorithm>
#include <chrono>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/flat_field.hpp"
#include "game/flight/flight_content.hpp"

namespace {

constexpr float kAirSpacing = 300;     // m between aircraft flying side by side
constexpr float kGroundSpacing = 60;   // m between aircraft standing side by side
constexpr float kMeaningfulAirSpeed = 1;  // m/s

// Whether a content problem stops the probe from flying. The probe reads the content with the
// engine's and the flight folder's fields only, so types of other game folders are unknown to it.
bool blocksFlight(const ab::ContentProblem& p) {
  // rfind with position 0 matches only at the beginning, so this is a prefix test on the file
  // name.
  const bool flightFile = p.file.rfind("aircraft/", 0) == 0 || p.file.rfind("assets/", 0) == 0 ||
                          p.file.rfind("maps/flat_field", 0) == 0;
  const bool otherFoldersType = p.message.rfind("unknown asset type", 0) == 0 || p.message.rfind("unknown component type", 0) == 0;
  return flightFile && !otherFoldersType;
}

// Height of the root above the ground when every wheel just touches with its suspension extended.
float standingHeight(ab::Entity& root) {
  float h = 0;
  for (ab::WheelCollider* w : root.getComponentsInChildren<ab::WheelCollider>()) {
    // Measured in the root's own axes, so heading does not matter. A wheel centre at -1.0 with 0.3
    // of suspension and 0.4 of radius gives a height of 1.7. The lowest-reaching wheel decides,
    // and without wheels the result is 0.
    const ab::Vec3 top = root.transform().inverseTransformPoint(w->transform().transformPoint(w->center));
    h = std::max(h, -(top.y - w->suspensionDistance - w->radius));
  }
  return h;
}

// Brackets the aircraft's fixed hooks: components run in creation order, so one mark made before
// the aircraft and one after time exactly their hooks.
struct FixedStepClock : ab::Component {
  // Both clocks of a scene share these two values: the one with stop unset writes the start time,
  // the other adds the time passed since then to the total.
  std::shared_ptr<double> total;
  std::shared_ptr<std::chrono::steady_clock::time_point> started;
  bool stop = false;
  void fixedUpdate() override {
    const auto now = std::chrono::steady_clock::now();
    if (stop)
      *total += std::chrono::duration<double>(now - *started).count();
    else
      *started = now;
  }
};

}  // namespace

const char* flightStateName(NFM::FlightModelState s) {
  switch (s) {
    case NFM::FlightModelState::OnGround: return "OnGround";
    case NFM::FlightModelState::OnAir: return "OnAir";
    case NFM::FlightModelState::Destory: return "Destory";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

FlightProbe::FlightProbe(std::shared_ptr<const ab::Content> content)
    : content_(std::move(content)), engine_(std::make_unique<ab::Engine>()) {}
// Defined here because the header only forward-declares ab::Engine, and unique_ptr needs the
// complete type to delete it.
FlightProbe::~FlightProbe() = default;

std::string FlightProbe::flightProblems(const ab::Content& content) {
  std::string out;
  for (const ab::ContentProblem& p : content.problems())
    if (blocksFlight(p)) out += p.line() + "\n";
  // Checked separately because buildScene and spawnOne dereference this asset without a test. Code
  // that calls the constructor directly has to ensure it exists.
  if (!content.asset<FlatField>(kFieldId)) out += std::string("no FlatField asset \"") + kFieldId + "\"\n";
  return out;
}

std::unique_ptr<FlightProbe> FlightProbe::load(const std::string& contentDir, std::string& error) {
  ab::ContentStartup startup;
  startup.registerMore = registerFlightContent;
  startup.finish = [](ab::Content& c, const std::string&) { checkFlightContent(c); };
  std::shared_ptr<ab::Content> content = ab::loadContent(contentDir, startup);
  error = flightProblems(*content);
  if (!error.empty()) return nullptr;
  return std::make_unique<FlightProbe>(std::move(content));
}

std::vector<std::string> FlightProbe::aircraftIds() const {
  // An aircraft template flies when its root carries a flight model: build each one once to see.
  ab::Engine scratch;
  // The trial builds happen in the scratch engine, so a flight in progress on engine_ is not
  // disturbed.
  std::vector<std::string> ids;
  for (const std::string& id : content_->templateIds()) {
    if (id.rfind(kAircraftFolder, 0) != 0) continue;
    const ab::Template* t = content_->findTemplate(id);
    ab::Entity* e = scratch.scene().instantiate(*t, ab::Vec3{}, ab::Quat::identity());
    if (e && e->getComponent<NFM>()) ids.push_back(id);
    if (e) scratch.scene().destroy(e);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool FlightProbe::start(std::string_view aircraftId, const ProbeStart& start, int count) {
  const ab::Template* t = content_->findTemplate(aircraftId);
  // Returning before anything is reset leaves the previous flight usable after a bad id or count.
  if (!t || count < 1) return false;
  aircraft_.clear();
  elapsed_ = 0;
  // Destroys the old scene, so pointers from aircraft() or engine() of an earlier flight are
  // invalid from here on.
  engine_ = std::make_unique<ab::Engine>();
  // The builder captures start by value and the template by pointer; content_ keeps the template
  // alive.
  engine_->registerScene(0, "FlightProbe", [this, t, start, count](ab::Scene&) { buildScene(*t, start, count); });
  engine_->loadScene(0);
  engine_->runFrame(0);  // builds the scene without stepping it
  return !aircraft_.empty();
}

void FlightProbe::buildScene(const ab::Template& aircraft, const ProbeStart& start, int count) {
  ab::Scene& scene = engine_->scene();
  scene.system<ab::PhysicsWorld>();
  const FlatField& field = *content_->asset<FlatField>(kFieldId);
  buildFlatField(scene, field);
  const float heading = start.onGround ? field.runwayHeading : start.heading;
  const ab::Vec3 sideways = ab::Quat::euler(0, heading, 0) * ab::Vec3::right();
  *clock_ = 0;
  auto started = std::make_shared<std::chrono::steady_clock::time_point>();
  // Has to be created before the aircraft and its counterpart after them, or the time measured
  // would not enclose their hooks.
  auto* open = scene.createEntity("ProbeClockStart")->addComponent<FixedStepClock>();
  open->total = clock_;
  open->started = started;
  for (int i = 0; i < count; ++i) {
    // Centres the row on the line of flight: three aircraft in the air sit at -300, 0 and 300 m,
    // two at -150 and 150, and a single one at 0.
    const float offset = (i - (count - 1) * 0.5f) * (start.onGround ? kGroundSpacing : kAirSpacing);
    if (ab::Entity* e = spawnOne(aircraft, start, sideways, offset))
      if (NFM* nfm = e->getComponent<NFM>()) aircraft_.emplace_back(nfm);
  }
  auto* close = scene.createEntity("ProbeClockStop")->addComponent<FixedStepClock>();
  close->total = clock_;
  close->started = started;
  close->stop = true;
}

ab::Entity* FlightProbe::spawnOne(const ab::Template& aircraft, const ProbeStart& start, const ab::Vec3& sideways,
                                  float offset) {
  ab::Scene& scene = engine_->scene();
  const FlatField& field = *content_->asset<FlatField>(kFieldId);
  const float heading = start.onGround ? field.runwayHeading : start.heading;
  const ab::Quat course = ab::Quat::euler(0, heading, 0);
  // Only the body is pitched; the velocity below follows the course. A start pitch of 5 degrees
  // therefore begins with the nose 5 degrees above the flight path. The minus sign is there
  // because a negative x rotation raises the nose.
  const ab::Quat rotation = start.onGround ? course : ab::Quat::euler(-start.pitch, heading, 0);
  ab::Entity* e = scene.instantiate(aircraft, ab::Vec3{}, rotation);
  NFM* nfm = e ? e->getComponent<NFM>() : nullptr;
  ab::Rigidbody* body = nfm ? nfm->rig.get() : nullptr;
  // A template without a flight model or rigidbody cannot fly. Its entity is removed again, and
  // buildScene leaves it out of aircraft_, so start() can return false.
  if (!body) {
    if (e) scene.destroy(e);
    return nullptr;
  }
  ab::Vec3 position;
  ab::Vec3 velocity;
  if (start.onGround) {
    position = field.runwayPoint(kRunwayLineUp) + sideways * offset;
    position.y += standingHeight(*e);
    nfm->realInputGear = 1;
  } else {
    position = ab::Vec3{0, start.alt, 0} + sideways * offset;
    velocity = course * ab::Vec3::forward() * start.speed;
    // Gear, engine and flaps are set to their end positions directly; otherwise the flight would
    // begin with seconds of spooling and travel.
    nfm->realInputGear = inputs_.gear ? 1.0f : 0.0f;
    nfm->engineSpeed = inputs_.throttle;
  }
  nfm->realInputFlap = inputs_.flap;
  body->setPosition(position);
  body->setVelocity(velocity);
  // Without this the first g reading would treat the start speed as gained in one step: 250 m/s in
  // 0.02 s is over 1200 g.
  nfm->lastVelocity = velocity;
  // Runs last, so a hook can still override the position, velocity and actuator values set above.
  if (spawnHook_) spawnHook_(*e);
  return e;
}

// Callers have to expect null, both for an index out of range and for an aircraft that no longer
// exists. aircraftCount() still counts the latter.
NFM* FlightProbe::aircraft(size_t i) const { return i < aircraft_.size() ? aircraft_[i].get() : nullptr; }

void FlightProbe::step() {
  for (auto& ref : aircraft_)
    if (NFM* nfm = ref.get()) {
      // Rewritten before every step because NFM::fixedUpdate adds trim and stall push to
      // inputRotate in place; without a fresh value they would pile up from step to step.
      if (inputs_.holdStick) {
        nfm->inputRotate = inputs_.stick;
        nfm->trimState = inputs_.trim;
      }
      nfm->inputThrottle = inputs_.throttle;
      nfm->inputFlap = inputs_.flap;
      nfm->inputGear = inputs_.gear;
    }
  engine_->step();
  elapsed_ += engine_->time().fixedDeltaTime;
}

void FlightProbe::stepSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest step, so a quotient of 49.9999 gives 50 steps, not 49.
  const int steps = static_cast<int>(seconds / engine_->time().fixedDeltaTime + 0.5f);
  for (int i = 0; i < steps; ++i) step();
}

FlightSample FlightProbe::sample(size_t i) const {
  FlightSample s;
  s.t = elapsed_;
  const NFM* nfm = aircraft(i);
  const ab::Rigidbody* body = nfm ? nfm->rig.get() : nullptr;
  if (!body) {
    s.state = NFM::FlightModelState::Destory;  // its wreck is gone
    return s;
  }
  s.position = body->position();
  s.velocity = body->velocity();
  s.speed = s.velocity.length();
  s.ias = nfm->indicatedSpeed();
  s.mach = nfm->machNumber();
  s.gForce = nfm->gForce;
  // Standing or barely moving, the air has no direction worth reporting.
  if (s.speed >= kMeaningfulAirSpeed) s.aoa = Mathp::Angle(body->rotation().inverse() * s.velocity).x;
  s.engine = nfm->disEngineSpeed();
  // Throttle is the command, while flap and gear are the positions actually reached.
  s.throttle = nfm->inputThrottle;
  s.flap = nfm->realInputFlap;
  s.gear = nfm->realInputGear;
  s.state = nfm->fmState;
  return s;
}
