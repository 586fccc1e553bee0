// References between files, and template copies that stay independent of each other.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "tests/engine/content/content_fixture.hpp"

namespace ab::test {
namespace {

TEST(ContentReferences, ResolveAcrossFilesWhateverTheOrder) {
  ContentRegistry registry;
  registerTestTypes(registry);
  // The referring files sort before the ones they point at.
  auto content = Content::load(
      registry,
      {{"aircraft/a.json", R"({"template": "aircraft/a", "components": [{"type": "Probe", "fields": {"spawn": "weapons/b", "tuning": "tuning/derived"}}]})"},
       {"tuning/derived.json", R"({"asset": "Tuning", "id": "tuning/derived", "fields": {"gain": 2, "base": "tuning/root"}})"},
       {"tuning/root.json", R"({"asset": "Tuning", "id": "tuning/root", "fields": {"gain": 5}})"},
       {"weapons/b.json", R"({"template": "weapons/b", "components": [{"type": "Probe", "fields": {"spawn": "aircraft/a"}}]})"}},
      testLayers());
  for (auto& p : content->problems()) ADD_FAILURE() << p.line();
  const Template* a = content->findTemplate("aircraft/a");
  const Template* b = content->findTemplate("weapons/b");
  // Both pointers are dereferenced further down, so the test has to stop here if either template
  // is absent.
  ASSERT_TRUE(a && b);
  // Equal addresses show that the reference leads to the very object the content holds and not to
  // a copy of it.
  EXPECT_EQ(content->asset<Tuning>("tuning/derived")->base.get(), content->asset<Tuning>("tuning/root"));
  // The id exists but belongs to a Tuning, so asking for it as an Other gives null.
  EXPECT_EQ(content->asset<Other>("tuning/root"), nullptr) << "asset<T> checks the type";
  auto ids = content->assetsOf<Tuning>();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].first, "tuning/derived");

  // Declared after the content, so it is destroyed first, and the scene's components go before the
  // templates and assets they refer to.
  Engine engine;
  engine.registerScene(0, "Test", [](Scene&) {});
  engine.step();
  Entity* e = engine.scene().instantiate(*a, Vec3{}, Quat{});
  auto* p = e->getComponent<Probe>();
  ASSERT_TRUE(p->spawn && p->tuning);
  EXPECT_EQ(p->spawn.get(), b);
  // Two hops, from the probe to tuning/derived and on to tuning/root. The 5 is the root's gain;
  // the derived asset has 2.
  EXPECT_FLOAT_EQ(p->tuning->base->gain, 5.0f);
  // The reference holds a template, not an entity, so building "a" does not build "b" along with
  // it. That is what lets the two name each other without endless copying.
  Entity* weapon = engine.scene().instantiate(*p->spawn.get(), Vec3{}, Quat{});
  EXPECT_EQ(weapon->getComponent<Probe>()->spawn.get(), a) << "templates may refer to each other in a cycle";
}

TEST(ContentReferences, TwoCopiesAreIndependentTreesWithTheirOwnReferences) {
  ContentRegistry registry;
  registerTestTypes(registry);
  // Paths are looked up from the template's root, and the empty path is the root itself. The
  // Wing's own target "" therefore means the pair entity, not the Wing it is written on.
  auto content = Content::load(
      registry,
      {{"t.json", R"({"template": "pair", "active": true,
          "components": [{"type": "Probe", "fields": {"target": "Wing", "peer": "Wing", "chain": ["Wing", ""], "points": [{"weight": 4}]}}],
          "children": [{"name": "Wing", "active": false, "components": [{"type": "Probe", "enabled": false, "fields": {"target": ""}}]}]})"}},
      testLayers());
  // The text after << is evaluated only when the assertion fails, so problems()[0] is not read
  // when the list is empty.
  ASSERT_TRUE(content->ok()) << content->problems()[0].line();
  Engine engine;
  engine.registerScene(0, "Test", [](Scene&) {});
  engine.step();
  const Template& t = *content->findTemplate("pair");
  Entity* first = engine.scene().instantiate(t, Vec3{0, 0, 0}, Quat{});
  Entity* second = engine.scene().instantiate(t, Vec3{10, 0, 0}, Quat{});
  ASSERT_NE(first, second);

  // The same checks run on both copies against children looked up in that copy, so a reference
  // leading into the other tree would fail.
  for (Entity* root : {first, second}) {
    // The lookup finds the child even though it is switched off.
    Entity* wing = root->findChild("Wing");
    ASSERT_NE(wing, nullptr);
    EXPECT_FALSE(wing->activeSelf());
    auto* p = root->getComponent<Probe>();
    auto* wp = wing->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), wing);
    // The path names an entity, but peer refers to a component, so it resolves to the Probe on
    // that entity.
    EXPECT_EQ(p->peer.get(), wp);
    EXPECT_EQ(p->chain[0].get(), wing);
    EXPECT_EQ(p->chain[1].get(), root);
    EXPECT_EQ(wp->target.get(), root);
    EXPECT_FALSE(wp->enabled());
  }
  // Changing one copy leaves the other and the template as they were.
  first->getComponent<Probe>()->points[0].weight = 99;
  EXPECT_EQ(second->getComponent<Probe>()->points[0].weight, 4);
  // Made after the first copy was changed, so a 4 here shows that the list inside the template was
  // not touched either.
  Entity* third = engine.scene().instantiate(t, Vec3{}, Quat{});
  EXPECT_EQ(third->getComponent<Probe>()->points[0].weight, 4);

  // Destroying one copy empties only its references.
  Entity* secondWing = second->findChild("Wing");
  // This only marks the entity; the step that follows removes it. secondWing is fetched beforehand
  // so that the check compares with a pointer known from before the removal.
  engine.scene().destroy(first);
  engine.step();
  EXPECT_EQ(second->getComponent<Probe>()->target.get(), secondWing);
}

}  // namespace
}  // namespace ab::test
