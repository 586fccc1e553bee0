/*
 * Tests how AudioSource keeps its playback state and passes it on to the audio service. Time moves
 * through engine.step(), so the tests count frames and never wait for real sound. The null service
 * shows that playback time and voice counts work without a device, while SpyAudio stores the last
 * value set on each voice so a test can see what a device would get. The later tests cover clips
 * looked up by name and the service's own fallback when no device is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_content.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/content/content.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace ab {
namespace {

// A clip of exactly `seconds` at 1000 Hz, so times are easy to reason about.
AudioClipPtr clipOf(float seconds) {
  // One zero sample per millisecond: 0.1 s gives 100 samples.
  return std::make_shared<AudioClip>("t", std::vector<int16_t>(size_t(seconds * 1000), 0), 1000);
}

// Records what reaches the device.
struct SpyAudio : Audio {
  // Gain and pitch start at -1, a value the tests never expect, so a setter that was not called
  // shows up.
  struct Voice {
    float gain = -1, pitch = -1;
    bool loop = false, spatial = false, playing = false;
    Vec3 position;
    AudioClipPtr clip;
  };
  std::map<VoiceId, Voice> voices;
  VoiceId next = 1;
  Vec3 listenerForward;
  bool hasDevice() const override { return true; }
  // Ids count up from 1 and are not reused after destroyVoice, so a stale id cannot hit a newer
  // voice.
  VoiceId createVoice() override { voices[next] = {}; return next++; }
  void destroyVoice(VoiceId v) override { voices.erase(v); }
  void setClip(VoiceId v, const AudioClipPtr& c) override { voices[v].clip = c; }
  void setGain(VoiceId v, float g) override { voices[v].gain = g; }
  void setPitch(VoiceId v, float p) override { voices[v].pitch = p; }
  void setLooping(VoiceId v, bool l) override { voices[v].loop = l; }
  void setSpatial(VoiceId v, bool s, float, float) override { voices[v].spatial = s; }
  void setPosition(VoiceId v, const Vec3& p) override { voices[v].position = p; }
  void play(VoiceId v, float) override { voices[v].playing = true; }
  void stop(VoiceId v) override { voices[v].playing = false; }
  // Recorded the same way as stop, so the spy cannot tell the two apart.
  void pause(VoiceId v) override { voices[v].playing = false; }
  int voiceCount() const override { return int(voices.size()); }
  void setListener(const Vec3& p, const Vec3& f, const Vec3&) override {
    // The position goes into the base class's field, which listenerPosition() reads back; the
    // forward vector needs a field of its own here.
    listenerPosition_ = p;
    listenerForward = f;
  }
};

// The engine starts without an audio service; a test that wants one sets it before it plays
// anything.
struct SourceTest : ::testing::Test {
  Engine engine;
  AudioSource* source(AudioClipPtr clip, bool loop = false) {
    auto* s = engine.scene().createEntity("s")->addComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  // The expected times below rest on a step of 0.02 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
};

TEST_F(SourceTest, PlaybackTimeFollowsTheClockWithoutADevice) {
  engine.setService<Audio>(Audio::createNull());
  auto* once = source(clipOf(0.1f));
  auto* looped = source(clipOf(0.1f), true);
  auto* fast = source(clipOf(0.1f));
  fast->pitch = 2;
  for (auto* s : {once, looped, fast}) s->play();
  frames(3);  // 0.06 s
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 0.06f, 1e-4);
  // At pitch 2 the three frames cover 0.12 s of clip, past its 0.1 s end.
  EXPECT_FALSE(fast->isPlaying()) << "pitch 2 plays the 0.1 s clip in 0.05 s";
  frames(3);  // 0.12 s
  EXPECT_FALSE(once->isPlaying()) << "a clip without loop ends";
  EXPECT_EQ(once->time(), 0);
  EXPECT_TRUE(looped->isPlaying());
  // 0.12 s played minus one clip length of 0.1 s leaves 0.02 s.
  EXPECT_NEAR(looped->time(), 0.02f, 1e-4) << "a looping clip wraps";

  looped->pause();
  frames(2);
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.02f, 1e-4) << "paused time stands";
  looped->unPause();
  EXPECT_TRUE(looped->isPlaying());
  looped->stop();
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_EQ(looped->time(), 0);
}

TEST_F(SourceTest, WorksWithNoServiceAndIgnoresMissingClips) {
  auto* s = source(nullptr);
  s->play();
  EXPECT_FALSE(s->isPlaying()) << "nothing to play";
  s->clip = clipOf(1);
  s->volume = 0.3f;
  s->play();
  frames(1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
  s->playOneShot(clipOf(0.03f));
  s->playOneShot(nullptr);
  // The null clip is ignored, so one one-shot counts, not two.
  EXPECT_EQ(s->oneShotsPlaying(), 1);
  // Two frames are 0.04 s, just past the 0.03 s one-shot.
  frames(2);
  EXPECT_EQ(s->oneShotsPlaying(), 0) << "one-shots end by themselves";
}

TEST_F(SourceTest, DisableStopsAndDestroyFreesVoices) {
  auto null = Audio::createNull();
  engine.setService<Audio>(null);
  auto* s = source(clipOf(1), true);
  s->play();
  s->playOneShot(clipOf(1));
  // The looping clip and the one-shot hold a voice each.
  EXPECT_EQ(null->voiceCount(), 2);
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  // The source keeps its own voice while disabled; destroying the entity is what gives that one
  // back.
  EXPECT_EQ(null->voiceCount(), 1) << "one-shots go with the disable";
  engine.scene().destroy(&s->entity());
  // The voice count is read after a further step, so the destroy has had a frame to take effect.
  frames(1);
  EXPECT_EQ(null->voiceCount(), 0);
}

TEST_F(SourceTest, PlayOnAwakeStartsInCodeAndInTemplates) {
  engine.setService<Audio>(Audio::createNull());
  auto* s = source(clipOf(1));
  s->playOnAwake = true;
  // The flag was set after addComponent, yet the first frame still honours it.
  frames(1);
  EXPECT_TRUE(s->isPlaying());

  Template t;
  t.root.name = "tpl";
  auto clip = clipOf(1);
  t.root.add<AudioSource>([clip](AudioSource& a) {
    a.clip = clip;
    a.playOnAwake = true;
  });
  // A template's fields are filled in before the component awakes, so this source plays straight
  // away, without a step.
  Entity* e = engine.scene().instantiate(t, Vec3{}, Quat{});
  EXPECT_TRUE(e->getComponent<AudioSource>()->isPlaying());
}

TEST_F(SourceTest, StateReachesTheDevice) {
  auto spy = std::make_shared<SpyAudio>();
  engine.setService<Audio>(spy);
  auto* s = source(clipOf(1), true);
  s->entity().transform().setPosition({10, 20, 30});
  s->volume = 1.5f;  // clamped to 1
  s->pitch = 1.25f;
  s->play();
  frames(1);
  ASSERT_EQ(spy->voices.size(), 1u);
  // References into a std::map stay valid when other entries come and go, so v can be read again
  // after later frames.
  auto& v = spy->voices.begin()->second;
  EXPECT_TRUE(v.playing);
  EXPECT_EQ(v.clip, s->clip);
  EXPECT_FLOAT_EQ(v.gain, 1);
  EXPECT_FLOAT_EQ(v.pitch, 1.25f);
  EXPECT_TRUE(v.loop);
  EXPECT_TRUE(v.spatial);
  EXPECT_EQ(v.position, (Vec3{10, 20, 30}));
  s->mute = true;
  s->entity().transform().setPosition({1, 2, 3});
  frames(1);
  // Mute sends a gain of 0 and leaves the voice itself in place.
  EXPECT_FLOAT_EQ(v.gain, 0);
  EXPECT_EQ(v.position, (Vec3{1, 2, 3})) << "follows its entity";

  auto* ears = engine.scene().createEntity("camera")->addComponent<AudioListener>();
  ears->entity().transform().setPosition({5, 0, 0});
  ears->entity().transform().setEulerAngles({0, 90, 0});
  frames(1);
  EXPECT_EQ(spy->listenerPosition(), (Vec3{5, 0, 0}));
  // A yaw of 90 degrees turns the forward axis from +z to +x.
  EXPECT_NEAR(spy->listenerForward.x, 1, 1e-5);
}

TEST_F(SourceTest, ContentNamesItsClipFromTheLibrary) {
  ContentRegistry registry;
  registerAudioContent(registry);
  auto content = Content::load(registry, {{"fx/engine.json", R"({"template": "fx/engine", "components": [
      {"type": "AudioSource", "fields": {"clip": "engine", "loop": true, "playOnAwake": true, "volume": 0.4}},
      {"type": "AudioSource", "fields": {"clip": "no_such_sound", "playOnAwake": true}}]})"}});
  // The second source names a clip that does not exist, and loading still must report no problem:
  // the name is looked up at play time, not when the content is read.
  for (auto& p : content->problems()) ADD_FAILURE() << p.line();
  auto* beep = source(nullptr);
  beep->clipName = "beep";
  beep->play();
  EXPECT_TRUE(beep->isPlaying()) << "no library service: the standard clips";
  EXPECT_EQ(beep->clip, ClipLibrary::standard().get("beep"));

  // A separate library, set before instantiate, so the pointer comparison below proves the clip
  // came from the service and not from the standard set.
  auto lib = std::make_shared<ClipLibrary>(ClipLibrary::synthesised());
  engine.setService<ClipLibrary>(lib);
  engine.setService<Audio>(Audio::createNull());
  Entity* e = engine.scene().instantiate(*content->findTemplate("fx/engine"), Vec3{}, Quat{});
  auto sources = e->getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0]->clip, lib->get("engine"));
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.4f);
  EXPECT_FALSE(sources[1]->isPlaying()) << "an unknown clip name plays nothing";
}

TEST(AudioService, NoDeviceIsSilentWithOneLogLine) {
  // With this variable set, create() must give a working service without a device, even on a
  // machine that has one.
  setenv("AFTERBURN_NO_AUDIO", "1", 1);
  std::vector<std::string> lines;
  int sink = log::addSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
  auto a = Audio::create();
  // The sink captures the local vector by reference, so it is removed before the test can end.
  log::removeSink(sink);
  unsetenv("AFTERBURN_NO_AUDIO");
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->hasDevice());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("sound is off"), std::string::npos);
  // Volumes outside 0 to 1 are clamped: 3 gives 1 and -1 gives 0.
  a->setMasterVolume(3);
  EXPECT_EQ(a->masterVolume(), 1);
  a->setMasterVolume(-1);
  EXPECT_EQ(a->masterVolume(), 0);
}

}  // namespace
}  // namespace ab
