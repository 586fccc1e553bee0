#pragma once
// Billboard particles, simulated on the CPU every frame (headless too) and drawn blended.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position;   // in the simulation space
  Vec3 velocity;   // m/s
  float age = 0;   // s
  float lifetime = 1;  // s
  float size = 1;  // m at birth
};

class ParticleSystem : public Component {
 public:
  float startLifetime = 2;      // s
  float startSpeed = 5;         // m/s along the emission cone
  float startSize = 1;          // m
  float endSizeFactor = 2;      // size at death = startSize × this
  float emissionRate = 20;      // particles per second while playing
  int burstCount = 0;           // particles emitted at once on play()
  float duration = 0;           // s of emission after play(); 0 emits until stop()
  float coneAngle = 15;         // deg, half angle around the entity's forward axis; 180 is every way
  Vec3 gravity{0, 0, 0};        // m/s², added to every particle
  float drag = 0;               // 1/s, velocity lost per second
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};   // colour over life: blends start to end
  bool additive = false;        // glowing (flames) rather than covering (smoke)
  SimulationSpace simulationSpace = SimulationSpace::World;
  int maxParticles = 500;
  bool playOnAwake = true;

  void play();
  // Ends emission; living particles fade out. `clear` removes them too.
  void stop(bool clear = false);
  void clear();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds (update() calls it with the frame time).
  void simulate(float dt);
  // Colour of a particle at life share 0..1.
  Color colorAt(float lifeShare) const { return lerp(startColor, endColor, lifeShare); }
  // World position of a particle (local space follows the entity).
  Vec3 worldPosition(const Particle& p) const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void emit(int count);
  int budget() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rngState_ = 0x9E3779B9u;
};

}  // namespace ab
