// Names a scenario gets wrong are content problems, each reported once with the file and path.
#include <gtest/gtest.h>

#include "engine/app/scenario_runner.hpp"
#include "tests/scenario/scenario_content.hpp"

namespace ab {
namespace {

// The text is either a whole scenario or a single timeline entry, and the expected line must match
// exactly, path included.
struct BadScenario {
  const char* what;
  const char* text;
  const char* expected;
};

// Each case starts from one good entity, "p", a test probe.
std::string withProbe(const std::string& rest) {
  // The rest is given without a leading comma, which is added here only when something follows, as
  // JSON allows none before the closing brace.
  return R"({"entities": [{"id": "p", "template": "test/probe"}])" + (rest.empty() ? "" : ", " + rest) + "}";
}

// These mistakes must show up at parsing alone; nothing is run. A change to the wording of a
// message, or to the lists of known keys and verbs it prints, has to be repeated in the table.
TEST(ScenarioProblems, EachWrongNameGivesOneLocatedMessage) {
  const BadScenario cases[] = {
      {"unknown template", R"({"entities": [{"id": "a", "template": "nope"}]})",
       "s.json:/entities/0/template: no template \"nope\""},
      {"unknown key", R"({"entitys": []})",
       "s.json:/entitys: unknown key \"entitys\" (scenario, map, ground, seed, seconds, entities, timeline, report, expect)"},
      {"duplicate entity id", R"({"entities": [{"id": "a", "template": "test/probe"}, {"id": "a", "template": "test/probe"}]})",
       "s.json:/entities/1/id: duplicate entity id \"a\""},
      {"unknown component", R"({"at": 1, "set": "p.Nope.x", "value": 1})", "s.json:/timeline/0/set: unknown component type \"Nope\""},
      {"unknown field", R"({"at": 1, "set": "p.ScenarioProbe.speed", "value": 1})",
       "s.json:/timeline/0/set: ScenarioProbe has no field \"speed\""},
      {"value of the wrong type", R"({"at": 1, "set": "p.ScenarioProbe.counter", "value": "many"})",
       "s.json:/timeline/0/value: expected a whole number, got a string"},
      {"unknown entity", R"({"at": 1, "destroy": "q"})", "s.json:/timeline/0/destroy: no entity \"q\" in this scenario"},
      {"missing child", R"({"at": 1, "set": "p/Tail.ScenarioProbe.label", "value": "x"})",
       "s.json:/timeline/0/set: no child \"Tail\" in template \"test/probe\""},
      {"read-only built-in", R"({"at": 1, "set": "p.Transform.forward", "value": [0, 0, 1]})",
       "s.json:/timeline/0/value: Transform.forward can be read, not written"},
      {"no verb", R"({"at": 1, "sett": "p.ScenarioProbe.counter"})",
       "s.json:/timeline/0: expected one of set, call, send, destroy, press, release, tap, mouseMove, mouseMotion, click, buttonDown, buttonUp"},
  };
  const Content& content = shippedContent();
  for (const BadScenario& c : cases) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A text that opens with "at" is wrapped as the sole timeline entry, which is why those
    // cases expect paths under /timeline/0; the others are parsed as they stand.
    std::string text = std::string(c.text).rfind("{\"at\"", 0) == 0 ? withProbe("\"timeline\": [" + std::string(c.text) + "]")
                                                                     : std::string(c.text);
    ContentProblems problems;
    parseScenario(content, "s.json", text, problems);
    // Joined before the count is checked, so that a case with too many problems shows them all.
    std::string all;
    for (auto& p : problems) all += p.line() + "\n";
    // Must be fatal: the next line reads the first problem, which an empty list does not have.
    ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << all;
    EXPECT_EQ(problems[0].line(), c.expected) << c.what;
  }
}

// The counterpart of the test above: these texts must parse without a problem, and the single
// message has to come from the run.
TEST(ScenarioProblems, NamesOnlyKnownWhileRunningStopOrFailTheRun) {
  const Content& content = shippedContent();
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {withProbe(R"("timeline": [{"at": 0, "press": "Spacebar"}])"), "s.json:/timeline/0: no key named \"Spacebar\""},
      {withProbe(R"("timeline": [{"at": 0.1, "call": "p.Explode"}])"),
       "s.json:/timeline/0/call: nothing on p answers \"Explode\""},
      {R"({"entities": [{"id": "c", "template": "test/crate", "fields": {"ScenarioProbe.counter": 1}}]})",
       "s.json:/entities/0/fields/ScenarioProbe.counter: no ScenarioProbe on c"},
  };
  for (const Case& c : cases) {
    ContentProblems problems;
    Scenario s = parseScenario(content, "s.json", c.text, problems);
    // The message after the check is evaluated only on failure, when the list has a first element
    // to read.
    ASSERT_TRUE(problems.empty()) << problems[0].line();
    // Long enough to reach the latest event in the table, at 0.1 s.
    ScenarioReport r = runScenario(content, s, {.seconds = 0.2, .seed = {}, .bindServices = {}});
    ASSERT_EQ(r.problems.size(), 1u) << c.text;
    EXPECT_EQ(r.problems[0].line(), c.expected);
  }
}

// Destroys the probe between a sample and the end, so one report shows both a live and a lost
// entity.
TEST(ScenarioReportJson, HoldsSamplesEndValuesAndWhatStillExists) {
  const Content& content = shippedContent();
  ContentProblems problems;
  Scenario s = parseScenario(content, "s.json", withProbe(R"("seconds": 1, "timeline": [{"at": 0.5, "destroy": "p"}],
      "report": {"at": [0.25], "fields": ["p.ScenarioProbe.label", "p.Entity.name"]})"),
                             problems);
  ASSERT_TRUE(problems.empty()) << problems[0].line();
  // The 0.8 s given here wins over the scenario's own "seconds": 1, and at 0.02 s a step that
  // makes the 40 steps checked below.
  ScenarioReport r = runScenario(content, s, {.seconds = 0.8, .seed = 7, .bindServices = {}});
  std::string error;
  // The report is read back from its JSON text, so the test covers what a reader of the output
  // gets.
  FieldValue j = FieldValue::parse(r.toJson(), &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(j["seed"].number(), 7);
  EXPECT_EQ(j["steps"].number(), 40);
  EXPECT_NEAR(j["seconds"].number(), 0.8, 1e-6);
  ASSERT_EQ(j["samples"].size(), 1u);
  // A sample keeps the time that was asked for, although 0.25 s falls between the steps at 0.24
  // and 0.26.
  EXPECT_EQ(j["samples"][0]["at"].number(), 0.25);
  EXPECT_EQ(j["samples"][0]["values"]["p.ScenarioProbe.label"].string(), "probe");
  EXPECT_EQ(j["samples"][0]["values"]["p.Entity.name"].string(), "p");
  EXPECT_TRUE(j["end"]["values"]["p.ScenarioProbe.label"].isNull()) << "a destroyed entity reads null";
  EXPECT_FALSE(j["entities"]["p"]["exists"].boolean(true));
  // The destroy due at 0.5 s is recorded one step later, at 0.52.
  EXPECT_NEAR(j["entities"]["p"]["destroyedAt"].number(), 0.52, 1e-6);
  EXPECT_EQ(j["problems"].size(), 0u);
}

}  // namespace
}  // namespace ab
