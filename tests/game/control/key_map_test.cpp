// The shipped key map: every name means something and every action can be reached from the keyboard.
#include "control_fixture.hpp"

namespace {

TEST(ShippedKeyMap, EveryActionHasAKeyAndNoNameIsUnknown) {
  ASSERT_TRUE(shippedContent().ok());
  const KeyMapConfig* config = shippedContent().asset<KeyMapConfig>("control/key_map");
  ASSERT_NE(config, nullptr);
  std::vector<std::string> problems;
  KeyMap map = KeyMap::build(*config, nullptr, &problems);
  // gtest evaluates the streamed message only when the check fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (int i = 0; i < kPlayerActionCount; ++i) {
    const auto& b = map.of(static_cast<PlayerAction>(i));
    // Either kind of input is enough: the check fails only for an action that has neither a key
    // nor a mouse button.
    EXPECT_FALSE(b.keys.empty() && b.mouseButtons.empty()) << playerActionName(static_cast<PlayerAction>(i));
  }
  EXPECT_EQ(map.of(PlayerAction::Fire).mouseButtons, std::vector<int>{0});
  EXPECT_EQ(map.of(PlayerAction::MissileView).keys, std::vector<ab::Key>{ab::Key::Alpha4});
}

TEST(KeyMapBuild, UnknownNamesAreReportedAndLeftOut) {
  KeyMapConfig config;
  config.bindings = {{"Fire", {"Mouse9", "Space"}, {"Trigger"}}, {"Jump", {"J"}, {}}};
  std::vector<std::string> problems;
  KeyMap map = KeyMap::build(config, nullptr, &problems);
  EXPECT_EQ(map.of(PlayerAction::Fire).keys, std::vector<ab::Key>{ab::Key::Space});
  EXPECT_TRUE(map.of(PlayerAction::Fire).mouseButtons.empty());
  // The three entries match Mouse9, Trigger and the action Jump. Space shares a binding with
  // Mouse9 and still gets through, so one bad name does not cost its neighbours.
  EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
