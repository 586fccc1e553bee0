/*
 * Supplies the scene, units and hits that the combat tests share. CombatTest creates an engine
 * with a tagged scoreboard and spawn system, whose overrides store each call for later checks. A
 * test builds its units, calls begin() to let them start and to empty the scoreboard's lists, then
 * acts and advances time with steps() or seconds(). What the units report can then be read from
 * the recorders.
 */
#pragma once
// A headless battle scene in miniature: a scoreboard and a spawn system that record what units
// tell them, ground to crash on, and helpers that build units and hit them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"

// Each list keeps its calls in the order they came, but the order between lists is not recorded.
struct RecordingScoreBoard : ScoreBoard {
  struct KillInfo {
    QenPSP::DamagePtr damage;
    QenPSP::VehicleState state;
    QenPSP::KillType kind;
  };
  std::vector<QenPSP::PlayerScorePtr> reports;
  std::vector<QenPSP::PlayerScorePtr> killBars;
  std::vector<KillInfo> killInfos;
  std::vector<QenPSP::DamagePtr> deathInfos;
  std::vector<std::string> windowEvents;

  void GetPlayer(const QenPSP::PlayerScorePtr& r) override { reports.push_back(r); }
  void UpdateKillBars(const QenPSP::PlayerScorePtr& r) override { killBars.push_back(r); }
  void Player_KillInfo(const QenPSP::DamagePtr& d, QenPSP::VehicleState s, QenPSP::KillType k) override {
    killInfos.push_back({d, s, k});
  }
  void Player_DeathInfo(const QenPSP::DamagePtr& d, bool) override { deathInfos.push_back(d); }
  void WindowEnevt(const std::string& e) override { windowEvents.push_back(e); }
  void clear() { reports.clear(), killBars.clear(), killInfos.clear(), deathInfos.clear(), windowEvents.clear(); }
};

// Requests are stored without spawning anything, so a test sees what was asked for and the scene
// gains no vehicle.
struct RecordingSpawnSystem : SpawnSystem {
  std::vector<QenPSP::PlayerConfig> requests;
  void spawn_vehicle(QenPSP::PlayerConfig config, ab::Ref<Player>) override { requests.push_back(config); }
};

// Gives a unit a controller that exposes its flight model but has no pilot record; fm has to be
// set after the component is added, as unit() does.
struct StubController : AircraftController {
  ab::Ref<NFM> fm;
  NFM* controlledFlightModel() const override { return fm.get(); }
  ab::Ref<Player> pilotRecord() const override { return {}; }
};

// Plain pointers into the scene, which owns the objects; they must not be used after the entity is
// destroyed.
struct Unit {
  ab::Entity* entity = nullptr;
  boom_f* health = nullptr;
  UI* ui = nullptr;
};

// A derived fixture that overrides SetUp() has to call this one first, or board and spawner stay
// null and begin() would dereference null.
struct CombatTest : ::testing::Test {
  static constexpr float kStep = ab::kFixedStep;
  ab::Engine engine;
  RecordingScoreBoard* board = nullptr;
  RecordingSpawnSystem* spawner = nullptr;

  ab::Scene& scene() { return engine.scene(); }

  void SetUp() override {
    scene().system<ab::PhysicsWorld>();
    ab::Entity* score = scene().createEntity("ScoreSystem");
    score->setTag(std::string(kScoreSystemTag));
    board = score->addComponent<RecordingScoreBoard>();
    ab::Entity* spawn = scene().createEntity("Spawn");
    spawn->setTag(std::string(kSpawnSystemTag));
    spawner = spawn->addComponent<RecordingSpawnSystem>();
    ab::Entity* ground = scene().createEntity("Ground");
    // The box is 1 m high, so a centre at -0.5 puts its top at y = 0; it reaches 200 m from the
    // origin along x and z.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<ab::BoxCollider>()->size = {400, 1, 400};
  }

