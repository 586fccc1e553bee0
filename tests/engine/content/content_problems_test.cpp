// Each kind of bad content yields exactly one message naming the file and the JSON path.
#include <gtest/gtest.h>

#include "tests/engine/content/content_fixture.hpp"

namespace ab::test {
namespace {

// One row of the table. A row has to contain exactly one mistake, because the test compares the
// whole problem list with a single line.
struct BadCase {
  // Names the row in failure output only; nothing is matched against it.
  const char* what;
  // Paths and texts held in memory and loaded together, so a row can include a second file that is
  // valid, or that only clashes with the first.
  std::vector<ContentFile> files;
  // Compared in full, not as a prefix: file, colon, JSON path, colon and space, then the message
  // with its quotes and limits.
  std::string expected;
};

// `levels` children, each inside the last.
std::string nestedChildren(int levels) {
  // The text starts as an object left open. With levels = 2 the first loop adds two openings of a
  // children list and an object, the second closes both pairs, and the return closes the root:
  // {"template": "deep", "children": [{"name": "c", "children": [{"name": "c"}]}]}.
  std::string text = R"({"template": "deep")";
  for (int i = 0; i < levels; ++i) text += R"(, "children": [{"name": "c")";
  for (int i = 0; i < levels; ++i) text += "}]";
  return text + "}";
}

// Wraps a complete JSON object, braces included, as the fields of component 0, so problems inside
// it are located under /components/0/fields.
std::string probe(const std::string& fields) {
  return R"({"template": "t", "components": [{"type": "Probe", "fields": )" + fields + "}]}";
}

// Valid by itself. Rows use it as a second file that must add no message, or give it twice to make
// a duplicate id.
const char* kGoodTemplate = R"({"template": "good", "children": [{"name": "Arm"}]})";
// Its id is tuning/a while the dangling asset row asks for tuning/b, so having some asset of the
// right type must not satisfy the reference.
const char* kTuning = R"({"asset": "Tuning", "id": "tuning/a"})";

// The number rows sit just past a limit: 1e39 and -4e38 exceed a float's largest value of about
// 3.4e38, and -2e308 exceeds a double's of about 1.8e308. Values past a double are quoted as they
// were written (1e400), while those that fit a double are printed from the parsed number (1e39
// becomes 1e+39).
std::vector<BadCase> badCases() {
  // Some rows prove acceptance as well. In the fraction row, asset "x" names itself as its base
  // and that must pass, leaving only the 1.5 in b.json. In the double row, 1e300 must pass,
  // leaving only the bad count. For duplicates, the blame falls on the later definition and the
  // message names the first.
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
      {"number beyond a double", {{"a.json", R"({"asset": "Tuning", "id": "x", "fields": {"gain": 1e400}})"}},
       "a.json:/fields/gain: the number 1e400 is beyond the range of a double"},
      {"number beyond a double in a list", {{"a.json", probe(R"({"points": [{"at": [1, -2e308]}]})")}},
       "a.json:/components/0/fields/points/0/at/1: the number -2e308 is beyond the range of a double"},
      {"number beyond a float", {{"a.json", R"({"asset": "Tuning", "id": "x", "fields": {"gain": 1e39}})"}},
       "a.json:/fields/gain: the number 1e+39 is beyond the range of a float"},
      {"number beyond a float in a vector", {{"a.json", probe(R"({"v3": [0, -4e38, 0]})")}},
       "a.json:/components/0/fields/v3/1: the number -4e+38 is beyond the range of a float"},
      {"number beyond a float in a curve key", {{"a.json", probe(R"({"curve": [{"time": 0, "value": 1e39}]})")}},
       "a.json:/components/0/fields/curve/0/value: the number 1e+39 is beyond the range of a float"},
      {"a double field takes what a float cannot", {{"a.json", probe(R"({"precise": 1e300, "count": "x"})")}},
       "a.json:/components/0/fields/count: expected a whole number, got a string"},
      {"key written twice", {{"a.json", R"({"asset": "Tuning", "id": "x", "fields": {"gain": 1, "gain": 2}})"}},
       "a.json:/fields/gain: \"gain\" is written twice in this object"},
      {"nesting too deep", {{"a.json", nestedChildren(100)}},
       "a.json:" + [] {
         // The root object is level 1 and each child adds two levels, its list and its object, so
         // child n sits at level 2n + 1. Child 63 is at 127 and child 64 at 129, the first past
         // 128. The input goes on to child 100, at level 201, yet only this one message may come
         // out.
         std::string p;
         for (int i = 0; i < 64; ++i) p += "/children/0";  // the 129th level is the 64th child
         return p;
       }() + ": nested deeper than 128 levels"},
      {"zero quaternion", {{"a.json", probe(R"({"turn": [0, 0, 0, 0]})")}},
       "a.json:/components/0/fields/turn: a quaternion of length 0 is no rotation"},
      {"zero quaternion of the entity", {{"a.json", R"({"template": "t", "rotation": [0, 0, 0, 0]})"}},
       "a.json:/rotation: a quaternion of length 0 is no rotation"},
      {"two children of one name", {{"a.json", R"({"template": "t", "children": [{"name": "Arm"}, {"name": "Arm"}]})"}},
       "a.json:/children/1/name: a second child named \"Arm\" (the first is /children/0)"},
      {"two components of one type",
       {{"a.json", R"({"template": "t", "children": [{"name": "Arm", "components": [{"type": "Marker"}, {"type": "Marker"}]}]})"}},
       "a.json:/children/0/components/1/type: a second Marker on this entity"},
      {"number below its limit", {{"a.json", R"({"asset": "Sized", "id": "x", "fields": {"mass": 0, "gears": [1]}})"}},
       "a.json:/fields/mass: 0 is out of range (above 0)"},
      {"vector component outside its limits",
       {{"a.json", R"({"asset": "Sized", "id": "x", "fields": {"size": [1, 400, 1], "gears": [1]}})"}},
       "a.json:/fields/size/1: 400 is out of range (above 0 and up to 100)"},
      {"empty list that needs entries", {{"a.json", R"({"asset": "Sized", "id": "x", "fields": {"gears": []}})"}},
       "a.json:/fields/gears: needs at least 1 entry, has 0"},
      {"a default that breaks its limit", {{"a.json", R"({"asset": "Sized", "id": "x"})"}},
       "a.json:/fields/gears: needs at least 1 entry, has 0"},
      {"neither template nor asset", {{"a.json", R"({"id": "x"})"}},
       "a.json:/: expected a template {\"template\": id, ...} or an asset {\"asset\": type, \"id\": id, ...}"},
  };
}

// One registry serves all the rows, while each row gets its own Content, so ids from one row
// cannot clash with those of another.
TEST(ContentProblems, EachMistakeGivesExactlyOneLocatedMessage) {
  ContentRegistry registry;
  registerTestTypes(registry);
  for (const BadCase& c : badCases()) {
    auto content = Content::load(registry, c.files, testLayers());
    // Gathered before the count is checked, so that a failure prints the messages that did come
    // out.
    std::string all;
    for (auto& p : content->problems()) all += p.line() + "\n";
    // This has to be an ASSERT: with an empty list the next line would index past the end. It also
    // ends the test, so rows after a wrong count do not run, whereas a wrong text only marks a
    // failure and the loop goes on.
    ASSERT_EQ(content->problems().size(), 1u) << c.what << ":\n" << all;
    EXPECT_EQ(content->problems()[0].line(), c.expected) << c.what;
  }
}

// One bad file must not hide problems in the rest of itself or in other files. The second
// component is still checked after the first one's type turned out to be unknown.
TEST(ContentProblems, EveryProblemIsReportedAtOnceAndGoodFilesStillLoad) {
  ContentRegistry registry;
  registerTestTypes(registry);
  auto content = Content::load(registry,
                               {{"a.json", R"({"template": "t", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"gain": true, "count": 1.5}}]})"},
                                {"b.json", "{"},
                                {"c.json", kGoodTemplate}},
                               testLayers());
  // The four are the unknown type Nope, true for the number gain, 1.5 for the whole number count,
  // and the unclosed object in b.json.
  EXPECT_EQ(content->problems().size(), 4u);
  EXPECT_NE(content->findTemplate("good"), nullptr);
  // Template "t" still counts although three problems lie inside it, which with "good" makes two.
  // Only b.json, which cannot be parsed, adds nothing.
  EXPECT_EQ(content->summary(), "2 templates, 0 assets, 4 problems");
}

// Mistakes made while declaring types do not throw or stop the program; they wait in the registry
// until a load lists them.
TEST(ContentProblems, RegistryMistakesAreReportedWithTheContent) {
  // Never passed to the registry, so a field of this type has no known layout.
  struct Unregistered {
    int x = 0;
  };
  struct Holder {
    Unregistered u;
    Mode m = Mode::Off;
  };
  // The shared test types are left out on purpose here: with them Mode would be registered and its
  // messages would not appear.
  ContentRegistry registry;
  // Declaring m twice gives three lines for it, since the second declaration is reported as a
  // repeat and its enum type is checked again as well.
  registry.asset<Holder>("Holder").field("u", &Holder::u).field("m", &Holder::m).field("m", &Holder::m);
  // With no files to load, the problems can only come from the declarations.
  auto content = Content::load(registry, std::vector<ContentFile>{});
  std::vector<std::string> lines;
  for (auto& p : content->problems()) lines.push_back(p.line());
  // Comparing whole vectors fixes the order too, which follows the order of the field() calls.
  // "(registry)" stands where a file name would, with the root path after it.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "(registry):/: Holder.u: its struct type is not registered as a record",
                       "(registry):/: Holder.m: its enum type is not registered",
                       "(registry):/: Holder.m: field declared twice",
                       "(registry):/: Holder.m: its enum type is not registered",
                   }));
}

}  // namespace
}  // namespace ab::test
