// The shipped catalogue: both forms list the same aircraft, every entry belongs to the team whose
// list holds it, and the chat sets have their sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/game_content.hpp"

namespace {

std::vector<std::string> ids(const AircraftTemplates& list) {
  std::vector<std::string> out;
  for (auto& t : list) out.push_back(t.id);
  return out;
}

// Holds the catalogue in its two forms: the asset read straight from the content, and the
// component of an entity instantiated in the fixture's engine, which owns it.
struct ShippedCatalogue : ::testing::Test {
  const VehicleTabletConfig* tablet = nullptr;
  AircraftList* list = nullptr;
  ab::Engine engine;
  void SetUp() override {
    const ab::Content& content = *shippedGameContent();
    // Reported without stopping, so one run lists all content problems.
    for (const ab::ContentProblem& p : content.problems()) ADD_FAILURE() << p.line();
    tablet = content.asset<VehicleTabletConfig>("catalogue/vehicles");
    const ab::Template* t = content.findTemplate("catalogue/aircraft_list");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both pointers
    // without checking them again.
    ASSERT_TRUE(tablet);
    ASSERT_TRUE(t);
    list = engine.scene().instantiate(*t, nullptr)->getComponent<AircraftList>();
    ASSERT_TRUE(list);
  }
  // The team of an aircraft template, read from its identity once built.
  QenPSP::Team teamOf(const ab::TemplateRef& ref) {
    EXPECT_TRUE(ref.get()) << ref.id;
    // Void matches neither team, so the caller's comparison fails too, yet its loop goes on to the
    // remaining entries.
    if (!ref.get()) return QenPSP::Team::Void;
    // The team is known only from a built aircraft. Each call leaves its entity in the scene, but
    // no test here steps the engine, so they do not fly or meet.
    ab::Entity* e = engine.scene().instantiate(*ref.get(), {0, 1000, 0}, ab::Quat::identity());
    const UI* ui = e->getComponent<UI>();
    EXPECT_TRUE(ui) << ref.id;
    EXPECT_TRUE(e->getComponent<boom_f>()) << ref.id;
    return ui ? ui->team : QenPSP::Team::Void;
  }
};

TEST_F(ShippedCatalogue, BothFormsListTheSameAircraftInTeamOrder) {
  EXPECT_EQ(ids(tablet->aircrafts), ids(list->aircrafts));
  EXPECT_EQ(ids(tablet->aircraftsBot), ids(list->aircrafts_bot));
  // Compares the asset's stored combination with a fresh one, so team lists edited without a
  // rebuild show up here.
  EXPECT_EQ(ids(tablet->aircrafts), ids(combineTeams(tablet->chaguanAircrafts, tablet->dafangkuaiAircrafts)));
  EXPECT_EQ(tablet->randomNamesHead, list->bot_randomnames_f);
  EXPECT_EQ(tablet->randomNamesTail, list->bot_randomnames_s);
  EXPECT_EQ(tablet->randomNamesFull, list->bot_randomnames_full);
  EXPECT_EQ(tablet->killedChatNom, list->killed_texts_nom);
  EXPECT_EQ(tablet->killedChatChaguan, list->killed_texts_cha);
  EXPECT_EQ(tablet->killedChatDafangkaui, list->killed_texts_dfk);
  EXPECT_EQ(tablet->killedChatCheat, list->killed_texts_gua);
  EXPECT_EQ(tablet->killedChatTeamKill, list->killed_texts_tk);
}

TEST_F(ShippedCatalogue, EveryEntryFliesForTheTeamWhoseListHoldsIt) {
  // A loop over an empty list would pass without checking anything, hence the four guards.
  ASSERT_FALSE(list->cha_aircrafts.empty());
  ASSERT_FALSE(list->dfk_aircrafts.empty());
  ASSERT_FALSE(list->cha_aircrafts_bot.empty());
  ASSERT_FALSE(list->dfk_aircrafts_bot.empty());
  // Pointers in the braces let one loop visit both lists without copying them.
  for (auto* team : {&list->cha_aircrafts, &list->cha_aircrafts_bot})
    for (auto& ref : *team) EXPECT_EQ(teamOf(ref), QenPSP::Team::ChaGuan) << ref.id;
  for (auto* team : {&list->dfk_aircrafts, &list->dfk_aircrafts_bot})
    for (auto& ref : *team) EXPECT_EQ(teamOf(ref), QenPSP::Team::DaFangKuai) << ref.id;
}

// A unit asks for its replacement by vehicleId, so a template filed under the wrong index
// would come back as another aircraft.
TEST_F(ShippedCatalogue, EveryBotAircraftCarriesItsOwnIndexAsVehicleId) {
  // The index counts through the combined list, ChaGuan first. With three ChaGuan bots the first
  // DaFangKuai bot needs vehicleId 3, so adding a ChaGuan bot shifts the id of each DaFangKuai bot
  // after it.
  for (size_t i = 0; i < list->aircrafts_bot.size(); ++i) {
    const ab::TemplateRef& ref = list->aircrafts_bot[i];
    ASSERT_TRUE(ref.get()) << ref.id;
    ab::Entity* e = engine.scene().instantiate(*ref.get(), {0, 1000, 0}, ab::Quat::identity());
    const boom_f* health = e->getComponent<boom_f>();
    // Stops the test, since the next line reads through the pointer.
    ASSERT_TRUE(health) << ref.id;
    EXPECT_EQ(health->vehicleId, static_cast<int>(i)) << ref.id;
  }
}

TEST_F(ShippedCatalogue, ChatSetsAndBotNamesAreComplete) {
  // This set is held to its exact texts and order; the other four are held to their sizes, so
  // rewording a line there passes while adding or dropping one fails.
  EXPECT_EQ(list->killed_texts_nom,
            (std::vector<std::string>{"GG", "漂亮的格斗", "为什么他转的这么快", "这人机炮好准", "死的服", "遇到大神了"}));
  EXPECT_EQ(list->killed_texts_cha.size(), 6u);
  EXPECT_EQ(list->killed_texts_dfk.size(), 6u);
  EXPECT_EQ(list->killed_texts_gua.size(), 16u);
  EXPECT_EQ(list->killed_texts_tk.size(), 7u);
  // The draw never picks a list's last entry, so each needs two to offer a choice.
  EXPECT_GE(list->bot_randomnames_f.size(), 2u);
  EXPECT_GE(list->bot_randomnames_s.size(), 2u);
  EXPECT_GE(list->bot_randomnames_full.size(), 2u);
}

}  // namespace
