/*
 * Describes the battle's components, records and assets to the content registry, so that authored
 * data can fill them. registerBattleContent() covers the airfield parts and the map, then calls
 * the aircraft list and flow registrations, so one call declares them together. There is no battle
 * logic here; the limits on a few terrain fields are the one check made.
 */
#include "game/battle/battle_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/battle/aircraft_list_content.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/battle/hold_course.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/map_description.hpp"
#include "game/battle/player_pilot.hpp"
#include "game/battle/scene_management.hpp"
#include "game/battle/summon.hpp"
#include "game/core/mlu_config.hpp"

using namespace battle;

void registerBattleContent(ab::ContentRegistry& r) {
  r.component<Waypoint>("Waypoint").field("type", &Waypoint::type);
  // The list order carries meaning, because take-off and landing walk it by index. Sorting it or
  // dropping an entry changes the circuit.
  r.component<Airfield>("Airfield").field("landingWaypoints", &Airfield::landingWaypoints);
  // Has no fields, but its name still has to be declared for content to use it. buildBattleMap()
  // adds the component to the site entities in code.
  r.component<RespawnPoiot>("RespawnPoiot");

  // Two samples are the fewest that span a cell, and the upper limit caps the size of the grid. A
  // cell size of 0 is refused, since the whole grid would collapse to a point. The other fields
  // carry no limit here.
  r.record<TerrainShape>("TerrainShape")
      .field("seed", &TerrainShape::seed)
      .field("samples", &TerrainShape::samples, ab::FieldLimits::between(2, TerrainShape::kMaxSamples))
      .field("cellSize", &TerrainShape::cellSize, ab::FieldLimits::above(0))
      .field("landBase", &TerrainShape::landBase)
      .field("hillHeight", &TerrainShape::hillHeight)
      .field("hillScale", &TerrainShape::hillScale)
      .field("mountainHeight", &TerrainShape::mountainHeight)
      .field("mountainScale", &TerrainShape::mountainScale)
      .field("mountainStartX", &TerrainShape::mountainStartX)
      .field("mountainFullX", &TerrainShape::mountainFullX)
      .field("coastX", &TerrainShape::coastX)
      .field("coastWobble", &TerrainShape::coastWobble)
      .field("coastScale", &TerrainShape::coastScale)
      .field("beachWidth", &TerrainShape::beachWidth)
      .field("seaFloor", &TerrainShape::seaFloor)
      .field("shelfWidth", &TerrainShape::shelfWidth)
      .field("valleyRadius", &TerrainShape::valleyRadius)
      .field("valleyBlend", &TerrainShape::valleyBlend);
  r.record<TerrainLook>("TerrainLook")
      .field("beachHeight", &TerrainLook::beachHeight)
      .field("forestHeight", &TerrainLook::forestHeight)
      .field("rockHeight", &TerrainLook::rockHeight)
      .field("snowHeight", &TerrainLook::snowHeight)
      .field("rockSlope", &TerrainLook::rockSlope)
      .field("shallowDepth", &TerrainLook::shallowDepth);
  // Offsets relative to the runway, not world positions: waypointPosition() combines them with the
  // layout, so moving or turning an airfield carries its circuit along.
  r.record<WaypointSpec>("WaypointSpec")
      .field("type", &WaypointSpec::type)
      .field("along", &WaypointSpec::along)
      .field("side", &WaypointSpec::side)
      .field("height", &WaypointSpec::height);
  // Two functions consume the layout. buildAirfield() takes the runway, heading, elevation and
  // waypoints for its entities, while airfieldBuildings() works out the hangar row and the tower
  // from the apron numbers and `hangars`. With 3 hangars the row is 3 * (48 + 30) - 30 = 204 m
  // long; with 0 the tower stands alone.
  r.record<AirfieldLayout>("AirfieldLayout")
      .field("name", &AirfieldLayout::name)
      .field("team", &AirfieldLayout::team)
      .field("runwayStart", &AirfieldLayout::runwayStart)
      .field("heading", &AirfieldLayout::heading)
      .field("elevation", &AirfieldLayout::elevation)
      .field("runwayLength", &AirfieldLayout::runwayLength)
      .field("runwayWidth", &AirfieldLayout::runwayWidth)
      .field("padOverrun", &AirfieldLayout::padOverrun)
      .field("padLeft", &AirfieldLayout::padLeft)
      .field("padRight", &AirfieldLayout::padRight)
      .field("blendWidth", &AirfieldLayout::blendWidth)
      .field("circuitCorridor", &AirfieldLayout::circuitCorridor)
      .field("circuitClearance", &AirfieldLayout::circuitClearance)
      .field("taxiwayOffset", &AirfieldLayout::taxiwayOffset)
      .field("apronOffset", &AirfieldLayout::apronOffset)
      .field("apronLength", &AirfieldLayout::apronLength)
      .field("apronWidth", &AirfieldLayout::apronWidth)
      .field("hangars", &AirfieldLayout::hangars)
      .field("landingWaypoints", &AirfieldLayout::landingWaypoints);
  // `position` is flat, and its second value is the world z. No height is authored: sitePosition()
  // gives 0 for the kind "ship" and the surface height for other kinds, so that text must match
  // exactly.
  r.record<UnitSite>("UnitSite")
      .field("kind", &UnitSite::kind)
      .field("team", &UnitSite::team)
      .field("position", &UnitSite::position)
      .field("heading", &UnitSite::heading);
  r.record<MapView>("MapView")
      .field("name", &MapView::name)
      .field("position", &MapView::position)
      .field("target", &MapView::target)
      .field("fieldOfView", &MapView::fieldOfView)
      .field("aircraft", &MapView::aircraft)
      .field("aircraftHeading", &MapView::aircraftHeading)
      .field("aircraftTeam", &MapView::aircraftTeam)
      .field("farClip", &MapView::farClip);
  // Comes after the records it is built from: waypoints sit in airfield layouts, and those sit
  // here. Order matters in two lists. The first airfield of a team becomes that team's field in
  // `BuiltMap`, and `BuiltMap::sites` follows `sites` index by index. An empty title gives the
  // root entity the name "Battle map".
  r.asset<MapDescription>("MapDescription")
      .field("title", &MapDescription::title)
      .field("terrain", &MapDescription::terrain)
      .field("airfields", &MapDescription::airfields)
      .field("sites", &MapDescription::sites)
      .field("shipLane", &MapDescription::shipLane)
      .field("views", &MapDescription::views)
      .field("look", &MapDescription::look)
      .field("fogDistance", &MapDescription::fogDistance);
  registerAircraftListContent(r);
  // Called from here, so a caller of registerBattleContent() gets the flow too and needs no second
  // call.
  registerBattleFlowContent(r);
}

