/*
 * Runs one complete battle without a window. start() fills a private store and engine and builds
 * the battle scene, step() advances and times it, and the queries look into whatever scene is
 * current. Settings must be in the store before the scene is built, and the aircraft choice must
 * follow the team choice it depends on. store() can be used only once start() has installed the
 * store, and record() is null until the scene is built, or for good when recording is off.
 */
#include "game/battle/battle_run.hpp"

#include <chrono>
#include <cstring>

#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/battle_record.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

namespace keys = QenPSP::keys;
using QenPSP::Team;

namespace battle {
namespace {

constexpr const char* kDefaultPlayerName = "Player";

// The defaults describe an aircraft that could not be read: no team and rank 0.
struct TemplateFacts {
  Team team = Team::Void;
  float rank = 0;
};

// Team and rank sit on components, so the template is instantiated in a throwaway engine to read
// them. They are copied out because the entity goes away with that engine on return. A null
// template, or one without UI or boom_f, leaves the matching default.
TemplateFacts factsOf(const ab::Template* t) {
  TemplateFacts f;
  if (!t) return f;
  ab::Engine scratch;
  ab::Entity* e = scratch.scene().instantiate(*t, ab::Vec3{}, ab::Quat::identity());
  if (const UI* label = e ? e->getComponent<UI>() : nullptr) f.team = label->team;
  if (const boom_f* health = e ? e->getComponent<boom_f>() : nullptr) f.rank = health->battleRank;
  return f;
}

// Folds the bytes in one at a time, xor before multiply, with unsigned wraparound. The result
// depends on the sequence, so equal hashes need the same data fed in the same order.
void hashBytes(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

// Hashes bit patterns, not rounded values, so a difference in the last bit of one float already
// shows.
void hashFloats(uint64_t& h, std::initializer_list<float> values) {
  for (float v : values) {
    if (v == 0) v = 0;  // -0 and 0 hash alike
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    hashBytes(h, &bits, sizeof bits);
  }
}

}  // namespace

void choosePlayerAircraft(ab::Store& store, const ab::Content& /*content*/, const BattleScene& scene, int storedTeam) {
  const AircraftList* list = nullptr;
  // Declared before the catalogue entity and kept to the end of the function, because `list`
  // points into this engine's scene.
  ab::Engine scratch;
  ab::Entity* catalogue = scene.catalogue ? scratch.scene().instantiate(*scene.catalogue.get(), nullptr) : nullptr;
  if (catalogue) list = catalogue->getComponent<AircraftList>();
  // Team and name are written before the list is checked, so they are stored even when the
  // catalogue has no AircraftList.
  store.setInt(keys::kPlayerTeam, storedTeam);
  if (store.getString(keys::kPlayerName).empty()) store.setString(keys::kPlayerName, kDefaultPlayerName);
  if (!list) return;
  list = catalogue->getComponent<AircraftList>();
  const Team team = QenPSP::Fpp::IntToTeam(storedTeam);
  AircraftTemplates all = combineTeams(list->cha_aircrafts, list->dfk_aircrafts);
  int pick = store.getInt(keys::kSelectPlane);
  // An index outside the combined list yields team Void, so a stale choice fails the check below
  // just as an aircraft of the other side does.
  TemplateFacts facts = pick >= 0 && pick < int(all.size()) ? factsOf(all[size_t(pick)].get()) : TemplateFacts{};
  if (facts.team != team) {
    // ChaGuan's entries lead the combined list, so the other team starts at cha_aircrafts.size().
    // With 3 ChaGuan and 2 other aircraft, a stored pick of 1 for the other team becomes 3.
    pick = team == Team::ChaGuan ? 0 : int(list->cha_aircrafts.size());
    facts = pick < int(all.size()) ? factsOf(all[size_t(pick)].get()) : TemplateFacts{};
  }
  store.setInt(keys::kSelectPlane, pick);
  store.setFloat(keys::kBattleRank, facts.rank);
}

BattleRun::BattleRun(std::shared_ptr<const ab::Content> content, BattleRunOptions options)
    : content_(std::move(content)), options_(std::move(options)), engine_(std::make_unique<ab::Engine>()) {}

// The record refers to the scene and its units, so it goes before the engine that owns them. The
// settings binding goes last to stay in place while the engine is torn down; the default member
// order would drop it first.
BattleRun::~BattleRun() {
  record_.reset();
  engine_.reset();
  settings_.reset();
}

bool BattleRun::start(std::string* error) {
  ab::Engine& engine = *engine_;
  // Seeded before any scene exists, so the draws made while building the battle already follow the
  // chosen seed.
  engine.random().setSeed(options_.seed);
  engine.setService(std::const_pointer_cast<ab::Content>(content_));
  ab::installHeadlessServices(engine);
  if (options_.framesDrawn) engine.service<ab::RenderSettings>()->setFramesDrawn(true);
  store_ = options_.dataDir.empty() ? ab::installMemoryStore(engine) : ab::installStore(engine, options_.dataDir);
  settings_ = std::make_unique<QenPSP::Fpp::Binding>(*store_);
  const BattleScene* config = content_->asset<BattleScene>(kBattleSceneId);
  if (!config || !battleSceneProblems(*config).empty()) {
    if (error) *error = config ? battleSceneProblems(*config) : std::string("no BattleScene \"") + kBattleSceneId + "\"\n";
    return false;
  }
  if (options_.prepare) options_.prepare(*store_);
  writeBattleChoice(*store_, options_.choice);
  // The mode writes a team only when one was chosen, so a stored team survives. has() is needed
  // because 0 is a real team and must not be confused with a key that was never written.
  const int team = options_.choice.playerTeam.value_or(store_->has(keys::kPlayerTeam) ? store_->getInt(keys::kPlayerTeam)
                                                                                     : QenPSP::Fpp::TeamToInt(Team::ChaGuan));
  choosePlayerAircraft(*store_, *content_, *config, team);

  // Scene 0 is the hangar; headless it is an empty stand-in that ends the run.
  engine.registerScene(kStartScene, kStartSceneName, [](ab::Scene&) {});
  BattleSceneOptions sceneOptions;
  sceneOptions.seat = options_.seat;
  sceneOptions.botAircraft = options_.botAircraft;
  // Watching starts as the scene is built, before the first bot is spawned.
  sceneOptions.decorate = [this](ab::Scene& scene, const BuiltMap& built, const MapDescription& map) {
    if (options_.record) record_ = std::make_unique<BattleRecord>(scene);
    // Called after the record is created, so whatever the hook spawns is already being watched.
    if (options_.decorate) options_.decorate(scene, built, map);
  };
  if (!registerBattleScene(engine, *content_, sceneOptions, error)) return false;
  engine.loadScene(kBattleSceneIndex);
  engine.runFrame(0);  // builds the scene
  return true;
}

// The clock stops before the record runs, so the step times leave out the cost of watching. The
// scene is checked after the step because that very step may have left the battle.
void BattleRun::step() {
  const auto t0 = std::chrono::steady_clock::now();
  engine_->step();
  stepTimes_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  if (record_ && inBattle()) record_->afterStep();
}

double BattleRun::elapsed() const { return engine_->scene().time().time; }

bool BattleRun::inBattle() const { return engine_->sceneIndex() == kBattleSceneIndex; }

InfoBar* BattleRun::scoreboard() const {
  ab::Entity* e = engine_->scene().findWithTag(kScoreSystemTag);
  return e ? e->getComponent<InfoBar>() : nullptr;
}

summon* BattleRun::spawner() const {
  ab::Entity* e = engine_->scene().findWithTag(kSpawnSystemTag);
  return e ? e->getComponent<summon>() : nullptr;
}

// Two runs can be compared step by step through this value. The unit's name is hashed too, a unit
// without a Rigidbody counts as having zero velocity, and a scene without units gives the bare
// starting value.
uint64_t BattleRun::stateHash() const {
  uint64_t h = 14695981039346656037ull;
  for (const boom_f* unit : engine_->scene().findComponents<boom_f>()) {
    const ab::Transform& t = unit->transform();
    const ab::Vec3 p = t.position();
    const ab::Quat r = t.rotation();
    const ab::Rigidbody* body = unit->getComponent<ab::Rigidbody>();
    const ab::Vec3 v = body ? body->velocity() : ab::Vec3{};
    hashBytes(h, unit->entity().name().data(), unit->entity().name().size());
    hashFloats(h, {p.x, p.y, p.z, r.x, r.y, r.z, r.w, v.x, v.y, v.z, unit->hp});
  }
  return h;
}

}  // namespace battle
