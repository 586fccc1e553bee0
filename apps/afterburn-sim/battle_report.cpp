/*
 * Turns a battle run into a BattleReport and prints it as aligned text, as one JSON object or, for
 * events, as JSON lines. sampleTeams reads the scoreboard while the run goes on; buildReport takes
 * those samples at the end and adds the winner, pilot rows, recorded tallies, step timings and
 * state hash. reportText and reportJson then read nothing but the report, so both show the same
 * data. eventLines works apart from the report, on the recorded event list. The run must still be
 * alive for buildReport, which reaches scoreboard, record and store through it.
 */
#include "apps/afterburn-sim/battle_report.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/battle/battle_run.hpp"
#include "game/battle/info_bar.hpp"
#include "game/core/fpp.hpp"
#include "engine/content/json_text.hpp"
#include "engine/storage/store.hpp"
#include "game/core/settings_keys.hpp"

using QenPSP::Team;

namespace {

// Void and values outside the enum share the last return, so the result is never null. eventLines
// puts these names into JSON without escaping, so they must stay free of quotes and backslashes.
const char* teamName(Team t) {
  switch (t) {
    case Team::ChaGuan: return "ChaGuan";
    case Team::DaFangKuai: return "DaFangKuai";
    case Team::Void: break;
  }
  return "Void";
}

// Holds at most 511 characters plus the terminator; what goes beyond is cut, a closing newline
// included. That is why the JSON writers join strings from content with + and keep this for
// numbers and fixed words. Arguments pass through C varargs, so each must fit its conversion and a
// std::string goes in as c_str().
std::string format(const char* fmt, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// Names reach the report from content and from the player's settings: any bytes at all.
std::string jsonString(const std::string& s) { return ab::jsonQuoted(s); }

// JSON has no NaN or infinity.
std::string num(double v, const char* fmt) { return std::isfinite(v) ? format(fmt, v) : std::string("null"); }

// Picks an actual sample by nearest rank, without interpolation; share runs from 0 to 1. The
// vector is taken by value because sorting would otherwise disturb the caller's order.
double percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Adding 0.5 rounds to the nearest index. Ten values at share 0.5 give 4.5 + 0.5 = 5, the upper
  // of the two middle ones; at 0.99 they give 9.41, so index 9, the largest. The min keeps the
  // index inside the vector.
  const size_t i = std::min(v.size() - 1, size_t(share * double(v.size() - 1) + 0.5));
  return v[i];
}

// The high-water mark of the whole process since it began, so loading content counts too, not just
// the battle. The zeroed struct makes a failed call read as 0.
double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

// Appends, so calling it once per side builds one list. Scores come from the record by name and
// model together; without a record they stay 0.
void addRows(std::vector<PilotRow>& rows, const std::vector<InfoBar::PilotTally>& tally,
             const battle::BattleRecord* record) {
  for (const InfoBar::PilotTally& e : tally) {
    PilotRow row{e.name, teamName(e.team), e.model, e.kill, e.death, 0};
    if (record) row.score = record->scoreOf({e.name, e.model});
    rows.push_back(std::move(row));
  }
}

}  // namespace

// The scoreboard counts allies and enemies as the player sees them, while the report names fixed
// teams, so the two are swapped according to the player's team. With no scoreboard the sample
// carries the time and two zeros.
TeamSample sampleTeams(battle::BattleRun& run) {
  TeamSample s;
  s.t = run.elapsed();
  const InfoBar* bar = run.scoreboard();
  if (!bar) return s;
  // For a DaFangKuai player with allies_score 3 and enemy_score 5 this is false, and the sample
  // becomes daFangKuai 3, chaGuan 5. Any team other than ChaGuan is read as DaFangKuai.
  const bool playerCha = QenPSP::Fpp::IntToTeam(run.store().getInt(QenPSP::keys::kPlayerTeam)) == Team::ChaGuan;
  s.chaGuan = playerCha ? bar->allies_score : bar->enemy_score;
  s.daFangKuai = playerCha ? bar->enemy_score : bar->allies_score;
  return s;
}

