#include "game/fx/aircraft_model_builder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.hpp"
#include "game/fx/aircraft_model_gear_doors.hpp"

using ab::Color;
using ab::Mat4;
using ab::Mesh;
using ab::Quat;
using ab::Vec3;
using QenPSP::AnimType;

namespace {

constexpr float kRoundelChord = 0.28f;  // roundel radius as a share of the local chord
constexpr float kPaintLift = 0.012f;    // m above the skin, so markings never flicker
constexpr float kStrutRadius = 0.07f;   // m
constexpr float kCanopyTaper = 0.08f;   // share of the canopy's size at its ends
constexpr float kNozzleCoreStart = 0.15f;   // m in from the nozzle's mouth
constexpr float kNozzleCoreLength = 0.05f;  // m

Mesh transformed(const Mesh& m, const Mat4& t) {
  Mesh out;
  out.append(m, t);
  return out;
}

Mat4 moveTo(const Vec3& p) { return Mat4::trs(p, Quat::identity(), Vec3::one()); }

// A frame whose x axis is the hinge, so a deflection is a plain rotation about local x.
Quat hingeFrame(const Vec3& axis) {
  Vec3 x = axis.normalized();
  Vec3 z = ab::projectOnPlane(Vec3::forward(), x).normalized();
  if (z.sqrLength() == 0) z = ab::projectOnPlane(Vec3::back(), x).normalized();
  return Quat::lookRotation(z, cross(z, x));
}

// Which way +1 moves a surface. Right-side hinges point outboard, left-side ones inboard of the
// mirror, so the same angle already deflects the two sides oppositely: ailerons keep the sign,
// elevators and flaps flip it on the left so both sides move together.
float sideSign(AnimType type, bool left) {
  switch (type) {
    case AnimType::Pitch: return left ? -1.0f : 1.0f;    // trailing edge up: nose up
    case AnimType::Flaps: return left ? 1.0f : -1.0f;    // trailing edge down
    default: return 1.0f;                                // roll right, yaw left (rudder edge left)
  }
}

PartAnimation deflection(AnimType type, float angle, bool left) {
  float a = angle * sideSign(type, left);
  PartAnimation anim;
  anim.type = type;
  anim.maxAngle = {a, 0, 0};
  // Flaps run 0..1: they never go the other way.
  anim.minAngle = type == AnimType::Flaps ? Vec3{} : Vec3{-a, 0, 0};
  return anim;
}

// What one build holds: its segment count and the details worth their triangles at its size.
struct BuildLevel {
  int segments = kFullDetailSegments;
  bool canopy = true;
  bool markings = true;      // roundels and nozzle cores
  bool coarseDoors = false;  // gear doors of a few quads
  bool wholePanels = false;  // panels without their moving strips cut out (a model that never moves)
  float minPanelShare = 0;   // panels spanning less than this share of the body's length are left out
  bool nozzles = true;       // off where a nozzle is a fraction of a pixel past the body's outline
  float flatPanelBelow = 0;  // m: panels thinner than this are built as flat sheets
};

// A panel whose thickness covers less than this at the largest size its level is drawn at is a
// flat sheet there: only seen exactly edge-on could the two differ, by that fraction of a pixel.
constexpr float kFlatPanelPx = 0.25f;

// `level` for a model of `radius` m drawn at most `largestPx` px of radius.
BuildLevel withFlatPanels(BuildLevel level, float radius, float largestPx) {
  if (largestPx > 0) level.flatPanelBelow = kFlatPanelPx * radius / largestPx;
  return level;
}

constexpr BuildLevel kFullLevel{kFullDetailSegments, true, true, false};
constexpr BuildLevel kMidLevel{kMidDetailSegments, true, true, true};
constexpr BuildLevel kCoarseLevel{kLowDetailSegments, true, false, true};
// The merged level's far-moving parts, in the full tree's shape, and its airframe of whole panels.
constexpr BuildLevel kMergedPartsLevel{kMergedDetailSegments, true, false, true};
constexpr BuildLevel kMergedAirframeLevel{kMergedDetailSegments, true, false, true, true};
constexpr BuildLevel kLowLevel{kLowDetailSegments, true, false, true};
// A missile's fins are a pixel when the missile is five across; an aircraft's tail is not.
// Its nozzles lie within the body's outline or a few centimetres past it.
constexpr BuildLevel kSilhouetteLevel{kSilhouetteSegments, false, false, true, true, 0.12f, false};

class Builder {
 public:
  Builder(const AircraftModel& m, const AircraftPaint& paint, const BuildLevel& level)
      : m_(m), paint_(paint), segments_(level.segments), level_(level) {}

