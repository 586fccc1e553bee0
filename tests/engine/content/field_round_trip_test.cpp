// Every field type read from content, then read back and written into a fresh copy through the registry.
#include <gtest/gtest.h>

#include "engine/content/field_access.hpp"
#include "engine/core/engine.hpp"
#include "tests/engine/content/content_fixture.hpp"

namespace ab::test {
namespace {

// Where the defaults are checked below, these values differ from them (count -42 against 3, gain
// 2.5 against 0.5, "hello" against "none"), so a field that was skipped would show. The Body child
// carries a Probe without fields to supply those defaults.
const char* kEveryField = R"({
  "template": "test/every",
  "name": "Every",
  "tag": "Probe",
  "layer": "Aircraft",
  "components": [{"type": "Probe", "fields": {
    "flag": true, "count": -42, "gain": 2.5, "precise": 0.125, "label": "hello", "mode": "Track",
    "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "colour": "#FF8000", "turn": [0, 90, 0],
    "curve": [[0, 1], [10, 3, 0.5, -0.5]], "mask": ["Default", "Missile"],
    "target": "Body/Nose", "peer": "Body", "spawn": "test/other", "tuning": "tuning/base",
    "point": {"at": [5, 6], "weight": 7}, "triple": [1, 2, 3],
    "points": [{"at": [1, 1]}, {"weight": 9}], "chain": ["", "Body", "Body/Nose"], "small": -128
  }}],
  "children": [{"name": "Body", "components": [{"type": "Probe"}],
                "children": [{"name": "Nose", "position": [0, 0, 4]}]}]
})";

// The smallest template there is, present so that spawn has something to resolve to.
const char* kOther = R"({"template": "test/other"})";
// Written as a list with one entry, so the form with several definitions in a file is read too.
const char* kTuning = R"([{"asset": "Tuning", "id": "tuning/base", "fields": {"gain": 3, "response": {"linear": [[0, 0], [1, 2]]}}}])";

// A new fixture is built for each test. Member order matters: the engine is declared last and so
// destroyed first, while the content its components refer to still exists.
class FieldRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes(registry);
    content = Content::load(registry, {{"every.json", kEveryField}, {"other.json", kOther}, {"tuning.json", kTuning}},
                            testLayers());
    // Records a failure without stopping, so all the problems are printed.
    for (auto& p : content->problems()) ADD_FAILURE() << p.line();
    engine.registerScene(0, "Test", [](Scene&) {});
    // Only requests the scene; the step after it makes the change. Entities must be created after
    // that step, or they would belong to the scene being replaced.
    engine.loadScene(0);
    engine.step();
  }
  ContentRegistry registry;
  std::unique_ptr<Content> content;
  Engine engine;
};

