#include <vector>
#include "game/fx/aircraft_model_gear_doors.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using ab::Color;
using ab::Mesh;
using ab::Quat;
using ab::Vec3;

namespace {

constexpr float kDoorSkinGap = 0.01f;     // m outside the skin, so a closed door never flickers against it
constexpr float kDoorThickness = 0.04f;   // m, inward from the outer face
constexpr int kDoorSegmentsAlong = 6;     // along the hinge: the well may cross the wing root's crease
constexpr int kDoorSegmentsAcross = 3;
// A door a few pixels across needs only to cover its well.
constexpr int kCoarseDoorSegmentsAlong = 2;
constexpr int kCoarseDoorSegmentsAcross = 1;
constexpr float kCentreLine = 0.01f;      // m from x = 0 within which a leg counts as on the centre line

// One flat-shaded quad whose front faces `outward`.
void addQuad(Mesh& m, const std::array<Vec3, 4>& q, const Vec3& outward, const Color& c) {
  Vec3 n = cross(q[1] - q[0], q[2] - q[0]);
  bool flip = dot(n, outward) < 0;
  n = (flip ? n * -1.0f : n).normalized();
  uint32_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = m.addVertex(q[k], n, c);
  if (flip) {
    m.addTriangle(i[0], i[2], i[1]);
    m.addTriangle(i[0], i[3], i[2]);
  } else {
    m.addTriangle(i[0], i[1], i[2]);
    m.addTriangle(i[0], i[2], i[3]);
  }
}

// The well: the folded leg's footprint seen from below, in axes along and across its fold.
struct Well {
  Vec3 pivot;
  Vec3 along;   // horizontal, the way the leg folds
  Vec3 across;  // horizontal, square to it
  float alongMin = 0, alongMax = 0, acrossMin = 0, acrossMax = 0;  // m from the pivot
  float lowest = 0;  // m, the folded leg's lowest point
};

Well wellOf(const GearSpec& g, const ModelPart& leg, const ab::Mat4& modelFromLeg) {
  Well w;
  w.pivot = modelFromLeg.transformPoint({});
  Vec3 fold = modelFromLeg.transformPoint({0, -g.strut, 0}) - w.pivot;
  fold.y = 0;
  w.along = fold.length() > 1e-3f ? fold.normalized() : Vec3::forward();
  w.across = {w.along.z, 0, -w.along.x};
  w.alongMin = w.acrossMin = w.lowest = 1e9f;
  w.alongMax = w.acrossMax = -1e9f;
  for (const Vec3& local : leg.mesh->positions) {
    Vec3 p = modelFromLeg.transformPoint(local);
    Vec3 r = p - w.pivot;
    w.alongMin = std::min(w.alongMin, dot(r, w.along)), w.alongMax = std::max(w.alongMax, dot(r, w.along));
    w.acrossMin = std::min(w.acrossMin, dot(r, w.across)), w.acrossMax = std::max(w.acrossMax, dot(r, w.across));
    w.lowest = std::min(w.lowest, p.y);
  }
  float m = std::max(g.doors.margin, 0.0f);
  w.alongMin -= m, w.alongMax += m, w.acrossMin -= m, w.acrossMax += m;
  return w;
}

// One door from its hinge edge (at `hinge` across the well) to its free edge: a fixed frame on
// the straight hinge line, its x axis the hinge, and under it the moving door.
void addDoor(const std::string& name, const Well& w, float hinge, float free, float openAngle, const DoorSkin& skin,
             const AircraftPaint& paint, bool coarse, AircraftVisual& out) {
  // Outer-face corners on the skin; a point the skin misses takes the folded leg's lowest height.
  const int nl = coarse ? kCoarseDoorSegmentsAlong : kDoorSegmentsAlong;
  const int na = coarse ? kCoarseDoorSegmentsAcross : kDoorSegmentsAcross;
  std::vector<std::vector<Vec3>> outer(size_t(nl + 1), std::vector<Vec3>(size_t(na + 1)));
  for (int i = 0; i <= nl; ++i)
    for (int j = 0; j <= na; ++j) {
      float l = w.alongMin + (w.alongMax - w.alongMin) * i / nl;
      float a = hinge + (free - hinge) * j / na;
      Vec3 p = w.pivot + w.along * l + w.across * a;
      p.y = skin.underside(p.x, p.z).value_or(w.lowest) - kDoorSkinGap;
      outer[i][j] = p;
    }

  // The hinge is straight, from one end of the edge to the other; local z points to the free
  // edge and local y out of the skin, so a positive turn about local x swings the door down.
  Vec3 axis = (outer[nl][0] - outer[0][0]).normalized();
  Vec3 inward = ab::projectOnPlane(outer[nl / 2][na] - outer[nl / 2][0], axis).normalized();
  if (cross(inward, axis).y < 0) axis = axis * -1.0f;
  ModelPart frame;
  frame.name = name;
  frame.position = (outer[0][0] + outer[nl][0]) * 0.5f;
  frame.rotation = Quat::lookRotation(inward, cross(inward, axis));
  const Quat toLocal = frame.rotation.inverse();
  const Vec3 origin = frame.position;
  auto local = [&](const Vec3& p) { return toLocal * (p - origin); };
  auto inner = [&](const Vec3& p) { return p + Vec3::up() * kDoorThickness; };

  ModelPart door;
  door.name = kGearDoorPartName;
  PartAnimation anim;
  anim.type = QenPSP::AnimType::Gear;  // opens with the gear value: 0 up and closed, 1 down and open
  anim.maxAngle = {openAngle, 0, 0};
  door.animation = anim;
  Mesh& m = *door.mesh;
  Vec3 centre = local(outer[nl / 2][na / 2]);
  for (int i = 0; i < nl; ++i)
    for (int j = 0; j < na; ++j) {
      std::array<Vec3, 4> q = {outer[i][j], outer[i + 1][j], outer[i + 1][j + 1], outer[i][j + 1]};
      std::array<Vec3, 4> o, in;
      for (int k = 0; k < 4; ++k) o[k] = local(q[k]), in[k] = local(inner(q[k]));
      addQuad(m, o, toLocal * Vec3::down(), paint.base);
      addQuad(m, in, toLocal * Vec3::up(), paint.trim);
    }
  // Edges round the rim, so the open door shows a thickness.
  auto rim = [&](const Vec3& a, const Vec3& b) {
    Vec3 outward = (local(a) + local(b)) * 0.5f - centre;
    addQuad(m, {local(a), local(b), local(inner(b)), local(inner(a))}, outward, paint.trim);
  };
  for (int i = 0; i < nl; ++i) rim(outer[i][0], outer[i + 1][0]), rim(outer[i][na], outer[i + 1][na]);
  for (int j = 0; j < na; ++j) rim(outer[0][j], outer[0][j + 1]), rim(outer[nl][j], outer[nl][j + 1]);

  out.parts.push_back(std::move(frame));
  door.parent = static_cast<int>(out.parts.size()) - 1;
  out.parts.push_back(std::move(door));
}

}  // namespace

