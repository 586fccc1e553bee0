// Each kind of bad content yields exactly one message naming the file and the JSON path.
#include <gtest/gtest.h>

#include "tests/engine/content/content_fixture.hpp"

namespace ab::test {
namespace {

struct BadCase {
  const char* what;
  std::vector<ContentFile> files;
  const char* expected;
};

const char* kGoodTemplate = R"({"template": "good", "children": [{"name": "Arm"}]})";
const char* kTuning = R"({"asset": "Tuning", "id": "tuning/a"})";

std::vector<BadCase> badCases() {
  return {
      {"unknown component type", {{"a.json", R"({"template": "t", "components": [{"type": "Rigidbdy"}]})"}},
       "a.json:/components/0/type: unknown component type \"Rigidbdy\""},
      {"unknown asset type", {{"a.json", R"({"asset": "Tunning", "id": "x"})"}},
       "a.json:/asset: unknown asset type \"Tunning\""},
      {"unknown field", {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"cuont": 1}}]})"}},
       "a.json:/components/0/fields/cuont: Probe has no field \"cuont\""},
      {"unknown entity key", {{"a.json", R"({"template": "t", "postion": [0, 0, 0]})"}},
       "a.json:/postion: unknown key \"postion\" (name, tag, layer, active, position, rotation, scale, components, children)"},
      {"wrong type", {{"dir/a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"gain": "fast"}}]})"}},
       "dir/a.json:/components/0/fields/gain: expected a number, got a string"},
      {"wrong type deep in a list of records",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"points": [{}, {"at": [1, "y"]}]}}]})"}},
       "a.json:/components/0/fields/points/1/at/1: expected a number, got a string"},
      {"fixed array of the wrong length",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"triple": [1, 2]}}]})"}},
       "a.json:/components/0/fields/triple: expected a list of 3, got a list of 2"},
      {"integer out of range",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"small": 300}}]})"}},
       "a.json:/components/0/fields/small: 300 is out of range (-128..127)"},
      {"enum value out of range",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"mode": 3}}]})"}},
       "a.json:/components/0/fields/mode: 3 is not a value of Mode (Off 0, Search 1, Track 5)"},
      {"enum member unknown",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"mode": "Lock"}}]})"}},
       "a.json:/components/0/fields/mode: \"Lock\" is not a member of Mode (Off 0, Search 1, Track 5)"},
      {"unknown layer", {{"a.json", R"({"template": "t", "layer": "Ships"})"}}, "a.json:/layer: no layer named \"Ships\""},
      {"dangling child path",
       {{"a.json", R"({"template": "t", "children": [{"name": "Arm"}], "components": [{"type": "Probe", "fields": {"target": "Arm/Hand"}}]})"}},
       "a.json:/components/0/fields/target: no child \"Arm/Hand\" in this template"},
      {"component reference to a child without that component",
       {{"a.json", R"({"template": "t", "children": [{"name": "Arm", "components": [{"type": "Marker"}]}], "components": [{"type": "Probe", "fields": {"peer": "Arm"}}]})"}},
       "a.json:/components/0/fields/peer: child \"Arm\" has no Probe"},
      {"dangling template id",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"spawn": "missing"}}]})"}, {"b.json", kGoodTemplate}},
       "a.json:/components/0/fields/spawn: no template \"missing\""},
      {"dangling asset id",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"tuning": "tuning/b"}}]})"}, {"b.json", kTuning}},
       "a.json:/components/0/fields/tuning: no asset \"tuning/b\""},
      {"asset of another type",
       {{"a.json", R"({"template": "t", "components": [{"type": "Probe", "fields": {"tuning": "o"}}]})"},
        {"b.json", R"({"asset": "Other", "id": "o"})"}},
       "a.json:/components/0/fields/tuning: asset \"o\" is a Other, not a Tuning"},
      {"fraction for a whole number", {{"a.json", R"({"asset": "Tuning", "id": "x", "fields": {"gain": 1, "base": "x"}})"}, {"b.json", R"({"asset": "Other", "id": "y", "fields": {"x": 1.5}})"}},
       "b.json:/fields/x: expected a whole number, got a number"},
      {"duplicate template id", {{"a.json", kGoodTemplate}, {"b.json", kGoodTemplate}},
       "b.json:/template: duplicate template id \"good\" (first in a.json)"},
      {"duplicate asset id in one file", {{"a.json", std::string("[") + kTuning + "," + kTuning + "]"}},
       "a.json:/1/id: duplicate asset id \"tuning/a\" (first in a.json)"},
      {"malformed JSON", {{"a.json", "{\"template\": \"t\",\n \"name\": }"}, {"b.json", kGoodTemplate}},
       "a.json:/: malformed JSON at line 2, column 10: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
      {"neither template nor asset", {{"a.json", R"({"id": "x"})"}},
       "a.json:/: expected a template {\"template\": id, ...} or an asset {\"asset\": type, \"id\": id, ...}"},
  };
}

TEST(ContentProblems, EachMistakeGivesExactlyOneLocatedMessage) {
  ContentRegistry registry;
  registerTestTypes(registry);
  for (const BadCase& c : badCases()) {
    auto content = Content::load(registry, c.files, testLayers());
    std::string all;
    for (auto& p : content->problems()) all += p.line() + "\n";
    ASSERT_EQ(content->problems().size(), 1u) << c.what << ":\n" << all;
    EXPECT_EQ(content->problems()[0].line(), c.expected) << c.what;
  }
}

TEST(ContentProblems, EveryProblemIsReportedAtOnceAndGoodFilesStillLoad) {
  ContentRegistry registry;
  registerTestTypes(registry);
  auto content = Content::load(registry,
                               {{"a.json", R"({"template": "t", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"gain": true, "count": 1.5}}]})"},
                                {"b.json", "{"},
                                {"c.json", kGoodTemplate}},
                               testLayers());
  EXPECT_EQ(content->problems().size(), 4u);
  EXPECT_NE(content->findTemplate("good"), nullptr);
  EXPECT_EQ(content->summary(), "2 templates, 0 assets, 4 problems");
}

TEST(ContentProblems, RegistryMistakesAreReportedWithTheContent) {
  struct Unregistered {
    int x = 0;
  };
  struct Holder {
    Unregistered u;
    Mode m = Mode::Off;
  };
  ContentRegistry registry;
  registry.asset<Holder>("Holder").field("u", &Holder::u).field("m", &Holder::m).field("m", &Holder::m);
  auto content = Content::load(registry, std::vector<ContentFile>{});
  std::vector<std::string> lines;
  for (auto& p : content->problems()) lines.push_back(p.line());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "(registry):/: Holder.u: its struct type is not registered as a record",
                       "(registry):/: Holder.m: its enum type is not registered",
                       "(registry):/: Holder.m: field declared twice",
                       "(registry):/: Holder.m: its enum type is not registered",
                   }));
}

}  // namespace
}  // namespace ab::test
