/*
 * Plays one scenario in an engine of its own and returns a report. The constructor seeds the
 * engine and installs services, play() rejects unknown key names, builds the world, then
 * alternates between due timeline actions, due samples and one fixed step. Entities are remembered
 * by scenario id through references, so later actions, samples and the destruction check can tell
 * when one has gone. Problems from every stage collect in the same report.
 */
#include "engine/app/scenario_runner.hpp"

#include <memory>
#include <vector>

#include "engine/app/scenario_targets.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/field_access.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

#include "engine/app/headless.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace ab {

namespace {

constexpr double kTimeEpsilon = 1e-6;  // s: "due" tolerance against float steps

// Good for a single play(), which moves the report out. The content and scenario are held by
// reference and must outlive the run.
class ScenarioRun {
 public:
  ScenarioRun(const Content& content, const Scenario& s, const ScenarioRunOptions& o)
      : content_(content), s_(s), seconds_(o.seconds.value_or(s.seconds)) {
    report_.scenario = s.name;
    report_.seed = o.seed.value_or(s.seed);
    // Seeded before any entity is built, so random draws made while building already depend on the
    // scenario's seed.
    engine_.random().setSeed(report_.seed);
    installHeadlessServices(engine_);
    installMemoryStore(engine_);
    // Components that look up templates or assets at run time find the same content (not owned).
    engine_.setService(std::shared_ptr<Content>(const_cast<Content*>(&content_), [](Content*) {}));
    if (o.bindServices) boundServices_ = o.bindServices(engine_);
  }

  ScenarioReport play() {
    checkInput();
    if (!report_.problems.empty()) return std::move(report_);
    build();
    size_t nextAction = 0;
    size_t nextSample = 0;
    // Adding 0.5 rounds to the nearest whole step: a quotient of 99.9999 gives 100 steps, where
    // plain truncation would give 99.
    const int64_t steps = int64_t(seconds_ / engine_.time().fixedDeltaTime + 0.5);
    // Actions and samples come before the stop test, so those due at the final time are still
    // handled. With 100 steps the body is entered 101 times and the engine steps 100 times.
    for (int64_t i = 0;; ++i) {
      double now = engine_.time().time;
      // Several actions can be due at once and run in timeline order. The loop looks only at the
      // next entry, so the timeline must be sorted by time; the same holds for sampleTimes.
      while (nextAction < s_.timeline.size() && s_.timeline[nextAction].at <= now + kTimeEpsilon)
        apply(s_.timeline[nextAction++]);
      while (nextSample < s_.sampleTimes.size() && s_.sampleTimes[nextSample] <= now + kTimeEpsilon) {
        report_.samples.push_back(sample(now));
        // `at` holds the time that was asked for, while `t` keeps the engine clock. A sample asked
        // for at 0.05 s with 0.02 s steps is taken at about 0.06 s.
        report_.samples.back().at = s_.sampleTimes[nextSample++];
      }
      if (i == steps || engine_.quitRequested()) break;
      engine_.step();
      ++report_.steps;
      // Runs after every step, so a destruction is recorded with the clock at the end of the step
      // in which it was noticed.
      noteDestroyed();
    }
    report_.seconds = engine_.time().time;
    report_.end = sample(engine_.time().time);
    report_.end.at = seconds_;
    return std::move(report_);
  }

 private:
  // Looks up key names before anything is built, which lets inject() dereference keyFromName
  // without a test.
  void checkInput() {
    for (const ScenarioAction& a : s_.timeline) {
      if (a.kind != ScenarioActionKind::Input) continue;
      bool keyed = a.input.kind == ScenarioInput::Kind::Press || a.input.kind == ScenarioInput::Kind::Release ||
                   a.input.kind == ScenarioInput::Kind::Tap;
      if (keyed && !keyFromName(a.input.key))
        report_.problems.push_back({s_.file, a.jsonPath, "no key named \"" + a.input.key + "\""});
    }
  }

