#pragma once
// Draws a mesh with a material at its entity's transform.
#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace ab {

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  Material material;
  bool visible = true;  // hidden without disabling the component (gear, body models)

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ab