void DoorSkin::add(const Mesh& mesh, const ab::Mat4& modelFromMesh) {
  for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3)
    for (int c = 0; c < 3; ++c) corners.push_back(modelFromMesh.transformPoint(mesh.positions[mesh.indices[k + c]]));
}

std::optional<float> DoorSkin::underside(float x, float z) const {
  constexpr float kEdge = 1e-5f;  // barycentric slack, so a line down a shared edge still meets it
  std::optional<float> low;
  for (size_t k = 0; k + 2 < corners.size(); k += 3) {
    const Vec3 &a = corners[k], &b = corners[k + 1], &c = corners[k + 2];
    float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::fabs(d) < 1e-9f) continue;  // seen edge-on from below
    float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
    float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
    if (u < -kEdge || v < -kEdge || 1 - u - v < -kEdge) continue;
    float y = u * a.y + v * b.y + (1 - u - v) * c.y;
    if (!low || y < *low) low = y;
  }
  return low;
}

void addGearDoors(const GearSpec& g, int leg, const DoorSkin& skin, const AircraftPaint& paint, bool coarse,
                  AircraftVisual& out) {
  const ModelPart& legPart = out.parts[leg];
  if (!g.doors.fitted || legPart.mesh->positions.empty()) return;
  const Well w = wellOf(g, legPart, out.modelFromPart(leg));
  const std::string n = legPart.name;  // a copy: adding a door may move the parts
  if (!g.mirrored && std::fabs(w.pivot.x) < kCentreLine) {
    // A pair, each hinged on its own long edge of the well and meeting in the middle.
    float mid = (w.acrossMin + w.acrossMax) / 2;
    for (float hinge : {w.acrossMin, w.acrossMax}) {
      bool left = (w.pivot + w.across * hinge).x < 0;
      addDoor(n + "Door" + (left ? "_L" : "_R"), w, hinge, mid, g.doors.openAngle, skin, paint, coarse, out);
    }
    return;
  }
  // One door hinged on the well's forward long edge, hanging ahead of the leg when open.
  bool minForward = dot(w.across, Vec3::forward()) < 0;
  float hinge = minForward ? w.acrossMin : w.acrossMax, free = minForward ? w.acrossMax : w.acrossMin;
  bool sided = n.ends_with("_L") || n.ends_with("_R");
  std::string name = sided ? n.substr(0, n.size() - 2) + "Door" + n.substr(n.size() - 2) : n + "Door";
  addDoor(name, w, hinge, free, g.doors.openAngle, skin, paint, coarse, out);
}
