// The scoreboard on its own: the shipped windows and rows, fed score reports, rewards, keys and
// kills the way units and widgets send them.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/battle/info_bar.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/settings_keys.hpp"
#include "tests/game/battle/battle_run_fixture.hpp"

using namespace QenPSP;
namespace keys = QenPSP::keys;

namespace {

// The shipped scoreboard in an engine of its own.
struct BoardRig {
  ab::Engine engine;
  std::shared_ptr<ab::Store> store;
  InfoBar* bar = nullptr;

  // The order matters: services and settings must be in place before the board is instantiated,
  // because it takes its team values from the stored lives and pilots. The final step runs one
  // frame, so tests begin with a board that has already updated once. ASSERT needs a function
  // returning void, which is why the board is handed over through bar.
  void start(int lives, int pilots) {
    // The shared content is const while the service is registered under the non-const type, hence
    // the cast.
    engine.setService(std::const_pointer_cast<ab::Content>(battle_test::shippedContent()));
    ab::installHeadlessServices(engine);
    store = ab::installMemoryStore(engine);
    store->setInt(keys::kSpawnCount, lives);
    store->setInt(keys::kMaxPlayer, pilots);
    store->setInt(keys::kPlayerTeam, 1);  // ChaGuan
    store->setString(keys::kPlayerName, "Ace");
    const ab::Template* t = battle_test::shippedContent()->findTemplate("ui/score_system");
    ASSERT_NE(t, nullptr);
    bar = engine.scene().instantiate(*t, nullptr)->getComponent<InfoBar>();
    engine.step();
  }

