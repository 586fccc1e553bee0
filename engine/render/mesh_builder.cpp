/*
 * Builds boxes, spheres, cylinders, lofted bodies and wing panels as vertex and index lists. The
 * shapes place their vertices first and then hand triangles to addFacing(), which settles the
 * winding from an outward direction, so corner order matters little to the callers. Vertices are
 * shared where a surface should look smooth and duplicated where an edge should look crisp. Sizes
 * are clamped or skipped where they would give triangles without area.
 */
#include "engine/render/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

namespace ab {

namespace {

// Adds (a, b, c) so that its front faces `outward`.
void addFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
  // In the mesh's clockwise, left-handed convention this cross product points out of the front;
  // swapping two corners turns the triangle round.
  Vec3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (dot(n, outward) < 0) std::swap(b, c);
  m.addTriangle(a, b, c);
}

// A flat quad with its own vertices: crisp edges for boxes and panels.
void addFlatQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
                 const Color& col) {
  // The corners must lie in one plane and run round the outline, since a, b, c set the normal for
  // all four and the split is along a-c.
  Vec3 n = cross(b - a, c - a).normalized();
  if (dot(n, outward) < 0) n = -n;
  uint32_t ia = m.addVertex(a, n, col), ib = m.addVertex(b, n, col), ic = m.addVertex(c, n, col),
           id = m.addVertex(d, n, col);
  addFacing(m, ia, ib, ic, n);
  addFacing(m, ia, ic, id, n);
}

void addFlatTriangle(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward, const Color& col) {
  Vec3 n = cross(b - a, c - a).normalized();
  if (dot(n, outward) < 0) n = -n;
  // The argument calls may run in any order; that changes the numbering of the vertices but not
  // which way the triangle faces.
  addFacing(m, m.addVertex(a, n, col), m.addVertex(b, n, col), m.addVertex(c, n, col), n);
}

// A fan cap over a closed ring of points, facing `outward`.
void addCap(Mesh& m, const std::vector<Vec3>& ring, const Vec3& center, const Vec3& outward, const Color& col) {
  uint32_t c = m.addVertex(center, outward, col);
  uint32_t first = static_cast<uint32_t>(m.positions.size());
  // The rim gets its own vertices because its normals differ from those of the sides.
  for (const Vec3& p : ring) m.addVertex(p, outward, col);
  // The modulo closes the fan: with 16 points the last triangle joins point 15 to point 0, so the
  // ring must not repeat its first point.
  for (size_t i = 0; i < ring.size(); ++i)
    addFacing(m, c, first + uint32_t(i), first + uint32_t((i + 1) % ring.size()), outward);
}

}  // namespace

Mesh makeBox(const Vec3& size, const Color& color) {
  Mesh m;
  Vec3 h = size * 0.5f;
  // Signs of -1 and 1 pick one of the eight corners. Each face adds its own four vertices, 24 in
  // all, for flat shading.
  auto corner = [&](int sx, int sy, int sz) { return Vec3{sx * h.x, sy * h.y, sz * h.z}; };
  addFlatQuad(m, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), Vec3::right(), color);
  addFlatQuad(m, corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), Vec3::left(), color);
  addFlatQuad(m, corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), Vec3::up(), color);
  addFlatQuad(m, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), Vec3::down(), color);
  addFlatQuad(m, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), Vec3::forward(), color);
  addFlatQuad(m, corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), Vec3::back(), color);
  return m;
}

Mesh makeSphere(float radius, int segments, int rings, const Color& color) {
  segments = std::max(segments, kMinSegments);
  // With a single ring both pole tests below would skip their triangle and leave the sphere empty.
  rings = std::max(rings, 2);
  Mesh m;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * float(r) / float(rings);  // 0 at the top
    // One column more than segments: the last repeats the first, so the quads need no wrap-around.
    // 16 segments and 8 rings give 17 * 9 = 153 vertices.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * float(s) / float(segments);
      Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.addVertex(n * radius, n, color);
    }
  }
  const uint32_t row = uint32_t(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      // The sphere is centred on the origin, so the middle of the quad's diagonal also serves as
      // its outward direction.
      Vec3 out = (m.positions[a] + m.positions[d]) * 0.5f;
      // In the top ring a and b meet at the pole, in the bottom ring c and d do; the triangle
      // using both would have no area. 16 by 8 thus gives 224 triangles, not 256.
      if (r != 0) addFacing(m, a, b, d, out);
      if (r != rings - 1) addFacing(m, a, d, c, out);
    }
  return m;
}

