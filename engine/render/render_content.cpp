/*
 * Tells the content registry which members of the camera, particle and trail components can be
 * authored, and under which names. Each chain pairs a string with a member pointer, and the one
 * enumeration pairs strings with its values.
 */
#include "engine/render/render_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"

namespace ab {

// The strings are separate from the C++ names: renaming a member means changing its pointer here,
// while changing a string changes the name that content has to use.
void registerRenderContent(ContentRegistry& r) {
  r.component<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth);
  // Registered ahead of ParticleSystem, whose simulationSpace field has this type; keep that
  // order.
  r.enumeration<SimulationSpace>("SimulationSpace", {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  // Lists the public settings; the running state (living particles, play time, emission debt) is
  // private and stays out.
  r.component<ParticleSystem>("ParticleSystem")
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("duration", &ParticleSystem::duration)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("additive", &ParticleSystem::additive)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("playOnAwake", &ParticleSystem::playOnAwake);
  r.component<TrailRenderer>("TrailRenderer")
      .field("emitting", &TrailRenderer::emitting)
      .field("lifetime", &TrailRenderer::lifetime)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor);
}

}  // namespace ab
