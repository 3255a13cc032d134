/*
 * Adds a renderer to the engine's GraphicsScene when it is enabled and takes it out when it is
 * disabled.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/graphics/internal/graphics_scene.h"

namespace engine {

void MeshRenderer::OnEnable() { Engine::Current().Service<GraphicsScene>().Add(*this); }

void MeshRenderer::OnDisable() {
    // FindService may yield null, in which case there is no list left to leave.
    if (auto* scene = Engine::Current().FindService<GraphicsScene>()) scene->Remove(*this);
}

} // namespace engine
