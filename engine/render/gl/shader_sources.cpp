#include "engine/render/gl/shader_sources.hpp"

namespace ab::gl::shaders {

// Shared lighting, haze and the world past the drawn geometry, so meshes, terrain, billboards
// and the sky fade into one another.
#define AB_FOG                                                                                  \
  "uniform vec3 uCameraPos;\n"                                                                 \
  "uniform vec3 uFogColor;\n" /* also the sky at the horizon */                                \
  "uniform float uFogEnd;\n"                                                                   \
  "uniform float uFogHeight;\n"                                                                \
  "uniform float uHazeAtCamera;\n" /* exp(-camera height above the sea / uFogHeight) */         \
  "uniform vec3 uZenith;\n"                                                                    \
  "uniform int uSea;\n"                                                                        \
  "uniform vec3 uSeaColor;\n"                                                                  \
  "uniform float uSeaLevel;\n"                                                                 \
  "uniform int uLand;\n"                                                                       \
  "uniform vec3 uLandColor;\n"                                                                 \
  "uniform vec3 uCoast;\n" /* xz normal, offset: land where dot(xz, normal) < offset */        \
  "uniform vec3 uSunDir;\n" /* where the light travels */                                      \
  "uniform vec3 uSunColor;\n"                                                                  \
  "uniform vec3 uAmbient;\n"                                                                   \
  /* The distance through sea-level air that hazes a point as much as the real path does. */   \
  "float hazeDistance(vec3 world) {\n"                                                         \
  "  vec3 v = world - uCameraPos;\n"                                                           \
  "  float len = length(v);\n"                                                                 \
  "  if (uFogHeight <= 0.0) return len;\n"                                                     \
  "  float x = clamp(v.y / uFogHeight, -40.0, 40.0);\n"                                        \
  "  float k = abs(x) < 0.001 ? 1.0 - 0.5 * x : (1.0 - exp(-x)) / x;\n"                        \
  "  return len * k * uHazeAtCamera;\n"                                                        \
  "}\n"                                                                                        \
  "float hazeAmount(vec3 world) {\n"                                                           \
  "  float d = hazeDistance(world) / uFogEnd;\n"                                               \
  "  return clamp(1.0 - exp(-3.0 * d * d), 0.0, 1.0);\n"                                       \
  "}\n"                                                                                        \
  "vec3 skyHaze(vec3 dir) {\n"                                                                 \
  "  return mix(uFogColor, uZenith, 1.0 - exp(-5.0 * clamp(dir.y, 0.0, 1.0)));\n"              \
  "}\n"                                                                                        \
  /* What lies along dir past the drawn world: sky above the horizon, open sea or flat land */  \
  /* at sea level below it, lit like the terrain and hazed. */                                  \
  "vec3 backdrop(vec3 dir) {\n"                                                                \
  "  if (uSea == 0 || dir.y >= 0.0 || uCameraPos.y <= uSeaLevel) return skyHaze(dir);\n"       \
  "  vec3 p = uCameraPos + dir * ((uCameraPos.y - uSeaLevel) / -dir.y);\n"                      \
  "  vec3 ground = uSeaColor;\n"                                                               \
  "  if (uLand != 0)\n"                                                                        \
  "    ground = mix(ground, uLandColor, smoothstep(-1500.0, 1500.0, uCoast.z - dot(p.xz, uCoast.xy)));\n" \
  "  ground *= uSunColor * max(-uSunDir.y * 0.8 + 0.2, 0.0) + uAmbient;\n"                     \
  "  return mix(ground, uFogColor, hazeAmount(p));\n"                                          \
  "}\n"                                                                                        \
  "vec3 applyFog(vec3 c, vec3 world) {\n"                                                      \
  "  c = mix(c, uFogColor, hazeAmount(world));\n"                                              \
  "  vec3 v = world - uCameraPos;\n"                                                           \
  "  float len = length(v);\n"                                                                 \
  /* Toward the far limit the world dissolves into what the sky draws behind it: no edge. */    \
  "  float edge = smoothstep(0.7 * uFogEnd, uFogEnd, len);\n"                                  \
  "  return edge > 0.0 ? mix(c, backdrop(v / len), edge) : c;\n"                               \
  "}\n"

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

// Many copies of one mesh in one draw: each instance brings its model matrix and colours.
const char* const kLitInstancedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;  // takes locations 3..6
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aGlow;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vTint;
flat out vec4 vGlow;
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  vTint = aTint;
  vGlow = aGlow;
  gl_Position = uViewProj * w;
}
)";

// One shading for single and instanced draws; INSTANCED takes the colours from the instance.
const char* const kLitFragment = "#version 330 core\n" AB_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#ifdef INSTANCED
flat in vec4 vTint;
flat in vec4 vGlow;
#define TINT vTint
#define GLOW vGlow
#else
uniform vec4 uColor;
uniform vec4 uEmissive;
#define TINT uColor
#define GLOW uEmissive
#endif
uniform int uUseVertexColor;
uniform int uLit;
uniform int uFog;
out vec4 fragColor;
void main() {
  vec4 base = TINT * (uUseVertexColor != 0 ? vColor : vec4(1.0));
  vec3 c = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse and a sky/ground hemisphere keep the shading soft.
    float diff = max(dot(n, -uSunDir) * 0.8 + 0.2, 0.0);
    vec3 hemi = mix(uAmbient * 0.6, uAmbient, n.y * 0.5 + 0.5);
    c = base.rgb * (uSunColor * diff + hemi);
  }
  c += GLOW.rgb;
  if (uFog != 0) c = applyFog(c, vWorld);
  fragColor = vec4(c, base.a);
}
)";

