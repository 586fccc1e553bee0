#include "game/battle/battle_content.hpp"

#include "engine/content/registry.hpp"
#include "game/battle/aircraft_list_content.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/map_description.hpp"

using namespace battle;

void registerBattleContent(ab::ContentRegistry& r) {
  r.component<Waypoint>("Waypoint").field("type", &Waypoint::type);
  r.component<Airfield>("Airfield").field("landingWaypoints", &Airfield::landingWaypoints);
  r.component<RespawnPoiot>("RespawnPoiot");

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
      .field("shelfWidth", &TerrainShape::shelfWidth);
  r.record<TerrainLook>("TerrainLook")
      .field("beachHeight", &TerrainLook::beachHeight)
      .field("forestHeight", &TerrainLook::forestHeight)
      .field("rockHeight", &TerrainLook::rockHeight)
      .field("snowHeight", &TerrainLook::snowHeight)
      .field("rockSlope", &TerrainLook::rockSlope)
      .field("shallowDepth", &TerrainLook::shallowDepth);
  r.record<WaypointSpec>("WaypointSpec")
      .field("type", &WaypointSpec::type)
      .field("along", &WaypointSpec::along)
      .field("side", &WaypointSpec::side)
      .field("height", &WaypointSpec::height);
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
}
