/*
 * Describes the two catalogue components and the tablet asset to the content registry, pairing the
 * name used in content with a member pointer. The calls only describe types; no list is read or
 * filled here. A list member that has no field line has no name in content, so a new authored list
 * needs a line here as well as its member.
 */
#include "game/battle/aircraft_list_content.hpp"

#include "engine/content/registry.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/aircraft_lists.hpp"
#include "game/battle/vehicle_tablet_config.hpp"

void registerAircraftListContent(ab::ContentRegistry& r) {
  // An authored `aircrafts` or `aircrafts_bot` would be lost, because awake() calls
  // rebuildCombinedLists() and builds both from the team lists.
  r.component<AircraftList>("AircraftList")
      .field("cha_aircrafts", &AircraftList::cha_aircrafts)
      .field("dfk_aircrafts", &AircraftList::dfk_aircrafts)
      .field("cha_aircrafts_bot", &AircraftList::cha_aircrafts_bot)
      .field("dfk_aircrafts_bot", &AircraftList::dfk_aircrafts_bot)
      .field("bot_randomnames_f", &AircraftList::bot_randomnames_f)
      .field("bot_randomnames_s", &AircraftList::bot_randomnames_s)
      .field("bot_randomnames_full", &AircraftList::bot_randomnames_full)
      .field("killed_texts_nom", &AircraftList::killed_texts_nom)
      .field("killed_texts_cha", &AircraftList::killed_texts_cha)
      .field("killed_texts_dfk", &AircraftList::killed_texts_dfk)
      .field("killed_texts_gua", &AircraftList::killed_texts_gua)
      .field("killed_texts_tk", &AircraftList::killed_texts_tk);
  // Here the combined `aircrafts` is a declared field, since this class has no awake() to build
  // it.
  r.component<AircraftLists>("AircraftLists")
      .field("aircrafts", &AircraftLists::aircrafts)
      .field("cha_aircrafts", &AircraftLists::cha_aircrafts)
      .field("dfk_aircrafts", &AircraftLists::dfk_aircrafts)
      .field("names_texts_bot", &AircraftLists::names_texts_bot)
      .field("killed_texts_nom", &AircraftLists::killed_texts_nom)
      .field("killed_texts_cha", &AircraftLists::killed_texts_cha)
      .field("killed_texts_dfk", &AircraftLists::killed_texts_dfk)
      .field("killed_texts_gua", &AircraftLists::killed_texts_gua)
      .field("killed_texts_tk", &AircraftLists::killed_texts_tk);
  using V = VehicleTabletConfig;
  // The four team lists need at least one entry: a spawn draws from a team's index range, and an
  // empty range has nothing to draw. The name lists may be empty, as drawBotName() falls back to a
  // number.
  r.asset<V>("VehicleTabletConfig")
      .field("chaguanAircrafts", &V::chaguanAircrafts, ab::FieldLimits::nonEmpty())
      .field("dafangkuaiAircrafts", &V::dafangkuaiAircrafts, ab::FieldLimits::nonEmpty())
      .field("chaguanAircraftsBot", &V::chaguanAircraftsBot, ab::FieldLimits::nonEmpty())
      .field("dafangkuaiAircraftsBot", &V::dafangkuaiAircraftsBot, ab::FieldLimits::nonEmpty())
      .field("specialUnits", &V::specialUnits)
      .field("randomNamesHead", &V::randomNamesHead)
      .field("randomNamesTail", &V::randomNamesTail)
      .field("randomNamesFull", &V::randomNamesFull)
      .field("killedChatNom", &V::killedChatNom)
      .field("killedChatChaguan", &V::killedChatChaguan)
      .field("killedChatDafangkaui", &V::killedChatDafangkaui)
      .field("killedChatCheat", &V::killedChatCheat)
      .field("killedChatTeamKill", &V::killedChatTeamKill);
}
