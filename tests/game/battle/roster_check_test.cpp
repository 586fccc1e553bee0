// The catalogue's invariants as the content check reports them: a fixed ChaGuan block of vehicle
// numbers, bots of both sides within one rank of every player aircraft, no skipped rank.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/battle/roster.hpp"

namespace {

using QenPSP::Team;

// A roster in miniature: ids whose rank and team the fake reader knows.
struct Fixture {
  // Ranks and teams live here by id, not in the lists, so changing an entry changes that aircraft
  // in every list naming it, as player and as bot alike.
  std::map<std::string, RosterAircraft> known;
  std::vector<ab::TemplateRef> chaPlayer, dfkPlayer, chaBot, dfkBot;

  // Files the id under the given list and records its rank and team; an id already known has its
  // entry overwritten, so filing dfk5 again among the bots must repeat its rank 4.
  void add(std::vector<ab::TemplateRef>& list, const std::string& id, Team team, float rank) {
    RosterAircraft a;
    a.id = id;
    a.team = team;
    a.battleRank = rank;
    known[id] = a;
    // The template pointer stays null: the checks here go through the reader in problems(), which
    // needs only the id.
    list.push_back({id, nullptr});
  }
  // Eight ChaGuan and eight DaFangKuai of ranks 1 1 2 3 3 4 5 6, flown by players and bots alike.
  static Fixture complete() {
    Fixture f;
    // The list index picks the rank, so entry 7 is rank 6 on both sides. Ranks 1 and 3 are held
    // twice and can lose an aircraft without leaving a gap; rank 2 is held by entry 2 alone.
    const float ranks[] = {1, 1, 2, 3, 3, 4, 5, 6};
    for (int i = 0; i < 8; ++i) {
      f.add(f.chaPlayer, "cha" + std::to_string(i), Team::ChaGuan, ranks[i]);
      f.add(f.dfkPlayer, "dfk" + std::to_string(i), Team::DaFangKuai, ranks[i]);
    }
    // Copies, so a case can shorten or extend the bots without touching the players; the known
    // entries stay shared.
    f.chaBot = f.chaPlayer;
    f.dfkBot = f.dfkPlayer;
    return f;
  }
  std::vector<std::string> problems() const {
    // Holds pointers to this fixture's own lists, each with the path that prefixes its problems,
    // as in /cha/7 for the eighth ChaGuan player.
    RosterLists lists{"catalogue/vehicles.json", {&chaPlayer, "/cha"}, {&dfkPlayer, "/dfk"}, {&chaBot, "/chaBot"},
                      {&dfkBot, "/dfkBot"}};
    std::vector<std::string> out;
    for (const ab::ContentProblem& p : checkRoster(lists, [this](const ab::TemplateRef& ref) {
           auto it = known.find(ref.id);
           // An id without an entry reads as nothing, which is how the "missing" case plays an
           // unreadable aircraft.
           return it == known.end() ? std::nullopt : std::optional<RosterAircraft>(it->second);
         }))
      out.push_back(p.line());
    return out;
  }
};

// The baseline for the cases below: with no problems here, whatever a case reports comes from its
// edit.
TEST(RosterCheck, ACompleteRosterHasNoProblems) { EXPECT_TRUE(Fixture::complete().problems().empty()); }

TEST(RosterCheck, EachBrokenInvariantIsReportedWhereItIsAuthored) {
  const struct {
    const char* what;
    // A plain function pointer, so the edits are lambdas without captures and work only on the
    // fixture passed in.
    void (*edit)(Fixture&);
    // Whole report lines in the order they are reported, ChaGuan players before DaFangKuai ones.
    std::vector<std::string> expected;
  } cases[] = {
      {"seven ChaGuan aircraft shift the DaFangKuai starter off vehicle 8",
       [](Fixture& f) {
         f.chaPlayer.erase(f.chaPlayer.begin() + 1);  // a rank-1 one: no rank goes missing
       },
       {"catalogue/vehicles.json:/cha: 7 ChaGuan player aircraft; vehicle numbers 0-7 are ChaGuan's and the next "
        "is the first DaFangKuai, so it needs exactly 8"}},
      {"nine ChaGuan aircraft make vehicle 8 a ChaGuan one",
       [](Fixture& f) { f.add(f.chaPlayer, "cha8", Team::ChaGuan, 2); },
       {"catalogue/vehicles.json:/cha: 9 ChaGuan player aircraft; vehicle numbers 0-7 are ChaGuan's and the next "
        "is the first DaFangKuai, so it needs exactly 8"}},
      {"no DaFangKuai bot above rank 4 leaves the rank-6 players alone",
       [](Fixture& f) { f.dfkBot.resize(6); },
       {"catalogue/vehicles.json:/cha/7: cha7 (rank 6) meets no DaFangKuai bot within one rank in /dfkBot",
        "catalogue/vehicles.json:/dfk/7: dfk7 (rank 6) meets no DaFangKuai bot within one rank in /dfkBot"}},
      {"a gap of more than one rank between bots and a player",
       [](Fixture& f) {
         // Leaves cha0 as the side's only bot, so players of both sides depend on its rank.
         f.chaBot = {f.chaBot[0]};
         f.known["cha0"].battleRank = 1.5f;  // rank 1.5 reaches 2.5 but not 3
       },
       {"catalogue/vehicles.json:/cha/3: cha3 (rank 3) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/cha/4: cha4 (rank 3) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/cha/5: cha5 (rank 4) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/cha/6: cha6 (rank 5) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/cha/7: cha7 (rank 6) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/dfk/3: dfk3 (rank 3) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/dfk/4: dfk4 (rank 3) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/dfk/5: dfk5 (rank 4) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/dfk/6: dfk6 (rank 5) meets no ChaGuan bot within one rank in /chaBot",
        "catalogue/vehicles.json:/dfk/7: dfk7 (rank 6) meets no ChaGuan bot within one rank in /chaBot"}},
      {"a side without a rank-2 aircraft",
       [](Fixture& f) { f.known["dfk2"].battleRank = 1; },
       {"catalogue/vehicles.json:/dfk: no DaFangKuai player aircraft of battle rank 2 below its highest, 6"}},
      {"an aircraft filed under the other side",
       [](Fixture& f) { f.add(f.chaBot, "dfk5", Team::DaFangKuai, 4); },
       {"catalogue/vehicles.json:/chaBot/8: dfk5 flies for DaFangKuai, not ChaGuan"}},
      {"an unreadable entry is the loader's to report and counts for nothing",
       [](Fixture& f) { f.dfkBot.push_back({"missing", nullptr}); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so no edit carries over into the next.
    Fixture f = Fixture::complete();
    c.edit(f);
    // Compares the full list: an extra, absent or reordered problem fails the case too.
    EXPECT_EQ(f.problems(), c.expected);
  }
}

}  // namespace
