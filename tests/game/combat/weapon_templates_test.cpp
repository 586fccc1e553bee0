// The shipped weapons and the aircraft that carry them agree with one another: what a launch and
// an explosion rely on is authored on every template.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"
#include "game/flight/efm.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

using QenPSP::MissileGuideType;

namespace {

// A copy that never starts, under an inactive holder.
ab::Entity* copyOf(ab::Engine& engine, const std::string& id) {
  ab::Entity* holder = engine.scene().createEntity("Holder");
  holder->setActive(false);
  const ab::Template* t = shippedGameContent()->findTemplate(id);
  return t ? engine.scene().instantiate(*t, holder) : nullptr;
}

TEST(ShippedWeapons, EveryWeaponCarriesWhatItsFlightAndBlastNeed) {
  ASSERT_TRUE(shippedGameContent()->ok());
  int weapons = 0;
  for (const std::string& id : shippedGameContent()->templateIds()) {
    if (id.rfind("weapons/", 0) != 0) continue;
    ab::Engine engine;
    ab::Entity* e = copyOf(engine, id);
    const Missile* m = e ? e->getComponent<Missile>() : nullptr;
    if (!m || e->compareTag("Flare")) continue;
    SCOPED_TRACE(id);
    ++weapons;
    EXPECT_EQ(e->tag(), "MSL");
    EXPECT_FALSE(m->model.empty());
    EXPECT_TRUE(m->effect) << "the explosion effect is required";
    const auto* body = e->getComponent<ab::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(float(m->mass), body->mass) << "the controller weighs the store by Missile.mass";
    EXPECT_GT(m->damage, 0);
    EXPECT_GT(m->explodeRadius, 0);
    // A fuse that fires on the target means full damage.
    if (const ab::SphereCollider* fuse = m->fuse_collider.get()) {
      EXPECT_LE(fuse->radius, float(m->explodeRadius));
    }
    const EFM* fm = e->getComponent<EFM>();
    const bool guided = m->guide_type != MissileGuideType::unGuided && m->guide_type != MissileGuideType::freelyFalling;
    if (guided) {
      // Guided weapons fly the simple flight model with their motor.
      ASSERT_TRUE(fm);
      EXPECT_TRUE(m->usePhysicsModel);
      EXPECT_GT(m->engineThrust.x, 0);
      EXPECT_GT(m->K, 0);
      EXPECT_GT(fm->rotateSpeed, 0);
      EXPECT_TRUE(fm->pc);
    }
    const float selfDestruct = m->usePhysicsModel ? m->guideTime : m->max_lockdis / m->movespeed;
    EXPECT_GT(selfDestruct, m->guideWaitTime);
    EXPECT_GT(selfDestruct, m->fuseWaitTime);
  }
  EXPECT_GE(weapons, 12);
}

// An aircraft's radar-guided weapons home on what its radar can track.
TEST(ShippedWeapons, AircraftCarryWeaponsTheirRadarCanGuide) {
  for (const char* id : {"aircraft/kestrel", "aircraft/lancer", "aircraft/halberd"}) {
    SCOPED_TRACE(id);
    ab::Engine engine;
    ab::Entity* jet = copyOf(engine, id);
    ASSERT_TRUE(jet);
    const auto* c = jet->getComponent<bot_controls>();
    const auto* health = jet->getComponent<boom_f>();
    ASSERT_TRUE(c && health);
    const EasyRadar* radar = health->radar.get();
    ASSERT_TRUE(radar) << "the radar component is the health component's radar";
    for (const ab::TemplateRef* slot : {&c->primWeapon, &c->customToAirWeapon, &c->customToGroundWeapon,
                                        &c->customUnGuidedWeapon}) {
      ASSERT_TRUE(slot->get()) << slot->id;
      ab::Entity* w = copyOf(engine, slot->id);
      const Missile* m = w ? w->getComponent<Missile>() : nullptr;
      ASSERT_TRUE(m) << slot->id;
      if (!QenPSP::Fpp::isRadarGuide(m->guide_type)) continue;
      const bool seaTarget = m->guide_type == MissileGuideType::semi_activeRadar_toSea;
      EXPECT_EQ(radar->cfg().radarDetectionType == RadarConfig::RadarDetectionType::ToGround, seaTarget) << slot->id;
      EXPECT_LT(m->max_lockdis, radar->cfg().maxDetectionDistance) << slot->id;
    }
  }
}

// Guns are an aircraft's weapon against aircraft: none is tough enough to take only a share of a
// round, and each has a box over its wings for rounds to hit (a trigger, so that a wing tip on
// the runway is no crash).
TEST(ShippedWeapons, EveryAircraftTakesFullGunDamageOverFuselageAndWings) {
  int aircraft = 0;
  for (const std::string& id : shippedGameContent()->templateIds()) {
    if (id.rfind("aircraft/", 0) != 0 || id.find('.') != std::string::npos) continue;
    ab::Engine engine;
    ab::Entity* jet = copyOf(engine, id);
    const auto* health = jet ? jet->getComponent<boom_f>() : nullptr;
    if (!health || health->unitType != QenPSP::UnitVagueType::Aircraft) continue;
    SCOPED_TRACE(id);
    ++aircraft;
    EXPECT_LE(health->hp_max, Bullet::kFullDamageHpMax);
    float solidWidth = 0, triggerWidth = 0;
    for (const ab::BoxCollider* box : jet->getComponents<ab::BoxCollider>())
      (box->isTrigger ? triggerWidth : solidWidth) = std::max(box->isTrigger ? triggerWidth : solidWidth, box->size.x);
    EXPECT_GT(solidWidth, 0) << "the fuselage box";
    EXPECT_GT(triggerWidth, 3 * solidWidth) << "the wing box spans the wings";
  }
  EXPECT_GE(aircraft, 16);
}

}  // namespace
