// The scene's count of changed active flags, and the memo a detail switch keeps on top of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/shown_pair_memo.hpp"

using namespace ab;

TEST(ActiveFlagChanges, CountOnlyOwnFlagsThatChange) {
  Engine engine;
  Scene& scene = engine.scene();
  Entity* parent = scene.createEntity("parent");
  Entity* child = scene.createEntity("child", parent);
  struct Step {
    const char* what;
    std::function<void()> run;
    // Expected rise of the counter over this step alone, whatever earlier steps added.
    uint64_t added;
  };
  // The steps share two entities and depend on their order: "child off again" adds 0 only because
  // the step before it already cleared the flag.
  const std::vector<Step> steps = {
      {"unchanged on", [&] { child->setActive(true); }, 0},
      {"child off", [&] { child->setActive(false); }, 1},
      {"child off again", [&] { child->setActive(false); }, 0},
      // The child's own flag stays off: only the parent's counts.
      {"parent off, then on", [&] { parent->setActive(false), parent->setActive(true); }, 2},
      {"child on", [&] { child->setActive(true); }, 1},
      {"new entity", [&] { scene.createEntity("new"); }, 0},
  };
  for (const Step& s : steps) {
    const uint64_t before = scene.activeFlagChanges();
    s.run();
    EXPECT_EQ(scene.activeFlagChanges() - before, s.added) << s.what;
  }
}

TEST(ShownPairMemo, HoldsOnlyForTheSameWishPairAndCount) {
  Engine engine;
  Scene& scene = engine.scene();
  const ObjectId near = scene.createEntity("near")->objectId(), far = scene.createEntity("far")->objectId();
  const ObjectId other = scene.createEntity("other")->objectId();
  ShownPairMemo memo;
  EXPECT_FALSE(memo.holds(0, false, near, far)) << "nothing remembered yet";
  // The arguments are the change count, the wish, whether the pair was left as wanted, and the two
  // ids.
  memo.remember(7, true, true, near, far);
  // Each row after the first differs from the remembered call in one value, so a failure points at
  // the value that was not compared.
  struct Case {
    const char* what;
    uint64_t changes;
    bool wantFar;
    ObjectId a, b;
    bool holds;
  } cases[] = {{"the same", 7, true, near, far, true},
               {"another wish", 7, false, near, far, false},
               {"a flag changed since", 8, true, near, far, false},
               {"another near entity", 7, true, other, far, false},
               {"another far entity", 7, true, near, other, false}};
  for (const Case& c : cases) EXPECT_EQ(memo.holds(c.changes, c.wantFar, c.a, c.b), c.holds) << c.what;
  // Same count, wish and pair, but the third argument is false, and that alone must keep the memo
  // from holding.
  memo.remember(7, true, false, near, far);
  EXPECT_FALSE(memo.holds(7, true, near, far)) << "left not as wanted";
  // Remembered as good once more, so that the false below can come only from forget.
  memo.remember(7, true, true, near, far);
  memo.forget();
  EXPECT_FALSE(memo.holds(7, true, near, far)) << "forgotten";
}
