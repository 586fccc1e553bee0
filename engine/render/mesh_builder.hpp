#pragma once
// Parametric shapes as pure CPU functions. Lengths in metres; bodies run along +z (nose forward).
#include <vector>

#include "engine/render/mesh.hpp"

namespace ab {

inline constexpr int kMinSegments = 3;

// Axis-aligned box centred on the origin, flat-shaded.
Mesh makeBox(const Vec3& size, const Color& color = {});
// Sphere centred on the origin; `segments` around y, `rings` from pole to pole.
Mesh makeSphere(float radius, int segments = 16, int rings = 8, const Color& color = {});
// Which ends of a cylinder are closed. An end buried in another part (a strut in its wheel) is
// left open: its triangles could never show.
enum class CylinderEnds { Both, BaseOnly };
// Along +z from z = 0 to z = length; topRadius 0 makes a cone.
Mesh makeCylinder(float baseRadius, float topRadius, float length, int segments = 16, const Color& color = {},
                  CylinderEnds ends = CylinderEnds::Both);

// One cross-section of a lofted body: an ellipse at station z.
struct LoftSection {
  float z = 0;           // m along the body
  float width = 1;       // m, full width (x)
  float height = 1;      // m, full height (y)
  float centerY = 0;     // m, section centre height (canopies, drooped noses)
  Color color{1, 1, 1, 1};
};
// Fuselages, pods, nozzles: ellipses joined in order of z. Ends of non-zero size are capped.
Mesh makeLoft(const std::vector<LoftSection>& sections, int segments = 16);

// A tapered, swept panel: wing, tail plane, fin, or a moving surface cut from one.
struct WingPanel {
  float rootChord = 4;        // m
  float tipChord = 1.5f;      // m
  float span = 5;             // m, root to tip along +x (mirror with `left`)
  float sweepDeg = 35;        // leading-edge sweep
  float dihedralDeg = 0;      // tip raised by this angle
  float thickness = 0.08f;    // share of the local chord
  bool left = false;          // tip along −x
  bool vertical = false;      // span along +y (fins)
  // The surface turns about a hinge line at this share of the chord from the leading edge.
  float hingeChord = 0.25f;
  Color color{1, 1, 1, 1};
  // A sheet with no thickness, one face up and one down: 4 triangles instead of 12, for a panel
  // whose thickness covers a fraction of a pixel wherever it is drawn.
  bool flat = false;
};

struct WingPanelMesh {
  Mesh mesh;      // vertices relative to `pivot`, so the surface turns about its hinge
  Vec3 pivot;     // where to place the panel's entity, relative to the root's leading edge
  Vec3 hingeAxis; // unit, from root to tip along the hinge line
};
WingPanelMesh makeWingPanel(const WingPanel& panel);

}  // namespace ab
