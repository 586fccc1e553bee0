// The HUD in the shipped battle scene, headless: it binds to the player's aircraft, reads it,
// labels the other units, and reacts to targets, missiles and where the player looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/battle/info_bar.hpp"
#include "game/core/mlu_config.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/game_content.hpp"
#include "game/hud/hud_drill.hpp"
#include "game/hud/nui.hpp"
#include "game/hud/text_keys.hpp"
#include "game/pilot/bot_controls.hpp"
#include "tests/game/frames_drawn.hpp"
#include "tests/game/shipped_game.hpp"
#include "game/sensors/easy_radar.hpp"

using namespace QenPSP;

namespace {

// Starts a battle from the shipped content and steps it until the HUD holds the player's aircraft.
// After that nui, own and enemy are set, and a test may either step the engine or call FrameUpdate
// directly to refresh the picture without letting anything fly.
struct NuiSceneTest : ::testing::Test {
  ab::Engine engine;
  game_test::ShippedGame game;
  std::shared_ptr<ab::Store> store;
  NUI* nui = nullptr;
  bot_controls* own = nullptr;
  boom_f* enemy = nullptr;
  // SetUp reads this, so a derived fixture has to change it in its constructor, which gtest runs
  // before SetUp.
  bool drawn = true;  // the HUD works out its picture only for a drawn frame

  void SetUp() override {
    ASSERT_TRUE(game.install(engine)) << "the shipped content loads cleanly";
    if (drawn) drawFrames(engine);
    store = game.store;
    const ab::Content* content = game.content.get();
    // The settings are stored before the scene is registered and loaded, so they are already in
    // place for anything the battle reads as it starts.
    store->setInt(keys::kMaxPlayer, 2);
    store->setInt(keys::kSpawnDis, 3000);
    store->setInt(keys::kSpawnAlt, 3000);
    store->setInt(keys::kSpawnCount, 3);
    store->setInt(keys::kPlayerTeam, 1);
    std::string error;
    ASSERT_TRUE(battle::registerBattleScene(engine, *content, {}, &error)) << error;
    engine.loadScene(battle::kBattleSceneIndex);
    // The HUD gets its aircraft some steps after the load, so both are looked for after each step.
    // The limit of 100 steps turns a failed spawn into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 100 && !(nui && nui->bcn_player); ++i) {
      engine.step();
      nui = engine.scene().findComponent<NUI>();
    }
    ASSERT_TRUE(nui && nui->bcn_player) << "the spawn system hands the player's aircraft to the HUD";
    own = nui->bcn_player.get();
    // Keeps the last aircraft in the scene that is not the player's own; units of other types are
    // passed over. The player is recognised by comparing with bom_player, so this must come after
    // the HUD is bound.
    for (auto* u : engine.scene().findComponents<boom_f>())
      if (u != nui->bom_player.get() && u->unitType == UnitVagueType::Aircraft) enemy = u;
    ASSERT_NE(enemy, nullptr);
  }
  // A world position on the line of the nose, worked out from the aircraft's place and attitude at
  // the moment of the call. After a step the same distance gives a different point.
  ab::Vec3 ahead(float metres) const {
    return own->transform().position() + own->transform().forward() * metres;
  }
};

struct HeadlessNuiSceneTest : NuiSceneTest {
  HeadlessNuiSceneTest() { drawn = false; }
};

// SetUp has already proved that the HUD is bound to an aircraft, so an empty picture here comes
// from the missing drawn frame and not from a missing player.
TEST_F(HeadlessNuiSceneTest, WithNothingDrawnTheHudWorksOutNoPicture) {
  for (int i = 0; i < 10; ++i) engine.step();
  EXPECT_FALSE(nui->picture.flight);
  EXPECT_TRUE(nui->picture.labels.empty());
  EXPECT_TRUE(nui->picture.mapDots.empty());
}

