// The catalogue's combined lists and its bot-name draw.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/template.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/vehicle_tablet_config.hpp"

namespace {

// Ids run from prefix0 to prefix(n-1), so a combined list shows both the team and the position of
// each entry, and n = 0 gives an empty list. The template pointers stay null because these tests
// compare ids alone.
AircraftTemplates named(const std::string& prefix, int n) {
  AircraftTemplates out;
  for (int i = 0; i < n; ++i) out.push_back({prefix + std::to_string(i), nullptr});
  return out;
}

std::vector<std::string> ids(const AircraftTemplates& list) {
  std::vector<std::string> out;
  for (auto& t : list) out.push_back(t.id);
  return out;
}

struct ListCase {
  int cha, dfk;
  std::vector<std::string> combined;
};

const ListCase kListCases[] = {
    {5, 4, {"cha0", "cha1", "cha2", "cha3", "cha4", "dfk0", "dfk1", "dfk2", "dfk3"}},
    {0, 2, {"dfk0", "dfk1"}},
    {2, 0, {"cha0", "cha1"}},
};

TEST(Catalogue, ComponentCombinesTeamsInOrderWhenCreated) {
  for (const ListCase& c : kListCases) {
    ab::Engine engine;
    ab::Template t;
    t.root.name = "AircraftList";
    // The combined lists are not filled here, so what is checked below was built by the component
    // itself. The callback holds c by reference, so instantiate has to run within the same
    // iteration.
    t.root.add<AircraftList>([&](AircraftList& l) {
      l.cha_aircrafts = named("cha", c.cha);
      l.dfk_aircrafts = named("dfk", c.dfk);
      l.cha_aircrafts_bot = named("cha", c.cha);
      l.dfk_aircrafts_bot = named("dfk", c.dfk);
    });
    auto* list = engine.scene().instantiate(t, nullptr)->getComponent<AircraftList>();
    EXPECT_EQ(ids(list->aircrafts), c.combined) << c.cha << "+" << c.dfk;
    EXPECT_EQ(ids(list->aircrafts_bot), c.combined) << c.cha << "+" << c.dfk;
  }
}

TEST(Catalogue, AssetCombinesTeamsInOrderAndRebuildsAfterAnEdit) {
  for (const ListCase& c : kListCases) {
    VehicleTabletConfig tablet;
    tablet.chaguanAircrafts = named("cha", c.cha);
    tablet.dafangkuaiAircrafts = named("dfk", c.dfk);
    tablet.chaguanAircraftsBot = named("cha", c.cha);
    tablet.dafangkuaiAircraftsBot = named("dfk", c.dfk);
    tablet.rebuildCombinedLists();
    EXPECT_EQ(ids(tablet.aircrafts), c.combined);
    EXPECT_EQ(ids(tablet.aircraftsBot), c.combined);
  }
  VehicleTabletConfig tablet;
  tablet.chaguanAircrafts = named("cha", 3);
  tablet.rebuildCombinedLists();
  // Leaves cha0, cha1 and adds dfk0. The second rebuild has to replace the old result: appending
  // would give cha0, cha1, cha2, cha0, cha1, dfk0.
  tablet.chaguanAircrafts.pop_back();
  tablet.dafangkuaiAircrafts = named("dfk", 1);
  tablet.rebuildCombinedLists();
  EXPECT_EQ(ids(tablet.aircrafts), (std::vector<std::string>{"cha0", "cha1", "dfk0"}));
}

TEST(BotNames, ThreeFormsAndTheLastEntryOfALongerListIsNeverDrawn) {
  VehicleTabletConfig tablet;
  // "Never" closes each list as a sentinel. The draw may use two heads, two tails and one full
  // name, which makes 2 × 2 + 1 = 5 possible unnumbered names.
  tablet.randomNamesHead = {"Red", "Blue", "Never"};
  tablet.randomNamesTail = {"Fox", "Owl", "Never"};
  tablet.randomNamesFull = {"Ace", "Never"};
  ab::Random random(7);
  std::set<std::string> seen;
  int numbered = 0;
  for (int i = 0; i < 600; ++i) {
    const std::string name = tablet.GetRandomName(random);
    EXPECT_EQ(name.find("Never"), std::string::npos) << name;
    const std::string prefix = VehicleTabletConfig::kNamePrefix;
    // A match at position 0 means the name starts with the prefix, so the rest must parse as a
    // number; stoi throws if it does not.
    if (name.rfind(prefix, 0) == 0) {
      const int n = std::stoi(name.substr(prefix.size()));
      EXPECT_GE(n, kBotNumberMin);
      EXPECT_LT(n, kBotNumberMax);
      ++numbered;
    } else {
      seen.insert(name);
    }
  }
  // Exact equality also fails if one of the five names never turns up in the 600 draws.
  EXPECT_EQ(seen, (std::set<std::string>{"Ace", "RedFox", "RedOwl", "BlueFox", "BlueOwl"}));
  EXPECT_GT(numbered, 120);  // about a third
  EXPECT_LT(numbered, 280);
}

TEST(BotNames, ASingleEntryIsDrawnAndEmptyListsGiveTheNumberForm) {
  ab::Random random(3);
  std::set<std::string> single;
  for (int i = 0; i < 100; ++i) {
    // Leaving out the last entry would empty a one-entry list, so a single entry has to be drawn
    // after all.
    const std::string name = drawBotName(random, {"Solo"}, {"Wing"}, {"Only"}, "P#");
    if (name.rfind("P#", 0) != 0) single.insert(name);
  }
  EXPECT_EQ(single, (std::set<std::string>{"Only", "SoloWing"}));
  // The tail list still has an entry here: a tail without a head must not become a name.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(drawBotName(random, {}, {"Wing"}, {}, "P#").rfind("P#", 0), 0u);
}

}  // namespace