void registerBattleFlowContent(ab::ContentRegistry& r) {
  // `summon` also keeps run-time state, such as the static `missiles` list that the battle record
  // polls. That state is not declared, so content cannot name it.
  r.component<summon>("summon").field("spawnAlt", &summon::spawnAlt);
  r.component<Player>("Player").field("isPlayer", &Player::isPlayer);
  r.component<SceneManagement>("SceneManagement").field("vehicleTablet", &SceneManagement::vehicleTablet);
  // AircraftSeat adds this component in code to an aircraft without a controller, which then flies
  // with the class's default throttle. An authored value applies where content places the
  // component itself.
  r.component<HoldCourse>("HoldCourse").field("throttle", &HoldCourse::throttle);
  // The quoted name and the member pointer are separate, so a member can be renamed in C++ while
  // its authored name stays. Changing a quoted name instead leaves content that uses the old one
  // without a match.
  r.component<InfoBar>("InfoBar")
      .field("langConfig", &InfoBar::langConfig)
      .field("player_color", &InfoBar::player_color)
      .field("allies_color", &InfoBar::allies_color)
      .field("enemy_color", &InfoBar::enemy_color)
      .field("ifb_text_money", &InfoBar::ifb_text_money)
      .field("ifb_text_player_name", &InfoBar::ifb_text_player_name)
      .field("dif_text_killer_name", &InfoBar::dif_text_killer_name)
      .field("kif_text_hit_type", &InfoBar::kif_text_hit_type)
      .field("kif_text_hit_money", &InfoBar::kif_text_hit_money)
      .field("mei_text_end_type", &InfoBar::mei_text_end_type)
      .field("mei_text_end_info", &InfoBar::mei_text_end_info)
      .field("mei_text_end_money", &InfoBar::mei_text_end_money)
      .field("mi_text_end_name", &InfoBar::mi_text_end_name)
      .field("mi_text_end_info", &InfoBar::mi_text_end_info)
      .field("mi_text_end_score", &InfoBar::mi_text_end_score)
      .field("scb_score_allies_view", &InfoBar::scb_score_allies_view)
      .field("scb_score_enemy_view", &InfoBar::scb_score_enemy_view)
      .field("scw_window", &InfoBar::scw_window)
      .field("msg_window", &InfoBar::msg_window)
      .field("death_window", &InfoBar::death_window)
      .field("kill_window", &InfoBar::kill_window)
      .field("mission_end_window", &InfoBar::mission_end_window)
      .field("mission_info_window", &InfoBar::mission_info_window)
      .field("touch_ui", &InfoBar::touch_ui)
      .field("killbar_length", &InfoBar::killbar_length)
      .field("scw_score_bar_left", &InfoBar::scw_score_bar_left)
      .field("scw_score_bar_right", &InfoBar::scw_score_bar_right)
      .field("kb_kill_bar", &InfoBar::kb_kill_bar)
      .field("scw_score_tablet_base", &InfoBar::scw_score_tablet_base)
      .field("kb_kill_bar_base", &InfoBar::kb_kill_bar_base)
      .field("mission_name", &InfoBar::mission_name)
      .field("chaguan_briefing", &InfoBar::chaguan_briefing)
      .field("dafk_briefing", &InfoBar::dafk_briefing)
      .field("score_bar_left_sp", &InfoBar::score_bar_left_sp)
      .field("score_bar_right_sp", &InfoBar::score_bar_right_sp);
  // An asset like `MapDescription`, not a component: it stands on its own as data and is not
  // attached to an entity.
  r.asset<BattleScene>("BattleScene")
      .field("map", &BattleScene::map)
      .field("catalogue", &BattleScene::catalogue)
      .field("spawnSystem", &BattleScene::spawnSystem)
      .field("scoreSystem", &BattleScene::scoreSystem)
      .field("pilot", &BattleScene::pilot)
      .field("groundUnits", &BattleScene::groundUnits)
      .field("inputLayer", &BattleScene::inputLayer);
}
