#pragma once
// The two simple movers: a ship that sails a wide circle to the right at a steady speed, and a tank
// that drives along its own forward axis at `movespeed` once content starts it, every fixed step,
// setting itself down on the ground once a second.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"

namespace ab {
class Rigidbody;
}

class ShipBase : public ab::Component {
 public:
  static constexpr float kSpeed = 15;                // m/s
  static constexpr float kTurnRate = 0.004363323f;  // rad/s about world up: 0.25°/s to the right

  ab::Ref<ab::Rigidbody> rig;

 protected:
  void update() override;
};

class TANK : public ab::Component {
 public:
  static constexpr std::string_view kGetNameCall = "getname";
  static constexpr std::string_view kBUpdateCall = "BUpdate";
  static constexpr std::string_view kTextSystemTag = "textsystem";
  static constexpr float kGetNameDelay = 0.5f;  // s
  static constexpr float kGroundInterval = 1;   // s between ground checks
  static constexpr float kGroundProbeHeight = 200;  // m above and below the tank searched for ground

  int movespeed = 0;  // m/s
  ab::Ref<ab::Entity> Text0;
  std::string Model;
  std::string Killer;

  void getname();
  void GetKiller(const std::string& return_) { Killer = return_; }
  // Starts the drive (once; later calls only check the ground) and repeats every second.
  void BUpdate();
  bool moving() const { return moving_; }

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  // Keeps the tank standing on the ground it drives over, and remembers the slope there.
  void followGround();

  bool moving_ = false;
  ab::Vec3 groundNormal_ = ab::Vec3::up();
};