const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
  // One triangle that covers the screen. The far plane's points are an affine function of the
  // screen position, so the view ray interpolates exactly and each pixel only normalises it.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = "#version 330 core\n" AB_FOG R"(
in vec3 vRay;
uniform int uClouds;
uniform float uCloudAltitude;
// The cloud layer's parameters, set by game code as global shader parameters.
uniform float ls_time;
uniform float ls_cloudscale;
uniform float ls_cloudscattering;
uniform float ls_cloudintensity;
uniform float ls_cloudsharpness;
uniform float ls_cloudthickness;
uniform float ls_shadowscale;
uniform float ls_distScale;
uniform vec4 ls_cloudcolor;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 5; ++i) { s += a * noise(p); p = p * 2.03 + vec2(1.7, 9.2); a *= 0.5; }
  return s;
}

void main() {
  vec3 dir = normalize(vRay);
  // Haze thins out above the horizon with no kink at it, so the fogged ground meets the sky smoothly.
  vec3 c = skyHaze(dir);
  float sunDot = dot(dir, -uSunDir);
  c += uSunColor * pow(max(sunDot, 0.0), 200.0) * 0.5;              // glow
  c = mix(c, uSunColor * 1.2, smoothstep(0.9995, 0.9998, sunDot));  // disc
  // The layer is a ceiling: from above it there is nothing of it to draw up here, and it thins
  // away over the last 200 m of a climb to it.
  float below = uCloudAltitude - uCameraPos.y;
  if (uClouds != 0 && dir.y > 0.02 && ls_cloudthickness > 0.0 && below > 0.0) {
    float t = below / dir.y;
    vec2 p = (uCameraPos.xz + dir.xz * t) * (ls_cloudscale * 0.00005) + vec2(ls_time * 0.01, ls_time * 0.004);
    float n = fbm(p);
    float cover = clamp((n - (1.0 - 0.5 * ls_cloudthickness)) * (1.0 + ls_cloudsharpness * 4.0), 0.0, 1.0);
    // Clear sky between the clouds skips the second noise field the shading needs.
    if (cover > 0.0) {
      float shade = 1.0 - ls_shadowscale * 0.5 * clamp(fbm(p + 0.05) - n + 0.5, 0.0, 1.0);
      vec3 cloud = ls_cloudcolor.rgb * shade * (0.6 + 0.1 * ls_cloudintensity);
      cloud += uSunColor * ls_cloudscattering * 0.3 * pow(max(sunDot, 0.0), 8.0);
      // Far clouds thin out into the horizon haze.
      float fade = exp(-t / max(ls_distScale * 5000.0, 1.0));
      c = mix(c, min(cloud, vec3(1.0)), cover * fade * clamp(below / 200.0, 0.0, 1.0));
    }
  }
  // Below the horizon, the same world the fogged geometry dissolves into.
  if (dir.y < 0.0) c = backdrop(dir);
  fragColor = vec4(c, 1.0);
}
)";

// The cheap sky: a dome of directions around the camera. Above the horizon the gradient is
// coloured per vertex (no sun, no clouds), so those pixels only pass their colour on; below it
// the backdrop stays per pixel, as the fogged ground that dissolves into it works it out.
const char* const kSkyDomeVertex = "#version 330 core\n" AB_FOG R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewRotProj;  // projection times the view's rotation: the dome moves with the camera
out vec3 vDir;
out vec3 vColor;
void main() {
  vDir = aPos;
  vColor = skyHaze(aPos);
  // At the far plane, behind everything the world drew.
  gl_Position = (uViewRotProj * vec4(aPos, 1.0)).xyww;
}
)";

const char* const kSkyDomeFragment = "#version 330 core\n" AB_FOG R"(
in vec3 vDir;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vDir.y < 0.0 ? backdrop(normalize(vDir)) : vColor, 1.0); }
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPos;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kBillboardFragment = "#version 330 core\n" AB_FOG R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.5, 1.0, length(vUv));
  vec4 c = vColor;
  c.a *= soft;
  if (c.a < 0.003) discard;
  if (uAdditive != 0) fragColor = vec4(c.rgb * c.a, 1.0);
  else fragColor = vec4(applyFog(c.rgb, vWorld), c.a);
}
)";

#undef AB_FOG

std::string litInstancedFragment() {
  const std::string lit = kLitFragment;
  const size_t afterVersion = lit.find('\n') + 1;
  return lit.substr(0, afterVersion) + "#define INSTANCED\n" + lit.substr(afterVersion);
}

}  // namespace ab::gl::shaders
