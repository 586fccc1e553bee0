/*
 * Binds the Missile fields to string keys in the content registry. Values that belong to one
 * launch, such as the target, the launch record and the cached body and flight model, are not
 * declared; GetConfig() and start() fill them in.
 */
#include "game/combat/missile_content.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/missile.hpp"
#include "game/flight/efm.hpp"

// Object references (colliders, smoke, sound, model, effect) are declared like plain values, and
// the missile code checks each for null before use, so a template may leave them unset. No field
// has a limit here, so special values are dealt with where they are read: start() turns a
// movespeed of 0 into an immediate self-destruct, and a cruiseAltitude of 0 switches cruise off.
void registerMissileContent(ab::ContentRegistry& r) {
  // working, guide_working, guide and explode are state, declared so scenarios can read them.
  r.component<Missile>("Missile")
      .field("movespeed", &Missile::movespeed)
      .field("collider", &Missile::collider)
      .field("fuse_collider", &Missile::fuse_collider)
      .field("smoke", &Missile::smoke)
      .field("motorSound", &Missile::motorSound)
      .field("missile_model", &Missile::missile_model)
      .field("effect", &Missile::effect)
      .field("working", &Missile::working)
      .field("guide_working", &Missile::guide_working)
      .field("guide", &Missile::guide)
      .field("explode", &Missile::explode)
      .field("usePhysicsModel", &Missile::usePhysicsModel)
      .field("engineWorkTime", &Missile::engineWorkTime)
      .field("engineThrust", &Missile::engineThrust)
      .field("model", &Missile::model)
      .field("damage", &Missile::damage)
      .field("explodeRadius", &Missile::explodeRadius)
      .field("guideWaitTime", &Missile::guideWaitTime)
      .field("fuseWaitTime", &Missile::fuseWaitTime)
      .field("guideTime", &Missile::guideTime)
      .field("fieldOfView", &Missile::fieldOfView)
      .field("cruiseAltitude", &Missile::cruiseAltitude)
      .field("minAltitude", &Missile::minAltitude)
      .field("max_lockdis", &Missile::max_lockdis)
      .field("launchMaxOffsetAngle", &Missile::launchMaxOffsetAngle)
      .field("seekerMaxAngle", &Missile::seekerMaxAngle)
      .field("K", &Missile::K)
      .field("withRollAnim", &Missile::withRollAnim)
      .field("mass", &Missile::mass)
      .field("guide_type", &Missile::guide_type);
}
