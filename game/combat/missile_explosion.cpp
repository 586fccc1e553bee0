// The missile's fuse and contact rules, its explosion and area damage.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"

using QenPSP::Damage;
using QenPSP::DamagerType;
using QenPSP::ListAction;

namespace {
constexpr std::string_view kMissileTag = "MSL";
constexpr std::string_view kBulletTag = "Bullet";

// The unit a collider belongs to: its own entity's, or that of the body it is part of.
boom_f* unitOf(const ab::Collider& c) {
  // The collider's own entity wins over the body, so a part with its own health is hit as a
  // separate unit.
  if (auto* h = c.entity().getComponent<boom_f>()) return h;
  if (const ab::Rigidbody* body = c.attachedRigidbody())
    if (auto* h = body->entity().getComponent<boom_f>()) return h;
  return nullptr;
}
}  // namespace

void Missile::onTriggerEnter(ab::Collider& other) { triggerContact(other); }

// Fuse rule: other missiles, bullets and the launcher itself do not set it off. Without a launcher
// the fuse does nothing, because its own side could not be told apart.
void Missile::triggerContact(ab::Collider& other) {
  const ab::Entity& e = other.entity();
  if (e.compareTag(kMissileTag) || e.compareTag(kBulletTag)) return;
  const boom_f* launcher = weapon_config.root.get();
  if (!launcher) return;
  if (&e == &launcher->entity()) return;
  // A collider on a child of the launcher is still the launcher.
  if (const ab::Rigidbody* body = other.attachedRigidbody(); body && &body->entity() == &launcher->entity()) return;
  // Checked before the cause and fusedBy are written, so they keep describing the contact that
  // really fired.
  if (explode) return;
  explodeCause = ExplodeCause::Fuse;
  fusedBy = &other.entity();
  Explode(&other);
}

// A solid contact does not explode at once: the body is frozen and the delayed call goes off 5 s
// later. Further contacts must not restart that wait, hence the isScheduled() test.
void Missile::onCollisionEnter(const ab::Collision& c) {
  if (c.collider && c.collider->isTrigger) return;
  freezeBody();
  if (!isScheduled(kContactExplode)) schedule(kContactExplode, kContactExplodeDelay);
}

void Missile::freezeBody() {
  if (ab::Rigidbody* body = rig.get()) {
    body->constraints = ab::RigidbodyConstraints::FreezeAll;
    body->setVelocity({});
    body->setAngularVelocity({});
  }
}

// Runs once per weapon. Damage is dealt first, then the body is stopped and hidden, and the entity
// is destroyed after a delay that leaves time for the effect.
void Missile::Explode(ab::Collider* /*other*/) {
  if (explode) return;
  // Callers with a known reason set it beforehand, so None here means a direct call.
  if (explodeCause == ExplodeCause::None) explodeCause = ExplodeCause::Direct;
  notes.motorBurning = engineWorking;
  const ab::Vec3 at = transform().position();
  if (ab::PhysicsWorld* world = physics()) {
    // With radius 7 the search reaches 35 m, where the share is 1/5 and the damage 4% of full;
    // units farther out get nothing.
    const float reach = static_cast<float>(explodeRadius * kSearchRadiusFactor);
    const std::vector<ab::Collider*> found =
        QenPSP::Fpp::GetClosestColliders(world->overlapSphere(at, reach), at);
    std::vector<const ab::Entity*> damaged;
    for (ab::Collider* c : found) {
      if (!c) continue;
      boom_f* victim = unitOf(*c);
      if (!victim) continue;
      const ab::Entity* unit = &victim->entity();
      // A unit made of several colliders takes damage once. The first one in the list sets the
      // distance, so the order of `found` matters. The missile's own entity is skipped.
      if (unit == &entity() || std::find(damaged.begin(), damaged.end(), unit) != damaged.end()) continue;
      damaged.push_back(unit);
      // Measured to the collider's surface rather than the unit's centre, so a large unit hit at
      // its edge still takes the full blast.
      SendDamage(*victim, ab::distance(at, c->closestPoint(at)));
    }
  }

  working = false;
  explode = true;
  // Keeps the spent body from flying on during the seconds before it is destroyed.
  freezeBody();
  if (auto* s = smoke.get()) s->stop();
  if (auto* m = missile_model.get()) m->setActive(false);
  if (auto* fx = effect.get()) fx->setActive(true);
  if (auto* c = collider.get()) c->setEnabled(false);
  if (auto* f = fuse_collider.get()) f->setEnabled(false);

  entity().sendMessage(kRemoveMessage);
  // Undoes the Add made in startGuidance(), so the target does not go on listing a spent missile.
  if (boom_f* t = weapon_config.target.get()) t->CmdMissileListAction(ListAction::Remove, this);
  schedule(kNetworkDestroy, kDestroyDelay);
}

// Builds the damage record for one victim; the launch record supplies the killer, and AreaDamage()
// turns the distance into the amount.
void Missile::SendDamage(boom_f& victim, float distance) {
  auto d = std::make_shared<Damage>();
  d->type = DamagerType::Missile;
  d->killer_ui_part = weapon_config.root_ui;
  d->killer_identity = weapon_config.root_identity;  // a long flight may outlive the launcher
  d->weapon_name = model;
  d->get_damage = AreaDamage(damage, static_cast<float>(explodeRadius), distance);
  if (&victim == weapon_config.target.get()) notes.targetDamage = d->get_damage;
  victim.GetDamage(d);
}
