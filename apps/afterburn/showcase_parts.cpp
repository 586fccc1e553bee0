/*
 * Builds a jet out of simple solids and moves scene entities from frame to frame. The jet comes
 * back as one merged body plus two loose elevon panels and an exhaust point, so the caller can
 * hang the panels on their hinges. Circling and swinging are computed from the clock alone and
 * overwrite the transform, while spinning adds a small turn to the rotation already there. The
 * explosion runs on scheduled messages instead of a per-frame update.
 */
#include "apps/afterburn/showcase_parts.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/shader_globals.hpp"

using namespace ab;

namespace showcase {

JetMeshes buildJet(const Color& base, const Color& trim, int segments) {
  JetMeshes jet;
  const Color dark = Color::hex(0x2B2F33);
  jet.body = makeLoft({{-7.0f, 1.1f, 1.0f, 0.1f, dark},
                       {-6.2f, 1.4f, 1.3f, 0.1f, base},
                       {-2.0f, 1.9f, 1.6f, 0.1f, base},
                       {2.0f, 1.6f, 1.7f, 0.25f, base},
                       {4.0f, 1.1f, 1.2f, 0.2f, trim},
                       {6.5f, 0.5f, 0.5f, 0.0f, trim},
                       {7.6f, 0.0f, 0.0f, 0.0f, trim}},
                      segments);
  // Canopy.
  Mesh canopy = makeSphere(0.7f, segments, segments / 2, Color::hex(0x5E7A90));
  jet.body.append(canopy, Mat4::trs({0, 0.85f, 2.6f}, Quat::identity(), {0.8f, 0.6f, 2.2f}));
  // Wings and tails are merged into the body, but the elevons stay out of it because they must
  // turn on their own.
  for (bool left : {false, true}) {
    WingPanel wing{5.5f, 1.6f, 4.8f, 38, -2, 0.07f, left, false, 0.25f, base};
    WingPanelMesh w = makeWingPanel(wing);
    jet.body.append(w.mesh, Mat4::trs(Vec3{0, -0.1f, 1.6f} + w.pivot, Quat::identity(), Vec3::one()));
    WingPanel tail{2.4f, 0.9f, 2.4f, 40, 0, 0.06f, left, false, 0.25f, trim};
    WingPanelMesh t = makeWingPanel(tail);
    jet.body.append(t.mesh, Mat4::trs(Vec3{left ? -0.4f : 0.4f, 0, -4.6f} + t.pivot, Quat::identity(), Vec3::one()));
    // The elevon hangs off the wing's trailing edge, inboard.
    WingPanel elevon{0.7f, 0.55f, 2.2f, 20, -2, 0.05f, left, false, 0.0f, trim};
    (left ? jet.elevonLeft : jet.elevonRight) = makeWingPanel(elevon);
  }
  WingPanel fin{3.0f, 1.0f, 3.0f, 45, 0, 0.06f, false, true, 0.25f, trim};
  WingPanelMesh f = makeWingPanel(fin);
  jet.body.append(f.mesh, Mat4::trs(Vec3{0, 0.7f, -3.8f} + f.pivot, Quat::identity(), Vec3::one()));
  jet.nozzle = {0, 0.1f, -7.2f};
  return jet;
}

void Spinner::update() { transform().rotate(axis, degreesPerSecond * time().deltaTime, Space::World); }

void Orbiter::update() {
  const float t = float(time().time);
  // Speed over radius is the turn rate in radians per second: 160 m/s on a 600 m circle gives
  // about 0.27, a lap in some 24 s. The radius must not be zero.
  const float a = phase + speed / radius * t;
  Vec3 pos = center + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius};
  // Moving counter-clockwise seen from above: the velocity is the derivative of the circle.
  Vec3 heading{-std::sin(a), 0, std::cos(a)};
  transform().setPositionAndRotation(pos, Quat::lookRotation(heading) * Quat::euler(0, 0, bankDeg));
}

void SurfaceSwing::update() {
  // With the defaults, 20 degrees and 2 s, the angle is 0 at time 0, 20 at 0.5 s and -20 at 1.5 s.
  const float angle = amplitudeDeg * std::sin(float(time().time) * 2 * kPi / periodSeconds);
  transform().setLocalRotation(Quat::angleAxis(angle, hingeAxis));
}

void ExplosionLoop::start() {
  on("Boom", [this] {
    if (auto* ps = getComponent<ParticleSystem>()) {
      ps->stop();
      ps->play();
    }
    // Each message books the next one, outside the check above, so the loop goes on even when the
    // entity has no particle system.
    schedule("Boom", interval);
  });
  schedule("Boom", 0.2f);
}

void CloudFeed::update() {
  // The defaults of the game's cloud component.
  Shader::setGlobalFloat("ls_time", float(time().time) * 2 * 0.25f);
  Shader::setGlobalFloat("ls_cloudscale", 4);
  Shader::setGlobalFloat("ls_cloudscattering", 0.6f);
  Shader::setGlobalFloat("ls_cloudintensity", 4);
  Shader::setGlobalFloat("ls_cloudsharpness", 0.75f);
  Shader::setGlobalFloat("ls_cloudthickness", 1);
  Shader::setGlobalFloat("ls_shadowscale", 0.75f);
  Shader::setGlobalFloat("ls_distScale", 10);
  Shader::setGlobalVector("ls_cloudcolor", {1, 0.9f, 0.95f, 0});
}

}  // namespace showcase
