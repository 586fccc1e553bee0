// The display stand: an inert copy of the chosen aircraft and its figures.
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/text.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/flight/nfm.hpp"
#include "game/menus/hangar_armament.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/text_keys.hpp"

using namespace QenPSP;

namespace {

// Null is accepted, so callers can pass a reference's get() without checking it first.
void DestroyEffect(ab::Scene& scene, ab::Entity* effect) {
  if (effect) scene.destroy(effect);
}

}  // namespace

// Rebuilds the stand for `vehicle`: the old copy goes, a new one is made and silenced, its figures
// are gathered in shown_, and the texts, the panel and the loadout editor are refreshed from them.
void main_ui::UpdateVehicle() {
  if (ab::Entity* old = select_vehicle.get()) scene().destroy(old);
  select_vehicle = {};
  // Cleared before the template is looked up, so the early exit for a number without a template
  // leaves no figures of the previous aircraft behind.
  shown_ = {};
  const ab::Template* t = AircraftTemplate(vehicle);
  if (!t) {
    if (auto* info = text_info.get()) info->text.clear();
    if (auto* rank = text_rank.get()) rank->text.clear();
    if (auto* model = text_model.get()) model->text.clear();
    RefreshLoadoutEditor();
    return;
  }

  ab::Entity* copy = scene().instantiate(*t, transform().position(), transform().rotation());
  select_vehicle = copy;
  // The return value is how far the copy must be raised; 0 leaves it at the stand's own position.
  const float gearHigh = PrepareDisplayCopy(*copy, Fpp::secoWeaponType());
  if (auto* nfm = copy->getComponent<NFM>()) nfm->setEnabled(false);
  if (gearHigh != 0) copy->transform().setPosition(copy->transform().position() + ab::Vec3{0, gearHigh, 0});
  auto* body = copy->getComponent<ab::Rigidbody>();
  if (body) {
    // Frozen, kinematic and without gravity, the body stays where it was placed.
    body->constraints = ab::RigidbodyConstraints::FreezeAll;
    body->isKinematic = true;
    body->useGravity = false;
  }
  UI* id = copy->getComponent<UI>();
  if (id) id->setEnabled(false);
  boom_f* health = copy->getComponent<boom_f>();
  if (health) {
    // The afterburner is held as an entity, the two smokes as components, so those are destroyed
    // through their owning entity.
    DestroyEffect(scene(), health->eff_afterburner.get());
    if (auto* smoke = health->eff_smoke.get()) DestroyEffect(scene(), &smoke->entity());
    if (auto* smoke = health->eff_half_hp_smoke.get()) DestroyEffect(scene(), &smoke->entity());
  }

  // The distance scales with the aircraft's camera_dis along the pivot's z axis. Without a UI
  // component the camera keeps the distance of the aircraft shown before.
  if (id)
    if (auto* cam = camera.get()) cam->transform().setLocalPosition({0, 0, kCameraDistanceFactor * id->camera_dis});

  figures::AircraftFigures& f = shown_;
  if (id) {
    f.type = id->type;
    f.price = id->price;
  }
  if (health) {
    f.battleRank = health->battleRank;
    f.hp_max = health->hp_max;
  }
  // Flight figures are read from the template's prototype, whereas health, mass and armament come
  // from the copy.
  if (const NFM* fm = t->root.prototype<NFM>()) {
    f.wingArea = fm->wingArea.x;
    f.thrust = float(fm->thrust);
    f.aspectRatio = fm->aspectRatio;
    f.turnRate = fm->rotateSpeed.x;
    f.rollRate = fm->rotateSpeed.z;
    f.maxSpeedSeaLevel = fm->maxLevelFlightSpeed.x;
    f.maxSpeedAltitude = fm->maxLevelFlightSpeed.y;
  }
  if (body) f.mass = body->mass;
  f.armament = ReadArmament(*copy);
  f.owned = Owned(vehicle);

  ab::Store* s = store();
  if (auto* buy = ui_buy_plane_buttom.get()) buy->setActive(!f.owned);
  // Only an owned aircraft is stored as the selection, so looking at one that is for sale leaves
  // the last owned choice in place.
  if (f.owned && s) {
    s->setInt(keys::kSelectPlane, vehicle);
    s->setFloat(keys::kBattleRank, f.battleRank);
  }
  if (auto* model = text_model.get()) model->text = id ? Text(id->model) : std::string();
  if (auto* rank = text_rank.get()) rank->text = Text(text_keys::kInfoRank) + ":" + figures::General(f.battleRank);
  RefreshPanel();

  // The component is started by hand and then switched off; battleRank and hp_max were copied to
  // shown_ before this call.
  if (health) {
    health->OnStart();
    health->setEnabled(false);  // the stand is no unit: it takes no hits and joins no list
  }
  // Unlike the selection above, the team is stored for aircraft that are not owned too.
  if (s && id) s->setInt(keys::kPlayerTeam, Fpp::TeamToInt(id->team));
  RefreshLoadoutEditor();
}

// Writes the panel from shown_ alone, so the page can be redrawn without rebuilding the copy.
void main_ui::RefreshPanel() {
  auto* info = text_info.get();
  if (!info) return;
  figures::Lookup lookup = [this](std::string_view key) { return Text(key); };
  const MluConfig* lang = langConfig.get();
  if (seleDisplayWeapon == SelectWeapon::nonSelect) {
    info->text = figures::AircraftPage(shown_, lookup);
  } else {
    // Without a language table the guidance names come out empty and the rest of the page is still
    // written.
    info->text = figures::WeaponPage(shown_, seleDisplayWeapon, lookup, [lang](MissileGuideType g) {
      return lang ? Fpp::GetGuideTypeName(g, *lang) : std::string();
    });
  }
}