  // A unit with a body, a box collider, models, effects, a disabled flight model and a controller.
  Unit unit(const std::string& name, QenPSP::Team team, ab::Vec3 position = {0, 500, 0}, float hpMax = 100) {
    Unit u;
    u.entity = scene().createEntity(name);
    u.entity->transform().setPosition(position);
    auto* body = u.entity->addComponent<ab::Rigidbody>();
    body->mass = 1000;
    body->useGravity = position.y < 100;  // high units hang still until a test drops them
    u.entity->addComponent<ab::BoxCollider>()->size = {2, 2, 2};
    NFM* fm = u.entity->addComponent<NFM>();
    fm->setEnabled(false);
    fm->thrust = 20000;
    u.entity->addComponent<StubController>()->fm = fm;
    u.ui = u.entity->addComponent<UI>();
    u.ui->name = name;
    u.ui->model = "model_" + name;
    u.ui->team = team;
    u.ui->price = 1000;
    u.health = u.entity->addComponent<boom_f>();
    // Score, vehicle id and price are the same for every unit, so tests tell units apart by name
    // or team.
    u.health->hp_max = hpMax;
    u.health->score = 3;
    u.health->vehicleId = 7;
    u.health->mod_body = scene().createEntity("Body", u.entity);
    u.health->mod_body_lod = scene().createEntity("BodyLOD", u.entity);
    // The unit starts with its full body shown and the LOD body hidden.
    u.health->mod_body_lod->setActive(false);
    ab::Entity* explode = scene().createEntity("Explosion", u.entity);
    explode->setActive(false);
    u.health->eff_explode = explode;
    u.health->eff_afterburner = scene().createEntity("Afterburner", u.entity);
    u.health->eff_smoke = scene().createEntity("Smoke", u.entity)->addComponent<ab::ParticleSystem>();
    u.health->eff_half_hp_smoke = scene().createEntity("Damage", u.entity)->addComponent<ab::ParticleSystem>();
    return u;
  }
  // An attacker is any vehicle identity; `player` marks the human player's.
  UI* attacker(const std::string& name, QenPSP::Team team, bool player = false) {
    // Has no body, collider or health: it can be named as a killer but not take damage.
    UI* ui = scene().createEntity(name)->addComponent<UI>();
    ui->name = name;
    ui->model = "model_" + name;
    ui->team = team;
    ui->player = player;
    return ui;
  }
  // Only builds the record; the caller still has to pass it to a unit's GetDamage().
  static QenPSP::DamagePtr hit(UI* from, float amount, const std::string& weapon = "gun") {
    auto d = std::make_shared<QenPSP::Damage>();
    d->get_damage = amount;
    d->weapon_name = weapon;
    d->killer_ui_part = from;
    return d;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  // Adding 0.5 rounds to the nearest whole step: at 0.02 s a step, 0.5 s makes 25 steps, and a
  // quotient of 244.99 still makes 245.
  void seconds(float s) { steps(int(s / kStep + 0.5f)); }
  // Lets every unit start, then forgets the empty reports their identities filed.
  void begin() {
    // This uses up one fixed step, which tests with exact timings must count. Units created later
    // file their first reports after the clear.
    engine.step();
    board->clear();
  }
  // Keeps x and z, so the unit must be above the ground box to hit it. With the 2 m box of unit(),
  // the underside starts at y = 2 and at 20 m/s lands in about 0.1 s.
  static void drop(const Unit& u) {
    auto* body = u.entity->getComponent<ab::Rigidbody>();
    body->useGravity = true;
    body->setPosition({u.entity->transform().position().x, 3, u.entity->transform().position().z});
    body->setVelocity({0, -20, 0});
  }
  // The reports filed since begin(), as "kind-ish" strings: name:kill:death.
  std::vector<std::string> reportLines() const {
    std::vector<std::string> out;
    // A report with one kill and no death from "shooter" reads "shooter:1:0"; kill bars are not
    // included.
    for (auto& r : board->reports) out.push_back(r->name + ":" + std::to_string(r->kill) + ":" + std::to_string(r->death));
    return out;
  }
};
