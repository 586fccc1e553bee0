/*
 * Emits, moves and expires particles. play() wakes the component and releases the burst, update()
 * passes each frame's time to simulate(), and simulate() calls emit() for the steady stream. Once
 * stopped and empty, the component pauses its own updates until play() resumes them.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {

namespace {
// Effects draw their own numbers so that they never move the game's seeded sequence.
float unitRandom(uint32_t& state) {
  // A zero state would stay zero for good, so rngState_ must start non-zero. The result includes
  // both 0 and 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return float(state & 0xFFFFFF) / float(0xFFFFFF);
}
}  // namespace

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::update() {
  simulate(time().deltaTime);
  // Stopped with nothing left to move: every frame would be a no-op until play() (a battle holds
  // thousands of these, most of them idle).
  if (!playing_ && particles_.empty()) pauseUpdate();
}

void ParticleSystem::play() {
  resumeUpdate();
  // Calling play() while already playing neither repeats the burst nor restarts the duration.
  if (!playing_) {
    playTime_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
  }
  playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

int ParticleSystem::budget() const {
  const auto* settings = engine().service<RenderSettings>();
  float share = settings ? settings->detail().particleBudget : 1.0f;
  return std::max(1, int(float(maxParticles) * share));
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  uint32_t seed = rngState_;
  // Local particles start at the origin and get the transform later, in worldPosition().
  const Vec3 pos = simulationSpace == SimulationSpace::World ? transform().position() : Vec3{};
  const Quat rot = simulationSpace == SimulationSpace::World ? transform().rotation() : Quat::identity();
  const int room = budget() - particleCount();
  // Room can be negative after the budget shrinks; the loop then adds nothing, and the particles
  // refused are dropped, not postponed.
  count = std::min(count, room);
  // Directions spread evenly over the cap of the cone; 180° gives a whole sphere.
  const float cosCone = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
  for (int i = 0; i < count; ++i) {
    // Equal steps in the cosine cover equal areas of the sphere, so directions don't crowd around
    // the axis.
    float cosTheta = 1 - unitRandom(seed) * (1 - cosCone);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = unitRandom(seed) * 2 * kPi;
    Vec3 dir{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Particle p;
    p.position = pos;
    p.velocity = rot * dir * startSpeed;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    particles_.push_back(p);
  }
  rngState_ = seed;
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Drag 2.5 over 0.1 s keeps 0.75 of the velocity. Without the floor at zero, a step beyond 0.4 s
  // would reverse it.
  const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  playTime_ += dt;
  emitDebt_ += emissionRate * dt;
  // The fraction carries over: at 12 a second and 0.05 s steps, 0.6 emits nothing, then 1.2 emits
  // one and leaves 0.2.
  int n = int(emitDebt_);
  emitDebt_ -= float(n);
  emit(n);
  if (duration > 0 && playTime_ >= duration) playing_ = false;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

}  // namespace ab