  AircraftVisual build(bool withGear) {
    addBody();
    float front = m_.fuselage.empty() ? 0 : m_.fuselage.front().z, back = front;
    for (const FuselageStation& s : m_.fuselage) front = std::max(front, s.z), back = std::min(back, s.z);
    for (const PanelSpec& p : m_.panels) {
      if (p.span < level_.minPanelShare * (front - back)) continue;
      addPanel(p, false);
      if (p.mirrored) addPanel(p, true);
    }
    if (withGear) {
      // Doors close flush with the skin as it stands at rest, surfaces neutral; a swing wing
      // leaves the skin under it, so no door is fitted to it.
      for (int i = 0; i < static_cast<int>(out_.parts.size()); ++i)
        if (!swingsInChain(i)) skin_.add(*out_.parts[i].mesh, out_.modelFromPart(i));
      for (const GearSpec& g : m_.gear) {
        addGear(g, false);
        if (g.mirrored) addGear(g, true);
      }
    }
    return std::move(out_);
  }

 private:
  bool swingsInChain(int i) const {
    for (; i >= 0; i = out_.parts[i].parent)
      if (out_.parts[i].animation && out_.parts[i].animation->type == AnimType::Wing) return true;
    return false;
  }

  int add(ModelPart p) {
    out_.parts.push_back(std::move(p));
    return static_cast<int>(out_.parts.size()) - 1;
  }

  void addBody() {
    ModelPart body;
    body.name = "Body";
    std::vector<ab::LoftSection> secs;
    for (const FuselageStation& s : m_.fuselage)
      secs.push_back({s.z, s.width, s.height, s.centerY, s.trim ? paint_.trim : paint_.base});
    *body.mesh = ab::makeLoft(secs, segments_);
    if (m_.hasCanopy && level_.canopy) {
      const CanopySpec& c = m_.canopy;
      std::vector<ab::LoftSection> glass = {
          {c.z, c.width * kCanopyTaper, c.height * kCanopyTaper, c.baseY, paint_.glass},
          {c.z + c.length * 0.3f, c.width, c.height * 1.8f, c.baseY, paint_.glass},
          {c.z + c.length * 0.7f, c.width * 0.95f, c.height * 2, c.baseY, paint_.glass},
          {c.z + c.length, c.width * kCanopyTaper, c.height * kCanopyTaper, c.baseY, paint_.glass}};
      body.mesh->append(ab::makeLoft(glass, segments_));
    }
    for (const IntakeSpec& in : m_.intakes)
      for (float sx : {1.0f, -1.0f}) {
        if (sx < 0 && !in.mirrored) break;
        std::vector<ab::LoftSection> duct = {
            {in.position.z - in.length, in.width * 0.6f, in.height * 0.6f, in.position.y, paint_.base},
            {in.position.z - 0.25f, in.width, in.height, in.position.y, paint_.base},
            {in.position.z, in.width, in.height, in.position.y, paint_.intake}};
        body.mesh->append(ab::makeLoft(duct, segments_), moveTo({in.position.x * sx, 0, 0}));
      }
    for (const NozzleSpec& n : level_.nozzles ? m_.nozzles : std::vector<NozzleSpec>{})
      for (float sx : {1.0f, -1.0f}) {
        if (sx < 0 && !n.mirrored) break;
        Mesh nozzle = ab::makeCylinder(n.radius, n.radius * 0.92f, n.length, segments_, paint_.metal);
        body.mesh->append(nozzle, moveTo({n.position.x * sx, n.position.y, n.position.z}));
        // A core short of the nozzle's mouth sits wholly inside the capped nozzle, where it never shows.
        if (!level_.markings || kNozzleCoreStart + kNozzleCoreLength <= n.length) continue;
        Mesh core = ab::makeCylinder(n.radius * 0.7f, n.radius * 0.7f, kNozzleCoreLength, segments_, paint_.intake);
        body.mesh->append(core, moveTo({n.position.x * sx, n.position.y, n.position.z + kNozzleCoreStart}));
      }
    add(std::move(body));
  }

