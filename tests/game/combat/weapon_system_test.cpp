// The pylon weapon system: the loadout string both ways, the grouping of racks, residue and refill.
#include "game/combat/weapon_system_loadout.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key.hpp"
#include "game/core/settings_keys.hpp"
#include "tests/game/combat/weapon_system_fixture.hpp"

using weapon_test::WeaponTest;

namespace {

TEST_F(WeaponTest, TheStringHasOneFieldPerPylonEachEndedByAComma) {
  WeaponSystem& w = Spawn("test/armed3");
  Choose(w, 0, 0);
  Choose(w, 1, -1);
  Choose(w, 2, 2);
  EXPECT_EQ(w.GetLoadouts(), "0,-1,2,");
  EXPECT_EQ(Spawn("test/bare").GetLoadouts(), "");

  WeaponSystem& twice = Spawn("test/twice");
  Choose(twice, 0, 0);
  EXPECT_EQ(twice.GetLoadouts(), "1,") << "a template listed twice writes its last position";
}

TEST_F(WeaponTest, ReadingAppliesParsedFieldsByPositionAndSkipsTheRest) {
  struct Case {
    const char* loadout;
    std::vector<int> expected;  // start: 0, 1, 2
  } cases[] = {
      {"1,x,3", {1, 1, 2}},       // x keeps its pylon, the 3 has no comma after it
      {"5,-1,,", {-1, -1, 2}},    // out of range and -1 clear, an empty field keeps
      {" 2 ,+0,1,0,0,", {2, 0, 1}},  // white space and a sign; fields beyond the pylons are ignored
      {"", {0, 1, 2}},
      {"1e1,2.0,99999999999,", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    WeaponSystem& w = Spawn("test/armed3");
    for (int i = 0; i < 3; ++i) Choose(w, size_t(i), i);
    w.SetLoadouts(c.loadout);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LoadoutIndexOf(Pylon(w, i)), c.expected[i]) << c.loadout << " pylon " << i;
  }
}

TEST_F(WeaponTest, RacksOfOneWeaponShareAGroupOrderedByTheirFirstPylon) {
  WeaponSystem& w = Spawn("test/armed3");
  Choose(w, 0, 1);  // HS-6
  Choose(w, 1, 0);  // single HS-5
  Choose(w, 2, 2);  // double HS-5
  w.ReloadLoadouts();
  std::vector<std::string> names;
  std::vector<int> counts;
  w.GetWeaponsInfo(names, counts);
  EXPECT_EQ(names, (std::vector<std::string>{"HS-6", "HS-5"}));
  EXPECT_EQ(counts, (std::vector<int>{1, 3}));
  ASSERT_EQ(w.weapons.size(), 2u);
  EXPECT_EQ(w.weapons[1]->pylons.size(), 3u);
  EXPECT_EQ(w.selectWeapon(), w.weapons[0].get());

  Choose(w, 0, -1);
  Choose(w, 1, -1);
  Choose(w, 2, -1);
  w.ReloadLoadouts();
  engine.step();
  EXPECT_TRUE(w.weapons.empty());
  EXPECT_EQ(w.selectWeapon(), nullptr);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Pylon(w, i).entity().children().empty()) << "old racks are gone";
}

TEST_F(WeaponTest, UsedWeaponsDisappearFromTheEndAndKeyORefillsEveryGroup) {
  WeaponSystem& w = Spawn("test/armed3");
  Choose(w, 0, 0);
  Choose(w, 2, 2);
  w.ReloadLoadouts();
  auto& group = *w.weapons.at(0);
  ASSERT_EQ(group.residueCount, 3);
  group.residueCount = 1;
  engine.step();
  EXPECT_TRUE(group.pylons[0]->activeSelf());
  EXPECT_FALSE(group.pylons[1]->activeSelf());
  EXPECT_FALSE(group.pylons[2]->activeSelf());

  engine.service<ab::Input>()->pressKey(*ab::keyFromName("O"));
  engine.step();
  EXPECT_EQ(group.residueCount, 3);
  EXPECT_TRUE(group.pylons[2]->activeSelf());
}

TEST_F(WeaponTest, StartUpAppliesTheStoredString) {
  store->setString(QenPSP::keys::kLoadout, "2,1,");
  std::vector<std::string> counts;  // the groups each build logged
  const int sink = ab::log::addSink([&](ab::log::Level, std::string_view line) {
    if (line.rfind("共创建了", 0) == 0) counts.emplace_back(line);
  });
  WeaponSystem& w = Spawn("test/armed3");
  ab::log::removeSink(sink);
  EXPECT_EQ(w.GetLoadouts(), "2,1,-1,");
  EXPECT_EQ(w.weapons.size(), 2u);
  // One build, of the stored choice: not first one of the authored (empty) pylons.
  EXPECT_EQ(counts, std::vector<std::string>{"共创建了2个武器组"});
}

}  // namespace
