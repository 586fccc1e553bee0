/*
 * Builds a scene with the battle map, a sun, the player rig and one aircraft already in flight.
 * registerChaseScene looks up the content first and reports what is missing, so build can
 * dereference its map and aircraft pointers without checks. build runs later, when the engine
 * calls the stored function, and ends by handing the aircraft to Control.
 */
#include "game/control/chase_preview.hpp"

#include <memory>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/light.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/map_file.hpp"
#include "game/battle/map_generator.hpp"
#include "game/combat/unit_health.hpp"
#include "game/control/control.hpp"
#include "game/control/direct_stick_pilot.hpp"
#include "game/control/player_rig.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/fx/map_look.hpp"

namespace chase {
namespace {

constexpr float kStartAltitude = 1500.0f;  // m above the map's origin
constexpr float kStartSpeed = 220.0f;      // m/s
constexpr float kStartThrottle = 0.8f;
const ab::Vec3 kSunAngles{42, -35, 0};

struct Preview {
  const ab::Content* content;
  const battle::MapDescription* map;
  const ab::Template* aircraft;
};

void build(ab::Scene& scene, const Preview& p) {
  auto heights = std::make_shared<battle::HeightMap>(battle::generateHeightMap(*p.map));
  battle::BuiltMap built = battle::buildBattleMap(scene, *p.map, heights, true);
  maplook::addMapLook(scene, built, *p.map);
  scene.createEntity("Sun")->addComponent<ab::Light>()->transform().setRotation(ab::Quat::euler(kSunAngles));

  Control* control = player_rig::install(scene, *p.content);
  const ab::Vec3 start{0, kStartAltitude, 0};
  ab::Entity* jet = scene.instantiate(*p.aircraft, start, ab::Quat::identity());
  auto* nfm = jet ? jet->getComponent<NFM>() : nullptr;
  auto* body = nfm ? nfm->rig.get() : nullptr;
  auto* health = jet ? jet->getComponent<boom_f>() : nullptr;
  // Checked before the first write to the aircraft: if a component or the rig is absent, the scene
  // keeps what was already created, but no player is handed over.
  if (!body || !health || !control) return;
  body->setVelocity(ab::Vec3::forward() * kStartSpeed);
  // Read back after setVelocity; taken earlier it would hold the velocity from before the launch.
  nfm->lastVelocity = body->velocity();
  nfm->realInputGear = 0;
  nfm->inputGear = false;
  nfm->engineSpeed = kStartThrottle;
  nfm->inputThrottle = kStartThrottle;
  // The aircraft's own controller steers toward the sight; one without it flies by the stick alone.
  if (auto* pilot = jet->getComponent<bot_controls>()) pilot->isPlayer = true;
  else jet->addComponent<DirectStickPilot>()->nfm = nfm;
  health->IsPlayer = true;
  // Comes last: GetPlayer searches the aircraft for its controller once, so a component added
  // afterwards would not be found.
  control->GetPlayer(health);
}

}  // namespace

bool registerChaseScene(ab::Engine& engine, const ab::Content& content, const std::string& aircraftId,
                        std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  Preview p{&content, content.asset<battle::MapDescription>(battle::kBattleMapId), content.findTemplate(aircraftId)};
  if (!p.map) return fail(std::string("no map \"") + battle::kBattleMapId + "\" in the content");
  if (!content.findTemplate(player_rig::kTemplate))
    return fail(std::string("no template \"") + player_rig::kTemplate + "\" in the content");
  if (!p.aircraft) return fail("no aircraft template \"" + aircraftId + "\" in the content");
  // The lambda copies the three pointers, not what they point to, so the content must outlive the
  // registered scene.
  engine.registerScene(kChaseSceneIndex, kChaseSceneName, [p](ab::Scene& scene) { build(scene, p); });
  return true;
}

}  // namespace chase