// Scoreboard and record may each be null; the parts that depend on them then keep their defaults.
// The samples are taken over by move.
BattleReport buildReport(battle::BattleRun& run, std::vector<TeamSample> samples, double endTime, bool ended,
                         float moneyPaid) {
  BattleReport r;
  r.endTime = endTime;
  r.ended = ended;
  r.teamValues = std::move(samples);
  r.money = moneyPaid;
  const InfoBar* bar = run.scoreboard();
  const battle::BattleRecord* record = run.record();
  const Team ours = QenPSP::Fpp::IntToTeam(run.store().getInt(QenPSP::keys::kPlayerTeam));
  // The outcome is told from the player's side, so success names the player's team and failure the
  // other one. A run cut off by its time limit, or any other outcome text, leaves winner empty,
  // which prints as none or null.
  if (bar && ended) {
    const std::string_view outcome = bar->outcome();
    const Team theirs = ours == Team::ChaGuan ? Team::DaFangKuai : Team::ChaGuan;
    if (outcome == "ui_game_mission_success") r.winner = teamName(ours);
    if (outcome == "ui_game_mission_failed") r.winner = teamName(theirs);
  }
  if (bar) {
    // The order of these two calls is the order of the rows in both outputs.
    addRows(r.pilots, bar->tally(true), record);
    addRows(r.pilots, bar->tally(false), record);
    for (const InfoBar::KillLine& k : bar->killFeed()) r.killFeed.push_back({k.time, k.killer, k.killed});
  }
  if (record) {
    r.weapons = record->weapons();
    r.crashes = record->crashes();
    r.groundKills = record->groundKills();
    r.killsByGround = record->killsByGround();
  }
  // Adds the entry only when it is missing and leaves a recorded count alone, so the crashes
  // section has at least one cause to show.
  r.crashes.try_emplace("terrain", 0);
  const std::vector<double>& steps = run.stepTimes();
  double wall = 0;
  // Sums the time spent in steps alone, so speed leaves out sampling and report building.
  for (double s : steps) wall += s;
  r.stepMedianMs = percentile(steps, 0.5) * 1000;
  r.stepP99Ms = percentile(steps, 0.99) * 1000;
  // max_element on an empty vector returns end(), which must not be dereferenced.
  r.stepMaxMs = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end()) * 1000;
  // 600 simulated seconds stepped in 20 wall seconds give a speed of 30. Without timed steps the
  // speed is 0 instead of a division by zero.
  r.speed = wall > 0 ? run.elapsed() / wall : 0;
  r.peakRssMb = peakRssMb();
  r.stateHash = run.stateHash();
  return r;
}

