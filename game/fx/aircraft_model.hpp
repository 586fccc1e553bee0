#pragma once
// The parametric look of one aircraft, authored as content/aircraft/<id>.model.json: fuselage
// cross-sections, lifting panels with their moving surfaces, intakes, nozzles, canopy, gear and gear doors.
// Body frame: x right, y up, z forward, metres; panels are given for the right side and mirrored.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

struct FuselageStation {
  float z = 0;        // m along the body
  float width = 1;    // m
  float height = 1;   // m
  float centerY = 0;  // m
  bool trim = false;  // painted in the team's trim colour (radomes, tail bands)
};

struct CanopySpec {
  float z = 2;          // m, front of the glazing
  float length = 3;     // m
  float width = 0.8f;   // m
  float height = 0.6f;  // m it stands above `baseY`
  float baseY = 0.4f;   // m
};

// A moving strip cut from a panel's trailing edge: aileron, elevator, rudder or flap.
struct SurfaceCut {
  std::string name;                                  // entity name, e.g. "Aileron"
  QenPSP::AnimType type = QenPSP::AnimType::Roll;    // what drives it
  float start = 0;   // share of the span where it begins
  float end = 1;     // share of the span where it ends
  float angle = 20;  // deg of deflection at full command
};

struct PanelSpec {
  std::string name;            // "Wing", "Tail", "Fin"
  ab::Vec3 root;               // m, leading edge at the root (right side)
  float rootChord = 4;         // m
  float tipChord = 1.5f;       // m
  float span = 4;              // m, root to tip
  float sweep = 30;            // deg, leading edge
  float dihedral = 0;          // deg
  float thickness = 0.06f;     // share of the chord
  bool vertical = false;       // a fin: span upward
  bool mirrored = true;        // a left copy as well
  bool trim = false;           // painted in the team's trim colour
  float surfaceChord = 0.25f;  // share of the chord the trailing-edge surfaces take
  std::vector<SurfaceCut> surfaces;
  // The whole panel turns (a stabilator) about a hinge at `pivotChord` of the root chord.
  bool allMoving = false;
  QenPSP::AnimType allMovingType = QenPSP::AnimType::Pitch;
  float allMovingAngle = 15;   // deg
  float pivotChord = 0.35f;
  // A swing wing: the panel turns back about its root by this many degrees at full sweep.
  float swingAngle = 0;        // deg; 0 for a fixed wing
};

struct IntakeSpec {
  ab::Vec3 position;     // m, centre of the opening (right side)
  float width = 0.8f;    // m
  float height = 0.8f;   // m
  float length = 3;      // m, backward from the opening
  bool mirrored = true;
};

struct NozzleSpec {
  ab::Vec3 position;     // m, centre of the exit
  float radius = 0.5f;   // m
  float length = 1.5f;   // m, forward from the exit
  bool mirrored = false;
};

// The doors over a leg's well: a pair under a leg on the centre line, one under a side leg.
struct GearDoorSpec {
  bool fitted = true;    // false leaves the well open
  float openAngle = 90;  // deg each door turns about its hinge with the gear down
  float margin = 0.05f;  // m of clearance round the folded leg and wheel
};

struct GearSpec {
  std::string name;           // "NoseGear", "MainGear"
  ab::Vec3 axle;              // m, wheel centre with the gear down (right side)
  float strut = 1;            // m, from the pivot down to the axle
  float wheelRadius = 0.3f;   // m
  float wheelWidth = 0.2f;    // m
  ab::Vec3 retracted;         // deg, local Euler angles of the folded leg (right side)
  bool mirrored = false;
  GearDoorSpec doors;
};

struct AircraftModel {
  std::string name;
  std::vector<FuselageStation> fuselage;
  bool hasCanopy = true;
  CanopySpec canopy;
  std::vector<PanelSpec> panels;
  std::vector<IntakeSpec> intakes;
  std::vector<NozzleSpec> nozzles;
  std::vector<GearSpec> gear;
  float roundelSpan = 0.7f;  // share of the main wing's span where its roundels sit
};

namespace ab {
class ContentRegistry;
}
// Declares the model asset, its records and the AircraftModelView component; the shared
// enumerations come from registerCoreContent, declared first.
void registerAircraftModelContent(ab::ContentRegistry& r);

// Model `id` read on its own from <contentDir>/<id>.json (previews and tools).
std::optional<AircraftModel> loadAircraftModelFile(const std::string& contentDir, const std::string& id,
                                                   std::vector<std::string>* problems = nullptr);
