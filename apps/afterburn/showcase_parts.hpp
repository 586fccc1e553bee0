#pragma once
// Pieces of the showcase scene: a parametric jet and the small behaviours that keep it moving.
#include "engine/core/component.hpp"
#include "engine/render/mesh_builder.hpp"

namespace showcase {

struct JetMeshes {
  ab::Mesh body;               // fuselage, wings, tails
  ab::WingPanelMesh elevonLeft;   // moving surfaces, turned about their hinges
  ab::WingPanelMesh elevonRight;
  ab::Vec3 nozzle;             // local point of the exhaust
};
JetMeshes buildJet(const ab::Color& base, const ab::Color& trim, int segments);

// Turns the entity about a world axis.
class Spinner : public ab::Component {
 public:
  ab::Vec3 axis = ab::Vec3::up();
  float degreesPerSecond = 20;

 protected:
  void update() override;
};

// Flies a level circle, banked into the turn.
class Orbiter : public ab::Component {
 public:
  ab::Vec3 center;
  float radius = 600;      // m
  float speed = 160;       // m/s
  float bankDeg = 35;
  float phase = 0;         // rad

 protected:
  void update() override;
};

// Swings a control surface about its hinge axis.
class SurfaceSwing : public ab::Component {
 public:
  ab::Vec3 hingeAxis = ab::Vec3::right();
  float amplitudeDeg = 20;
  float periodSeconds = 2;

 protected:
  void update() override;
};

// Sets off its particle system again and again.
class ExplosionLoop : public ab::Component {
 public:
  float interval = 3;  // s

 protected:
  void start() override;
};

// Feeds the cloud layer's global shader parameters every frame (the game's own cloud
// component takes this over in the battle).
class CloudFeed : public ab::Component {
 protected:
  void update() override;
};

}  // namespace showcase
