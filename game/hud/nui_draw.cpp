// Draws the HUD's picture into the screen-space overlay, sized by the window height.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/overlay.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/info_bar.hpp"
#include "game/hud/hud_layout.hpp"
#include "game/hud/mini_map.hpp"
#include "game/hud/nui.hpp"
#include "game/hud/text_keys.hpp"

namespace {

// Radians per degree; the picture and the layout code below work in degrees.
constexpr float kDeg = 0.017453293f;
constexpr ab::Color kOutline{0, 0, 0, 0.55f};
// Thinner lines than this lose their colour to the smoothing and the outline in a small window.
constexpr float kMinLinePx = 1.5f;
// How far past the screen's edges (H) a label's unit may be while part of its name still shows.
constexpr ab::Vec2 kLabelMargin{0.3f, 0.1f};

namespace keys = hud::text_keys;

// With y pointing up, a positive angle turns counter-clockwise: (1, 0) by 90 degrees becomes (0,
// 1).
ab::Vec2 rotate(ab::Vec2 v, float deg) {
  const float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Lines and text with a dark outline, so the green reads over sky, cloud and snow alike.
struct Pen {
  // Both references are borrowed from the UI system, so a Pen is meant to live no longer than one
  // draw call.
  ab::Overlay& o;
  const ab::UiSystem& ui;
  float h;  // window height, px
  float w;  // window width, px
  // Already scaled to the window and raised to the minimum width, so the k factors below multiply
  // the final width.
  float px; // line width, px
  float font, small;

  // The helpers pass the dark outline along; code that goes to the overlay directly passes none,
  // which suits panels that already have a shaded background.
  void line(ab::Vec2 a, ab::Vec2 b, ab::Color c, float k = 1) const { o.line(a, b, c, px * k, kOutline); }
  void circle(ab::Vec2 at, float r, ab::Color c, float k = 1) const { o.circle(at, r, c, px * k, kOutline); }
  // The size is the full side of the square, whereas the circle and diamond take the distance from
  // the centre.
  void box(ab::Vec2 at, float size, ab::Color c) const {
    const ab::Vec2 d{size / 2, size / 2};
    o.rect(at - d, at + d, c, px, kOutline);
  }
  void diamond(ab::Vec2 at, float r, ab::Color c) const {
    const ab::Vec2 n{at.x, at.y + r}, e{at.x + r, at.y}, s{at.x, at.y - r}, wv{at.x - r, at.y};
    line(n, e, c);
    line(e, s, c);
    line(s, wv, c);
    line(wv, n, c);
  }
  void text(ab::Vec2 at, const std::string& s, ab::Color c, ab::TextAlign align, bool big = true) const {
    // Lets callers pass texts that are blank for part of the time, such as the blinking lock text,
    // without a test.
    if (s.empty()) return;
    ab::TextStyle st;
    st.fontSize = big ? font : small;
    st.color = c;
    st.align = align;
    // Digits of equal width keep a changing number from shifting sideways as it counts.
    st.monospaceDigits = true;
    st.outline = true;
    o.text(at, s, st);
  }
};

// Allows one whole window of slack on each side, so a marker centred just off the edge still shows
// its visible part: in a 1920 px wide window x may run from -1920 to 3840. NaN coordinates fail
// these comparisons and are dropped.
bool onScreen(const HudMarker& m, const Pen& p) {
  return m.shown && m.at.x > -p.w && m.at.x < 2 * p.w && m.at.y > -p.h && m.at.y < 2 * p.h;
}

}  // namespace

// Reads the picture and changes no HUD state. Later shapes cover earlier ones, so the order of the
// blocks is also their layering.
void NUI::draw() const {
  ab::UiSystem* ui = ab::UiSystem::of(engine());
  if (!ui) return;
  const HudLayout& l = look();
  const ab::Vec2 screen = ui->screenSize();
  // Layout lengths are fractions of the window's height, so the HUD keeps its proportions when the
  // window gets wider.
  const float H = screen.y;
  Pen pen{ui->overlay(), *ui, H, screen.x, std::max(kMinLinePx, l.lineWidth * H), l.fontSize * H, l.smallFontSize * H};
  const ab::Vec2 c{screen.x / 2, H / 2};
  const ab::Color g = l.line;
  // Without an info bar to look the text up in, the key itself is shown.
  auto caption = [this](std::string_view key) { return inf_bar ? inf_bar->text(key) : std::string(key); };
  using A = ab::TextAlign;
  const HudPicture& p = picture;

  // Labels over units, under everything else.
  const float off = l.labelOffset * H;
  // The margin that decides which labels are skipped scales with the height: at 1080 px it is 324
  // px at the sides and 108 px above and below.
  for (const HudLabel& lb : p.labels) {
    if (!lb.rootShown || lb.kind == hud::LabelKind::None) continue;
    // Units ahead but beside the view: none of their label would land on screen.
    if (lb.at.x < -kLabelMargin.x * H || lb.at.x > screen.x + kLabelMargin.x * H || lb.at.y < -kLabelMargin.y * H ||
        lb.at.y > H + kLabelMargin.y * H)
      continue;
    if (lb.kind == hud::LabelKind::Full) {
      // The name sits above the unit and the distance below it, with the box centred on the unit
      // itself.
      pen.text({lb.at.x, lb.at.y + off}, lb.name, lb.color, A::LowerCenter, false);
      pen.text({lb.at.x, lb.at.y - off}, lb.dis, lb.color, A::UpperCenter, false);
      pen.box(lb.at, l.markerSize * H * 0.6f, lb.color);
    } else {
      // Other kinds get a small triangle pointing down at the unit, with the distance above it and
      // no name.
      const float r = l.markerSize * H * 0.25f;
      pen.o.line({lb.at.x - r, lb.at.y + r}, {lb.at.x + r, lb.at.y + r}, lb.color, pen.px);
      pen.o.line({lb.at.x + r, lb.at.y + r}, {lb.at.x, lb.at.y - r}, lb.color, pen.px);
      pen.o.line({lb.at.x, lb.at.y - r}, {lb.at.x - r, lb.at.y + r}, lb.color, pen.px);
      pen.text({lb.at.x, lb.at.y + off * 0.6f}, lb.dis, lb.color, A::LowerCenter, false);
    }
  }

  if (p.flight) {
    // Half the side of the square glass area; the ladder's limits and the readout columns are
    // measured from it.
    const float half = l.glassSize * H / 2;
    const float m = l.markerSize * H;
    if (!p.helmet) {
      // Horizon and pitch ladder: the world's horizon seen from the camera, so it stays on it.
      if (camera) {
        const ab::Transform& ct = camera->transform();
        ab::Vec3 f = ct.forward();
        // Flattening the view direction leaves the heading alone, so the rungs stay at true
        // elevations however the camera pitches or rolls.
        f.y = 0;
        // Looking straight up or down leaves no heading to build the ladder on, so it is skipped
        // rather than normalised from almost nothing.
        if (f.length() > 1e-3f) {
          f = f.normalized();
          // Level by construction, being perpendicular to the vertical, which makes each rung
          // parallel to the world's horizon.
          const ab::Vec3 right = ab::cross(ab::Vec3::up(), f).normalized();
          const ab::Vec3 o = ct.position();
          for (int deg = -30; deg <= 30; deg += 10) {
            const float e = deg * kDeg;
            // A unit direction raised by the rung's elevation; at 30 degrees it is 0.87 forward
            // and 0.5 up.
            const ab::Vec3 d = f * std::cos(e) + ab::Vec3::up() * std::sin(e);
            // Starting from the camera's own position makes the rung depend on direction alone, so
            // it does not drift as the aircraft moves. The 0.09 offsets put its ends about 5
            // degrees to each side.
            const ab::Vec3 a = camera->worldToScreenPoint(o + (d - right * 0.09f) * 10000);
            const ab::Vec3 b = camera->worldToScreenPoint(o + (d + right * 0.09f) * 10000);
            // A depth of zero or less means that end is not in front of the camera, and its
            // projection would land in a misleading place.
            if (a.z <= 0 || b.z <= 0) continue;
            ab::Vec2 pa{a.x, a.y}, pb{b.x, b.y};
            const ab::Vec2 mid = (pa + pb) * 0.5f;
            // Just the horizon line slides sideways, to the x worked out with the markers; its
            // height and tilt are kept.
            const ab::Vec2 shift{deg == 0 ? p.horizonAt.x - mid.x : 0, 0};
            pa = pa + shift;
            pb = pb + shift;
            const ab::Vec2 centre = (pa + pb) * 0.5f;
            // The test uses the rung's centre, so a rung disappears whole instead of being clipped
            // at the glass edge.
            if (std::fabs(centre.x - c.x) > half || std::fabs(centre.y - c.y) > half) continue;
            // Runs from the centre to one end, so a gap of 0.35 leaves the middle 35 percent of
            // the whole rung open.
            const ab::Vec2 dir = (pb - pa) * 0.5f;
            const float gap = deg == 0 ? 0.25f : 0.35f;
            if (deg < 0) {
              // Dive lines dashed, as on any fighter's ladder.
              const ab::Vec2 a0 = pa, a1 = centre - dir * gap, b0 = centre + dir * gap, b1 = pb;
              // Each half is split into a dash of 40 percent, a space of 20 and another dash of
              // 40.
              pen.line(a0, a0 + (a1 - a0) * 0.4f, g);
              pen.line(a0 + (a1 - a0) * 0.6f, a1, g);
              pen.line(b0, b0 + (b1 - b0) * 0.4f, g);
              pen.line(b0 + (b1 - b0) * 0.6f, b1, g);
            } else {
              pen.line(pa, centre - dir * gap, g);
              pen.line(centre + dir * gap, pb, g);
            }
            if (deg != 0)
              pen.text(pb + ab::Vec2{4, 0}, std::to_string(deg), g, A::MiddleLeft, false);
          }
        }
      }
      if (p.velocityVector.shown) {
        const ab::Vec2 v = p.velocityVector.at;
        const float r = m * 0.3f;
        // A circle with two side strokes and one upward stroke, each starting at the rim so the
        // centre stays clear.
        pen.circle(v, r, g);
        pen.line({v.x - r * 2.6f, v.y}, {v.x - r, v.y}, g);
        pen.line({v.x + r, v.y}, {v.x + r * 2.6f, v.y}, g);
        pen.line({v.x, v.y + r}, {v.x, v.y + r * 2}, g);
      }
      // Readouts round the glass: speed, Mach and g left; altitude and climb right; throttle, α under.
      const float lx = c.x - half, rx = c.x + half, ty = c.y + half * 0.55f;
      // The line spacing for the columns on both sides, which keeps their rows level with each
      // other.
      const float row = pen.font * 1.35f;
      pen.text({lx, ty}, p.readouts.trueSpeed, g, A::MiddleRight);
      // The frame's width depends on the font and not on the text, so it stays still as the number
      // gains or loses digits. The text ends at lx and grows to the left inside it.
      pen.o.rect({lx - pen.font * 3.6f, ty - row * 0.5f}, {lx + pen.font * 0.2f, ty + row * 0.5f}, g, pen.px);
      pen.text({lx, ty - row}, caption(keys::kIas) + " " + p.readouts.indicatedSpeed, g, A::MiddleRight, false);
      pen.text({lx, ty - row * 2}, caption(keys::kMach) + " " + p.readouts.mach, g, A::MiddleRight);
      pen.text({lx, ty - row * 3}, caption(keys::kGForce) + " " + p.readouts.gForce, g, A::MiddleRight);
      pen.text({rx, ty}, p.readouts.altitude, g, A::MiddleLeft);
      pen.o.rect({rx - pen.font * 0.2f, ty - row * 0.5f}, {rx + pen.font * 3.6f, ty + row * 0.5f}, g, pen.px);
      pen.text({rx, ty - row}, p.readouts.climbRate, g, A::MiddleLeft);
      // The two rows under the climb rate are filled only while the radar has a track.
      if (p.radarTexts) {
        pen.text({rx, ty - row * 2}, caption(keys::kRange) + " " + p.radarTargetDis, g, A::MiddleLeft, false);
        pen.text({rx, ty - row * 3}, caption(keys::kClosure) + " " + p.radarTargetVc, g, A::MiddleLeft, false);
      }
      const float by = c.y - half;
      pen.text({c.x - half * 0.5f, by}, caption(keys::kThrottle) + " " + p.readouts.throttle, g, A::UpperCenter);
      pen.text({c.x + half * 0.5f, by}, caption(keys::kAoa) + " " + p.readouts.angleOfAttackText, g, A::UpperCenter);
      // Weapons at the lower right of the glass.
      const float wx = rx, wy = c.y - half * 0.35f;
      pen.text({wx, wy}, p.selectedName + " " + p.selectedCount, g, A::MiddleRight);
      pen.text({wx, wy - row}, caption(keys::kGun) + " " + p.gunAmmo, g, A::MiddleRight, false);
      pen.text({wx, wy - row * 1.8f}, caption(keys::kFlare) + " " + p.flares, g, A::MiddleRight, false);
      pen.text({wx, wy - row * 2.6f}, caption(keys::kDamage) + " " + p.damage, g, A::MiddleRight, false);
    } else {
      // Helmet layout: a thin ring of readouts near the screen's edges.
      const float e = l.helmetEdge * H;
      // The left column is placed from the window's left edge, while the texts on the right are
      // set in from the right edge, so both follow the window's width.
      const ab::Vec2 col = l.helmetColumn * H;
      pen.text(col, p.readouts.indicatedSpeed, g, A::MiddleLeft);
      pen.text({col.x, col.y - pen.font * 1.4f}, caption(keys::kMach) + " " + p.readouts.mach, g, A::MiddleLeft, false);
      pen.text({col.x, col.y - pen.font * 2.6f}, caption(keys::kGForce) + " " + p.readouts.gForce, g, A::MiddleLeft, false);
      pen.text({screen.x - e, c.y + pen.font}, p.readouts.altitude, g, A::MiddleRight);
      pen.text({c.x, H * 0.08f}, caption(keys::kThrottle) + " " + p.readouts.throttle, g, A::MiddleCenter, false);
      pen.text({screen.x - e, H * 0.30f}, p.selectedName + " " + p.selectedCount, g, A::MiddleRight);
      // The angle-of-attack ring round the sight, emptying as α grows.
      const float r = m * 1.3f;
      const int segs = 48;
      // A fill of 0.5 lights 24 of the 48 segments, and a fill of zero draws no ring.
      const int lit = int(std::round(segs * p.readouts.annulusFill));
      for (int i = 0; i < lit; ++i) {
        // Starts at the top and runs clockwise in steps of 7.5 degrees, so a falling fill removes
        // segments from the far end first.
        const float a0 = 90 - 360.0f * i / segs, a1 = 90 - 360.0f * (i + 1) / segs;
        pen.o.line(p.sight.at + rotate({r, 0}, a0), p.sight.at + rotate({r, 0}, a1), g, pen.px * 1.5f);
      }
    }
    // Markers shared by both layouts.
    if (onScreen(p.dir, pen)) {
      const float s = m * 0.35f;
      pen.line({p.dir.at.x - s, p.dir.at.y}, {p.dir.at.x + s, p.dir.at.y}, g);
      pen.line({p.dir.at.x, p.dir.at.y - s}, {p.dir.at.x, p.dir.at.y + s}, g);
    }
    if (onScreen(p.sight, pen)) pen.circle(p.sight.at, m * 0.6f, g);
    if (onScreen(p.bomb, pen)) pen.diamond(p.bomb.at, m * 0.4f, g);
    if (onScreen(p.focusTarget, pen)) pen.box(p.focusTarget.at, l.targetBoxSize * H, g);
    if (onScreen(p.aimPosition, pen)) {
      pen.circle(p.aimPosition.at, m * 0.3f, g);
      // The floor keeps the centre dot visible in a small window.
      pen.o.circleFilled(p.aimPosition.at, std::max(1.5f, pen.px), g);
    }
    if (onScreen(p.trackTarget, pen)) {
      // The radar's track is a diamond in the lock colour and the designated target a box in the
      // line colour, so both can be told apart on the same unit.
      pen.diamond(p.trackTarget.at, l.targetBoxSize * H * 0.7f, l.lock);
      pen.text({p.trackTarget.at.x, p.trackTarget.at.y - l.targetBoxSize * H * 0.8f}, p.trackLockState, l.lock,
               A::UpperCenter);
    }
    if (onScreen(p.irTrack, pen)) {
      // The ring takes the lock colour in the same blink phase that shows the text below.
      pen.circle(p.irTrack.at, l.targetBoxSize * H * 0.6f, p.irLockStateShown ? l.lock : g);
    }
    // Tested apart from the ring, because a lock on the designated target can raise this text for
    // weapons that have no infrared ring.
    if (p.irLockStateShown) pen.text({p.irTrack.at.x, p.irTrack.at.y - l.targetBoxSize * H * 0.8f}, "Shoot", l.lock, A::UpperCenter);

    // Radar scope, bottom left.
    if (p.scope) {
      const ab::Vec2 sc = l.scopeCentre * H;
      const ab::Vec2 sh = l.scopeSize * H * 0.5f;
      // Pixels per scope unit, taken from the width: a 300 px panel of 200 units gives 1.5.
      // Without units the factor is zero and symbols collapse onto the centre.
      const float k = l.scopeUnits > 0 ? l.scopeSize.x * H / l.scopeUnits : 0;
      // Scope positions count from the panel's centre with y upward, so (0, 0) lands on the
      // centre.
      auto at = [&](ab::Vec2 u) { return sc + u * k; };
      pen.o.rectFilled(sc - sh, sc + sh, l.shade);
      pen.o.rect(sc - sh, sc + sh, g, pen.px);
      const RadarScreen& r = radarUi;
      for (const RadarScreen::Symbol& sym : r.uiRadarScreenNoiseIcons)
        if (sym.shown) pen.o.line(at(sym.position) - ab::Vec2{sh.x * 0.9f, 0}, at(sym.position) + ab::Vec2{sh.x * 0.9f, 0}, ab::Color{g.r, g.g, g.b, 0.25f}, 1);
      pen.text({sc.x - sh.x + 4, sc.y + sh.y - 2}, r.uiRadarModeText, g, A::UpperLeft, false);
      pen.text({sc.x + sh.x - 4, sc.y + sh.y - 2}, r.uiRadarScanRangeText, g, A::UpperRight, false);
      // All three captions along the top edge, the far end of the range: close targets sit at the
      // bottom, and the symbols go on top of the captions anyway.
      pen.text({sc.x, sc.y + sh.y - 2}, r.uiRadarScanAngleText, g, A::UpperCenter, false);
      // Half the size of a target symbol: 5.4 px at a height of 1080, and not below 2.5 px in
      // small windows.
      const float s = std::max(2.5f, H * 0.005f);
      // Track mode shows one line and one target; otherwise the moving scan line, the target
      // symbols and the cursor are drawn.
      if (r.trackMode) {
        pen.o.line(at({r.uiRadarScreenTrackLine, -r.radarAngleRange.y / 2}), at({r.uiRadarScreenTrackLine, r.radarAngleRange.y / 2}), g, pen.px);
        if (r.uiRadarScreenTrackModeTargetIcon.shown) {
          const ab::Vec2 t = at(r.uiRadarScreenTrackModeTargetIcon.position), d{s * 1.6f, s * 1.6f};
          // A filled rectangle is passed no outline, so a dark one a pixel larger goes underneath;
          // it has to be drawn first.
          pen.o.rectFilled(t - d - ab::Vec2{1, 1}, t + d + ab::Vec2{1, 1}, kOutline);
          pen.o.rectFilled(t - d, t + d, l.lock);
        }
      } else {
        pen.o.line(at({r.scanAnimStep, -r.radarAngleRange.y / 2}), at({r.scanAnimStep, r.radarAngleRange.y / 2}), g, pen.px);
        for (const RadarScreen::Symbol& sym : r.uiRadarScreenTargetIcons)
          if (sym.shown) pen.o.rectFilled(at(sym.position) - ab::Vec2{s, s}, at(sym.position) + ab::Vec2{s, s}, g);
        // The cursor is two upright bars with an open middle, so a target between them stays
        // visible.
        const ab::Vec2 t = at(r.uiRadarScreenTdcIcon.position);
        pen.o.line({t.x - s * 2, t.y - s * 2}, {t.x - s * 2, t.y + s * 2}, g, pen.px);
        pen.o.line({t.x + s * 2, t.y - s * 2}, {t.x + s * 2, t.y + s * 2}, g, pen.px);
      }
    }

    // Warning receiver above the scope.
    if (p.rwrBase) {
      const ab::Vec2 rc = l.rwrCentre * H;
      const float rr = l.rwrRadius * H;
      pen.o.circleFilled(rc, rr, l.shade);
      pen.o.circle(rc, rr, g, pen.px);
      pen.o.line({rc.x - 4, rc.y}, {rc.x + 4, rc.y}, g, pen.px);
      pen.o.line({rc.x, rc.y}, {rc.x, rc.y + 6}, g, pen.px);
      // Each wire starts as an upward stroke, where a length of 1 reaches the rim, and is then
      // turned by its bearing. Because rotate() goes counter-clockwise, a bearing of 90 points
      // left.
      if (p.wiresShown)
        for (const hud::WirePosition& w : p.wires)
          pen.o.line(rc, rc + rotate({0, rr * w.length}, w.bearing), l.warning, std::max(2.0f, pen.px * 2));
      if (p.rwrLight) {
        // Centred above the rim by one small font size, clear of the wires inside the circle.
        const ab::Vec2 lc{rc.x, rc.y + rr + pen.small};
        pen.o.rectFilled({lc.x - pen.font * 2, lc.y - pen.small * 0.7f}, {lc.x + pen.font * 2, lc.y + pen.small * 0.7f}, l.lock);
        pen.text(lc, caption(keys::kLock), ab::Color{1, 1, 1, 1}, A::MiddleCenter, false);
      }
    }

    // Mini map, bottom right, turning with the heading.
    const ab::Vec2 mc{screen.x + l.mapCentre.x * H, l.mapCentre.y * H};
    const float mr = l.mapRadius * H;
    pen.o.circleFilled(mc, mr, l.shade);
    pen.o.circle(mc, mr, g, pen.px);
    // Pixels per map unit. A unit 2500 m away is 50 map units out and lands halfway to the rim.
    const float k = mr / hud::kMapRadiusUnits;
    const float ds = std::max(2.0f, H * 0.004f);
    // A dot's default colour is fully transparent, so one that has not been given a colour is
    // skipped. Turning a dot keeps its distance from the centre, so the earlier radius test still
    // holds.
    for (const HudMapDot& d : p.mapDots)
      if (d.shown && d.color.a > 0) pen.o.circleFilled(mc + rotate(d.at, p.mapRotation) * k, ds, d.color);
    // The player's own mark always points up; the dots turn around it instead.
    pen.o.line({mc.x, mc.y + ds * 2.5f}, {mc.x - ds * 1.6f, mc.y - ds * 1.6f}, g, pen.px);
    pen.o.line({mc.x, mc.y + ds * 2.5f}, {mc.x + ds * 1.6f, mc.y - ds * 1.6f}, g, pen.px);
  }

  if (p.reduced) {
    // FrameUpdate sets at most one of the flight and reduced flags, so this column does not
    // overlap the flight readouts.
    const float x = l.reducedColumn.x * H, y = l.reducedColumn.y * H, row = pen.font * 1.3f;
    pen.text({x, y}, p.sTrueSpeed, g, A::MiddleLeft);
    pen.text({x, y - row}, caption(keys::kMach) + " " + p.sMach, g, A::MiddleLeft, false);
    pen.text({x, y - row * 2}, caption(keys::kGForce) + " " + p.sGForce, g, A::MiddleLeft, false);
    pen.text({x, y - row * 3}, caption(keys::kAoa) + " " + p.sAngleOfAttack, g, A::MiddleLeft, false);
    // The same inset is used from the right edge, mirroring the left column.
    pen.text({screen.x - x, y}, p.sAlt, g, A::MiddleRight);
  }

  // Drawn last so that it dims the HUD along with the view.
  if (p.flight && p.blackout > 0) pen.o.rectFilled({0, 0}, screen, ab::Color{0, 0, 0, p.blackout});
}