Mesh makeCylinder(float baseRadius, float topRadius, float length, int segments, const Color& color,
                  CylinderEnds ends) {
  segments = std::max(segments, kMinSegments);
  Mesh m;
  std::vector<Vec3> base, top;
  // The side normal leans toward the narrow end by the cone's slope.
  float slope = (baseRadius - topRadius) / std::max(length, 1e-6f);
  for (int s = 0; s <= segments; ++s) {
    float theta = 2 * kPi * float(s) / float(segments);
    float c = std::cos(theta), sn = std::sin(theta);
    Vec3 n = Vec3{c, sn, slope}.normalized();
    m.addVertex({c * baseRadius, sn * baseRadius, 0}, n, color);
    m.addVertex({c * topRadius, sn * topRadius, length}, n, color);
    // The sides repeat the first column at the seam, but the cap rings must not, as addCap()
    // closes them itself.
    if (s < segments) {
      base.push_back({c * baseRadius, sn * baseRadius, 0});
      top.push_back({c * topRadius, sn * topRadius, length});
    }
  }
  for (int s = 0; s < segments; ++s) {
    // Vertices come in pairs, base at even and top at odd indices: a and b belong to this column,
    // c and d to the next.
    uint32_t a = uint32_t(2 * s), b = a + 1, c = a + 2, d = a + 3;
    Vec3 out = m.normals[a] + m.normals[c];
    addFacing(m, a, c, d, out);
    if (topRadius > 0) addFacing(m, a, d, b, out);  // a cone's tip needs only the first
  }
  if (baseRadius > 0) addCap(m, base, {0, 0, 0}, Vec3::back(), color);
  if (topRadius > 0 && ends == CylinderEnds::Both) addCap(m, top, {0, 0, length}, Vec3::forward(), color);
  return m;
}

Mesh makeLoft(const std::vector<LoftSection>& sections, int segments) {
  segments = std::max(segments, kMinSegments);
  Mesh m;
  if (sections.size() < 2) return m;
  std::vector<LoftSection> secs = sections;
  // addCap() and the strips below rely on ascending z. Sections at the same z keep the order they
  // were given in.
  std::stable_sort(secs.begin(), secs.end(), [](auto& a, auto& b) { return a.z < b.z; });
  const uint32_t row = uint32_t(segments);
  for (const LoftSection& sec : secs)
    for (int s = 0; s < segments; ++s) {
      float theta = 2 * kPi * float(s) / float(segments);
      m.addVertex({std::cos(theta) * sec.width * 0.5f, sec.centerY + std::sin(theta) * sec.height * 0.5f, sec.z},
                  Vec3{}, sec.color);
    }
  for (size_t i = 0; i + 1 < secs.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      // With 16 segments, i = 1 and s = 15 give a = 31, b = 16, c = 47, d = 32: b and d wrap to
      // the start of their rows.
      uint32_t a = uint32_t(i) * row + uint32_t(s), b = uint32_t(i) * row + uint32_t((s + 1) % segments);
      uint32_t c = a + row, d = b + row;
      float theta = 2 * kPi * (float(s) + 0.5f) / float(segments);
      Vec3 out{std::cos(theta), std::sin(theta), 0};
      addFacing(m, a, b, d, out);
      addFacing(m, a, d, c, out);
    }
  // Replaces the zero normals given above. The caps follow with vertices of their own, so their
  // rims stay crisp.
  m.recalculateNormals();
  auto ring = [&](const LoftSection& sec) {
    std::vector<Vec3> r;
    for (int s = 0; s < segments; ++s) {
      float theta = 2 * kPi * float(s) / float(segments);
      r.push_back({std::cos(theta) * sec.width * 0.5f, sec.centerY + std::sin(theta) * sec.height * 0.5f, sec.z});
    }
    return r;
  };
  const LoftSection& first = secs.front();
  const LoftSection& last = secs.back();
  // An end with no width or no height encloses no area and needs no cap.
  if (first.width > 0 && first.height > 0) addCap(m, ring(first), {0, first.centerY, first.z}, Vec3::back(), first.color);
  if (last.width > 0 && last.height > 0) addCap(m, ring(last), {0, last.centerY, last.z}, Vec3::forward(), last.color);
  return m;
}