TEST_F(FieldRoundTrip, ContentFillsEveryFieldType) {
  const Template* t = content->findTemplate("test/every");
  ASSERT_NE(t, nullptr);
  Entity* root = engine.scene().instantiate(*t, Vec3{}, Quat{});
  Entity* body = root->findChild("Body");
  Entity* nose = root->findChild("Body/Nose");
  ASSERT_TRUE(body && nose);
  EXPECT_EQ(root->name(), "Every");
  EXPECT_EQ(root->tag(), "Probe");
  // The name "Aircraft" becomes an index through testLayers().
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(nose->transform().localPosition(), Vec3(0, 0, 4));

  auto* p = root->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -42);
  EXPECT_FLOAT_EQ(p->gain, 2.5f);
  EXPECT_DOUBLE_EQ(p->precise, 0.125);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->mode, Mode::Track);
  EXPECT_EQ(p->v2, Vec2(1, 2));
  EXPECT_EQ(p->v3, Vec3(1, 2, 3));
  EXPECT_EQ(p->v4, Vec4(1, 2, 3, 4));
  // FF is 255 and gives 1, 80 is 128 and gives 128/255, about 0.5, and 00 gives 0. No alpha is
  // written, so it is 1.
  EXPECT_EQ(p->colour, Color(1, 128 / 255.0f, 0, 1));
  // The three numbers are Euler degrees. A turn of 90 about y carries forward onto +x, so x is
  // near 1; the tolerance absorbs the rounding of the trigonometry.
  EXPECT_NEAR((p->turn * Vec3::forward()).x, 1.0f, 1e-5f);
  ASSERT_EQ(p->curve.keys().size(), 2u);
  // A key in list form is time, value, in tangent, out tangent, so [10, 3, 0.5, -0.5] ends in
  // these two.
  EXPECT_FLOAT_EQ(p->curve.keys()[1].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(p->curve.keys()[1].outTangent, -0.5f);
  // Default is layer 0 and Missile is layer 4, so the mask is 1 + 16 = 17.
  EXPECT_EQ(p->mask.bits, (1u << 0) | (1u << 4));
  EXPECT_EQ(p->target.get(), nose);
  EXPECT_EQ(p->peer.get(), body->getComponent<Probe>());
  EXPECT_EQ(p->spawn.get(), content->findTemplate("test/other"));
  ASSERT_TRUE(p->tuning);
  EXPECT_FLOAT_EQ(p->tuning->gain, 3.0f);
  // The curve runs straight from (0, 0) to (1, 2), so halfway along it reads 1.
  EXPECT_FLOAT_EQ(p->tuning->response.evaluate(0.5f), 1.0f);
  EXPECT_EQ(p->point.at, Vec2(5, 6));
  EXPECT_EQ(p->point.weight, 7);
  EXPECT_EQ(p->triple, (std::array<float, 3>{1, 2, 3}));
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[0].weight, 1) << "unwritten record fields keep their declared default";
  EXPECT_EQ(p->points[1].weight, 9);
  ASSERT_EQ(p->chain.size(), 3u);
  EXPECT_EQ(p->chain[0].get(), root);
  EXPECT_EQ(p->chain[1].get(), body);
  EXPECT_EQ(p->chain[2].get(), nose);
  // The lowest value the field accepts; its range is -128..127.
  EXPECT_EQ(p->small, -128);

  auto* defaults = body->getComponent<Probe>();
  EXPECT_EQ(defaults->count, 3);
  EXPECT_EQ(defaults->label, "none");
  EXPECT_FLOAT_EQ(defaults->gain, 0.5f);
}

// Each value travels from the source field to a FieldValue, into the other probe and back to a
// FieldValue, and the two dumps must match. The target is a probe still at its defaults because
// one on a root would already hold the right values, and the test would pass without any write.
TEST_F(FieldRoundTrip, ReadBackAndWrittenIntoAFreshCopyGivesTheSameValues) {
  const Template* t = content->findTemplate("test/every");
  ASSERT_NE(t, nullptr);
  Entity* a = engine.scene().instantiate(*t, Vec3{}, Quat{});
  Entity* b = engine.scene().instantiate(*t, Vec3{}, Quat{});
  auto* source = a->getComponent<Probe>();
  // The second copy's body probe starts at every default.
  auto* dest = b->findChild("Body")->getComponent<Probe>();
  const RegisteredType* type = registry.findComponent("Probe");
  ASSERT_NE(type, nullptr);
  for (const FieldInfo& f : type->fields) {
    FieldValue v = readField(*content, *type, *source, f);
    // Fresh for every field, so a message printed on failure belongs to the field named beside it.
    ContentProblems problems;
    // Child paths are resolved from *b, the root of the copy, although the probe being written
    // sits on its Body child. "test" and the field path only locate a problem, as a file and JSON
    // path would.
    ASSERT_TRUE(writeField(*content, *type, *dest, f, v, *b, "test", "/" + f.name, problems))
        << f.name << " = " << v.dump() << ": " << (problems.empty() ? "" : problems[0].line());
    // Rotations may differ in their last digits as text, so they are written here but compared by
    // angle after the loop.
    if (f.type->kind != FieldKind::Quat) {
      EXPECT_EQ(readField(*content, *type, *dest, f).dump(), v.dump()) << f.name;
    }
  }
  // Rotations read back as Euler degrees, so they return through float rounding.
  EXPECT_LT(angle(dest->turn, source->turn), 1e-3f);
  // References land inside the copy they were written into.
  EXPECT_EQ(dest->target.get(), b->findChild("Body/Nose"));
  // This is dest itself: the path "Body" leads to the entity whose probe is being written.
  EXPECT_EQ(dest->peer.get(), b->findChild("Body")->getComponent<Probe>());
  EXPECT_EQ(dest->mode, Mode::Track);
  // Enums read back as the member's name, and the asset reference below as its id, which are the
  // forms content is written in.
  EXPECT_EQ(readField(*content, *type, *source, *type->field("mode")).string(), "Track");
  EXPECT_EQ(readField(*content, *type, *source, *type->field("tuning")).string(), "tuning/base");
}

}  // namespace
}  // namespace ab::test