  void build() {
    Scene& scene = engine_.scene();
    // A named map takes the place of the flat ground, even when the scenario also asks for ground.
    if (!s_.map.empty()) {
      if (const Template* map = content_.findTemplate(s_.map)) scene.instantiate(*map, Vec3{}, Quat{});
    } else if (s_.ground) {
      buildGround(scene);
    }
    for (const ScenarioEntity& e : s_.entities) {
      std::vector<std::shared_ptr<bool>> applied;
      // Registered fields travel inside the template copy; built-in ones, which have no type, are
      // written further down once the entity exists.
      Template copy = withOverrides(e, applied);
      Entity* root = scene.instantiate(copy, e.position, e.rotation);
      // `applied` has one flag for each field with a type, in the order of e.fields, so the index
      // advances only on those.
      size_t next = 0;
      for (auto& [target, value] : e.fields)
        if (target.type && !*applied[next++])
          report_.problems.push_back({s_.file, target.jsonPath, "no " + target.component + " on " +
                                                                    (target.child.empty() ? e.id : e.id + "/" + target.child)});
      root->setName(e.id);
      // Must be stored before the built-in fields are written, because findTargetEntity looks the
      // entity up here.
      instances_[e.id] = Ref<Entity>(root);
      report_.entities.push_back({e.id, true, -1});
      for (auto& [target, value] : e.fields)
        if (!target.type) {
          // Copied so that the target can carry this entity's id for the lookup and for messages.
          ScenarioTarget t = target;
          t.entity = e.id;
          if (Entity* te = findTargetEntity(instances_, t)) writeTarget(content_, *te, *root, t, value, s_.file, report_.problems);
        }
      // Comes after the fields, so on a rigid body this velocity replaces one set through a Body
      // field.
      if (e.hasVelocity) setVelocity(*root, e.velocity, e.jsonPath + "/velocity");
    }
  }

  void buildGround(Scene& scene) {
    Entity* ground = scene.createEntity("Ground");
    ground->setLayer(0);  // "Default": terrain and runways
    // The box is centred on the entity: with a depth of 10 m the centre sits at y = -5 and the top
    // at y = 0.
    ground->transform().setPosition({0, -kScenarioGroundDepth / 2, 0});
    auto* box = ground->addComponent<BoxCollider>();
    box->size = {kScenarioGroundSize, kScenarioGroundDepth, kScenarioGroundSize};
  }

  void setVelocity(Entity& e, const Vec3& v, const std::string& path) {
    if (Rigidbody* rb = e.getComponent<Rigidbody>()) {
      rb->setVelocity(v);
      return;
    }
    // Without a rigid body, the first registered component with a Vec3 "velocity" field takes it.
    for (auto& c : e.components())
      for (auto& t : content_.registry().types()) {
        if (t->role != TypeRole::Component || !t->fromComponent(c.get())) continue;
        const FieldInfo* f = t->field("velocity");
        if (f && f->type->kind == FieldKind::Vec3) {
          *static_cast<Vec3*>(f->locate(t->fromComponent(c.get()))) = v;
          return;
        }
      }
    report_.problems.push_back({s_.file, path, e.name() + " has nothing that takes a velocity"});
  }

  // A copy of the entity's template whose components take the scenario's field values right
  // after the template's own, before anything wakes up. `applied` tells afterwards which took.
  Template withOverrides(const ScenarioEntity& e, std::vector<std::shared_ptr<bool>>& applied) {
    // The overrides change the nodes' link functions, so they go into a copy and the loaded
    // template stays as it was for other entities.
    Template copy = *e.tmpl;
    for (auto& [target, value] : e.fields) {
      if (!target.type) continue;
      // Shared between the link functions and build(), which reads it after instantiation to
      // report fields that found no component.
      auto done = std::make_shared<bool>(false);
      applied.push_back(done);
      TemplateNode* node = &copy.root;
      std::string_view path = target.child;
      // Walks the child path one name at a time: "wing/gun" first looks for "wing" under the root,
      // then for "gun" under that. An empty path stays at the root.
      while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        TemplateNode* next = nullptr;
        for (TemplateNode& c : node->children)
          if (c.name == part) next = &c;
        node = next;
      }
      // The flag stays false for a path that leads nowhere, so build() reports the field.
      if (!node) continue;
      const RegisteredType* type = target.type;
      for (ComponentSpec& spec : node->components) {
        // The previous link is wrapped and runs first. Several overrides on one component
        // therefore nest, and the later field in the list is written last.
        auto link = spec.link;
        spec.link = [this, link, type, target = target, value = value, done](Component& c, Entity& root) {
          if (link) link(c, root);
          // Every component on the node gets this hook, so it must pass over other types and stop
          // after the first match.
          if (*done || !type->fromComponent(&c)) return;
          *done = true;  // the first component of that type on the entity
          writeField(content_, *type, c, *target.info, value, root, s_.file, target.jsonPath, report_.problems);
        };
      }
    }
    return copy;
  }