TEST_F(NuiSceneTest, FlightLayoutReadsThePlayersAircraftAndLabelsTheOthers) {
  engine.stepSeconds(1);
  const HudPicture& p = nui->picture;
  EXPECT_TRUE(p.flight);
  EXPECT_FALSE(p.reduced);
  EXPECT_FALSE(p.helmet) << "no sight input: the player looks along the nose";
  // The readout is a whole number of metres, so the tolerance of 1 m covers the dropped decimals.
  const int alt = std::stoi(p.readouts.altitude);
  EXPECT_NEAR(alt, own->transform().position().y, 1.0);
  EXPECT_GT(std::stoi(p.readouts.trueSpeed), 300);
  EXPECT_EQ(p.damage, "100 %");
  EXPECT_TRUE(p.primaryPanel);
  EXPECT_FALSE(p.selectedName.empty()) << "the selected weapon's name";
  // Labels and map dots are parallel lists, with one entry of each per unit. A unit without a
  // label still keeps its place, with the kind None.
  ASSERT_EQ(p.labels.size(), nui->picture.mapDots.size());
  ASSERT_GE(p.labels.size(), 2u);
  int labelled = 0;
  // The comparison adds 1 for each entry that has a label and 0 for the others.
  for (const HudLabel& l : p.labels) labelled += l.kind != hud::LabelKind::None;
  EXPECT_GE(labelled, 1) << "the enemy 3 km away carries a label";
  // What the frame worked out is what the overlay draws.
  const ab::UiSystem* ui = ab::UiSystem::of(engine);
  ASSERT_NE(ui, nullptr);
  // Searches what was really drawn for the altitude text, which ties the picture's values to the
  // overlay.
  EXPECT_FALSE(ui->drawList().withText(p.readouts.altitude).empty());
}

// A lethal hit leaves the aircraft burning for seconds with its hit points below zero: the readout
// stops at 0 % instead of reading a negative share.
TEST_F(NuiSceneTest, DamageReadoutNeverGoesBelowZero) {
  engine.stepSeconds(0.5);
  boom_f& mine = *nui->bom_player;
  const struct {
    float share;
    const char* text;
  } cases[] = {{1.0f, "100 %"}, {0.505f, "50 %"}, {0.0f, "0 %"}, {-0.66f, "0 %"}};
  for (const auto& c : cases) {
    // The hit points are written directly, without a hit, so the shares are exact; the next step
    // brings them into the picture. A share of -0.66 must read the same as 0.
    mine.hp = mine.hp_max * c.share;
    engine.step();
    EXPECT_EQ(nui->picture.damage, c.text) << c.share;
  }
}

// A unit ahead of the camera but well beside its view has a label in the picture, yet none of it
// would land on screen: it is not drawn.
TEST_F(NuiSceneTest, LabelsBesideTheViewAreNotDrawn) {
  // A reference, so t.position() in the loop is the aircraft's current place. The offsets in the
  // table are worked out once, from the attitude before the first step.
  const ab::Transform& t = own->transform();
  struct Case {
    const char* where;
    ab::Vec3 offset;
    bool drawn;
  };
  // Both places are about 2 km away, so distance alone cannot explain a difference. 1.22 rad is
  // about 70 degrees: less than 90, so still in front of the camera, but far out to the side.
  const Case cases[] = {
      {"ahead", t.forward() * 2000 + t.up() * 100, true},
      {"70 degrees right", (t.forward() * std::cos(1.22f) + t.right() * std::sin(1.22f)) * 2000, false},
  };
  for (const Case& c : cases) {
    enemy->transform().setPosition(t.position() + c.offset);
    engine.step();
    ASSERT_TRUE(nui->inf_bar && nui->inf_bar->spawnSystem);
    const auto& units = nui->inf_bar->spawnSystem->players;  // the labels follow this list
    // The labels carry no reference to their unit, so the enemy's index in the spawn system's list
    // is the way to find its label.
    const size_t i = size_t(std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.get() == enemy; }) - units.begin());
    ASSERT_LT(i, nui->picture.labels.size());
    const HudLabel& label = nui->picture.labels[i];
    ASSERT_NE(label.kind, hud::LabelKind::None) << c.where << ": in front of the camera, it has a label";
    // The label's distance text serves as the search key in the draw list: it has to be found for
    // the unit ahead and be absent for the one beside the view.
    EXPECT_EQ(ab::UiSystem::of(engine)->drawList().withText(label.dis).empty(), !c.drawn) << c.where << ": " << label.dis;
  }
}

