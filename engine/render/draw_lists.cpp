/*
 * Ties each drawable component's enable and disable to one list of its scene's DrawLists, picked
 * by a member pointer. Enabling obtains the lists through the scene, while disabling only looks
 * them up and does nothing if there are none.
 */
#include "engine/render/draw_lists.hpp"

namespace ab {

DrawLists* DrawLists::of(const Scene& scene) { return scene.findSystem<DrawLists>(); }

// Every drawn component joins its scene's list while it is enabled.
void MeshRenderer::onEnable() { joinDrawList(*this, &DrawLists::meshes); }
// Leaving also drops the entry's MeshDrawCache; enabling again appends at the end of the order
// with an empty one.
void MeshRenderer::onDisable() { leaveDrawList(*this, &DrawLists::meshes); }
void ParticleSystem::onEnable() { joinDrawList(*this, &DrawLists::particles); }
void ParticleSystem::onDisable() { leaveDrawList(*this, &DrawLists::particles); }
void TrailRenderer::onEnable() { joinDrawList(*this, &DrawLists::trails); }
void TrailRenderer::onDisable() { leaveDrawList(*this, &DrawLists::trails); }
void TerrainRenderer::onEnable() { joinDrawList(*this, &DrawLists::terrains); }
void TerrainRenderer::onDisable() { leaveDrawList(*this, &DrawLists::terrains); }
void Light::onEnable() { joinDrawList(*this, &DrawLists::lights); }
void Light::onDisable() { leaveDrawList(*this, &DrawLists::lights); }
void Sky::onEnable() { joinDrawList(*this, &DrawLists::skies); }
void Sky::onDisable() { leaveDrawList(*this, &DrawLists::skies); }

}  // namespace ab