  void apply(const ScenarioAction& a) {
    Entity* e = a.kind == ScenarioActionKind::Input ? nullptr : findTargetEntity(instances_, a.target);
    // An entity destroyed earlier in the run is normal here, so the action is logged and skipped
    // without adding a problem.
    if (a.kind != ScenarioActionKind::Input && !e) {
      log::info("scenario: " + a.target.text + " is gone; action at " + std::to_string(a.at) + " s skipped");
      return;
    }
    switch (a.kind) {
      case ScenarioActionKind::Set: {
        ScenarioTarget t = a.target;
        t.jsonPath = a.jsonPath + "/value";
        // The root can be dereferenced because finding `e` already went through it.
        writeTarget(content_, *e, *findTargetRoot(instances_, a.target), t, a.value, s_.file, report_.problems);
        break;
      }
      case ScenarioActionKind::Call: {
        bool handled = false;
        for (auto& c : e->components())
          if (c->handles(a.name)) {
            // Queued with no delay on each component that handles the name, not just the first
            // one.
            c->schedule(a.name, 0);
            handled = true;
          }
        if (!handled)
          report_.problems.push_back({s_.file, a.jsonPath + "/call", "nothing on " + e->name() + " answers \"" + a.name + "\""});
        break;
      }
      case ScenarioActionKind::Send:
        e->sendMessage(a.name);
        break;
      case ScenarioActionKind::Destroy:
        engine_.scene().destroy(e);
        break;
      case ScenarioActionKind::Input:
        inject(a.input);
        break;
    }
  }

  void inject(const ScenarioInput& in) {
    Input* input = engine_.service<Input>();
    if (!input) return;
    using K = ScenarioInput::Kind;
    switch (in.kind) {
      case K::Press: input->pressKey(*keyFromName(in.key)); break;
      case K::Release: input->releaseKey(*keyFromName(in.key)); break;
      case K::Tap:
        input->pressKey(*keyFromName(in.key));
        // Press and release are both injected before the same step, so a tap does not stay held
        // into later ones.
        input->releaseKey(*keyFromName(in.key));
        break;
      case K::MouseMove: input->moveMouse(in.vector); break;
      case K::MouseMotion: input->addMouseMotion(in.vector); break;
      case K::Click: input->click(in.vector, in.button); break;
      case K::ButtonDown: input->pressMouseButton(in.button); break;
      case K::ButtonUp: input->releaseMouseButton(in.button); break;
    }
  }

  void noteDestroyed() {
    for (ScenarioEntityState& st : report_.entities)
      if (st.exists && !instances_[st.id]) {
        st.exists = false;
        st.destroyedAt = engine_.time().time;
      }
  }

  ScenarioSample sample(double now) {
    ScenarioSample out;
    out.t = now;
    for (const ScenarioTarget& t : s_.reportFields) {
      Entity* e = findTargetEntity(instances_, t);
      // A missing entity yields an empty value instead of being left out, so every sample has the
      // same fields in the same order.
      out.values.emplace_back(t.text, e ? readTarget(content_, *e, t) : FieldValue());
    }
    return out;
  }

  const Content& content_;
  const Scenario& s_;
  double seconds_;
  Engine engine_;
  std::shared_ptr<void> boundServices_;  // released before the engine goes
  ScenarioInstances instances_;
  ScenarioReport report_;
};

}  // namespace

ScenarioReport runScenario(const Content& content, const Scenario& scenario, const ScenarioRunOptions& options) {
  return ScenarioRun(content, scenario, options).play();
}

ScenarioReport runScenarioFile(const Content& content, const std::string& path, const ScenarioRunOptions& options) {
  ContentProblems problems;
  Scenario s = loadScenarioFile(content, path, problems);
  if (!problems.empty()) {
    ScenarioReport r;
    // A file that failed to load may have no name, so the path identifies the report instead.
    r.scenario = s.name.empty() ? path : s.name;
    r.problems = std::move(problems);
    return r;
  }
  return runScenario(content, s, options);
}

}  // namespace ab
