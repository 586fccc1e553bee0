#pragma once
// The battle map as authored in content/maps/: the shape of the terrain, each team's airfield
// with its circuit, the sites of the ground and sea units, and named camera views.
// Horizontal positions are (x, z) in metres; the runway frame has `along` in the take-off
// direction from the runway start and `side` to the right of it.
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace battle {

struct TerrainShape {
  int seed = 1;
  static constexpr int kMaxSamples = 4097;  // keeps the height grid at tens of MB
  int samples = 1025;            // per side of the square grid
  float cellSize = 80;           // m
  float landBase = 40;           // m, height of the plain before hills
  float hillHeight = 380;        // m
  float hillScale = 9000;        // m, size of a hill feature
  float mountainHeight = 3400;   // m
  float mountainScale = 15000;   // m
  float mountainStartX = -9000;  // m: mountains rise west of this x ...
  float mountainFullX = -22000;  // m: ... and stand at full height west of this one
  float coastX = 16000;          // m, mean x of the shore line; sea lies east of it
  float coastWobble = 3500;      // m, how far the shore bends either way
  float coastScale = 16000;      // m, length of one bend
  float beachWidth = 2500;       // m over which land rises from the shore
  float seaFloor = -260;         // m, depth far out
  float shelfWidth = 7000;       // m over which the sea floor falls to seaFloor
  float valleyRadius = 0;        // m around the map's centre where the hills sink to the plain (0: none)
  float valleyBlend = 3000;      // m beyond valleyRadius over which they rise again
};

// Height bands and slope of the terrain's colours (the colours themselves are the house palette).
struct TerrainLook {
  float beachHeight = 8;      // m above the sea: sand below
  float forestHeight = 260;   // m: grass below, forest above
  float rockHeight = 1100;    // m: forest below, rock above
  float snowHeight = 2300;    // m: snow above
  float rockSlope = 0.62f;    // surface normal's y below this shows rock
  float shallowDepth = 40;    // m below the sea where the water turns deep
};

struct WaypointSpec {
  QenPSP::WayPointType type = QenPSP::WayPointType::AirfieldApproach;
  float along = 0;   // m from the runway start in the take-off direction
  float side = 0;    // m to the right of the centre line
  float height = 0;  // m above the runway
};

struct AirfieldLayout {
  std::string name;                 // entity name, e.g. "ChaGuan"
  QenPSP::Team team = QenPSP::Team::Void;
  ab::Vec2 runwayStart;             // (x, z) of the end where take-off begins
  float heading = 0;                // deg, take-off direction; 0 is +z, 90 is +x
  float elevation = 60;             // m, height of the flattened field
  float runwayLength = 3000;        // m
  float runwayWidth = 60;           // m
  float padOverrun = 400;           // m of flat ground beyond each runway end
  float padLeft = 250;              // m of flat ground left of the centre line
  float padRight = 600;             // m right of it: taxiway, apron and hangars
  float blendWidth = 2500;          // m over which the field merges into the land around it
  float circuitCorridor = 1500;     // m each side of the circuit where hills are lowered
  float circuitClearance = 0.5f;    // share of a leg's height above the runway the ground may reach
  float taxiwayOffset = 180;        // m right of the centre line
  float apronOffset = 380;          // m right of the centre line, centre of the apron
  float apronLength = 700;          // m along the runway
  float apronWidth = 220;           // m
  int hangars = 4;
  std::vector<WaypointSpec> landingWaypoints;
};

// Where one ground or sea unit stands. `kind` is the unit family: "turret", "aa_gun",
// "missile_site", "tank" or "ship".
struct UnitSite {
  std::string kind;
  QenPSP::Team team = QenPSP::Team::Void;
  ab::Vec2 position;  // (x, z), m
  float heading = 0;  // deg, 0 is +z
};

// A camera placement for previews and screenshots.
struct MapView {
  std::string name;
  ab::Vec3 position;             // m
  ab::Vec3 target;               // m, the point looked at
  float fieldOfView = 60;        // deg, vertical
  std::string aircraft;          // aircraft model id to show standing at `target`, if any
  float aircraftHeading = 0;     // deg, 0 is +z
  QenPSP::Team aircraftTeam = QenPSP::Team::ChaGuan;
  float farClip = 0;             // m; 0 reaches as far as the fog
};

struct MapDescription {
  std::string title;
  TerrainShape terrain;
  std::vector<AirfieldLayout> airfields;
  std::vector<UnitSite> sites;
  std::vector<ab::Vec2> shipLane;  // (x, z) points the ships start on, m
  std::vector<MapView> views;
  TerrainLook look;
  float fogDistance = 62000;  // m at which the fog is nearly complete; 30 km stays about half clear

  const AirfieldLayout* airfield(QenPSP::Team team) const;
  const MapView* view(const std::string& name) const;
};

// Runway frame helpers shared by the generator, the airfield builder and the look.
struct RunwayFrame {
  ab::Vec2 start;    // (x, z)
  ab::Vec2 forward;  // unit, take-off direction in (x, z)
  ab::Vec2 right;    // unit, 90° clockwise from forward seen from above

  explicit RunwayFrame(const AirfieldLayout& a);
  ab::Vec2 toWorld(float along, float side) const { return start + forward * along + right * side; }
  float along(ab::Vec2 p) const { return dot(p - start, forward); }
  float side(ab::Vec2 p) const { return dot(p - start, right); }
};

ab::Vec3 waypointPosition(const AirfieldLayout& a, const WaypointSpec& w);

}  // namespace battle
