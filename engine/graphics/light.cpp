/*
 * Registers lamps with the GraphicsScene and copies their colour into the emission of mesh
 * renderers on the same object. Enabling, disabling and SetColor all pass through Glow; writing
 * the colour or intensity field directly does not refresh the glow.
 */
#include "engine/graphics/light.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/internal/graphics_scene.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {

Light* Light::Sun() {
    Light* best = nullptr;
    // The list is in enabling order and the comparison is strict, so the earliest of equals stays.
    for (Light* l : All())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

const std::vector<Light*>& Light::All() { return Engine::Current().Service<GraphicsScene>().lights(); }

void Light::SetColor(const Color& value) {
    color = value;
    if (on()) Glow(true);
}

void Light::Glow(bool lit) {
    if (type == LightType::Directional) return; // the sun lights everything, it has no lamp
    // A red of 0.5 at intensity 2 gives an emission of 1.
    const Color e = lit ? Color(color.r * intensity, color.g * intensity, color.b * intensity, 1.f) : Colors::black;
    // Walks the components in place: a lamp may be switched every frame (traffic lights).
    for (const auto& c : gameObject()->components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && !c->destroyRequested()) r->material.emission = e;
}

void Light::OnEnable() {
    Engine::Current().Service<GraphicsScene>().Add(*this);
    Glow(true);
}

void Light::OnDisable() {
    // With no scene there is no list to leave, but the lamp still goes dark.
    if (auto* scene = Engine::Current().FindService<GraphicsScene>()) scene->Remove(*this);
    Glow(false);
}

} // namespace engine
