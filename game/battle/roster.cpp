/*
 * Reads aircraft templates into plain records and checks the catalogue lists against one another.
 * checkRosters walks both catalogue forms, wraps each one's four lists with their JSON paths and
 * passes them to checkRoster along with a caching reader. The reader builds a template in a
 * throwaway engine through readRosterAircraft and copies out its figures. Problems are gathered
 * and returned, so one bad entry does not stop the remaining checks.
 */
#include "game/battle/roster.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"

namespace {

std::string teamName(QenPSP::Team t) {
  switch (t) {
    case QenPSP::Team::ChaGuan: return "ChaGuan";
    case QenPSP::Team::DaFangKuai: return "DaFangKuai";
    default: return "no team";
  }
}

// %g drops trailing zeros, so rank 3 reads "3" and 3.5 reads "3.5".
std::string rankText(float r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", r);
  return buf;
}

std::string entryPath(const RosterList& list, size_t i) { return list.path + "/" + std::to_string(i); }

}  // namespace

// The result holds copies of the values, because the scratch engine and its entity are gone once
// this returns.
std::optional<RosterAircraft> readRosterAircraft(const ab::Template& t) {
  ab::Engine scratch;
  ab::Entity* e = scratch.scene().instantiate(t, {0, 1000, 0}, ab::Quat::identity());
  const UI* ui = e ? e->getComponent<UI>() : nullptr;
  const boom_f* health = e ? e->getComponent<boom_f>() : nullptr;
  // Identity and health are required; the body and flight model below are optional, and their
  // figures stay 0 when absent.
  if (!ui || !health) return std::nullopt;
  RosterAircraft a;
  a.id = t.id;
  a.name = t.root.name;
  a.shortModel = ui->s_model;
  a.team = ui->team;
  a.type = ui->type;
  a.battleRank = health->battleRank;
  a.price = ui->price;
  a.hp = health->hp_max;
  if (const auto* body = e->getComponent<ab::Rigidbody>()) a.mass = body->mass;
  if (const auto* nfm = e->getComponent<NFM>()) {
    a.thrust = float(nfm->thrust);
    a.wingArea = nfm->wingArea;
    a.topSpeed = nfm->maxLevelFlightSpeed;
    a.rotateSpeed = nfm->rotateSpeed;
  }
  return a;
}

ab::ContentProblems checkRoster(const RosterLists& lists, const RosterReader& read) {
  ab::ContentProblems problems;
  auto problem = [&](std::string path, std::string message) {
    problems.push_back({lists.file, std::move(path), std::move(message)});
  };
  // Keeps the entry's place in the authored list. When entry 1 is left out, entry 2 still reports
  // its problems under "/2" although it is now second in the vector.
  struct Read {
    size_t index;
    RosterAircraft aircraft;
  };
  // The readable entries of a list; an entry that flies for the other side is reported and left out.
  auto readList = [&](const RosterList& list, QenPSP::Team team) {
    std::vector<Read> out;
    // A missing list counts as empty here.
    if (!list.entries) return out;
    for (size_t i = 0; i < list.entries->size(); ++i) {
      const ab::TemplateRef& ref = (*list.entries)[i];
      std::optional<RosterAircraft> a = read(ref);
      if (!a) continue;  // a dangling id is the loader's to report
      if (a->team != team) {
        problem(entryPath(list, i), ref.id + " flies for " + teamName(a->team) + ", not " + teamName(team));
        continue;
      }
      out.push_back({i, std::move(*a)});
    }
    return out;
  };
  const auto chaPlayer = readList(lists.chaPlayer, QenPSP::Team::ChaGuan);
  const auto dfkPlayer = readList(lists.dfkPlayer, QenPSP::Team::DaFangKuai);
  const auto chaBot = readList(lists.chaBot, QenPSP::Team::ChaGuan);
  const auto dfkBot = readList(lists.dfkBot, QenPSP::Team::DaFangKuai);

  // Vehicle numbers 0 and 8 are the two sides' starters, always owned.
  const size_t chaCount = lists.chaPlayer.entries ? lists.chaPlayer.entries->size() : 0;
  // Counts the authored entries, including unreadable and wrong-side ones, because an entry's
  // position decides its vehicle number.
  if (chaCount != kChaGuanPlayerAircraft)
    problem(lists.chaPlayer.path, std::to_string(chaCount) + " ChaGuan player aircraft; vehicle numbers 0-" +
                                      std::to_string(kChaGuanPlayerAircraft - 1) +
                                      " are ChaGuan's and the next is the first DaFangKuai, so it needs exactly " +
                                      std::to_string(kChaGuanPlayerAircraft));

  const struct { const std::vector<Read>* bots; const RosterList* list; const char* team; } botSides[] = {
      {&chaBot, &lists.chaBot, "ChaGuan"}, {&dfkBot, &lists.dfkBot, "DaFangKuai"}};
  // Each player aircraft is tested against the bots of both sides, its own included, so one
  // aircraft can yield two problems.
  for (const auto* side : {&chaPlayer, &dfkPlayer}) {
    const RosterList& list = side == &chaPlayer ? lists.chaPlayer : lists.dfkPlayer;
    for (const Read& p : *side)
      for (const auto& bots : botSides) {
        // The window includes its ends: a player of rank 3 is matched by bots from rank 2 to rank
        // 4. An empty bot list matches nobody, so every readable player aircraft is then reported.
        const bool met = std::any_of(bots.bots->begin(), bots.bots->end(), [&](const Read& b) {
          return std::fabs(b.aircraft.battleRank - p.aircraft.battleRank) <= kBotRankWindow;
        });
        if (!met)
          problem(entryPath(list, p.index), p.aircraft.id + " (rank " + rankText(p.aircraft.battleRank) + ") meets no " +
                                                bots.team + " bot within one rank in " + bots.list->path);
      }
  }

  // A player climbs the ranks one at a time: every whole rank up to a side's highest has an aircraft.
  for (const auto* side : {&chaPlayer, &dfkPlayer}) {
    // With no readable aircraft there is no highest rank to climb to.
    if (side->empty()) continue;
    const RosterList& list = side == &chaPlayer ? lists.chaPlayer : lists.dfkPlayer;
    const char* team = side == &chaPlayer ? "ChaGuan" : "DaFangKuai";
    float top = 0;
    for (const Read& p : *side) top = std::max(top, p.aircraft.battleRank);
    // Ranks are compared by their whole part. With a highest rank of 3.7 the loop checks 1, 2 and
    // 3, and an aircraft of rank 2.3 fills rank 2. Aircraft below rank 1 fill no step.
    for (int rank = 1; rank <= int(std::floor(top)); ++rank) {
      const bool has = std::any_of(side->begin(), side->end(),
                                   [&](const Read& p) { return int(std::floor(p.aircraft.battleRank)) == rank; });
      if (!has)
        problem(list.path, std::string("no ") + team + " player aircraft of battle rank " + std::to_string(rank) +
                               " below its highest, " + rankText(top));
    }
  }
  return problems;
}

