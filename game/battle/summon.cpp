/*
 * Runs the battle's roster: start() copies the stored settings into members, then SpawnBotPlayer
 * names a bot, draws its aircraft, passes a PlayerConfig to spawn_vehicle_local and schedules
 * itself again until the places are filled. Since selectTeam flips after a draw, the sides fill in
 * turn. An aircraft with a human pilot goes through CPcGetPlayer, which remembers it and tells the
 * aircraft, the input layer and the scoreboard. The flare and missile lists are static and rebuilt
 * in each fixed step, so readers need no reference to this component.
 */
#include "game/battle/summon.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/aircraft_seat.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/battle/bot_aircraft_draw.hpp"
#include "game/battle/player_pilot.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

using namespace QenPSP;

// Static, so these outlive one summon: start() must put the target, camera state and camera object
// back for a new battle.
ab::Ref<boom_f> summon::radar_target;
int summon::cameraset = 0;
ab::Ref<ab::Entity> summon::camerabb_object;
std::vector<ab::Ref<ab::Entity>> summon::flares;
std::vector<ab::Ref<ab::Entity>> summon::missiles;

namespace {

// Void maps to itself, so a battle without sides never starts alternating.
Team otherTeam(Team t) {
  if (t == Team::ChaGuan) return Team::DaFangKuai;
  if (t == Team::DaFangKuai) return Team::ChaGuan;
  return Team::Void;
}

// The battle rank of a catalogue template, read from a copy built where nothing runs.
float templateRank(const ab::Template* t) {
  if (!t) return 0;
  // The scratch engine and the copy inside it end with this function; only the number leaves it.
  ab::Engine scratch;
  ab::Entity* e = scratch.scene().instantiate(*t, ab::Vec3{}, ab::Quat::identity());
  const boom_f* health = e ? e->getComponent<boom_f>() : nullptr;
  return health ? health->battleRank : 0;
}

}  // namespace

// The handler's name must match the one given to schedule(), or the chain of bots stops after the
// first.
summon::summon() { on(std::string(kSpawnBotCall), [this] { SpawnBotPlayer(); }); }

AircraftList* summon::catalogue() const {
  ab::Entity* e = aircraftl.get();
  return e ? e->getComponent<AircraftList>() : nullptr;
}

boom_f* summon::playerAircraft() const { return playerUnit_.get(); }

void summon::start() {
  camerabb_object = camerabb;
  cameraset = 0;
  botCount = 0;
  radar_target.reset();
  const BattleSettings s = BattleSettings::read(engine().service<ab::Store>());
  maxPlayerCount = s.maxPlayer;
  warzone_dis = float(s.spawnDis);
  spawnAlt = float(s.spawnAlt);
  // Either limit is enough: a distance of 0 or an altitude of 99 starts on the ground, while
  // exactly 1 and 100 still start in the air. It must be settled before the first spawn below
  // reads it.
  spawnOnGround = warzone_dis < kMinAirStartDistance || float(s.spawnAlt) < kMinAirStartAltitude;
  if (ab::Entity* g = groundUnits.get()) g->setActive(spawnOnGround);
  // The first bot joins the enemy.
  selectTeam = otherTeam(Fpp::IntToTeam(s.playerTeam));
  // A negative maximum would turn into a huge size in the cast, so it is raised to 0 first.
  botNames.assign(size_t(std::max(0, maxPlayerCount)), std::string());
  SpawnBotPlayer();
}

const std::vector<float>& summon::botRanks() {
  // Set whether or not a catalogue is found, so the costly template copies are built at most once.
  // A template without a rank still adds a 0, which keeps positions equal to the bot list's
  // indices.
  if (!ranksRead_) {
    ranksRead_ = true;
    if (const AircraftList* list = catalogue())
      for (const ab::TemplateRef& t : list->aircrafts_bot) botRanks_.push_back(templateRank(t.get()));
  }
  return botRanks_;
}

