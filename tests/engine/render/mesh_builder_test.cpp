#include "engine/render/mesh_builder.hpp"

#include <gtest/gtest.h>

namespace ab {
namespace {

// Every triangle's front (clockwise, left-handed) faces away from `inside`, and its vertex
// normals agree with it: culling and lighting both depend on this.
void expectOutwardFacing(const Mesh& m, const Vec3& inside, const char* what) {
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3& a = m.positions[m.indices[t]];
    const Vec3& b = m.positions[m.indices[t + 1]];
    const Vec3& c = m.positions[m.indices[t + 2]];
    Vec3 n = cross(b - a, c - a);
    if (n.length() < 1e-6f) continue;  // degenerate slivers at poles and tips
    Vec3 centre = (a + b + c) / 3;
    EXPECT_GT(dot(n, centre - inside), 0) << what << " triangle " << t / 3;
    EXPECT_GT(dot(m.normals[m.indices[t]], n), 0) << what << " normal of triangle " << t / 3;
  }
}

TEST(MeshBuilder, ClosedShapesFaceOutwardWithTheirSize) {
  Mesh box = makeBox({2, 4, 6});
  expectOutwardFacing(box, {}, "box");
  EXPECT_EQ(box.bounds().size(), Vec3(2, 4, 6));

  Mesh sphere = makeSphere(3, 12, 6);
  expectOutwardFacing(sphere, {}, "sphere");
  EXPECT_NEAR(sphere.bounds().max.y, 3, 1e-4);

  Mesh cone = makeCylinder(2, 0, 5, 8);
  expectOutwardFacing(cone, {0, 0, 1}, "cone");
  EXPECT_NEAR(cone.bounds().max.z, 5, 1e-5);
  EXPECT_NEAR(cone.bounds().min.z, 0, 1e-5);
}

TEST(MeshBuilder, LoftSpansItsSectionsAndIsClosed) {
  std::vector<LoftSection> body = {{-5, 1, 1.2f}, {0, 2, 2.4f, 0.3f}, {6, 0.2f, 0.2f}};
  Mesh m = makeLoft(body, 12);
  Bounds b = m.bounds();
  EXPECT_NEAR(b.min.z, -5, 1e-5);
  EXPECT_NEAR(b.max.z, 6, 1e-5);
  EXPECT_NEAR(b.max.x, 1, 1e-4);                // half the widest section
  EXPECT_NEAR(b.max.y, 0.3f + 1.2f, 1e-4);      // raised centre plus half height
  expectOutwardFacing(m, {0, 0.1f, 0}, "loft");
  // Sections given out of order build the same body.
  Mesh shuffled = makeLoft({body[2], body[0], body[1]}, 12);
  EXPECT_EQ(shuffled.bounds().min, b.min);
  EXPECT_EQ(shuffled.bounds().max, b.max);
}

TEST(MeshBuilder, WingPanelTurnsAboutItsHinge) {
  WingPanel p;
  p.rootChord = 4;
  p.tipChord = 2;
  p.span = 6;
  p.sweepDeg = 45;
  p.hingeChord = 0.5f;
  WingPanelMesh w = makeWingPanel(p);
  // The hinge at half the root chord, behind the leading edge.
  EXPECT_NEAR(w.pivot.z, -2, 1e-5);
  EXPECT_NEAR(w.pivot.x, 0, 1e-5);
  // From root hinge (0,0,-2) to tip hinge (6,0,-6-1).
  Vec3 expectedAxis = Vec3{6, 0, -5}.normalized();
  EXPECT_NEAR(distance(w.hingeAxis, expectedAxis), 0, 1e-5);
  // Turning the mesh about the hinge leaves points on the hinge line in place.
  Quat turn = Quat::angleAxis(30, w.hingeAxis);
  Vec3 onHinge = w.hingeAxis * 3;
  EXPECT_NEAR(distance(turn * onHinge, onHinge), 0, 1e-5);
  // Mesh vertices are relative to the pivot: the root leading edge sits at -pivot.
  Bounds b = w.mesh.bounds();
  EXPECT_NEAR(b.max.z, -w.pivot.z, 1e-5);
  EXPECT_NEAR(b.max.x - b.min.x, 6, 1e-4);

  p.left = true;
  EXPECT_LT(makeWingPanel(p).mesh.bounds().min.x, -5.9f);
  p.left = false;
  p.vertical = true;
  WingPanelMesh fin = makeWingPanel(p);
  EXPECT_NEAR(fin.mesh.bounds().max.y - fin.mesh.bounds().min.y, 6, 1e-4);
}

// A flat panel keeps the planform and the hinge, with no thickness, and shows a face from
// either side; a cylinder's buried end is left open.
TEST(MeshBuilder, FlatPanelsAndOpenEndsKeepTheOutline) {
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical);
    WingPanel p;
    p.dihedralDeg = 10;
    p.vertical = vertical;
    WingPanelMesh thick = makeWingPanel(p);
    p.flat = true;
    WingPanelMesh flat = makeWingPanel(p);
    EXPECT_EQ(flat.mesh.triangleCount(), 4u);
    EXPECT_NEAR(distance(flat.pivot, thick.pivot), 0, 1e-5);
    const Bounds t = thick.mesh.bounds(), f = flat.mesh.bounds();
    const int across = vertical ? 0 : 1;  // the thickness direction
    for (int i = 0; i < 3; ++i) {
      if (i == across) continue;
      EXPECT_NEAR(f.min[i], t.min[i], 1e-4) << i;
      EXPECT_NEAR(f.max[i], t.max[i], 1e-4) << i;
    }
    // One face toward each side of the sheet.
    const Vec3 side = vertical ? Vec3::right() : Vec3::up();
    int up = 0, down = 0;
    for (size_t k = 0; k < flat.mesh.indices.size(); k += 3) {
      const Vec3 &a = flat.mesh.positions[flat.mesh.indices[k]], &b = flat.mesh.positions[flat.mesh.indices[k + 1]],
                 &c = flat.mesh.positions[flat.mesh.indices[k + 2]];
      (dot(cross(b - a, c - a), side) > 0 ? up : down) += 1;
    }
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 2);
  }
  const Mesh closed = makeCylinder(1, 1, 2, 8), open = makeCylinder(1, 1, 2, 8, {}, CylinderEnds::BaseOnly);
  EXPECT_EQ(closed.triangleCount() - open.triangleCount(), 8u);
  for (size_t i = 0; i < open.vertexCount(); ++i) EXPECT_LT(open.normals[i].z, 0.99f) << "no face looks out of the open end";
  EXPECT_EQ(open.bounds().max, closed.bounds().max);
}

TEST(Mesh, AppendMovesVerticesAndKeepsIndicesValid) {
  Mesh a = makeBox({1, 1, 1});
  const size_t before = a.vertexCount();
  const uint64_t rev = a.revision;
  a.append(makeBox({1, 1, 1}), Mat4::trs({10, 0, 0}, Quat::identity(), Vec3::one()));
  EXPECT_EQ(a.vertexCount(), before * 2);
  EXPECT_NEAR(a.bounds().max.x, 10.5f, 1e-5);
  for (uint32_t i : a.indices) EXPECT_LT(i, a.vertexCount());
  EXPECT_NE(a.revision, rev) << "the GPU copy must be refreshed";
}

}  // namespace
}  // namespace ab
