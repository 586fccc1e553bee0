#pragma once
// Where the HUD's parts sit and how they look, authored in content/ui/hud_layout.json. Sizes and
// positions are fractions of the window height H (x measured from the screen centre unless
// named otherwise), so the picture keeps its proportions at any window size.
#include "engine/math/vec.hpp"

class HudLayout {
 public:
  ab::Color line{0.298f, 1.0f, 0.541f, 0.85f};  // phosphor green
  ab::Color warning{1.0f, 0.69f, 0.18f, 1};     // amber
  ab::Color lock{1.0f, 0.25f, 0.25f, 1};        // red
  ab::Color shade{0, 0, 0, 0.35f};              // behind panels
  float lineWidth = 0.0018f;                    // H, never below 1 px
  float fontSize = 0.028f;                      // H, numbers
  float smallFontSize = 0.022f;                 // H, labels and captions
  float glassSize = 0.55f;                      // H, the head-up glass square at the centre
  float markerSize = 0.03f;                     // H, flight path marker and crosses
  float targetBoxSize = 0.05f;                  // H
  float horizonWidth = 0.3f;                    // H
  ab::Vec2 scopeCentre{0.2f, 0.16f};            // H from the bottom-left corner
  ab::Vec2 scopeSize{0.30f, 0.20f};             // H
  float scopeUnits = 240;                       // scope width in scope units (the height follows)
  ab::Vec2 mapCentre{-0.16f, 0.16f};            // H from the bottom-right corner (x negative: leftwards)
  float mapRadius = 0.11f;                      // H
  ab::Vec2 rwrCentre{0.2f, 0.42f};              // H from the bottom-left corner, above the scope
  float rwrRadius = 0.07f;                      // H, a wire of length factor 1
  int rwrWires = 8;                             // most threats drawn at once
  float labelOffset = 0.03f;                    // H above the unit's screen point
  // Helmet layout: the speed, Mach and g column (its top readout, H from the bottom-left corner)
  // and how far from the screen's edges the other readouts sit.
  ab::Vec2 helmetColumn{0.05f, 0.528f};
  float helmetEdge = 0.05f;
  // Reduced layout: the speed column's top readout (H from the bottom-left corner); the altitude
  // mirrors it at the right edge.
  ab::Vec2 reducedColumn{0.05f, 0.6f};
};
