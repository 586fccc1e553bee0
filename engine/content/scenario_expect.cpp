/*
 * Judges a finished run against what its scenario says should come out. checkExpectations takes
 * the expectations in order and collects a message for each unmet condition, so an empty result
 * means all were met. Existence is read from the report's entity states, a field from the end
 * sample or from the one sampleAt gives.
 */
#include <cmath>
#include <cstdio>

#include "engine/content/scenario.hpp"

namespace ab {

namespace {

// Lists match only at equal length and element by element, so `within` applies to each number by
// itself. Strings and booleans must be equal.
bool near(const FieldValue& got, const FieldValue& want, double within) {
  if (want.isNumber()) return got.isNumber() && std::fabs(got.number() - want.number()) <= within;
  if (want.isArray()) {
    if (!got.isArray() || got.size() != want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
      if (!near(got[i], want[i], within)) return false;
    return true;
  }
  return got == want;
}

std::string when(const ScenarioExpectation& x) {
  if (x.atEnd) return "at the end";
  char buf[32];
  std::snprintf(buf, sizeof buf, "at %g s", x.at);
  return buf;
}

}  // namespace

std::vector<std::string> checkExpectations(const Scenario& scenario, const ScenarioReport& report) {
  std::vector<std::string> failures;
  auto fail = [&](const ScenarioExpectation& x, const std::string& message) {
    failures.push_back(scenario.file + ":" + x.jsonPath + ": " + message);
  };
  for (const ScenarioExpectation& x : scenario.expectations) {
    if (x.kind == ScenarioExpectation::Kind::Exists) {
      const ScenarioEntityState* e = report.entity(x.entity);
      bool exists = e && e->exists;
      bool want = x.hasEquals ? x.equals.boolean(true) : true;
      if (exists != want) fail(x, x.entity + (exists ? " still exists" : " no longer exists") + " at the end");
      continue;
    }
    // sampleAt gives nullptr when the run stopped before that time.
    const ScenarioSample* s = x.atEnd ? &report.end : report.sampleAt(x.at);
    if (!s) {
      fail(x, "no sample " + when(x) + " (the run ended first)");
      continue;
    }
    FieldValue got = s->value(x.target.text);
    std::string prefix = x.target.text + " " + when(x) + " is " + got.dump();
    if (x.hasEquals && !near(got, x.equals, x.within)) fail(x, prefix + ", expected " + x.equals.dump());
    // The limit itself fails: 5 is not above 5. So does a value that is not a number.
    if (x.hasAbove && !(got.isNumber() && got.number() > x.above)) fail(x, prefix + ", expected above " + std::to_string(x.above));
    if (x.hasBelow && !(got.isNumber() && got.number() < x.below)) fail(x, prefix + ", expected below " + std::to_string(x.below));
  }
  return failures;
}

}  // namespace ab