ab::ContentProblems checkRosters(const ab::Content& content) {
  // Shared by all the catalogue forms of this call, so a template listed several times, say for
  // players and bots, is instantiated once.
  std::map<std::string, std::optional<RosterAircraft>> cache;
  RosterReader read = [&cache](const ab::TemplateRef& ref) -> std::optional<RosterAircraft> {
    // An unresolved reference is turned away before it reaches the cache.
    if (!ref.get()) return std::nullopt;
    // try_emplace puts in an empty optional for a new id, and only then is the template read. A
    // failed read stays cached as empty and is not tried again.
    auto [it, fresh] = cache.try_emplace(ref.id);
    if (fresh) it->second = readRosterAircraft(*ref.get());
    return it->second;
  };
  ab::ContentProblems all;
  auto add = [&all](ab::ContentProblems more) { all.insert(all.end(), more.begin(), more.end()); };
  for (const auto& [id, tablet] : content.assetsOf<VehicleTabletConfig>()) {
    const auto [file, at] = content.assetLocation(id);
    // The lists only point at the asset's vectors, which is enough because checkRoster finishes
    // within this iteration.
    RosterLists lists{file,
                      {&tablet->chaguanAircrafts, at + "/fields/chaguanAircrafts"},
                      {&tablet->dafangkuaiAircrafts, at + "/fields/dafangkuaiAircrafts"},
                      {&tablet->chaguanAircraftsBot, at + "/fields/chaguanAircraftsBot"},
                      {&tablet->dafangkuaiAircraftsBot, at + "/fields/dafangkuaiAircraftsBot"}};
    add(checkRoster(lists, read));
  }
  // The scene form: an AircraftList on a template's root.
  for (const std::string& id : content.templateIds()) {
    const ab::Template* t = content.findTemplate(id);
    // A catalogue template carries the list alone; building every aircraft here would cost the start-up.
    if (!t || !t->root.children.empty() || t->root.components.size() != 1) continue;
    // The component found below lives in this engine's scene, so the engine has to outlast the
    // checkRoster call that follows its pointers.
    ab::Engine scratch;
    ab::Entity* e = scratch.scene().instantiate(*t, nullptr);
    const AircraftList* list = e ? e->getComponent<AircraftList>() : nullptr;
    if (!list) continue;
    // Index 0 is right because templates with any other number of root components were skipped
    // above.
    const std::string at = "/components/0/fields/";
    RosterLists lists{content.templateFile(id),
                      {&list->cha_aircrafts, at + "cha_aircrafts"},
                      {&list->dfk_aircrafts, at + "dfk_aircrafts"},
                      {&list->cha_aircrafts_bot, at + "cha_aircrafts_bot"},
                      {&list->dfk_aircrafts_bot, at + "dfk_aircrafts_bot"}};
    add(checkRoster(lists, read));
  }
  return all;
}
