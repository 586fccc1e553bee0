// The battle's windows as the shipped scoreboard fills them, in both languages at 800×600,
// 1280×720 and 1920×1080: briefing, pause question, reward, death and mission end stay on screen,
// their texts in their boxes, the top windows clear of the name, money and team bars and of the
// player's controls (the secondary-weapon selector), and the dimmed windows drawn over the top ones. A full scoreboard stays on screen, in its panel and
// readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/info_bar.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"
#include "tests/game/battle/battle_run_fixture.hpp"
#include "tests/game/window_layout.hpp"

using namespace QenPSP;
namespace keys = QenPSP::keys;

namespace {

const ab::Vec2 kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};
const char* const kLanguages[] = {"zh_cn", "en"};
// The windows under the team bars, and what they must leave readable.
const char* const kTopWindows[] = {"MissionInfoWindow", "MessageWindow", "DeathWindow", "KillWindow"};
const char* const kAlwaysShown[] = {"PlayerName", "Money", "TopBar"};

struct BattleWindowLayoutTest : ::testing::Test {
  ab::Engine engine;
  std::shared_ptr<ab::Store> store;
  const MluConfig* table = nullptr;
  std::string languageBefore;
  InfoBar* bar = nullptr;
  ab::Entity* rig = nullptr;  // the player's on-screen controls

  void SetUp() override {
    engine.setService(std::const_pointer_cast<ab::Content>(battle_test::shippedContent()));
    ab::installHeadlessServices(engine);
    store = ab::installMemoryStore(engine);
    table = battle_test::shippedContent()->asset<MluConfig>("lang/table");
    ASSERT_NE(table, nullptr);
    languageBefore = table->selectLu;  // shared by every test of the program
  }
  void TearDown() override {
    if (table) table->selectLu = languageBefore;
  }

  // The scoreboard of a sixteen-pilot battle with the longest name a player gets by default.
  void start(const char* language, Team side) {
    table->selectLu = language;
    store->setInt(keys::kSpawnCount, 30);
    store->setInt(keys::kMaxPlayer, 256);
    store->setInt(keys::kPlayerTeam, Fpp::TeamToInt(side));
    store->setString(keys::kPlayerName, "Player#8999999");
    store->setFloat(keys::kMoney, 1234567);  // a long number beside the windows
    const ab::Template* t = battle_test::shippedContent()->findTemplate("ui/score_system");
    ASSERT_NE(t, nullptr);
    bar = engine.scene().instantiate(*t, nullptr)->getComponent<InfoBar>();
    if (!rig)
      if (const ab::Template* r = battle_test::shippedContent()->findTemplate("control/player_rig"))
        rig = engine.scene().instantiate(*r, nullptr);
    ASSERT_NE(rig, nullptr);
    engine.step();
  }
  ab::Entity& child(const char* name) const { return *bar->entity().findChild(name); }

  // A missile site's missile from a player-named unit: the longest words the death window shows.
  DamagePtr longestDamage() {
    auto d = std::make_shared<Damage>();
    d->get_damage = 880;
    d->weapon_name = "GX-6";
    d->killer_identity = {true, "Player#8999999", "model_sam6", "GX-6", Team::DaFangKuai, 12000, false, {}};
    d->killed_identity = {true, "Player#8999999", "model_godwit", "G-4", Team::ChaGuan, 32000, false, {}};
    return d;
  }

  void expectTidy(const ab::Entity& window, const std::string& what) {
    ab::UiSystem& ui = *ab::UiSystem::of(engine);
    for (ab::Vec2 size : kSizes) {
      ui.setScreenSize(size);
      engine.step();
      ASSERT_TRUE(window.activeInHierarchy()) << what;
      const std::vector<std::string> found = window_layout::problems(window, size);
      EXPECT_TRUE(found.empty()) << what << " at " << int(size.x) << "x" << int(size.y) << ":"
                                 << window_layout::join(found);
      for (const char* top : kTopWindows)
        if (&window == &child(top)) {
          const std::vector<std::string> covered =
              window_layout::covered(window, rig->getComponentsInChildren<ab::Widget>(), size);
          EXPECT_TRUE(covered.empty()) << what << " at " << int(size.x) << "x" << int(size.y) << ":"
                                       << window_layout::join(covered);
        }
      for (const char* shown : kAlwaysShown)
        for (const char* top : kTopWindows)
          if (&window == &child(top)) {
            const window_layout::Box a = window_layout::boundsOf(*window.getComponent<ab::Widget>());
            for (const ab::Widget* w : child(shown).getComponentsInChildren<ab::Widget>())
              EXPECT_FALSE(a.overlaps(window_layout::inkOf(*w)))
                  << what << " covers " << window_layout::pathOf(w->entity()) << " at " << int(size.x) << "x" << int(size.y);
          }
    }
  }
};