// The header strings are spaced by hand to match the widths in the row formats, so a changed width
// needs its header changed too. A name longer than its column pushes the rest of the row to the
// right.
std::string reportText(const BattleReport& r) {
  std::string out;
  out += format("winner       %s\n", r.winner ? r.winner->c_str() : "none");
  out += format("end time     %.2f s%s\n", r.endTime, r.ended ? "" : " (mission not over)");
  out += "team values  t s      ChaGuan  DaFangKuai\n";
  for (const TeamSample& s : r.teamValues) out += format("             %-8.1f %7d  %10d\n", s.t, s.chaGuan, s.daFangKuai);
  out += "pilots       name                     team        model              kills  deaths  score\n";
  for (const PilotRow& p : r.pilots)
    out += format("             %-24s %-11s %-18s %5d  %6d  %5d\n", p.name.c_str(), p.team.c_str(), p.model.c_str(),
                  p.kills, p.deaths, p.score);
  out += format("kill feed    %zu\n", r.killFeed.size());
  for (const KillFeedLine& k : r.killFeed) out += format("             %8.2f  %s > %s\n", k.t, k.killer.c_str(), k.killed.c_str());
  out += "weapons      id                       launches  hits\n";
  for (const auto& [id, w] : r.weapons) out += format("             %-24s %8d  %4d\n", id.c_str(), w.launches, w.hits);
  out += "crashes     ";
  // The map is sorted by key, so causes appear in the same order from run to run.
  for (const auto& [cause, n] : r.crashes) out += format(" %s %d", cause.c_str(), n);
  out += "\n";
  out += format("ground       ground_kills %d  kills_by_ground %d\n", r.groundKills, r.killsByGround);
  out += format("money        %.2f\n", r.money);
  // The cast makes the argument fit %llx whatever type uint64_t is on the platform. Sixteen
  // zero-padded digits let two hashes be compared as plain text.
  out += format("state hash   %016llx\n", static_cast<unsigned long long>(r.stateHash));
  // Timing lines last: they change from run to run.
  out += format("step ms      median %.3f  p99 %.3f  max %.3f\n", r.stepMedianMs, r.stepP99Ms, r.stepMaxMs);
  out += format("speed        %.1f simulated s per wall s\n", r.speed);
  out += format("peak memory  %.1f MB\n", r.peakRssMb);
  return out;
}

// Floating-point values go through num, so a non-finite one becomes null, and names go through
// jsonString. Commas are written before each element but the first, so none trails.
std::string reportJson(const BattleReport& r) {
  std::string out = "{\n";
  out += "  \"winner\": " + (r.winner ? jsonString(*r.winner) : std::string("null")) + ",\n";
  out += "  \"end_time\": " + num(r.endTime, "%.2f") + format(",\n  \"ended\": %s,\n", r.ended ? "true" : "false");
  out += "  \"team_values\": [";
  for (size_t i = 0; i < r.teamValues.size(); ++i)
    out += std::string(i ? ", " : "") + "{\"t\": " + num(r.teamValues[i].t, "%.2f") +
           format(", \"ChaGuan\": %d, \"DaFangKuai\": %d}", r.teamValues[i].chaGuan, r.teamValues[i].daFangKuai);
  out += "],\n  \"pilots\": [";
  for (size_t i = 0; i < r.pilots.size(); ++i) {
    const PilotRow& p = r.pilots[i];
    out += std::string(i ? ",\n    " : "\n    ") + "{\"name\": " + jsonString(p.name) + ", \"team\": " + jsonString(p.team) +
           ", \"model\": " + jsonString(p.model) + format(", \"kills\": %d, \"deaths\": %d, \"score\": %d}", p.kills, p.deaths, p.score);
  }
  out += "],\n  \"kill_feed\": [";
  for (size_t i = 0; i < r.killFeed.size(); ++i)
    out += std::string(i ? ", " : "") + "{\"t\": " + num(r.killFeed[i].t, "%.2f") + ", \"killer\": " + jsonString(r.killFeed[i].killer) +
           ", \"killed\": " + jsonString(r.killFeed[i].killed) + "}";
  out += "],\n  \"weapons\": {";
  // A map walk has no index to test, so this flag tells whether a comma is due. It is set again
  // before the crashes.
  bool first = true;
  for (const auto& [id, w] : r.weapons) {
    out += std::string(first ? "" : ", ") + jsonString(id) + format(": {\"launches\": %d, \"hits\": %d}", w.launches, w.hits);
    first = false;
  }
  out += "},\n  \"crashes\": {";
  first = true;
  for (const auto& [cause, n] : r.crashes) {
    out += std::string(first ? "" : ", ") + jsonString(cause) + format(": %d", n);
    first = false;
  }
  out += "},\n";
  out += format("  \"ground_kills\": %d,\n  \"kills_by_ground\": %d,\n", r.groundKills, r.killsByGround);
  out += "  \"money\": " + num(r.money, "%.2f") + ",\n";
  // Written as a string because many JSON readers keep numbers as doubles, which hold integers
  // exactly only up to 53 bits.
  out += format("  \"state_hash\": \"%016llx\",\n", static_cast<unsigned long long>(r.stateHash));
  out += "  \"step_ms\": {\"median\": " + num(r.stepMedianMs, "%.3f") + ", \"p99\": " + num(r.stepP99Ms, "%.3f") +
         ", \"max\": " + num(r.stepMaxMs, "%.3f") + "},\n";
  out += "  \"speed\": " + num(r.speed, "%.2f") + ",\n  \"peak_rss_mb\": " + num(r.peakRssMb, "%.1f") + "\n}\n";
  return out;
}

