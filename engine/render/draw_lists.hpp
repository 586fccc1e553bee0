#pragma once
// What a scene draws, kept by the components themselves: each registers on enable and leaves on
// disable or destruction, so a frame visits only what it draws instead of every component of a
// scene full of bullets.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sky.hpp"
#include "engine/render/terrain_renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace ab {

struct NoDrawCache {};

// What the renderer keeps with a mesh renderer's entry from frame to frame: the GPU copies of its
// mesh and levels (index 0 the mesh, then its `lods`), so a frame finds them without a look-up.
// Opaque here; valid while `owner` is the renderer's current generation of copies.
struct MeshDrawCache {
  static constexpr size_t kLevels = 6;
  uint64_t owner = 0;
  const Mesh* meshes[kLevels] = {};
  void* copies[kLevels] = {};
};

// Members in the order they were enabled. Entries are generation-checked references, so one whose
// component died without leaving reads empty and is skipped; leaving is O(1) and keeps the order.
// Each entry carries a `Cache`, made fresh when the member joins and kept while it stays.
template <class T, class Cache = NoDrawCache>
class DrawList {
 public:
  void add(T& c) {
    const ObjectId id = c.objectId();
    if (auto it = slots_.find(id.index); it != slots_.end()) {
      if (items_[it->second].id() == id) return;
      // A dead member's id was reused: its place goes to the newcomer's turn at the end.
      items_[it->second].reset();
      slots_.erase(it);
      ++holes_;
    }
    slots_.emplace(id.index, items_.size());
    items_.emplace_back(&c);
    caches_.emplace_back();
  }
  void remove(T& c) {
    auto it = slots_.find(c.objectId().index);
    if (it == slots_.end() || items_[it->second].id() != c.objectId()) return;
    items_[it->second].reset();
    slots_.erase(it);
    // Holes are squeezed out once they are half the list, so leaving stays cheap on average.
    if (++holes_ * 2 > items_.size()) compact();
  }
  size_t size() const { return slots_.size(); }
  bool contains(const T& c) const {
    auto it = slots_.find(c.objectId().index);
    return it != slots_.end() && items_[it->second].id() == c.objectId();
  }
  // Calls fn(T&) for every live member, in order; one whose entity goes at the end of this frame
  // is already left out.
  template <class F>
  void forEach(F&& fn) const {
    for (const Ref<T>& r : items_)
      if (T* c = r.get(); c && !c->entity().destroying()) fn(*c);
  }
  // The same, with each member's cache: fn(T&, Cache&).
  template <class F>
  void forEachCached(F&& fn) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* c = items_[i].get(); c && !c->entity().destroying()) fn(*c, caches_[i]);
  }
  T* first() const {
    for (const Ref<T>& r : items_)
      if (T* c = r.get(); c && !c->entity().destroying()) return c;
    return nullptr;
  }

 private:
  void compact() {
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      items_[out] = items_[i];
      caches_[out] = caches_[i];
      slots_[items_[out].id().index] = out;
      ++out;
    }
    items_.resize(out);
    caches_.resize(out);
    holes_ = 0;
  }

  std::vector<Ref<T>> items_;
  mutable std::vector<Cache> caches_;  // beside items_; what drawing keeps, not the list's state
  std::unordered_map<uint32_t, size_t> slots_;  // object index → place in items_
  size_t holes_ = 0;
};

struct DrawLists : SceneSystem {
  DrawLists() = default;
  explicit DrawLists(Scene&) {}
  DrawList<MeshRenderer, MeshDrawCache> meshes;
  DrawList<ParticleSystem> particles;
  DrawList<TrailRenderer> trails;
  DrawList<TerrainRenderer> terrains;
  DrawList<Light> lights;
  DrawList<Sky> skies;

  // The scene's lists, or null before anything drawable was enabled in it.
  static DrawLists* of(const Scene& scene);
};

// Joining and leaving, for the components' onEnable / onDisable.
template <class T, class Cache>
void joinDrawList(T& c, DrawList<T, Cache> DrawLists::*list) {
  (c.scene().template system<DrawLists>().*list).add(c);
}
template <class T, class Cache>
void leaveDrawList(T& c, DrawList<T, Cache> DrawLists::*list) {
  if (auto* lists = c.scene().template findSystem<DrawLists>()) (lists->*list).remove(c);
}

}  // namespace ab