WingPanelMesh makeWingPanel(const WingPanel& p) {
  // Sweep and lift are metres per metre of span: 35 degrees over 5 m sets the tip's leading edge
  // about 3.5 m back. A vertical panel ignores both left and dihedral.
  const float sweep = std::tan(p.sweepDeg * kDeg2Rad);
  const float lift = std::tan(p.dihedralDeg * kDeg2Rad);
  const float side = p.left ? -1.0f : 1.0f;
  // Span direction and the "thickness" direction of the panel.
  const Vec3 spanDir = p.vertical ? Vec3::up() : Vec3{side, 0, 0};
  const Vec3 thickDir = p.vertical ? Vec3::right() : Vec3::up();
  const Vec3 rise = p.vertical ? Vec3{} : Vec3::up() * (lift * p.span);

  struct Section {
    Vec3 le, te, top, bottom;
  };
  auto section = [&](const Vec3& le, float chord) {
    Vec3 te = le + Vec3::back() * chord;
    // The diamond profile is thickest 35% of the way back. A 4 m chord at thickness 0.08 reaches
    // 0.16 m to either side. Everything scales with the chord, so root and tip have the same shape
    // and the quads between them stay flat.
    Vec3 mid = le + Vec3::back() * (chord * 0.35f);
    float half = chord * p.thickness * 0.5f;
    return Section{le, te, mid + thickDir * half, mid - thickDir * half};
  };
  Section root = section({0, 0, 0}, p.rootChord);
  Section tip = section(spanDir * p.span + rise + Vec3::back() * (sweep * p.span), p.tipChord);

  WingPanelMesh out;
  Mesh& m = out.mesh;
  const Vec3 outTop = thickDir, outBottom = -thickDir;
  if (p.flat) {
    // Both faces use the same four corners but separate vertices, because their normals are
    // opposite.
    addFlatQuad(m, root.le, tip.le, tip.te, root.te, outTop, p.color);
    addFlatQuad(m, root.le, root.te, tip.te, tip.le, outBottom, p.color);
  } else {
    // The outward hints only need to lie on the correct side of each face; addFlatQuad() computes
    // the exact normal. Four sloping quads and four end triangles make the 12 triangles.
    addFlatQuad(m, root.le, tip.le, tip.top, root.top, outTop + Vec3::forward(), p.color);
    addFlatQuad(m, root.top, tip.top, tip.te, root.te, outTop + Vec3::back(), p.color);
    addFlatQuad(m, root.le, root.bottom, tip.bottom, tip.le, outBottom + Vec3::forward(), p.color);
    addFlatQuad(m, root.bottom, root.te, tip.te, tip.bottom, outBottom + Vec3::back(), p.color);
    addFlatTriangle(m, root.le, root.top, root.te, -spanDir, p.color);
    addFlatTriangle(m, root.le, root.te, root.bottom, -spanDir, p.color);
    addFlatTriangle(m, tip.le, tip.top, tip.te, spanDir, p.color);
    addFlatTriangle(m, tip.le, tip.te, tip.bottom, spanDir, p.color);
  }

  Vec3 rootHinge = root.le + Vec3::back() * (p.rootChord * p.hingeChord);
  // Each end uses its own chord, so the hinge follows both sweep and taper. With the defaults it
  // starts 1 m behind the root's leading edge and runs 5 m out and about 2.9 m back.
  Vec3 tipHinge = tip.le + Vec3::back() * (p.tipChord * p.hingeChord);
  out.pivot = rootHinge;
  out.hingeAxis = (tipHinge - rootHinge).normalized();
  // Moves the hinge's root point to the origin, so rotating the entity about hingeAxis turns the
  // surface on its hinge.
  for (Vec3& v : m.positions) v -= rootHinge;
  return out;
}

}  // namespace ab