  // Leading edge and chord of a panel at share t of its span, in the panel's root frame.
  struct Station {
    Vec3 le;
    float chord;
  };
  static Station station(const PanelSpec& p, float sx, float t) {
    float d = t * p.span;
    float back = d * std::tan(p.sweep * ab::kDeg2Rad);
    Vec3 le = p.vertical ? Vec3{0, d, -back} : Vec3{sx * d, d * std::tan(p.dihedral * ab::kDeg2Rad), -back};
    return {le, p.rootChord + (p.tipChord - p.rootChord) * t};
  }

  ab::WingPanel panelShape(const PanelSpec& p, bool left, float rootChord, float tipChord, float span, float sweepTan) const {
    ab::WingPanel w;
    w.rootChord = rootChord;
    w.tipChord = tipChord;
    w.span = span;
    w.sweepDeg = std::atan(sweepTan) * ab::kRad2Deg;
    w.dihedralDeg = p.dihedral;
    w.thickness = p.thickness;
    w.left = left;
    w.vertical = p.vertical;
    w.hingeChord = 0;
    w.color = p.trim ? paint_.trim : paint_.base;
    w.flat = std::max(rootChord, tipChord) * p.thickness < level_.flatPanelBelow;
    return w;
  }

  void addPanel(const PanelSpec& p, bool left) {
    const float sx = left ? -1.0f : 1.0f;
    const std::string side = p.mirrored ? (left ? "_L" : "_R") : "";
    const float sweepTan = std::tan(p.sweep * ab::kDeg2Rad);
    ModelPart panel;
    panel.name = p.name + side;
    panel.position = {p.root.x * sx, p.root.y, p.root.z};
    if (p.swingAngle != 0 && !p.vertical) {
      // Sweeping back turns a right wing's tip rearward: +y on the right, −y on the left.
      PartAnimation swing;
      swing.type = AnimType::Wing;
      swing.maxAngle = {0, p.swingAngle * sx, 0};
      panel.animation = swing;
    }

    if (p.allMoving) {
      ab::WingPanel w = panelShape(p, left, p.rootChord, p.tipChord, p.span, sweepTan);
      w.hingeChord = p.pivotChord;
      ab::WingPanelMesh shape = ab::makeWingPanel(w);
      Quat frame = hingeFrame(shape.hingeAxis);
      panel.position += shape.pivot;
      panel.rotation = frame;
      int hinge = add(std::move(panel));
      ModelPart moving;
      moving.name = "Surface";
      moving.parent = hinge;
      *moving.mesh = transformed(shape.mesh, Mat4::trs({}, frame.inverse(), Vec3::one()));
      moving.animation = deflection(p.allMovingType, p.allMovingAngle, left);
      add(std::move(moving));
      return;
    }

    const float k = p.surfaces.empty() || level_.wholePanels ? 0.0f : std::clamp(p.surfaceChord, 0.05f, 0.6f);
    ab::WingPanel fixed = panelShape(p, left, p.rootChord * (1 - k), p.tipChord * (1 - k), p.span, sweepTan);
    *panel.mesh = ab::makeWingPanel(fixed).mesh;
    addRoundels(p, sx, *panel.mesh);
    int panelIndex = add(std::move(panel));
    if (k <= 0) return;

    // The trailing strip: moving surfaces where cut, fixed strip in between.
    const float hingeTan = sweepTan + (1 - k) * (p.tipChord - p.rootChord) / p.span;
    auto strip = [&](float t0, float t1) {
      Station a = station(p, sx, t0), b = station(p, sx, t1);
      ab::WingPanel w = panelShape(p, left, a.chord * k, b.chord * k, (t1 - t0) * p.span, hingeTan);
      Vec3 hinge = a.le + Vec3::back() * (a.chord * (1 - k));
      return std::pair{ab::makeWingPanel(w), hinge};
    };
    std::vector<SurfaceCut> cuts = p.surfaces;
    std::sort(cuts.begin(), cuts.end(), [](const SurfaceCut& a, const SurfaceCut& b) { return a.start < b.start; });
    float covered = 0;
    for (const SurfaceCut& c : cuts) {
      float t0 = std::clamp(c.start, covered, 1.0f), t1 = std::clamp(c.end, t0, 1.0f);
      if (t0 > covered) {
        auto [gap, at] = strip(covered, t0);
        out_.parts[panelIndex].mesh->append(gap.mesh, moveTo(at));
      }
      if (t1 <= t0) continue;
      auto [surface, at] = strip(t0, t1);
      Quat frame = hingeFrame(surface.hingeAxis);
      ModelPart hinge;
      hinge.name = c.name + side;
      hinge.parent = panelIndex;
      hinge.position = at;
      hinge.rotation = frame;
      int h = add(std::move(hinge));
      ModelPart moving;
      moving.name = "Surface";
      moving.parent = h;
      *moving.mesh = transformed(surface.mesh, Mat4::trs({}, frame.inverse(), Vec3::one()));
      moving.animation = deflection(c.type, c.angle, left);
      add(std::move(moving));
      covered = t1;
    }
    if (covered < 1) {
      auto [gap, at] = strip(covered, 1);
      out_.parts[panelIndex].mesh->append(gap.mesh, moveTo(at));
    }
  }

