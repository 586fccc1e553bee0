/*
 * Gives the control tests an engine they drive by hand, with doubles in place of the aircraft's
 * pilot and radar. SetUp() builds the scene and wires Control by direct pointers, but there is no
 * player until bindPlayer() makes one, runs a frame so that it joins the unit list, and hands it
 * to Control. A test then injects input or calls Control, advances with step() and reads what
 * reached the doubles. Settings go through one in-memory store, bound for as long as the fixture
 * lives. A derived fixture that overrides SetUp() must call this one first, because the pointers
 * are null until then.
 */
#pragma once
// A battle in miniature for the input layer: Control with its rig, sight and camera, a player
// aircraft whose controller and radar record what they are told, a spawn system with its unit list,
// and the shipped key map. Input is injected and each step() is one frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/headless.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/control/control.hpp"
#include "game/control/control_links.hpp"
#include "game/core/fpp.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"

inline const ab::Content& shippedContent() { return *shippedGameContent(); }

// Keeps the latest value of the stick, trigger and target, but counts launches and switches, so a
// test can tell one command from a repeated one.
struct RecordingPilot : ab::Component, PilotControls {
  ab::Vec3 rotate;
  bool fire = false;
  ab::Ref<boom_f> target;
  int missiles = 0;
  float lastCoolDown = 0;
  int flares = 0;
  int weaponSwitches = 0;
  ab::Ref<ab::Entity> guided;
  ab::Ref<NFM> nfm;
  // Indexed by the numeric value of the slot enum, so a slot passed in must lie between 0 and 2.
  // The middle slot is empty.
  std::string seco[3] = {"HS-5", "", "Rocket"};

  ab::Vec3 GetInputRotate() const override { return rotate; }
  void SetInputRotate(const ab::Vec3& v) override { rotate = v; }
  void SetFire(bool on) override { fire = on; }
  void SetTarget(ab::Ref<boom_f> t) override { target = t; }
  // Counts each call and takes no notice of the cool-down itself, so nothing is filtered out here;
  // only the latest cool-down is kept.
  void LaunchMissile(float coolDown) override { ++missiles, lastCoolDown = coolDown; }
  void LaunchFlare() override { ++flares; }
  void SwitchWeapon(QenPSP::SelectWeapon w) override {
    // Only a request with nonSelect counts as a switch; a request for a particular weapon leaves
    // the counter alone.
    if (w == QenPSP::SelectWeapon::nonSelect) ++weaponSwitches;
  }
  ab::Entity* GuideMissileEntity() const override { return guided.get(); }
  NFM* PilotFlightModel() const override { return nfm.get(); }
  std::string SecoWeaponModel(QenPSP::LoadingSecoWeaponType s) const override { return seco[static_cast<int>(s)]; }
  bool seekerLock = false;
  bool SeekerHoldsTarget() const override { return seekerLock; }
};

// Puts the commands into one list, so a test can compare their order as well as their number.
struct RecordingRadar : ab::Component, PilotRadarControls {
  std::vector<std::string> calls;
  bool track = false;
  void SwitchRadarTdcTarget() override { calls.push_back("tdc"); }
  void SwitchRadarNextMode() override { calls.push_back("mode"); }
  void SwitchRadarScanAngle() override { calls.push_back("angle"); }
  void SwitchRadarLockAction() override { calls.push_back("lock"); }
  bool InTrackMode() const override { return track; }
  // Clears the flag as well, so InTrackMode() answers false from then on, as it would after a real
  // drop.
  void DropTrack() override { calls.push_back("drop"), track = false; }
};

// The empty override makes the spawn system concrete; the tests use only its unit list.
struct ListSpawn : SpawnSystem {
  void spawn_vehicle(QenPSP::PlayerConfig, ab::Ref<Player>) override {}
};

struct ControlFixture : ::testing::Test {
  ab::Engine engine;
  std::unique_ptr<ab::Store> store = ab::Store::inMemory();
  // Must stay below the store: members are built in order and destroyed in reverse, so the binding
  // goes before what it refers to.
  QenPSP::Fpp::Binding binding{*store};
  ab::Input* in = nullptr;
  Control* control = nullptr;
  ab::Entity* sight = nullptr;
  ab::Entity* rig = nullptr;
  ab::Camera* cam = nullptr;
  ListSpawn* spawn = nullptr;
  ab::Entity* aircraft = nullptr;
  RecordingPilot* pilot = nullptr;
  RecordingRadar* radar = nullptr;
  NFM* nfm = nullptr;

  void SetUp() override {
    ASSERT_TRUE(shippedContent().ok());
    ab::installHeadlessServices(engine);
    in = engine.service<ab::Input>();
    store->setFloat("mouse_sensitivity", 1.0f);
    store->setFloat("ts_sensitivity", 1.0f);
    // The radar target is static and could still refer to a unit from an earlier test.
    summon::radar_target.reset();

    ab::Scene& s = engine.scene();
    spawn = s.createEntity("Spawn")->addComponent<ListSpawn>();
    spawn->entity().setTag(std::string(kSpawnSystemTag));
    ab::Entity* ctl = s.createEntity("Control");
    sight = s.createEntity("Sight", ctl);
    rig = s.createEntity("Rig");
    ab::Entity* camEntity = s.createEntity("Camera", rig);
    camEntity->setTag(std::string(ab::kMainCameraTag));
    cam = camEntity->addComponent<ab::Camera>();
    control = ctl->addComponent<Control>();
    control->sightTransform = sight;
    control->cameraTransform = rig;
    control->mainCamera = cam;
    control->keyMap.id = "control/key_map";
    control->keyMap.ptr = shippedContent().asset<KeyMapConfig>("control/key_map");
    ASSERT_TRUE(control->keyMap);
  }

  // A unit `name` at `pos`; it joins the spawn system's list at its start (the next frame).
  boom_f* unit(const std::string& name, ab::Vec3 pos) {
    ab::Entity* e = engine.scene().createEntity(name);
    e->transform().setPosition(pos);
    return e->addComponent<boom_f>();
  }

  // Builds the aircraft without handing it to Control. It joins the unit list only after a frame,
  // so a caller that needs the list has to step first. Without a radar the radar pointer stays
  // null.
  boom_f* makePlayer(bool withRadar = true, float cameraDis = 10) {
    boom_f* h = unit("Player", {0, 1000, 0});
    aircraft = &h->entity();
    // Kinematic, so gravity does not pull it down and the positions and angles in the tests stay
    // true to the starting point.
    aircraft->addComponent<ab::Rigidbody>()->isKinematic = true;
    aircraft->addComponent<UI>()->camera_dis = cameraDis;
    pilot = aircraft->addComponent<RecordingPilot>();
    ab::Entity* fm = engine.scene().createEntity("FlightModel", aircraft);
    nfm = fm->addComponent<NFM>();
    fm->setActive(false);  // only its command fields are used here
    pilot->nfm = nfm;
    if (withRadar) radar = engine.scene().createEntity("Radar", aircraft)->addComponent<RecordingRadar>();
    return h;
  }

  // The frame between the two calls lets the unit start before Control takes it. As the first unit
  // created it gets index 0 in the list, which the spectator tests count on.
  void bindPlayer(bool withRadar = true) {
    boom_f* h = makePlayer(withRadar);
    step();
    control->GetPlayer(h);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step();
  }
  // Takes two frames, one with the key down and one with it up, so tapping the same key again is a
  // new press.
  void tap(ab::Key k) {
    in->pressKey(k);
    step();
    in->releaseKey(k);
    step();
  }
};
