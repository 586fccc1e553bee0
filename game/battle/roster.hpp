#pragma once
// The catalogue read as a roster: what each listed aircraft template says about itself (side,
// rank, price, flight figures), and the checks that keep the catalogue playable: every aircraft a
// player can fly meets bots of both sides within one battle rank, team ChaGuan fills the first
// kChaGuanPlayerAircraft vehicle numbers, and no battle rank is skipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_problem.hpp"
#include "engine/content/content_refs.hpp"
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Content;
struct Template;
}  // namespace ab

struct RosterAircraft {
  std::string id;
  std::string name;         // the template's root name
  std::string shortModel;   // `UI.s_model`
  QenPSP::Team team = QenPSP::Team::Void;
  QenPSP::VehicleType type = QenPSP::VehicleType::Fighter;
  float battleRank = 0;
  float price = 0;
  float hp = 0;
  float mass = 0;           // kg, the body's authored mass
  float thrust = 0;         // N
  ab::Vec2 wingArea;        // m²
  ab::Vec2 topSpeed;        // m/s authored: sea level, 12 km
  ab::Vec3 rotateSpeed;     // deg/s authored: pitch, yaw, roll
};

// Builds `t` in a scratch scene and reads it; nothing when it lacks an identity or a health component.
std::optional<RosterAircraft> readRosterAircraft(const ab::Template& t);

// One of the catalogue's lists, where it is authored.
struct RosterList {
  const std::vector<ab::TemplateRef>* entries = nullptr;
  std::string path;  // JSON path of the list in its file
};

// Both sides' player and bot lists of one catalogue form.
struct RosterLists {
  std::string file;
  RosterList chaPlayer, dfkPlayer, chaBot, dfkBot;
};

inline constexpr size_t kChaGuanPlayerAircraft = 8;  // vehicle numbers 0-7; the first DaFangKuai is 8
inline constexpr float kBotRankWindow = 1.0f;          // the spawn system's bot rank window

// Problems of one catalogue form; `read` gives what an entry's template says (nothing: unreadable).
using RosterReader = std::function<std::optional<RosterAircraft>(const ab::TemplateRef&)>;
ab::ContentProblems checkRoster(const RosterLists& lists, const RosterReader& read);

// Every catalogue form in `content` (the VehicleTabletConfig assets and the AircraftList templates).
ab::ContentProblems checkRosters(const ab::Content& content);
