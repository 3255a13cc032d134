#pragma once
// Small helpers shared by the art builders: a child object drawing a mesh, colour shades, and
// a cache so every copy of one look shares one mesh (the renderer then draws them in one call).
#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"

#include <functional>
#include <string>

namespace game::art {

// A child of `parent` at `localPosition` drawing `mesh` with a plain material of `color`.
engine::MeshRenderer* AddMeshChild(engine::GameObject* parent, const std::string& name, engine::MeshPtr mesh,
                                   const engine::Color& color = engine::Colors::white,
                                   const engine::Vector3& localPosition = {0.f, 0.f, 0.f});
// `color` scaled towards black (factor < 1) or white (factor > 1), alpha kept.
engine::Color Shade(const engine::Color& color, float factor);
// A box filling the bounds of `mesh` in its average vertex colour: the far stand-in of small props.
engine::MeshPtr BoundsBox(const engine::MeshPtr& mesh);
// Gives `renderer` a far stand-in from `distance` on.
void SetFar(engine::MeshRenderer* renderer, engine::MeshPtr farMesh, float distance);
// The mesh cached under `key`, built by `build` the first time it is asked for.
engine::MeshPtr CachedMesh(const std::string& key, const std::function<engine::MeshPtr()>& build);

} // namespace game::art
