// The battle's sounds as the shipped templates carry them: positional sources that start with
// their entity and play at the weapon or engine volume of the settings.
#include "control_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/control/battle_sound_cues.hpp"
#include "game/core/settings_keys.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/fx/qen_audio_control.hpp"
#include "game/combat/missile.hpp"
#include "tests/game/frames_drawn.hpp"

namespace {

// The store is declared before the binding that refers to it, so it is built first and destroyed
// last. SetUp() gives the weapon and engine volumes different values, so a sound scaled by the
// wrong one fails its comparison.
struct BattleSounds : ::testing::Test {
  ab::Engine engine;
  std::unique_ptr<ab::Store> store = ab::Store::inMemory();
  QenPSP::Fpp::Binding binding{*store};

  void SetUp() override {
    ASSERT_TRUE(shippedContent().ok());
    ab::installHeadlessServices(engine);
    drawFrames(engine);  // sound comes with the window
    // At 1 the global volume drops out of a product, so the tests below multiply by the weapon or
    // engine volume alone.
    store->setFloat(QenPSP::keys::kGlobalVolume, 1.0f);
    store->setFloat(QenPSP::keys::kWeaponVolume, 0.5f);
    store->setFloat(QenPSP::keys::kEngineVolume, 0.25f);
  }
  // Runs one frame after instantiating, so the callers see components that have already started.
  // An unknown id is a non-fatal failure: the frame still runs and null is returned, which
  // source() accepts.
  ab::Entity* spawn(const char* id) {
    const ab::Template* t = shippedContent().findTemplate(id);
    EXPECT_TRUE(t) << id;
    ab::Entity* e = t ? engine.scene().instantiate(*t, ab::Vec3{0, 3000, 0}, ab::Quat{}) : nullptr;
    engine.step();
    return e;
  }
  // A missing root, child or component each comes back as null, so one ASSERT in the test covers
  // all three.
  static ab::AudioSource* source(ab::Entity* root, const char* path) {
    ab::Entity* e = root ? root->findChild(path) : nullptr;
    return e ? e->getComponent<ab::AudioSource>() : nullptr;
  }
};

TEST_F(BattleSounds, MissilesSoundTheirLaunchMotorAndBlastAtTheWeaponVolume) {
  for (const char* id : {"weapons/ir_rear", "weapons/sarh", "weapons/arh"}) {
    SCOPED_TRACE(id);
    ab::Entity* m = spawn(id);
    ab::AudioSource* launch = source(m, "LaunchSound");
    ab::AudioSource* motor = source(m, "MotorSound");
    ab::AudioSource* blast = source(m, "Explosion");
    ASSERT_TRUE(launch && motor && blast);
    EXPECT_TRUE(launch->isPlaying());
    EXPECT_TRUE(motor->isPlaying());
    EXPECT_TRUE(motor->loop);
    EXPECT_TRUE(motor->spatial);
    EXPECT_FALSE(blast->isPlaying()) << "only when it goes off";
    // The sound's own 0.7 times the weapon volume 0.5 gives 0.35; the engine volume would give
    // 0.175.
    EXPECT_FLOAT_EQ(motor->volume, 0.7f * 0.5f);
    // Switching the child on stands in for the detonation. The source needs the frame that follows
    // to start.
    m->findChild("Explosion")->setActive(true);
    engine.step();
    EXPECT_TRUE(blast->isPlaying());
  }
}

TEST_F(BattleSounds, TheMotorFallsSilentAtBurnOut) {
  for (const char* id : {"weapons/ir_rear", "weapons/sarh", "weapons/arh"}) {
    SCOPED_TRACE(id);
    ab::Entity* m = spawn(id);
    auto* missile = m ? m->getComponent<Missile>() : nullptr;
    ab::AudioSource* motor = source(m, "MotorSound");
    ASSERT_TRUE(missile && motor);
    ASSERT_TRUE(missile->usePhysicsModel);
    const float burn = missile->engineWorkTime.x + missile->engineWorkTime.y;
    // The two probes sit 0.1 s before and 0.1 s after burn-out: first burn - 0.1, then 0.2 s more.
    // A burn of 0.2 s or less would leave hardly any time for the "still burning" check.
    ASSERT_GT(burn, 0.2f);
    engine.stepSeconds(burn - 0.1f);
    EXPECT_TRUE(motor->isPlaying()) << "still burning";
    engine.stepSeconds(0.2f);
    EXPECT_FALSE(motor->isPlaying());
    EXPECT_FALSE(missile->engineWorking);
    // The spent missile goes before the next kind is spawned at the same point.
    engine.scene().destroy(m);
    engine.step();
  }
}

TEST_F(BattleSounds, FlaresPopAndAircraftEnginesLoopAtTheEngineVolume) {
  ab::AudioSource* pop = source(spawn("weapons/flare"), "Sound");
  ASSERT_TRUE(pop);
  EXPECT_TRUE(pop->isPlaying());
  // The flare follows the weapon volume, 0.8 * 0.5 = 0.4, although the aircraft loop in the same
  // test follows the engine volume.
  EXPECT_FLOAT_EQ(pop->volume, 0.8f * 0.5f);
  ab::AudioSource* engineLoop = source(spawn("aircraft/kestrel"), "Sounds/Engine");
  ASSERT_TRUE(engineLoop);
  EXPECT_TRUE(engineLoop->isPlaying());
  EXPECT_TRUE(engineLoop->loop);
  // Only an upper bound, because the level of an engine loop moves with the spool; the setting is
  // its ceiling.
  EXPECT_LE(engineLoop->volume, 0.25f);
}

TEST_F(BattleSounds, TheControllerSetsTheEngineLoopsByTheSpool) {
  ab::Entity* jet = spawn("aircraft/kestrel");
  auto* nfm = jet->getComponent<NFM>();
  ab::AudioSource* afterburner = source(jet, "Sounds/Afterburner");
  ASSERT_TRUE(nfm && afterburner);
  // The spool is written straight into the flight model, and one frame lets the controller turn it
  // into a volume. Comparing 0.2 with 1.0 fixes the direction of the change without tying the test
  // to a curve.
  nfm->engineSpeed = 0.2f;
  engine.step();
  const float idle = afterburner->volume;
  nfm->engineSpeed = 1.0f;
  engine.step();
  EXPECT_GT(afterburner->volume, idle);
  EXPECT_LE(afterburner->volume, 0.25f) << "within the engine volume";
}

TEST_F(BattleSounds, TheGunRattlesWhileTheControllerFiresWithRoundsLeft) {
  ab::Entity* jet = spawn("aircraft/kestrel");
  auto* pilot = jet->getComponent<bot_controls>();
  ab::AudioSource* gun = source(jet, "Sounds/Gun");
  ASSERT_TRUE(pilot && gun);
  pilot->holdCommands = true;  // the trigger stays where the test puts it, no bot pilot decides
  EXPECT_FALSE(gun->isPlaying());
  pilot->fire = true;
  engine.step();
  // Rounds must be left here, otherwise emptying the gun below would change nothing and the
  // silence would prove nothing.
  EXPECT_GT(pilot->residueBullets, 0);
  EXPECT_TRUE(gun->isPlaying());
  pilot->residueBullets = 0;  // dry: the trigger alone makes no sound
  engine.step();
  EXPECT_FALSE(gun->isPlaying());
}

// Uses the control fixture because its recording radar has a track flag that a test can flip by
// hand.
struct LockToneTest : ControlFixture {};

TEST_F(LockToneTest, SoundsWhileTheRadarTracks) {
  bindPlayer();
  auto* tone = control->entity().addComponent<ab::AudioSource>();
  tone->clipName = "lock_tone";
  tone->loop = true;
  control->entity().addComponent<LockTone>()->source = tone;
  step();
  EXPECT_FALSE(tone->isPlaying());
  // Only the flag changes between the frames, so the tone has to follow the radar's present state
  // both ways, not a single lock event.
  radar->track = true;
  step();
  EXPECT_TRUE(tone->isPlaying());
  radar->track = false;
  step();
  EXPECT_FALSE(tone->isPlaying());
}

}  // namespace