// At the battle's start the HUD asks the interface for every letter its texts and the pilots'
// names can show, so that a drawn game puts them in its font at once.
TEST(NuiGlyphs, TheBattleAsksForTheLettersOfItsTextsAndNamesAtTheStart) {
  // This test builds its own engine instead of using the fixture, because the glyph callback has
  // to be in place before the battle scene is loaded and makes its request.
  ab::Engine engine;
  game_test::ShippedGame game;
  ASSERT_TRUE(game.install(engine));
  std::string asked;
  // The texts of all calls are joined, so the checks below hold whether the request comes in one
  // piece or in several.
  ab::UiSystem::of(engine)->setGlyphRequest([&](std::string_view t) { asked += t; });
  game.store->setInt(keys::kMaxPlayer, 2);
  std::string error;
  ASSERT_TRUE(battle::registerBattleScene(engine, *game.content, {}, &error)) << error;
  engine.loadScene(battle::kBattleSceneIndex);
  engine.step();
  const auto* list = engine.scene().findComponent<summon>()->catalogue();
  ASSERT_TRUE(list && !list->bot_randomnames_f.empty() && !list->bot_randomnames_full.empty());
  // Names from the three lists, taken from the front of one and the back of the others, so that a
  // request which stops early in a list would be noticed.
  for (const std::string& name : {list->bot_randomnames_f.front(), list->bot_randomnames_s.back(), list->bot_randomnames_full.back()})
    EXPECT_NE(asked.find(name), std::string::npos) << name;
  const MluConfig* table = game.content->asset<MluConfig>("lang/table");
  ASSERT_NE(table, nullptr);
  EXPECT_NE(asked.find(table->Load(hud::text_keys::kMach)), std::string::npos) << "the language table's texts";
}

// Inside this test the name keys stands for the HUD's text keys and hides the settings keys that
// SetUp uses under the same name.
TEST_F(NuiSceneTest, FlightCaptionsAreTheLanguageTablesTexts) {
  namespace keys = hud::text_keys;
  engine.stepSeconds(1);
  ASSERT_TRUE(nui->inf_bar);
  const HudPicture& p = nui->picture;
  ASSERT_TRUE(p.flight && !p.helmet);
  const ab::DrawList& drawn = ab::UiSystem::of(engine)->drawList();
  // Each caption key is paired with the value the picture holds for it. The values are copies
  // taken after the one second of flight.
  const std::pair<std::string_view, std::string> rows[] = {
      {keys::kIas, p.readouts.indicatedSpeed}, {keys::kMach, p.readouts.mach},
      {keys::kGForce, p.readouts.gForce},      {keys::kThrottle, p.readouts.throttle},
      {keys::kAoa, p.readouts.angleOfAttackText}, {keys::kGun, p.gunAmmo},
      {keys::kFlare, p.flares},                {keys::kDamage, p.damage},
  };
  for (const auto& [key, value] : rows) {
    const std::string caption = nui->inf_bar->text(key);
    SCOPED_TRACE(std::string(key) + " = " + caption);
    // A missing key comes back as the text "null", which could still be drawn beside its value, so
    // it is ruled out separately.
    EXPECT_NE(caption, "null") << "the table has the key";
    // Caption and value must be drawn as a single text with one space between them; two separate
    // texts would not match.
    EXPECT_FALSE(drawn.withText(caption + " " + value).empty()) << "drawn with the table's caption";
  }
}

