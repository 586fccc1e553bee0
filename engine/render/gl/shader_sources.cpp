#include "engine/render/gl/shader_sources.hpp"

#include <initializer_list>
#include <utility>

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
  "vec3 farBand(vec3 c, vec3 world);\n"                                                        \
  "vec3 applyFog(vec3 c, vec3 world) { return farBand(mix(c, uFogColor, hazeAmount(world)), world); }\n" \
  "vec3 farBand(vec3 c, vec3 world) {\n"                                                       \
  /* Toward the far limit the world dissolves into what the sky draws behind it: no edge. */    \
  /* Draws that lie wholly short of that band (kFogEdgeStart) are built without it; in the */   \
  /* others the rasteriser skips the backdrop for blocks of pixels that are all short of it. */ \
  "#ifndef NEAR_ONLY\n"                                                                        \
  "  vec3 v = world - uCameraPos;\n"                                                           \
  "  float len = length(v);\n"                                                                 \
  "  float edge = smoothstep(0.7 * uFogEnd, uFogEnd, len);\n"                                  \
  "  if (edge > 0.0) c = mix(c, backdrop(v / len), edge);\n"                                  \
  "#endif\n"                                                                                   \
  "  return c;\n"                                                                              \
  "}\n"

// VERTEX_SHADED hazes each vertex instead of each pixel: across triangles that are small
// against the fog's distance the two agree, and a software rasteriser spares the work per pixel.
// INSTANCED: many copies of one mesh in one draw, each bringing its model matrix and colours.
static const char* const kLitVertexBody = AB_FOG R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
#ifdef INSTANCED
layout(location = 3) in mat4 aModel;  // takes locations 3..6
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aGlow;
flat out vec4 vTint;
flat out vec4 vGlow;
#define MODEL aModel
#else
uniform mat4 uModel;
#define MODEL uModel
#endif
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifdef VERTEX_SHADED
out float vHaze;
#endif
void main() {
  vec4 w = MODEL * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(MODEL) * aNormal;
  vColor = aColor;
#ifdef INSTANCED
  vTint = aTint;
  vGlow = aGlow;
#endif
#ifdef VERTEX_SHADED
  vHaze = hazeAmount(w.xyz);
#endif
  gl_Position = uViewProj * w;
}
)";

// One shading for single and instanced draws. The material's switches are compiled in (see
// litFragment) rather than read from uniforms: a software rasteriser would run every path.
static const char* const kLitFragmentBody = AB_FOG R"(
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
out vec4 fragColor;
#ifdef VERTEX_SHADED
in float vHaze;
#endif
void main() {
#ifdef VERTEX_COLOR
  vec4 base = TINT * vColor;
#else
  vec4 base = TINT;
#endif
  vec3 c = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
#ifdef TWO_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
  // Wrapped diffuse and a sky/ground hemisphere keep the shading soft.
  float diff = max(dot(n, -uSunDir) * 0.8 + 0.2, 0.0);
  vec3 hemi = mix(uAmbient * 0.6, uAmbient, n.y * 0.5 + 0.5);
  c = base.rgb * (uSunColor * diff + hemi);
#endif
  c += GLOW.rgb;
#if defined(VERTEX_SHADED)
  c = farBand(mix(c, uFogColor, vHaze), vWorld);
#elif defined(FOG)
  c = applyFog(c, vWorld);
#endif
  fragColor = vec4(c, base.a);
}
)";

// The sky above the horizon, drawn on the dome's upper half; CLOUDS adds the cloud layer.
static const char* const kSkyFragmentBody = AB_FOG R"(
in vec3 vDir;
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
// fbm(p) where it reaches `from`, or anything below `from` where it cannot: the octaves still to
// come add at most their amplitudes, so a pixel left short of `from` by more than those has no
// cloud. The rasteriser skips a branch that no pixel of its block takes, so clear sky stops early.
float coverField(vec2 p, float from) {
  float s = 0.5 * noise(p);
  p = p * 2.03 + vec2(1.7, 9.2);
  if (s + 0.46875 >= from) {
    s += 0.25 * noise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    if (s + 0.21875 >= from) {
      s += 0.125 * noise(p);
      p = p * 2.03 + vec2(1.7, 9.2);
      if (s + 0.09375 >= from) {
        s += 0.0625 * noise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        if (s + 0.03125 >= from) s += 0.03125 * noise(p);
      }
    }
  }
  return s;
}

