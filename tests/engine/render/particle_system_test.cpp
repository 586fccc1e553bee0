/*
 * Runs particle systems on engine time and checks emission, bursts, simulation space, the quality
 * cap and colour over life. Each test makes its systems on entities in a freshly loaded scene,
 * sets their public fields, then steps the engine and reads the living particles back. Because a
 * new system is already playing, tests that need a clean start call stop(true) and play() after
 * setting the fields.
 */
#include "engine/render/particle_system.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/particle_presets.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene(0, "test", [](Scene&) {});
    engine.loadScene(0);
    engine.step();
  }
  ParticleSystem* make(const char* name = "fx") {
    Entity* e = engine.scene().createEntity(name);
    return e->addComponent<ParticleSystem>();
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, EmitsAtTheRateAndKeepsParticlesForTheirLifetime) {
  ParticleSystem* ps = make();
  ps->emissionRate = 50;
  ps->startLifetime = 1;
  ps->startSpeed = 10;
  // No cone spread sends the particles straight along the forward axis, so z can be predicted from
  // age alone.
  ps->coneAngle = 0;
  EXPECT_TRUE(ps->isPlaying());
  engine.stepSeconds(0.5);
  // 50 per second for 0.5 s makes 25, and none has reached its lifetime of 1 s; the tolerance
  // allows for births falling on step boundaries.
  EXPECT_NEAR(ps->particleCount(), 25, 1);
  // Once births and deaths balance, the count is rate × lifetime.
  engine.stepSeconds(2);
  EXPECT_NEAR(ps->particleCount(), 50, 2);
  // Particles fly along the entity's forward axis at the start speed.
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(p.position.z, p.age * 10, 0.05);
    EXPECT_NEAR(p.position.x, 0, 1e-4);
  }

  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  engine.stepSeconds(0.5);
  EXPECT_GT(ps->particleCount(), 0) << "stopping lets the living particles fade";
  // Now 1.1 s have passed since the stop, more than the 1 s lifetime, so even the last one born is
  // gone.
  engine.stepSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);

  // Idle a while (the frame pass leaves it alone), then playing again emits and moves as before.
  engine.stepSeconds(1);
  ps->play();
  engine.stepSeconds(0.5);
  EXPECT_NEAR(ps->particleCount(), 25, 1);
  for (const Particle& p : ps->particles()) EXPECT_NEAR(p.position.z, p.age * 10, 0.05);
}

TEST_F(ParticleSystemTest, ABurstWithADurationEndsByItself) {
  ParticleSystem* ps = make();
  makeExplosion(*ps);
  ps->stop(true);
  ps->play();
  // No step has run since play(), so the burst comes out within the call itself.
  EXPECT_EQ(ps->particleCount(), ps->burstCount);
  engine.stepSeconds(0.2);
  EXPECT_FALSE(ps->isPlaying());
  // Emission had already ended, so waiting one more full lifetime outlives even the latest birth.
  engine.stepSeconds(ps->startLifetime);
  EXPECT_EQ(ps->particleCount(), 0);
  // Playing again after it ended gives a fresh burst.
  ps->play();
  EXPECT_EQ(ps->particleCount(), ps->burstCount);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheEntityWorldOnesStayBehind) {
  ParticleSystem* local = make("local");
  ParticleSystem* world = make("world");
  for (ParticleSystem* ps : {local, world}) {
    ps->emissionRate = 0;
    ps->burstCount = 1;
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    // A rate of 0 and a burst of 1 leave exactly one unmoving particle at the origin, so index 0
    // is valid below and only the entity's move can change its position.
    ps->stop(true);
    ps->play();
  }
  local->simulationSpace = SimulationSpace::Local;
  world->simulationSpace = SimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) ps->entity().transform().setPosition({100, 0, 0});
  engine.step();
  EXPECT_NEAR(local->worldPosition(local->particles()[0]).x, 100, 1e-3);
  EXPECT_NEAR(world->worldPosition(world->particles()[0]).x, 0, 1e-3);
}

TEST_F(ParticleSystemTest, QualityLevelCapsTheLivingParticles) {
  auto settings = std::make_shared<RenderSettings>();
  engine.setService(settings);
  ParticleSystem* ps = make();
  ps->maxParticles = 100;
  ps->emissionRate = 1000;
  ps->startLifetime = 5;
  settings->setQualityLevel(kMaxQualityLevel);
  // 1000 per second for 0.5 s would make 500, and none dies within the 5 s lifetime, so only the
  // cap can hold the count at 100.
  engine.stepSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), 100);
  // Emptied first, so the second count shows what the lower cap lets in and not particles left
  // from the higher level.
  ps->clear();
  settings->setQualityLevel(kMinQualityLevel);
  engine.stepSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), int(100 * qualityDetail(kMinQualityLevel).particleBudget));
}

TEST_F(ParticleSystemTest, ColourOverLifeBlendsStartToEnd) {
  ParticleSystem* ps = make();
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  Color mid = ps->colorAt(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

}  // namespace
}  // namespace ab
