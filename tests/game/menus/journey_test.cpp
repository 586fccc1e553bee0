// The whole way headless, through the hangar's own operations: a purchase, a custom duel of one
// life each, the battle to its end and the hangar again with the money and the aircraft kept.
#include "engine/core/scene.hpp"
#include "engine/ui/text_input.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/battle/info_bar.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/s_buttom.hpp"
#include "hangar_fixture.hpp"

using namespace QenPSP;

namespace {

constexpr int kLancer = 13;  // DaFangKuai, rank 4
constexpr float kLancerPrice = 60000;

struct JourneyTest : hangar_test::HangarTest {
  void SetUp() override {
    HangarTest::SetUp();
    std::string error;
    ASSERT_TRUE(battle::registerBattleScene(engine, *shippedGameContent(), {}, &error)) << error;
  }
  // Steps until `done` or `seconds` of game time have passed; true when it came.
  template <class F> bool stepUntil(F done, double seconds) {
    for (int i = 0; i < int(seconds / ab::kFixedStep); ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }
};

TEST_F(JourneyTest, BuyFlyACustomDuelToItsEndAndComeBackToTheHangar) {
  store->setFloat(keys::kMoney, kLancerPrice + 8000);
  main_ui& ui = open();
  ui.Select_Team(0);
  ui.select_window_buttoms.at(kLancer)->ButtomDown();
  ui.UI_Buy_Vehicle();
  ui.ScreenButtomEvent("openModeSelectScreen");
  ui.UI_Config_Window();
  ui.ui_maxplayer_inputfield->setText("2");
  ui.ui_spawndis_inputfield->setText("3000");
  ui.ui_winscore_inputfield->setText("300");
  ui.ui_spawncount_inputfield->setText("1");
  ui.UI_Close_Msg_Window();
  ui.UI_StartGame();

  ASSERT_TRUE(stepUntil([&] { return engine.sceneIndex() == battle::kBattleSceneIndex; }, 4)) << "the battle loads";
  EXPECT_EQ(store->getInt(keys::kSelectPlane), kLancer);
  EXPECT_EQ(store->getInt(keys::kMaxPlayer), 2);
  EXPECT_EQ(store->getInt(keys::kSpawnCount), 1);
  auto ended = [&] {
    const InfoBar* bar = engine.scene().findComponent<InfoBar>();
    return bar && bar->missionEnded();
  };
  // Bots can circle a long time; one fatal hit on the player's aircraft spends its one life.
  boom_f* mine = nullptr;
  ASSERT_TRUE(stepUntil(
      [&] {
        for (boom_f* u : engine.scene().findComponents<boom_f>())
          if (u->config.isPlayer) mine = u;
        return mine != nullptr;
      },
      4))
      << "the player's aircraft arrives";
  auto fatal = std::make_shared<QenPSP::Damage>();
  fatal->get_damage = 1e6f;
  mine->GetDamage(fatal);
  ASSERT_TRUE(stepUntil(ended, 240)) << "one life each: the first loss ends the battle";
  const float moneyAtEnd = store->getFloat(keys::kMoney);
  EXPECT_GE(moneyAtEnd, 8000);

  ASSERT_TRUE(stepUntil([&] { return engine.sceneIndex() == kHangarSceneIndex; }, InfoBar::kReturnSeconds + 1));
  engine.step();
  engine.step();
  main_ui* again = engine.scene().findComponent<main_ui>();
  ASSERT_NE(again, nullptr);
  EXPECT_FLOAT_EQ(store->getFloat(keys::HasAircraftKey(kLancer)), 1.0f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kMoney), moneyAtEnd);
  EXPECT_EQ(again->vehicle, kLancer) << "the hangar shows the aircraft flown";
}

}  // namespace
