/*
 * Checks the static Fpp helpers: settings read from a key-value store, graphics settings pushed to
 * the render settings, and conversions and names for teams, vehicles, missile guidance and weapon
 * slots. Fpp reaches the store and graphics through a Binding that lasts as long as its scope, so
 * the tests of stored settings keep one alive while they write keys and read them back through
 * Fpp. Tests of pure conversions need none, and one test covers the unbound state on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"

using namespace QenPSP;

namespace {

class FppTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse. The binding must stay last, because
  // it refers to the store and the graphics object and has to end before they do.
  std::unique_ptr<ab::Store> store = ab::Store::inMemory();
  ab::RenderSettings graphics;
  Fpp::Binding binding{*store, &graphics};
};

// The stored form has no number for Void: it is written as 0 and so comes back as DaFangKuai. In
// the other direction an integer other than 0 and 1 reads as Void.
TEST(FppTeams, ConversionsRoundTripAndVoidStoresAsDaFangKuai) {
  struct Case {
    Team team;
    int stored;
    Team readBack;
  } cases[] = {
      {Team::ChaGuan, 1, Team::ChaGuan},
      {Team::DaFangKuai, 0, Team::DaFangKuai},
      {Team::Void, 0, Team::DaFangKuai},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fpp::TeamToInt(c.team), c.stored);
    EXPECT_EQ(Fpp::IntToTeam(Fpp::TeamToInt(c.team)), c.readBack);
  }
  for (int other : {2, 5, -1}) EXPECT_EQ(Fpp::IntToTeam(other), Team::Void) << other;
}

TEST_F(FppTest, PlayerTeamComesFromTheStore) {
  store->setInt(keys::kPlayerTeam, 1);
  EXPECT_TRUE(Fpp::IsPlayerTeam(Team::ChaGuan));
  EXPECT_FALSE(Fpp::IsPlayerTeam(Team::DaFangKuai));
  store->setInt(keys::kPlayerTeam, 0);
  EXPECT_TRUE(Fpp::IsPlayerTeam(Team::DaFangKuai));
  store->setInt(keys::kPlayerTeam, 7);
  EXPECT_TRUE(Fpp::IsPlayerTeam(Team::Void));
}

TEST_F(FppTest, PropertiesReadTheirKeysOnEveryAccess) {
  // Each volume and sensitivity gets a different value, so a property that reads its neighbour's
  // key fails.
  store->setFloat(keys::kGlobalVolume, 0.9f);
  store->setFloat(keys::kEngineVolume, 0.25f);
  store->setFloat(keys::kWeaponVolume, 0.3f);
  store->setFloat(keys::kEnvVolume, 0.4f);
  store->setFloat(keys::kBgmVolume, 0.12f);
  store->setFloat(keys::kMouseSensitivity, 0.75f);
  store->setFloat(keys::kTsSensitivity, 0.1f);
  store->setInt(keys::kTargetFrame, 45);
  store->setInt(keys::kAiDifficulty, 2);
  EXPECT_FLOAT_EQ(Fpp::globalVolume(), 0.9f);
  EXPECT_FLOAT_EQ(Fpp::engineVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Fpp::weaponVolume(), 0.3f);
  EXPECT_FLOAT_EQ(Fpp::environmentVolume(), 0.4f);
  EXPECT_FLOAT_EQ(Fpp::bgmVolume(), 0.12f);
  EXPECT_FLOAT_EQ(Fpp::mouseSensitivity(), 0.75f);
  EXPECT_FLOAT_EQ(Fpp::touchScreenSensitivity(), 0.1f);
  EXPECT_EQ(Fpp::targetFrameRate(), 45);
  EXPECT_EQ(Fpp::botDifficulty(), 2);
  // A second write after the first read: a value cached by Fpp would still give 0.9 here.
  store->setFloat(keys::kGlobalVolume, 0.5f);
  EXPECT_FLOAT_EQ(Fpp::globalVolume(), 0.5f);
}

TEST_F(FppTest, VertSyncIsOnOnlyForAStoredOne) {
  EXPECT_FALSE(Fpp::vertSync());  // never written
  for (auto [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    store->setInt(keys::kVerticalSynchronization, stored);
    EXPECT_EQ(Fpp::vertSync(), on) << stored;
  }
}

// The slots are numbered 0 to air, 1 to ground, 2 unguided. A key never written reads 0, which is
// why the first check sees the to-air slot.
TEST_F(FppTest, SecondaryWeaponSlotIsStoredAsItsInteger) {
  EXPECT_EQ(Fpp::secoWeaponType(), LoadingSecoWeaponType::CustomToAirWeapon);
  Fpp::secoWeaponType(LoadingSecoWeaponType::CustomUnGuidedWeapon);
  EXPECT_EQ(store->getInt(keys::kCustomWeaponType), 2);
  store->setInt(keys::kCustomWeaponType, 1);
  EXPECT_EQ(Fpp::secoWeaponType(), LoadingSecoWeaponType::CustomToGroundWeapon);
}

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor must remove it, and lines is declared before id so that it exists when the sink is
// registered.
struct LogCapture {
  std::vector<std::string> lines;
  int id = ab::log::addSink([this](ab::log::Level, std::string_view line) { lines.emplace_back(line); });
  ~LogCapture() { ab::log::removeSink(id); }
  bool has(const std::string& text) const {
    for (auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(FppTest, GraphicsSettingsApplyVerticalSyncOrTheFrameRateThenQuality) {
  store->setInt(keys::kVerticalSynchronization, 1);
  store->setInt(keys::kTargetFrame, 30);
  store->setInt(keys::kQualityLevel, 1);
  // Starts from 0 so that the 1 expected below can only come from UpdateGfxSetting.
  graphics.setVSyncCount(0);
  {
    // The enclosing block ends this capture before the second call, whose own capture then holds
    // none of these lines.
    LogCapture log;
    Fpp::UpdateGfxSetting();
    EXPECT_EQ(graphics.vSyncCount(), 1);
    EXPECT_EQ(graphics.qualityLevel(), 1);
    EXPECT_NE(graphics.targetFrameRate(), 30);  // the rate only applies without vertical sync
    EXPECT_TRUE(log.has("垂直同步模式"));
  }
  store->setInt(keys::kVerticalSynchronization, 0);
  store->setInt(keys::kQualityLevel, 4);
  LogCapture log;
  Fpp::UpdateGfxSetting();
  EXPECT_EQ(graphics.vSyncCount(), 0);
  // The 30 was stored at the start and held back while vertical sync was on; switching sync off is
  // enough to apply it.
  EXPECT_EQ(graphics.targetFrameRate(), 30);
  EXPECT_EQ(graphics.qualityLevel(), 4);
  EXPECT_TRUE(log.has("目标帧数30"));
}

TEST(FppUnbound, ReadsDefaultsAndWritesNothing) {
  // The binding is static state, so it is dropped explicitly instead of relying on what ran
  // before.
  Fpp::unbind();
  EXPECT_EQ(Fpp::globalVolume(), 0.0f);
  EXPECT_EQ(Fpp::targetFrameRate(), 0);
  EXPECT_FALSE(Fpp::vertSync());
  Fpp::secoWeaponType(LoadingSecoWeaponType::CustomToGroundWeapon);
  // The write above had no store to go to, so the slot still reads as 0, the to-air one.
  EXPECT_EQ(Fpp::secoWeaponType(), LoadingSecoWeaponType::CustomToAirWeapon);
  EXPECT_TRUE(Fpp::IsPlayerTeam(Team::DaFangKuai));  // a missing "player_team" reads 0
  LogCapture log;
  Fpp::UpdateGfxSetting();
  // Without a binding vertical sync reads as off and the frame rate as 0, so the call takes the
  // frame rate branch and logs 0, with no graphics object to change.
  EXPECT_TRUE(log.has("目标帧数0"));
}

TEST(FppEngineBinding, UsesTheEnginesStoreAndGraphicsServices) {
  ab::Engine engine;
  // The test keeps its own shared pointers to both services, so it can compare the store's address
  // and read the graphics values after the binding has gone.
  std::shared_ptr<ab::Store> store = ab::Store::inMemory();
  auto graphics = std::make_shared<ab::RenderSettings>();
  engine.setService(store);
  engine.setService(graphics);
  store->setInt(keys::kVerticalSynchronization, 0);
  store->setInt(keys::kTargetFrame, 50);
  store->setInt(keys::kQualityLevel, 2);
  {
    Fpp::Binding binding(engine);
    EXPECT_EQ(Fpp::store(), store.get());
    Fpp::UpdateGfxSetting();
  }
  EXPECT_EQ(graphics->vSyncCount(), 0);
  EXPECT_EQ(graphics->targetFrameRate(), 50);
  EXPECT_EQ(graphics->qualityLevel(), 2);
  EXPECT_EQ(Fpp::store(), nullptr);  // the binding ends with its scope
}

TEST(FppNames, VehicleClassesAreEnglishAndUnknownIsEmpty) {
  EXPECT_EQ(Fpp::GetVehicleTypeName(VehicleType::Fighter), "Fighter");
  EXPECT_EQ(Fpp::GetVehicleTypeName(VehicleType::Striker), "Striker");
  EXPECT_EQ(Fpp::GetVehicleTypeName(VehicleType::Bomber), "Bomber");
  EXPECT_EQ(Fpp::GetVehicleTypeName(VehicleType::Tank), "Tank");
  EXPECT_EQ(Fpp::GetVehicleTypeName(VehicleType::SPAA), "SPAA");
  // 9 is not the value of a named class; the lookup must give an empty string for it.
  EXPECT_EQ(Fpp::GetVehicleTypeName(static_cast<VehicleType>(9)), "");
}

TEST(FppGuideTypes, NamesAndClassificationsOfEveryKind) {
  using M = MissileGuideType;
  // An empty key marks a kind without a display name. activeRadar uses the same key as
  // semi_activeRadar, so both show the same text.
  struct Case {
    M kind;
    const char* key;
    bool radar;
    bool toGround;
  } cases[] = {
      {M::earlyInfrared, "weapon_type_early_infrared", false, false},
      {M::allAspect_Infrared, "weapon_type_all_aspect_infrared", false, false},
      {M::semi_activeRadar, "weapon_type_semi_active_radar", true, false},
      {M::semi_activeRadar_Pd, "", true, false},
      {M::semi_activeRadar_toSea, "weapon_type_semi_active_radar_tosea", true, true},
      {M::activeRadar, "weapon_type_semi_active_radar", false, false},
      {M::unGuided, "weapon_type_unguided", false, true},
      {M::TvGuide, "weapon_type_tv_guide", false, true},
      {M::MCLOS, "weapon_type_mclos", false, true},
      {M::freelyFalling, "weapon_type_ccip", false, true},
      {M::groundContorlInterception, "", false, false},
      {M::semi_activeRadar_Ground, "", false, false},
  };
  // A new guide type breaks the build here until it gets a row.
  static_assert(std::size(cases) == kMissileGuideTypeCount);

  // The language table is made from the rows above, one line per key, so the expected text follows
  // from the key. The shared radar key appears twice with the same text, so it does not matter
  // which line is found.
  std::string source = "key,en,\r\n";
  for (const Case& c : cases)
    if (*c.key) source += std::string(c.key) + ",text of " + c.key + ",\r\n";
  MluConfig lang;
  lang.selectTexts = source;
  lang.selectLu = "en";
  lang.Initialize();
  // "fr" is not in the header, so any lookup through this copy answers "null". That tells a kind
  // that skips the table, which gives "", from one that asked and found nothing.
  MluConfig otherLanguage = lang;
  otherLanguage.selectLu = "fr";

  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The loop variable must stay a reference: its address minus the start of the array is the
    // row's index, which has to equal the enum value.
    EXPECT_EQ(static_cast<int>(c.kind), &c - cases);  // the numbering is fixed
    EXPECT_EQ(Fpp::GuideTypeNameKey(c.kind), c.key);
    EXPECT_EQ(Fpp::isRadarGuide(c.kind), c.radar);
    EXPECT_EQ(Fpp::isAirToGroundWeapon(c.kind), c.toGround);
    // Kinds without a key give "" without asking the table, which would answer "null" here.
    EXPECT_EQ(Fpp::GetGuideTypeName(c.kind, otherLanguage), *c.key ? "null" : "");
    EXPECT_EQ(Fpp::GetGuideTypeName(c.kind, lang), *c.key ? std::string("text of ") + c.key : "");
  }
  EXPECT_EQ(Fpp::GetGuideTypeName(M::activeRadar, lang), Fpp::GetGuideTypeName(M::semi_activeRadar, lang));
}

class FakeController : public SecoWeaponHolder {
 public:
  // Indexed by the slot's integer value, so the three entries stand for slots 0 to 2; they start
  // out null.
  std::array<const Missile*, 3> missiles{};
  const Missile* SecoWeaponMissile(LoadingSecoWeaponType slot) const override {
    return missiles[static_cast<size_t>(slot)];
  }
};

TEST(FppSecoWeapons, AlwaysThreeEntriesInSlotOrder) {
  // Stand-ins: only the identity of the pointers matters here.
  alignas(8) char a[8], c[8];
  const auto* toAir = reinterpret_cast<const Missile*>(a);
  const auto* unguided = reinterpret_cast<const Missile*>(c);
  FakeController controls;
  controls.missiles = {toAir, nullptr, unguided};
  SecoWeapons w = Fpp::GetAircraftSecoWeapons(controls);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], toAir);
  // An empty slot keeps its place as null. Closing the gap would move the unguided missile to
  // index 1 and break the match between index and slot.
  EXPECT_EQ(w[1], nullptr);
  EXPECT_EQ(w[2], unguided);
  EXPECT_EQ(Fpp::GetAircraftSecoWeapons(FakeController{}), (SecoWeapons{nullptr, nullptr, nullptr}));
}

}  // namespace