void summon::SpawnBotPlayer() {
  // Stops one short of the maximum: 10 places give 9 bots. This also keeps botCount a valid index
  // into botNames.
  if (botCount >= maxPlayerCount - 1) return;
  std::string name;
  // Draws until the name is unused; this is the loop's only exit.
  do name = GetRandomName();
  while (std::find(botNames.begin(), botNames.end(), name) != botNames.end());
  botNames[size_t(botCount)] = name;

  const BattleSettings s = BattleSettings::read(engine().service<ab::Store>());
  PlayerConfig record;
  record.spawnCount = s.spawnCount;
  record.playerName = name;
  record.isPlayer = false;
  record.initialize = true;
  if (selectTeam != Team::Void) {
    const AircraftList* list = catalogue();
    const int cha = list ? int(list->cha_aircrafts_bot.size()) : 0;
    const int dfk = list ? int(list->dfk_aircrafts_bot.size()) : 0;
    const bool isCha = selectTeam == Team::ChaGuan;
    // The bot list holds ChaGuan's aircraft first. With 4 and 3 entries, ChaGuan draws from
    // indices 0 to 3 and the other side from 4 to 6.
    const int first = isCha ? 0 : cha, count = isCha ? cha : dfk;
    record.vehicleId = battle::drawBotAircraft(engine().random(), botRanks(), first, count, s.battleRank);
    // Drawn even when chosen, so a seed deals the same names, sets and starts either way.
    for (int chosen : botAircraftChoice)
      if (chosen >= first && chosen < first + count) record.vehicleId = chosen;
    selectTeam = otherTeam(selectTeam);
  }
  spawn_vehicle_local(record, {});
  // Counts even when no aircraft was created, so the scheduled calls come to an end.
  botCount += 1;
  schedule(kSpawnBotCall, 0);
}

std::string summon::GetRandomName() {
  const AircraftList* list = catalogue();
  static const std::vector<std::string> none;
  return drawBotName(engine().random(), list ? list->bot_randomnames_f : none, list ? list->bot_randomnames_s : none,
                     list ? list->bot_randomnames_full : none, std::string(kNumberNamePrefix));
}

void summon::spawn_vehicle(PlayerConfig config, ab::Ref<Player> pilot) { spawn_vehicle_local(std::move(config), pilot); }

void summon::CPcGetPlayer(Player* pilot, ab::Entity& plane) {
  if (!pilot || !pilot->isPlayer) return;
  if (UI* label = plane.getComponent<UI>()) label->player = true;
  battle::AircraftSeat seat(plane);
  // Replaces the random set that spawn_vehicle_local has just given the aircraft.
  seat.setSecondaryWeapons(Fpp::secoWeaponType());
  // A bot brain in the player's seat flies it like any bot's.
  seat.setIsPlayer(!botFliesPlayer);
  boom_f* health = plane.getComponent<boom_f>();
  playerUnit_ = health;
  PlayerCon(health, false);
  if (ab::Entity* board = scene().findWithTag(kScoreSystemTag))
    board->sendMessage(kUpdatePlayerInfoMessage, ab::Ref<ab::Entity>(&plane));
}

void summon::PlayerCon(boom_f* player, bool /*zoom*/) {
  if (!player) return;
  player->entity().sendMessage(kPlayerConMessage, ab::Ref<boom_f>(player));
  if (ab::Entity* input = Noobcon.get()) input->sendMessage(kGetPlayerMessage, player);
}

void summon::lockview() {
  // The target goes out with the message before it is cleared; the other order would send an empty
  // reference.
  cameraset = -1;
  if (ab::Entity* input = Noobcon.get()) input->sendMessage(kPlayerConMessage, radar_target);
  radar_target.reset();
}

std::vector<ab::Entity*> summon::playerobjs() const {
  std::vector<ab::Entity*> out;
  // References whose unit is gone are skipped, so the result can be shorter than `players`.
  out.reserve(players.size());
  for (const ab::Ref<boom_f>& p : players)
    if (boom_f* b = p.get()) out.push_back(&b->entity());
  return out;
}

void summon::fixedUpdate() {
  // The scene's tag index gives both snapshots; the lists keep their room from step to step.
  flares.clear();
  missiles.clear();
  for (ab::Entity* e : scene().taggedWith(kFlareTag))
    if (e->activeInHierarchy() && !e->destroying()) flares.emplace_back(e);
  for (ab::Entity* e : scene().taggedWith(kMissileTag))
    if (e->activeInHierarchy() && !e->destroying()) missiles.emplace_back(e);
}