void main() {
  vec3 dir = normalize(vDir);
  // Haze thins out above the horizon with no kink at it, so the fogged ground meets the sky smoothly.
  vec3 c = skyHaze(dir);
  float sunDot = dot(dir, -uSunDir);
  // The glow is too faint to show outside SUN_GLOW_REACH (kSunGlowReach); the rasteriser skips
  // the branch for blocks of pixels wholly outside it.
  if (sunDot > SUN_GLOW_REACH) {
    c += uSunColor * pow(sunDot, 200.0) * 0.5;                        // glow
    c = mix(c, uSunColor * 1.2, smoothstep(0.9995, 0.9998, sunDot));  // disc
  }
  // The layer is a ceiling: from above it there is nothing of it to draw up here, and it thins
  // away over the last 200 m of a climb to it.
#ifdef CLOUDS
  float below = uCloudAltitude - uCameraPos.y;
  if (dir.y > 0.02 && ls_cloudthickness > 0.0 && below > 0.0) {
    float t = below / dir.y;
    vec2 p = (uCameraPos.xz + dir.xz * t) * (ls_cloudscale * 0.00005) + vec2(ls_time * 0.01, ls_time * 0.004);
    float from = 1.0 - 0.5 * ls_cloudthickness;
    float n = coverField(p, from);
    float cover = clamp((n - from) * (1.0 + ls_cloudsharpness * 4.0), 0.0, 1.0);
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
#endif
  fragColor = vec4(c, 1.0);
}
)";

// The sky is a dome of directions around the camera, drawn in two halves so that no pixel runs
// the other half's shading. The cheap sky above the horizon is a gradient coloured per vertex (no
// sun, no clouds), so those pixels only pass their colour on; below it the backdrop stays per
// pixel, as the fogged ground that dissolves into it works it out.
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

const char* const kSkyGradientFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Below the horizon: the same world the fogged geometry dissolves into.
const char* const kSkyBelowFragment = "#version 330 core\n" AB_FOG R"(
in vec3 vDir;
out vec4 fragColor;
void main() { fragColor = vec4(backdrop(normalize(vDir)), 1.0); }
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

static const char* const kBillboardFragmentBody = AB_FOG R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.5, 1.0, length(vUv));
  vec4 c = vColor;
  c.a *= soft;
  if (c.a < 0.003) discard;
#ifdef ADDITIVE
  fragColor = vec4(c.rgb * c.a, 1.0);
#else
  fragColor = vec4(applyFog(c.rgb, vWorld), c.a);
#endif
}
)";

#undef AB_FOG

namespace {
std::string withDefines(std::initializer_list<std::pair<bool, const char*>> defines, const char* body) {
  std::string src = "#version 330 core\n";
  for (const auto& [on, name] : defines)
    if (on) src += std::string("#define ") + name + "\n";
  return src + body;
}
}  // namespace

std::string litFragment(const LitVariant& v) {
  return withDefines({{v.instanced, "INSTANCED"},
                      {v.vertexColors, "VERTEX_COLOR"},
                      {v.lit, "LIT"},
                      {v.fog, "FOG"},
                      {v.twoSided, "TWO_SIDED"},
                      {v.nearOnly, "NEAR_ONLY"},
                      {v.vertexShaded, "VERTEX_SHADED"}},
                     kLitFragmentBody);
}

std::string litVertex(const LitVariant& v) {
  return withDefines({{v.instanced, "INSTANCED"}, {v.vertexShaded, "VERTEX_SHADED"}}, kLitVertexBody);
}

std::string skyFragment(bool clouds) {
  const std::string body = "#define SUN_GLOW_REACH " + std::to_string(kSunGlowReach) + "\n" + kSkyFragmentBody;
  return withDefines({{clouds, "CLOUDS"}}, body.c_str());
}

std::string billboardFragment(bool additive, bool nearOnly) {
  return withDefines({{additive, "ADDITIVE"}, {nearOnly, "NEAR_ONLY"}}, kBillboardFragmentBody);
}

}  // namespace ab::gl::shaders
