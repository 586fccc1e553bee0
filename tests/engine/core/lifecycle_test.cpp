/*
 * Pins down the order in which the engine calls component hooks, and when entities, scheduled
 * calls, scenes and scene systems come and go. Most tests attach components that append "tag:hook"
 * to one shared list, run frames with engine.step(), and compare the list with the exact sequence
 * expected. The list is cleared just before the frame being measured, usually after an earlier
 * step has used up the start-up hooks. Destruction and scene loads are only requested by their
 * calls and take effect during a step, so checks come after one. The last test covers the random
 * generator alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

using namespace ab;

namespace {

// Shared by every component here, including types local to a test, so entries from different
// objects fall into one sequence.
std::vector<std::string> events;

// Overrides the whole set of hooks, so anything the engine calls leaves a trace. The empty default
// tag lets it be added without arguments.
struct Probe : Component {
  explicit Probe(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  void awake() override { events.push_back(tag + ":awake"); }
  void start() override { events.push_back(tag + ":start"); }
  void onEnable() override { events.push_back(tag + ":enable"); }
  void onDisable() override { events.push_back(tag + ":disable"); }
  void onDestroy() override { events.push_back(tag + ":destroy"); }
  void update() override { events.push_back(tag + ":update"); }
  void lateUpdate() override { events.push_back(tag + ":late"); }
  void fixedUpdate() override { events.push_back(tag + ":fixed"); }
  void onGUI() override { events.push_back(tag + ":gui"); }
};

// The tag goes in through the constructor: awake runs inside addComponent.
Probe* addProbe(Entity* e, std::string tag) { return e->addComponent<Probe>(std::move(tag)); }

// The engine is new for each test, but the event list outlives the fixture and has to be emptied
// by hand.
struct LifecycleTest : ::testing::Test {
  Engine engine;
  void SetUp() override { events.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, HookOrderOverTwoFrames) {
  Probe* p = nullptr;
  struct Spawner : Component {
    Probe** out;
    void update() override {
      // Creates the probe in the middle of an update pass, once only, because *out is set from
      // then on.
      if (!*out) *out = addProbe(scene().createEntity("new"), "p");
    }
  };
  // The out pointer has no value until the next line sets it. That is early enough, since nothing
  // reads it before the first update.
  auto* spawner = engine.scene().createEntity("spawner")->addComponent<Spawner>();
  spawner->out = &p;
  engine.step();  // creates the probe during the frame
  ASSERT_NE(p, nullptr);
  const std::vector<std::string> firstFrame = {"p:awake", "p:enable"};
  EXPECT_EQ(events, firstFrame) << "start-up waits for the next update pass";
  events.clear();
  engine.step();
  const std::vector<std::string> secondFrame = {"p:start", "p:fixed", "p:update", "p:late", "p:gui"};
  EXPECT_EQ(events, secondFrame);
  events.clear();
  p->setEnabled(false);
  engine.step();
  p->setEnabled(true);
  engine.scene().destroy(&p->entity());
  engine.step();
  // The frame while disabled adds nothing, and switching on again does not repeat start. destroy()
  // lets the probe run one more whole frame, then disable and destroy come at its end.
  const std::vector<std::string> rest = {"p:disable", "p:enable", "p:fixed", "p:update",
                                         "p:late",    "p:gui",    "p:disable", "p:destroy"};
  EXPECT_EQ(events, rest);
}

// The child is active itself, but its parent is not, and that is enough to hold back even awake.
TEST_F(LifecycleTest, InactiveHierarchyDefersAwakeAndStopsHooks) {
  Entity* parent = engine.scene().createEntity("parent");
  parent->setActive(false);
  Entity* child = engine.scene().createEntity("child", parent);
  addProbe(child, "c");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  engine.step();
  EXPECT_TRUE(events.empty());
  parent->setActive(true);
  engine.step();
  // Awake was owed since the probe was added. Switching the parent on pays it, and the next step
  // runs start and a full frame.
  const std::vector<std::string> expected = {"c:awake", "c:enable", "c:start", "c:fixed", "c:update", "c:late", "c:gui"};
  EXPECT_EQ(events, expected);
}

// Whether a component runs follows its entity's place in the hierarchy through every way that
// place changes: switching an ancestor, moving under another parent, components added while off.
TEST_F(LifecycleTest, ActiveAndEnabledFollowsTheHierarchy) {
  Scene& scene = engine.scene();
  Entity* root = scene.createEntity("root");
  Entity* mid = scene.createEntity("mid", root);
  Entity* leaf = scene.createEntity("leaf", mid);
  Entity* other = scene.createEntity("other");
  std::vector<Probe*> probes = {addProbe(root, "r"), addProbe(mid, "m"), addProbe(leaf, "l"), addProbe(other, "o")};
  // Compares the component's answer with one worked out from its own switch and its entity's place
  // in the tree.
  auto check = [&](const char* step) {
    for (Probe* p : probes)
      EXPECT_EQ(p->isActiveAndEnabled(), p->enabled() && p->entity().activeInHierarchy()) << step << ", " << p->tag;
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    // Indexed like probes, so a step that adds a probe needs one more entry. Entries 2 and 4 both
    // sit on leaf.
    std::vector<bool> running;  // root, mid, leaf, other, then any added
  };
  // The rows build on each other, so their order matters. For example, root is off when leaf moves
  // under other, which is on: the leaf's two probes start to run while those on root and mid stay
  // off.
  const std::vector<Step> steps = {
      {"start", [] {}, {true, true, true, true}},
      {"mid off", [&] { mid->setActive(false); }, {true, false, false, true}},
      {"added under an off parent", [&] { probes.push_back(addProbe(leaf, "late")); },
       {true, false, false, true, false}},
      {"leaf off under an off parent", [&] { leaf->setActive(false); }, {true, false, false, true, false}},
      {"mid on, leaf still off", [&] { mid->setActive(true); }, {true, true, false, true, false}},
      {"leaf on", [&] { leaf->setActive(true); }, {true, true, true, true, true}},
      {"root off", [&] { root->setActive(false); }, {false, false, false, true, false}},
      {"leaf moved under other", [&] { leaf->setParent(other); }, {false, false, true, true, true}},
      {"other off", [&] { other->setActive(false); }, {false, false, false, false, false}},
      {"leaf moved back under root, still off", [&] { leaf->setParent(mid); }, {false, false, false, false, false}},
      {"root on, a component disabled", [&] { root->setActive(true), probes[1]->setEnabled(false); },
       {true, false, true, false, true}},
  };
  for (const Step& s : steps) {
    s.run();
    check(s.what);
    // The check above relies on activeInHierarchy() itself; these values are written by hand, so a
    // mistake there is caught too.
    for (size_t i = 0; i < s.running.size(); ++i) EXPECT_EQ(probes[i]->isActiveAndEnabled(), s.running[i]) << s.what << ", " << probes[i]->tag;
  }
}

// A component that leaves the frame pass misses only its frame hook, and one woken during the pass
// runs in it only when it comes later in the order; switching it off and on does not wake it.
TEST_F(LifecycleTest, PausedFrameHookSkipsOnlyThatHookUntilResumed) {
  // Gives the test public names for the pause and resume calls a component makes on itself.
  struct Sleeper : Probe {
    using Probe::Probe;
    void pause() { pauseUpdate(); }
    void resume() { resumeUpdate(); }
  };
  struct Waker : Component {
    Sleeper* target = nullptr;
    // Used up by the next update, so one setting resumes the target in one frame only.
    bool wake = false;
    void update() override {
      events.push_back("waker:update");
      if (wake && target) target->resume();
      wake = false;
    }
  };
  Scene& scene = engine.scene();
  // Creation order is the order of the pass, so the sleeper has one waker ahead of it and one
  // behind.
  Waker* before = scene.createEntity("before")->addComponent<Waker>();
  Sleeper* s = scene.createEntity("s")->addComponent<Sleeper>("s");
  Waker* after = scene.createEntity("after")->addComponent<Waker>();
  before->target = after->target = s;
  // Gets the start-up hooks out of the way before anything is counted.
  engine.step();
  auto updatesOf = [](const std::string& what) { return std::count(events.begin(), events.end(), what); };
  auto frame = [&] {
    // Cleared first, so the counts below are for a single frame.
    events.clear();
    engine.step();
  };

  s->pause();
  frame();
  EXPECT_EQ(updatesOf("s:update"), 0);
  EXPECT_EQ(updatesOf("s:fixed"), 1) << "other hooks go on";
  EXPECT_EQ(updatesOf("s:late"), 1);

  after->wake = true;  // later than s: the pass has gone by, s runs from the next frame
  frame();
  EXPECT_EQ(updatesOf("s:update"), 0);
  frame();
  EXPECT_EQ(updatesOf("s:update"), 1);

  s->pause();
  // A frame with the sleeper paused again, so that the run seen next can only come from the waker.
  frame();
  before->wake = true;  // earlier than s: it runs in this very pass, in its place
  frame();
  std::vector<std::string> updates;
  for (const std::string& e : events)
    if (e.ends_with(":update")) updates.push_back(e);
  const std::vector<std::string> expected = {"waker:update", "s:update", "waker:update"};
  EXPECT_EQ(updates, expected);

  // Two reasons not to run at once: paused, and on an inactive entity. Lifting the second must
  // leave the first in force.
  s->pause();
  s->entity().setActive(false);
  frame();
  s->entity().setActive(true);
  frame();
  EXPECT_EQ(updatesOf("s:update"), 0) << "switched on again, still paused";
  EXPECT_EQ(updatesOf("s:fixed"), 1);
  s->resume();
  frame();
  EXPECT_EQ(updatesOf("s:update"), 1);
}

TEST_F(LifecycleTest, EachPhaseRunsItsComponentsInCreationOrderThroughCreationAndDestruction) {
  // Classes with only some of the hooks sit between full ones; each phase keeps creation order
  // while components come and go, and a class's missing hooks never hide the ones it has.
  struct FixedOnly : Component {
    std::string tag;
    void fixedUpdate() override { events.push_back(tag + ":fixed"); }
  };
  struct LateOnly : Component {
    std::string tag;
    void lateUpdate() override { events.push_back(tag + ":late"); }
  };
  Scene& s = engine.scene();
  Probe* a = addProbe(s.createEntity("a"), "a");
  auto* f = s.createEntity("f")->addComponent<FixedOnly>();
  // Set after the component was added, which is early enough because the tag is not read before
  // the first fixed step.
  f->tag = "f";
  addProbe(s.createEntity("b"), "b");
  auto* l = s.createEntity("l")->addComponent<LateOnly>();
  l->tag = "l";
  engine.step();
  events.clear();
  engine.step();
  // Grouped by phase first and by creation inside each phase. f shows up only among the fixed
  // steps and l only among the late ones.
  const std::vector<std::string> all = {"a:fixed", "f:fixed", "b:fixed", "a:update", "b:update",
                                        "a:late",  "b:late",  "l:late",  "a:gui",    "b:gui"};
  EXPECT_EQ(events, all);
  // The step sweeps a away before c is created, so a newcomer could be put in the freed place; c
  // must still run after b.
  s.destroy(&a->entity());
  engine.step();
  addProbe(s.createEntity("c"), "c");
  auto* g = s.createEntity("g")->addComponent<FixedOnly>();
  g->tag = "g";
  f->setEnabled(false);
  // Gives c and g their start-up frame, so that the measured one holds only the regular hooks.
  engine.step();
  events.clear();
  engine.step();
  // l was created before c, so it comes first in the late pass even though the two are of
  // different classes.
  const std::vector<std::string> later = {"b:fixed", "c:fixed", "g:fixed", "b:update", "c:update",
                                          "b:late",  "l:late",  "c:late",  "b:gui",    "c:gui"};
  EXPECT_EQ(events, later);
  f->setEnabled(true);
  events.clear();
  engine.step();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "f:fixed") << "a disabled component keeps its place, ahead of later ones";
}

TEST_F(LifecycleTest, ComponentsSwitchedDuringAPassRunInItOnlyWhenTheyComeLater) {
  // The middle component turns the others on or off from its fixed step: one later in creation
  // order runs in that same step, one earlier waits for the next.
  struct Switcher : Component {
    Component* earlier = nullptr;
    Component* later = nullptr;
    bool on = true;
    void fixedUpdate() override {
      events.push_back("s:fixed");
      // Takes effect inside the call: the enable or disable hook of the other component has run
      // before the next line.
      earlier->setEnabled(on);
      later->setEnabled(on);
    }
  };
  Scene& s = engine.scene();
  // Created in the order e, s, l, which puts the switcher between the two it controls.
  Probe* e = addProbe(s.createEntity("e"), "e");
  auto* sw = s.createEntity("s")->addComponent<Switcher>();
  Probe* l = addProbe(s.createEntity("l"), "l");
  sw->earlier = e;
  sw->later = l;
  sw->on = false;
  engine.step();  // start-up, then both are switched off
  // A frame with both off, so the switching measured next starts from a settled state.
  engine.step();
  events.clear();
  sw->on = true;
  engine.step();
  // l still has its turn ahead and gets this fixed step; the turn of e has passed. Both run
  // update, late and gui, as those passes begin afterwards.
  const std::vector<std::string> switchedOn = {"s:fixed", "e:enable", "l:enable", "l:fixed",
                                               "e:update", "l:update", "e:late", "l:late", "e:gui", "l:gui"};
  EXPECT_EQ(events, switchedOn);
  events.clear();
  sw->on = false;
  engine.step();
  // e had already run when it was switched off, while l loses its turn in the same pass. Neither
  // appears in a later phase.
  const std::vector<std::string> switchedOff = {"e:fixed", "s:fixed", "e:disable", "l:disable"};
  EXPECT_EQ(events, switchedOff);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
  struct Counter : Component {
    int fixed = 0, frames = 0;
    void fixedUpdate() override { ++fixed; }
    void update() override { ++frames; }
  };
  auto* c = engine.scene().createEntity("c")->addComponent<Counter>();
  engine.runFrame(0.0f);  // start-up
  // With steps of 0.02 s, 0.05 s gives two and leaves 0.01 s over. The next frame's 0.01 s
  // completes the third.
  engine.runFrame(0.05f);
  EXPECT_EQ(c->fixed, 2);
  engine.runFrame(0.01f);
  EXPECT_EQ(c->fixed, 3);  // 0.06 s have passed
  // A second holds 50 steps, but one frame runs no more than kMaxFixedStepsPerFrame of them.
  engine.runFrame(1.0f);
  EXPECT_EQ(c->fixed, 3 + kMaxFixedStepsPerFrame);
  // One update for each of the four runFrame calls, whether the frame had no fixed step or many.
  EXPECT_EQ(c->frames, 4);
}

TEST_F(LifecycleTest, ScheduledCallsRunInTimeThenScheduleOrderAndDieWithEntity) {
  struct Caller : Component {
    // Set after awake has run. The handlers registered there reach it through this, and only when
    // they are called.
    std::vector<std::string>* log;
    void awake() override {
      for (const char* n : {"A", "B", "C"}) on(n, [this, n] { log->push_back(n); });
      on("Again", [this] {
        log->push_back("Again");
        // Stops once the log has six entries, so the repetition ends by itself.
        if (log->size() < 6) schedule("Again", 0.1f);
      });
    }
  };
  std::vector<std::string> log;
  auto* c = engine.scene().createEntity("c")->addComponent<Caller>();
  c->log = &log;
  // B goes before A at the same delay, and C comes last with a shorter one. The result C, B, A
  // shows time deciding first and the order of scheduling next, not names or the order of
  // registration.
  c->schedule("B", 0.1f);
  c->schedule("A", 0.1f);
  c->schedule("C", 0.05f);
  EXPECT_TRUE(c->isScheduled("A"));
  engine.stepSeconds(0.2);
  const std::vector<std::string> expected = {"C", "B", "A"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(c->isScheduled("A"));

  c->schedule("A", 0.1f);
  // Cancelled while pending, so the log keeps its three entries.
  c->cancel("A");
  EXPECT_FALSE(c->isScheduled("A"));
  engine.stepSeconds(0.2);
  EXPECT_EQ(log.size(), 3u);

  // The log holds three, so Again runs at about 0, 0.1 and 0.2 s and brings it to six, well inside
  // the half second.
  c->schedule("Again", 0.0f);
  engine.stepSeconds(0.5);
  EXPECT_EQ(log.size(), 6u);  // re-scheduling repeats

  c->schedule("A", 0.1f);
  // The entity goes at the end of the next frame, long before the call is due, and the call must
  // go with it.
  engine.scene().destroy(&c->entity());
  engine.stepSeconds(0.5);
  EXPECT_EQ(log.size(), 6u);
}

// A delay of a whole number of fixed steps fires on that step, from the start of the scene or
// from a later step, however the float steps add up; a destruction delayed as long goes then too.
TEST_F(LifecycleTest, DelaysOfWholeStepsFireOnThatStep) {
  struct Timer : Component {
    // -1 means not fired yet.
    int64_t firedAt = -1;
    void awake() override {
      on("Due", [this] { firedAt = time().fixedStepCount; });
    }
  };
  // Delay and step count at 0.02 s a step, for example 0.5 / 0.02 = 25.
  const std::pair<float, int64_t> delays[] = {{0.02f, 1}, {0.5f, 25}, {5.0f, 250}, {10.0f, 500}};
  // 137 steps are 2.74 s, so the second round adds its delays to a clock that is not at zero.
  for (int64_t startStep : {int64_t(0), int64_t(137)}) {
    for (auto [delay, steps] : delays) {
      SCOPED_TRACE(std::to_string(delay) + " s from step " + std::to_string(startStep));
      Engine fresh;
      fresh.stepSeconds(double(startStep) * kFixedStep);
      auto* timer = fresh.scene().createEntity("timer")->addComponent<Timer>();
      Entity* doomed = fresh.scene().createEntity("doomed");
      Ref<Entity> doomedRef(doomed);
      // The expected step is counted from here: a delay of 0.5 s begun at step 137 fires at 162.
      const int64_t from = fresh.time().fixedStepCount;
      timer->schedule("Due", delay);
      fresh.scene().destroy(doomed, delay);
      // Stops one step short, so firing early would be caught. For the delay of a single step it
      // does not run at all.
      for (int64_t i = 0; i < steps - 1; ++i) fresh.step();
      EXPECT_EQ(timer->firedAt, -1);
      EXPECT_TRUE(doomedRef);
      fresh.step();
      EXPECT_EQ(timer->firedAt, from + steps);
      EXPECT_FALSE(doomedRef);
    }
  }
}

TEST_F(LifecycleTest, MessagesReachEveryHandlerAndNeedNoReceiver) {
  struct Receiver : Component {
    // Points at one counter shared by both receivers, so it adds up calls over the whole entity.
    int* count;
    std::string got;
    void awake() override {
      on("Hit", [this](const std::any& a) {
        ++*count;
        // The pointer form gives null for an empty or different payload instead of throwing, so a
        // message without a value still counts and got keeps its text.
        if (auto* s = std::any_cast<std::string>(&a)) got = *s;
      });
    }
  };
  int count = 0;
  Entity* e = engine.scene().createEntity("e");
  auto* r1 = e->addComponent<Receiver>();
  auto* r2 = e->addComponent<Receiver>();
  r1->count = r2->count = &count;
  e->addComponent<Probe>();  // does not handle it
  // Wrapped as std::string because a bare literal in a std::any is a const char*, and the cast in
  // the handler would not match it.
  e->sendMessage("Hit", std::string("missile"));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(r2->got, "missile");
  e->sendMessage("Nobody");
  e->sendMessage("Hit");
  EXPECT_EQ(count, 4);
}

TEST_F(LifecycleTest, DestructionIsDeferredAndReferencesReadEmpty) {
  Scene& s = engine.scene();
  Entity* parent = s.createEntity("parent");
  Entity* child = s.createEntity("child", parent);
  Probe* p = addProbe(child, "c");
  Ref<Entity> parentRef(parent), childRef(child);
  Ref<Probe> probeRef(p);
  s.destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(parent->destroying());
  // Destroying the parent takes the child and its component along, though only the parent was
  // named.
  engine.step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(s.entityCount(), 0u);

  Entity* later = s.createEntity("later");
  Ref<Entity> laterRef(later);
  s.destroy(later, 0.5f);
  // 0.4 s is short of the 0.5 s delay; the further 0.2 s goes past it.
  engine.stepSeconds(0.4);
  EXPECT_TRUE(laterRef);
  engine.stepSeconds(0.2);
  EXPECT_FALSE(laterRef);
  // A new object in a reused slot is not the old one.
  Entity* reuse = s.createEntity("reuse");
  EXPECT_FALSE(laterRef);
  EXPECT_TRUE(Ref<Entity>(reuse));
}

// The tag index behind taggedWith and the tag finds: creation order whatever the order of tagging,
// retags move an entity, the sweep drops the destroyed.
TEST_F(LifecycleTest, TagIndexKeepsCreationOrderThroughRetagsAndDestruction) {
  Scene& s = engine.scene();
  Entity* a = s.createEntity("a");
  Entity* b = s.createEntity("b");
  Entity* c = s.createEntity("c");
  Entity* d = s.createEntity("d");
  // Tagged in the order d, c, a, the reverse of their creation, so the sorted result cannot come
  // about by chance.
  d->setTag("MSL");
  b->setTag("FLR");
  c->setTag("MSL");
  a->setTag("MSL");
  using List = std::vector<Entity*>;
  EXPECT_EQ(s.taggedWith("MSL"), (List{a, c, d}));
  EXPECT_EQ(s.taggedWith("FLR"), (List{b}));
  EXPECT_TRUE(s.taggedWith("none").empty());
  EXPECT_TRUE(s.taggedWith("Untagged").empty()) << "the untagged crowd is not indexed";
  EXPECT_EQ(s.findAllWithTag("Untagged"), List{}) << "every entity here has a tag";

  a->setTag("FLR");
  c->setTag("MSL");  // the same tag again changes nothing
  EXPECT_EQ(s.taggedWith("MSL"), (List{c, d}));
  EXPECT_EQ(s.taggedWith("FLR"), (List{a, b}));
  // Leaves the index altogether, but findAllWithTag still finds it under the default tag.
  b->setTag("Untagged");
  EXPECT_EQ(s.taggedWith("FLR"), (List{a}));
  EXPECT_EQ(s.findAllWithTag("Untagged"), (List{b}));

  // From here until the step, the two lookups differ: taggedWith shows the index as it is, and the
  // finds pass over an entity being destroyed.
  s.destroy(c);
  EXPECT_EQ(s.taggedWith("MSL"), (List{c, d})) << "listed until the sweep";
  EXPECT_EQ(s.findAllWithTag("MSL"), (List{d})) << "but no longer found";
  EXPECT_EQ(s.findWithTag("MSL"), d);
  engine.step();
  EXPECT_EQ(s.taggedWith("MSL"), (List{d}));
  Entity* e = s.createEntity("e");
  e->setTag("MSL");
  EXPECT_EQ(s.taggedWith("MSL"), (List{d, e}));
}

TEST_F(LifecycleTest, FindByTagNameAndComponent) {
  Scene& s = engine.scene();
  Entity* a = s.createEntity("alpha");
  a->setTag("SpawnSystem");
  Entity* b = s.createEntity("beta", a);
  addProbe(b, "b");
  Entity* hidden = s.createEntity("hidden");
  hidden->setTag("SpawnSystem");
  // Has the same tag as alpha but is inactive, so the tag finds skip it and the count below is 1.
  hidden->setActive(false);
  EXPECT_EQ(s.findWithTag("SpawnSystem"), a);
  EXPECT_EQ(s.findAllWithTag("SpawnSystem").size(), 1u);
  EXPECT_EQ(s.find("beta"), b);
  EXPECT_EQ(a->findChild("beta"), b);
  EXPECT_EQ(a->findChild("beta/none"), nullptr);
  EXPECT_EQ(a->getComponentInChildren<Probe>(), b->getComponent<Probe>());
  // The search upwards begins at the entity itself, so b finds its own probe.
  EXPECT_EQ(b->getComponentInParent<Probe>(), b->getComponent<Probe>());
  EXPECT_EQ(s.findComponent<Probe>(), b->getComponent<Probe>());
  // Looks at the entity alone; the probe sits on its child.
  EXPECT_EQ(a->getComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, TemplatesBuildIndependentTreesWithInnerReferences) {
  struct Pointer : Component {
    Ref<Entity> target;
    bool sawTargetInAwake = false;
    // Records whether the reference was already filled when awake ran.
    void awake() override { sawTargetInAwake = bool(target); }
  };
  Template t;
  t.id = "jet";
  t.root.name = "jet";
  t.root.tag = "Player";
  // The second function runs when a copy is built, once its whole tree exists, so it may name
  // wing/flap before they are added to the template below. It receives the root of that copy, and
  // so each copy points into itself.
  t.root.add<Pointer>({}, [](Pointer& p, Entity& root) { p.target = root.findChild("wing/flap"); });
  TemplateNode& wing = t.root.addChild("wing");
  wing.position = {2, 0, 0};
  wing.addChild("flap").add<Probe>([](Probe& p) { p.tag = "flap"; });

  Entity* a = engine.scene().instantiate(t, {0, 100, 0}, Quat::euler(0, 90, 0));
  Entity* b = engine.scene().instantiate(t, {0, 200, 0}, Quat::identity());
  auto* pa = a->getComponent<Pointer>();
  auto* pb = b->getComponent<Pointer>();
  EXPECT_TRUE(pa->sawTargetInAwake);
  EXPECT_EQ(pa->target.get(), a->findChild("wing/flap"));
  EXPECT_EQ(pb->target.get(), b->findChild("wing/flap"));
  EXPECT_NE(pa->target.get(), pb->target.get());
  // The wing sits at (2, 0, 0) under a root turned 90 degrees about y, which carries +x onto -z,
  // so its world z is -2.
  EXPECT_NEAR(a->findChild("wing")->transform().position().z, -2.0f, 1e-4f);
  EXPECT_EQ(b->compareTag("Player"), true);

  Entity* under = engine.scene().instantiate(t, a);
  EXPECT_EQ(under->parent(), a);
}

TEST_F(LifecycleTest, SceneLoadTearsDownAndBuildsNextFrame) {
  int built = 0;
  engine.registerScene(0, "hangar", [&](Scene& s) {
    ++built;
    addProbe(s.createEntity("h"), "h");
  });
  engine.registerScene(1, "battle", [&](Scene& s) { addProbe(s.createEntity("b"), "b"); });
  EXPECT_TRUE(engine.loadScene("hangar"));
  // loadScene has only noted the request; the builder runs in the next step.
  EXPECT_EQ(built, 0);
  engine.step();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.sceneIndex(), 0);
  auto* h = engine.scene().find("h")->getComponent<Probe>();
  h->on("Later", [] { events.push_back("later ran"); });
  // Left pending on purpose: it would fall due within the half second below if it outlived its
  // scene.
  h->schedule("Later", 0.1f);
  engine.loadScene(1);
  events.clear();
  engine.stepSeconds(0.5);
  EXPECT_EQ(engine.sceneName(), "battle");
  // The old scene is taken down before the new one is built, so its disable comes ahead of the new
  // probe's awake.
  EXPECT_EQ(events.front(), "h:disable");
  EXPECT_EQ(std::count(events.begin(), events.end(), "later ran"), 0);
  // No scene has this index, so the call reports false.
  EXPECT_FALSE(engine.loadScene(7));
  // One step had already passed in the first scene, yet the time is 0.5 and not 0.52: the clock
  // starts again with the new scene.
  EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
}

namespace {
struct Counter : SceneSystem {
  explicit Counter(Scene&) {}
  int frames = 0;
  // Called once a frame, so the count tells how many frames this system has lived through.
  void frame(float) override { ++frames; }
};
// Exists only to be a second type that must not be mistaken for the first.
struct Other : SceneSystem {
  explicit Other(Scene&) {}
};
}  // namespace

TEST_F(LifecycleTest, SystemsAreOnePerTypeAndSceneAndFoundOnlyOnceMade) {
  // Each scene makes its own on first use; another type is not found for it, nor before it exists.
  engine.registerScene(0, "a", [](Scene&) {});
  engine.registerScene(1, "b", [](Scene&) {});
  engine.loadScene(0);
  engine.step();
  Scene& a = engine.scene();
  EXPECT_EQ(a.findSystem<Counter>(), nullptr);
  // system() makes the object on first use and returns the same one afterwards, whereas
  // findSystem() only looks and gives null.
  Counter& made = a.system<Counter>();
  EXPECT_EQ(&a.system<Counter>(), &made);
  EXPECT_EQ(a.findSystem<Counter>(), &made);
  EXPECT_EQ(a.findSystem<Other>(), nullptr);
  Other& other = a.system<Other>();
  // Cast because pointers to two unrelated classes cannot be compared directly.
  EXPECT_NE(static_cast<void*>(&other), static_cast<void*>(&made));
  // Adding a second system has neither moved nor replaced the first.
  EXPECT_EQ(a.findSystem<Counter>(), &made);
  engine.step();
  EXPECT_EQ(made.frames, 1);
  // a, made and other belong to the scene that the next step replaces, so they are not used after
  // it.
  engine.loadScene(1);
  engine.step();
  EXPECT_EQ(engine.scene().findSystem<Counter>(), nullptr);
  EXPECT_EQ(engine.scene().system<Counter>().frames, 0) << "the new scene's own";
  EXPECT_EQ(engine.scene().findSystem<Other>(), nullptr);
}

TEST(Random, SeededRangesAndRepeatability) {
  Random a(42), b(42);
  bool sawLo = false;
  for (int i = 0; i < 2000; ++i) {
    // The whole-number range leaves out its upper end, giving 3 to 6, while the float range below
    // may reach it.
    int v = a.range(3, 7);
    EXPECT_EQ(v, b.range(3, 7));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    sawLo |= v == 3;
    float f = a.range(-1.0f, 1.0f);
    // Its result is not needed, but b must draw as often as a, or the next whole numbers would no
    // longer match.
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // Four values over 2000 draws, so the lower end has to turn up.
  EXPECT_TRUE(sawLo);
  // An empty range gives back its lower end.
  EXPECT_EQ(a.range(5, 5), 5);
  Random c(43);
  // A fresh generator is made for 42 because a has already moved on; this compares the first draw
  // of both seeds.
  EXPECT_NE(Random(42).nextU32(), c.nextU32());
}