  // Team roundels on the upper side of the main wing.
  void addRoundels(const PanelSpec& p, float sx, Mesh& mesh) const {
    if (p.vertical || p.name != "Wing" || !level_.markings) return;
    Station s = station(p, sx, m_.roundelSpan);
    float r = kRoundelChord * s.chord;
    Vec3 centre = s.le + Vec3{0, p.thickness * s.chord * 0.5f + kPaintLift, -0.4f * s.chord};
    // Flat discs: a painted marking has no sides to show.
    addDisc(mesh, centre, r, paint_.trim);
    addDisc(mesh, centre + Vec3{0, kPaintLift, 0}, r * 0.5f, paint_.base);
  }

  // A disc facing up, as a fan round its centre.
  void addDisc(Mesh& mesh, const Vec3& centre, float r, const Color& c) const {
    const uint32_t mid = mesh.addVertex(centre, Vec3::up(), c);
    const uint32_t first = static_cast<uint32_t>(mesh.vertexCount());
    for (int s = 0; s < segments_; ++s) {
      const float a = 2 * ab::kPi * float(s) / float(segments_);
      mesh.addVertex(centre + Vec3{std::cos(a) * r, 0, std::sin(a) * r}, Vec3::up(), c);
    }
    // Front faces up, the way the mesh builders wind them.
    for (int s = 0; s < segments_; ++s) {
      const uint32_t a = first + uint32_t(s), b = first + uint32_t((s + 1) % segments_);
      mesh.addTriangle(mid, b, a);
    }
  }

  void addGear(const GearSpec& g, bool left) {
    const float sx = left ? -1.0f : 1.0f;
    ModelPart leg;
    leg.name = g.name + (g.mirrored ? (left ? "_L" : "_R") : "");
    leg.position = {g.axle.x * sx, g.axle.y + g.strut, g.axle.z};
    Vec3 folded = left ? Vec3{g.retracted.x, -g.retracted.y, -g.retracted.z} : g.retracted;
    leg.rotation = Quat::euler(folded);
    PartAnimation anim;
    anim.type = AnimType::Gear;
    anim.minAngle = folded;
    anim.zeroAngle = folded;  // 0 is gear up
    anim.maxAngle = {};       // 1 is gear down: the leg hangs straight
    leg.animation = anim;
    Quat down = Quat::euler(90, 0, 0);    // a cylinder's +z pointing down
    Quat across = Quat::euler(0, 90, 0);  // a cylinder's +z pointing right
    // The strut's lower end stops at the wheel's hub: inside a wheel wider than the strut it needs no cap.
    const bool buried = g.wheelWidth >= 2 * kStrutRadius && g.wheelRadius >= kStrutRadius;
    leg.mesh->append(ab::makeCylinder(kStrutRadius, kStrutRadius, g.strut, segments_, paint_.gear,
                                      buried ? ab::CylinderEnds::BaseOnly : ab::CylinderEnds::Both),
                    Mat4::trs({}, down, Vec3::one()));
    leg.mesh->append(ab::makeCylinder(g.wheelRadius, g.wheelRadius, g.wheelWidth, segments_, paint_.tyre),
                    Mat4::trs({-g.wheelWidth / 2, -g.strut, 0}, across, Vec3::one()));
    int legIndex = add(std::move(leg));
    addGearDoors(g, legIndex, skin_, paint_, level_.coarseDoors, out_);
  }

