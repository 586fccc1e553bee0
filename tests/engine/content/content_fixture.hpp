/*
 * Provides sample components, assets and a record for content tests, and registers them under the
 * names used in JSON. registerTestTypes must run on a registry before content that uses these
 * types is loaded with it. The fields stretch from plain numbers to nested records, lists and
 * references, so one Probe can exercise most conversions.
 */
#pragma once
// Small types that carry every kind of authored field, and a registry that knows them.
#include <array>
#include <string>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"

namespace ab::test {

// Track is 5, not 2, so a reader that mistakes a name's position for its value is caught.
enum class Mode : int32_t { Off = 0, Search = 1, Track = 5 };

struct Point {
  Vec2 at;
  int weight = 1;
};

// The base field refers to another asset of the same type, which allows chains of Tuning.
struct Tuning {
  float gain = 1;
  Curve response;
  AssetRef<Tuning> base;
};

// A second asset type, so that a reference to Tuning can be pointed at an asset of the wrong type.
struct Other {
  int x = 0;
};

// The non-zero defaults, such as count 3 and label "none", let a test tell an untouched field from
// one written as zero or empty.
struct Probe : Component {
  bool flag = false;
  int count = 3;
  float gain = 0.5f;
  double precise = 0;
  std::string label = "none";
  Mode mode = Mode::Off;
  Vec2 v2;
  Vec3 v3;
  Vec4 v4;
  Color colour;
  Quat turn;
  Curve curve;
  LayerMask mask;
  Ref<Entity> target;
  Ref<Probe> peer;
  TemplateRef spawn;
  AssetRef<Tuning> tuning;
  Point point;
  std::array<float, 3> triple{};
  std::vector<Point> points;
  std::vector<Ref<Entity>> chain;
  // Holds -128 to 127, so a modest number like 200 is already out of range.
  int8_t small = 0;
};

struct Marker : Component {
  int id = 0;
};

// Fields with declared limits; the default `gears` breaks its own.
struct Sized {
  float mass = 1;
  Vec3 size{1, 1, 1};
  std::vector<int> gears;
};

inline void registerTestTypes(ContentRegistry& r) {
  r.enumeration<Mode>("Mode", {{"Off", Mode::Off}, {"Search", Mode::Search}, {"Track", Mode::Track}});
  r.record<Point>("Point").field("at", &Point::at).field("weight", &Point::weight);
  r.asset<Tuning>("Tuning").field("gain", &Tuning::gain).field("response", &Tuning::response).field("base", &Tuning::base);
  r.asset<Other>("Other").field("x", &Other::x);
  r.component<Marker>("Marker").field("id", &Marker::id);
  // mass must be greater than 0, size has an upper limit of 100 as well, and gears needs at least
  // one entry.
  r.asset<Sized>("Sized")
      .field("mass", &Sized::mass, FieldLimits::above(0))
      .field("size", &Sized::size, FieldLimits::above(0).upTo(100))
      .field("gears", &Sized::gears, FieldLimits::nonEmpty());
  r.component<Probe>("Probe")
      .field("flag", &Probe::flag)
      .field("count", &Probe::count)
      .field("gain", &Probe::gain)
      .field("precise", &Probe::precise)
      .field("label", &Probe::label)
      .field("mode", &Probe::mode)
      .field("v2", &Probe::v2)
      .field("v3", &Probe::v3)
      .field("v4", &Probe::v4)
      .field("colour", &Probe::colour)
      .field("turn", &Probe::turn)
      .field("curve", &Probe::curve)
      .field("mask", &Probe::mask)
      .field("target", &Probe::target)
      .field("peer", &Probe::peer)
      .field("spawn", &Probe::spawn)
      .field("tuning", &Probe::tuning)
      .field("point", &Probe::point)
      .field("triple", &Probe::triple)
      .field("points", &Probe::points)
      .field("chain", &Probe::chain)
      .field("small", &Probe::small);
}

inline ContentOptions testLayers() {
  ContentOptions o;
  // The index is the layer number. The empty names keep places 1 and 2, so "Aircraft" is layer 3
  // and "Missile" is 4.
  o.layerNames = {"Default", "", "", "Aircraft", "Missile"};
  return o;
}

}  // namespace ab::test
