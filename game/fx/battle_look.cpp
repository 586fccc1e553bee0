/*
 * Dresses a built battle scene for drawing: the map's look, a sun light, then a fallback view.
 */
#include "game/fx/battle_look.hpp"

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/battle/chase_view.hpp"
#include "game/fx/map_look.hpp"

namespace maplook {

namespace {
const ab::Vec3 kSunAngles{42, -35, 0};  // deg: the map preview's morning sun
}

void addBattleLook(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map) {
  addMapLook(scene, built, map);
  scene.createEntity("Sun")->addComponent<ab::Light>()->transform().setRotation(ab::Quat::euler(kSunAngles));
  // A camera found under the input layer keeps the chase view out; without that layer none is
  // added.
  if (ab::Entity* input = scene.find(battle::kInputLayerName); input && !input->getComponentInChildren<ab::Camera>(true))
    input->addComponent<ChaseView>();
}

}  // namespace maplook
