#pragma once
// What a drawn battle adds to the battle scene: the map's look, the morning sun and, while the
// scene has no camera of the player's rig, a plain chase view on the input layer.
namespace ab {
class Scene;
}
namespace battle {
struct BuiltMap;
struct MapDescription;
}  // namespace battle

namespace maplook {

void addBattleLook(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map);

}  // namespace maplook
