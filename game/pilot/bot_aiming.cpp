// Where the bot points its guns and where a bomb released now would land.
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {
constexpr float kGroundRayLength = 45000;  // m

// Negative means downward; the standard value stands in when the scene has no physics world.
float verticalGravity(const ab::Scene& scene) {
  const ab::PhysicsWorld* world = scene.findSystem<ab::PhysicsWorld>();
  return world ? world->gravity().y : -9.81f;
}
}  // namespace

// Estimates the flight time twice, first to the target's present position and then to where it
// would be after that time. With s = 1000 m/s and a target 1000 m off receding at 200 m/s, t1 is 1
// s and t2 is 1.2 s, so the lead is 240 m and the drop correction about 7.1 m. Without a target it
// returns the zero vector; without a usable bullet, the target's own position.
ab::Vec3 bot_controls::GetAimPosition(const boom_f* aimTarget) const {
  if (!aimTarget) return {};
  const ab::Vec3 pt = aimTarget->transform().position();
  const ab::Template* shot = bullet.get();
  const Bullet* round = shot ? scene().system<TemplatePrototypes>().component<Bullet>(shot) : nullptr;
  if (!round) return pt;
  const ab::Rigidbody* own = rigidbody.get();
  // The aircraft's whole speed is added, as if it flew straight along the line of fire.
  const float s = round->speed + (own ? own->velocity().length() : 0.0f);
  if (s <= 0) return pt;
  const ab::Entity* sight = referCannonSight.get();
  const ab::Vec3 p0 = sight ? sight->transform().position() : transform().position();
  const ab::Rigidbody* body = aimTarget->rig.get();
  const ab::Vec3 vt = body ? body->velocity() : ab::Vec3{};
  const float g = verticalGravity(scene());
  const float t1 = distance(p0, pt) / s;
  const ab::Vec3 p1 = pt + vt * t1;
  const float t2 = distance(p0, p1) / s;
  return pt + vt * t2 + ab::Vec3::up() * (-0.5f * g * t2 * t2);
}

ab::Vec3 bot_controls::CalculateBombDestination() const {
  const ab::Vec3 here = transform().position();
  ab::PhysicsWorld* world = scene().findSystem<ab::PhysicsWorld>();
  ab::RaycastHit hit;
  const bool grounded =
      world && world->raycast(here, ab::Vec3::down(), kGroundRayLength, 1u << ab::kDefaultLayer, hit, ab::TriggerMode::Ignore);
  const boom_f* aimTarget = target.get();
  // A target's height takes precedence over the ground below. With neither, the drop height is 0
  // and the landing plane is the aircraft's own level.
  const float h = aimTarget ? here.y - aimTarget->transform().position().y : (grounded ? hit.distance : 0.0f);
  const float groundY = aimTarget ? aimTarget->transform().position().y : (grounded ? hit.point.y : here.y);
  const ab::Rigidbody* own = rigidbody.get();
  const ab::Vec3 v = own ? own->velocity() : ab::Vec3{};
  const float g = verticalGravity(scene());
  // Without downward gravity the fall time below would divide by zero or lose its meaning, so the
  // point straight below or above is returned.
  if (g >= 0) return {here.x, groundY, here.z};
  // Released with the aircraft's velocity, falling h metres without drag.
  const float fall = v.y * v.y / (-2 * g) + h;
  // The time to rise to the top of the arc plus the time to fall from there. In level flight at h
  // = 490.5 m with g = -9.81 this is 0 + 10 s, so 200 m/s carries the bomb 2000 m. The max keeps
  // the root real when the target lies above the top of the arc.
  const float t = v.y / -g + std::sqrt(std::max(fall, 0.0f) * 2 / -g);
  return {here.x + t * v.x, groundY, here.z + t * v.z};
}
