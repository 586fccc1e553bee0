/*
 * Copies the tuning fields to global shader parameters on each update, so a changed field takes
 * effect without further calls.
 */
#include "game/fx/lazy_clouds.hpp"

#include "engine/core/time.hpp"
#include "engine/render/shader_globals.hpp"

void LazyClouds::apply(double gameTime) const {
  using ab::Shader;
  // Multiplied in double and narrowed last; 10 s at scale 2 gives 10 * 2 * 0.25 = 5.
  Shader::setGlobalFloat("ls_time", static_cast<float>(gameTime * LS_CloudTimeScale * kTimeRate));
  Shader::setGlobalFloat("ls_cloudscale", LS_CloudScale);
  Shader::setGlobalFloat("ls_cloudscattering", LS_CloudScattering);
  Shader::setGlobalFloat("ls_cloudintensity", LS_CloudIntensity);
  Shader::setGlobalFloat("ls_cloudsharpness", LS_CloudSharpness);
  Shader::setGlobalFloat("ls_cloudthickness", LS_CloudThickness);
  Shader::setGlobalFloat("ls_shadowscale", LS_ShadowScale);
  Shader::setGlobalFloat("ls_distScale", LS_DistScale);
  Shader::setGlobalVector("ls_cloudcolor", {LS_CloudColor.x, LS_CloudColor.y, LS_CloudColor.z, 0});
}

void LazyClouds::update() { apply(time().time); }
