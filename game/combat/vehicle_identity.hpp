#pragma once
// `UI`: who a vehicle is (pilot or unit name, model key, side, class, price, chase distance).
// Damage records name attacker and victim by it. At start it files an empty score report so every
// vehicle has a scoreboard row; each late frame it shows the low-detail model beyond lod_dis.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/shown_pair_memo.hpp"
#include "game/combat/battle_links.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/unit_identity.hpp"

namespace ab {
class Camera;
}
class boom_f;
namespace QenPSP {
struct Damage;
}

class UI : public ab::Component {
 public:
  bool player = false;  // the human player's vehicle
  QenPSP::VehicleType type = QenPSP::VehicleType::Fighter;
  std::string model;    // model key, translated through the language table
  std::string s_model;  // short model name
  std::string name;     // pilot or unit name
  QenPSP::Team team = QenPSP::Team::Void;
  float display_angle = 0;  // deg, turn of the model in the hangar
  float price = 0;
  float camera_dis = 0;  // m, chase camera distance
  ab::Ref<ab::Camera> maincamera;  // taken on first use
  ab::Ref<boom_f> dmg_system;
  ab::Ref<ScoreBoard> inf_bar;
  int lod_dis = 350;  // m from the camera beyond which the low-detail model shows

  // A copy of who this is, for damage records and launch records to keep past this entity's end.
  // The pilot record comes from the unit's health config or, failing that, its controller.
  QenPSP::UnitIdentity Identity() const;

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  ab::ShownPairMemo shown_;  // a frame that would change nothing reads neither body
};

// Who a damage record names: its copy, or, for a record whose copy was never made (one not yet
// received by a victim), what the label reads now; unknown when neither exists.
QenPSP::UnitIdentity AttackerOf(const QenPSP::Damage& d);
QenPSP::UnitIdentity VictimOf(const QenPSP::Damage& d);
