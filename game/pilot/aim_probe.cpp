/*
 * Sets up each aircraft a FlightProbe spawns through a hook, and measures how far its nose is from
 * the aim point. The trigger and player settings are copied to a controller at spawn, so later
 * changes miss aircraft already flying, while aimAt also moves the published point. The hook
 * captures this object, which must outlive any spawning.
 */
#include "game/pilot/aim_probe.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/flight_probe.hpp"
#include "game/pilot/bot_controls.hpp"

AimProbe::AimProbe(FlightProbe& probe) : probe_(probe) {
  probe_.setSpawnHook([this](ab::Entity& aircraft) {
    auto* c = aircraft.getComponent<bot_controls>();
    if (!c) return;
    c->isPlayer = player_;
    c->holdCommands = !player_;
    c->fire = fire_;
    // Created once and shared by later aircraft; controllers find it by searching the scene.
    if (!published_) published_ = aircraft.scene().createEntity("AimPoint")->addComponent<PlayerAim>();
    published_->aimPosition = aim_;
  });
}

void AimProbe::aimAt(const ab::Vec3& point) {
  aim_ = point;
  if (PlayerAim* a = published_.get()) a->aimPosition = point;
}

bot_controls* AimProbe::controller(size_t i) const {
  const NFM* nfm = probe_.aircraft(i);
  return nfm ? nfm->getComponent<bot_controls>() : nullptr;
}

float AimProbe::noseAngle(size_t i) const {
  const NFM* nfm = probe_.aircraft(i);
  if (!nfm) return 0;
  const ab::Vec3 nose = nfm->transform().forward();
  const ab::Vec3 to = (aim_ - nfm->transform().position()).normalized();
  // Rounding can push the dot product just past 1, where acos would give NaN.
  return std::acos(std::clamp(dot(nose, to), -1.0f, 1.0f)) * Mathp::kRad2Deg;
}
