/*
 * Checks how a sound's loudness is worked out from the stored volume settings and written to its
 * audio source. The fixture fills an in-memory store and binds it before a control is created,
 * because the control takes its volumeRate from the settings at that moment and keeps it. Each
 * later volume(level) call writes volumeRate times level to the linked source. The tests follow
 * that path with controls built from a template in code, added bare to an entity, and loaded from
 * JSON.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_content.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/fx/fx_content.hpp"
#include "game/fx/qen_audio_control.hpp"

using namespace QenPSP;
using AudioType = QenAudioControl::AudioType;

namespace {

struct QenAudioControlTest : ::testing::Test {
  ab::Engine engine;
  std::unique_ptr<ab::Store> store = ab::Store::inMemory();
  // Must stay declared after store: members are built in order, and this one is given the object
  // store points to.
  Fpp::Binding binding{*store};

  void SetUp() override {
    // All five values differ, so a rate read from the wrong key does not match.
    store->setFloat(keys::kGlobalVolume, 0.5f);
    store->setFloat(keys::kEngineVolume, 0.25f);
    store->setFloat(keys::kWeaponVolume, 0.4f);
    store->setFloat(keys::kEnvVolume, 0.6f);
    store->setFloat(keys::kBgmVolume, 0.12f);
  }

  // A source and its control on one entity, built the way content builds it.
  QenAudioControl* make(AudioType type, float baseVolume) {
    ab::Template t;
    t.root.name = "sound";
    // 0.77 matches none of the rates expected below, so a source the control never wrote to is
    // noticed.
    t.root.add<ab::AudioSource>([](ab::AudioSource& s) { s.volume = 0.77f; });
    t.root.add<QenAudioControl>(
        [=](QenAudioControl& c) {
          c.type = type;
          c.baseVolume = baseVolume;
        },
        [](QenAudioControl& c, ab::Entity& root) { c.audioSource = root.getComponent<ab::AudioSource>(); });
    ab::Entity* e = engine.scene().instantiate(t, ab::Vec3{}, ab::Quat{});
    return e->getComponent<QenAudioControl>();
  }
};

TEST_F(QenAudioControlTest, RateIsBaseVolumeTimesGlobalAndTheTypesSetting) {
  struct Case {
    AudioType type;
    float typeVolume;
  } cases[] = {
      {AudioType::Engine, 0.25f}, {AudioType::Weapon, 0.4f}, {AudioType::Environment, 0.6f},
      {AudioType::Device, 1.0f},  // follows only the global volume
      {AudioType::BGM, 0.12f},
  };
  for (const Case& c : cases) {
    QenAudioControl* control = make(c.type, 0.8f);
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_FLOAT_EQ(control->volumeRate, 0.8f * 0.5f * c.typeVolume);
    // The source starts at the rate: a level of 1 is written at creation.
    EXPECT_FLOAT_EQ(control->audioSource->volume, control->volumeRate);
    // For Engine the rate is 0.8 * 0.5 * 0.25 = 0.1, and a level of 0.5 brings the source to 0.05.
    control->volume(0.5f);
    EXPECT_FLOAT_EQ(control->audioSource->volume, control->volumeRate * 0.5f);
  }
}

TEST_F(QenAudioControlTest, EngineSourceExamplePlaysAtOneTenth) {
  store->setFloat(keys::kGlobalVolume, 1);
  store->setFloat(keys::kEngineVolume, 0.25f);
  QenAudioControl* control = make(AudioType::Engine, 0.8f);
  control->volume(0.5f);
  EXPECT_FLOAT_EQ(control->audioSource->volume, 0.1f);
}

// Both controls have base volume 1 under a global volume of 0.5. The first is made while the
// weapon volume is 0.4 and stays at 0.2; the second is made after the change to 1 and gets 0.5.
TEST_F(QenAudioControlTest, SettingsChangesReachOnlySourcesCreatedAfterwards) {
  QenAudioControl* before = make(AudioType::Weapon, 1);
  store->setFloat(keys::kWeaponVolume, 1);
  QenAudioControl* after = make(AudioType::Weapon, 1);
  before->volume(1);
  after->volume(1);
  EXPECT_FLOAT_EQ(before->audioSource->volume, 0.2f);
  EXPECT_FLOAT_EQ(after->audioSource->volume, 0.5f);
}

TEST_F(QenAudioControlTest, WithoutASourceWritingALevelDoesNothing) {
  ab::Entity* e = engine.scene().createEntity("silent");
  auto* control = e->addComponent<QenAudioControl>();
  // An untouched control counts as an Engine source with base volume 1, and has its rate of 0.125
  // without any engine step.
  EXPECT_FLOAT_EQ(control->volumeRate, 0.5f * 0.25f);
  control->volume(1);  // no source: skipped
  EXPECT_FALSE(control->audioSource);
}

TEST_F(QenAudioControlTest, AuthoredControlFindsItsSourceAndType) {
  ab::ContentRegistry registry;
  ab::registerAudioContent(registry);
  registerFxContent(registry);
  auto content = ab::Content::load(
      registry, {{"fx/warning.json",
                  R"({"template": "fx/warning",
                      "components": [{"type": "AudioSource", "fields": {"volume": 0.3}},
                                     {"type": "QenAudioControl",
                                      "fields": {"audioSource": "", "type": "Device", "baseVolume": 0.6}}]})"}});
  for (const ab::ContentProblem& p : content->problems()) ADD_FAILURE() << p.line();
  const ab::Template* t = content->findTemplate("fx/warning");
  ASSERT_NE(t, nullptr);
  auto* control = engine.scene().instantiate(*t, ab::Vec3{}, ab::Quat{})->getComponent<QenAudioControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->type, AudioType::Device);
  // Device takes only the global volume, so the rate is 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(control->audioSource->volume, 0.6f * 0.5f);
}

}  // namespace
