// Declaration details that content relies on: inherited fields land in the right object.
#include <gtest/gtest.h>

#include "engine/content/registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/content/content.hpp"

namespace ab::test {
namespace {

struct Flying {
  float speed = 100;  // m/s
};
struct Padding {
  double unused[3] = {1, 2, 3};
};
// The base sits behind another one, so its fields are not at the start of the object.
struct Glider : Component, Padding, Flying {
  float glideRatio = 10;
};

TEST(ContentRegistry, InheritedFieldsAreWrittenIntoTheBaseOfTheRegisteredType) {
  ContentRegistry r;
  r.record<Flying>("Flying").field("speed", &Flying::speed);
  r.component<Glider>("Glider").inherit<Flying>().field("glideRatio", &Glider::glideRatio);
  ASSERT_TRUE(r.declarationProblems().empty());
  auto content = Content::load(r, {{"g.json", R"({"template": "g", "components": [{"type": "Glider", "fields": {"speed": 55, "glideRatio": 30}}]})"}});
  ASSERT_TRUE(content->ok()) << content->problems()[0].line();
  Engine engine;
  auto* g = engine.scene().instantiate(*content->findTemplate("g"), Vec3{}, Quat{})->getComponent<Glider>();
  EXPECT_FLOAT_EQ(g->speed, 55);
  EXPECT_FLOAT_EQ(g->glideRatio, 30);
  EXPECT_EQ(g->unused[0], 1) << "the neighbouring base is untouched";
}

TEST(ContentRegistry, InheritingFromAnUnregisteredBaseIsADeclarationProblem) {
  ContentRegistry r;
  r.component<Glider>("Glider").inherit<Flying>();
  EXPECT_EQ(r.declarationProblems(),
            std::vector<std::string>{"Glider: inherit() from a base type that is not registered yet"});
}

}  // namespace
}  // namespace ab::test