TEST_F(NuiSceneTest, TheDrillLocksAnEnemyAheadAndSendsARadarMissileAtThePlayer) {
  // The receiver is switched on by hand, so the warning checks below do not depend on how the
  // player's aircraft is equipped.
  own->hasRwr = true;
  auto* drill = engine.scene().createEntity("HudDrill")->addComponent<HudDrill>();
  // Steps just past the drill's own delay, so that done() can be checked; the further 0.9 s give
  // the lock and the missile time to show in the picture.
  engine.stepSeconds(drill->delay + 0.1);
  ASSERT_TRUE(drill->done());
  engine.stepSeconds(0.9);
  const HudPicture& p = nui->picture;
  EXPECT_TRUE(p.trackTarget.shown) << "the lock box on the enemy";
  EXPECT_TRUE(p.radarTexts);
  EXPECT_TRUE(nui->radarUi.trackMode) << "the scope in single-target track";
  // The enemy stands right of the nose and a little above it.
  const ab::Vec2 screen = ab::UiSystem::of(engine)->screenSize();
  // Screen y counts upward from the bottom edge, so a target above the nose lies in the greater
  // half of both axes.
  EXPECT_GT(p.trackTarget.at.x, screen.x / 2);
  EXPECT_GT(p.trackTarget.at.y, screen.y / 2);
  ASSERT_FALSE(nui->bom_player->enemyMissiles.empty()) << "a missile guides on the player";
  ASSERT_FALSE(p.wires.empty());
  // Bearings are in degrees from the nose and signed by side, hence the absolute value.
  EXPECT_LT(std::abs(p.wires[0].bearing), 30) << "it comes from ahead";
  EXPECT_EQ(p.rwrVolume, 1) << "the warning tone";
}

TEST_F(NuiSceneTest, GunLeadMarkerShowsOnlyInsideFifteenHundredMetres) {
  own->target = enemy;
  // The limit itself is outside: at 1499 m the lead marker shows, at 1500 m it does not. The
  // target box must show at both, so losing the marker does not mean losing the target.
  for (float d : {1499.0f, 1500.0f}) {
    enemy->transform().setPosition(ahead(d));
    // Called directly rather than through a step: a step would move both aircraft and spoil a
    // distance that is only 1 m from the limit.
    nui->FrameUpdate();
    EXPECT_TRUE(nui->picture.focusTarget.shown) << d;
    EXPECT_EQ(nui->picture.aimPosition.shown, d < 1500) << d;
  }
}

TEST_F(NuiSceneTest, LookingPastTwentyDegreesSwitchesToTheHelmetLayout) {
  auto* aim = engine.scene().createEntity("Sight")->addComponent<PlayerAim>();
  // The HUD takes the look direction from this sight, so moving aimPosition stands in for the
  // player turning his head.
  nui->conteolSystem = aim;
  const ab::Transform& t = own->transform();
  // The sideways part sets the angle: atan(0.36) is about 19.8 degrees and atan(0.37) about 20.3,
  // one on each side of the switch. The aircraft does not move in between, as only FrameUpdate
  // runs.
  aim->aimPosition = t.position() + t.forward() * 5000 + t.right() * 5000 * 0.36f;  // about 19.8°
  nui->FrameUpdate();
  EXPECT_FALSE(nui->picture.helmet);
  EXPECT_FALSE(nui->picture.readouts.helmet);
  EXPECT_TRUE(nui->picture.velocityVector.shown);
  aim->aimPosition = t.position() + t.forward() * 5000 + t.right() * 5000 * 0.37f;  // about 20.3°
  nui->FrameUpdate();
  EXPECT_TRUE(nui->picture.helmet);
  EXPECT_FALSE(nui->picture.velocityVector.shown);
}

