// Placing one aircraft: the spawn area or airfield of its team, its pilot, speed and stores.
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/battle_events.hpp"
#include "game/battle/aircraft_seat.hpp"
#include "game/battle/player_pilot.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"

using namespace QenPSP;

// Moves the spawn system's own transform, which spawn_vehicle_local then reads as the air start
// frame. With warzone_dis 10000 and z0 200, ChaGuan starts at z -9800 and any other team, Void
// included, at 10200 with the opposite heading.
void summon::placeSpawnFrame(Team team) {
  const int x0 = engine().random().range(-kSpawnAreaHalfWidth, kSpawnAreaHalfWidth);
  const int z0 = engine().random().range(-kSpawnAreaHalfWidth, kSpawnAreaHalfWidth);
  if (team == Team::ChaGuan)
    transform().setPositionAndRotation({float(x0), spawnAlt, float(z0) - warzone_dis}, ab::Quat::euler(0, 0, 0));
  else
    transform().setPositionAndRotation({float(x0), spawnAlt, float(z0) + warzone_dis}, ab::Quat::euler(0, 180, 0));
}

// Offsets the aircraft from where it already stands, so the caller must have put it on the
// waypoint first. The axes are the waypoint's: side 10, along -50 and lift 2 mean 10 m right, 50 m
// back and 2 m up.
void summon::groundStart(ab::Entity& plane, const ab::Entity& waypoint, battle::AircraftSeat& seat) {
  const ab::Transform& w = waypoint.transform();
  const int side = engine().random().range(kGroundSideMin, kGroundSideMax);
  const int along = engine().random().range(kGroundAlongMin, kGroundAlongMax);
  const float lift = seat.gearHeight();
  const ab::Vec3 p = plane.transform().position() + w.right() * float(side) + w.forward() * float(along) + w.up() * lift;
  plane.transform().setPosition(p);
  // The body gets the same position as the transform, so the two agree when physics takes over.
  if (auto* body = plane.getComponent<ab::Rigidbody>()) body->setPosition(p);
  seat.beginTakeoff();
  if (NFM* fm = plane.getComponent<NFM>()) {
    // Both the commanded and the actual gear and flap values are set, so neither has to travel
    // from another position.
    fm->inputThrottle = 0;
    fm->inputFlap = 1;
    fm->inputGear = true;
    fm->realInputGear = 1;  // standing on its wheels from the first step
    fm->realInputFlap = 1;
  }
  plane.setLayer(kGroundStartLayer);
}

// The index and template checks come before the copy is made, so a refused request leaves no
// entity behind. `config` is the function's own copy; the caller's spawn count does not change.
ab::Entity* summon::spawn_vehicle_local(PlayerConfig config, ab::Ref<Player> pilot) {
  if (config.vehicleId < 0) return nullptr;
  const AircraftList* list = catalogue();
  if (!list) return nullptr;
  // The same id can mean different aircraft in the two lists, so isPlayer has to be right before
  // the lookup.
  const AircraftTemplates& templates = config.isPlayer ? list->aircrafts : list->aircrafts_bot;
  if (config.vehicleId >= int(templates.size())) return nullptr;
  const ab::Template* tpl = templates[size_t(config.vehicleId)].get();
  if (!tpl) return nullptr;

  // The template's own label says which side it flies for, so the copy is made first and then
  // put in its place, before anything of it has started.
  ab::Entity* plane = scene().instantiate(*tpl, transform().position(), transform().rotation());
  if (!plane) return nullptr;
  const UI* templateLabel = plane->getComponent<UI>();
  const Team team = templateLabel ? templateLabel->team : Team::Void;
  // Also run for runway starts, so the same random numbers are used up either way. It has to come
  // before `frame` is taken from this transform.
  placeSpawnFrame(team);
  Airfield* airfield = (team == Team::ChaGuan ? chaAirfield : dfkAirfield).get();
  const ab::Entity* runwayStart = nullptr;
  // Without a usable first waypoint the aircraft gets an air start, even in a ground-start battle.
  if (spawnOnGround && airfield && !airfield->landingWaypoints.empty())
    if (const Waypoint* w = airfield->landingWaypoints.front().get()) runwayStart = &w->entity();
  const ab::Transform& frame = runwayStart ? runwayStart->transform() : transform();
  plane->transform().setPositionAndRotation(frame.position(), frame.rotation());
  if (auto* body = plane->getComponent<ab::Rigidbody>()) {
    body->setPosition(frame.position());
    body->setRotation(frame.rotation());
  }
  // Spent before the config is stored on the unit, so the unit carries the reduced count. If that
  // count is passed back at each respawn, 3 becomes 2, 1, 0 and then -1, which is inactive.
  config.spawnCount -= 1;

  battle::AircraftSeat seat(*plane);
  seat.setAirfield(airfield);
  boom_f* health = plane->getComponent<boom_f>();
  if (health) {
    health->config = config;
    health->IsPlayer = config.isPlayer;
    health->spawn_system = this;
  }
  if (UI* label = plane->getComponent<UI>()) label->name = config.playerName;
  seat.setIsPlayer(config.isPlayer);

  NFM* fm = plane->getComponent<NFM>();
  const bool onGround = runwayStart != nullptr;
  // An air start flies along the spawn frame at a share of top speed: a maximum of 250 m/s gives
  // 200 m/s. On the ground, or without a flight model, it is zero.
  const ab::Vec3 velocity =
      onGround || !fm ? ab::Vec3{} : transform().forward() * (fm->maxLevelFlightSpeed.x * kAirStartSpeedShare);
  if (auto* body = plane->getComponent<ab::Rigidbody>()) body->setVelocity(velocity);
  if (fm) {
    // Matches the body's velocity, so the model's last value and the body show no jump.
    fm->lastVelocity = velocity;
    if (!onGround) fm->realInputGear = 0;  // already flying: gear up
  }

  // Gives 0, 1 or 2. It is drawn for the player too, though CPcGetPlayer then overrides it.
  const int seco = engine().random().range(0, kSecondaryWeaponSets);
  seat.setSecondaryWeapons(static_cast<LoadingSecoWeaponType>(seco));
  ab::log::info("副武器>>" + std::to_string(seco));

  if (onGround) groundStart(*plane, *runwayStart, seat);

  // An aircraft whose count has run out is still created and announced, but switched off.
  const bool active = config.spawnCount >= 0;
  if (health) health->setEnabled(active);
  plane->setActive(active);
  ab::log::info("玩家>>" + config.playerName + "重生，剩余重生次数>>" + std::to_string(config.spawnCount));

  // Comes after the random weapon set, which the pilot's choice must replace, and before
  // reloadAll, which should fill the chosen stores.
  if (Player* p = pilot.get()) {
    seat.setPilot(pilot);
    CPcGetPlayer(p, *plane);
  }
  if (!onGround) seat.reloadAll();
  publishSpawn(*plane, config, active);
  return plane;
}

// Called last, so the position includes any runway offset. Without a label, model and team keep
// the event's defaults.
void summon::publishSpawn(ab::Entity& plane, const PlayerConfig& config, bool active) const {
  const battle::BattleEvents* events = battle::BattleEvents::of(scene());
  if (!events) return;
  battle::BattleEvent e;
  e.kind = battle::EventKind::Spawn;
  e.name = config.playerName;
  if (const UI* label = plane.getComponent<UI>()) {
    e.model = label->model;
    e.team = label->team;
  }
  e.active = active;
  e.spawnsLeft = config.spawnCount;
  e.entity = &plane;
  e.position = plane.transform().position();
  events->publish(std::move(e));
}