// Each line opens with time and kind and closes with the position; the switch adds the fields of
// that kind in between. Every object ends in a newline, and an empty list gives an empty string.
std::string eventLines(const std::vector<battle::BattleEvent>& events) {
  std::string out;
  for (const battle::BattleEvent& e : events) {
    out += "{\"t\": " + num(e.time, "%.2f") + format(", \"event\": \"%s\"", battle::eventKindName(e.kind));
    // A launch without a name leaves out name, model and team, and further down its target and
    // lock. Other kinds write these fields even when they are empty.
    if (!e.name.empty() || e.kind != battle::EventKind::Launch)
      out += ", \"name\": " + jsonString(e.name) + ", \"model\": " + jsonString(e.model) + ", \"team\": \"" + teamName(e.team) + "\"";
    switch (e.kind) {
      case battle::EventKind::Spawn:
        out += format(", \"active\": %s, \"spawns_left\": %d", e.active ? "true" : "false", e.spawnsLeft);
        break;
      case battle::EventKind::Launch:
        out += ", \"weapon\": " + jsonString(e.weapon);
        if (!e.name.empty()) out += ", \"target\": " + jsonString(e.other) + format(", \"locked\": %s", e.locked ? "true" : "false");
        break;
      case battle::EventKind::MissileEnd:
        out += ", \"weapon\": " + jsonString(e.weapon) + ", \"target\": " + jsonString(e.other) +
               format(", \"locked\": %s", e.locked ? "true" : "false") + ", \"fate\": " + jsonString(e.fate) +
               ", \"target_damage\": " + num(e.damage, "%.1f") + ", \"closest\": " + num(e.closest, "%.1f") +
               ", \"flight_time\": " + num(e.flightTime, "%.2f") + ", \"guided\": " + num(e.guidedShare, "%.2f") +
               format(", \"lock_losses\": %d", e.lockLosses) + ", \"first_loss\": " + jsonString(e.firstLoss) +
               format(", \"decoyed\": %s, \"motor\": %s", e.decoyed ? "true" : "false",
                      e.motorBurning ? "true" : "false");
        break;
      case battle::EventKind::Hit:
      case battle::EventKind::Kill:
        out += ", \"target\": " + jsonString(e.other) + ", \"target_model\": " + jsonString(e.otherModel) +
               ", \"target_team\": \"" + teamName(e.otherTeam) + "\", \"weapon\": " + jsonString(e.weapon);
        // Hit and Kill share their fields, but the damage is written for a hit alone.
        if (e.kind == battle::EventKind::Hit) out += ", \"damage\": " + num(e.damage, "%.2f");
        break;
      case battle::EventKind::Death:
        // An empty cause means another unit did it, so killer and weapon are written; otherwise
        // the cause stands in their place.
        if (e.cause.empty())
          out += ", \"killer\": " + jsonString(e.other) + ", \"weapon\": " + jsonString(e.weapon);
        else
          out += ", \"cause\": " + jsonString(e.cause);
        break;
    }
    out += ", \"position\": [" + num(e.position.x, "%.1f") + ", " + num(e.position.y, "%.1f") + ", " +
           num(e.position.z, "%.1f") + "]}\n";
  }
  return out;
}