TEST_F(BattleWindowLayoutTest, EveryWindowFitsInBothLanguages) {
  for (const char* language : kLanguages)
    for (Team side : {Team::ChaGuan, Team::DaFangKuai}) {
      SCOPED_TRACE(std::string(language) + (side == Team::ChaGuan ? " ChaGuan" : " DaFangKuai"));
      start(language, side);
      expectTidy(child("MissionInfoWindow"), "the briefing");
      bar->WindowEnevt("close_mission_info_window");

      bar->WindowEnevt("open_msg_window");
      expectTidy(child("MessageWindow"), "the pause question");
      bar->WindowEnevt("close_msg_window");

      bar->Player_KillInfo(longestDamage(), VehicleState::Death, KillType::Killed_TeamKill);
      expectTidy(child("KillWindow"), "the reward");
      bar->WindowEnevt("close_kill_window");

      for (const DamagePtr& d : {longestDamage(), DamagePtr()}) {
        bar->Player_DeathInfo(d, false);
        expectTidy(child("DeathWindow"), d ? "the death window" : "the crash");
      }
      bar->WindowEnevt("close_death_window");

      bar->allies_score = 0;  // the mission is lost at the next frame
      engine.step();
      ASSERT_TRUE(bar->missionEnded());
      expectTidy(child("MissionEndWindow"), "the mission end");
      engine.scene().destroy(&bar->entity());
      engine.step();
    }
}

// Both tables full (32 rows a side) with the widest names and models; then a 33rd pilot a side,
// who takes over the last row.
TEST_F(BattleWindowLayoutTest, AFullScoreboardFitsItsPanel) {
  constexpr float kSmallestTextPx = 9;  // a row's letters on screen, below which they blur
  ab::UiSystem& ui = *ab::UiSystem::of(engine);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    start(language, Team::ChaGuan);
    bar->WindowEnevt("close_mission_info_window");
    int filed = 0;  // pilots a side
    for (int pilots : {InfoBar::kTableSize, InfoBar::kTableSize + 1}) {
      for (; filed < pilots; ++filed)
        for (Team team : {Team::ChaGuan, Team::DaFangKuai}) {
          auto report = std::make_shared<Player_Score>();
          report->name = "Player#" + std::to_string(8999000 + 2 * filed + int(team == Team::ChaGuan));
          report->model = "model_sam6";
          report->team = team;
          report->kill = 888;
          report->death = 88888;
          bar->GetPlayer(report);
        }
      bar->WindowEnevt("open_score_tablet");
      ab::Entity& window = child("ScoreWindow");
      const ab::Widget& panel = *window.findChild("Panel")->getComponent<ab::Widget>();
      for (ab::Vec2 size : kSizes) {
        ui.setScreenSize(size);
        engine.step();
        const std::string where = std::to_string(pilots) + " pilots a side at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        const std::vector<std::string> found = window_layout::problems(window, size);
        EXPECT_TRUE(found.empty()) << where << ":" << window_layout::join(found);
        const std::vector<std::string> out = window_layout::outside(*bar->scw_score_tablet_base, panel);
        EXPECT_TRUE(out.empty()) << where << ":" << window_layout::join(out);
        for (const PlayerScorePtr& entry : bar->enemy_scores) {
          const ab::Text& name = *entry->score_bar.name;
          const window_layout::Box box = window_layout::boundsOf(name);
          const float px = name.style.fontSize * (box.max.y - box.min.y) / name.rect().size().y;
          EXPECT_GE(px, kSmallestTextPx) << where;
        }
      }
    }
    engine.scene().destroy(&bar->entity());
    engine.step();
  }
}

// The scoreboard and the mission end dim the screen: nothing of the top windows may show over them.
TEST_F(BattleWindowLayoutTest, DimmedWindowsDrawOverTheTopWindows) {
  start("en", Team::ChaGuan);
  const std::vector<ab::Entity*> order = bar->entity().children();
  auto place = [&](const char* name) { return std::find(order.begin(), order.end(), &child(name)) - order.begin(); };
  for (const char* top : kTopWindows) {
    EXPECT_LT(place(top), place("ScoreWindow")) << top;
    EXPECT_LT(place(top), place("MissionEndWindow")) << top;
  }
}

}  // namespace
