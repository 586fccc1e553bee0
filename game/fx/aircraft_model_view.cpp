#include "game/fx/aircraft_model_view.hpp"

#include "engine/content/registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "game/core/frames_drawn.hpp"
#include "game/flight/wing_anim.hpp"

std::shared_ptr<const AircraftVisual> AircraftVisualCache::get(const AircraftModel& model, QenPSP::Team team,
                                                               ModelDetail detail) {
  auto key = std::make_tuple(&model, team, detail);
  auto it = built_.find(key);
  if (it != built_.end()) return it->second;
  auto visual = std::make_shared<const AircraftVisual>(buildAircraftVisual(model, teamPaint(team), detail));
  built_.emplace(key, visual);
  return visual;
}

// The game's control-surface animator: the controller feeds it from the flight model.
static void attachWingAnim(ab::Entity& part, const PartAnimation& a) {
  auto* anim = part.addComponent<WingAnim>();
  anim->type = a.type;
  anim->minAngle = a.minAngle;
  anim->zeroAngle = a.zeroAngle;
  anim->maxAngle = a.maxAngle;
}

void AircraftModelView::awake() {
  framesDrawn_ = framesDrawn(engine());
  const AircraftModel* m = model.get();
  if (!m) return;  // no model authored: nothing to show
  ab::Engine& e = engine();
  auto* cache = e.service<AircraftVisualCache>();
  if (!cache) {
    e.setService(std::make_shared<AircraftVisualCache>());
    cache = e.service<AircraftVisualCache>();
  }
  const auto* animators = e.service<AircraftPartAnimators>();
  PartAnimator animate = animators ? animators->attach : PartAnimator(attachWingAnim);
  fullDetail = instantiateAircraftVisual(scene(), *cache->get(*m, team, ModelDetail::Full), &entity(),
                                         kFullDetailModelName, animate);
  lowDetail = instantiateAircraftVisual(scene(), *cache->get(*m, team, ModelDetail::Low), &entity(),
                                        kLowDetailModelName);
  lowDetail->setActive(false);
}

void AircraftModelView::lateUpdate() {
  // Which detail shows matters only to pictures (the aircraft's own body, whose state the effects
  // read, is switched by its UI): with nothing drawn this view leaves the late pass for good.
  if (!framesDrawn_) {
    ab::Component::lateUpdate();
    return;
  }
  const ab::Camera* cam = ab::Camera::main(scene());
  if (!cam) return;
  const bool far = distance(cam->transform().position(), transform().position()) > lowDetailDistance;
  // Nearly every frame wants what the last one left; the models are cold in memory, and this view
  // runs for every aircraft and every missile on a pylon.
  if (settled_.holds(scene().activeFlagChanges(), far, fullDetail.id(), lowDetail.id())) return;
  ab::Entity* full = fullDetail.get();
  ab::Entity* low = lowDetail.get();
  if (!full || !low) {
    settled_.forget();
    return;
  }
  if (full->activeSelf() == far) full->setActive(!far);
  if (low->activeSelf() != far) low->setActive(far);
  settled_.remember(scene().activeFlagChanges(), far, full->activeSelf() != far && low->activeSelf() == far, fullDetail.id(), lowDetail.id());
}

void registerAircraftModelViewContent(ab::ContentRegistry& r) {
  r.component<AircraftModelView>("AircraftModelView")
      .field("model", &AircraftModelView::model)
      .field("team", &AircraftModelView::team)
      .field("lowDetailDistance", &AircraftModelView::lowDetailDistance);
}
