#pragma once
// Gives an aircraft entity its look: builds the full- and low-detail models of its AircraftModel
// under it when it is created, and shows the low-detail one beyond a distance from the main camera.
// Add it to an aircraft template with the model's id; the meshes are shared by every aircraft of
// the same model and team.
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/shown_pair_memo.hpp"
#include "game/fx/aircraft_model.hpp"
#include "game/fx/aircraft_model_builder.hpp"
#include "game/fx/aircraft_model_entity.hpp"

// Engine service: how the game animates a moving part. Without it each moving part gets a
// WingAnim with the part's angles.
struct AircraftPartAnimators {
  PartAnimator attach;
};

// Engine service: built visuals by model, team and detail, so instances share meshes.
class AircraftVisualCache {
 public:
  std::shared_ptr<const AircraftVisual> get(const AircraftModel& model, QenPSP::Team team, ModelDetail detail);

 private:
  std::map<std::tuple<const AircraftModel*, QenPSP::Team, ModelDetail>, std::shared_ptr<const AircraftVisual>> built_;
};

class AircraftModelView : public ab::Component {
 public:
  ab::AssetRef<AircraftModel> model;
  QenPSP::Team team = QenPSP::Team::Void;
  float lowDetailDistance = 1500;  // m from the main camera beyond which the low-detail model shows
  ab::Ref<ab::Entity> fullDetail;  // built at creation
  ab::Ref<ab::Entity> lowDetail;

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  bool framesDrawn_ = false;  // looked up once: headless the detail switch never runs
  ab::ShownPairMemo settled_;  // a frame that would change nothing reads neither model
};

void registerAircraftModelViewContent(ab::ContentRegistry& r);