  // Puts each label on an entity of its own, so a test can destroy one pilot alone. The price
  // feeds the kill rewards; s_model is the short form shown in the kill feed, as in "Ace(L)",
  // while model is a key the language table turns into "Lancer".
  UI* label(const std::string& name, Team team, float price = 1000, const std::string& model = "model_lancer") {
    UI* ui = engine.scene().createEntity(name)->addComponent<UI>();
    ui->name = name;
    ui->team = team;
    ui->price = price;
    ui->model = model;
    ui->s_model = "L";
    return ui;
  }
  static PlayerScorePtr report(const std::string& name, Team team, int kill, int death,
                               const std::string& model = "model_lancer") {
    auto r = std::make_shared<Player_Score>();
    r->name = name;
    r->team = team;
    r->kill = kill;
    r->death = death;
    r->model = model;
    return r;
  }
  // Links the record to the live labels only. The identity copies stay unset, as on a record that
  // has not reached its victim yet.
  static DamagePtr damage(UI* killer, UI* killed, float amount = 10) {
    auto d = std::make_shared<Damage>();
    d->killer_ui_part = killer;
    d->killed_ui_part = killed;
    d->get_damage = amount;
    d->weapon_name = "pl5";
    return d;
  }
  bool open(const ab::Ref<ab::Entity>& window) const { return window->activeSelf(); }
  // Read from the store rather than from the board, so a reward counts only once it has been
  // saved.
  float money() const { return store->getFloat(keys::kMoney); }
};

// There is no SetUp: each test calls start with its own lives and pilots before it touches bar.
struct Scoreboard : ::testing::Test, BoardRig {};

// Half the pilots is rounded down: 15 pilots make 7 a side, and 10 lives × 7 = 70.
TEST_F(Scoreboard, TeamValuesAreLivesTimesHalfThePilots) {
  struct Case {
    int lives, pilots, value;
  };
  // The last: a typed battle far too big for an int team value is held to the largest battle.
  for (auto [lives, pilots, value] : {Case{10, 16, 80}, Case{10, 15, 70},
                                      Case{INT_MAX, INT_MAX, battle::kMostLives * (battle::kMostPilots / 2)}}) {
    // Each case gets an engine, store and board of its own; the fixture's own rig stays unstarted
    // here.
    BoardRig board;
    board.start(lives, pilots);
    EXPECT_EQ(board.bar->allies_score, value);
    EXPECT_EQ(board.bar->enemy_score_max, value);
    EXPECT_FALSE(board.bar->missionEnded());
    EXPECT_TRUE(board.open(board.bar->mission_info_window));
    EXPECT_NE(board.bar->mi_text_end_score->text.find(std::to_string(value)), std::string::npos);
  }
}

TEST_F(Scoreboard, TeamBarsShrinkWithTheTeamValuesAndAnEmptyOneIsHidden) {
  start(10, 16);  // 80 a side
  ab::Entity& allies = *bar->scb_score_allies_view;
  ab::Entity& enemy = *bar->scb_score_enemy_view;
  struct Case {
    int alliesLeft, enemyLeft;
    float alliesFill, enemyFill;
  };
  // A bar's fill is the value left over the starting 80, so 20 gives 0.25, and -5 is held at 0
  // instead of turning the bar inside out. The allies' bar is hidden by the second case and must
  // come back in the third.
  for (const Case& c : {Case{80, 20, 1, 0.25f}, Case{-5, 40, 0, 0.5f}, Case{40, 0, 0.5f, 0}}) {
    bar->allies_score = c.alliesLeft;
    bar->enemy_score = c.enemyLeft;
    // The bars follow the values on the next frame, not on assignment.
    engine.step();
    EXPECT_FLOAT_EQ(allies.getComponent<ab::RectTransform>()->scale.x, c.alliesFill) << c.alliesLeft;
    EXPECT_FLOAT_EQ(enemy.getComponent<ab::RectTransform>()->scale.x, c.enemyFill) << c.enemyLeft;
    EXPECT_EQ(allies.activeSelf(), c.alliesFill > 0) << c.alliesLeft;
    EXPECT_EQ(enemy.activeSelf(), c.enemyFill > 0) << c.enemyLeft;
  }
}

TEST_F(Scoreboard, BriefingClosesAfterFiveSeconds) {
  start(10, 16);
  // 4.9 s and then 5.1 s bracket the limit, with a margin for the frame that start has already
  // run.
  engine.stepSeconds(4.9);
  EXPECT_TRUE(open(bar->mission_info_window));
  engine.stepSeconds(0.2);
  EXPECT_FALSE(open(bar->mission_info_window));
}

// An entry is identified by pilot name and model together. Bo's second report therefore updates
// entry 0, while his halberd opens entry 1.
TEST_F(Scoreboard, RowsPerPilotAndModelAndTheTeamValuesFall) {
  start(10, 16);
  bar->GetPlayer(report("Bo", Team::DaFangKuai, 0, 0));
  bar->GetPlayer(report("Bo", Team::DaFangKuai, 1, 2));  // respawned, same model
  bar->GetPlayer(report("Bo", Team::DaFangKuai, 0, 0, "model_halberd"));
  bar->GetPlayer(report("Ace", Team::ChaGuan, 0, 1, "model_kestrel"));
  // Unused entries are null, so these two must be checked before they are read. An empty entry 2
  // shows that the repeated report did not add a row.
  ASSERT_TRUE(bar->enemy_scores[0] && bar->enemy_scores[1]);
  EXPECT_FALSE(bar->enemy_scores[2]);
  EXPECT_EQ(bar->enemy_scores[0]->kill, 1);
  EXPECT_EQ(bar->enemy_scores[0]->death, 2);
  EXPECT_EQ(bar->enemy_scores[1]->model, "model_halberd");
  // Bo's two deaths take 80 to 78, and Ace's one takes the other side to 79.
  EXPECT_EQ(bar->enemy_score, 78);
  EXPECT_EQ(bar->allies_score, 79);
  // The rows show it, in the language table's words, coloured by whose they are.
  EXPECT_EQ(bar->enemy_scores[0]->score_bar.death->text, "2");
  EXPECT_EQ(bar->enemy_scores[1]->score_bar.model->text, "Halberd");
  // Ace is the stored player name, so this row gets the player's own colour.
  EXPECT_EQ(bar->allies_scores[0]->score_bar.name->style.color, bar->player_color);
  EXPECT_EQ(bar->enemy_scores[0]->score_bar.name->style.color, bar->enemy_color);
}

TEST_F(Scoreboard, AThirtyThirdPilotTakesTheLastEntry) {
  start(10, 64);
  // P0 to P31 fill the 32 entries. P32 finds none free and replaces P31 at index 31, leaving P30
  // and those before it in place.
  for (int i = 0; i < 33; ++i) bar->GetPlayer(report("P" + std::to_string(i), Team::ChaGuan, 0, 0));
  EXPECT_EQ(bar->allies_scores[31]->name, "P32");
  EXPECT_EQ(bar->allies_scores[30]->name, "P30");
  // The newcomer takes over the last row rather than drawing a 33rd one under the panel.
  ASSERT_EQ(bar->scw_score_tablet_base->children().size(), 32u);
  EXPECT_EQ(bar->allies_scores[31]->score_bar.sc_base.get(), bar->scw_score_tablet_base->children().back());
  EXPECT_EQ(bar->allies_scores[31]->score_bar.name->text, "P32");
  EXPECT_EQ(bar->allies_scores[30]->score_bar.name->text, "P30");
}

// The table has 32 entries a side, but the tally behind it grows with each new pilot and model, so
// results survive after a row is handed on.
TEST_F(Scoreboard, TheTallyKeepsEveryPilotPastAFullTable) {
  start(10, 128);
  for (int i = 0; i < 40; ++i) bar->GetPlayer(report("P" + std::to_string(i), Team::ChaGuan, 0, 0));
  bar->GetPlayer(report("P31", Team::ChaGuan, 1, 0));  // its entry was handed on: only the tally has it
  bar->GetPlayer(report("P39", Team::ChaGuan, 2, 3));
  bar->GetPlayer(report("P39", Team::ChaGuan, 0, 0, "model_halberd"));
  bar->GetPlayer(report("Foe", Team::DaFangKuai, 0, 5));
  const auto& ours = bar->tally(true);
  // 40 names plus P39's second model make 41. P31's late report must find its old record at index
  // 31 instead of adding a 42nd.
  ASSERT_EQ(ours.size(), 41u);
  EXPECT_EQ(ours[31].name, "P31");
  EXPECT_EQ(ours[31].kill, 1);
  EXPECT_EQ(ours[39].kill, 2);
  EXPECT_EQ(ours[39].death, 3);
  EXPECT_EQ(ours[40].model, "model_halberd");
  ASSERT_EQ(bar->tally(false).size(), 1u);
  EXPECT_EQ(bar->tally(false)[0].death, 5);
  EXPECT_EQ(bar->tally(false)[0].team, Team::DaFangKuai);
  // 128 pilots make 64 a side, so 640 at the start, less P39's three deaths; Foe's five count
  // against the other team.
  EXPECT_EQ(bar->allies_score, 10 * 64 - 3);
}

TEST_F(Scoreboard, RewardsForHitsAndKills) {
  start(10, 16);
  UI* ace = label("Ace", Team::ChaGuan);
  UI* mate = label("Mate", Team::ChaGuan, 2000);
  UI* foe = label("Foe", Team::DaFangKuai, 2000);
  struct Case {
    UI* victim;
    VehicleState state;
    KillType kind;
    float reward;
  };
  const std::vector<Case> cases = {
      {mate, VehicleState::Alive, KillType::Crash, 0},                 // hitting a team-mate pays nothing
      {foe, VehicleState::Alive, KillType::Crash, 50},                 // 5 per point of damage
      {foe, VehicleState::Death, KillType::Killed, 160},               // 8 % of the price
      {mate, VehicleState::Death, KillType::Killed_TeamKill, -1500},   // costs 75 %
  };
  float total = 0;
  // No frame runs inside the loop, so reward, stored money and window must all be updated by the
  // call itself. The total goes 0, 50, 210, -1290: a team kill may push the money below zero.
  for (const Case& c : cases) {
    bar->Player_KillInfo(damage(ace, c.victim, 10), c.state, c.kind);
    total += c.reward;
    EXPECT_FLOAT_EQ(bar->rewards().back(), c.reward);
    EXPECT_FLOAT_EQ(money(), total);
    EXPECT_TRUE(open(bar->kill_window));
  }
  // The text shows the latest reward, not the running total of -1290.
  EXPECT_EQ(bar->kif_text_hit_money->text, "-1500 Gold");
  engine.stepSeconds(1.6);
  EXPECT_FALSE(open(bar->kill_window));
}

// Truncation is toward zero, and -0.5 must read "0" without a minus sign. 3e9 does not fit a
// 32-bit int and 3.4e38 does not fit a 64-bit one, so the text cannot be made by way of an
// integer; its long digits are the exact value of the nearest float.
TEST_F(Scoreboard, MoneyReadsAsATruncatedWholeNumberHoweverLarge) {
  start(10, 16);
  struct Case {
    float money;
    const char* text;
  };
  for (Case c : {Case{1234.9f, "1234"}, Case{-0.5f, "0"}, Case{-1500, "-1500"}, Case{3e9f, "3000000000"},
                 Case{3.4e38f, "339999995214436424907732413799364296704"}}) {
    store->setFloat(keys::kMoney, c.money);
    engine.step();
    EXPECT_EQ(bar->ifb_text_money->text, c.text) << c.money;
  }
}

TEST_F(Scoreboard, TabAndEscapeToggleScoreboardAndPause) {
  start(10, 16);
  ab::Input& input = *engine.service<ab::Input>();
  // The frame after the press lets the board see the key go down; the frame after the release lets
  // the next tap count as a new press.
  auto tap = [&](ab::Key k) {
    input.pressKey(k);
    engine.step();
    input.releaseKey(k);
    engine.step();
  };
  tap(ab::Key::Tab);
  EXPECT_TRUE(open(bar->scw_window));
  // The kill feed makes way while the scoreboard is open.
  EXPECT_FALSE(open(bar->kb_kill_bar_base));
  tap(ab::Key::Escape);  // closes the scoreboard, opens nothing
  EXPECT_FALSE(open(bar->scw_window));
  EXPECT_FALSE(open(bar->msg_window));
  tap(ab::Key::Escape);
  EXPECT_TRUE(open(bar->msg_window));
  tap(ab::Key::Tab);  // ignored while the pause message is up
  EXPECT_FALSE(open(bar->scw_window));
  // The state has to agree with the window that is open, since it decides what the next key does.
  EXPECT_EQ(bar->state, InfoBar::Window_State::msg_window);
  tap(ab::Key::Escape);
  EXPECT_FALSE(open(bar->msg_window));
  EXPECT_EQ(bar->state, InfoBar::Window_State::void_window);
}

TEST_F(Scoreboard, KillFeedKeepsSevenEntriesAndReusesTheOldestRow) {
  start(10, 16);
  UI* ace = label("Ace", Team::ChaGuan);
  std::vector<KillBarPtr>& rows = bar->killbar_scores;
  // Seven rows are visible at a time and the eighth is a spare, so a new kill has a row to go into
  // while the older ones are still shown.
  ASSERT_EQ(rows.size(), 8u);
  auto kill = [&](int i) {
    auto r = report("Ace", Team::ChaGuan, 1, 0);
    r->damage_info = damage(ace, label("V" + std::to_string(i), Team::DaFangKuai));
    bar->UpdateKillBars(r);
  };
  // A hidden row may still hold its old text, so only active rows count. Matching up to the
  // bracket keeps "V1" from also matching a longer name such as "V10(".
  auto rowShowing = [&](const std::string& victim) -> Kill_Bar_UI* {
    for (const KillBarPtr& b : rows)
      if (b->kb_base->activeSelf() && b->killed->text.rfind(victim + "(", 0) == 0) return b.get();
    return nullptr;
  };
  kill(1);
  Kill_Bar_UI* first = rowShowing("V1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kb_base->getComponent<ab::RectTransform>()->anchoredPosition.y, -245);
  EXPECT_EQ(first->killer->text, "Ace(L)");
  EXPECT_EQ(first->killer->style.color, bar->player_color);
  // Each kill lifts the older rows by 35: six more take the first from -245 to -245 + 6 × 35 =
  // -35.
  for (int i = 2; i <= 7; ++i) kill(i);
  EXPECT_EQ(rowShowing("V1"), first);
  EXPECT_EQ(first->kb_base->getComponent<ab::RectTransform>()->anchoredPosition.y, -35) << "one row up per kill";
  kill(8);
  EXPECT_EQ(rowShowing("V1"), nullptr) << "the eighth kill hides the first";
  kill(9);
  EXPECT_EQ(rowShowing("V9"), first) << "the ninth goes into the first kill's row";
  // The feed's history keeps all nine kills, although there are only eight rows to draw them in.
  EXPECT_EQ(bar->killFeed().size(), 9u);
}

TEST_F(Scoreboard, DeathWindowNamesTheAttackerOrTheCrash) {
  start(10, 16);
  UI* foe = label("Foe", Team::DaFangKuai);
  UI* ace = label("Ace", Team::ChaGuan);
  bar->Player_DeathInfo(damage(foe, ace), true);
  EXPECT_EQ(bar->dif_text_killer_name->text, "Shot down by：pl5 | Foe ( Lancer ) ");
  EXPECT_TRUE(open(bar->death_window));
  // A null record is valid input and means there was no attacker.
  bar->Player_DeathInfo(nullptr, true);
  EXPECT_EQ(bar->dif_text_killer_name->text, "You crashed");
  // A crash leaves a record whose attacker is nobody's: still a crash.
  bar->Player_DeathInfo(damage(label("", Team::Void), ace), true);
  EXPECT_EQ(bar->dif_text_killer_name->text, "You crashed");
}

TEST_F(Scoreboard, NoLivesEndTheMissionAtOnceAndTheHangarLoadsTenSecondsLater) {
  // Registered before the board starts, because with no lives the mission is over by the time
  // start returns and the countdown to scene 0 begins.
  engine.registerScene(0, "Start", [](ab::Scene&) {});
  start(0, 16);
  EXPECT_TRUE(bar->missionEnded());
  // Both teams start at zero, and this tie counts as a success for the player.
  EXPECT_EQ(bar->outcome(), "ui_game_mission_success");
  EXPECT_TRUE(open(bar->mission_end_window));
  EXPECT_EQ(bar->mei_text_end_type->text, "Mission accomplished");
  // The close request is accepted like that of other windows, but the next frame has to show the
  // end window again.
  bar->WindowEnevt("close_mission_end_window");
  engine.step();
  EXPECT_TRUE(open(bar->mission_end_window)) << "the end window cannot stay closed";
  // 9.9 s and then 0.2 s more bracket the ten-second delay; the 0.1 s margin also has to cover the
  // single frames stepped before.
  engine.stepSeconds(9.9);
  EXPECT_NE(engine.sceneIndex(), 0);
  engine.stepSeconds(0.2);
  EXPECT_EQ(engine.sceneIndex(), 0);
}

// Without a marker the number is appended after a space, so a text that lacks one still shows the
// score.
TEST(ScoreText, TheMarkerTakesTheNumberOrTheNumberFollows) {
  EXPECT_EQ(substituteScore("Bring {int} down", 80), "Bring 80 down");
  EXPECT_EQ(substituteScore("Target:", 7), "Target: 7");
}

// Kill money, the kill feed and the death window read the record's copies of both labels: the
// attacker may be gone by the time its victim explodes, the victim by the time its row is read.
TEST_F(Scoreboard, RecordsStayReadableOnceBothLabelsAreGone) {
  start(10, 16);
  UI* ace = label("Ace", Team::ChaGuan);
  UI* foe = label("Foe", Team::DaFangKuai, 2000);
  DamagePtr d = damage(ace, foe);
  // Both copies must be taken while the labels exist; after the destroy calls there is nothing
  // left to read them from.
  d->killer_identity = AttackerOf(*d);  // what the victim copies when the record reaches it
  d->killed_identity = VictimOf(*d);
  engine.scene().destroy(&ace->entity());
  engine.scene().destroy(&foe->entity());
  engine.step();
  // Proves the live links are gone, so the names, teams and price below can only come from the
  // copies.
  ASSERT_FALSE(d->killer_ui_part);
  ASSERT_FALSE(d->killed_ui_part);

  bar->Player_KillInfo(d, VehicleState::Death, KillType::Killed);
  // 8 % of the copied price of 2000.
  EXPECT_FLOAT_EQ(bar->rewards().back(), 160);
  auto r = report("Ace", Team::ChaGuan, 1, 0);
  r->damage_info = d;
  bar->UpdateKillBars(r);
  ASSERT_FALSE(bar->killFeed().empty());
  EXPECT_EQ(bar->killFeed().back().killer, "Ace(L)");
  EXPECT_EQ(bar->killFeed().back().killed, "Foe(L)");
  EXPECT_EQ(bar->killFeed().back().killerTeam, Team::ChaGuan);
  bar->Player_DeathInfo(d, true);
  EXPECT_EQ(bar->dif_text_killer_name->text, "Shot down by：pl5 | Ace ( Lancer ) ");
}

}  // namespace
