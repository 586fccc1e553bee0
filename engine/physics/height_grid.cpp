#include "engine/physics/height_grid.hpp"

#include <algorithm>
#include <cmath>

namespace ab {

namespace {

constexpr int kFan = 4;             // child blocks per side of a block
constexpr float kBlockSlack = 0.01f;  // m: float rounding on the block tests never drops a touch

// Triangle tests in double: map-sized coordinates leave a float centimetres short.
struct D3 {
  double x = 0, y = 0, z = 0;
  D3() = default;
  D3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit D3(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}
  D3 operator+(const D3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  D3 operator-(const D3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  D3 operator*(double s) const { return {x * s, y * s, z * s}; }
  Vec3 f() const { return {float(x), float(y), float(z)}; }
};
double dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(const D3& a, const D3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Whether q, on the plane of the triangle with unit normal n, lies inside it (edges included).
bool inside(const D3 v[3], const D3& n, const D3& q) {
  for (int k = 0; k < 3; ++k) {
    const D3& p = v[k];
    const D3 e = v[(k + 1) % 3] - p;
    if (dot(cross(e, q - p), n) < -1e-9 * dot(e, e)) return false;
  }
  return true;
}

struct TriangleHit {
  double t = 2;  // along the query; above 1: none
  D3 point, normal;
};

// The sphere of radius r moving a → a + d against one triangle. `starts` is set when it already
// touches the triangle at a.
TriangleHit sweepTriangle(const D3& a, const D3& d, double r, const D3 v[3], bool& starts) {
  TriangleHit h;
  starts = false;
  D3 n = cross(v[1] - v[0], v[2] - v[0]);
  const double len = std::sqrt(dot(n, n));
  if (len == 0) return h;
  n = n * (1 / len);
  const double dist0 = dot(n, a - v[0]), dd = dot(n, d);
  if (std::fabs(dist0) < r) {
    if (inside(v, n, a - n * dist0)) {
      starts = true;
      return h;
    }
  } else if (dist0 * dd < 0) {
    const double side = dist0 > 0 ? 1 : -1;
    const double t = (side * r - dist0) / dd;
    const D3 q = a + d * t - n * (side * r);
    // Touching the face inside the triangle comes before any edge or corner.
    if (t <= 1 && inside(v, n, q)) {
      h.t = std::max(0.0, t);
      h.point = q;
      h.normal = n * side;
      return h;
    }
  }
  if (r <= 0) return h;
  const double r2 = r * r;
  for (int k = 0; k < 3; ++k) {  // edges: the centre meets a cylinder of radius r around each
    const D3& p = v[k];
    const D3 e = v[(k + 1) % 3] - p, m = a - p;
    const double ee = dot(e, e), md = dot(m, e), de = dot(d, e);
    const double A = dot(d, d) * ee - de * de, B = dot(m, d) * ee - md * de, C = dot(m, m) * ee - md * md - r2 * ee;
    if (C < 0) {
      const double s = md / ee;
      if (s >= 0 && s <= 1) {
        starts = true;
        return h;
      }
      continue;
    }
    if (A <= 0) continue;
    const double disc = B * B - A * C;
    if (disc < 0) continue;
    const double t = (-B - std::sqrt(disc)) / A;
    if (t < 0 || t >= h.t || t > 1) continue;
    const double s = (md + t * de) / ee;
    if (s < 0 || s > 1) continue;
    h.t = t;
    h.point = p + e * s;
    h.normal = (a + d * t - h.point) * (1 / r);
  }
  const double dd2 = dot(d, d);
  for (int k = 0; k < 3; ++k) {  // corners: the centre meets a sphere of radius r around each
    const D3 m = a - v[k];
    const double B = dot(m, d), C = dot(m, m) - r2;
    if (C < 0) {
      starts = true;
      return TriangleHit{};
    }
    const double disc = B * B - dd2 * C;
    if (dd2 <= 0 || disc < 0) continue;
    const double t = (-B - std::sqrt(disc)) / dd2;
    if (t < 0 || t >= h.t || t > 1) continue;
    h.t = t;
    h.point = v[k];
    h.normal = m * (1 / r) + d * (t / r);
  }
  return h;
}

}  // namespace

struct HeightGrid::Query {
  Vec3 a, d;  // in the grid's frame, from its origin
  Vec3 lo, hi;  // box of the centre's path
  float radius = 0;
  float best = 2;
  bool hit = false;
  Vec3 point, normal;
};

HeightGrid::HeightGrid(int columns, int rows, float cellX, float cellZ, float scaleY, const std::vector<float>& heights,
                       const Vec3& origin)
    : columns_(columns), rows_(rows), cellX_(cellX), cellZ_(cellZ), scaleY_(scaleY), origin_(origin), heights_(heights) {
  if (columns_ < 2 || rows_ < 2 || heights_.size() != size_t(columns_) * size_t(rows_)) {
    columns_ = rows_ = 0;
    return;
  }
  Level cells;
  cells.nx = columns_ - 1;
  cells.nz = rows_ - 1;
  cells.top.resize(size_t(cells.nx) * size_t(cells.nz));
  for (int j = 0; j < cells.nz; ++j)
    for (int i = 0; i < cells.nx; ++i)
      cells.top[size_t(j) * size_t(cells.nx) + size_t(i)] =
          std::max({vertex(i, j).y, vertex(i + 1, j).y, vertex(i, j + 1).y, vertex(i + 1, j + 1).y});
  levels_.push_back(std::move(cells));
  while (levels_.back().nx > 1 || levels_.back().nz > 1) {
    const Level& below = levels_.back();
    Level up;
    up.cells = below.cells * kFan;
    up.nx = (below.nx + kFan - 1) / kFan;
    up.nz = (below.nz + kFan - 1) / kFan;
    up.top.assign(size_t(up.nx) * size_t(up.nz), -INFINITY);
    for (int j = 0; j < below.nz; ++j)
      for (int i = 0; i < below.nx; ++i) {
        float& t = up.top[size_t(j / kFan) * size_t(up.nx) + size_t(i / kFan)];
        t = std::max(t, below.top[size_t(j) * size_t(below.nx) + size_t(i)]);
      }
    levels_.push_back(std::move(up));
  }
}

Vec3 HeightGrid::vertex(int i, int j) const { return {float(i) * cellX_, sample(i, j) * scaleY_, float(j) * cellZ_}; }

namespace {

// The part [t0, t1] of the query whose centre passes within `grow` of the box [lo, hi] on x and z.
bool clip2d(const Vec3& a, const Vec3& d, float xlo, float xhi, float zlo, float zhi, float grow, float& t0,
            float& t1) {
  t0 = 0;
  t1 = 1;
  const float lo[2] = {xlo - grow, zlo - grow}, hi[2] = {xhi + grow, zhi + grow};
  const float p[2] = {a.x, a.z}, v[2] = {d.x, d.z};
  for (int k = 0; k < 2; ++k) {
    if (v[k] == 0) {
      if (p[k] < lo[k] || p[k] > hi[k]) return false;
      continue;
    }
    float e = (lo[k] - p[k]) / v[k], x = (hi[k] - p[k]) / v[k];
    if (e > x) std::swap(e, x);
    t0 = std::max(t0, e);
    t1 = std::min(t1, x);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void HeightGrid::visit(Query& q, int level, int bx, int bz) const {
  if (level == 0) {
    testCell(q, bx, bz);
    return;
  }
  const Level& below = levels_[size_t(level) - 1];
  struct Child {
    float t0;
    int x, z;
  };
  Child kids[kFan * kFan];
  int n = 0;
  // Only the children under the query's own box within this block.
  int x0 = bx * kFan, z0 = bz * kFan;
  int x1 = std::min(below.nx, x0 + kFan), z1 = std::min(below.nz, z0 + kFan);
  const float spanX = float(below.cells) * cellX_, spanZ = float(below.cells) * cellZ_;
  x0 = std::max(x0, int(std::floor((q.lo.x - q.radius) / spanX)));
  x1 = std::min(x1, int(std::floor((q.hi.x + q.radius) / spanX)) + 1);
  z0 = std::max(z0, int(std::floor((q.lo.z - q.radius) / spanZ)));
  z1 = std::min(z1, int(std::floor((q.hi.z + q.radius) / spanZ)) + 1);
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x) {
      const float xlo = float(x * below.cells) * cellX_, xhi = float(std::min((x + 1) * below.cells, columns_ - 1)) * cellX_;
      const float zlo = float(z * below.cells) * cellZ_, zhi = float(std::min((z + 1) * below.cells, rows_ - 1)) * cellZ_;
      float t0, t1;
      if (!clip2d(q.a, q.d, xlo, xhi, zlo, zhi, q.radius, t0, t1) || t0 > q.best) continue;
      const float lowest = q.a.y + q.d.y * (q.d.y > 0 ? t0 : t1) - q.radius;
      if (lowest > below.top[size_t(z) * size_t(below.nx) + size_t(x)] + kBlockSlack) continue;
      Child c{t0, x, z};
      int k = n++;
      for (; k > 0 && kids[k - 1].t0 > t0; --k) kids[k] = kids[k - 1];
      kids[k] = c;
    }
  for (int k = 0; k < n; ++k) {
    if (kids[k].t0 > q.best) break;  // nothing in there can come before what was found
    visit(q, level - 1, kids[k].x, kids[k].z);
  }
}

void HeightGrid::testCell(Query& q, int i, int j) const {
  const D3 c00(vertex(i, j)), c10(vertex(i + 1, j)), c01(vertex(i, j + 1)), c11(vertex(i + 1, j + 1));
  const D3 tris[2][3] = {{c00, c01, c10}, {c10, c01, c11}};
  const D3 a(q.a), d(q.d);
  for (const auto& tri : tris) {
    bool starts = false;
    const TriangleHit h = sweepTriangle(a, d, q.radius, tri, starts);
    if (starts || h.t > 1 || h.t >= q.best) continue;
    q.best = float(h.t);
    q.hit = true;
    q.point = h.point.f();
    q.normal = h.normal.f();
  }
}

bool HeightGrid::sweepSphere(const Vec3& from, const Vec3& to, float radius, Hit& out) const {
  if (levels_.empty() || !(radius >= 0)) return false;
  Query q;
  q.a = from - origin_;
  q.d = to - from;
  q.radius = radius;
  const Vec3 b = q.a + q.d;
  q.lo = {std::min(q.a.x, b.x), std::min(q.a.y, b.y), std::min(q.a.z, b.z)};
  q.hi = {std::max(q.a.x, b.x), std::max(q.a.y, b.y), std::max(q.a.z, b.z)};
  // Start from the smallest block that holds the whole path: a wheel's ray needs one or two cells.
  int level = int(levels_.size()) - 1, bx = 0, bz = 0;
  for (int l = 0; l + 1 < int(levels_.size()); ++l) {
    const float spanX = float(levels_[size_t(l)].cells) * cellX_, spanZ = float(levels_[size_t(l)].cells) * cellZ_;
    const int x0 = int(std::floor((q.lo.x - radius) / spanX)), x1 = int(std::floor((q.hi.x + radius) / spanX));
    const int z0 = int(std::floor((q.lo.z - radius) / spanZ)), z1 = int(std::floor((q.hi.z + radius) / spanZ));
    if (x0 == x1 && z0 == z1) {
      if (x0 < 0 || z0 < 0 || x0 >= levels_[size_t(l)].nx || z0 >= levels_[size_t(l)].nz) break;  // off the grid's edge
      level = l, bx = x0, bz = z0;
      break;
    }
  }
  const Level& start = levels_[size_t(level)];
  const float cells = float(start.cells);
  float t0, t1;
  const float xlo = float(bx) * cells * cellX_, zlo = float(bz) * cells * cellZ_;
  const float xhi = std::min(float(bx + 1) * cells, float(columns_ - 1)) * cellX_;
  const float zhi = std::min(float(bz + 1) * cells, float(rows_ - 1)) * cellZ_;
  if (!clip2d(q.a, q.d, xlo, xhi, zlo, zhi, radius, t0, t1)) return false;
  if (q.a.y + q.d.y * (q.d.y > 0 ? t0 : t1) - radius > start.top[size_t(bz) * size_t(start.nx) + size_t(bx)] + kBlockSlack)
    return false;
  visit(q, level, bx, bz);
  if (!q.hit) return false;
  out.fraction = q.best;
  out.point = q.point + origin_;
  const float len = q.normal.length();
  out.normal = len > 0 ? q.normal / len : Vec3{0, 1, 0};
  return true;
}

float HeightGrid::highestUnder(const Vec3& lo, const Vec3& hi) const {
  if (levels_.empty()) return -INFINITY;
  const Level& cells = levels_.front();
  // Cells whose sides touch the box count, as does the next cell round when a side is on a line.
  auto index = [](float v, float size, int count) {
    const float f = std::floor(v / size);
    return f < 0 ? 0 : (f >= float(count - 1) ? count - 1 : int(f));
  };
  const Vec3 a = lo - origin_, b = hi - origin_;
  int x0 = std::max(0, index(a.x, cellX_, cells.nx) - 1), x1 = std::min(cells.nx - 1, index(b.x, cellX_, cells.nx) + 1);
  int z0 = std::max(0, index(a.z, cellZ_, cells.nz) - 1), z1 = std::min(cells.nz - 1, index(b.z, cellZ_, cells.nz) + 1);
  // The first level where the box covers at most two blocks each way.
  size_t level = 0;
  while (level + 1 < levels_.size() && (x1 - x0 > 1 || z1 - z0 > 1)) {
    x0 /= kFan, x1 /= kFan, z0 /= kFan, z1 /= kFan;
    ++level;
  }
  const Level& l = levels_[level];
  float top = -INFINITY;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) top = std::max(top, l.top[size_t(z) * size_t(l.nx) + size_t(x)]);
  return top + origin_.y;
}

bool HeightGrid::raycast(const Vec3& from, const Vec3& to, Hit& out) const { return sweepSphere(from, to, 0, out); }

}  // namespace ab
