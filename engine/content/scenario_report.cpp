#include <cmath>
#include <cstdio>

#include "engine/content/field_value_impl.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/scenario.hpp"

namespace ab {

using content_json::Json;

FieldValue ScenarioSample::value(const std::string& target) const {
  for (auto& [name, v] : values)
    if (name == target) return v;
  return FieldValue();
}

const ScenarioSample* ScenarioReport::sampleAt(double t) const {
  for (const ScenarioSample& s : samples)
    if (std::fabs(s.at - t) < 1e-9) return &s;
  // Steps of 0.02 s add up with float rounding: a step's time may sit just below the time asked.
  for (const ScenarioSample& s : samples)
    if (s.t >= t - 1e-6) return &s;
  return nullptr;
}

const ScenarioEntityState* ScenarioReport::entity(const std::string& id) const {
  for (const ScenarioEntityState& e : entities)
    if (e.id == id) return &e;
  return nullptr;
}

namespace {

// Times as the steps give them (multiples of 0.02 s), without float noise.
double tidy(double t) { return double(int64_t(t * 1e6 + (t >= 0 ? 0.5 : -0.5))) / 1e6; }

Json sampleJson(const ScenarioSample& s) {
  Json values = Json::object();
  for (auto& [name, v] : s.values) values[validUtf8(name)] = v.impl().json;
  return Json{{"at", tidy(s.at)}, {"t", tidy(s.t)}, {"values", values}};
}

}  // namespace

std::string ScenarioReport::toJson() const {
  Json j;
  j["scenario"] = validUtf8(scenario);  // a file name: any bytes the file system allows
  j["seed"] = seed;
  j["seconds"] = tidy(seconds);
  j["steps"] = steps;
  Json samplesJson = Json::array();
  for (const ScenarioSample& s : samples) samplesJson.push_back(sampleJson(s));
  j["samples"] = samplesJson;
  j["end"] = sampleJson(end);
  Json ents = Json::object();
  for (const ScenarioEntityState& e : entities) {
    Json state{{"exists", e.exists}};
    if (!e.exists) state["destroyedAt"] = tidy(e.destroyedAt);
    ents[validUtf8(e.id)] = state;
  }
  j["entities"] = ents;
  Json probs = Json::array();
  for (const ContentProblem& p : problems) probs.push_back(validUtf8(p.line()));
  j["problems"] = probs;
  // Nothing above is left unchecked, but a report must never throw on its way out.
  return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string ScenarioReport::toText() const {
  std::string out = "scenario " + scenario + ": " + std::to_string(steps) + " steps\n";
  char buf[64];
  auto block = [&](const ScenarioSample& s, const char* label) {
    std::snprintf(buf, sizeof buf, "%s t=%.2f\n", label, s.t);
    out += buf;
    for (auto& [name, v] : s.values) out += "  " + name + " = " + v.dump() + "\n";
  };
  for (const ScenarioSample& s : samples) block(s, "sample");
  block(end, "end");
  for (const ScenarioEntityState& e : entities) {
    if (e.exists) {
      out += e.id + ": exists\n";
    } else {
      std::snprintf(buf, sizeof buf, ": destroyed at %.2f\n", e.destroyedAt);
      out += e.id + buf;
    }
  }
  for (const ContentProblem& p : problems) out += p.line() + "\n";
  return out;
}

}  // namespace ab
