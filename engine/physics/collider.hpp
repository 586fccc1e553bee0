#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its entity or a parent; without
// one it is static. Its layer is its entity's layer.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, HeightField };

class Collider : public Component {
 public:
  Vec3 center;             // m, offset in the entity's frame
  bool isTrigger = false;  // reports overlaps, never pushes
  float friction = 0.6f;
  float bounciness = 0;    // 0..1

  virtual ColliderShape shape() const = 0;
  int layer() const;
  Rigidbody* attachedRigidbody() const;
  // The point of the collider nearest to `worldPoint`; the point itself when it lies inside.
  virtual Vec3 closestPoint(const Vec3& worldPoint) const = 0;
  // World-space box around the collider.
  void bounds(Vec3& min, Vec3& max) const;
  // Bumped by shapeChanged(); the world rebuilds the shape when it moves.
  uint32_t shapeVersion() const { return shapeVersion_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  // Call after changing shape data that is not checked every step (meshes, heights).
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  uint32_t shapeVersion_ = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // m, full extents before the entity's scale
  ColliderShape shape() const override { return ColliderShape::Box; }
  Vec3 closestPoint(const Vec3& worldPoint) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // m
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  Vec3 closestPoint(const Vec3& worldPoint) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // m
  float height = 2;     // m, end to end including the caps
  int direction = 1;    // axis of the length: 0 x, 1 y, 2 z
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  Vec3 closestPoint(const Vec3& worldPoint) const override;
};

// A fixed triangle mesh (buildings, ships' decks). It never moves with a dynamic body.
class MeshCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Mesh; }
  // Vertices in the entity's frame; three indices per triangle.
  void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  Vec3 closestPoint(const Vec3& worldPoint) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> triangles_;
};

// Terrain: a grid of heights. The entity's position is the grid's corner; column i lies at
// x = i·cellSize, row j at z = j·cellSize, both in the entity's frame.
class HeightFieldCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::HeightField; }
  // heights[j * columns + i], metres above the entity. Needs at least 2 × 2 samples.
  void setHeights(int columns, int rows, float cellSize, std::vector<float> heights);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cellSize_; }
  const std::vector<float>& heights() const { return heights_; }
  // Ground height in the world under a world point; the entity's height outside the grid.
  float heightAt(float worldX, float worldZ) const;
  Vec3 closestPoint(const Vec3& worldPoint) const override;

  // Corrects contact normals at the grid's inner triangle edges, so bodies sliding over the
  // field do not catch on them. Costs about 2 µs per cell when the collider is built (seconds
  // for a whole battle map), and wheels and projectiles use rays that do not need it.
  bool smoothEdges = false;

 private:
  int columns_ = 0;
  int rows_ = 0;
  float cellSize_ = 1;  // m
  std::vector<float> heights_;
};

}  // namespace ab