TEST_F(NuiSceneTest, RadarMissileRaisesLineLightAndToneAndInfraredStaysSilent) {
  own->hasRwr = true;
  ab::Entity* m = engine.scene().createEntity("Incoming");
  m->setActive(false);  // never flies: only its place and kind matter here
  auto* missile = m->addComponent<Missile>();
  missile->guide = true;
  missile->guide_type = MissileGuideType::earlyInfrared;
  // 1 m inside the 3 km band, so that the line length checked below is the shortest one, 0.17.
  m->transform().setPosition(ahead(2999));
  // Put on the player's list by hand, because an inactive missile does not announce itself.
  nui->bom_player->enemyMissiles = {missile};
  nui->solwLoopCycle = true;
  nui->FrameUpdate();
  // The receiver's panel stays on while line, light and tone are off: the silence comes from the
  // infrared seeker, not from a missing receiver.
  EXPECT_TRUE(nui->picture.rwrBase);
  EXPECT_TRUE(nui->picture.wires.empty());
  EXPECT_FALSE(nui->picture.rwrLight);
  EXPECT_EQ(nui->picture.rwrVolume, 0);

  // Only the seeker kind changes; place and guidance stay as they were, so the warning that
  // follows is due to the kind alone.
  missile->guide_type = MissileGuideType::activeRadar;
  nui->FrameUpdate();
  ASSERT_EQ(nui->picture.wires.size(), 1u);
  EXPECT_FLOAT_EQ(nui->picture.wires[0].length, 0.17f);
  EXPECT_NEAR(nui->picture.wires[0].bearing, 0, 0.5f);
  EXPECT_TRUE(nui->picture.rwrLight);
  EXPECT_EQ(nui->picture.rwrVolume, 1);

  own->hasRwr = false;
  // Set to true first, so that the false below proves that FrameUpdate clears it.
  nui->picture.rwrBase = true;
  nui->FrameUpdate();
  EXPECT_FALSE(nui->picture.rwrBase) << "an aircraft without a receiver shows none";
}

TEST_F(NuiSceneTest, AnAircraftWithoutAPrimaryWeaponShowsNoPrimaryPanel) {
  engine.step();
  // Makes sure the panel is on before the change, otherwise its absence below would prove nothing.
  ASSERT_TRUE(nui->picture.primaryPanel);
  ab::Entity* bare = engine.scene().createEntity("Bare");
  bare->addComponent<bot_controls>();
  bare->addComponent<boom_f>();
  // Hands the HUD a new aircraft that has controls and health but neither weapons nor a radar. The
  // panels and the scope must be cleared, not left over from the previous aircraft.
  nui->UpdatePlayerInfo(bare);
  EXPECT_FALSE(nui->picture.primaryPanel);
  EXPECT_FALSE(nui->picture.secondaryPanel);
  EXPECT_FALSE(nui->picture.scope) << "no radar, no scope";
  bare->setActive(false);  // it never flies
}

}  // namespace

namespace {

TEST_F(NuiSceneTest, RadarTrackBoxAndItsRangeAndClosingSpeed) {
  EasyRadar* radar = nui->radar_player.get();
  ASSERT_NE(radar, nullptr) << "the player's aircraft carries a radar";
  EXPECT_TRUE(nui->picture.scope);
  engine.stepSeconds(0.5);  // the chase camera reaches the aircraft it was handed
  // Exactly 3 km along the nose, which the range text shows in kilometres with one decimal, "3.0".
  enemy->transform().setPosition(ahead(3000));
  nui->FrameUpdate();
  EXPECT_FALSE(nui->picture.trackTarget.shown);
  EXPECT_FALSE(nui->picture.radarTexts);

  // The track is written straight into the radar. Only FrameUpdate runs from here on, so the
  // radar's own scan gets no chance to replace it.
  radar->radarTrackTargetInfo.targetGameObject = enemy;
  nui->FrameUpdate();
  EXPECT_TRUE(nui->picture.trackTarget.shown);
  EXPECT_TRUE(nui->picture.radarTexts);
  EXPECT_EQ(nui->picture.radarTargetDis, "3.0");
  EXPECT_FALSE(nui->picture.radarTargetVc.empty());
  // The box sits on the tracked unit: straight ahead is the middle of the screen's width.
  EXPECT_GT(nui->picture.trackTarget.at.x, 0);
  // Either state is accepted, as this test does not arrange whether a shot is possible.
  EXPECT_TRUE(nui->picture.trackLockState.empty() || nui->picture.trackLockState == "Shoot");

  // The radar still holds the same target, so only the unit's state differs: the box depends on
  // both, the range texts on the track alone.
  enemy->vehicle_state = VehicleState::Explode;
  nui->FrameUpdate();
  EXPECT_FALSE(nui->picture.trackTarget.shown) << "no box on a wreck";
  EXPECT_TRUE(nui->picture.radarTexts) << "its range still reads while the radar holds it";
}

}  // namespace