  const AircraftModel& m_;
  const AircraftPaint& paint_;
  int segments_;
  BuildLevel level_;
  AircraftVisual out_;
  DoorSkin skin_;
};

}  // namespace

int AircraftVisual::find(const std::string& name) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

Mat4 AircraftVisual::modelFromPart(int index) const {
  Mat4 m = Mat4::identity();
  for (int i = index; i >= 0; i = parts[i].parent) m = Mat4::trs(parts[i].position, parts[i].rotation, Vec3::one()) * m;
  return m;
}

namespace {

// Every part at rest in the model's frame, as one mesh.
Mesh merged(const AircraftVisual& v) {
  Mesh whole;
  for (size_t i = 0; i < v.parts.size(); ++i) whole.append(*v.parts[i].mesh, v.modelFromPart(static_cast<int>(i)));
  return whole;
}

float boundingRadius(const Mesh& m) { return m.bounds().size().length() * 0.5f; }

// The model's radius on screen (px) at which its width (the middle of its three extents)
// covers `widthPx`; 0 for a model with no width.
float screenRadiusAtWidth(const Mesh& m, float widthPx) {
  Vec3 size = m.bounds().size();
  float e[3] = {size.x, size.y, size.z};
  std::sort(e, e + 3);
  return e[1] > 0 ? widthPx * boundingRadius(m) / e[1] : 0;
}

// Gives each part of `full` the same part of `coarse` as a level; builds at any segment count
// yield the same parts in the same order.
void addLevel(AircraftVisual& full, const AircraftVisual& coarse, float belowPx) {
  if (coarse.parts.size() != full.parts.size()) return;
  for (size_t i = 0; i < full.parts.size(); ++i)
    if (full.parts[i].name == coarse.parts[i].name && full.parts[i].mesh->vertexCount() > 0)
      full.parts[i].lods.push_back({coarse.parts[i].mesh, belowPx});
}

// Whether part `i` or a part it hangs from turns far enough to show at any size: a gear leg or
// door, a swing wing.
bool movesFar(const AircraftVisual& v, int i) {
  for (; i >= 0; i = v.parts[i].parent) {
    const auto& a = v.parts[i].animation;
    if (a && (a->type == AnimType::Gear || a->type == AnimType::Wing)) return true;
  }
  return false;
}

bool isGearDoor(const AircraftVisual& v, int i) {
  const auto& a = v.parts[i].animation;
  return a && a->type == AnimType::Gear && v.parts[i].name == kGearDoorPartName;
}

// Gives `full` the level below `belowPx` where the body part draws the airframe of `whole` (all
// parts at rest, panels uncut) as one mesh, the parts merged into it draw nothing, and the gear
// legs and swing wings draw their mesh of `parts` (built in the full tree's shape). Gear doors are
// left out: a few pixels at this size, and the skin under them is whole.
void addMergedLevel(AircraftVisual& full, const AircraftVisual& parts, const AircraftVisual& whole, float belowPx) {
  if (parts.parts.size() != full.parts.size() || full.parts.empty() || whole.parts.empty()) return;
  auto airframe = std::make_shared<Mesh>();
  const Mat4 bodyFromModel = whole.modelFromPart(0).inverse();
  for (int i = 0; i < static_cast<int>(whole.parts.size()); ++i)
    if (!movesFar(whole, i)) airframe->append(*whole.parts[i].mesh, bodyFromModel * whole.modelFromPart(i));
  for (int i = 0; i < static_cast<int>(full.parts.size()); ++i) {
    ModelPart& p = full.parts[i];
    if (p.mesh->vertexCount() == 0 || p.name != parts.parts[i].name) continue;
    ab::MeshPtr mesh;
    if (i == 0) mesh = airframe;
    else if (movesFar(parts, i) && !isGearDoor(parts, i)) mesh = parts.parts[i].mesh;
    p.lods.push_back({mesh, belowPx});
  }
}

// The far levels of the low-detail model, for a model still near enough for its full tree (a
// store on a pylon is small long before it is far): the silhouette on the body, everything else
// hidden; then nothing once its width is under a pixel. The silhouette waits for a smaller size
// here than on the low-detail model, and not for a slim store's width: seen from behind, the fins
// it drops are what shows.
// The screen radius (px) below which the low-detail mesh `low` gives way to its silhouette.
float silhouetteBelowPx(const Mesh& low) {
  return std::max(kSilhouetteBelowPx, screenRadiusAtWidth(low, kSilhouetteWidthPx));
}

// The silhouette of a model whose low-detail mesh is `low`; the same for both trees, thin panels
// flat for the largest size it is drawn at.
ab::MeshPtr silhouetteMesh(const AircraftModel& model, const AircraftPaint& paint, const Mesh& low) {
  const BuildLevel level = withFlatPanels(kSilhouetteLevel, boundingRadius(low), silhouetteBelowPx(low));
  return std::make_shared<Mesh>(merged(Builder(model, paint, level).build(false)));
}

void addFarLevels(AircraftVisual& full, const AircraftModel& model, const AircraftPaint& paint) {
  if (full.parts.empty()) return;
  const Mesh low = merged(Builder(model, paint, kLowLevel).build(false));
  const float silhouettePx = kTreeSilhouetteBelowPx;
  auto silhouette = silhouetteMesh(model, paint, low);
  for (size_t i = 0; i < full.parts.size(); ++i)
    if (full.parts[i].mesh->vertexCount() > 0) full.parts[i].lods.push_back({i == 0 ? silhouette : nullptr, silhouettePx});
  const float vanish = screenRadiusAtWidth(low, kVanishWidthPx);
  if (vanish > 0 && vanish < silhouettePx) full.parts[0].lods.push_back({nullptr, vanish});
}

}  // namespace

AircraftVisual buildAircraftVisual(const AircraftModel& model, const AircraftPaint& paint, ModelDetail detail) {
  if (detail == ModelDetail::Full) {
    AircraftVisual full = Builder(model, paint, kFullLevel).build(true);
    full.radius = boundingRadius(merged(full));
    addLevel(full, Builder(model, paint, kMidLevel).build(true), kMidDetailBelowPx);
    addLevel(full, Builder(model, paint, kCoarseLevel).build(true), kCoarseDetailBelowPx);
    addMergedLevel(full, Builder(model, paint, kMergedPartsLevel).build(true),
                   Builder(model, paint, withFlatPanels(kMergedAirframeLevel, full.radius, kMergedDetailBelowPx)).build(false),
                   kMergedDetailBelowPx);
    addFarLevels(full, model, paint);
    return full;
  }
  // Far away nothing moves visibly: one mesh, surfaces neutral, gear left out.
  ModelPart whole;
  whole.name = "Body";
  *whole.mesh = merged(Builder(model, paint, kLowLevel).build(false));
  const float silhouette = silhouetteBelowPx(*whole.mesh);
  whole.lods.push_back({silhouetteMesh(model, paint, *whole.mesh), silhouette});
  const float vanish = screenRadiusAtWidth(*whole.mesh, kVanishWidthPx);
  if (vanish > 0 && vanish < silhouette) whole.lods.push_back({nullptr, vanish});
  AircraftVisual out;
  out.radius = boundingRadius(*whole.mesh);
  out.parts.push_back(std::move(whole));
  return out;
}
